// The editor's frame: the phase menu, the page stack, the look shared by the pages, the
// current record and the house-keeping done at construction.

#include "moteur_tavo/exec_seq_prof_gui.h"

#include "affichage_tavo/filtre_molette.h"
#include "affichage_tavo/outils_gui.h"
#include "affichage_tavo/push_button_icone_droite.h"
#include "affichage_tavo/push_button_icone_gauche.h"
#include "config_tavo/chemin_rep_tempo.h"
#include "config_tavo/chemin_ressources.h"
#include "config_tavo/enregistrement_sequence.h"
#include "config_tavo/fichiers_tavo.h"
#include "moteur_tavo/copie_de_secours.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <cstdio>

const QString TAVO_Sequence_Prof::nom_programme = QStringLiteral("Tavorel");

// A replaceable function rather than a stored date: the time is read at each call, and another
// source can be assigned.
std::function<QDateTime()> TAVO_Sequence_Prof::horloge = [] { return QDateTime::currentDateTime(); };

namespace {

// Both strings are UTF-8 bytes, decoded with fromUtf8 when the menu is filled.
struct Phase
{
    const char *texte;
    const char *info_bulle;
};

// The position in this table is the menu index and also the page index in the stack, so an entry
// moved here must move in the constructor's `pages` array too.
const Phase phases[10] = {
    { "Phase 1 de construction de la séquence du professeur (Niveau de classe, ..., Titre progression, "
      "Incitation, Demande, ...)",
        "Niveau de classe, durée, Séquence n°, Titre progression, Incitation,\nDemande, Notions abordées, "
        "Consignes, Contraintes" },
    { "Phase 2 de construction de la séquence du professeur (Questionnement, Que vont apprendre les "
      "élèves, ...)",
        "Questionnement, Que vont apprendre les élèves,\nEntrée principale du programme,\nChamp des "
        "pratiques plastiques" },
    { "Phase 3 de construction de la séquence du professeur (Questions d'enseignement)",
        "Questions d'enseignement" },
    { "Phase 4 de construction de la séquence du professeur (Mots de vocabulaire et leurs définitions)",
        "Mots de vocabulaire et leurs définitions" },
    { "Phase 5 de construction de la séquence du professeur (Questions posées aux élèves)",
        "Questions posées aux élèves" },
    { "Phase 6 de construction de la séquence du professeur (Références artistiques)",
        "Références artistiques" },
    { "Phase 7 de construction de la séquence du professeur (Compétences travaillées, évaluation)",
        "Compétences travaillées, évaluation" },
    { "Phase 8 de construction de la séquence du professeur (Observations, prolongements possibles)",
        "Observations, prolongements possibles" },
    { "Réglages divers concernant la mise en page", "Réglages divers concernant la mise en page" },
    { "Enregistrer ou charger la séquence du professeur",
        "Enregistrer ou charger la séquence du professeur" },
};

// Light at the top and blue at the bottom; the pressed gradient swaps the two stops.
const QString gradient_normal
    = QStringLiteral("qlineargradient(x1: 0, y1: 0, x2: 0, y2: 1, stop: 0 #fdfbf7, stop: 1 #6190F2)");
const QString gradient_presse
    = QStringLiteral("qlineargradient(x1: 0, y1: 0, x2: 0, y2: 1, stop: 0 #6190F2, stop: 1 #fdfbf7)");

// The last three octal digits of a file's mode: owner, group and others.
QString chiffres_permissions(QFileDevice::Permissions p)
{
    const auto chiffre = [p](QFileDevice::Permission r, QFileDevice::Permission w,
                             QFileDevice::Permission x) {
        // Read counts 4, write 2, execute 1: rwx gives 7 and r-x gives 5.
        return QString::number((p.testFlag(r) ? 4 : 0) + (p.testFlag(w) ? 2 : 0) + (p.testFlag(x) ? 1 : 0));
    };
    // The digits are joined as text, not added: rwxr-xr-x gives "755".
    return chiffre(QFileDevice::ReadOwner, QFileDevice::WriteOwner, QFileDevice::ExeOwner)
        + chiffre(QFileDevice::ReadGroup, QFileDevice::WriteGroup, QFileDevice::ExeGroup)
        + chiffre(QFileDevice::ReadOther, QFileDevice::WriteOther, QFileDevice::ExeOther);
}

// Writes in the local 8-bit encoding and flushes at once, so the line appears immediately even
// when standard output is buffered.
void ligne_sortie_standard(const QString &ligne)
{
    std::fputs((ligne + QLatin1Char('\n')).toLocal8Bit().constData(), stdout);
    std::fflush(stdout);
}

#if !defined(Q_OS_WIN)
// Makes the packaged wkhtmltopdf of the working directory executable (mode 755), saying so on
// standard output. Nothing happens when the program is not there.
void rendre_wkhtmltopdf_executable(const QString &dossier)
{
    const QString chemin = joindre_chemin(
        repertoire_de_travail(), dossier + QDir::separator() + QStringLiteral("wkhtmltopdf"));
    const QFileInfo info(chemin);
    if (!info.exists())
        return;
    // The mode is logged as found, before any change; a file already at 755 is not touched.
    const QString chiffres = chiffres_permissions(info.permissions());
    ligne_sortie_standard(QStringLiteral("* Permissions de %1 : %2").arg(chemin, chiffres));
    if (chiffres == QLatin1String("755"))
        return;
    // On Unix the Owner and User flags both set the owner's bits. Write is left out for group and
    // others, which gives 7, 5 and 5.
    const QFileDevice::Permissions mode_755 = QFileDevice::ReadOwner | QFileDevice::WriteOwner
        | QFileDevice::ExeOwner | QFileDevice::ReadUser | QFileDevice::WriteUser | QFileDevice::ExeUser
        | QFileDevice::ReadGroup | QFileDevice::ExeGroup | QFileDevice::ReadOther | QFileDevice::ExeOther;
    // A failure is only reported on standard error; construction of the editor goes on.
    if (QFile::setPermissions(chemin, mode_755))
        ligne_sortie_standard(QStringLiteral("* Changement des permissions en 755 --> rwxr-xr-x"));
    else
        std::fprintf(stderr, "Tavorel : les permissions de %s n'ont pas pu être changées.\n",
            QFile::encodeName(chemin).constData());
}
#endif

} // namespace

