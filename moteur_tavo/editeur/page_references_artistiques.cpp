// SPDX-License-Identifier: GPL-3.0-or-later
// Page 6 of the editor: the artistic references. Each row holds an image field (thumbnail and
// path of its working copy), a comment and a button that opens a picture.

#include "moteur_tavo/editeur/page_references_artistiques.h"

#include "moteur_tavo/editeur/noms_page.h"

#include "affichage_tavo/attente.h"
#include "affichage_tavo/champ_texte.h"
#include "affichage_tavo/dialogues.h"
#include "affichage_tavo/tavo_print.h"
#include "config_tavo/chemin_rep_tempo.h"
#include "config_tavo/enregistrement_sequence.h"
#include "config_tavo/reglages.h"
#include "moteur_tavo/fiches/repertoires_defaut.h"
#include "moteur_tavo/images/lecture_images.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFutureWatcher>
#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSet>
#include <QTextCursor>
#include <QTextEdit>
#include <QUrl>
#include <QtConcurrent>

using namespace Enregistrement;

namespace {

constexpr int largeur_vignette = 120;
constexpr int index_page_6 = 5;
constexpr int index_page_5 = 4;
constexpr int index_page_7 = 6;

const QString titre_echec = QStringLiteral("Echec chargement référence artistique !");

// The image field of a row with a picture: a centred thumbnail whose tooltip is the path, above
// the path in small bold type. Its plain text is then the thumbnail's object character, a line
// break and the path. The path is escaped, so that any file name shows as it is.
QString html_image(const QString &chemin, int hauteur)
{
    const QString source = QUrl::fromLocalFile(chemin).toString(QUrl::FullyEncoded).toHtmlEscaped();
    const QString texte = chemin.toHtmlEscaped();
    return QStringLiteral("<center><img src=\"%1\" width=\"%2\" height=\"%3\" title=\"%4\" /></center>"
                          "<h6><b>%4</b></h6>")
        .arg(source, QString::number(largeur_vignette), QString::number(hauteur), texte);
}

QString html_echec(const QString &chemin)
{
    return QStringLiteral("<h6><b>(ECHEC !) Le fichier %1 avec le chemin %2 n'existe pas !</b></h6>")
        .arg(QFileInfo(chemin).fileName().toHtmlEscaped(), chemin.toHtmlEscaped());
}

// Gives the image field its HTML, shown from the top (the thumbnail first).
void afficher(QTextEdit *champ, const QString &html)
{
    champ->setHtml(html);
    champ->moveCursor(QTextCursor::Start);
}

// The thumbnail an image field draws for the teacher's own picture (a row of the older form):
// read beforehand, the right way up and small, so that the field never decodes a big picture
// itself, on the GUI thread and sideways. A picture that could not be read shows a grey frame.
void donner_vignette(QTextEdit *champ, const QString &chemin, const QImage &vignette, const QSize &taille)
{
    QImage image = vignette;
    if (image.isNull()) {
        image = QImage(taille.boundedTo(QSize(largeur_vignette, 4 * largeur_vignette)), QImage::Format_RGB32);
        image.fill(QColor(220, 220, 220));
    }
    champ->document()->addResource(QTextDocument::ImageResource, QUrl::fromLocalFile(chemin), image);
}

// What loading reads of a saved row, off the GUI thread: the working copy of a stored picture
// (current form), or the size and thumbnail of the teacher's own file (older form).
Ref_Art_Lue lire_ligne_chargee(const QVariant &entree, bool ancienne_forme, int numero)
{
    Ref_Art_Lue lue;
    const QVariant image = element(liste(entree), 0);
    if (ancienne_forme) {
        const QString chemin = texte(image);
        lue.taille = Copies_De_Travail::taille_vignette(chemin, largeur_vignette);
        if (lue.taille) {
            QImageReader lecteur(chemin);
            // Twice the thumbnail's width: sharp on a high-density screen too.
            const QImage vignette = Lecture_Images::lire(lecteur, 2 * largeur_vignette).image;
            if (!vignette.isNull())
                lue.vignette = vignette.scaledToWidth(
                    std::min(vignette.width(), 2 * largeur_vignette), Qt::SmoothTransformation);
        }
        return lue;
    }
    const QString nom = Copies_De_Travail::nom_copie(numero);
    lue.copie = est_octets(image)
        ? Copies_De_Travail::preparer_octets(Copies_De_Travail::decoder_base64(octets(image)), nom)
        : Copies_De_Travail::preparer_fichier(texte(image));
    return lue;
}

} // namespace

