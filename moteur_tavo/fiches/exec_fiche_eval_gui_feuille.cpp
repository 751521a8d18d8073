// The evaluation sheet tab: reading the sequence file and making the sheet of the chosen class.

#include "moteur_tavo/fiches/exec_fiche_eval_gui.h"

#include "affichage_tavo/dialogues.h"
#include "config_tavo/codec_sequence.h"
#include "config_tavo/enregistrement_sequence.h"
#include "config_tavo/reglages.h"
#include "config_tavo/tavo_print.h"
#include "moteur_tavo/fiches/fenetre_barre_seq_prof.h"
#include "moteur_tavo/fiches/repertoires_defaut.h"
#include "moteur_tavo/html/html_feuille_eval.h"
#include "moteur_tavo/html/html_outils.h"
#include "moteur_tavo/listes/liste_eleves.h"

#include <QComboBox>
#include <QPushButton>

namespace {

// Shown by `evaluation_ou_message` when the sequence read has no evaluation row. It is rich text,
// hence the paragraph and bold tags.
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

// A value of the options file on one line: a line break in it would shift the values after it.
QString sur_une_ligne(QString texte)
{
    // Works on its own copy and replaces one character by one space, so the length does not
    // change: "a\r\nb" becomes "a", two spaces, "b". The last two codes are the Unicode line and
    // paragraph separators.
    for (QChar &c : texte) {
        if (c == QLatin1Char('\n') || c == QLatin1Char('\r') || c == QChar(0x2028) || c == QChar(0x2029))
            c = QLatin1Char(' ');
    }
    return texte;
}

// The pupils of the sheet as the log writes them: surname, first name, class.
QVariantList eleves_du_journal(const Html_feuille_eval::Parametres &p)
{
    // The sheet's pupils carry no class of their own, so the chosen class is added to each row to
    // restore the three columns of the list.
    QVariantList eleves;
    for (const Html_feuille_eval::Eleve &eleve : p.liste_elev_ds_classe_choisie)
        eleves << QVariant(QVariantList { eleve.nom, eleve.prenom, p.choix_classe });
    return eleves;
}

} // namespace

void FeuilleEvaluation::ouv_seq_prof()
{
    ouvrir_sequence(Repertoires_Defaut::choisir_sequence(this, QStringLiteral("sauvegarde")));
}

void FeuilleEvaluation::ouvrir_sequence(const QString &chemin)
{
    TAVO_Print(QStringLiteral(" "));
    TAVO_Print(
        QStringLiteral("Fichier chargé (pour mise en page de la feuille d'évaluation) : %1").arg(chemin));
    // An empty path is not read: an invalid value goes to `sequence_lue` in its place.
    const QVariant lu = chemin.isEmpty() ? QVariant() : m_config.lectureConfig(chemin);
    // The previous sequence is replaced whatever the outcome: when nothing could be read, `m_lue`
    // becomes empty and the path is cleared with it. The two must change together, because the
    // console shows the path while the buttons follow `m_lue`.
    m_lue = Repertoires_Defaut::sequence_lue(this, chemin, lu);
    m_chemin_sequence = m_lue ? chemin : QString();
    actualiser_boutons();
    afficher_console();
}

// An empty result has two meanings: no file has been read, or the file holds a sequence. Callers
// that need a file must therefore test `m_lue` first, as both sheet commands do.
std::optional<QString> FeuilleEvaluation::refus() const
{
    if (!m_lue || m_lue->sequence)
        return std::nullopt;
    return m_lue->refus;
}

// Requires `m_lue` to be set, since it is dereferenced without a test. True does not mean that
// there are evaluation rows: a refused file passes too, so that its own reason is reported later
// through `refus`.
bool FeuilleEvaluation::evaluation_ou_message()
{
    // A file whose values no sequence has is refused with its reason when the sheet is made.
    if (!m_lue->sequence || !m_lue->sequence->evaluation.isEmpty())
        return true;
    Dialogues::critique(this, QStringLiteral("Message concernant l'évaluation"), message_sans_evaluation);
    return false;
}

Html_feuille_eval::Parametres FeuilleEvaluation::parametres_feuille(
    const QString &classe, const QString &chemin_pdf) const
{
    // The sequence's values come first, or default ones for a refused file; the class, pupils,
    // margins, font size, school name and path are then set on top.
    Html_feuille_eval::Parametres p = m_lue && m_lue->sequence
        ? Html_feuille_eval::parametres_de(*m_lue->sequence)
        : Html_feuille_eval::Parametres();
    p.choix_classe = classe;
    // The class list's rows: surname, first name, class.
    for (const QStringList &eleve : qAsConst(liste_eleves)) {
        // The class must match exactly. `value(2)` gives an empty text for a row that is too
        // short, so such a row is left out instead of causing an out-of-range access. The pupils
        // keep the order of the list.
        if (eleve.value(2) == classe)
            p.liste_elev_ds_classe_choisie << Html_feuille_eval::Eleve { eleve.value(0), eleve.value(1) };
    }
    p.marge_gauche = p.marge_haute = p.marge_droite = p.marge_basse = 10;
    // Read from the members and not from the widgets: `changeValeursMiseEnPageSequence` must have
    // run before.
    p.police_petits_caracteres = police_petits_caracteres;
    p.nom_college = nom_college;
    p.chemin_nom_pdf_final = chemin_pdf;
    return p;
}

