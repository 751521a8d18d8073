#include "affichage_tavo/dialogues.h"

#include <QFileInfo>

namespace Dialogues {

namespace {
Scenario *g_scenario = nullptr;

// A file dialog: answered by the scenario when one is active, otherwise opened by `ouvrir`.
template<typename Ouvrir>
QString fichier(
    Scenario::Genre genre, const QString &titre, const QString &depart, const QString &filtre, Ouvrir ouvrir)
{
    Scenario *scenario = Scenario::actif();
    if (!scenario)
        return ouvrir();
    scenario->appels.append({ genre, titre, QString(), depart, filtre });
    const QVariant reponse = scenario->prendre_reponse();
    return reponse.type() == QVariant::String ? reponse.toString() : QString();
}

using Boite_Qt = QMessageBox::StandardButton (*)(
    QWidget *, const QString &, const QString &, QMessageBox::StandardButtons, QMessageBox::StandardButton);

// A message box: answered by the scenario when one is active, otherwise opened by `ouvrir`.
QMessageBox::StandardButton boite(Scenario::Genre genre, Boite_Qt ouvrir, QWidget *parent,
    const QString &titre, const QString &texte, QMessageBox::StandardButtons boutons)
{
    Scenario *scenario = Scenario::actif();
    if (!scenario)
        return ouvrir(parent, titre, texte, boutons, QMessageBox::NoButton);
    scenario->appels.append({ genre, titre, texte, QString(), QString() });
    const QVariant reponse = scenario->prendre_reponse();
    if (reponse.type() == QVariant::Int)
        return static_cast<QMessageBox::StandardButton>(reponse.toInt());
    if (genre == Scenario::Genre::Question)
        return boutons.testFlag(QMessageBox::No) ? QMessageBox::No : QMessageBox::Cancel;
    return QMessageBox::Ok;
}
} // namespace

QString repertoire_existant(
    QWidget *parent, const QString &titre, const QString &depart, QFileDialog::Options options)
{
    return fichier(Scenario::Genre::Repertoire, titre, depart, QString(),
        [&] { return QFileDialog::getExistingDirectory(parent, titre, depart, options); });
}

QString fichier_a_ouvrir(QWidget *parent, const QString &titre, const QString &depart, const QString &filtre)
{
    return fichier(Scenario::Genre::Ouvrir, titre, depart, filtre,
        [&] { return QFileDialog::getOpenFileName(parent, titre, depart, filtre); });
}

QString fichier_a_enregistrer(QWidget *parent, const QString &titre, const QString &depart,
    const QString &filtre, const QString &suffixe)
{
    const QString chemin = fichier(Scenario::Genre::Enregistrer, titre, depart, filtre,
        [&] { return QFileDialog::getSaveFileName(parent, titre, depart, filtre); });
    return chemin.isEmpty() ? QString() : avec_suffixe(chemin, suffixe);
}

QMessageBox::StandardButton avertissement(
    QWidget *parent, const QString &titre, const QString &texte, QMessageBox::StandardButtons boutons)
{
    return boite(Scenario::Genre::Avertissement, &QMessageBox::warning, parent, titre, texte, boutons);
}

QMessageBox::StandardButton critique(
    QWidget *parent, const QString &titre, const QString &texte, QMessageBox::StandardButtons boutons)
{
    return boite(Scenario::Genre::Critique, &QMessageBox::critical, parent, titre, texte, boutons);
}

QMessageBox::StandardButton information(
    QWidget *parent, const QString &titre, const QString &texte, QMessageBox::StandardButtons boutons)
{
    return boite(Scenario::Genre::Information, &QMessageBox::information, parent, titre, texte, boutons);
}

QMessageBox::StandardButton question(
    QWidget *parent, const QString &titre, const QString &texte, QMessageBox::StandardButtons boutons)
{
    return boite(Scenario::Genre::Question, &QMessageBox::question, parent, titre, texte, boutons);
}

QString avec_suffixe(const QString &chemin, const QString &suffixe)
{
    if (chemin.isEmpty() || !QFileInfo(chemin).suffix().isEmpty())
        return chemin;
    return chemin + suffixe;
}

Scenario::Scenario()
{
    // A second one would take the first one's dialogs, and end its script when it goes: every
    // build stops there, not only debug ones.
    if (g_scenario != nullptr)
        qFatal("Dialogues::Scenario: one scripted run of dialogs at a time");
    g_scenario = this;
}

Scenario::~Scenario()
{
    if (g_scenario == this)
        g_scenario = nullptr;
}

void Scenario::repondre(const QString &chemin)
{
    m_reponses.append(QVariant(chemin));
}

void Scenario::repondre(QMessageBox::StandardButton bouton)
{
    m_reponses.append(QVariant(static_cast<int>(bouton)));
}

Scenario *Scenario::actif()
{
    return g_scenario;
}

QVariant Scenario::prendre_reponse()
{
    return m_reponses.isEmpty() ? QVariant() : m_reponses.takeFirst();
}

} // namespace Dialogues
