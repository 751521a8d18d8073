// The pupils' sheet tab: loading a sequence file (its artworks made ready as thumbnail rows),
// the thumbnail list, and making the sheet (HTML, options file, clean-up, progress dialog).

#include "moteur_tavo/fiches/exec_seq_eleve_gui.h"
#include "moteur_tavo/fiches/repertoires_defaut.h"

#include "affichage_tavo/attente.h"
#include "affichage_tavo/dialogues.h"
#include "affichage_tavo/tavo_print.h"
#include "config_tavo/enregistrement_sequence.h"
#include "config_tavo/fichiers_tavo.h"
#include "config_tavo/reglages.h"
#include "config_tavo/tempo_lecture.h"
#include "moteur_tavo/images/copies_de_travail.h"
#include "moteur_tavo/images/images_oeuvres.h"
#include "moteur_tavo/rendu/fenetre_barre_seq_prof.h"

#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTextEdit>
#include <QtConcurrent>

using namespace Enregistrement;

namespace {

const QString titre_echec_oeuvres
    = QStringLiteral("Echec pour la gestion d'au moins une référence artistique !");

} // namespace

std::optional<QString> MiseEnPageSequenceEleve::repertoire_chemin_configuration(
    const QString &chem_tempo_1, const QString &chem_tempo_2) const
{
    return Repertoires_Defaut::repertoire_configure(chemin_tempo_system_exploit, chem_tempo_1, chem_tempo_2);
}

QString MiseEnPageSequenceEleve::repertoire_de_depart(const QString &nom_reglage, bool blanc_apres)
{
    return Repertoires_Defaut::repertoire_de_depart(
        chemin_tempo_system_exploit, nom_reglage, QStringLiteral("sauvegarde"), blanc_apres);
}

void MiseEnPageSequenceEleve::oublier_sequence()
{
    for (QLabel *label : labels_attente)
        label->hide();
    for (QSpinBox *s : spins_attente)
        s->hide();
    qDeleteAll(liste_labels_vignettes);
    qDeleteAll(liste_spins_vignettes);
    liste_labels_vignettes.clear();
    liste_spins_vignettes.clear();
    liste_vignettes.reset();
    nbre_vignettes = 0;
    enregistrement.reset();
    bout_creer_fiche_eleve->setEnabled(false);
}

bool MiseEnPageSequenceEleve::preparer_oeuvres(QVariantList *e)
{
    QVariantList oeuvres = liste(e->at(Case::liste_ref_artistiques));
    if (oeuvres.isEmpty())
        return true;
    const bool images_stockees = est_octets(element(liste(oeuvres.first()), 0));
    // This tab's images of an earlier load are no longer referred to.
    supprimer_entrees_contenant_avec_repli(prefixe_images);
    bool chemin_manquant = false;
    for (int n = 0; n < oeuvres.size(); ++n) {
        const QVariantList ligne = liste(oeuvres.at(n));
        if (ligne.size() < 2) {
            TAVO_Print(titre_echec_oeuvres);
            Dialogues::avertissement(this, QStringLiteral("Message"),
                QStringLiteral("<p><b>La référence artistique %1 de la séquence est incomplète !</b></p>"
                               "La séquence n'est pas chargée.")
                    .arg(n + 1));
            return false;
        }
        const QString chemin = texte(ligne.at(0));
        if (!images_stockees && (chemin.isEmpty() || !QFileInfo(chemin).isFile()))
            chemin_manquant = true;
    }
    if (chemin_manquant) {
        TAVO_Print(titre_echec_oeuvres);
        Dialogues::avertissement(this, titre_echec_oeuvres,
            QStringLiteral("<p><b>Le chemin d'au moins une image n'est pas détecté !</b></p>Rechargez (et "
                           "réeditez) la séquence du professeur correspondante (en intégrant correctement "
                           "les références artistiques)\net revenez vers ce menu ensuite."));
        return false;
    }

    // Every picture made printable off the GUI thread: a stored image written out, a picture
    // file kept as it is when it already is what a working copy is, else copied.
    struct Image_Ecrite
    {
        QString chemin;
        QString erreur;
    };
    QList<int> rangs;
    for (int n = 0; n < oeuvres.size(); ++n)
        rangs << n;
    const QFuture<Image_Ecrite> ecriture
        = QtConcurrent::mapped(rangs, std::function<Image_Ecrite(int)>([oeuvres, images_stockees](int n) {
              const QVariant image = liste(oeuvres.at(n)).at(0);
              const QString nom = Images_Oeuvres::nom_image_temporaire(prefixe_images, n + 1);
              Image_Ecrite ecrite;
              ecrite.chemin = images_stockees
                  ? Images_Oeuvres::ecrire_image_temporaire(octets(image), nom, &ecrite.erreur)
                  : Images_Oeuvres::image_imprimable(texte(image), nom, &ecrite.erreur);
              return ecrite;
          }));
    Attente::attendre(ecriture);
    const QList<Image_Ecrite> ecrites = ecriture.results();

    for (int n = 0; n < oeuvres.size(); ++n) {
        const Image_Ecrite ecrite = ecrites.value(n);
        if (ecrite.chemin.isEmpty()) {
            TAVO_Print(titre_echec_oeuvres);
            TAVO_Print(QStringLiteral("Référence artistique %1 : %2.").arg(n + 1).arg(ecrite.erreur));
            Dialogues::avertissement(this, QStringLiteral("Message"),
                QStringLiteral("<p><b>L'image de la référence artistique %1 n'a pas pu être préparée"
                               " !</b></p>(%2)\nLa séquence n'est pas chargée : rechargez (et réeditez) "
                               "la séquence du professeur correspondante\net revenez vers ce menu "
                               "ensuite.")
                    .arg(n + 1)
                    .arg(ecrite.erreur.toHtmlEscaped()));
            return false;
        }
        QVariantList ligne = liste(oeuvres.at(n));
        ligne[0] = ecrite.chemin;
        oeuvres[n] = ligne;
        ajouter_ligne_vignette(n + 1);
    }
    (*e)[Case::liste_ref_artistiques] = oeuvres;
    return true;
}

