// The evaluation sheet tab: reading the sequence file and making the sheet of the chosen class.

#include "moteur_tavo/exec_fiche_eval_gui.h"

#include "affichage_tavo/dialogues.h"
#include "affichage_tavo/tavo_print.h"
#include "config_tavo/enregistrement_sequence.h"
#include "config_tavo/reglages.h"
#include "moteur_tavo/fenetre_barre_seq_prof.h"
#include "moteur_tavo/html_feuille_eval.h"
#include "moteur_tavo/html_outils.h"
#include "moteur_tavo/liste_eleves.h"
#include "moteur_tavo/repertoires_defaut.h"

#include <QComboBox>
#include <QPushButton>

namespace {

// Shown by exec_feuille_eval when the record's evaluation list is empty, before any file name is
// asked for.
const QString message_sans_evaluation = QStringLiteral(
    "<p><b>Le processus est stoppé !!!</b></p><p><b>Dans la construction de la séquence du professeur, vous "
    "n'avez pas inséré et/ou édité les rubriques de l'évaluation (les menus déroulants, les champ de texte "
    "et/ou la valeur numérique).</b></p><p>Sachez que pour créer la fiche d'évaluation, vous devez "
    "refaire/ré-éditer la partie évaluation !!!</p></p>Retournez dans la rubrique de l'évaluation (onglet "
    "Séquence du professeur), insérez au moins une ligne d'évaluation et éditez le champ de texte "
    "correspondant "
    "à la Traduction pour l'élève, et/ou changez l'entrée de la liste déroulante pour les Compétences "
    "travaillées et enregistrez, ensuite vous pourrez 'Ouvrir la séquence prof' que vous venez de concevoir "
    "et "
    "'''Créer la feuille d'évaluation''' à partir de cela.</p>");

// A slot's text, or the decimal form of an integer.
QString texte_de(const QVariant &valeur)
{
    // `texte` is returned only when forme_texte reports success; any other value gives an empty
    // string.
    QString texte;
    return Html_outils::forme_texte(valeur, &texte) ? texte : QString();
}

} // namespace

// Whatever sequence_acceptee returns overwrites the earlier record, so when nothing is accepted
// the sequence loaded before is dropped and the creation button goes grey.
void FeuilleEvaluation::ouv_seq_prof()
{
    const QString chemin = Repertoires_Defaut::choisir_sequence(
        this, chemin_tempo_system_exploit, QStringLiteral("sauvegarde"));
    TAVO_Print(QStringLiteral(" "));
    TAVO_Print(
        QStringLiteral("Fichier chargé (pour mise en page de la feuille d'évaluation) : %1").arg(chemin));
    // lectureConfig is not called with an empty path: an invalid QVariant takes the place of the
    // record.
    const QVariant lu = chemin.isEmpty() ? QVariant() : m_config.lectureConfig(chemin);
    sequence_chargee = Repertoires_Defaut::sequence_acceptee(this, chemin, lu);
    bout_creer_feuille_eval->setEnabled(sequence_chargee.has_value());
}

