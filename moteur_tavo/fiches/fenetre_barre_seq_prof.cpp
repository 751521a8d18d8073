/*
 * Checks a sheet that has been built, writes its options file, then runs one rendering job behind
 * a progress dialog. The static preparer() comes first and decides whether a dialog is opened at
 * all. Both constructors go through construire(); lancement() then creates the worker, whose
 * queued signals come back to the slots, and those that show an end meet in afficher_fin().
 * m_termine is the latch they share: once an end is shown or the job is stopped, signals still
 * waiting in the queue change nothing.
 */
#include "moteur_tavo/fiches/fenetre_barre_seq_prof.h"

#include "affichage_tavo/dialogues.h"
#include "affichage_tavo/outils_gui.h"
#include "affichage_tavo/ouverture_bureau.h"
#include "affichage_tavo/push_button_icone_gauche.h"
#include "config_tavo/champs_sequence.h"
#include "config_tavo/reglages.h"
#include "config_tavo/tavo_print.h"
#include "moteur_tavo/rendu/calcul_thread_seq_prof.h"

#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QMovie>
#include <QScreen>
#include <QStyle>
#include <QUrl>

// The checks run from the cheapest to the one that writes, and each refusal has told the user
// before it returns false, so the caller only has to stop.
bool Fenetre_barre_Seq_Prof::preparer(QWidget *parent, Genre_Fiche genre, const QString &sujet,
    const std::optional<QString> &echec_html, const Document_A_Rendre &document)
{
    const QString titre = QStringLiteral("Message");
    if (echec_html) {
        TAVO_Print(QStringLiteral("%1 n'a pas pu être préparée : %2").arg(sujet, *echec_html));
        Dialogues::avertissement(parent, titre,
            QStringLiteral("<p><b>%1 n'a pas pu être préparée !</b></p>%2")
                .arg(sujet.toHtmlEscaped(), echec_html->toHtmlEscaped()));
        return false;
    }
    // The PDF's path goes as it was chosen, on its line: a name holding a line break cannot.
    const QString pdf = document.options.chemin_pdf;
    if (Champs_Sequence::contient_saut_de_ligne(pdf)) {
        // The log gets the path brought onto one line, so that the message itself stays on a
        // single line.
        TAVO_Print(
            QStringLiteral("%1 n'a pas pu être préparée : le nom du PDF contient un retour à la ligne (%2).")
                .arg(sujet, Champs_Sequence::sur_une_ligne(pdf)));
        Dialogues::avertissement(parent, titre,
            QStringLiteral(
                "<p><b>%1 n'a pas pu être préparée !</b></p>Le nom du fichier PDF choisi contient un "
                "retour à la ligne : choisissez un autre nom.")
                .arg(sujet.toHtmlEscaped()));
        return false;
    }
    if (!Reglages::ecrire(Rendu_Pdf::nom_options(genre),
            Rendu_Pdf::texte_options(Rendu_Pdf::valeurs_fichier(genre, document.options)))) {
        // "La fiche élève" -> "Les options de la fiche élève"
        const QString options = QStringLiteral("Les options de %1%2 n'ont pas pu être écrites.")
                                    .arg(sujet.left(1).toLower(), sujet.mid(1));
        TAVO_Print(options);
        Dialogues::avertissement(parent, titre,
            QStringLiteral("<p><b>%1</b></p>Ni le répertoire des données de Tavorel ni le répertoire de "
                           "travail n'acceptent l'écriture.")
                .arg(options.toHtmlEscaped()));
        return false;
    }
    // Comes last because it clears earlier results: a sheet refused above leaves the previous page
    // images in place.
    Rendu_Pdf::preparer_rendu(genre);
    return true;
}

// The dialog has no parent, so a modal run blocks the whole application and not just one window.
// m_serie stays false, and the worker is made for the single document.
Fenetre_barre_Seq_Prof::Fenetre_barre_Seq_Prof(
    Genre_Fiche genre, const Document_A_Rendre &document, bool modale)
    : QDialog(nullptr)
    , m_genre(genre)
    , m_documents { document }
{
    construire(modale);
}