// Builds in a fixed order: starting values, menu, empty page widgets, page contents, stack, then
// the signal connection. The stack_phase_ calls come after the loop that creates the widgets, and
// the stack receives the pages once they are filled.
TAVO_Sequence_Prof::TAVO_Sequence_Prof(QWidget *parent)
    : QWidget(parent)
{
    // Starting values that exist before any page is built.
    classe = qint64(0);
    entree_principale_prog = QStringLiteral("Cours d'Arts Plastiques");
    // One zero per field, so the list has its full length before any page is built.
    for (int i = 0; i < Enregistrement::nombre_de_champs_pratique; ++i)
        liste_champ_prat_plast << qint64(0);

    menu_des_phases();

    // Addresses of the members, so that the loop below assigns the members themselves. Object
    // names count from 1 while indexes count from 0: pages[0] is named "w_menu_stack_1".
    QWidget **pages[10]
        = { &w_menu_stack_1, &w_menu_stack_2, &w_menu_stack_3, &w_menu_stack_4, &w_menu_stack_5,
              &w_menu_stack_6, &w_menu_stack_7, &w_menu_stack_8, &w_menu_stack_9, &w_menu_stack_10 };
    for (int i = 0; i < 10; ++i) {
        *pages[i] = new QWidget;
        (*pages[i])->setObjectName(QStringLiteral("w_menu_stack_%1").arg(i + 1));
    }
    stack_phase_1();
    stack_phase_2();
    stack_phase_3();
    stack_phase_4();
    stack_phase_5();
    stack_phase_6();
    stack_phase_7();
    stack_phase_8();
    stack_phase_9();
    stack_phase_10();

    stack = new QStackedWidget(this);
    stack->setObjectName(QStringLiteral("stack"));
    // Insertion order fixes each page's index, which must match its menu entry.
    for (QWidget **page : pages)
        stack->addWidget(*page);
    auto *disposition = new QVBoxLayout(this);
    disposition->addWidget(liste_menu);
    disposition->addWidget(stack);

    liste_donnees = Enregistrement::vide();

    // Connected once the stack exists, because affiche_phases dereferences it. The index change
    // caused by filling the menu goes unheard, but menu and stack both start at 0 and so agree.
    connect(liste_menu, qOverload<int>(&QComboBox::currentIndexChanged), this,
        &TAVO_Sequence_Prof::affiche_phases);

    chemin_tempo_system_exploit = Chemin_Rep_Tempo().chemin_tempo();
    menage_au_demarrage();

    // Scrolling over a page never changes a value (the rows' own fields are protected as they
    // are made).
    Filtre_Molette::proteger(this);
    initialiser_suivi_des_modifications();
}

