// The teacher sheet: the record taken from the pages as they stand, the artwork entries and
// their temporary images, the HTML, the options file for the rendering worker, the clean-up of
// earlier documents, and the progress dialog.

#include "moteur_tavo/editeur/exec_seq_prof_gui.h"
#include "moteur_tavo/editeur/page_mise_en_page.h"
#include "moteur_tavo/editeur/page_references_artistiques.h"
#include "moteur_tavo/fiches/repertoires_defaut.h"

#include "affichage_tavo/attente.h"
#include "affichage_tavo/dialogues.h"
#include "config_tavo/champs_sequence.h"
#include "config_tavo/codec_sequence.h"
#include "config_tavo/enregistrement_sequence.h"
#include "config_tavo/fichiers_tavo.h"
#include "config_tavo/reglages.h"
#include "config_tavo/tavo_print.h"
#include "moteur_tavo/fiches/fenetre_barre_seq_prof.h"
#include "moteur_tavo/html/html_outils.h"
#include "moteur_tavo/images/copies_de_travail.h"
#include "moteur_tavo/images/images_oeuvres.h"

#include <QComboBox>
#include <QFileInfo>
#include <QSpinBox>
#include <QTextEdit>
#include <QtConcurrent>

using namespace Enregistrement;

namespace {

// The margins of the teacher sheet, in millimetres.
constexpr int marge_fiche = 10;

// A reference whose picture was never chosen names no file: its path is blank (a single blank
// in the files, and in the rows of page 6).
bool sans_image(const Reference_Artistique &reference)
{
    return !reference.image && reference.fichier.trimmed().isEmpty();
}

// The first words of a reference's comment (its title of the work, as a rule), on one line.
QString debut_du_commentaire(const QString &commentaire)
{
    constexpr int mots_montres = 6;
    constexpr int longueur_montree = 50;
    const QStringList mots = Champs_Sequence::sur_une_ligne(commentaire)
                                 .simplified()
                                 .split(QLatin1Char(' '), Qt::SkipEmptyParts);
    QString debut = QStringList(mots.mid(0, mots_montres)).join(QLatin1Char(' '));
    bool coupe = mots.size() > mots_montres;
    if (debut.size() > longueur_montree) {
        debut = debut.left(longueur_montree).trimmed();
        coupe = true;
    }
    return coupe ? debut + QStringLiteral("…") : debut;
}

} // namespace

std::function<void(const Document_A_Rendre &)> TAVO_Sequence_Prof::ouvrir_avancement
    = [](const Document_A_Rendre &document) {
          Fenetre_barre_Seq_Prof fenetre(Genre_Fiche::Prof, document, true);
      };

const QString TAVO_Sequence_Prof::prefixe_images = QStringLiteral("image_tempo_prof");

QStringList TAVO_Sequence_Prof::references_sans_image(const QList<Reference_Artistique> &references)
{
    QStringList sans;
    for (int i = 0; i < references.size(); ++i) {
        const Reference_Artistique &reference = references.at(i);
        if (!sans_image(reference))
            continue;
        const QString debut = debut_du_commentaire(reference.commentaire);
        sans << (debut.isEmpty() ? QStringLiteral("n° %1 (sans commentaire)").arg(i + 1)
                                 : QStringLiteral("n° %1 (« %2 »)").arg(i + 1).arg(debut));
    }
    return sans;
}

Rendu_Pdf::Options_Fiche TAVO_Sequence_Prof::options_fiche_prof(const Html_fiche_prof::Parametres &p)
{
    // A level never chosen is the 0 the sequence file stores for it. Without a level or a title,
    // the footer keeps only the level.
    const QString texte_niveau = p.niv_de_classe.value_or(QStringLiteral("0"));
    const bool incomplet = !p.niv_de_classe || p.titre_prog.isEmpty();
    const QString blanc = QStringLiteral(" ");
    return Rendu_Pdf::Options_Fiche { p.chemin_nom_pdf_final, texte_niveau, incomplet ? blanc : p.titre_prog,
        incomplet ? blanc : p.num_seq, double(p.marge_haute), double(p.marge_gauche), double(p.marge_droite),
        double(p.marge_basse) };
}

