// The evaluation sheet tab: the sheets of every class of the list at once, one PDF per class in
// one folder, rendered one after the other by one worker behind one progress dialog.

#include "moteur_tavo/fiches/exec_fiche_eval_gui.h"

#include "affichage_tavo/dialogues.h"
#include "config_tavo/noms_proposes.h"
#include "config_tavo/tavo_print.h"
#include "moteur_tavo/fiches/fenetre_barre_seq_prof.h"
#include "moteur_tavo/listes/liste_eleves.h"
#include "moteur_tavo/rendu/document_a_rendre.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>

namespace {

// The PDF of each class in `dossier`: the name proposed for a single sheet of that class
// ("5B - L'objet détourné - évaluation.pdf"), distinct even where case does not tell names apart
// (Windows, macOS).
QStringList chemins_des_feuilles(
    const QStringList &classes, const QString &numero, const QString &titre, const QString &dossier)
{
    QSet<QString> pris;
    QStringList chemins;
    for (const QString &classe : classes) {
        QString nom = Noms_Proposes::evaluation(classe, numero, titre);
        for (int n = 2; pris.contains(nom.toCaseFolded()); ++n)
            nom = Noms_Proposes::evaluation(classe, numero, titre, QStringLiteral(" (%1)").arg(n));
        pris.insert(nom.toCaseFolded());
        chemins << QDir(dossier).filePath(nom);
    }
    return chemins;
}

} // namespace

void FeuilleEvaluation::exec_feuilles_toutes_classes()
{
    if (!m_lue || liste_classes.isEmpty())
        return;
    changeValeursMiseEnPageSequence();
    if (!evaluation_ou_message())
        return;
    // A long series (a list of a whole school, or a list whose class column holds something
    // else) is made only when the teacher says so.
    if (liste_classes.size() > feuilles_sans_question) {
        const QString question = QStringLiteral(
            "La liste compte %1 classes : Tavorel va faire %1 feuilles d'évaluation, un fichier PDF "
            "par classe, ce qui peut prendre longtemps.\n\nVoulez-vous faire ces %1 feuilles ?")
                                     .arg(liste_classes.size());
        if (Dialogues::question(this, QStringLiteral("Message"), question) != QMessageBox::Yes)
            return;
    }

    const QString dossier = Repertoires_Defaut::dossier_a_choisir(this, emplacement_feuilles(),
        QStringLiteral("Choisir le dossier des feuilles d'évaluation de toutes les classes"));
    if (dossier.isEmpty())
        return;
    const QFileInfo info_dossier(dossier);
    if (!info_dossier.isDir() || !info_dossier.isWritable()) {
        Dialogues::avertissement(this, QStringLiteral("Message"),
            QStringLiteral("Le dossier « %1 » n'accepte pas l'écriture : choisissez-en un autre.")
                .arg(QDir::toNativeSeparators(dossier)));
        return;
    }

    const QStringList chemins = m_lue->sequence
        ? chemins_des_feuilles(
            liste_classes, m_lue->sequence->sequence, m_lue->sequence->progression, dossier)
        : chemins_des_feuilles(liste_classes, QString(), QString(), dossier);
    QStringList existants;
    for (const QString &chemin : chemins) {
        if (QFileInfo::exists(chemin))
            existants << QStringLiteral("« %1 »").arg(QFileInfo(chemin).fileName());
    }
    if (!existants.isEmpty()) {
        const QString question = existants.size() == 1
            ? QStringLiteral("Le fichier %1 existe déjà dans ce dossier.\n\nVoulez-vous le remplacer ?")
                  .arg(enumeration(existants, 8))
            : QStringLiteral("%1 fichiers existent déjà dans ce dossier : %2.\n\nVoulez-vous les remplacer ?")
                  .arg(QString::number(existants.size()), enumeration(existants, 8));
        if (Dialogues::question(this, QStringLiteral("Message"), question) != QMessageBox::Yes)
            return;
    }

    TAVO_Print(QStringLiteral(" "));
    TAVO_Print(QStringLiteral("Feuilles d'évaluation de toutes les classes (%1) dans le dossier %2")
                   .arg(Liste_eleves::liste_entre_crochets(liste_classes), dossier));
    // Building the HTML of a class takes a moment on this thread; the rendering is the worker's.
    QList<Document_A_Rendre> documents;
    for (int i = 0; i < liste_classes.size(); ++i) {
        const Html_feuille_eval::Parametres p = parametres_feuille(liste_classes.at(i), chemins.at(i));
        TAVO_Print(QStringLiteral(" "));
        TAVO_Print(QStringLiteral("Feuille de la classe %1 : %2").arg(liste_classes.at(i), chemins.at(i)));
        Document_A_Rendre document;
        document.nom = liste_classes.at(i);
        document.options = options_feuille(p);
        // A file whose values no sequence has is refused at its first sheet, as the builder
        // refuses values.
        QString erreur = refus().value_or(QString());
        if (!refus()) {
            journaliser_elements(p);
            if (i + 1 < liste_classes.size()) {
                try {
                    document.html = Html_feuille_eval::construire(p);
                } catch (const Html_outils::Donnees_invalides &rejet) {
                    erreur = rejet.raison;
                }
            } else {
                // The last one is built as a single sheet is.
                const Html_feuille_eval feuille(p);
                document.html = feuille.html_total();
                erreur = feuille.erreur();
            }
        }
        if (!erreur.isEmpty() || i + 1 == liste_classes.size()) {
            const QString sujet = QStringLiteral("La feuille d'évaluation de la classe %1").arg(document.nom);
            if (!Fenetre_barre_Seq_Prof::preparer(this, Genre_Fiche::Evaluation, sujet,
                    erreur.isEmpty() ? std::nullopt : std::optional<QString>(erreur), document))
                return;
        }
        documents << document;
    }
    ouvrir_rendu(documents, true);
}
