#include "tavo_gui/tavo_gui.h"

#include "affichage_tavo/accessibilite.h"
#include "affichage_tavo/console_gui.h"
#include "affichage_tavo/listes_lisibles.h"
#include "affichage_tavo/outils_gui.h"
#include "affichage_tavo/style_tavorel.h"
#include "affichage_tavo/visionnage_gui.h"
#include "config_tavo/chemin_rep_tempo.h"
#include "config_tavo/fichiers_tavo.h"
#include "config_tavo/reglages.h"
#include "config_tavo/sequences_recentes.h"
#include "config_tavo/tavo_print.h"
#include "moteur_tavo/editeur/copie_de_secours.h"
#include "moteur_tavo/editeur/exec_seq_prof_gui.h"
#include "moteur_tavo/fiches/exec_fiche_eval_gui.h"
#include "moteur_tavo/fiches/exec_seq_eleve_gui.h"
#include "tavo_gui/configuration_general.h"
#include "tavo_gui/historique.h"
#include "tavo_gui/info.h"
#include "tavo_gui/versions_tavo.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QGridLayout>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMenu>
#include <QMenuBar>
#include <QProxyStyle>
#include <QResizeEvent>
#include <QScreen>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <cstdio>

const QString TAVO_GUI::mode_texte = QStringLiteral("Texte uniquement");
const QString TAVO_GUI::mode_texte_et_icones = QStringLiteral("Texte et icônes");
const QString TAVO_GUI::mode_icones = QStringLiteral("Icônes uniquement");

namespace {

struct Onglet
{
    const char *etiquette;
    const char *icone;
};

// The six tabs, in their order.
const Onglet onglets_tavo[] = {
    { "Séquence prof", "icone_tete_de_prof_tavo_256x256.png" },
    { "Fiche élève", "icone_tete_d_eleve_tavo_256x256.png" },
    { "Feuille d'évaluation", "icone_evaluation_tavo_256x256.png" },
    { "Visualisation", "icone_visualisation_tavo_256x256.png" },
    { "Retour commandes", "icone_terminal_tavo_256x256.png" },
    { "Aide/Informations", "icone_aide_version_tavo_256x256.png" },
};

// The tab widget of the main window. When the six labels (with their icons) do not fit in its
// width, the tab bar's font is made a little smaller, down to 7 points, so that every label stays
// whole instead of Qt's scroll arrows and a cut label; a wider window gives the normal font back.
class Onglets_Tavo : public QTabWidget
{
public:
    void ajuster_police()
    {
        QTabBar *barre = tabBar();
        QFont police = font();
        barre->setFont(police);
        const int disponible = width() - 8; // the frame on each side
        qreal taille = police.pointSizeF();
        while (taille > 7.0 && barre->sizeHint().width() > disponible) {
            taille -= 0.5;
            police.setPointSizeF(taille);
            barre->setFont(police);
        }
    }

protected:
    void resizeEvent(QResizeEvent *evenement) override
    {
        if (evenement->oldSize().width() != evenement->size().width())
            ajuster_police();
        QTabWidget::resizeEvent(evenement);
    }
    void changeEvent(QEvent *evenement) override
    {
        QTabWidget::changeEvent(evenement);
        if (evenement->type() == QEvent::StyleChange || evenement->type() == QEvent::FontChange)
            ajuster_police();
    }
};

// Centres the tabs of the one tab widget it is given to, as the style sheet
// "QTabWidget::tab-bar {alignment: center;}" does, but without a style sheet: one set on the tab
// widget would pass to every widget of the six pages, each then drawn and laid out through it
// (a good part of the start-up).
class Style_Onglets_Centres : public QProxyStyle
{
public:
    // The application's style, whichever it is, with its focus marks, as the base.
    Style_Onglets_Centres()
        : QProxyStyle(Style_Tavorel::comme_l_application())
    { }

