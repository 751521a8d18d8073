// SPDX-License-Identifier: GPL-3.0-or-later
// Page 6 of the editor: the artistic references. Each row holds an image field (thumbnail and
// path of its working copy), a comment and a button that opens a picture.

#include "moteur_tavo/editeur/page_references_artistiques.h"

#include "moteur_tavo/editeur/noms_page.h"

#include "affichage_tavo/attente.h"
#include "affichage_tavo/champ_texte.h"
#include "affichage_tavo/dialogues.h"
#include "config_tavo/chemin_rep_tempo.h"
#include "config_tavo/enregistrement_sequence.h"
#include "config_tavo/reglages.h"
#include "config_tavo/tavo_print.h"
#include "moteur_tavo/fiches/repertoires_defaut.h"
#include "moteur_tavo/images/images_nommees.h"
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
#include <QTextDocument>
#include <QTextEdit>
#include <QUrl>
#include <QtConcurrent>
#include <QtMath>

#include <algorithm>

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
QString html_image(const QString &chemin, const QSize &vignette)
{
    const QString source = QUrl::fromLocalFile(chemin).toString(QUrl::FullyEncoded).toHtmlEscaped();
    const QString texte = chemin.toHtmlEscaped();
    return QStringLiteral("<center><img src=\"%1\" width=\"%2\" height=\"%3\" title=\"%4\" /></center>"
                          "<h6><b>%4</b></h6>")
        .arg(source, QString::number(vignette.width()), QString::number(vignette.height()), texte);
}

// The image field's HTML for a thumbnail of `largeur` x `hauteur`: the thumbnail made smaller,
// when need be, so that it and the path under it show whole in the field (nothing to scroll).
QString html_image(const QTextEdit *champ, const QString &chemin, int hauteur)
{
    QSize vignette(largeur_vignette, hauteur);
    const QSize interieur = champ->contentsRect().size();
    QTextDocument essai;
    essai.setDefaultFont(champ->font());
    essai.setDocumentMargin(champ->document()->documentMargin());
    essai.setTextWidth(interieur.width());
    // The field's height less what the path and the margins take (the picture made 1 high).
    essai.setHtml(html_image(chemin, QSize(vignette.width(), 1)));
    const int place = interieur.height() - qCeil(essai.size().height()) - 1;
    if (vignette.height() > place && place > 0) {
        const int reduite = qMax(8, place);
        vignette = QSize(qMax(1, vignette.width() * reduite / vignette.height()), reduite);
    }
    return html_image(chemin, vignette);
}

QString html_echec(const QString &texte)
{
    return QStringLiteral("<h6><b>%1</b></h6>").arg(texte.toHtmlEscaped());
}

// Gives the image field its HTML, shown from the top (the thumbnail first).
void afficher(QTextEdit *champ, const QString &html)
{
    champ->setHtml(html);
    champ->moveCursor(QTextCursor::Start);
}

QString majuscule(const QString &texte)
{
    return texte.isEmpty() ? texte : texte.at(0).toUpper() + texte.mid(1);
}

// Why a picture held by the file gives no working copy.
QString raison_image_stockee(const Copies_De_Travail::Copie &copie)
{
    switch (copie.echec) {
    case Lecture_Images::Echec::TropGrande:
        return QStringLiteral("l'image enregistrée dans la séquence est trop grande (%1 × %2 pixels, %3 "
                              "mégapixels ; 100 au plus)")
            .arg(copie.taille.width())
            .arg(copie.taille.height())
            .arg(std::max<qint64>(1, qint64(copie.taille.width()) * copie.taille.height() / 1'000'000));
    case Lecture_Images::Echec::FormatRefuse:
        return QStringLiteral("l'image enregistrée dans la séquence est d'un format que Tavorel refuse (une "
                              "image SVG peut reprendre d'autres fichiers de l'ordinateur)");
    case Lecture_Images::Echec::Abimee:
        return QStringLiteral("l'image enregistrée dans la séquence est incomplète ou abîmée");
    default:
        return QStringLiteral("l'image enregistrée dans la séquence ne peut pas être lue");
    }
}

