#pragma once

#include <QFileDialog>
#include <QList>
#include <QMessageBox>
#include <QString>
#include <QVariant>

// The one door through which Tavorel opens file dialogs and message boxes.
//
// In normal runs each call opens the standard Qt dialog. A test installs a `Dialogues::Scenario`
// instead: every call is then recorded and answered from the scenario's queue, so that no test
// ever blocks on a modal window.
namespace Dialogues {

// QFileDialog::getExistingDirectory. Empty text when cancelled.
QString repertoire_existant(QWidget *parent, const QString &titre, const QString &depart,
    QFileDialog::Options options = QFileDialog::ShowDirsOnly);

// QFileDialog::getOpenFileName. Empty text when cancelled.
QString fichier_a_ouvrir(QWidget *parent, const QString &titre, const QString &depart, const QString &filtre);

// QFileDialog::getSaveFileName. When the chosen name has no suffix, `suffixe` (".tvsq",
// ".pdf") is appended. Empty text when cancelled: never a bare suffix.
QString fichier_a_enregistrer(QWidget *parent, const QString &titre, const QString &depart,
    const QString &filtre, const QString &suffixe);

// QMessageBox::warning / critical / information / question. The button pressed is returned.
QMessageBox::StandardButton avertissement(QWidget *parent, const QString &titre, const QString &texte,
    QMessageBox::StandardButtons boutons = QMessageBox::Ok);
QMessageBox::StandardButton critique(QWidget *parent, const QString &titre, const QString &texte,
    QMessageBox::StandardButtons boutons = QMessageBox::Ok);
QMessageBox::StandardButton information(QWidget *parent, const QString &titre, const QString &texte,
    QMessageBox::StandardButtons boutons = QMessageBox::Ok);
QMessageBox::StandardButton question(QWidget *parent, const QString &titre, const QString &texte,
    QMessageBox::StandardButtons boutons = QMessageBox::Yes | QMessageBox::No);

// "nom" + ".tvsq" when `chemin` has no suffix; `chemin` as it is otherwise.
QString avec_suffixe(const QString &chemin, const QString &suffixe);

// A scripted run of dialogs, for tests. While one exists (one at a time, GUI thread), no real
// dialog opens: each call is recorded in `appels` and takes the next answer of the queue.
// With the queue empty, file dialogs are cancelled and message boxes answer their default
// (Ok, or No for a question): a test that forgot an answer cannot hang.
class Scenario
{
public:
    enum class Genre { Repertoire, Ouvrir, Enregistrer, Avertissement, Critique, Information, Question };

    struct Appel
    {
        Genre genre;
        QString titre;
        QString texte; // message text; empty for file dialogs
        QString depart; // starting directory or proposed path; empty for message boxes
        QString filtre;
    };

    Scenario();
    ~Scenario();
    Scenario(const Scenario &) = delete;
    Scenario &operator=(const Scenario &) = delete;

    // Next file dialog answer: a path, or empty text for a cancel.
    void repondre(const QString &chemin);
    // Next message box answer.
    void repondre(QMessageBox::StandardButton bouton);

    QList<Appel> appels;
    int reponses_restantes() const { return m_reponses.size(); }

    // Internal: used by the functions above.
    static Scenario *actif();
    QVariant prendre_reponse();

private:
    QList<QVariant> m_reponses;
};

} // namespace Dialogues
