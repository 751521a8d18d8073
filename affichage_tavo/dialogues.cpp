/*
 * Opens modal dialogs, or, while a Scenario object exists, records the request and takes a queued
 * answer instead. File dialogs pass through fichier and plain message boxes through boite; the
 * unsaved-changes question and the print dialog do the same check themselves. All of them find the
 * script through the one pointer g_scenario, which the Scenario constructor sets and its
 * destructor clears. On the scripted path noter comes before prendre_reponse, and the QVariant's
 * type tells whether the answer suits the dialog. Saving chains several of these calls, so one
 * save may use up several answers.
 */
#include "affichage_tavo/dialogues.h"

#include <QDir>
#include <QFileInfo>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>

namespace Dialogues {

namespace {
// Not owned: it points at the living Scenario, and null means real dialogs. Nothing guards it
// against access from several threads.
Scenario *g_scenario = nullptr;

// A file dialog's call as the scenario records it: `depart` seen as the dialog sees it, a folder
// to open in, or a file to propose in its folder (a path that is no folder).
Scenario::Appel appel_fichier(
    Scenario::Genre genre, const QString &titre, const QString &depart, const QString &filtre)
{
    Scenario::Appel appel { genre, titre, QString(), depart, filtre, {}, depart, QString() };
    // isDir is false for a path that does not exist, so a missing folder is split like a file.
    // "/cours/Seq 3.tvsq" gives the folder "/cours" and the name "Seq 3.tvsq"; an existing folder
    // keeps the values set above, with no name.
    const QFileInfo info(depart);
    if (genre != Scenario::Genre::Repertoire && !depart.isEmpty() && !info.isDir()) {
        appel.dossier = QDir::toNativeSeparators(info.path());
        appel.nom_propose = info.fileName();
    }
    return appel;
}

// A file dialog: answered by the scenario when one is active, otherwise opened by `ouvrir`.
template<typename Ouvrir>
QString fichier(
    Scenario::Genre genre, const QString &titre, const QString &depart, const QString &filtre, Ouvrir ouvrir)
{
    Scenario *scenario = Scenario::actif();
    if (!scenario)
        return ouvrir();
    scenario->noter(appel_fichier(genre, titre, depart, filtre));
    // An answer of another kind, such as a button, is taken off the queue all the same and counts
    // as a cancel, like an empty queue.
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
    // Default arguments are lost through a function pointer, so NoButton is passed in full; it
    // leaves the choice of the default button to Qt.
    if (!scenario)
        return ouvrir(parent, titre, texte, boutons, QMessageBox::NoButton);
    scenario->noter({ genre, titre, texte, QString(), QString(), {}, QString(), QString() });
    const QVariant reponse = scenario->prendre_reponse();
    if (reponse.type() == QVariant::Int)
        return static_cast<QMessageBox::StandardButton>(reponse.toInt());
    // Without a usable answer a question gets the refusing button: No when it is offered,
    // otherwise Cancel, for instance with Ok and Cancel.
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

std::unique_ptr<QFileDialog> dialogue_enregistrement(QWidget *parent, const QString &titre,
    const QString &depart, const QString &filtre, const QString &suffixe)
{
    // As getSaveFileName does: a folder to start in, or a proposed file selected in its folder.
    auto dialogue = std::make_unique<QFileDialog>(parent, titre, depart, filtre);
    dialogue->setAcceptMode(QFileDialog::AcceptSave);
    dialogue->setFileMode(QFileDialog::AnyFile);
    // QFileDialog's default suffix is given without its dot: ".tvsq" becomes "tvsq". Work is done
    // on a copy since the parameter is const.
    QString sans_point = suffixe;
    while (sans_point.startsWith(QLatin1Char('.')))
        sans_point.remove(0, 1);
    dialogue->setDefaultSuffix(sans_point);
    dialogue->setOption(QFileDialog::DontConfirmOverwrite, false);
    return dialogue;
}

Nom_Enregistrement nom_enregistrement(const QString &choisi, const QString &suffixe)
{
    Nom_Enregistrement nom;
    if (choisi.isEmpty())
        return nom;
    // Qt adds its default suffix only to a name without a dot, so "Seq 3. Portrait" comes back as
    // typed and gets ".tvsq" here. A cancelled dialog has left above with an empty path and no
    // question to ask.
    nom.chemin = avec_suffixe(choisi, suffixe);
    // The dialog asked about the name it returned; a suffix added afterwards names another file.
    nom.demander_remplacement = nom.chemin != choisi && QFileInfo::exists(nom.chemin);
    return nom;
}

QString fichier_a_enregistrer(QWidget *parent, const QString &titre, const QString &depart,
    const QString &filtre, const QString &suffixe)
{
    QString propose = depart;
    // Each turn ends in a path, a cancel, or a refusal that leads to another turn. A script with
    // an empty queue cannot loop for ever: the question answers No, then the next file dialog is
    // cancelled and the empty path is returned.
    for (;;) {
        const QString choisi = fichier(Scenario::Genre::Enregistrer, titre, propose, filtre, [&] {
            const std::unique_ptr<QFileDialog> dialogue
                = dialogue_enregistrement(parent, titre, propose, filtre, suffixe);
            return dialogue->exec() == QDialog::Accepted ? dialogue->selectedFiles().value(0) : QString();
        });
        const Nom_Enregistrement nom = nom_enregistrement(choisi, suffixe);
        if (!nom.demander_remplacement)
            return nom.chemin;
        const QString question_remplacer
            = QStringLiteral("Le fichier %1 existe déjà.\nVoulez-vous le remplacer ?")
                  .arg(QDir::toNativeSeparators(nom.chemin));
        // This question draws on the same queue as the file dialog: a scripted refusal needs a
        // path, then No, then the next path.
        if (question(parent, titre, question_remplacer, QMessageBox::Yes | QMessageBox::No)
            == QMessageBox::Yes)
            return nom.chemin;
        // Not replaced: the dialog opens again on that name, for another one.
        propose = nom.chemin;
    }
}

QMessageBox::StandardButton avertissement(
    QWidget *parent, const QString &titre, const QString &texte, QMessageBox::StandardButtons boutons)
{
    // Boite_Qt's signature selects the right overload among those of QMessageBox::warning; the
    // three functions below rely on it too.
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

QStringList boutons_modifications()
{
    return { QStringLiteral("Enregistrer"), QStringLiteral("Ne pas enregistrer"), QStringLiteral("Annuler") };
}

QMessageBox::StandardButton modifications_non_enregistrees(
    QWidget *parent, const QString &titre, const QString &texte)
{
    if (Scenario *scenario = Scenario::actif()) {
        scenario->noter({ Scenario::Genre::Modifications, titre, texte, QString(), QString(),
            boutons_modifications(), QString(), QString() });
        const QVariant reponse = scenario->prendre_reponse();
        // Without an answer nothing is dropped: the operation is cancelled.
        return reponse.type() == QVariant::Int ? static_cast<QMessageBox::StandardButton>(reponse.toInt())
                                               : QMessageBox::Cancel;
    }
    QMessageBox boite(QMessageBox::Warning, titre, texte,
        QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, parent);
    // The texts are the program's own, whatever translation Qt has.
    const QStringList textes = boutons_modifications();
    // The indexes follow the order of boutons_modifications: changing that list alone would put a
    // text on the wrong button.
    boite.button(QMessageBox::Save)->setText(textes.at(0));
    boite.button(QMessageBox::Discard)->setText(textes.at(1));
    boite.button(QMessageBox::Cancel)->setText(textes.at(2));
    boite.setDefaultButton(QMessageBox::Save);
    boite.setEscapeButton(QMessageBox::Cancel);
    boite.exec();
    const auto bouton = boite.standardButton(boite.clickedButton());
    // NoButton means the box closed without one of its standard buttons being recorded; it counts
    // as Cancel, so the caller never receives a value outside the three.
    return bouton == QMessageBox::NoButton ? QMessageBox::Cancel : bouton;
}

bool impression(QWidget *parent, const QString &titre, QPrinter *imprimante, int premiere, int derniere)
{
    if (Scenario *scenario = Scenario::actif()) {
        scenario->noter({ Scenario::Genre::Impression, titre,
            QStringLiteral("pages %1 à %2").arg(premiere).arg(derniere), QString(), QString(), {} });
        const QVariant reponse = scenario->prendre_reponse();
        // userType is compared because type() gives the same value for all custom types. The id
        // exists through the Q_DECLARE_METATYPE at the end of the header.
        if (reponse.userType() != qMetaTypeId<Reglage_Impression>())
            return false;
        const Reglage_Impression reglage = reponse.value<Reglage_Impression>();
        // An empty std::function would throw when called, so it is tested first and counts as a
        // cancel. Otherwise the function changes the caller's own printer, as the real dialog
        // does.
        return reglage && reglage(*imprimante);
    }
    QPrintDialog dialogue(imprimante, parent);
    dialogue.setWindowTitle(titre);
    dialogue.setMinMax(premiere, derniere);
    // Whole pages of a finished document: no selection, no "current page".
    dialogue.setOption(QAbstractPrintDialog::PrintSelection, false);
    dialogue.setOption(QAbstractPrintDialog::PrintCurrentPage, false);
    dialogue.setOption(QAbstractPrintDialog::PrintPageRange, true);
    dialogue.setOption(QAbstractPrintDialog::PrintCollateCopies, true);
    dialogue.setOption(QAbstractPrintDialog::PrintToFile, true);
    dialogue.setOption(QAbstractPrintDialog::PrintShowPageSize, true);
    return dialogue.exec() == QDialog::Accepted;
}

QString avec_suffixe(const QString &chemin, const QString &suffixe)
{
    // An empty path stays empty, which keeps a cancel recognisable to callers. "Seq.TVSQ" is kept
    // as it is for ".tvsq".
    if (chemin.isEmpty() || chemin.endsWith(suffixe, Qt::CaseInsensitive))
        return chemin;
    // "nom." typed with its dot: the suffix's own dot is not doubled.
    if (suffixe.startsWith(QLatin1Char('.')) && chemin.endsWith(QLatin1Char('.')))
        return chemin + suffixe.mid(1);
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
    // From here on calls open real dialogs again; answers still queued go with the object.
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

void Scenario::repondre_impression(const Reglage_Impression &reglage)
{
    m_reponses.append(QVariant::fromValue(reglage));
}

Scenario *Scenario::actif()
{
    return g_scenario;
}

void Scenario::noter(const Appel &appel)
{
    // The call is stored before the hook runs, so the hook finds it last in appels. As the answer
    // is taken only afterwards, the hook can still queue one for this very dialog.
    appels.append(appel);
    if (a_chaque_appel)
        a_chaque_appel(appel);
}

QVariant Scenario::prendre_reponse()
{
    // Answers leave in the order they were queued, whatever dialog asks. An invalid QVariant
    // stands for no answer, and each caller turns it into its own refusal or default.
    return m_reponses.isEmpty() ? QVariant() : m_reponses.takeFirst();
}

} // namespace Dialogues
