// The editor's frame: the phase menu, the page stack, the look shared by the pages, the
// current record and the house-keeping done once at start.

#include "moteur_tavo/editeur/exec_seq_prof_gui.h"

#include "affichage_tavo/accessibilite.h"
#include "affichage_tavo/filtre_molette.h"
#include "affichage_tavo/outils_gui.h"
#include "affichage_tavo/push_button_icone_droite.h"
#include "affichage_tavo/push_button_icone_gauche.h"
#include "config_tavo/chemin_rep_tempo.h"
#include "config_tavo/chemin_ressources.h"
#include "config_tavo/codec_sequence.h"
#include "config_tavo/enregistrement_sequence.h"
#include "config_tavo/fichiers_tavo.h"
#include "moteur_tavo/editeur/copie_de_secours.h"
#include "moteur_tavo/editeur/page_editeur.h"
#include "moteur_tavo/editeur/page_evaluation.h"
#include "moteur_tavo/editeur/page_maintenance.h"
#include "moteur_tavo/editeur/page_mise_en_page.h"
#include "moteur_tavo/editeur/page_mots_vocabulaire.h"
#include "moteur_tavo/editeur/page_observations.h"
#include "moteur_tavo/editeur/page_presentation.h"
#include "moteur_tavo/editeur/page_programme.h"
#include "moteur_tavo/editeur/page_questions_eleves.h"
#include "moteur_tavo/editeur/page_questions_enseignement.h"
#include "moteur_tavo/editeur/page_references_artistiques.h"
#include "moteur_tavo/images/images_oeuvres.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QShortcut>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <cstdio>

std::function<QDateTime()> TAVO_Sequence_Prof::horloge = [] { return QDateTime::currentDateTime(); };

namespace {

struct Phase
{
    const char *texte;
    const char *info_bulle;
};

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

// The last three octal digits of a file's mode: owner, group and others.
QString chiffres_permissions(QFileDevice::Permissions p)
{
    const auto chiffre = [p](QFileDevice::Permission r, QFileDevice::Permission w,
                             QFileDevice::Permission x) {
        return QString::number((p.testFlag(r) ? 4 : 0) + (p.testFlag(w) ? 2 : 0) + (p.testFlag(x) ? 1 : 0));
    };
    return chiffre(QFileDevice::ReadOwner, QFileDevice::WriteOwner, QFileDevice::ExeOwner)
        + chiffre(QFileDevice::ReadGroup, QFileDevice::WriteGroup, QFileDevice::ExeGroup)
        + chiffre(QFileDevice::ReadOther, QFileDevice::WriteOther, QFileDevice::ExeOther);
}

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
    const QString chiffres = chiffres_permissions(info.permissions());
    ligne_sortie_standard(QStringLiteral("* Permissions de %1 : %2").arg(chemin, chiffres));
    if (chiffres == QLatin1String("755"))
        return;
    const QFileDevice::Permissions mode_755 = QFileDevice::ReadOwner | QFileDevice::WriteOwner
        | QFileDevice::ExeOwner | QFileDevice::ReadUser | QFileDevice::WriteUser | QFileDevice::ExeUser
        | QFileDevice::ReadGroup | QFileDevice::ExeGroup | QFileDevice::ReadOther | QFileDevice::ExeOther;
    if (QFile::setPermissions(chemin, mode_755))
        ligne_sortie_standard(QStringLiteral("* Changement des permissions en 755 --> rwxr-xr-x"));
    else
        std::fprintf(stderr, "Tavorel : les permissions de %s n'ont pas pu être changées.\n",
            QFile::encodeName(chemin).constData());
}
#endif

} // namespace