    int styleHint(StyleHint indice, const QStyleOption *option, const QWidget *widget,
        QStyleHintReturn *retour) const override
    {
        if (indice == SH_TabBar_Alignment)
            return Qt::AlignCenter;
        return QProxyStyle::styleHint(indice, option, widget, retour);
    }
};

// The widgets a page's layout places itself (its group boxes), from top to bottom.
QList<QWidget *> groupes_dans_l_ordre(QLayout *disposition)
{
    QList<std::pair<int, QWidget *>> places;
    auto *grille = qobject_cast<QGridLayout *>(disposition);
    for (int i = 0; i < disposition->count(); ++i) {
        QWidget *w = disposition->itemAt(i)->widget();
        if (!w)
            continue;
        int rangee = i, colonne = 0, rangees = 0, colonnes = 0;
        if (grille)
            grille->getItemPosition(i, &rangee, &colonne, &rangees, &colonnes);
        places.append({ rangee * 1000 + colonne, w });
    }
    std::stable_sort(places.begin(), places.end(),
        [](const auto &a, const auto &b) { return a.first < b.first; });
    QList<QWidget *> groupes;
    for (const auto &place : places)
        groupes << place.second;
    return groupes;
}

// Moves the content of a page (its layout and the widgets it lays out) into a scroll area that
// fills the page, but for the groups that hold its main actions (Outils_Gui::action_principale):
// those above its first other group stay above the scroll area, those below its last one stay
// below it, so that they are always in view. On a screen too low for the page, the rest scrolls
// up and down instead of being cut off; on a screen large enough, no scroll bar shows (the
// stretchable parts of a page, its consoles and lists, give up their height first). Across, the
// page is laid out in the window's width as before, whatever its own minimum. The page itself
// keeps its place (the tab's widget, the editor's stacked page).
// The widgets under `racine` that the Tab key stops on, in the focus chain's order.
QList<QWidget *> arrets_de_tabulation(QWidget *racine)
{
    // The stops themselves (a spin box, not the line inside it), in the chain's order, shown
    // or not yet (the window is not shown while it is built).
    const auto interieur = [racine](QWidget *w) {
        for (QWidget *p = w->parentWidget(); p && p != racine; p = p->parentWidget())
            if (p->focusProxy() == w || p->inherits("QAbstractSpinBox") || p->inherits("QComboBox"))
                return true;
        return false;
    };
    QList<QWidget *> arrets;
    for (QWidget *w = racine->nextInFocusChain(); w && w != racine; w = w->nextInFocusChain()) {
        if (arrets.contains(w))
            break;
        if (racine->isAncestorOf(w) && (w->focusPolicy() & Qt::TabFocus) && !interieur(w))
            arrets << w;
    }
    return arrets;
}

void contenu_defilant(QWidget *page)
{
    QLayout *disposition = page->layout();
    if (!disposition)
        return;
    const QList<QWidget *> groupes = groupes_dans_l_ordre(disposition);
    QList<QWidget *> haut, bas;
    int debut = 0;
    while (debut < groupes.size() && Outils_Gui::action_principale_dans(groupes.at(debut)))
        haut << groupes.at(debut++);
    int fin = int(groupes.size());
    while (fin > debut && Outils_Gui::action_principale_dans(groupes.at(fin - 1)))
        bas.prepend(groupes.at(--fin));
    for (QWidget *w : haut + bas)
        disposition->removeWidget(w);

    auto *contenu = new QWidget;
    contenu->setObjectName(QStringLiteral("contenu_defilant"));
    contenu->setLayout(disposition); // the layout and its widgets move over
    auto *defilement = new QScrollArea;
    defilement->setObjectName(QStringLiteral("defilement_page"));
    defilement->setFrameShape(QFrame::NoFrame);
    defilement->setWidgetResizable(true);
    defilement->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // No stop of the Tab key of its own: the fields it holds are, and it scrolls to each.
    defilement->setFocusPolicy(Qt::NoFocus);
    defilement->setWidget(contenu);
    // As wide as the window gives, as the page was without the scroll area (its minimum width
    // is not imposed); as tall as it needs.
    contenu->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    // Transparent, so that the page shows the background it had.
    defilement->viewport()->setAutoFillBackground(false);
    contenu->setAutoFillBackground(false);
    auto *page_disposition = new QVBoxLayout(page);
    page_disposition->setContentsMargins(0, 0, 0, 0);
    if (!haut.isEmpty() || !bas.isEmpty()) {
        // The groups kept in view line up with those that scroll: the page's side margins go
        // around all of them, and its spacing between them.
        const QMargins marges = disposition->contentsMargins();
        page_disposition->setContentsMargins(marges.left(), haut.isEmpty() ? 0 : marges.top(), marges.right(),
            bas.isEmpty() ? 0 : marges.bottom());
        page_disposition->setSpacing(disposition->spacing());
        disposition->setContentsMargins(
            0, haut.isEmpty() ? marges.top() : 0, 0, bas.isEmpty() ? marges.bottom() : 0);
    }
    for (QWidget *w : haut)
        page_disposition->addWidget(w);
    page_disposition->addWidget(defilement, 1);
    for (QWidget *w : bas)
        page_disposition->addWidget(w);
}

// The Tab key goes through a page made by `contenu_defilant` in the order it shows: the groups
// above, the scrolling part, the groups below (the scrolling part, made last, and the page, once
// put into the window, would otherwise come in another order).
void ordonner_tabulation(QWidget *page)
{
    QLayout *disposition = page->layout();
    if (!disposition)
        return;
    QList<QWidget *> ordre;
    for (int i = 0; i < disposition->count(); ++i) {
        QWidget *w = disposition->itemAt(i)->widget();
        if (!w)
            continue;
        auto *defilement = qobject_cast<QScrollArea *>(w);
        if (defilement && defilement->objectName() == QLatin1String("defilement_page"))
            w = defilement->widget();
        ordre << arrets_de_tabulation(w);
    }
    for (int i = 1; i < ordre.size(); ++i)
        QWidget::setTabOrder(ordre.at(i - 1), ordre.at(i));
}

} // namespace