QString Page_References_Artistiques::chemin_affiche(const QTextEdit *champ)
{
    // A field with a picture holds its thumbnail (one object character), a line break and the
    // path. Any other field (a new row, a failed load) shows no picture: a single blank.
    const QString texte_champ = champ->toPlainText();
    if (!texte_champ.startsWith(QChar(QChar::ObjectReplacementCharacter)))
        return QStringLiteral(" ");
    return texte_champ.mid(2);
}

namespace {

QString texte_bouton(int numero)
{
    return QStringLiteral("Ouvrir référence art. %1").arg(numero + 1);
}

} // namespace

Page_References_Artistiques::Page_References_Artistiques(QWidget *parent)
    : Page_Editeur(6, parent)
{
    construire();
}

Page_References_Artistiques::~Page_References_Artistiques() = default;

void Page_References_Artistiques::construire()
{
    const Cadre_Lignes cadre = cadre_a_lignes(QStringLiteral("Ajouter une référence artistique"),
        QStringLiteral("Supprimer une référence artistique"), index_page_5, index_page_7);
    nommer(cadre,
        { "listwidget_refs_artistiques", "bouton_ajout_ligne_ref_art", "bouton_supprime_ligne_ref_art",
            "bouton_monter_ref_art", "bouton_descendre_ref_art", 6 });
    grille_1_stack_6 = cadre.grille_outils;
    grille_2_stack_6 = cadre.grille_entetes;
    grille_4_stack_6 = cadre.grille_navigation;
    bouton_ajout_ligne_ref_art = cadre.ajout;
    bouton_supprime_ligne_ref_art = cadre.suppression;
    bouton_monter_ref_art = cadre.monter;
    bouton_descendre_ref_art = cadre.descendre;
    listwidget_refs_artistiques = cadre.liste;

    grille_2_stack_6->setSpacing(136);
    const QStringList entetes = { QStringLiteral("Chemin de l'image"),
        QStringLiteral("Commentaire sur l'oeuvre"), QStringLiteral("Bouton pour charger l'image") };
    for (int i = 0; i < entetes.size(); ++i)
        grille_2_stack_6->addWidget(new QLabel(entetes.at(i)), 0, i);

    Editeur_Lignes<Ligne_Ref_Art>::Page page;
    page.marges = QMargins(10, 4, 10, 4);
    // A row's number names its button and its working copy: two rows never share one.
    page.numeros_uniques = true;
    page.fabriquer = [this](int numero, bool) {
        Ligne_Ref_Art ligne;
        ligne.numero = numero;
        ligne.chemin = new QTextEdit;
        ligne.chemin->setFixedSize(180, 94);
        ligne.chemin->setPlainText(QStringLiteral("%1. ").arg(numero + 1));
        ligne.chemin->setReadOnly(true);
        ligne.commentaire = new Champ_Texte;
        Style_Editeur::fonte(ligne.commentaire);
        ligne.commentaire->setMinimumWidth(442);
        ligne.commentaire->setFixedHeight(94);
        ligne.bouton = new QPushButton(texte_bouton(numero));
        ligne.bouton->setMaximumWidth(190);
        ligne.bouton->setStyleSheet(Style_Editeur::style_combo(2));
        dico_chem_ref_art.insert(numero, ligne.chemin);
        dico_com_ref_art.insert(numero, ligne.commentaire);
        dico_bout_charg_ref_art.insert(numero, ligne.bouton);
        return ligne;
    };
    page.champs = [](const Ligne_Ref_Art &ligne) {
        return QList<QWidget *> { ligne.chemin, ligne.commentaire, ligne.bouton };
    };
    page.remplir = [this](Ligne_Ref_Art &ligne, const QVariant &entree) { remplir_ligne(ligne, entree); };
    page.lire = [this](const Ligne_Ref_Art &ligne, int position) {
        const QString chemin = chemin_affiche(ligne.chemin);
        const std::optional<QByteArray> base64 = cache_ref_art.encoder(chemin);
        // A path that cannot be read stays in place of the picture; saving refuses it.
        return QVariant(QVariantList { base64 ? QVariant(*base64) : QVariant(chemin),
            Champ_Texte::texte_de(ligne.commentaire), qint64(position), chemin });
    };
    page.connecter = [this](const Ligne_Ref_Art &ligne) {
        connect(
            ligne.chemin, &QTextEdit::textChanged, this, &Page_References_Artistiques::changements_phase_6);
        connect(ligne.commentaire, &QTextEdit::textChanged, this,
            &Page_References_Artistiques::changements_phase_6);
        connect(
            ligne.bouton, &QPushButton::released, this, &Page_References_Artistiques::libelle_bouton_ref_art);
    };
    lignes_ref_art = std::make_unique<Editeur_Lignes<Ligne_Ref_Art>>(
        listwidget_refs_artistiques, liste_ref_artistiques, m_finale, page);

    connect(bouton_ajout_ligne_ref_art, &QPushButton::clicked, this,
        &Page_References_Artistiques::ajouter_ref_artistique);
    connect(bouton_supprime_ligne_ref_art, &QPushButton::clicked, this,
        &Page_References_Artistiques::supprimer_ref_artistique);
    connect(bouton_monter_ref_art, &QPushButton::clicked, this,
        &Page_References_Artistiques::monter_ligne_widgets_references_artistiques);
    connect(bouton_descendre_ref_art, &QPushButton::clicked, this,
        &Page_References_Artistiques::descendre_ligne_widgets_references_artistiques);
}