// m_serie is true even for a list of one document: the progress line is shown and the worker is
// the series one. Only the buttons offered at the end depend on the number of documents.
Fenetre_barre_Seq_Prof::Fenetre_barre_Seq_Prof(
    Genre_Fiche genre, bool modale, const QList<Document_A_Rendre> &documents)
    : QDialog(nullptr)
    , m_genre(genre)
    , m_documents(documents)
    , m_serie(true)
{
    construire(modale);
}

void Fenetre_barre_Seq_Prof::construire(bool modale)
{
    // Alt+L starts, Alt+A stops.
    depart = new PushButtonIconeGauche(QStringLiteral("&Lancer le traitement"),
        Outils_Gui::icone(QStringLiteral("icone_lancer_le_traitement_tavo_256x256.png")), QSize(16, 16));
    depart->setObjectName(QStringLiteral("depart"));
    connect(depart, &QPushButton::clicked, this, &Fenetre_barre_Seq_Prof::lancement);

    arret = new PushButtonIconeGauche(QStringLiteral("&Arrêter le traitement"),
        Outils_Gui::icone(QStringLiteral("icone_arreter_le_traitement_tavo_256x256.png")), QSize(16, 16));
    arret->setObjectName(QStringLiteral("arret"));
    connect(arret, &QPushButton::clicked, this, &Fenetre_barre_Seq_Prof::arreter);

    // The movie is given the dialog as parent because QLabel::setMovie() does not take ownership
    // of it.
    movie = new QMovie(Outils_Gui::chemin_image(QStringLiteral("throbber.gif")), QByteArray(), this);
    movie->setScaledSize(QSize(500, 30));

    barre = new QLabel;
    barre->setObjectName(QStringLiteral("barre"));
    barre->setFixedSize(500, 30);
    barre->setStyleSheet(QStringLiteral("background-color:rgba(255, 255, 255, 0);"));
    barre->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);

    // The buttons and labels are created without a parent; adding them to this layout makes them
    // children of the dialog, which then deletes them.
    posit = new QGridLayout(this);
    posit->addWidget(depart, 0, 0);
    posit->addWidget(arret, 0, 1);
    // Rows of the grid: 0 holds start and stop, 1 and 2 the animation and later the end message in
    // the same cells, 3 and 4 the buttons offered at the end, 5 the progress line of a series.
    posit->addWidget(barre, 1, 0, 2, 2);
    if (m_serie) {
        m_avancement = new QLabel(m_documents.size() == 1
                ? QStringLiteral("1 feuille à faire.")
                : QStringLiteral("%1 feuilles à faire.").arg(m_documents.size()));
        m_avancement->setObjectName(QStringLiteral("avancement"));
        m_avancement->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
        posit->addWidget(m_avancement, 5, 0, 1, 2);
    }

    setWindowTitle(QStringLiteral("TAVO : avancement du traitement"));
    // The layout's minimum size applies now, so the frame is centred at the size it is shown at.
    posit->activate();
    resize(500, 100);
    if (const QScreen *ecran = QGuiApplication::primaryScreen()) {
        QRect cadre = frameGeometry();
        cadre.moveCenter(ecran->availableGeometry().center());
        move(cadre.topLeft());
    }
    // Has to stay the last step, since it blocks until the dialog closes. It runs inside the
    // constructor, so virtual calls made meanwhile reach this class's closeEvent() and not an
    // override in a derived class.
    if (modale)
        exec();
}

// The worker is a child of the dialog, so QObject's destructor deletes it after this body. Qt
// aborts the program when a QThread is destroyed while running, hence the wait, which returns at
// once for a thread that has ended.
Fenetre_barre_Seq_Prof::~Fenetre_barre_Seq_Prof()
{
    // A worker still running (or still finishing) must end before its object goes; once
    // stopped it drops its remaining steps, so this wait is short.
    if (m_calcul) {
        m_calcul->arreter();
        m_calcul->wait();
    }
}