TAVO_GUI::TAVO_GUI()
{
    // Every combo box of the program, made now or later, reads whole.
    Listes_Lisibles::installer();

    // The user data directory, created on first start (the system temporary directory on
    // Windows, which exists).
    const QString rep_tempo = Chemin_Rep_Tempo().chemin_tempo();
#ifndef Q_OS_WIN
    if (!QFileInfo::exists(rep_tempo) && !QDir().mkdir(rep_tempo))
        std::fprintf(stderr, "Tavorel : impossible de créer le répertoire %s\n",
            QFile::encodeName(rep_tempo).constData());
#endif

    // The message log holds only the lines of this run.
    if (!supprimer_fichier_avec_repli(Journal::nom))
        std::fprintf(stderr, "Tavorel : l'ancien journal n'a pas pu être effacé.\n");
    TAVO_Print(Versions_Tavo::ligne_journal());
    TAVO_Print(QStringLiteral(" "));

    setWindowIcon(Outils_Gui::icone(QStringLiteral("logo_tavo_256x256.png")));
    // The usual place and size, unless the screen is too small for them.
    const QScreen *ecran = QGuiApplication::screenAt(QPoint(20, 40));
    if (!ecran)
        ecran = QGuiApplication::primaryScreen();
    const Placement place = placement(ecran ? ecran->availableGeometry() : QRect(0, 0, 1920, 1080));
    setGeometry(place.geometrie);
    setMinimumSize(place.minimum);
    if (place.agrandie)
        setWindowState(windowState() | Qt::WindowMaximized);

    menus();

    m_onglets = new Onglets_Tavo;
    m_onglets->setObjectName(QStringLiteral("onglets"));
    m_sequence_prof = new TAVO_Sequence_Prof(this);
    m_fiche_eleve = new MiseEnPageSequenceEleve(this);
    m_feuille_evaluation = new FeuilleEvaluation(this);
    // The tabs share no object: the editor says which file its sequence is and the school's
    // name typed on its page 9; the two sheet tabs offer them.
    connect(m_sequence_prof, &TAVO_Sequence_Prof::fichier_courant_change, m_fiche_eleve,
        &MiseEnPageSequenceEleve::proposer_sequence_ouverte);
    connect(m_sequence_prof, &TAVO_Sequence_Prof::fichier_courant_change, m_feuille_evaluation,
        &FeuilleEvaluation::proposer_sequence_ouverte);
    connect(m_sequence_prof, &TAVO_Sequence_Prof::nom_college_change, m_feuille_evaluation,
        &FeuilleEvaluation::proposer_nom_college);
    m_feuille_evaluation->proposer_nom_college(m_sequence_prof->nom_college());
    m_visionnage = new Visionnage(this);
    m_console = new Console_Terminal(this);
    m_info = new Info(this);

    ajouter_onglets(mode_affichage_onglets());
    Accessibilite::nommer(m_onglets->tabBar(), QStringLiteral("Onglets de Tavorel"));

    // The title follows the editor's sequence: its file, and whether it holds unsaved changes.
    connect(m_sequence_prof, &TAVO_Sequence_Prof::fichier_courant_change, this,
        &TAVO_GUI::fichier_courant_change);
    connect(m_sequence_prof, &TAVO_Sequence_Prof::modification_changee, this, &TAVO_GUI::mettre_a_jour_titre);
    mettre_a_jour_titre();
    remplir_recentes();

    // Tabs centred.
    auto *style_onglets = new Style_Onglets_Centres;
    style_onglets->setParent(m_onglets);
    m_onglets->setStyle(style_onglets);
    auto *centre = new QWidget;
    auto *disposition = new QVBoxLayout(centre);
    disposition->addWidget(m_onglets);
    setCentralWidget(centre);
}

