/*
 * Shows the rendered sheet as a picture in a graphics view, with the path of its PDF, zoom buttons
 * and a print button. The display button runs afficher(), which takes the PDF's path from an
 * options file and has travail_affichage() load the preview picture, or a fallback page when there
 * is none. The path is kept in m_pdf, which then decides whether printing is possible and what is
 * printed. Zooming changes the view's transform, not the picture, which is read again only when
 * its file has changed.
 */
#include "affichage_tavo/visionnage_gui.h"

#include "affichage_tavo/accessibilite.h"
#include "affichage_tavo/dialogues.h"
#include "affichage_tavo/impression_pdf.h"
#include "affichage_tavo/outils_gui.h"
#include "affichage_tavo/push_button_icone_gauche.h"
#include "config_tavo/chemin_rep_tempo.h"
#include "config_tavo/enregistrement_sequence.h"
#include "config_tavo/fichiers_tavo.h"
#include "config_tavo/tavo_print.h"
#include "config_tavo/tempo_lecture.h"

#include <QDir>
#include <QFileInfo>
#include <QGraphicsPixmapItem>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QGridLayout>
#include <QGroupBox>
#include <QImageReader>
#include <QLineEdit>
#include <QPixmap>
#include <QPrinter>

#include <utility>

namespace {

const QString nom_image_finale = QStringLiteral("pdf_png_tavo_final.png");
const QString texte_sans_chemin = QStringLiteral("Pas de chemin spécifié pour l'instant");
const QString motif_options = QStringLiteral("data_options_pdf*");
// One zoom step: zooming out multiplies the scale by 0.95 and zooming in divides by it, so one
// step each way cancels out.
constexpr qreal facteur_zoom = 0.95;

// The button is made without a parent; the layout it is added to gives it one, and with it an
// owner.
QPushButton *bouton(
    const QString &nom, const QString &texte, const QString &icone, int cote, const QString &bulle)
{
    auto *b = new PushButtonIconeGauche(texte, Outils_Gui::icone(icone), QSize(cote, cote));
    b->setObjectName(nom);
    b->setToolTip(bulle);
    return b;
}

// A reason ("le fichier … n'est pas …") as a sentence of its own.
QString phrase(const QString &raison)
{
    // Escaped because the sentence is joined to HTML messages: "le fichier a<b" becomes "Le
    // fichier a&lt;b.".
    return (raison.left(1).toUpper() + raison.mid(1) + QLatin1Char('.')).toHtmlEscaped();
}

QString ligne_separation()
{
    return QStringLiteral("# ") + QString(80, QLatin1Char('=')) + QStringLiteral(" #");
}

} // namespace

