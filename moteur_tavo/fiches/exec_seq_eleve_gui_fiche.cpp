// The pupils' sheet tab: loading a sequence file (its artworks made ready as thumbnail rows),
// the thumbnail list, and making the sheet (HTML, options file, clean-up, progress dialog).

#include "moteur_tavo/fiches/exec_seq_eleve_gui.h"
#include "moteur_tavo/fiches/repertoires_defaut.h"

#include "affichage_tavo/attente.h"
#include "affichage_tavo/dialogues.h"
#include "config_tavo/enregistrement_sequence.h"
#include "config_tavo/fichiers_tavo.h"
#include "config_tavo/noms_proposes.h"
#include "config_tavo/reglages.h"
#include "config_tavo/tavo_print.h"
#include "config_tavo/tempo_lecture.h"
#include "moteur_tavo/fiches/fenetre_barre_seq_prof.h"
#include "moteur_tavo/images/copies_de_travail.h"
#include "moteur_tavo/images/images_nommees.h"
#include "moteur_tavo/images/images_oeuvres.h"

#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTextEdit>
#include <QtConcurrent>

#include <algorithm>
#include <utility>

namespace {

// Heads the log lines both when a picture path leads to no usable image and when a picture could
// not be prepared; only the first case also uses it as the title of the warning box.
const QString titre_echec_oeuvres
    = QStringLiteral("Echec pour la gestion d'au moins une référence artistique !");

} // namespace

std::optional<QString> MiseEnPageSequenceEleve::repertoire_chemin_configuration(
    const QString &chem_tempo_1, const QString &chem_tempo_2) const
{
    return Repertoires_Defaut::repertoire_configure(chemin_tempo_system_exploit, chem_tempo_1, chem_tempo_2);
}

// Takes the tab back to the state where no sequence is loaded. The widgets of labels_attente and
// spins_attente are only hidden, while the thumbnail rows belong to one sequence and are destroyed
// with it.
void MiseEnPageSequenceEleve::oublier_sequence()
{
    for (QLabel *label : labels_attente)
        label->hide();
    for (QSpinBox *s : spins_attente)
        s->hide();
    qDeleteAll(liste_labels_vignettes);
    qDeleteAll(liste_spins_vignettes);
    // qDeleteAll() frees the widgets but leaves their pointers in the list, so without this
    // clearing the next call would delete them a second time.
    liste_labels_vignettes.clear();
    liste_spins_vignettes.clear();
    // The sizes and paths kept here are those of the artworks being dropped. Once empty, the list
    // is asked for again by parametres_fiche() when a sheet needs it.
    liste_vignettes.reset();
    m_lue.reset();
    actualiser_boutons();
}

// Both buttons are derived from m_lue and m_sequence_ouverte alone, so this has to be called after
// either one changes. The creation button follows m_lue and not m_lue->sequence: a file that was
// read but refused keeps it enabled, and exec_fiche_eleve() then gives the reason for the refusal.
void MiseEnPageSequenceEleve::actualiser_boutons()
{
    bout_creer_fiche_eleve->setEnabled(m_lue.has_value());
    bout_creer_fiche_eleve->setToolTip(m_lue
            ? QString()
            : QStringLiteral("Ouvrez d'abord une séquence prof (bouton « Ouvrir "
                             "une séquence prof » ou « Utiliser la séquence "
                             "ouverte »)."));
    bouton_sequence_ouverte->setEnabled(!m_sequence_ouverte.isEmpty());
    bouton_sequence_ouverte->setToolTip(m_sequence_ouverte.isEmpty()
            ? QStringLiteral("Aucune séquence n'est enregistrée dans l'onglet de la séquence du professeur : "
                             "enregistrez-la (ou ouvrez-en une) pour l'utiliser ici.")
            : QStringLiteral("Ouvre ici la séquence de l'onglet de la séquence du professeur, telle qu'elle "
                             "est enregistrée : %1")
                  .arg(QDir::toNativeSeparators(m_sequence_ouverte)));
}

// Only the path is kept, and the file is read when utiliser_sequence_ouverte() runs, so what opens
// is what is saved at that moment. An empty path disables the button.
void MiseEnPageSequenceEleve::proposer_sequence_ouverte(const QString &chemin)
{
    m_sequence_ouverte = chemin;
    actualiser_boutons();
}