TAVO_GUI::Placement TAVO_GUI::placement(const QRect &disponible)
{
    const QRect usuelle(20, 40, 900, 760);
    // Room for the frame the window manager puts around the window: the title bar above (as much
    // as the usual place leaves), a border on the other sides.
    const QRect zone = disponible.marginsRemoved(QMargins(8, 40, 8, 8));
    if (zone.width() >= usuelle.width() && zone.height() >= usuelle.height())
        return { usuelle, usuelle.size(), false };
    const QSize taille = usuelle.size().boundedTo(zone.size());
    const QPoint coin(qBound(zone.left(), usuelle.left(), zone.right() + 1 - taille.width()),
        qBound(zone.top(), usuelle.top(), zone.bottom() + 1 - taille.height()));
    return { QRect(coin, taille), taille, true };
}

QString TAVO_GUI::mode_affichage_onglets()
{
    const std::optional<QString> mode = Reglages::valeur(Reglages::affichage_onglets, 1);
    if (mode && (*mode == mode_texte || *mode == mode_texte_et_icones || *mode == mode_icones))
        return *mode;
    return mode_texte;
}

void TAVO_GUI::ajouter_onglets(const QString &mode)
{
    QWidget *const pages[]
        = { m_sequence_prof, m_fiche_eleve, m_feuille_evaluation, m_visionnage, m_console, m_info };
    // The editor's pages scroll one by one, under its phase menu; the other tabs as a whole.
    for (int i = 0; i < m_sequence_prof->stack->count(); ++i)
        contenu_defilant(m_sequence_prof->stack->widget(i));
    for (int i = 0; i < 6; ++i) {
        if (pages[i] != m_sequence_prof)
            contenu_defilant(pages[i]);
        const QString etiquette = QString::fromUtf8(onglets_tavo[i].etiquette);
        const QString icone = QString::fromLatin1(onglets_tavo[i].icone);
        if (mode == mode_texte_et_icones)
            m_onglets->addTab(pages[i], Outils_Gui::icone(icone, QStringLiteral("logo_png_tavo")), etiquette);
        else if (mode == mode_icones)
            m_onglets->addTab(pages[i], Outils_Gui::icone(icone), QString());
        else
            m_onglets->addTab(pages[i], etiquette);
        // The label stays reachable when only the icon shows.
        m_onglets->setTabToolTip(i, etiquette);
    }
    for (int i = 0; i < m_sequence_prof->stack->count(); ++i)
        ordonner_tabulation(m_sequence_prof->stack->widget(i));
    for (QWidget *page : pages)
        if (page != m_sequence_prof)
            ordonner_tabulation(page);
    if (mode == mode_texte_et_icones)
        m_onglets->setIconSize(QSize(24, 24));
    else if (mode == mode_icones)
        m_onglets->setIconSize(QSize(32, 32));
}