Visionnage::Visionnage(QWidget *parent)
    : QWidget(parent)
{
    // A QGraphicsView does not own its scene, so the scene is given this widget as parent.
    scene = new QGraphicsScene(this);
    scene->setObjectName(QStringLiteral("scene"));
    scene->setBackgroundBrush(QColor(100, 100, 100));

    graphique_vue = new QGraphicsView(scene);
    graphique_vue->setObjectName(QStringLiteral("graphique_vue"));
    graphique_vue->setRenderHint(QPainter::SmoothPixmapTransform);
    Accessibilite::nommer(graphique_vue, QStringLiteral("Aperçu de la fiche"));

    ligne_aff_chem_prepa_prof = new QLineEdit(texte_sans_chemin);
    ligne_aff_chem_prepa_prof->setObjectName(QStringLiteral("ligne_aff_chem_prepa_prof"));
    ligne_aff_chem_prepa_prof->setReadOnly(true);
    Accessibilite::nommer(ligne_aff_chem_prepa_prof, QStringLiteral("Fichier PDF de la fiche"));

    bout_visio = bouton(QStringLiteral("bout_visio"), QStringLiteral("Affichage de la fiche"),
        QStringLiteral("icone_visualisation_tavo_256x256.png"), 16,
        QStringLiteral("Vue de la page du document"));
    bout_zoom_avant = bouton(QStringLiteral("bout_zoom_avant"), QStringLiteral("Zoom +"),
        QStringLiteral("icone_loupe_plus_tavo_256x256.png"), 13,
        QStringLiteral("Zoom avant (agrandir la vue)"));
    bout_zoom_arriere = bouton(QStringLiteral("bout_zoom_arriere"), QStringLiteral("Zoom -"),
        QStringLiteral("icone_loupe_moins_tavo_256x256.png"), 13,
        QStringLiteral("Zoom arrière (rapetisser la vue)"));
    bout_zoom_taille_defaut
        = bouton(QStringLiteral("bout_zoom_taille_defaut"), QStringLiteral("Revenir à la vue par défaut"),
            QStringLiteral("icone_vue_par_defaut_tavo_256x256.png"), 13,
            QStringLiteral("Vue par défaut (la page à sa taille réelle)"));
    bout_imprimer = bouton(QStringLiteral("bout_imprimer"), QStringLiteral("Imprimer…"),
        QStringLiteral("icone_imprimer_tavo_256x256.png"), 16, QString());
    bout_zoom_avant->setFixedWidth(90);
    bout_zoom_arriere->setFixedWidth(90);
    bout_zoom_taille_defaut->setFixedWidth(210);
    bout_imprimer->setFixedWidth(130);
    // Hidden until afficher() first runs: there is no picture to zoom before that.
    bout_zoom_avant->hide();
    bout_zoom_arriere->hide();
    bout_zoom_taille_defaut->hide();

    auto *groupe_vue = new QGroupBox;
    auto *grille_vue = new QGridLayout(groupe_vue);
    grille_vue->setSpacing(8);
    grille_vue->setContentsMargins(4, 4, 4, 4);
    grille_vue->addWidget(graphique_vue, 0, 0);

    auto *groupe_boutons = new QGroupBox;
    grille_boutons = new QGridLayout(groupe_boutons);
    grille_boutons->setSpacing(8);
    grille_boutons->setContentsMargins(4, 4, 4, 4);
    grille_boutons->addWidget(ligne_aff_chem_prepa_prof, 0, 0, 1, 4);
    // Spans the whole row, over the cells of the hidden zoom buttons; afficher() puts it back into
    // column 0 alone when these appear.
    grille_boutons->addWidget(bout_visio, 1, 0, 1, 4);
    grille_boutons->addWidget(bout_zoom_avant, 1, 1);
    grille_boutons->addWidget(bout_zoom_arriere, 1, 2);
    grille_boutons->addWidget(bout_zoom_taille_defaut, 1, 3);
    // Beside the path of the PDF it prints.
    grille_boutons->addWidget(bout_imprimer, 0, 4);

    auto *grille = new QGridLayout(this);
    grille->addWidget(groupe_vue, 0, 0);
    grille->addWidget(groupe_boutons, 1, 0);

    Outils_Gui::action_principale(bout_visio);
    connect(bout_visio, &QPushButton::clicked, this, &Visionnage::afficher);
    connect(bout_zoom_avant, &QPushButton::clicked, this, &Visionnage::afficher_zoom_avant);
    connect(bout_zoom_arriere, &QPushButton::clicked, this, &Visionnage::afficher_zoom_arriere);
    connect(bout_zoom_taille_defaut, &QPushButton::clicked, this, &Visionnage::afficher_zoom_taille_defaut);
    connect(bout_imprimer, &QPushButton::clicked, this, &Visionnage::imprimer);
    // m_pdf is still empty, so printing starts disabled, with a tool tip that says why.
    mettre_a_jour_impression();
}

QString Visionnage::chemin_image_finale()
{
    return joindre_chemin(Chemin_Rep_Tempo().chemin_tempo(), nom_image_finale);
}

QString Visionnage::chemin_page_inexistante()
{
    return Outils_Gui::chemin_image(QStringLiteral("vue_page_inexistante.png"));
}

// Order matters here: the options file is read first, then its result is dropped if no preview
// exists, and only then is the print button updated from m_pdf and the picture loaded.
void Visionnage::afficher()
{
    bout_zoom_avant->show();
    bout_zoom_arriere->show();
    bout_zoom_taille_defaut->show();

    // The preview image exists only once a rendering has gone to its end: the earlier one is
    // removed before each rendering starts.
    const bool rendu_termine = QFileInfo(chemin_image_finale()).isFile();
    // The temporary directory is tried first, then the working directory. If neither gives a
    // readable options file, `pdf` stays empty.
    QString pdf;
    if (!lire_chemin_options(Chemin_Rep_Tempo().chemin_tempo(), &pdf))
        lire_chemin_options(repertoire_de_travail(), &pdf);
    // After a rendering that failed, or was closed before it started, the options file still
    // names the PDF that was never made: no path is shown with the empty page.
    if (!rendu_termine) {
        // lire_chemin_options() may already have written the path into this field, so the text is
        // put back after it.
        ligne_aff_chem_prepa_prof->setText(texte_sans_chemin);
        pdf.clear();
    }
    // A path relative to the working directory, as the rendering took it.
    m_pdf = pdf.isEmpty() || QDir::isAbsolutePath(pdf) ? pdf : QFileInfo(pdf).absoluteFilePath();
    mettre_a_jour_impression();

    // The display button now shares its row with the zoom buttons.
    grille_boutons->removeWidget(bout_visio);
    // One column instead of four. It is removed from the grid first, so that the layout does not
    // keep the old spanning entry as well.
    grille_boutons->addWidget(bout_visio, 1, 0);

    const QSize taille = travail_affichage();
    // The scrollable area follows the size of the picture just loaded. The current zoom lives in
    // the view's transform and is left as it was.
    graphique_vue->setSceneRect(0, 0, taille.width(), taille.height());
    graphique_vue->show();
}