void TAVO_Sequence_Prof::menu_des_phases()
{
    liste_menu = new QComboBox;
    liste_menu->setObjectName(QStringLiteral("liste_menu"));
    liste_menu->setMinimumHeight(36);
    liste_menu->setMaximumWidth(1000);
    const QIcon icone = Outils_Gui::icone(QStringLiteral("icone_rubriques_combobox_tavo_256x256.png"));
    // The combo starts empty, so the entry just added is at row i and the tool tip goes to the
    // right item.
    for (int i = 0; i < 10; ++i) {
        liste_menu->addItem(icone, QString::fromUtf8(phases[i].texte));
        liste_menu->setItemData(i, QString::fromUtf8(phases[i].info_bulle), Qt::ToolTipRole);
    }
    liste_menu->setStyleSheet(style_combo(3));
}

// The removal runs on every platform. The permission step names a different folder on macOS and on
// Linux, and is left out elsewhere.
void TAVO_Sequence_Prof::menage_au_demarrage()
{
    // Working copies of reference images left by an earlier run.
    supprimer_entrees_contenant_avec_repli(QStringLiteral("image_tempo"));

#if defined(Q_OS_MACOS)
    rendre_wkhtmltopdf_executable(QStringLiteral("wkhtmltopdf_macos"));
#elif defined(Q_OS_LINUX)
    rendre_wkhtmltopdf_executable(QStringLiteral("wkhtmltopdf_linux"));
#endif
}

void TAVO_Sequence_Prof::fonte(QWidget *widget)
{
    Outils_Gui::fonte(widget, Outils_Gui::points_console());
}

QString TAVO_Sequence_Prof::style_sheet()
{
    // Pressing swaps the gradient and cuts the padding from 3 to 2 pixels; the border stays the
    // same.
    return QStringLiteral("QPushButton {background-color: %1;border-style: solid;border-width: 2px;"
                          "border-radius: 8px;border-color: #9BB7F0;padding: 3px}"
                          "QPushButton:pressed {background-color: %2;border-style: solid;"
                          "border-width: 2px;border-radius: 8px;border-color: #9BB7F0;padding: 2px}")
        .arg(gradient_normal, gradient_presse);
}

// The declarations carry no selector, so they apply to the widget they are set on and to its
// children, the pop-up list included.
QString TAVO_Sequence_Prof::style_combo(int padding)
{
    // The gradient fills %1 first and holds no marker of its own, so the second arg call reaches
    // %2: a padding of 3 gives "padding: 3px".
    return QStringLiteral("background-color: %1;border-style: solid;border-width: 2px;border-radius: 8px;"
                          "border-color: #9BB7F0;padding: %2px")
        .arg(gradient_normal)
        .arg(padding);
}

// Navigation buttons arrive here as well, since they change the menu's index and the menu's signal
// calls this slot.
void TAVO_Sequence_Prof::affiche_phases(int i)
{
    stack->setCurrentIndex(i);
}