void MiseEnPageSequenceEleve::utiliser_sequence_ouverte()
{
    if (!m_sequence_ouverte.isEmpty())
        ouvrir_sequence(m_sequence_ouverte);
}

// A refused file has no title or progression to offer, so the name is then built from two empty
// texts instead of failing.
QString MiseEnPageSequenceEleve::nom_propose() const
{
    if (!m_lue || !m_lue->sequence)
        return Noms_Proposes::fiche_eleve(QString(), QString());
    return Noms_Proposes::fiche_eleve(m_lue->sequence->sequence, m_lue->sequence->progression);
}

// Works in three stages: examine the named files, ask the teacher, then write one working copy per
// artwork. It is all or nothing: *references is changed and rows are added only in the last loop,
// once each copy exists, so a false return leaves the list as it was and the user has already been
// told why, or has answered No.
bool MiseEnPageSequenceEleve::preparer_oeuvres(
    QList<Reference_Artistique> *references, const QString &fichier_sequence)
{
    if (references->isEmpty())
        return true;
    // This tab's images of an earlier load are no longer referred to.
    supprimer_entrees_de_forme_avec_repli(Images_Oeuvres::forme_images_temporaires(prefixe_images));
    const QList<Reference_Artistique> oeuvres = *references;

    // The artworks that name picture files instead of holding them: what each path leads to,
    // from the headers alone, off the GUI thread. Nothing is read of them before the teacher
    // accepts.
    QList<int> nommees;
    for (int n = 0; n < oeuvres.size(); ++n) {
        if (!oeuvres.at(n).image)
            nommees << n;
    }
    QList<Images_Nommees::Examen> examens;
    // One entry per artwork, so that examens and oeuvres share the same index. With artwork 0 held
    // in the file and artworks 1 and 2 named, nommees is [1, 2], result 0 goes to examens[1] and
    // result 1 to examens[2]; examens[0] keeps its default value.
    for (int n = 0; n < oeuvres.size(); ++n)
        examens << Images_Nommees::Examen();
    if (!nommees.isEmpty()) {
        // The lambda holds its own copies of the list and the path, so the worker threads never
        // touch *references. mapped() gives its results in the order of its input, whichever
        // thread ends first, and the pairing below relies on that.
        const QFuture<Images_Nommees::Examen> examen = QtConcurrent::mapped(
            nommees, std::function<Images_Nommees::Examen(int)>([oeuvres, fichier_sequence](int n) {
                return Images_Nommees::examiner(
                    oeuvres.at(n).fichier, fichier_sequence, Copies_De_Travail::largeur_maximale);
            }));
        Attente::attendre(examen);
        const QList<Images_Nommees::Examen> resultats = examen.results();
        for (int i = 0; i < nommees.size() && i < resultats.size(); ++i)
            examens[nommees.at(i)] = resultats.at(i);
    }
    QList<std::pair<int, QString>> introuvables;
    QList<std::pair<int, QString>> trouvees;
    // Numbers shown to the teacher start at 1, hence n + 1 in both lists.
    for (const int n : qAsConst(nommees)) {
        if (examens.at(n).etat == Images_Nommees::Etat::Image)
            trouvees << std::make_pair(n + 1, examens.at(n).chemin);
        else
            introuvables << std::make_pair(n + 1, Images_Nommees::raison(examens.at(n)));
    }
    if (!introuvables.isEmpty()) {
        TAVO_Print(titre_echec_oeuvres);
        // The number is put in first because digits cannot hold a place marker; the reason may
        // quote a path containing a percent sign and goes in last, so nothing is substituted
        // inside it.
        for (const auto &[numero, raison] : qAsConst(introuvables))
            TAVO_Print(QStringLiteral("Référence artistique %1 : %2.").arg(numero).arg(raison));
        // The reasons are escaped before their line breaks become <br> tags. In the other order
        // the tags themselves would be escaped and shown as text.
        Dialogues::avertissement(this, titre_echec_oeuvres,
            QStringLiteral("<p><b>Le chemin d'au moins une image ne mène pas à une image utilisable "
                           "!</b></p><p>%1</p>Rechargez (et réeditez) la séquence du professeur "
                           "correspondante (en intégrant correctement les références artistiques)\net "
                           "revenez vers ce menu ensuite.")
                .arg(Images_Nommees::liste(introuvables)
                         .toHtmlEscaped()
                         .replace(QLatin1Char('\n'), QStringLiteral("<br>"))));
        return false;
    }
    // A single question covers all the named files, since none is left in introuvables here. A
    // sequence that holds all its pictures never gets this question.
    if (!trouvees.isEmpty()) {
        const bool reprises
            = Dialogues::question(this, Images_Nommees::titre_question,
                  Images_Nommees::question(trouvees, fichier_sequence,
                      QStringLiteral("(Si vous répondez Non, la séquence n'est pas chargée.)")))
            == QMessageBox::Yes;
        if (!reprises) {
            TAVO_Print(QStringLiteral("Images indiquées par le fichier non reprises : la séquence n'est pas "
                                      "chargée."));
            return false;
        }
    }

    // Every picture decoded and prepared as a working copy is, off the GUI thread and within the
    // budget all readings share: the sheet prints nothing else.
    struct Image_Ecrite
    {
        QString chemin;
        QString erreur;
    };
    QList<int> rangs;
    for (int n = 0; n < oeuvres.size(); ++n)
        rangs << n;
    // Runs over indexes and not over the artworks, because each step needs the number for the file
    // name and the matching entry of examens. A failure is returned as a text in the result, since
    // no dialog can be opened from a worker thread.
    const QFuture<Image_Ecrite> ecriture = QtConcurrent::mapped(
        rangs, std::function<Image_Ecrite(int)>([oeuvres, examens](int n) {
            const Reference_Artistique &oeuvre = oeuvres.at(n);
            const QString nom = Images_Oeuvres::nom_image_temporaire(prefixe_images, n + 1);
            Image_Ecrite ecrite;
            if (oeuvre.image) {
                ecrite.chemin = Images_Oeuvres::ecrire_image_temporaire(*oeuvre.image, nom, &ecrite.erreur);
                return ecrite;
            }
            // The examination read only the header, so decoding can still fail here, for example
            // on a truncated file or one changed since. The failure is put back into a copy of the
            // Examen, so that raison() words it like the failures found earlier.
            const Copies_De_Travail::Copie copie = Copies_De_Travail::preparer_fichier(examens.at(n).chemin);
            if (!copie.reussie()) {
                Images_Nommees::Examen echec = examens.at(n);
                echec.etat = Images_Nommees::etat_de(copie.echec);
                echec.taille = copie.taille;
                ecrite.erreur = Images_Nommees::raison(echec);
            } else if (const std::optional<QString> chemin
                = Copies_De_Travail::ecrire_fichier_tempo(copie.jpeg, nom)) {
                ecrite.chemin = *chemin;
            } else {
                ecrite.erreur = QStringLiteral("le fichier %1 ne peut pas être écrit").arg(nom);
            }
            return ecrite;
        }));
    Attente::attendre(ecriture);
    const QList<Image_Ecrite> ecrites = ecriture.results();

    QList<std::pair<int, QString>> echecs;
    for (int n = 0; n < oeuvres.size(); ++n) {
        // value() returns a default Image_Ecrite for a missing index, whose empty path counts as a
        // failure. Past this check there is a path for each artwork, which is why the last loop
        // can use at().
        if (ecrites.value(n).chemin.isEmpty())
            echecs << std::make_pair(n + 1, ecrites.value(n).erreur);
    }
    if (!echecs.isEmpty()) {
        TAVO_Print(titre_echec_oeuvres);
        for (const auto &[numero, erreur] : qAsConst(echecs))
            TAVO_Print(QStringLiteral("Référence artistique %1 : %2.").arg(numero).arg(erreur));
        const QString fin = QStringLiteral("La séquence n'est pas chargée : rechargez (et réeditez) la "
                                           "séquence du professeur correspondante\net revenez vers ce menu "
                                           "ensuite.");
        // The error and the closing text go in through one two-argument arg() call, which replaces
        // both markers in a single pass. A file name containing "%3" is therefore left as it is.
        Dialogues::avertissement(this, QStringLiteral("Message"),
            echecs.size() == 1
                ? QStringLiteral("<p><b>L'image de la référence artistique %1 n'a pas pu être préparée"
                                 " !</b></p>(%2)\n%3")
                      .arg(echecs.first().first)
                      .arg(echecs.first().second.toHtmlEscaped(), fin)
                : QStringLiteral("<p><b>Les images de ces références artistiques n'ont pas pu être préparées "
                                 "!</b></p><p>%1</p>%2")
                      .arg(Images_Nommees::liste(echecs).toHtmlEscaped().replace(
                               QLatin1Char('\n'), QStringLiteral("<br>")),
                          fin));
        return false;
    }
    for (int n = 0; n < references->size(); ++n) {
        Reference_Artistique &oeuvre = (*references)[n];
        // From here on the artwork is known only by the path of its working copy: the picture held
        // in memory is released, and recalcul_vignettes_ref_art() measures and prints the file
        // that fichier names.
        oeuvre.image.reset();
        oeuvre.fichier = ecrites.at(n).chemin;
        ajouter_ligne_vignette(n + 1);
    }
    return true;
}