void Fenetre_barre_Seq_Prof::lancement(bool)
{
    // One job per dialog: a new run is a new dialog, made from the sheet again.
    if (m_termine || m_calcul)
        return;
    barre->setMovie(movie);
    movie->start();
    // first() needs a non-empty list, which the single-document constructor guarantees.
    m_calcul = m_serie ? new CalculThreadSeqProf(m_genre, m_documents, this)
                       : new CalculThreadSeqProf(m_genre, m_documents.first(), this);
    // Emitted on the worker's thread, delivered here on the GUI thread.
    connect(m_calcul, &CalculThreadSeqProf::fini, this, &Fenetre_barre_Seq_Prof::stop, Qt::QueuedConnection);
    connect(
        m_calcul, &CalculThreadSeqProf::echec, this, &Fenetre_barre_Seq_Prof::echec, Qt::QueuedConnection);
    connect(m_calcul, &CalculThreadSeqProf::fini_en_partie, this, &Fenetre_barre_Seq_Prof::fini_en_partie,
        Qt::QueuedConnection);
    connect(m_calcul, &CalculThreadSeqProf::document_commence, this,
        &Fenetre_barre_Seq_Prof::document_commence, Qt::QueuedConnection);
    // Started only after the connections: a worker that failed at once would otherwise emit its
    // signal to nobody, and the animation would turn without end.
    m_calcul->start();
}

// Does nothing before the start. It also ignores a click that comes when the thread has ended but
// its last signal is still queued, so that the result is shown instead of being lost.
void Fenetre_barre_Seq_Prof::arreter(bool)
{
    if (!m_calcul || !m_calcul->isRunning())
        return;
    arreter_calcul();
    close();
}

// An abnormal end shows nothing and leaves m_termine unset, so a call to echec() that follows can
// still display its reason.
void Fenetre_barre_Seq_Prof::stop(bool fin_anormale)
{
    if (fin_anormale || m_termine)
        return;
    afficher_fin(QStringLiteral("Traitement terminé. Tout s'est bien passé !"), true);
    // Written after afficher_fin(), which empties this label. A series of 3 ends with "Les 3
    // feuilles ont été faites.", a series of one with the singular text.
    if (m_avancement)
        m_avancement->setText(m_documents.size() == 1
                ? QStringLiteral("La feuille a été faite.")
                : QStringLiteral("Les %1 feuilles ont été faites.").arg(m_documents.size()));
}

void Fenetre_barre_Seq_Prof::echec(const QString &raison)
{
    afficher_fin(QStringLiteral("Échec du traitement : ") + raison, false);
}

// A series made in part still produced something to open, so the opening buttons are asked for as
// after a full success.
void Fenetre_barre_Seq_Prof::fini_en_partie(const QString &bilan)
{
    afficher_fin(bilan, true);
}

void Fenetre_barre_Seq_Prof::document_commence(int rang, int total, const QString &nom)
{
    // The test on m_termine keeps a late signal from writing over the end state. The name goes in
    // last, so a percent sign in it is not taken for a place marker.
    if (m_avancement && !m_termine)
        m_avancement->setText(QStringLiteral("Feuille %1 sur %2 : %3").arg(rang).arg(total).arg(nom));
}

// Turns the dialog from its working state into its final one: the animation gives its cells to the
// message, and the closing button takes over from the start button. m_termine is set before
// anything else, so a second end signal returns at the top and no widget is created twice.
void Fenetre_barre_Seq_Prof::afficher_fin(const QString &texte, bool pdf_fait)
{
    // The first end is the job's: nothing comes after it.
    if (m_termine)
        return;
    m_termine = true;
    depart->setEnabled(false);
    arret->setEnabled(false);
    if (m_avancement)
        m_avancement->clear();
    movie->stop();
    barre->clear();
    m_message = new QLabel(texte);
    m_message->setObjectName(QStringLiteral("message_fin"));
    m_message->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    m_message->setWordWrap(true);
    posit->addWidget(m_message, 1, 0, 2, 2);
    // Must come before the closing button is placed, because it sets m_ouvrir_dossier, and that
    // pointer decides between row 4, under the opening buttons, and row 3 when there are none.
    if (pdf_fait)
        proposer_ouverture();
    m_fermer = new PushButtonIconeGauche(QStringLiteral("Fermer la boîte de dialogue"),
        Outils_Gui::icone(QStringLiteral("icone_png_fermeture.png")), QSize(16, 16));
    m_fermer->setObjectName(QStringLiteral("bout_fermer"));
    connect(m_fermer, &QPushButton::clicked, this, &QDialog::close);
    // Below the buttons that open the PDF, when there are.
    if (m_ouvrir_dossier)
        posit->addWidget(m_fermer, 4, 0, 1, 2);
    else
        posit->addWidget(m_fermer, 3, 0, 2, 2);
    // Shown now (not at the next turn of the event loop), so that the size they need counts.
    m_message->show();
    m_fermer->show();
    // Enter now closes the dialog.
    depart->setDefault(false);
    // Push buttons in a QDialog are auto-default, so clearing the default alone would not keep
    // this one from becoming the default again.
    depart->setAutoDefault(false);
    m_fermer->setDefault(true);
    m_fermer->setFocus();
    agrandir_pour_le_message();
}

