/*
 * Builds the help tab: html() assembles the version and system page as one string, and the
 * constructor puts it in a text view that shares a stack with the text guide, one radio button for
 * each. The buttons and Ctrl+F all end in montrer_texte(), which keeps the buttons and the stack
 * in step. The system values are read when html() runs, so the page filled by the constructor does
 * not follow later changes.
 */
#include "tavo_gui/info.h"

#include "affichage_tavo/accessibilite.h"
#include "affichage_tavo/outils_gui.h"
#include "tavo_gui/guide_aide.h"
#include "tavo_gui/texte_info.h"
#include "tavo_gui/versions_tavo.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QShortcut>
#include <QStackedWidget>
#include <QSysInfo>
#include <QVBoxLayout>

#if !defined(Q_OS_WIN)
#include <sys/utsname.h>
#endif

namespace {

struct Systeme
{
    QString processeur;
    QString nom;
    QString version;
    QString noyau;
};

// The system's name is fixed at build time; the two versions come from QSysInfo on Windows and
// from uname() elsewhere.
Systeme systeme()
{
    Systeme s;
    s.processeur = QSysInfo::currentCpuArchitecture();
#if defined(Q_OS_WIN)
    s.nom = QStringLiteral("Windows");
    s.version = QSysInfo::kernelVersion();
    s.noyau = QSysInfo::productVersion();
#else
#if defined(Q_OS_MACOS)
    s.nom = QStringLiteral("Darwin");
#else
    s.nom = QStringLiteral("Linux");
#endif
    struct utsname u;
    // On failure `u` holds nothing usable, so only the kernel version is filled, from Qt, and
    // `version` stays empty; html() then prints that label with no value.
    if (uname(&u) == 0) {
        s.version = QString::fromLocal8Bit(u.version);
        s.noyau = QString::fromLocal8Bit(u.release);
    } else {
        s.noyau = QSysInfo::kernelVersion();
    }
#endif
    return s;
}

// Applied to system strings before they enter the HTML, where a `<` or `&` would be read as
// markup.
QString echappe(const QString &texte)
{
    return texte.toHtmlEscaped();
}

} // namespace

QString Info::chemin_bandeau()
{
    return Outils_Gui::chemin_image(QStringLiteral("logo_tavo_bandeau_804x260.png"));
}

QString Info::chemin_documentation()
{
    return Outils_Gui::chemin_image(
        QStringLiteral("pdf_png_assemblage_documentation_finale_tavo_1024x76351.png"));
}

QString Info::html()
{
    const Systeme s = systeme();
    // 45 characters in all (2 + 41 + 2), used as the rule above and below the documentation
    // heading.
    const QString ligne_diese = QStringLiteral("# ") + QString(41, QLatin1Char('=')) + QStringLiteral(" #");
    // HTML collapses runs of ordinary spaces, hence the non-breaking ones that push the heading to
    // the right.
    QString nbsp;
    for (int i = 0; i < 18; ++i)
        nbsp += QStringLiteral("&nbsp;");

    QString h;
    h += QStringLiteral("<p align=\"center\"><img src=\"%1\" width=\"804\" height=\"260\"></p>")
             .arg(chemin_bandeau());
    h += QStringLiteral("<p><b><u>Version du logiciel :</u></b></p>");
    h += QStringLiteral("<b>Tavorel</b> version {0}<br />")
             .replace(QLatin1String("{0}"), Versions_Tavo::logiciel());
    h += QStringLiteral("L'application fonctionne avec %1.").arg(Versions_Tavo::composants());
    h += QStringLiteral("<p><b><u>Développement :</u></b></p>");
    h += QStringLiteral("Conception et programmation : l'équipe de développement de Tavorel, "
                        "pour les professeurs d'arts plastiques des collèges.<br />");
    h += QStringLiteral("<p><b><u>Remerciements (à) :</u></b></p>");
    h += QStringLiteral("* Aux professeurs d'arts plastiques qui ont essayé Tavorel en classe "
                        "et proposé leurs idées, ainsi qu'aux auteurs de Qt, wkhtmltopdf et "
                        "Poppler.<br />");
    h += QStringLiteral("<p><b><u>Autres Renseignements :</u></b></p>");
    h += QStringLiteral("Type de processeur : %1<br />").arg(echappe(s.processeur));
    h += QStringLiteral("Système d'exploitation : %1<br />").arg(echappe(s.nom));
    h += QStringLiteral("Version du système : %1<br />").arg(echappe(s.version));
    h += QStringLiteral("Version du noyau : %1").arg(echappe(s.noyau));
    h += QStringLiteral("<p><b>%1<br />%2DOCUMENTATION / AIDE<br />%1</b></p>").arg(ligne_diese, nbsp);
    h += QStringLiteral("<p align=\"center\"><img src=\"%1\" width=\"1024\" height=\"76351\"></p>")
             .arg(chemin_documentation());
    return h;
}