void MiseEnPageSequenceEleve::ouv_seq_prof_mepl_widgets()
{
    ouvrir_sequence(Repertoires_Defaut::choisir_sequence(this, QStringLiteral("sauvegarde")));
}

// Shared by the file chooser and the button for the open sequence. The earlier sequence is dropped
// before the new one is accepted, so an opening that fails leaves the tab with no sequence instead
// of the previous one.
void MiseEnPageSequenceEleve::ouvrir_sequence(const QString &chemin)
{
    TAVO_Print(QStringLiteral(" "));
    TAVO_Print(QStringLiteral("Fichier chargé : %1").arg(chemin));
    TAVO_Print(QStringLiteral(" "));

    const QVariant lu = chemin.isEmpty() ? QVariant() : conf.lectureConfig(chemin);
    oublier_sequence();
    // A cancel says nothing; a file that is no sequence, or too long, is not passed over in
    // silence. A file whose values no sequence has stays open: its sheet says why it is refused.
    std::optional<Repertoires_Defaut::Sequence_Lue> lue = Repertoires_Defaut::sequence_lue(this, chemin, lu);
    if (!lue)
        return;
    // A refused file has no sequence and so no artworks to prepare: it goes straight on and is
    // kept for the reason it carries.
    if (lue->sequence && !preparer_oeuvres(&lue->sequence->references, chemin)) {
        oublier_sequence();
        return;
    }
    // Set only once the pictures are ready. During the waits in preparer_oeuvres() m_lue is empty,
    // so the creation button is disabled and exec_fiche_eleve() would return at once.
    m_lue = std::move(lue);
    texte_console->append(QStringLiteral("============================\n")
        + QStringLiteral("Chemin du fichier chargé") + QLatin1Char('\n')
        + QStringLiteral("============================\n") + QLatin1Char('\n') + chemin + QLatin1Char('\n'));
    actualiser_boutons();
}