void FeuilleEvaluation::journaliser_elements(const Html_feuille_eval::Parametres &p)
{
    TAVO_Print(QStringLiteral(" "));
    // The six values are given to a single `arg` call, which replaces them in one pass: a title
    // that contains "%2" is logged as it is.
    TAVO_Print(QStringLiteral("Eléments utilisés dans la feuille d'évaluation :\n\n%1\n%2\n%3\n%4\n%5\n%6\n")
                   .arg(p.choix_classe, p.titre_prog, p.num_seq, p.incitation,
                       Enregistrement::en_texte(Codec_Sequence::liste(p.l_comp_et_pts_chiffres)),
                       Enregistrement::en_texte(eleves_du_journal(p))));
}

Rendu_Pdf::Options_Fiche FeuilleEvaluation::options_feuille(const Html_feuille_eval::Parametres &parametres)
{
    Rendu_Pdf::Options_Fiche options;
    options.chemin_pdf = sur_une_ligne(parametres.chemin_nom_pdf_final);
    options.niveau = sur_une_ligne(parametres.choix_classe);
    options.titre = sur_une_ligne(parametres.titre_prog);
    options.numero = sur_une_ligne(parametres.num_seq);
    return options;
}

// `documents` must hold at least one element, because a single sheet takes the first. The two
// constructors of the window are told apart by their argument order: the modal flag comes before
// the list of a series, but after a single document.
void FeuilleEvaluation::ouvrir_rendu(const QList<Document_A_Rendre> &documents, bool serie)
{
    if (rendu_modal) {
        // Drops a window kept by an earlier non-modal call. The modal ones below are local
        // objects, destroyed as soon as their statement ends, so `fenetre_rendu` returns null
        // afterwards.
        m_fenetre_rendu.reset();
        if (serie)
            Fenetre_barre_Seq_Prof fenetre(Genre_Fiche::Evaluation, true, documents);
        else
            Fenetre_barre_Seq_Prof fenetre(Genre_Fiche::Evaluation, documents.first(), true);
    } else {
        m_fenetre_rendu = serie
            ? std::make_unique<Fenetre_barre_Seq_Prof>(Genre_Fiche::Evaluation, false, documents)
            : std::make_unique<Fenetre_barre_Seq_Prof>(Genre_Fiche::Evaluation, documents.first(), false);
        // Returns at once; the window stays owned by the tab until the next call replaces it or
        // the tab is destroyed.
        m_fenetre_rendu->show();
    }
}

void FeuilleEvaluation::exec_feuille_eval()
{
    if (!m_lue)
        return;
    changeValeursMiseEnPageSequence();

    // The chosen class, else the combo's current item (the first class of the list).
    const QString classe = choix_classe.value_or(combo_choix_classe->currentText());
    // Happens when no class has been activated and the combo box has no current item, whose text
    // is then empty.
    if (classe.isEmpty()) {
        Dialogues::avertissement(this, QStringLiteral("Message"),
            QStringLiteral("Aucune classe n'est choisie : ouvrez d'abord une liste d'élèves qui contient au "
                           "moins une classe."));
        return;
    }
    // The log says what the sheet is made of before the evaluation rows are checked.
    Html_feuille_eval::Parametres p = parametres_feuille(classe, QString());
    // The PDF path is still empty in `p` at this point, which does not matter because the log does
    // not write it. A refused file has no sequence values to log.
    if (!refus())
        journaliser_elements(p);
    if (!evaluation_ou_message())
        return;

    const QString chemin_pdf = Repertoires_Defaut::fichier_a_enregistrer(this, emplacement_feuilles(),
        QStringLiteral("Enregistrer la feuille d'évaluation"), nom_propose(classe),
        QStringLiteral("Feuille d'évaluation (.pdf) (*.pdf)"), QStringLiteral(".pdf"));
    // A cancelled save dialog ends the operation: no sheet under a bare ".pdf".
    if (chemin_pdf.isEmpty())
        return;

    // Must come before `options_feuille` and the builder, which both take the path from `p`.
    p.chemin_nom_pdf_final = chemin_pdf;
    // A file whose values no sequence has is refused here, as the builder refuses values.
    std::optional<QString> erreur = refus();
    Document_A_Rendre document;
    document.options = options_feuille(p);
    // A refused file never reaches the builder: its HTML stays empty and `preparer` receives the
    // reason. Otherwise the builder's own error, if there is one, takes that place.
    if (!erreur) {
        const Html_feuille_eval feuille(p);
        document.html = feuille.html_total();
        if (!feuille.reussi())
            erreur = feuille.erreur();
    }
    // A false result ends the command here, before any progress window is opened.
    if (!Fenetre_barre_Seq_Prof::preparer(
            this, Genre_Fiche::Evaluation, QStringLiteral("La feuille d'évaluation"), erreur, document))
        return;
    ouvrir_rendu({ document }, false);
}