// Adds nothing when there is no worker, no path or no file on the disk at that path;
// afficher_fin() then places only the closing button. One document gets two buttons side by side,
// while a series of 3 gets the folder button alone, across both columns.
void Fenetre_barre_Seq_Prof::proposer_ouverture()
{
    // The worker names the PDF made (of a series, the last one made, as the preview).
    const QString pdf = m_calcul ? m_calcul->pdf_fait() : QString();
    if (pdf.isEmpty() || !QFileInfo(pdf).isFile())
        return;
    m_pdf = pdf;
    // A series of several sheets is opened as the folder that holds them.
    const bool un_document = m_documents.size() <= 1;
    if (un_document) {
        m_ouvrir_pdf = new PushButtonIconeGauche(QStringLiteral("Ouvrir le PDF"),
            Outils_Gui::icone(QStringLiteral("icone_ouvrir_pdf_tavo_256x256.png")), QSize(16, 16));
        m_ouvrir_pdf->setObjectName(QStringLiteral("bout_ouvrir_pdf"));
        m_ouvrir_pdf->setToolTip(QStringLiteral("Ouvrir « %1 » avec le lecteur de PDF de l'ordinateur")
                                     .arg(QDir::toNativeSeparators(m_pdf)));
        connect(m_ouvrir_pdf, &QPushButton::clicked, this, &Fenetre_barre_Seq_Prof::ouvrir_pdf);
        posit->addWidget(m_ouvrir_pdf, 3, 0);
        m_ouvrir_pdf->show();
    }
    m_ouvrir_dossier = new PushButtonIconeGauche(QStringLiteral("Ouvrir le dossier"),
        Outils_Gui::icone(QStringLiteral("icone_png_dossier_tavo_256x256.png")), QSize(16, 16));
    m_ouvrir_dossier->setObjectName(QStringLiteral("bout_ouvrir_dossier"));
    m_ouvrir_dossier->setToolTip(QStringLiteral("Ouvrir le dossier « %1 »%2")
                                     .arg(QDir::toNativeSeparators(QFileInfo(m_pdf).absolutePath()),
                                         un_document ? QStringLiteral(" qui contient le PDF")
                                                     : QStringLiteral(" qui contient les feuilles")));
    connect(m_ouvrir_dossier, &QPushButton::clicked, this, &Fenetre_barre_Seq_Prof::ouvrir_dossier);
    if (un_document)
        posit->addWidget(m_ouvrir_dossier, 3, 1);
    else
        posit->addWidget(m_ouvrir_dossier, 3, 0, 1, 2);
    m_ouvrir_dossier->show();
}

void Fenetre_barre_Seq_Prof::ouvrir_pdf()
{
    ouvrir_avec_le_bureau(m_pdf, false);
}

void Fenetre_barre_Seq_Prof::ouvrir_dossier()
{
    ouvrir_avec_le_bureau(QFileInfo(m_pdf).absolutePath(), true);
}

