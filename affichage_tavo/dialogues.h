#pragma once

#include <QFileDialog>
#include <QList>
#include <QMessageBox>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <memory>

class QPrinter;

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

// A save dialog for files ending in `suffixe` (".tvsq", ".pdf"). `depart` is a folder, or the
// path of the file proposed (its name selected in its folder). The dialog itself knows the
// suffix, so that its own question before replacing a file names the file really written. The
// name chosen gets the suffix unless it already ends with it, case ignored ("Seq 3. Portrait"
// becomes "Seq 3. Portrait.tvsq"); when that makes the name of a file that exists, which the
// dialog could not know, the user is asked before it is replaced, and the dialog opens again
// on a refusal. Empty text when cancelled: never a bare suffix.
QString fichier_a_enregistrer(QWidget *parent, const QString &titre, const QString &depart,
    const QString &filtre, const QString &suffixe);

// The save dialog that `fichier_a_enregistrer` opens, made but not shown: it starts in `depart`
// (a folder, or a proposed file path), adds `suffixe` to a name typed without any, and asks
// before replacing a file.
std::unique_ptr<QFileDialog> dialogue_enregistrement(QWidget *parent, const QString &titre,
    const QString &depart, const QString &filtre, const QString &suffixe);

// What becomes of the name a save dialog returned: the path written, and whether the user
// must still be asked before an existing file is replaced (the dialog asked about its own name
// only).
struct Nom_Enregistrement
{
    QString chemin;
    bool demander_remplacement = false;
};
Nom_Enregistrement nom_enregistrement(const QString &choisi, const QString &suffixe);

// QMessageBox::warning / critical / information / question. The button pressed is returned.
QMessageBox::StandardButton avertissement(QWidget *parent, const QString &titre, const QString &texte,
    QMessageBox::StandardButtons boutons = QMessageBox::Ok);
QMessageBox::StandardButton critique(QWidget *parent, const QString &titre, const QString &texte,
    QMessageBox::StandardButtons boutons = QMessageBox::Ok);
QMessageBox::StandardButton information(QWidget *parent, const QString &titre, const QString &texte,
    QMessageBox::StandardButtons boutons = QMessageBox::Ok);
QMessageBox::StandardButton question(QWidget *parent, const QString &titre, const QString &texte,
    QMessageBox::StandardButtons boutons = QMessageBox::Yes | QMessageBox::No);

// The unsaved-changes question: "Enregistrer" (QMessageBox::Save), "Ne pas enregistrer"
// (QMessageBox::Discard) or "Annuler" (QMessageBox::Cancel, also the answer of Escape).
QMessageBox::StandardButton modifications_non_enregistrees(
    QWidget *parent, const QString &titre, const QString &texte);

// The texts of the three buttons of that question, in their order.
QStringList boutons_modifications();

// QPrintDialog on `imprimante`, offering pages `premiere` to `derniere` (from 1), ranges and
// copies, a printer or a file. True when the user pressed "Imprimer": the printer then holds
// her choices.
bool impression(QWidget *parent, const QString &titre, QPrinter *imprimante, int premiere, int derniere);

// A test's answer to a print dialog: sets the printer as the user would (a file instead of a
// printer, pages, copies) and says whether "Imprimer" was pressed.
using Reglage_Impression = std::function<bool(QPrinter &)>;

// `chemin` when it ends with `suffixe` (case ignored), otherwise `chemin` + `suffixe`
// ("notes.txt" + ".tvsq" gives "notes.txt.tvsq"; a final dot is not doubled).
QString avec_suffixe(const QString &chemin, const QString &suffixe);

// A scripted run of dialogs, for tests. While one exists (one at a time, GUI thread), no real
// dialog opens: each call is recorded in `appels` and takes the next answer of the queue.
// With the queue empty, file dialogs are cancelled and message boxes answer their default
// (Ok, No for a question, Cancel for the unsaved-changes question), and print dialogs are
// cancelled: a test that forgot an answer cannot hang, nor drop unsaved work.
class Scenario
{
public:
    enum class Genre {
        Repertoire,
        Ouvrir,
        Enregistrer,
        Avertissement,
        Critique,
        Information,
        Question,
        Modifications,
        Impression
    };

    struct Appel
    {
        Genre genre;
        QString titre;
        QString texte; // message text; empty for file dialogs
        QString depart; // starting directory or proposed path; empty for message boxes
        QString filtre;
        QStringList boutons; // the button texts when the box names its own
        // As the file dialog shows `depart`: the folder it opens in, and the file name it
        // proposes (selected in that folder; empty when `depart` is a folder, as Qt's dialog
        // decides). Empty for message boxes.
        QString dossier;
        QString nom_propose;
    };

    Scenario();
    ~Scenario();
    Scenario(const Scenario &) = delete;
    Scenario &operator=(const Scenario &) = delete;

    // Next file dialog answer: a path, or empty text for a cancel.
    void repondre(const QString &chemin);
    // Next message box answer.
    void repondre(QMessageBox::StandardButton bouton);
    // Next print dialog answer (without one, the print dialog is cancelled).
    void repondre_impression(const Reglage_Impression &reglage);

    QList<Appel> appels;
    int reponses_restantes() const { return m_reponses.size(); }
    // Called with each dialog as it is asked, before its answer is taken.
    std::function<void(const Appel &)> a_chaque_appel;

    // Internal: used by the functions above.
    static Scenario *actif();
    void noter(const Appel &appel);
    QVariant prendre_reponse();

private:
    QList<QVariant> m_reponses;
};

} // namespace Dialogues

Q_DECLARE_METATYPE(Dialogues::Reglage_Impression)