// Finds the PDF's path in the options file of `repertoire` and shows it in the path field. When
// there is no such file or it cannot be read, returns false and leaves both `*pdf` and the field
// alone.
bool Visionnage::lire_chemin_options(const QString &repertoire, QString *pdf)
{
    // Sorted by name, so that the first one, which is used below, does not depend on the order of
    // the file system.
    const QStringList noms
        = QDir(repertoire).entryList(QStringList { motif_options }, QDir::Files | QDir::Hidden, QDir::Name);
    QVariantList chemins;
    for (const QString &nom : noms)
        chemins << joindre_chemin(repertoire, nom);
    // The whole list is logged, though only its first file is read.
    TAVO_Print(QStringLiteral("Liste/chemin temporaire : ") + Enregistrement::en_texte(chemins));
    if (noms.isEmpty())
        return false;

    const QString &nom = noms.constFirst();
    TAVO_Print(QStringLiteral("Fichier temporaire utilisé : ") + nom);
    TAVO_Print(ligne_separation());
    // The file is looked for in the directory where it was listed, under its own name.
    const Tempo_lecture lecture(repertoire, repertoire, nom, nom);
    bool lu = false;
    const QStringList lignes = lecture.affichage(&lu);
    if (!lu)
        return false;
    *pdf = Tempo_lecture::valeur(lignes, 1);
    ligne_aff_chem_prepa_prof->setText(QStringLiteral("Chemin et nom de fichier : ") + *pdf);
    return true;
}

void Visionnage::showEvent(QShowEvent *evenement)
{
    // The PDF may have gone while another tab was in front.
    mettre_a_jour_impression();
    QWidget::showEvent(evenement);
}

// Brings the print button in line with m_pdf and the disk: disabled without a path or when the
// file is gone, enabled otherwise. The tool tip tells the three cases apart. To be called after
// each change of m_pdf.
void Visionnage::mettre_a_jour_impression()
{
    const QString nom = QDir::toNativeSeparators(m_pdf);
    if (m_pdf.isEmpty()) {
        bout_imprimer->setEnabled(false);
        bout_imprimer->setToolTip(QStringLiteral(
            "Aucune fiche n'est affichée : faites une fiche, puis appuyez sur « Affichage de la fiche »."));
    } else if (!QFileInfo(m_pdf).isFile()) {
        bout_imprimer->setEnabled(false);
        bout_imprimer->setToolTip(
            QStringLiteral("Le PDF « %1 » n'existe plus (déplacé ou supprimé) : refaites la fiche pour "
                           "l'imprimer.")
                .arg(nom));
    } else {
        bout_imprimer->setEnabled(true);
        bout_imprimer->setToolTip(QStringLiteral("Imprimer la fiche affichée (« %1 »)").arg(nom));
    }
}

void Visionnage::imprimer()
{
    // Checked again at the click, since the file may have been moved or deleted after the button
    // was last updated.
    mettre_a_jour_impression();
    const QString titre = QStringLiteral("Message");
    const QString nom = QDir::toNativeSeparators(m_pdf);
    if (!bout_imprimer->isEnabled()) {
        // Without a path there is no file to name, so the return is silent.
        if (!m_pdf.isEmpty())
            Dialogues::avertissement(this, titre,
                QStringLiteral("Le PDF « %1 » n'existe plus : il a été déplacé ou supprimé. Refaites la "
                               "fiche pour l'imprimer.")
                    .arg(nom));
        return;
    }
    QString erreur;
    // The PDF is examined before the print dialog opens: one that cannot be described is reported
    // at once, and its page count goes to the dialog.
    const std::optional<Impression_Pdf::Description> description = Impression_Pdf::decrire(m_pdf, &erreur);
    if (!description) {
        TAVO_Print(QStringLiteral("Impression impossible : ") + erreur);
        Dialogues::avertissement(this, titre,
            QStringLiteral("<p><b>La fiche ne peut pas être imprimée.</b></p>") + phrase(erreur));
        return;
    }
    QPrinter imprimante(QPrinter::HighResolution);
    Impression_Pdf::preparer(imprimante, m_pdf, *description);
    // A negative answer ends here, without a message or a log line.
    if (!Dialogues::impression(this, QStringLiteral("Imprimer la fiche"), &imprimante, 1, description->pages))
        return;
    // Worked out after the dialog, which receives the printer and may change it. An output file
    // name means that the pages go to a file; without one the printer's name is logged.
    const QString destination = imprimante.outputFileName().isEmpty()
        ? QStringLiteral("l'imprimante « %1 »").arg(imprimante.printerName())
        : QStringLiteral("le fichier « %1 »").arg(QDir::toNativeSeparators(imprimante.outputFileName()));
    TAVO_Print(QStringLiteral("Impression de « %1 » vers %2").arg(nom, destination));
    if (!Impression_Pdf::imprimer(m_pdf, imprimante, &erreur)) {
        TAVO_Print(QStringLiteral("Impression impossible : ") + erreur);
        Dialogues::avertissement(
            this, titre, QStringLiteral("<p><b>La fiche n'a pas pu être imprimée.</b></p>") + phrase(erreur));
        return;
    }
    TAVO_Print(QStringLiteral("Impression envoyée."));
}