// The disk is checked again at each click, since the dialog can stay open long after the PDF was
// made and the file may have been moved meanwhile. The flag dossier selects both the test and the
// wording.
void Fenetre_barre_Seq_Prof::ouvrir_avec_le_bureau(const QString &chemin, bool dossier)
{
    const QString titre = QStringLiteral("Message");
    const QString nom = QDir::toNativeSeparators(chemin);
    const QFileInfo info(chemin);
    if (dossier ? !info.isDir() : !info.isFile()) {
        Dialogues::avertissement(this, titre,
            (dossier ? QStringLiteral("Le dossier « %1 » n'existe plus : il a été déplacé ou supprimé.")
                     : QStringLiteral("Le PDF « %1 » n'existe plus : il a été déplacé ou supprimé."))
                .arg(nom));
        return;
    }
    TAVO_Print(
        (dossier ? QStringLiteral("Ouverture du dossier : ") : QStringLiteral("Ouverture du PDF : ")) + nom);
    // fromLocalFile() encodes characters such as # or % in a name, which would change the meaning
    // of an address built from the bare text.
    if (Ouverture_Bureau::ouvrir(QUrl::fromLocalFile(info.absoluteFilePath())))
        return;
    TAVO_Print(QStringLiteral("Aucun programme n'a pu ouvrir ") + nom);
    Dialogues::avertissement(this, titre,
        dossier ? QStringLiteral("Le dossier « %1 » n'a pas pu être ouvert : aucun gestionnaire de "
                                 "fichiers n'est prévu sur cet ordinateur pour ouvrir les dossiers.")
                      .arg(nom)
                : QStringLiteral("Le PDF « %1 » n'a pas pu être ouvert : aucun programme de cet "
                                 "ordinateur n'est prévu pour lire les fichiers PDF. Installez un lecteur "
                                 "de PDF, ou ouvrez le fichier depuis son dossier.")
                      .arg(nom));
}

void Fenetre_barre_Seq_Prof::agrandir_pour_le_message()
{
    // A window does not grow by itself for a text that wraps: a long failure reason takes
    // several lines, and the dialog is made as tall as they need (and as wide as an unbreakable
    // word of it, a long path), within the screen.
    posit->activate();
    const int largeur = qMax(width(), minimumSizeHint().width());
    // Height is asked for at the final width, because a wrapped text gets shorter as its line gets
    // longer. For a dialog of 500 by 100 whose content needs 180 at that width, hauteur is 180 and
    // the new size 500 by 180; with a height of 200 already, the function returns below without
    // resizing.
    const int hauteur = qMax(posit->totalHeightForWidth(largeur), minimumSizeHint().height());
    setMinimumHeight(hauteur);
    if (largeur == width() && hauteur <= height())
        return;
    // The present height is a lower limit, so the dialog grows but never shrinks here.
    QSize taille(largeur, qMax(height(), hauteur));
    if (const QScreen *ecran = screen()) {
        const QRect disponible = ecran->availableGeometry();
        taille = taille.boundedTo(disponible.size());
        resize(taille);
        // Kept whole on the screen: a frame that now goes past its edge is moved back.
        QRect cadre = frameGeometry();
        // Bottom and right are corrected before top and left, so for a frame larger than the
        // screen the top left corner, with the title, wins. On a screen 1080 high, a frame 300
        // high at 900 has its bottom at 1199; moved to 1079, its top is at 780, and the third step
        // leaves it there.
        cadre.moveBottom(qMin(cadre.bottom(), disponible.bottom()));
        cadre.moveRight(qMin(cadre.right(), disponible.right()));
        cadre.moveTop(qMax(cadre.top(), disponible.top()));
        cadre.moveLeft(qMax(cadre.left(), disponible.left()));
        move(cadre.topLeft());
    } else {
        resize(taille);
    }
}

// Acts only on a running worker, so closing a dialog that was never started does not mark it as
// ended. It asks for the stop without waiting for it; the wait is in the destructor. Setting
// m_termine here is what silences signals already queued.
void Fenetre_barre_Seq_Prof::arreter_calcul()
{
    if (m_calcul && m_calcul->isRunning()) {
        // Stopped: the job ends here, and says nothing.
        m_calcul->arreter();
        m_termine = true;
        depart->setEnabled(false);
        arret->setEnabled(false);
    }
}

void Fenetre_barre_Seq_Prof::closeEvent(QCloseEvent *evenement)
{
    // The worker kills its outside program at once and ends within moments, reporting nothing.
    arreter_calcul();
    // After an end shown by afficher_fin() the movie is already stopped; it is still running here
    // when the dialog is closed during the work.
    if (movie->state() == QMovie::Running)
        movie->stop();
    evenement->accept();
    QDialog::closeEvent(evenement);
}