void MiseEnPageSequenceEleve::ouv_seq_prof_mepl_widgets()
{
    const QString chemin = Repertoires_Defaut::choisir_sequence(
        this, chemin_tempo_system_exploit, QStringLiteral("sauvegarde"));
    TAVO_Print(QStringLiteral(" "));
    TAVO_Print(QStringLiteral("Fichier chargé : %1").arg(chemin));
    TAVO_Print(QStringLiteral(" "));

    const QVariant lu = chemin.isEmpty() ? QVariant() : conf.lectureConfig(chemin);
    oublier_sequence();
    // A cancel says nothing; a file that is no sequence, or too long, is not passed over in silence.
    const std::optional<QVariantList> acceptee = Repertoires_Defaut::sequence_acceptee(this, chemin, lu);
    if (!acceptee)
        return;
    QVariantList e = *acceptee;
    if (!preparer_oeuvres(&e)) {
        oublier_sequence();
        return;
    }
    enregistrement = e;
    texte_console->append(QStringLiteral("============================\n")
        + QStringLiteral("Chemin du fichier chargé") + QLatin1Char('\n')
        + QStringLiteral("============================\n") + QLatin1Char('\n') + chemin + QLatin1Char('\n'));
    bout_creer_fiche_eleve->setEnabled(true);
}

std::optional<QVariantList> MiseEnPageSequenceEleve::recalcul_vignettes_ref_art(
    const QList<QSpinBox *> &spins) const
{
    if (!enregistrement)
        return std::nullopt;
    const QVariantList oeuvres = liste(enregistrement->at(Case::liste_ref_artistiques));
    if (spins.size() != oeuvres.size())
        return std::nullopt;
    QVariantList vignettes;
    for (int i = 0; i < oeuvres.size(); ++i) {
        const QVariantList ligne = liste(oeuvres.at(i));
        const QString chemin = texte(element(ligne, 0));
        const std::optional<QSize> image = Images_Oeuvres::taille_image(chemin);
        const std::optional<QSize> taille
            = image ? Copies_De_Travail::redim_img(*image, spins.at(i)->value()) : std::nullopt;
        if (!taille)
            return std::nullopt;
        vignettes << QVariant(
            QVariantList { QVariantList { qint64(taille->width()), qint64(taille->height()) }, chemin,
                texte(element(ligne, 1)) });
    }
    return vignettes;
}