// What loading reads of a saved row, off the GUI thread: the working copy of the picture the
// file holds, or of the picture file it names when that was examined and taken; else why not.
Ref_Art_Lue lire_ligne_chargee(const QVariant &entree, const Images_Nommees::Examen &examen, int numero)
{
    Ref_Art_Lue lue;
    const QVariant image = element(liste(entree), 0);
    if (est_octets(image)) {
        lue.copie = Copies_De_Travail::preparer_octets(
            Copies_De_Travail::decoder_base64(octets(image)), Copies_De_Travail::nom_copie(numero));
        if (!lue.copie.reussie()) {
            lue.raison = raison_image_stockee(lue.copie);
            lue.echec = QStringLiteral("(ECHEC !) ") + majuscule(lue.raison) + QStringLiteral(" !");
        }
        return lue;
    }
    Images_Nommees::Examen resultat = examen;
    if (resultat.etat == Images_Nommees::Etat::SansChemin) {
        lue.sans_image_choisie = true;
        return lue;
    }
    if (resultat.etat == Images_Nommees::Etat::Image) {
        lue.copie = Copies_De_Travail::preparer_fichier(resultat.chemin);
        if (lue.copie.reussie()) {
            lue.nom_fichier = QFileInfo(resultat.chemin).fileName();
            return lue;
        }
        resultat.etat = Images_Nommees::etat_de(lue.copie.echec);
        resultat.taille = lue.copie.taille;
    }
    lue.raison = Images_Nommees::raison(resultat);
    if (resultat.etat == Images_Nommees::Etat::Absente && !resultat.chemin.isEmpty())
        lue.echec
            = QStringLiteral("(ECHEC !) Le fichier %1 avec le chemin %2 n'existe pas !")
                  .arg(QFileInfo(resultat.chemin).fileName(), QDir::toNativeSeparators(resultat.chemin));
    else if (resultat.etat == Images_Nommees::Etat::NonAcceptee)
        lue.echec = QStringLiteral("(IMAGE NON REPRISE) ") + majuscule(lue.raison) + QLatin1Char('.');
    else
        lue.echec = QStringLiteral("(ECHEC !) ") + majuscule(lue.raison) + QStringLiteral(" !");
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
    grille_2_stack_6 = cadre.grille_entetes;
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

    Editeur_Lignes<Ligne_Ref_Art, Reference_Artistique, QVariant>::Page page;
    page.marges = QMargins(10, 4, 10, 4);
    // A row's number names its button and its working copy: two rows never share one.
    page.numeros_uniques = true;
    page.fabriquer = [this](int numero, const QVariant *) {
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
        ligne.chemin->setProperty(
            Editeur_Lignes_Base::propriete_colonne, QStringLiteral("Chemin de l'image"));
        ligne.commentaire->setProperty(
            Editeur_Lignes_Base::propriete_colonne, QStringLiteral("Commentaire sur l'oeuvre"));
        ligne.bouton->setAccessibleDescription(QStringLiteral("Bouton pour charger l'image"));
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
        Reference_Artistique reference;
        reference.image = base64;
        if (!base64)
            reference.fichier = chemin;
        reference.commentaire = Champ_Texte::texte_de(ligne.commentaire);
        reference.position = position;
        reference.chemin = chemin;
        return reference;
    };
    page.connecter = [this](const Ligne_Ref_Art &ligne) {
        connect(
            ligne.chemin, &QTextEdit::textChanged, this, &Page_References_Artistiques::changements_phase_6);
        connect(ligne.commentaire, &QTextEdit::textChanged, this,
            &Page_References_Artistiques::changements_phase_6);
        connect(
            ligne.bouton, &QPushButton::released, this, &Page_References_Artistiques::libelle_bouton_ref_art);
    };
    page.modifiee = [this] { emit modifiee(); };
    lignes_ref_art = std::make_unique<Editeur_Lignes<Ligne_Ref_Art, Reference_Artistique, QVariant>>(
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
    ligne.commentaire->setPlainText(texte(element(liste(entree), 1)));
    const Ref_Art_Lue lue = ref_art_lues.value(ligne.numero);
    // A row saved without a picture (a draft) is shown as a new row is, without a word.
    if (lue.sans_image_choisie)
        return;
    // Every row that has its picture gets a working copy of it.
    const std::optional<QString> copie = lue.copie.reussie()
        ? Copies_De_Travail::ecrire_fichier_tempo(lue.copie.jpeg, Copies_De_Travail::nom_copie(ligne.numero))
        : std::nullopt;
    const std::optional<QSize> taille
        = copie ? Copies_De_Travail::redim_img(lue.copie.taille, largeur_vignette) : std::nullopt;
    if (!taille) {
        const QString raison = lue.raison.isEmpty()
            ? QStringLiteral("la copie de travail de son image n'a pas pu être écrite")
            : lue.raison;
        ref_art_sans_image << std::make_pair(ligne.numero + 1, raison);
        afficher(ligne.chemin,
            html_echec(lue.echec.isEmpty()
                    ? QStringLiteral("(ECHEC !) ") + majuscule(raison) + QStringLiteral(" !")
                    : lue.echec));
        return;
    }
    cache_ref_art.oublier(*copie);
    emit image_montree();
    ligne.copie_de_travail = *copie;
    ligne.nom_fichier = lue.nom_fichier;
    afficher(ligne.chemin, html_image(ligne.chemin, *copie, taille->height()));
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
    for (const Reference_Artistique &reference : *m_finale)
        chemins.insert(reference.chemin);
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

    // Where pictures were last taken, else the configuration's folder, else the home folder.
    const QString choisi = Repertoires_Defaut::fichier_a_ouvrir(this,
        { Dossiers_Retenus::Genre::Images, Reglages::chem_charg_rep_ref_art,
            QStringLiteral("Le répertoire par défaut de chargement des références artistiques n'a pas été "
                           "modifié\npar l'utilisateur dans la configuration ; le chemin %1 est utilisé à "
                           "la place."),
            true },
        QStringLiteral("Ouvrir une image"), Lecture_Images::filtre_dialogue());
    if (choisi.isEmpty())
        return;

    // The picture is read on a worker thread: a big one takes a moment, and the editor goes on
    // answering meanwhile, under a busy cursor. The row keeps what it had until the copy is made.
    const quint64 demande = ++derniere_demande_ref_art;
    curseur_ref_art.prendre();
    demandes_ref_art.insert(n, demande);
    const QPointer<QTextEdit> champ = liste_ref_artistiques.at(index).chemin;
    auto *veilleur = new QFutureWatcher<Copies_De_Travail::Copie>(this);
    lectures_ref_art.insert(demande, { n, champ, veilleur });
    connect(veilleur, &QFutureWatcherBase::finished, this, [this, demande] { lecture_terminee(demande); });
    veilleur->setFuture(QtConcurrent::run([choisi] { return Copies_De_Travail::preparer_fichier(choisi); }));
}

void Page_References_Artistiques::lecture_terminee(quint64 demande)
{
    if (!lectures_ref_art.contains(demande))
        return; // already taken in (a save waited for it)
    const Lecture_Ref_Art lecture = lectures_ref_art.take(demande);
    lecture.veilleur->deleteLater();
    image_ref_art_lue(demande, lecture.n, lecture.champ, lecture.veilleur->result());
}

void Page_References_Artistiques::attendre_images()
{
    while (!lectures_ref_art.isEmpty()) {
        const quint64 demande = lectures_ref_art.constBegin().key();
        Attente::attendre(QFuture<void>(lectures_ref_art.value(demande).veilleur->future()));
        // Taken in now, whether or not the watcher has told of its end yet.
        lecture_terminee(demande);
    }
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
    // The picture chosen now is named after its working copy, as any chosen one.
    for (Ligne_Ref_Art &l : liste_ref_artistiques) {
        if (l.numero == n)
            l.nom_fichier.clear();
    }
    emit image_montree();
    const std::optional<QSize> taille = Copies_De_Travail::redim_img(copie.taille, largeur_vignette);
    if (!taille)
        return;
    afficher(ligne->chemin, html_image(ligne->chemin, *chemin, taille->height()));
}

std::optional<std::pair<int, int>> Page_References_Artistiques::redim_img(const QVariant &chemin, int largeur)
{
    const std::optional<QSize> taille = est_octets(chemin)
        ? Copies_De_Travail::taille_vignette_base64(octets(chemin), largeur)
        : Copies_De_Travail::taille_vignette(texte(chemin), largeur);
    if (!taille)
        return std::nullopt;
    return std::pair<int, int> { taille->width(), taille->height() };
}

void Page_References_Artistiques::chargement_gestion_ref_artistique(
    const QVariantList &chargement, const QString &fichier_sequence)
{
    // The rows that name picture files instead of holding their pictures: what each path leads
    // to, from the headers alone, off the GUI thread. Nothing is read of them before the
    // teacher accepts.
    QList<int> nommees;
    for (int n = 0; n < chargement.size(); ++n) {
        if (!est_octets(element(liste(chargement.at(n)), 0)))
            nommees << n;
    }
    QList<Images_Nommees::Examen> examens;
    for (int n = 0; n < chargement.size(); ++n)
        examens << Images_Nommees::Examen();
    if (!nommees.isEmpty()) {
        const QFuture<Images_Nommees::Examen> examen = QtConcurrent::mapped(
            nommees, std::function<Images_Nommees::Examen(int)>([chargement, fichier_sequence](int n) {
                return Images_Nommees::examiner(texte(element(liste(chargement.at(n)), 0)), fichier_sequence,
                    Copies_De_Travail::largeur_maximale);
            }));
        Attente::attendre(examen);
        const QList<Images_Nommees::Examen> resultats = examen.results();
        for (int i = 0; i < nommees.size() && i < resultats.size(); ++i)
            examens[nommees.at(i)] = resultats.at(i);
    }
    QList<std::pair<int, QString>> trouvees;
    for (const int n : qAsConst(nommees)) {
        if (examens.at(n).etat == Images_Nommees::Etat::Image)
            trouvees << std::make_pair(n + 1, examens.at(n).chemin);
    }
    if (!trouvees.isEmpty()) {
        const bool reprises = Dialogues::question(this, Images_Nommees::titre_question,
                                  Images_Nommees::question(trouvees, fichier_sequence,
                                      trouvees.size() == 1
                                          ? QStringLiteral("(Si vous répondez Non, cette référence garde son "
                                                           "commentaire, sans image.)")
                                          : QStringLiteral("(Si vous répondez Non, ces références gardent "
                                                           "leur commentaire, sans image.)")))
            == QMessageBox::Yes;
        TAVO_Print(reprises
                ? QStringLiteral("Images indiquées par le fichier reprises : %1").arg(trouvees.size())
                : QStringLiteral("Images indiquées par le fichier non reprises : %1").arg(trouvees.size()));
        if (!reprises) {
            for (const auto &trouvee : qAsConst(trouvees))
                examens[trouvee.first - 1].etat = Images_Nommees::Etat::NonAcceptee;
        }
    }

    // The pictures are read first, off the GUI thread, within the budget all readings share;
    // the rows are then made from what was read.
    QList<int> numeros;
    for (int n = 0; n < chargement.size(); ++n)
        numeros << n;
    const QFuture<Ref_Art_Lue> lecture = QtConcurrent::mapped(numeros,
        std::function<Ref_Art_Lue(int)>(
            [chargement, examens](int n) { return lire_ligne_chargee(chargement.at(n), examens.at(n), n); }));
    Attente::attendre(lecture);
    ref_art_lues = lecture.results();
    ref_art_sans_image.clear();
    lignes_ref_art->charger(chargement);
    ref_art_lues.clear();
    cache_ref_art.vider();
    signaler_sans_image();
}

void Page_References_Artistiques::signaler_sans_image()
{
    if (ref_art_sans_image.isEmpty())
        return;
    emit aller_a(index_page_6);
    Dialogues::avertissement(this, titre_echec,
        QStringLiteral("Ces références artistiques sont chargées sans leur image :\n%1\n\nChaque référence "
                       "garde son commentaire. Rechargez son image avec son bouton 'Ouvrir référence art. "
                       "…'.")
            .arg(Images_Nommees::liste(ref_art_sans_image)));
    ref_art_sans_image.clear();
}

void Page_References_Artistiques::vider()
{
    lignes_ref_art->vider();
    cache_ref_art.vider();
}

QString Page_References_Artistiques::chemin_montre(int position) const
{
    return chemin_affiche(liste_ref_artistiques.at(position).chemin);
}

QString Page_References_Artistiques::copie_de_travail(int position) const
{
    return liste_ref_artistiques.at(position).copie_de_travail;
}

QString Page_References_Artistiques::nom_image(int position) const
{
    const Ligne_Ref_Art &ligne = liste_ref_artistiques.at(position);
    const QString montre = chemin_affiche(ligne.chemin);
    if (montre.trimmed().isEmpty())
        return QString();
    return ligne.nom_fichier.isEmpty() ? QFileInfo(montre).fileName() : ligne.nom_fichier;
}

QStringList Page_References_Artistiques::commentaires() const
{
    QStringList textes;
    for (const Ligne_Ref_Art &ligne : liste_ref_artistiques)
        textes << Champ_Texte::texte_de(ligne.commentaire);
    return textes;
}