void Page_References_Artistiques::remplir_ligne(Ligne_Ref_Art &ligne, const QVariant &entree)
{
    const QVariantList enregistree = liste(entree);
    ligne.commentaire->setPlainText(texte(element(enregistree, 1)));
    const QString bouton = texte_bouton(ligne.numero);

    const Ref_Art_Lue lue = ref_art_lues.value(ligne.numero);
    if (chargement_ref_art_ancien) {
        // The older form names the teacher's own file, shown as it is.
        const QString chemin = texte(element(enregistree, 0));
        emit image_montree();
        if (lue.taille) {
            noter_vignette(*lue.taille);
            afficher(ligne.chemin, html_image(chemin, lue.taille->height()));
            donner_vignette(ligne.chemin, chemin, lue.vignette, *lue.taille);
            return;
        }
        emit aller_a(index_page_6);
        Dialogues::avertissement(this, titre_echec,
            QStringLiteral("Le chemin de l'image :  %1\nn'est pas détecté ! Rechargez l'image de cette "
                           "référence artistique\navec le bouton '%2'.")
                .arg(QFileInfo(chemin).fileName(), bouton));
        afficher(ligne.chemin, html_echec(chemin));
        return;
    }

    // The current form carries the picture itself: the row gets its working copy.
    const std::optional<QString> copie = lue.copie.reussie()
        ? Copies_De_Travail::ecrire_fichier_tempo(lue.copie.jpeg, Copies_De_Travail::nom_copie(ligne.numero))
        : std::nullopt;
    const std::optional<QSize> taille
        = copie ? Copies_De_Travail::redim_img(lue.copie.taille, largeur_vignette) : std::nullopt;
    if (!taille) {
        emit aller_a(index_page_6);
        Dialogues::avertissement(this, titre_echec,
            QStringLiteral("L'image de la référence artistique n° %1 n'a pas pu être lue !\nRechargez "
                           "l'image de cette référence artistique\navec le bouton '%2'.")
                .arg(QString::number(ligne.numero + 1), bouton));
        afficher(ligne.chemin, html_echec(texte(element(enregistree, 3))));
        return;
    }
    cache_ref_art.oublier(*copie);
    emit image_montree();
    noter_vignette(*taille);
    ligne.copie_de_travail = *copie;
    afficher(ligne.chemin, html_image(*copie, taille->height()));
}