TAVO_Sequence_Prof::TAVO_Sequence_Prof(QWidget *parent)
    : QWidget(parent)
{
    // Starting values that exist before any page is built.
    m_champs.classe = std::nullopt;
    m_champs.entree_principale_prog = QStringLiteral("Cours d'Arts Plastiques");

    menu_des_phases();

    w_menu_stack_1 = new Page_Presentation;
    w_menu_stack_2 = new Page_Programme;
    w_menu_stack_3 = new Page_Questions_Enseignement;
    w_menu_stack_4 = new Page_Mots_Vocabulaire;
    w_menu_stack_5 = new Page_Questions_Eleves;
    w_menu_stack_6 = new Page_References_Artistiques;
    w_menu_stack_7 = new Page_Evaluation;
    w_menu_stack_8 = new Page_Observations;
    w_menu_stack_9 = new Page_Mise_En_Page;
    w_menu_stack_10 = new Page_Maintenance;
    connect(w_menu_stack_1, &Page_Presentation::niveau_choisi, this, &TAVO_Sequence_Prof::choisir_niveau);
    // A page that changed writes its own fields, and only those, into the sequence: a keystroke
    // reads one page's widgets.
    connect(w_menu_stack_1, &Page_Presentation::modifiee, this, [this] { w_menu_stack_1->ecrire(m_champs); });
    connect(w_menu_stack_2, &Page_Programme::modifiee, this, [this] { w_menu_stack_2->ecrire(m_champs); });
    connect(w_menu_stack_8, &Page_Observations::modifiee, this, [this] { w_menu_stack_8->ecrire(m_champs); });
    connect(w_menu_stack_10, &Page_Maintenance::creer, this, &TAVO_Sequence_Prof::exec_fiche_sequence_prof);
    connect(w_menu_stack_10, &Page_Maintenance::enregistrer, this, &TAVO_Sequence_Prof::enregistrer_donnees);
    connect(w_menu_stack_10, &Page_Maintenance::ouvrir, this, &TAVO_Sequence_Prof::charger_donnees);
    connect(w_menu_stack_10, &Page_Maintenance::mode_active, this, &TAVO_Sequence_Prof::mode_active);
    connect(w_menu_stack_9, &Page_Mise_En_Page::nom_college_change, this,
        &TAVO_Sequence_Prof::nom_college_change);

    stack = new QStackedWidget(this);
    stack->setObjectName(QStringLiteral("stack"));
    for (Page_Editeur *page : std::initializer_list<Page_Editeur *> { w_menu_stack_1, w_menu_stack_2,
             w_menu_stack_3, w_menu_stack_4, w_menu_stack_5, w_menu_stack_6, w_menu_stack_7, w_menu_stack_8,
             w_menu_stack_9, w_menu_stack_10 }) {
        stack->addWidget(page);
        connect(page, &Page_Editeur::aller_a, liste_menu, &QComboBox::setCurrentIndex);
        connect(page, &Page_Editeur::modifiee, this, &TAVO_Sequence_Prof::noter_changement);
    }
    auto *disposition = new QVBoxLayout(this);
    disposition->addWidget(liste_menu);
    disposition->addWidget(stack);

    connect(liste_menu, qOverload<int>(&QComboBox::currentIndexChanged), this,
        &TAVO_Sequence_Prof::affiche_phases);
    // A picture shown on page 6 takes the layout settings of page 9 as they stand.
    connect(w_menu_stack_6, &Page_References_Artistiques::image_montree, this,
        &TAVO_Sequence_Prof::changeValeursMiseEnPageSequence);

    chemin_tempo_system_exploit = Chemin_Rep_Tempo().chemin_tempo();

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
    for (int i = 0; i < 10; ++i) {
        liste_menu->addItem(icone, QString::fromUtf8(phases[i].texte));
        liste_menu->setItemData(i, QString::fromUtf8(phases[i].info_bulle), Qt::ToolTipRole);
    }
    liste_menu->setStyleSheet(Style_Editeur::style_combo(3));
    Accessibilite::nommer(liste_menu, QStringLiteral("Page de la séquence"));

    // Ctrl+Page suivante / Ctrl+Page précédente turn the pages from anywhere in the editor's tab
    // (Ctrl+Tab is the tab widget's, from tab to tab).
    const std::pair<QKeySequence, int> raccourcis[] = { { QKeySequence(Qt::CTRL | Qt::Key_PageDown), 1 },
        { QKeySequence(Qt::CTRL | Qt::Key_PageUp), -1 } };
    for (const auto &[touches, pas] : raccourcis) {
        auto *raccourci = new QShortcut(touches, this);
        raccourci->setObjectName(pas > 0 ? QStringLiteral("raccourci_page_suivante")
                                         : QStringLiteral("raccourci_page_precedente"));
        connect(raccourci, &QShortcut::activated, this, [this, pas = pas] {
            const int index = liste_menu->currentIndex() + pas;
            if (index < 0 || index >= liste_menu->count())
                return;
            liste_menu->setCurrentIndex(index);
            // The focus goes into the page shown: Qt moves it there from the page left (to the
            // field last used on the new page, else its first); from elsewhere (the phase menu,
            // the tab bar) it goes to the page's first field.
            QWidget *page = stack->currentWidget();
            if (!page->isAncestorOf(QApplication::focusWidget()))
                if (QWidget *champ = Accessibilite::premier_arret(page))
                    champ->setFocus(Qt::ShortcutFocusReason);
        });
    }
}

void TAVO_Sequence_Prof::menage_au_demarrage()
{
    // Working copies of reference images and sheets' images left by an earlier run: only files of
    // exactly their names, here and, when that fails, in the working directory.
    supprimer_entrees_de_forme_avec_repli(Images_Oeuvres::forme_images_temporaires());

#if defined(Q_OS_MACOS)
    rendre_wkhtmltopdf_executable(QStringLiteral("wkhtmltopdf_macos"));
#elif defined(Q_OS_LINUX)
    rendre_wkhtmltopdf_executable(QStringLiteral("wkhtmltopdf_linux"));
#endif
}

void TAVO_Sequence_Prof::affiche_phases(int i)
{
    stack->setCurrentIndex(i);
}

QVariantList TAVO_Sequence_Prof::enregistrement_des_champs() const
{
    return Codec_Sequence::ecrire(m_champs);
}

void TAVO_Sequence_Prof::choisir_niveau(const std::optional<QString> &niveau)
{
    m_champs.classe = niveau;
    w_menu_stack_3->choisir_niveau(niveau);
    w_menu_stack_7->choisir_niveau(niveau);
    if (niveau)
        w_menu_stack_2->montrer_choix();
}

std::tuple<int, int, int> TAVO_Sequence_Prof::changeValeursMiseEnPageSequence()
{
    return w_menu_stack_9->changeValeursMiseEnPageSequence();
}