QVariantList TAVO_Sequence_Prof::enregistrement_pour_fiche() const
{
    return listes_des_pages(enregistrement_des_champs());
}

QString TAVO_Sequence_Prof::nom_image_ligne(int position, const QString &chemin) const
{
    if (position >= 0 && position < w_menu_stack_6->nombre_de_lignes()) {
        const QString nom = w_menu_stack_6->nom_image(position);
        if (!nom.isEmpty())
            return nom;
    }
    return QFileInfo(chemin).fileName();
}

std::optional<QList<TAVO_Sequence_Prof::Oeuvre_A_Imprimer>> TAVO_Sequence_Prof::recalcul_vignettes_ref_art(
    const QList<int> &liste_recup_w_vignettes, const QList<Reference_Artistique> &references)
{
    echec_ref_art = -1;
    if (references.isEmpty() || liste_recup_w_vignettes.size() != references.size())
        return std::nullopt;
    // Rows that carry their image: entries named, the name taken from page 6. A row without an
    // image among them names a file, which the entry takes as it is.
    bool images_stockees = false;
    for (const Reference_Artistique &reference : references)
        images_stockees = images_stockees || reference.image.has_value();
    if (images_stockees && w_menu_stack_6->nombre_de_lignes() < references.size())
        return std::nullopt;

    QList<Oeuvre_A_Imprimer> entrees;
    // Entries name their pictures when a name is not their file's: a stored picture, or a row's
    // working copy made from a file the sequence named (the file's name is printed).
    bool avec_noms = images_stockees;
    QStringList noms;
    for (int n = 0; n < references.size(); ++n) {
        const Reference_Artistique &reference = references.at(n);
        Oeuvre_A_Imprimer entree;
        entree.image = reference.image;
        entree.oeuvre.commentaire = reference.commentaire;
        QString nom;
        if (reference.image) {
            nom = nom_image_ligne(n, reference.chemin);
        } else {
            const QString &chemin = reference.fichier;
            entree.oeuvre.chemin = chemin;
            nom = nom_image_ligne(n, chemin);
            avec_noms = avec_noms || nom != QFileInfo(chemin).fileName();
            // A row prints by path only a picture Tavorel made (a row's working copy); any other
            // path the record holds is never read.
            if (!QFileInfo(chemin).isFile() || !Copies_De_Travail::ecrite_par_tavorel(chemin)) {
                echec_ref_art = n;
                return std::nullopt;
            }
        }
        const QVariant image = reference.image ? QVariant(*reference.image) : QVariant(reference.fichier);
        const std::optional<std::pair<int, int>> taille
            = w_menu_stack_6->redim_img(image, liste_recup_w_vignettes.at(n));
        if (!taille) {
            echec_ref_art = n;
            return std::nullopt;
        }
        // A very tall picture is printed no taller than the page.
        const QSize imprimee
            = Images_Oeuvres::dans_la_page(QSize(taille->first, taille->second), marge_fiche, marge_fiche);
        entree.oeuvre.taille = { imprimee.width(), imprimee.height() };
        noms << nom;
        entrees << entree;
    }
    if (avec_noms) {
        for (int n = 0; n < entrees.size(); ++n)
            entrees[n].oeuvre.nom = noms.at(n);
    }
    return entrees;
}