Html_fiche_eleve::Parametres MiseEnPageSequenceEleve::parametres_fiche()
{
    Html_fiche_eleve::Parametres p;
    changeValeursMiseEnPageSequence();
    p.marge_gauche = marge_gauche;
    p.marge_haute = marge_haute;
    p.marge_droite = marge_droite;
    p.marge_basse = marge_basse;
    p.police_normaux_caracteres = police_normaux_caracteres;
    p.police_petits_caracteres = police_petits_caracteres;
    const auto coche = [this](int numero) { return cases[size_t(numero - 1)]->isChecked(); };
    p.nom_prenom = coche(21) ? 1 : 0;
    p.garder_les_entetes = coche(22) ? 1 : 0;
    if (!enregistrement)
        return p;
    const QVariantList &e = *enregistrement;
    // A text slot, or empty text when its box is off. A class level never chosen is the
    // integer 0: it reads as empty text too, which leaves the class cell out.
    const auto t = [&](int numero, int rang) { return coche(numero) ? texte(e.at(rang)) : QString(); };
    const auto l = [&](int numero, int rang) { return coche(numero) ? liste(e.at(rang)) : QVariantList(); };
    p.niv_de_classe = t(1, Case::classe);
    p.nbre_seances = t(2, Case::duree);
    p.num_seq = t(3, Case::sequence);
    p.titre_prog = quote_specifique(t(4, Case::progression));
    p.incitation = quote_specifique(t(5, Case::incitation));
    p.demande = t(6, Case::demande);
    p.notions_abordees = t(7, Case::notions);
    p.consignes = t(8, Case::consignes);
    p.contraintes = t(9, Case::contraintes);
    p.entree_principal_programme = t(10, Case::entree_principale_prog);
    p.questionnement = t(11, Case::questionnement);
    p.que_vont_app_les_elev = t(12, Case::que_vont_app_eleves);
    p.liste_champ_pratiqu_plast = l(13, Case::liste_champ_prat_plast);
    p.liste_question_denseignement = l(14, Case::liste_questions_enseignement);
    p.vocabulaire = l(15, Case::liste_mots_vocabulaire);
    p.liste_questions = l(16, Case::liste_questions_pos_elev);
    if (coche(17)) {
        if (!liste_vignettes)
            changLargeurEtRedimImg();
        if (liste_vignettes) {
            // A very tall picture is printed no taller than the page its margins leave.
            for (const QVariant &vignette : qAsConst(*liste_vignettes)) {
                QVariantList entree = liste(vignette);
                const QVariantList taille = liste(element(entree, 0));
                const QSize imprimee = Images_Oeuvres::dans_la_page(
                    QSize(int(entier(element(taille, 0))), int(entier(element(taille, 1)))), marge_haute,
                    marge_basse);
                entree[0] = QVariantList { qint64(imprimee.width()), qint64(imprimee.height()) };
                p.liste_ref_art << QVariant(entree);
            }
            p.nbre_ref_art = int(p.liste_ref_art.size());
        }
    }
    p.liste_comp_et_pts_chiffres = l(18, Case::liste_evaluation);
    p.observations = t(19, Case::observations);
    p.prolongements_possibles = t(20, Case::prolong_possibles);
    return p;
}

QString MiseEnPageSequenceEleve::lignes_options(const Html_fiche_eleve::Parametres &p)
{
    return QStringList { p.chemin_nom_pdf_final, p.niv_de_classe, p.titre_prog, p.num_seq,
        QString::number(p.marge_haute), QString::number(p.marge_gauche), QString::number(p.marge_droite),
        QString::number(p.marge_basse) }
        .join(QLatin1Char('\n'));
}

void MiseEnPageSequenceEleve::exec_fiche_eleve()
{
    if (!enregistrement)
        return;
    Html_fiche_eleve::Parametres p = parametres_fiche();
    const QString depart = repertoire_de_depart(Reglages::chem_sauv_rep_fiche_elev, true);
    p.chemin_nom_pdf_final
        = Dialogues::fichier_a_enregistrer(this, QStringLiteral("Enregistrer la fiche élève"), depart,
            QStringLiteral("Fiche élève (.pdf) (*.pdf)"), QStringLiteral(".pdf"));
    // A cancelled dialog ends here: nothing is written.
    if (p.chemin_nom_pdf_final.isEmpty())
        return;

    const Html_fiche_eleve fiche(p);
    if (Fenetre_barre_Seq_Prof::preparer(this, Genre_Fiche::Eleve, QStringLiteral("La fiche élève"),
            fiche.reussi() ? std::nullopt : std::optional<QString>(fiche.erreur()), lignes_options(p)))
        ouvrir_avancement();
}
