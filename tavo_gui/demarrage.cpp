#include "tavo_gui/demarrage.h"

#include "config_tavo/chemin_ressources.h"
#include "tavo_gui/tavo_gui.h"

#include <QApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QLocale>
#include <QStyle>
#include <QStyleFactory>
#include <QTranslator>

#include <cstdio>

namespace Demarrage {

namespace {

void imprimer(const QString &ligne)
{
    std::fputs(ligne.toLocal8Bit().constData(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

// Where a packaged run keeps Qt's translation files, inside the resource directory.
QString repertoire_traductions_empaquetees()
{
    return chemin_ressources(QStringLiteral("traductions_qt"));
}

} // namespace

QString ligne_cles(const QStringList &cles)
{
    QStringList entre_guillemets;
    for (const QString &cle : cles)
        entre_guillemets << QLatin1Char('\'') + cle + QLatin1Char('\'');
    return QLatin1Char('[') + entre_guillemets.join(QStringLiteral(", ")) + QLatin1Char(']');
}

QString choisir_style(const QStringList &cles, QString *ligne)
{
    if (ligne)
        ligne->clear();
    if (cles.isEmpty())
        return QString();
    QString cle;
    if (cles.contains(QStringLiteral("Oxygen")))
        return QStringLiteral("Oxygen");
    if (cles.first() == QLatin1String("Windows") && cles.size() > 1)
        cle = cles.at(1);
    else
        cle = cles.first();
    if (ligne)
        *ligne = QStringLiteral("* Utilisation du style %1").arg(cle);
    return cle;
}

bool charger_traduction_qt(QTranslator &traducteur, const QString &nom_locale)
{
#if defined(Q_OS_WIN)
    if (!application_empaquetee())
        return false;
    return traducteur.load(QStringLiteral("qtBase_") + nom_locale, repertoire_traductions_empaquetees());
#elif defined(Q_OS_MACOS)
    Q_UNUSED(traducteur)
    Q_UNUSED(nom_locale)
    return false;
#else
    const QString nom = QStringLiteral("qt_") + nom_locale.left(2);
    if (application_empaquetee() && traducteur.load(nom, repertoire_traductions_empaquetees()))
        return true;
    // Qt's own translations as the system installed them, so that standard dialogs speak the
    // user's language in every run.
    return traducteur.load(nom, QLibraryInfo::location(QLibraryInfo::TranslationsPath));
#endif
}

void appliquer_style(QApplication &application)
{
    const QStringList cles = QStyleFactory::keys();
    imprimer(ligne_cles(cles));
#if defined(Q_OS_WIN)
    if (QStyle *style = QStyleFactory::create(QStringLiteral("windowsvista"))) {
        QApplication::setStyle(style);
        QApplication::setPalette(style->standardPalette());
        return;
    }
#endif
    Q_UNUSED(application)
    QString ligne;
    const QString cle = choisir_style(cles, &ligne);
    if (!cle.isEmpty())
        QApplication::setStyle(cle);
    if (!ligne.isEmpty())
        imprimer(ligne);
}

int lancer(int argc, char **argv)
{
    QApplication application(argc, argv);
    TAVO_GUI fenetre;
    fenetre.show();
    appliquer_style(application);
    QTranslator traducteur;
    charger_traduction_qt(traducteur, QLocale::system().name());
    application.installTranslator(&traducteur);
    return application.exec();
}

} // namespace Demarrage