void Page_References_Artistiques::ajouter_ref_artistique()
{
    lignes_ref_art->ajouter();
}

void Page_References_Artistiques::supprimer_ref_artistique()
{
    lignes_ref_art->supprimer();
}

void Page_References_Artistiques::monter_ligne_widgets_references_artistiques()
{
    lignes_ref_art->monter();
}

void Page_References_Artistiques::descendre_ligne_widgets_references_artistiques()
{
    lignes_ref_art->descendre();
}

void Page_References_Artistiques::changements_phase_6()
{
    lignes_ref_art->reconstruire();
    // Only the pictures that the rows still show stay in memory.
    QSet<QString> chemins;
    for (const QVariant &entree : *m_finale)
        chemins.insert(texte(element(liste(entree), 3)));
    cache_ref_art.garder(chemins);
}

void Page_References_Artistiques::libelle_bouton_ref_art()
{
    const auto *bouton = qobject_cast<QPushButton *>(sender());
    if (!bouton)
        return;
    // The number closes the text; some styles put an accelerator mark "&" into it.
    QString texte_lu = bouton->text();
    texte_lu.remove(QLatin1Char('&'));
    bool ok = false;
    const int numero = texte_lu.section(QLatin1Char(' '), -1).toInt(&ok);
    if (ok && numero > 0)
        ouvrir_image_boite_ref_art(numero - 1);
}

void Page_References_Artistiques::ouvrir_image_boite_ref_art(int n)
{
    int index = -1;
    for (int i = 0; i < liste_ref_artistiques.size(); ++i) {
        if (liste_ref_artistiques.at(i).numero == n)
            index = i;
    }
    if (index < 0)
        return;

    QString depart;
    if (const auto repertoire = Repertoires_Defaut::repertoire_configure(Chemin_Rep_Tempo().chemin_tempo(),
            Reglages::chem_charg_rep_ref_art, Reglages::second_nom(Reglages::chem_charg_rep_ref_art))) {
        depart = *repertoire;
    } else {
        depart = QDir::homePath();
        TAVO_Print(QStringLiteral(" "));
        TAVO_Print(
            QStringLiteral("Le répertoire par défaut de chargement des références artistiques n'a pas été "
                           "modifié\npar l'utilisateur dans la configuration ; le chemin %1 est utilisé à "
                           "la place.")
                .arg(depart));
        TAVO_Print(QStringLiteral(" "));
    }

    const QString choisi = Dialogues::fichier_a_ouvrir(this, QStringLiteral("Ouvrir une image"), depart,
        QStringLiteral("Images (*.jpg *.jpeg *.JPG *.JPEG *.png *.gif)"));
    if (choisi.isEmpty())
        return;

    // The picture is read on a worker thread: a big one takes a moment, and the editor goes on
    // answering meanwhile, under a busy cursor. The row keeps what it had until the copy is made.
    const quint64 demande = ++derniere_demande_ref_art;
    curseur_ref_art.prendre();
    demandes_ref_art.insert(n, demande);
    const QPointer<QTextEdit> champ = liste_ref_artistiques.at(index).chemin;
    auto *veilleur = new QFutureWatcher<Copies_De_Travail::Copie>(this);
    connect(veilleur, &QFutureWatcherBase::finished, this, [this, veilleur, demande, n, champ] {
        veilleur->deleteLater();
        image_ref_art_lue(demande, n, champ, veilleur->result());
    });
    veilleur->setFuture(QtConcurrent::run([choisi] { return Copies_De_Travail::preparer_fichier(choisi); }));
}