// Spin box i gives the width of artwork i, so the two lists must have the same length. One picture
// that cannot be measured or resized makes the whole result empty: the caller gets either a
// complete list or none, never a sheet with an artwork silently missing.
std::optional<QList<Html_outils::Oeuvre_Imprimee>> MiseEnPageSequenceEleve::recalcul_vignettes_ref_art(
    const QList<QSpinBox *> &spins) const
{
    if (!m_lue || !m_lue->sequence)
        return std::nullopt;
    const QList<Reference_Artistique> &oeuvres = m_lue->sequence->references;
    if (spins.size() != oeuvres.size())
        return std::nullopt;
    QList<Html_outils::Oeuvre_Imprimee> vignettes;
    for (int i = 0; i < oeuvres.size(); ++i) {
        const QString &chemin = oeuvres.at(i).fichier;
        const std::optional<QSize> image = Images_Oeuvres::taille_image(chemin);
        const std::optional<QSize> taille
            = image ? Copies_De_Travail::redim_img(*image, spins.at(i)->value()) : std::nullopt;
        if (!taille)
            return std::nullopt;
        vignettes << Html_outils::Oeuvre_Imprimee { { taille->width(), taille->height() }, chemin,
            oeuvres.at(i).commentaire, std::nullopt };
    }
    return vignettes;
}