bool TAVO_Sequence_Prof::ecrire_images_oeuvres(QList<Oeuvre_A_Imprimer> *entrees, QString *erreur)
{
    // The files of an earlier sheet are no longer referred to.
    supprimer_entrees_de_forme_avec_repli(Images_Oeuvres::forme_images_temporaires(prefixe_images));
    // Each picture made printable off the GUI thread: a stored image written out, a picture
    // file kept as it is when it already is what a working copy is, else copied.
    struct Image_Ecrite
    {
        QString chemin;
        QString erreur;
    };
    const QList<Oeuvre_A_Imprimer> lues = *entrees;
    QList<int> rangs;
    for (int n = 0; n < lues.size(); ++n)
        rangs << n;
    const QFuture<Image_Ecrite> ecriture
        = QtConcurrent::mapped(rangs, std::function<Image_Ecrite(int)>([lues](int n) {
              const Oeuvre_A_Imprimer &lue = lues.at(n);
              const QString nom = Images_Oeuvres::nom_image_temporaire(prefixe_images, n + 1);
              Image_Ecrite ecrite;
              ecrite.chemin = lue.image
                  ? Images_Oeuvres::ecrire_image_temporaire(*lue.image, nom, &ecrite.erreur)
                  : Images_Oeuvres::image_imprimable(lue.oeuvre.chemin, nom, &ecrite.erreur);
              return ecrite;
          }));
    Attente::attendre(ecriture);
    const QList<Image_Ecrite> ecrites = ecriture.results();

    bool fichier_copie = false;
    for (int n = 0; n < lues.size(); ++n) {
        if (ecrites.value(n).chemin.isEmpty()) {
            echec_ref_art = n;
            *erreur = ecrites.value(n).erreur;
            return false;
        }
        fichier_copie
            = fichier_copie || (!lues.at(n).image && lues.at(n).oeuvre.chemin != ecrites.at(n).chemin);
    }
    for (int n = 0; n < lues.size(); ++n) {
        Html_outils::Oeuvre_Imprimee &oeuvre = (*entrees)[n].oeuvre;
        const QString image = oeuvre.chemin;
        oeuvre.chemin = ecrites.at(n).chemin;
        // A copied file is named on the sheet after the teacher's own, not after its copy: the
        // entries then carry their names (one shape for all).
        if (fichier_copie && !oeuvre.nom)
            oeuvre.nom = Html_outils::nom_de_fichier(image);
    }
    return true;
}

void TAVO_Sequence_Prof::signaler_references_sans_image(const QString &raison)
{
    TAVO_Print(QStringLiteral(" "));
    TAVO_Print(QStringLiteral("Références artistiques ; pas d'image valide !!!"));
    TAVO_Print(QStringLiteral(" "));
    // A sequence without references has nothing to say; one whose images cannot be had would
    // otherwise give a sheet without them unnoticed.
    if (raison.isEmpty())
        return;
    TAVO_Print(raison);
    Dialogues::avertissement(this, QStringLiteral("Message"),
        QStringLiteral("<p><b>%1</b></p>La fiche du professeur sera créée sans ses références artistiques. "
                       "Rechargez cette image à la page 6 (Références artistiques), puis créez à nouveau la "
                       "fiche.")
            .arg(raison.toHtmlEscaped()));
}