void Page_References_Artistiques::image_ref_art_lue(
    quint64 demande, int n, const QPointer<QTextEdit> &champ, const Copies_De_Travail::Copie &copie)
{
    if (demandes_ref_art.value(n) != demande)
        return; // a later choice for this row replaced this one
    demandes_ref_art.remove(n);
    if (demandes_ref_art.isEmpty())
        curseur_ref_art.rendre();
    // The row may have been removed, or the page loaded anew, while the picture was read.
    const Ligne_Ref_Art *ligne = nullptr;
    for (const Ligne_Ref_Art &l : qAsConst(liste_ref_artistiques)) {
        if (l.numero == n && l.chemin == champ.data())
            ligne = &l;
    }
    if (!ligne || !champ)
        return;
    if (!copie.reussie()) {
        Dialogues::avertissement(this, QStringLiteral("Message"), copie.erreur);
        return;
    }
    const std::optional<QString> chemin
        = Copies_De_Travail::ecrire_fichier_tempo(copie.jpeg, Copies_De_Travail::nom_copie(n));
    if (!chemin) {
        Dialogues::avertissement(this, QStringLiteral("Message"),
            QStringLiteral("La copie de travail de l'image de la référence artistique n° %1 n'a pas pu "
                           "être écrite !")
                .arg(n + 1));
        return;
    }
    cache_ref_art.oublier(*chemin);
    emit image_montree();
    const std::optional<QSize> taille = Copies_De_Travail::redim_img(copie.taille, largeur_vignette);
    if (!taille)
        return;
    noter_vignette(*taille);
    afficher(ligne->chemin, html_image(*chemin, taille->height()));
}

std::pair<int, int> Page_References_Artistiques::noter_vignette(const QSize &taille)
{
    nouv_w = taille.width();
    calcHauteur_img = taille.height();
    tuple_dim_img_vignette = { nouv_w, calcHauteur_img };
    return tuple_dim_img_vignette;
}

std::optional<std::pair<int, int>> Page_References_Artistiques::redim_img(const QVariant &chemin, int largeur)
{
    const std::optional<QSize> taille = est_octets(chemin)
        ? Copies_De_Travail::taille_vignette_base64(octets(chemin), largeur)
        : Copies_De_Travail::taille_vignette(texte(chemin), largeur);
    if (!taille)
        return std::nullopt;
    return noter_vignette(*taille);
}

void Page_References_Artistiques::chargement_gestion_ref_artistique(const QVariantList &chargement)
{
    // The first saved row's shape decides for all: three elements is the older form.
    chargement_ref_art_ancien = !chargement.isEmpty() && liste(chargement.first()).size() == 3;
    // The pictures are read first, off the GUI thread; the rows are then made from what was read.
    const bool ancienne_forme = chargement_ref_art_ancien;
    QList<int> numeros;
    for (int n = 0; n < chargement.size(); ++n)
        numeros << n;
    const QFuture<Ref_Art_Lue> lecture
        = QtConcurrent::mapped(numeros, std::function<Ref_Art_Lue(int)>([chargement, ancienne_forme](int n) {
              return lire_ligne_chargee(chargement.at(n), ancienne_forme, n);
          }));
    Attente::attendre(lecture);
    ref_art_lues = lecture.results();
    lignes_ref_art->charger(chargement);
    ref_art_lues.clear();
    cache_ref_art.vider();
}

void Page_References_Artistiques::vider()
{
    lignes_ref_art->vider();
}

QString Page_References_Artistiques::chemin_montre(int position) const
{
    return chemin_affiche(liste_ref_artistiques.at(position).chemin);
}

QString Page_References_Artistiques::copie_de_travail(int position) const
{
    return liste_ref_artistiques.at(position).copie_de_travail;
}

QStringList Page_References_Artistiques::commentaires() const
{
    QStringList textes;
    for (const Ligne_Ref_Art &ligne : liste_ref_artistiques)
        textes << Champ_Texte::texte_de(ligne.commentaire);
    return textes;
}
