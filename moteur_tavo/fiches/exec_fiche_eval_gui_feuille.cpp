// The evaluation sheet tab: reading the sequence file and making the sheet of the chosen class.

#include "moteur_tavo/fiches/exec_fiche_eval_gui.h"

#include "affichage_tavo/dialogues.h"
#include "affichage_tavo/tavo_print.h"
#include "config_tavo/enregistrement_sequence.h"
#include "config_tavo/reglages.h"
#include "moteur_tavo/fiches/repertoires_defaut.h"
#include "moteur_tavo/html/html_feuille_eval.h"
#include "moteur_tavo/html/html_outils.h"
#include "moteur_tavo/listes/liste_eleves.h"
#include "moteur_tavo/rendu/fenetre_barre_seq_prof.h"

#include <QComboBox>
#include <QPushButton>

namespace {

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
    QString texte;
    return Html_outils::forme_texte(valeur, &texte) ? texte : QString();
}

// A value of the options file on one line: a line break in it would shift the values after it.
QString sur_une_ligne(QString texte)
{
    for (QChar &c : texte) {
        if (c == QLatin1Char('\n') || c == QLatin1Char('\r') || c == QChar(0x2028) || c == QChar(0x2029))
            c = QLatin1Char(' ');
    }
    return texte;
}

} // namespace

void FeuilleEvaluation::ouv_seq_prof()
{
    const QString chemin = Repertoires_Defaut::choisir_sequence(
        this, chemin_tempo_system_exploit, QStringLiteral("sauvegarde"));
    TAVO_Print(QStringLiteral(" "));
    TAVO_Print(
        QStringLiteral("Fichier chargé (pour mise en page de la feuille d'évaluation) : %1").arg(chemin));
    const QVariant lu = chemin.isEmpty() ? QVariant() : m_config.lectureConfig(chemin);
    sequence_chargee = Repertoires_Defaut::sequence_acceptee(this, chemin, lu);
    m_chemin_sequence = sequence_chargee ? chemin : QString();
    actualiser_boutons();
    afficher_console();
}

QVariantList FeuilleEvaluation::lignes_evaluation_ou_message()
{
    const QVariantList evaluation
        = Enregistrement::liste(sequence_chargee->at(Enregistrement::liste_evaluation));
    if (evaluation.isEmpty())
        Dialogues::critique(this, QStringLiteral("Message concernant l'évaluation"), message_sans_evaluation);
    return evaluation;
}

Html_feuille_eval::Parametres FeuilleEvaluation::parametres_feuille(
    const QString &classe, const QVariantList &evaluation, const QString &chemin_pdf) const
{
    const QVariantList &enregistrement = *sequence_chargee;
    Html_feuille_eval::Parametres p;
    p.choix_classe = classe;
    p.titre_prog = quote_specifique(Enregistrement::texte(enregistrement.at(Enregistrement::progression)));
    p.num_seq = texte_de(enregistrement.at(Enregistrement::sequence));
    p.incitation = quote_specifique(Enregistrement::texte(enregistrement.at(Enregistrement::incitation)));
    p.liste_comp_et_pts_chiffres = evaluation;
    QList<QStringList> eleves;
    for (const QStringList &eleve : qAsConst(liste_eleves)) {
        if (eleve.at(2) == classe)
            eleves << eleve;
    }
    p.liste_elev_ds_classe_choisie = Liste_eleves::en_variantes(eleves);
    p.marge_gauche = p.marge_haute = p.marge_droite = p.marge_basse = 10;
    p.police_petits_caracteres = police_petits_caracteres;
    p.nom_college = nom_college;
    p.chemin_nom_pdf_final = chemin_pdf;
    return p;
}

void FeuilleEvaluation::journaliser_elements(const Html_feuille_eval::Parametres &p)
{
    TAVO_Print(QStringLiteral(" "));
    TAVO_Print(QStringLiteral("Eléments utilisés dans la feuille d'évaluation :\n\n%1\n%2\n%3\n%4\n%5\n%6\n")
                   .arg(p.choix_classe, p.titre_prog, p.num_seq, p.incitation,
                       Enregistrement::en_texte(p.liste_comp_et_pts_chiffres),
                       Enregistrement::en_texte(p.liste_elev_ds_classe_choisie)));
}

QStringList FeuilleEvaluation::valeurs_options(const Html_feuille_eval::Parametres &parametres)
{
    return { sur_une_ligne(parametres.chemin_nom_pdf_final), sur_une_ligne(parametres.choix_classe),
        sur_une_ligne(parametres.titre_prog), sur_une_ligne(parametres.num_seq) };
}

void FeuilleEvaluation::ouvrir_rendu(const QList<Document_A_Rendre> &documents)
{
    if (rendu_modal) {
        m_fenetre_rendu.reset();
        Fenetre_barre_Seq_Prof fenetre(Genre_Fiche::Evaluation, true, documents);
    } else {
        m_fenetre_rendu = std::make_unique<Fenetre_barre_Seq_Prof>(Genre_Fiche::Evaluation, false, documents);
        m_fenetre_rendu->show();
    }
}

void FeuilleEvaluation::exec_feuille_eval()
{
    if (!sequence_chargee)
        return;
    changeValeursMiseEnPageSequence();

    // The chosen class, else the combo's current item (the first class of the list).
    const QString classe = choix_classe.value_or(combo_choix_classe->currentText());
    if (classe.isEmpty()) {
        Dialogues::avertissement(this, QStringLiteral("Message"),
            QStringLiteral("Aucune classe n'est choisie : ouvrez d'abord une liste d'élèves qui contient au "
                           "moins une classe."));
        return;
    }
    // The log says what the sheet is made of before the evaluation rows are checked.
    const QVariantList evaluation
        = Enregistrement::liste(sequence_chargee->at(Enregistrement::liste_evaluation));
    Html_feuille_eval::Parametres p = parametres_feuille(classe, evaluation, QString());
    journaliser_elements(p);
    if (lignes_evaluation_ou_message().isEmpty())
        return;

    const QString depart = repertoire_de_depart(Reglages::chem_sauv_rep_fiche_eval, true);
    const QString chemin_pdf
        = Dialogues::fichier_a_enregistrer(this, QStringLiteral("Enregistrer la feuille d'évaluation"),
            depart, QStringLiteral("Feuille d'évaluation (.pdf) (*.pdf)"), QStringLiteral(".pdf"));
    // A cancelled save dialog ends the operation: no sheet under a bare ".pdf".
    if (chemin_pdf.isEmpty())
        return;

    p.chemin_nom_pdf_final = chemin_pdf;
    const Html_feuille_eval feuille(p);
    if (!Fenetre_barre_Seq_Prof::preparer(this, Genre_Fiche::Evaluation,
            QStringLiteral("La feuille d'évaluation"),
            feuille.reussi() ? std::nullopt : std::optional<QString>(feuille.erreur()),
            valeurs_options(p).join(QLatin1Char('\n'))))
        return;
    ouvrir_rendu({});
}