// Starts from the sequence, or from default parameters when the file was refused, then lays this
// tab's own choices over it. The margins and font sizes are assigned after parametres_de(), so
// they replace whatever it had put there.
Html_fiche_eleve::Parametres MiseEnPageSequenceEleve::parametres_fiche()
{
    Html_fiche_eleve::Parametres p = m_lue && m_lue->sequence
        ? Html_fiche_eleve::parametres_de(*m_lue->sequence)
        : Html_fiche_eleve::Parametres();
    changeValeursMiseEnPageSequence();
    p.marge_gauche = marge_gauche;
    p.marge_haute = marge_haute;
    p.marge_droite = marge_droite;
    p.marge_basse = marge_basse;
    p.police_normaux_caracteres = police_normaux_caracteres;
    p.police_petits_caracteres = police_petits_caracteres;

    // The sections the teacher did not select are left out.
    for (int i = 0; i < nombre_de_cases; ++i) {
        // The index serves both as position in cases and as value of Rubrique_Fiche_Eleve. The
        // check boxes must therefore be stored in the order of the enumeration, or unticking one
        // would drop another section.
        if (!cases[size_t(i)]->isChecked())
            Html_fiche_eleve::laisser_de_cote(&p, Rubrique_Fiche_Eleve(i));
    }

    // The list is empty after each loading, so it is requested here when missing and tested again
    // afterwards, because the computation can fail. In that case the artworks are not added here.
    if (cases[size_t(Rubrique_Fiche_Eleve::ref_artistiques)]->isChecked()) {
        if (!liste_vignettes)
            changLargeurEtRedimImg();
        if (liste_vignettes) {
            // A very tall picture is printed no taller than the page its margins leave.
            for (Html_outils::Oeuvre_Imprimee oeuvre : qAsConst(*liste_vignettes)) {
                // The loop variable is a copy: the height limit applies to the printed sheet only,
                // and liste_vignettes keeps the size that was asked for, so other margins later
                // start again from it.
                const QSize imprimee = Images_Oeuvres::dans_la_page(
                    QSize(int(oeuvre.taille.largeur), int(oeuvre.taille.hauteur)), marge_haute, marge_basse);
                oeuvre.taille = { imprimee.width(), imprimee.height() };
                p.l_ref_art << oeuvre;
            }
            p.nbre_ref_art = int(p.l_ref_art.size());
        }
    }
    return p;
}

// The values are given by position, and the margins go top, left, right, bottom here, while
// parametres_fiche() sets them left, top, right, bottom. All four are doubles, so swapping two
// would compile without a word. A sheet without a class gets an empty text.
Rendu_Pdf::Options_Fiche MiseEnPageSequenceEleve::options_fiche(const Html_fiche_eleve::Parametres &p)
{
    return Rendu_Pdf::Options_Fiche { p.chemin_nom_pdf_final, p.niv_de_classe.value_or(QString()),
        p.titre_prog, p.num_seq, double(p.marge_haute), double(p.marge_gauche), double(p.marge_droite),
        double(p.marge_basse) };
}

void MiseEnPageSequenceEleve::exec_fiche_eleve()
{
    if (!m_lue)
        return;
    Html_fiche_eleve::Parametres p = parametres_fiche();
    p.chemin_nom_pdf_final = Repertoires_Defaut::fichier_a_enregistrer(this,
        { Dossiers_Retenus::Genre::Pdf, Reglages::chem_sauv_rep_fiche_elev,
            Repertoires_Defaut::message_par_defaut(QStringLiteral("sauvegarde")), true },
        QStringLiteral("Enregistrer la fiche élève"), nom_propose(),
        QStringLiteral("Fiche élève (.pdf) (*.pdf)"), QStringLiteral(".pdf"));
    // A cancelled dialog ends here: nothing is written.
    if (p.chemin_nom_pdf_final.isEmpty())
        return;

    // A file whose values no sequence has is refused here, as the builder refuses values.
    std::optional<QString> erreur;
    Document_A_Rendre document;
    // Read after the dialog has filled p.chemin_nom_pdf_final; built any earlier, the options
    // would carry no path.
    document.options = options_fiche(p);
    if (!m_lue->sequence) {
        erreur = m_lue->refus;
    } else {
        const Html_fiche_eleve fiche(p);
        document.html = fiche.html_total();
        if (!fiche.reussi())
            erreur = fiche.erreur();
    }
    // A refused file and a failed HTML both arrive here as erreur, which preparer() tests before
    // it looks at the document. It shows the warning itself, so a false result needs nothing more.
    if (Fenetre_barre_Seq_Prof::preparer(
            this, Genre_Fiche::Eleve, QStringLiteral("La fiche élève"), erreur, document))
        ouvrir_avancement(document);
}
