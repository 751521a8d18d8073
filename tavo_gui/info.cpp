#include "tavo_gui/info.h"

#include "affichage_tavo/accessibilite.h"
#include "affichage_tavo/outils_gui.h"
#include "tavo_gui/versions_tavo.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QImage>
#include <QPixmap>
#include <QSysInfo>
#include <QTextDocument>
#include <QUrl>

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
    if (uname(&u) == 0) {
        s.version = QString::fromLocal8Bit(u.version);
        s.noyau = QString::fromLocal8Bit(u.release);
    } else {
        s.noyau = QSysInfo::kernelVersion();
    }
#endif
    return s;
}

QString echappe(const QString &texte)
{
    return texte.toHtmlEscaped();
}

} // namespace

Texte_Info::Texte_Info(QWidget *parent)
    : QTextEdit(parent)
{ }

QVariant Texte_Info::loadResource(int type, const QUrl &nom)
{
    if (type == QTextDocument::ImageResource) {
        ++m_images_chargees;
        if (nom.toString().endsWith(QLatin1String("_1024x76351.png"))) {
            m_documentation_chargee = true;
            // The documentation is a palette picture: kept as it is (8 bits a pixel, 78 MB)
            // instead of the screen's 32 bits (312 MB) that Qt would turn it into.
            QImage image(Info::chemin_documentation());
            if (!image.isNull())
                return QPixmap::fromImage(std::move(image), Qt::NoFormatConversion);
        }
    }
    return QTextEdit::loadResource(type, nom);
}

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
    const QString ligne_diese = QStringLiteral("# ") + QString(41, QLatin1Char('=')) + QStringLiteral(" #");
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
    m_texte = new Texte_Info;
    m_texte->setObjectName(QStringLiteral("texte_info"));
    m_texte->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    m_texte->setHtml(html());
    Accessibilite::nommer(m_texte, QStringLiteral("Aide et informations"));

    auto *groupe = new QGroupBox;
    auto *grille_groupe = new QGridLayout(groupe);
    grille_groupe->setSpacing(10);
    grille_groupe->setAlignment(Qt::AlignVCenter);
    grille_groupe->addWidget(m_texte, 0, 0);

    auto *grille = new QGridLayout(this);
    grille->addWidget(groupe, 0, 0);
}