void TAVO_Sequence_Prof::exec_fiche_sequence_prof()
{
    // The button is enabled once a sequence is saved or opened. The sheet is made from the pages
    // as they stand: the fields, and each row page's list as saving would take it; a picture
    // still being read is waited for.
    w_menu_stack_6->attendre_images();
    const QVariantList e = enregistrement_pour_fiche();

    // A reference saved without its picture (a draft) cannot be printed: said before anything.
    const QList<Reference_Artistique> references
        = Codec_Sequence::references(e.at(Case::liste_ref_artistiques));
    const QStringList sans_image_choisie = references_sans_image(references);
    if (!sans_image_choisie.isEmpty()) {
        TAVO_Print(QStringLiteral("Fiche du professeur refusée, références artistiques sans image : %1")
                       .arg(sans_image_choisie.join(QStringLiteral(" ; "))));
        liste_menu->setCurrentIndex(5);
        Dialogues::avertissement(this, QStringLiteral("Message"),
            sans_image_choisie.size() == 1
                ? QStringLiteral(
                    "La fiche du professeur n'est pas créée : la référence artistique %1 n'a "
                    "pas d'image.\n\nChoisissez son image à la page 6 (Références "
                    "artistiques), ou supprimez cette référence, puis créez de nouveau la fiche.")
                      .arg(sans_image_choisie.first())
                : QStringLiteral("La fiche du professeur n'est pas créée : ces références artistiques "
                                 "n'ont pas d'image :\n- %1\n\nChoisissez leur image à la page 6 "
                                 "(Références artistiques), ou supprimez ces références, puis créez de "
                                 "nouveau la fiche.")
                      .arg(sans_image_choisie.join(QStringLiteral("\n- "))));
        return;
    }

    // What the sheet is made from, and what happens to the file: the truth.
    const QString fichier = QStringLiteral("« %1 »").arg(nom_sequence());
    const QString question = m_fichier_courant.isEmpty()
        ? QStringLiteral("La fiche du professeur sera créée à partir de la séquence telle qu'elle est à "
                         "l'écran.\nCette séquence n'est enregistrée dans aucun fichier.")
        : modifie()
        ? QStringLiteral("La fiche du professeur sera créée à partir de la séquence telle qu'elle est à "
                         "l'écran, y compris les modifications qui ne sont pas encore enregistrées.\nLe "
                         "fichier %1 n'est pas modifié : enregistrez la séquence pour y garder ces "
                         "modifications.")
              .arg(fichier)
        : QStringLiteral("La fiche du professeur sera créée à partir de la séquence telle qu'elle est à "
                         "l'écran, qui est celle du fichier %1.")
              .arg(fichier);
    if (Dialogues::question(this, QStringLiteral("Répondez par Oui ou par Non"),
            question + QStringLiteral("\n\nCréer la fiche du professeur ?"),
            QMessageBox::Yes | QMessageBox::No)
        != QMessageBox::Yes)
        return;

    // A list the pages never took from a loaded file may hold rows no sequence has: the sheet is
    // then refused with the reason, once its file is chosen, as the builder refuses values.
    QString refus;
    const std::optional<Sequence> sequence = Codec_Sequence::lire(e, &refus);
    Html_fiche_prof::Parametres p
        = sequence ? Html_fiche_prof::parametres_de(*sequence) : Html_fiche_prof::Parametres();
    p.marge_gauche = p.marge_haute = p.marge_droite = p.marge_basse = marge_fiche;

    // The artwork entries, read before anything is written: a problem is told before the teacher
    // chooses where the sheet goes.
    QList<int> largeurs;
    for (int i = 0; i < references.size(); ++i)
        largeurs << w_menu_stack_9->largeur_vignettes();
    std::optional<QList<Oeuvre_A_Imprimer>> entrees = recalcul_vignettes_ref_art(largeurs, references);
    if (!entrees) {
        signaler_references_sans_image(references.isEmpty()
                ? QString()
                : QStringLiteral("L'image de la référence artistique n° %1 n'a pas pu être lue !")
                      .arg(echec_ref_art + 1));
    }

    p.chemin_nom_pdf_final = Repertoires_Defaut::fichier_a_enregistrer(this,
        { Dossiers_Retenus::Genre::Pdf, Reglages::chem_sauv_rep_fiche_prof,
            Repertoires_Defaut::message_par_defaut(QStringLiteral("sauvegarde")), true },
        QStringLiteral("Enregistrer la fiche du professeur"), nom_propose_fiche_professeur(),
        QStringLiteral("Fiche prof (.pdf) (*.pdf)"), QStringLiteral(".pdf"));
    // A cancelled dialog ends here: nothing is written.
    if (p.chemin_nom_pdf_final.isEmpty())
        return;

    // The names for the page header, and the font sizes.
    const auto [generale, secondaire, largeur] = changeValeursMiseEnPageSequence();
    Q_UNUSED(largeur)
    p.police_normaux_caracteres = generale;
    p.police_petits_caracteres = secondaire;

    if (entrees) {
        QString erreur;
        if (!ecrire_images_oeuvres(&*entrees, &erreur)) {
            signaler_references_sans_image(
                QStringLiteral("L'image de la référence artistique n° %1 n'a pas pu être préparée (%2) !")
                    .arg(echec_ref_art + 1)
                    .arg(erreur));
            entrees.reset();
        }
    }
    if (entrees) {
        for (const Oeuvre_A_Imprimer &entree : qAsConst(*entrees))
            p.l_ref_art << entree.oeuvre;
        p.nbre_ref_art = int(p.l_ref_art.size());
    }

    std::optional<QString> erreur;
    Document_A_Rendre document;
    document.options = options_fiche_prof(p);
    if (!sequence) {
        erreur = refus;
    } else {
        const Html_fiche_prof fiche(p);
        document.html = fiche.html_total();
        if (!fiche.reussi())
            erreur = fiche.erreur();
    }
    if (Fenetre_barre_Seq_Prof::preparer(
            this, Genre_Fiche::Prof, QStringLiteral("La fiche du professeur"), erreur, document))
        ouvrir_avancement(document);
}