// Needs in turn a record, a class, a non-empty evaluation list and a save path, and leaves at the
// first one missing, so no sheet is built from partial input.
void FeuilleEvaluation::exec_feuille_eval()
{
    // The slot can be called without the button, and the optional is dereferenced below.
    if (!sequence_chargee)
        return;
    // Runs before police_petits_caracteres and nom_college are copied into the parameters; the
    // returned pair is not used.
    changeValeursMiseEnPageSequence();
    // A reference into the optional, not a copy: sequence_chargee must stay set until the last
    // slot has been read.
    const QVariantList &enregistrement = *sequence_chargee;
    const QString titre
        = quote_specifique(Enregistrement::texte(enregistrement.at(Enregistrement::progression)));
    // This slot may hold an integer as well as text, hence texte_de.
    const QString num_seq = texte_de(enregistrement.at(Enregistrement::sequence));
    const QString incitation
        = quote_specifique(Enregistrement::texte(enregistrement.at(Enregistrement::incitation)));
    const QVariantList evaluation
        = Enregistrement::liste(enregistrement.at(Enregistrement::liste_evaluation));

    // The chosen class, else the combo's current item (the first class of the list).
    const QString classe = choix_classe.value_or(combo_choix_classe->currentText());
    // Empty when no class was captured and the combo has no current item, or when the captured
    // class is itself empty.
    if (classe.isEmpty()) {
        Dialogues::avertissement(this, QStringLiteral("Message"),
            QStringLiteral("Aucune classe n'est choisie : ouvrez d'abord une liste d'élèves qui contient au "
                           "moins une classe."));
        return;
    }
    QList<QStringList> eleves;
    // Column 2 is the class and is compared exactly: for "6A", a row ending in "6a" is left out.
    // Each row needs at least three columns, and the pupils keep the order of liste_eleves.
    for (const QStringList &eleve : qAsConst(liste_eleves)) {
        if (eleve.at(2) == classe)
            eleves << eleve;
    }
    const QVariantList eleves_en_variantes = Liste_eleves::en_variantes(eleves);

    TAVO_Print(QStringLiteral(" "));
    // The six strings go in with one arg call, so a "%1" typed in a title is not taken for a
    // placeholder.
    TAVO_Print(QStringLiteral("Eléments utilisés dans la feuille d'évaluation :\n\n%1\n%2\n%3\n%4\n%5\n%6\n")
                   .arg(classe, titre, num_seq, incitation, Enregistrement::en_texte(evaluation),
                       Enregistrement::en_texte(eleves_en_variantes)));

    // Tested after the log, so the console shows the elements used even when the sheet is refused.
    if (evaluation.isEmpty()) {
        Dialogues::critique(this, QStringLiteral("Message concernant l'évaluation"), message_sans_evaluation);
        return;
    }

    const QString depart = repertoire_de_depart(Reglages::chem_sauv_rep_fiche_eval, true);
    const QString chemin_pdf
        = Dialogues::fichier_a_enregistrer(this, QStringLiteral("Enregistrer la feuille d'évaluation"),
            depart, QStringLiteral("Feuille d'évaluation (.pdf) (*.pdf)"), QStringLiteral(".pdf"));
    // A cancelled save dialog ends the operation: no sheet under a bare ".pdf".
    if (chemin_pdf.isEmpty())
        return;

    Html_feuille_eval::Parametres p;
    p.choix_classe = classe;
    p.titre_prog = titre;
    p.num_seq = num_seq;
    p.incitation = incitation;
    p.liste_comp_et_pts_chiffres = evaluation;
    p.liste_elev_ds_classe_choisie = eleves_en_variantes;
    p.marge_gauche = p.marge_haute = p.marge_droite = p.marge_basse = 10;
    p.police_petits_caracteres = police_petits_caracteres;
    p.nom_college = nom_college;
    p.chemin_nom_pdf_final = chemin_pdf;
    // Construction does the work: reussi and erreur are read straight after, with no separate call
    // to start it.
    const Html_feuille_eval feuille(p);
    // One value per line, in this order: PDF path, class, title, sequence number.
    const QString options = QStringList { chemin_pdf, classe, titre, num_seq }.join(QLatin1Char('\n'));
    // An absent error means success; otherwise the sheet's error text is passed on. A false return
    // ends here, with no progress window.
    if (!Fenetre_barre_Seq_Prof::preparer(this, Genre_Fiche::Evaluation,
            QStringLiteral("La feuille d'évaluation"),
            feuille.reussi() ? std::nullopt : std::optional<QString>(feuille.erreur()), options))
        return;

    // The modal window lives only in this block. Dropping the stored one first makes
    // fenetre_rendu() return null afterwards.
    if (rendu_modal) {
        m_fenetre_rendu.reset();
        Fenetre_barre_Seq_Prof fenetre(Genre_Fiche::Evaluation, true);
    } else {
        // The new window is built before the assignment destroys the previous one.
        m_fenetre_rendu = std::make_unique<Fenetre_barre_Seq_Prof>(Genre_Fiche::Evaluation, false);
        m_fenetre_rendu->show();
    }
}