// `vers` is a zero-based page index: 0 leads to page 1. The caller places the button in a layout,
// which gives it its parent.
QPushButton *TAVO_Sequence_Prof::bouton_navigation(Navigation genre, int vers)
{
    struct Modele
    {
        bool icone_a_droite;
        const char *texte;
        const char *icone;
        int largeur;
        const char *nom;
    };
    // Indexed by the numeric value of Navigation, so the rows must stay in the order of that
    // enumeration.
    static const Modele modeles[] = {
        { true, "Page suivante", "icone_2_fleches_droite_tavo_256x256.png", 180, "bout_page_suivante" },
        { false, "Page précédente", "icone_2_fleches_gauche_tavo_256x256.png", 190, "bout_page_precedente" },
        { true, "Aller directement à la page de maintenance de la Séquence",
            "icone_3_fleches_droite_tavo_256x256.png", 470, "bout_page_maintenance" },
        { false, "Retourner à la page 1", "icone_3_fleches_gauche_tavo_256x256.png", 210,
            "bout_retour_page_1" },
    };
    const Modele &m = modeles[static_cast<int>(genre)];
    const QString texte = QString::fromUtf8(m.texte);
    const QIcon icone = Outils_Gui::icone(QString::fromUtf8(m.icone));
    // The two classes are unrelated pointer types to the conditional operator; casting one branch
    // to QPushButton gives both a common type.
    QPushButton *bouton = m.icone_a_droite
        ? static_cast<QPushButton *>(new PushButtonIconeDroite(texte, icone, QSize(16, 16)))
        : new PushButtonIconeGauche(texte, icone, QSize(16, 16));
    bouton->setFixedWidth(m.largeur);
    // The name depends on the kind of button alone, so several pages can hold the same one: search
    // from the page, not from the whole editor.
    bouton->setObjectName(QString::fromUtf8(m.nom));
    // The menu, not the button, switches the page: the menu always names the page shown.
    connect(bouton, &QPushButton::clicked, this, [this, vers] { liste_menu->setCurrentIndex(vers); });
    return bouton;
}

// For pages without a row editor: the two buttons sit in row 0, and the stretch on row 1 takes the
// spare height so that they stay at the top.
void TAVO_Sequence_Prof::page_sans_lignes(QWidget *page, int precedente, int suivante)
{
    auto *grille = new QGridLayout(page);
    grille->setSpacing(4);
    grille->addWidget(Outils_Gui::groupe_en_ligne({ bouton_navigation(Navigation::precedente, precedente),
                          bouton_navigation(Navigation::suivante, suivante) }),
        0, 0);
    grille->setRowStretch(1, 1);
}

// Values are found by position, so the order is the record's format: 13 fields at 0 to 12, five
// lists at 13 to 17, then observations at 18 and prolong_possibles at 19, 20 slots in all.
QVariantList TAVO_Sequence_Prof::enregistrement_des_champs() const
{
    QVariantList enregistrement;
    // The QVariant around liste_champ_prat_plast keeps it as one slot; streamed bare, a list would
    // be appended element by element and shift all that follows.
    enregistrement << classe << duree << sequence << progression << incitation << demande << notions
                   << consignes << contraintes << entree_principale_prog << questionnement
                   << que_vont_app_eleves << QVariant(liste_champ_prat_plast);
    // Placeholders for the five list slots, wrapped for the same reason: an empty list streamed
    // bare would add nothing, and observations would land at 13.
    for (int i = 0; i < 5; ++i)
        enregistrement << QVariant(QVariantList());
    enregistrement << observations << prolong_possibles;
    return enregistrement;
}

// Replaces the whole list, so anything put in slots 13 to 17 earlier is back to an empty list and
// has to be filled again afterwards.
void TAVO_Sequence_Prof::refaire_liste_donnees_finales()
{
    liste_donnees_finales = enregistrement_des_champs();
}