bool TAVO_GUI::ouvrir_sequence(const QString &chemin)
{
    m_onglets->setCurrentWidget(m_sequence_prof);
    return m_sequence_prof->ouvrir_en_mode_edition(chemin);
}

void TAVO_GUI::menus()
{
    struct Action
    {
        const char *texte;
        const char *icone; // none when null
        const char *raccourci;
        const char *astuce;
        const char *nom;
        void (TAVO_GUI::*slot)();
    };
    const auto faire = [this](const Action &a) {
        auto *action = new QAction(QString::fromUtf8(a.texte), this);
        if (a.icone)
            action->setIcon(Outils_Gui::icone(QString::fromLatin1(a.icone)));
        action->setObjectName(QString::fromLatin1(a.nom));
        action->setShortcut(QKeySequence(QString::fromLatin1(a.raccourci)));
        action->setStatusTip(QString::fromUtf8(a.astuce));
        connect(action, &QAction::triggered, this, a.slot);
        return action;
    };
    // "Quitter" is in two menus: one action, so that its shortcut stays one.
    QAction *quitter = faire({ "Quitter", "icone_png_fermeture.png", "Ctrl+Q", "Quitter l'application.",
        "action_quitter", &TAVO_GUI::quitter });

    QMenu *fichier = menuBar()->addMenu(QStringLiteral("&Fichier"));
    fichier->setObjectName(QStringLiteral("menu_fichier"));
    fichier->addAction(faire({ "Nouvelle séquence", "icone_plus_tavo_256x256.png", "Ctrl+N",
        "Commencer une nouvelle séquence.", "action_nouvelle_sequence", &TAVO_GUI::nouvelle_sequence }));
    fichier->addAction(faire({ "Ouvrir…", "icone_dossier_charger_seq_prof_tavo_256x256.png", "Ctrl+O",
        "Ouvrir une séquence enregistrée.", "action_ouvrir", &TAVO_GUI::ouvrir }));
    m_menu_recentes = fichier->addMenu(QStringLiteral("Ouvrir une séquence récente"));
    m_menu_recentes->setObjectName(QStringLiteral("menu_sequences_recentes"));
    m_menu_recentes->setToolTipsVisible(true);
    fichier->addSeparator();
    fichier->addAction(faire({ "Enregistrer", "icone_enregistrer_tavo_256x256.png", "Ctrl+S",
        "Enregistrer la séquence dans son fichier.", "action_enregistrer", &TAVO_GUI::enregistrer }));
    fichier->addAction(faire(
        { "Enregistrer sous…", nullptr, "Ctrl+Shift+S", "Enregistrer la séquence dans un autre fichier.",
            "action_enregistrer_sous", &TAVO_GUI::enregistrer_sous }));
    fichier->addSeparator();
    fichier->addAction(quitter);

    menuBar()->addMenu(QStringLiteral("&Quitter"))->addAction(quitter);
    menuBar()
        ->addMenu(QStringLiteral("&Configuration"))
        // "Ctrl+," as the desktop's settings are opened: "Ctrl+C" is the copy of every text field.
        ->addAction(faire({ "Réglages divers", "icone_png_configuration.png", "Ctrl+,", "Réglages divers.",
            "action_config", &TAVO_GUI::config }));
    menuBar()
        ->addMenu(QStringLiteral("&Historique"))
        ->addAction(faire({ "Collecter", "icone_historique_tavo.png", "Ctrl+H",
            "Collecter et restaurer les fichiers des préparations profs.", "action_historique",
            &TAVO_GUI::historique }));
}

void TAVO_GUI::montrer_editeur()
{
    m_onglets->setCurrentWidget(m_sequence_prof);
}