namespace {

// Why a picture could not be read, in French (QImageReader::errorString is English).
QString raison_illisible(QImageReader::ImageReaderError erreur)
{
    // There is no default branch, so a compiler can warn about an enumerator left out; the return
    // after the switch serves UnknownError.
    switch (erreur) {
    case QImageReader::FileNotFoundError:
        return QStringLiteral("fichier introuvable");
    case QImageReader::DeviceError:
        return QStringLiteral("le fichier ne peut pas être lu");
    case QImageReader::UnsupportedFormatError:
        return QStringLiteral("format d'image non reconnu");
    case QImageReader::InvalidDataError:
        return QStringLiteral("image endommagée ou incomplète");
    case QImageReader::UnknownError:
        break;
    }
    return QStringLiteral("erreur inconnue");
}

} // namespace

// Makes the scene hold the current preview, or the fallback page, and returns the picture's size
// in pixels. Called before each zoom as well as by afficher(), so a new rendering is picked up
// there too.
QSize Visionnage::travail_affichage()
{
    QString chemin = chemin_image_finale();
    if (!QFileInfo(chemin).isFile())
        chemin = chemin_page_inexistante();
    const QFileInfo fichier(chemin);
    // Same path, size and modification time as at the last successful reading: the item in the
    // scene is kept and nothing is decoded again.
    if (m_element && chemin == m_chemin_lu && fichier.size() == m_taille_lue
        && fichier.lastModified() == m_date_lue)
        return m_element->pixmap().size();

    // The old picture goes first, so that a tall preview is never held twice.
    scene->clear();
    // scene->clear() has deleted the item, so the pointer must not outlive it. The remembered path
    // goes too: until a reading succeeds, there is nothing the next call could reuse.
    m_element = nullptr;
    m_chemin_lu.clear();

    QImageReader lecteur(chemin);
    QImage image = lecteur.read();
    // The fallback page is excluded from this branch, since reading it a second time in its own
    // place would gain nothing.
    if (image.isNull() && chemin != chemin_page_inexistante()) {
        TAVO_Print(
            QStringLiteral("Aperçu illisible (%1) : %2").arg(chemin, raison_illisible(lecteur.error())));
        // m_chemin_lu stays empty here, so the next call tries the preview file again instead of
        // keeping the fallback page as if it were the preview.
        image = QImageReader(chemin_page_inexistante()).read();
    } else {
        m_chemin_lu = chemin;
        m_taille_lue = fichier.size();
        m_date_lue = fichier.lastModified();
    }
    // The pixmap takes the image's pixels over instead of copying them.
    m_element = scene->addPixmap(QPixmap::fromImage(std::move(image)));
    // Smooth scaling, because the view mostly shows the picture at a zoom other than 1.
    m_element->setTransformationMode(Qt::SmoothTransformation);
    return m_element->pixmap().size();
}

void Visionnage::afficher_zoom_avant()
{
    travail_affichage();
    // Steps multiply: two of them give 1 / 0.95², about 1.108 times the size. No upper limit is
    // set.
    graphique_vue->scale(1.0 / facteur_zoom, 1.0 / facteur_zoom);
}

void Visionnage::afficher_zoom_arriere()
{
    travail_affichage();
    // Two steps out give 0.95² = 0.9025 of the size, and the scale stays above zero however many
    // follow.
    graphique_vue->scale(facteur_zoom, facteur_zoom);
}

void Visionnage::afficher_zoom_taille_defaut()
{
    travail_affichage();
    // Drops all the zoom steps at once, so that one picture pixel is again one unit of the view.
    graphique_vue->resetTransform();
}