Info::Info(QWidget *parent)
    : QWidget(parent)
{
    m_guide = new Guide_Aide;
    m_guide->setObjectName(QStringLiteral("guide_aide"));

    m_texte = new Texte_Info;
    m_texte->setObjectName(QStringLiteral("texte_info"));
    m_texte->setAccessibleName(QStringLiteral("Version, informations et guide en image"));
    m_texte->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    // The path passed is the same string that html() writes in its last image, so the two can be
    // matched by name.
    m_texte->remplir(html(), chemin_documentation());

    auto *groupe = new QGroupBox;
    groupe->setObjectName(QStringLiteral("groupe_info"));
    auto *grille_groupe = new QGridLayout(groupe);
    grille_groupe->setSpacing(10);
    grille_groupe->setAlignment(Qt::AlignVCenter);
    grille_groupe->addWidget(m_texte, 0, 0);

    m_pile = new QStackedWidget;
    m_pile->setObjectName(QStringLiteral("pile_aide"));
    // montrer_texte() relies on this order: the guide is index 0, the picture page index 1.
    m_pile->addWidget(m_guide);
    m_pile->addWidget(groupe);

    // The text first: it can be searched, its table of contents followed, and it is sharp at
    // any scale. The other view keeps the version page and the guide as one picture.
    auto *affichage = new QLabel(QStringLiteral("Afficher :"));
    affichage->setObjectName(QStringLiteral("etiquette_affichage_aide"));
    m_case_texte = new QRadioButton(QStringLiteral("&Guide en texte"));
    m_case_texte->setObjectName(QStringLiteral("case_aide_texte"));
    m_case_texte->setToolTip(QStringLiteral("Le guide à lire, avec son sommaire et une recherche (Ctrl+F)"));
    m_case_image = new QRadioButton(QStringLiteral("&Version et guide en image"));
    m_case_image->setObjectName(QStringLiteral("case_aide_image"));
    m_case_image->setToolTip(
        QStringLiteral("La version de Tavorel, les informations sur l'ordinateur et le guide en une image"));
    auto *cases = new QButtonGroup(this);
    cases->addButton(m_case_texte);
    cases->addButton(m_case_image);
    // Checked before the connection is made, so the slot does not run here; the stack already
    // shows its first page.
    m_case_texte->setChecked(true);
    // One connection serves both buttons: in an exclusive group, choosing the image unchecks this
    // one, which emits toggled(false).
    connect(m_case_texte, &QRadioButton::toggled, this, &Info::montrer_texte);

    auto *ligne = new QHBoxLayout;
    ligne->addWidget(affichage);
    ligne->addWidget(m_case_texte);
    ligne->addWidget(m_case_image);
    ligne->addStretch(1);

    auto *grille = new QVBoxLayout(this);
    grille->addLayout(ligne);
    grille->addWidget(m_pile, 1);

    // Ctrl+F while the tab shows (a hidden tab's shortcut does not fire).
    auto *chercher = new QShortcut(QKeySequence::Find, this);
    chercher->setObjectName(QStringLiteral("raccourci_recherche_aide"));
    // The text view is shown first, so that the guide is visible when its search starts.
    connect(chercher, &QShortcut::activated, this, [this] {
        montrer_texte(true);
        m_guide->chercher();
    });
}

// When setChecked() changes the choice, toggled calls this method again with the same value; that
// inner call finds the button already checked, so nothing more is emitted and the recursion ends.
// A call that changes no button still sets the page.
void Info::montrer_texte(bool texte)
{
    (texte ? m_case_texte : m_case_image)->setChecked(true);
    m_pile->setCurrentIndex(texte ? 0 : 1);
}