void TAVO_GUI::nouvelle_sequence()
{
    montrer_editeur();
    m_sequence_prof->nouvelle_sequence();
}

void TAVO_GUI::ouvrir()
{
    montrer_editeur();
    m_sequence_prof->ouvrir();
}

void TAVO_GUI::enregistrer()
{
    montrer_editeur();
    m_sequence_prof->enregistrer();
}

void TAVO_GUI::enregistrer_sous()
{
    montrer_editeur();
    m_sequence_prof->enregistrer_donnees();
}

void TAVO_GUI::ouvrir_recente(const QString &chemin)
{
    ouvrir_sequence(chemin);
    // A file that is gone has been said; it leaves the list.
    if (!QFileInfo::exists(chemin)) {
        Sequences_Recentes::retirer(chemin);
        remplir_recentes();
    }
}

void TAVO_GUI::remplir_recentes()
{
    // The entries go once control is back in the event loop: the one being triggered may be
    // what refills the menu (its sequence opened, or found gone).
    for (QAction *ancienne : m_menu_recentes->actions()) {
        m_menu_recentes->removeAction(ancienne);
        ancienne->deleteLater();
    }
    const QStringList chemins = Sequences_Recentes::lire();
    for (int i = 0; i < chemins.size(); ++i) {
        const QString &chemin = chemins.at(i);
        QString nom = QFileInfo(chemin).fileName();
        nom.replace(QLatin1Char('&'), QStringLiteral("&&"));
        // The first nine carry their number as an accelerator.
        const QString texte = i < 9 ? QStringLiteral("&%1 %2").arg(i + 1).arg(nom)
                                    : QStringLiteral("%1 %2").arg(i + 1).arg(nom);
        QAction *action = m_menu_recentes->addAction(texte);
        action->setObjectName(QStringLiteral("action_recente_%1").arg(i + 1));
        action->setData(chemin);
        action->setToolTip(QDir::toNativeSeparators(chemin));
        action->setStatusTip(QDir::toNativeSeparators(chemin));
        connect(action, &QAction::triggered, this, [this, chemin] { ouvrir_recente(chemin); });
    }
    if (chemins.isEmpty())
        m_menu_recentes->addAction(QStringLiteral("Aucune séquence récente"))->setEnabled(false);
}

void TAVO_GUI::fichier_courant_change(const QString &chemin)
{
    if (!chemin.isEmpty()) {
        Sequences_Recentes::ajouter(chemin);
        remplir_recentes();
    }
    mettre_a_jour_titre();
}

void TAVO_GUI::mettre_a_jour_titre()
{
    // A "[*]" in the file's name is shown as it is, not taken for the mark's place.
    QString nom = m_sequence_prof->nom_sequence();
    nom.replace(QStringLiteral("[*]"), QStringLiteral("[*][*]"));
    setWindowTitle(QStringLiteral("%1[*] — Tavorel").arg(nom));
    setWindowModified(m_sequence_prof->modification_signalee());
}

void TAVO_GUI::config()
{
    auto *dialogue = new Configuration_General(this);
    dialogue->setAttribute(Qt::WA_DeleteOnClose);
    dialogue->show();
}

void TAVO_GUI::historique()
{
    auto *dialogue = new Historique(this);
    dialogue->setAttribute(Qt::WA_DeleteOnClose);
    dialogue->show();
}

bool TAVO_GUI::peut_quitter()
{
    if (!m_sequence_prof->confirmer_abandon(QStringLiteral("quitter Tavorel")))
        return false;
    // Nothing unsaved is left behind: no copy to offer at the next start.
    m_sequence_prof->copie_de_secours()->supprimer();
    m_sequence_prof->copie_de_secours()->attendre();
    return true;
}

void TAVO_GUI::quitter()
{
    if (peut_quitter())
        QCoreApplication::exit(0);
}

void TAVO_GUI::closeEvent(QCloseEvent *evenement)
{
    if (peut_quitter())
        evenement->accept();
    else
        evenement->ignore();
}
