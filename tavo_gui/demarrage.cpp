#include "tavo_gui/demarrage.h"

#include "config_tavo/chemin_ressources.h"
#include "tavo_gui/ligne_de_commande.h"
#include "tavo_gui/tavo_gui.h"

#include <QApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QLocale>
#include <QStyle>
#include <QStyleFactory>
#include <QTimer>
#include <QTranslator>

#include <cstdio>
#include <optional>

namespace Demarrage {

namespace {

void imprimer(const QString &ligne)
{
    std::fputs(ligne.toLocal8Bit().constData(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

// Texts for the terminal: UTF-8 whatever the locale, as terminals read them today.
void ecrire(std::FILE *flux, const QString &texte)
{
    std::fputs(texte.toUtf8().constData(), flux);
    std::fflush(flux);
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

void appliquer_style(QApplication &application, QStringList *lignes)
{
    const auto sortie = [lignes](const QString &ligne) {
        if (lignes)
            *lignes << ligne;
        else
            imprimer(ligne);
    };
    const QStringList cles = QStyleFactory::keys();
    sortie(ligne_cles(cles));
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
        sortie(ligne);
}

std::optional<int> repondre_sans_fenetre(const Ligne_De_Commande::Demande &demande)
{
    using Action = Ligne_De_Commande::Demande::Action;
    switch (demande.action) {
    case Action::aide:
        ecrire(stdout, Ligne_De_Commande::texte_aide());
        return 0;
    case Action::version:
        ecrire(stdout, Ligne_De_Commande::texte_version());
        return 0;
    case Action::erreur:
        ecrire(stderr,
            QStringLiteral("tavorel : %1\nEssayez « tavorel --help » pour en savoir plus.\n")
                .arg(demande.erreur));
        return 2;
    case Action::demarrer:
        break;
    }
    return std::nullopt;
}

int lancer(int argc, char **argv)
{
    // Help and version are answered before anything is shown, so that they need no display.
    {
        const Ligne_De_Commande::Demande demande
            = Ligne_De_Commande::analyser(Ligne_De_Commande::arguments_bruts(argc, argv));
        if (demande.action != Ligne_De_Commande::Demande::Action::erreur)
            if (const std::optional<int> statut = repondre_sans_fenetre(demande))
                return *statut;
    }
#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
    // Tavorel draws everything with the processor: the X11 OpenGL integration, which Qt loads
    // with the first window (and the system's OpenGL drivers with it), is left out unless the
    // user asks for one. The programs Tavorel starts do not inherit this choice (see below).
    const bool sans_opengl = !qEnvironmentVariableIsSet("QT_XCB_GL_INTEGRATION");
    if (sans_opengl)
        qputenv("QT_XCB_GL_INTEGRATION", "none");
#endif
    QApplication application(argc, argv);
    QGuiApplication::setDesktopFileName(QStringLiteral(TAVOREL_ID));
    // Qt has now taken the options that are its own (-platform, -style…): what is left is ours.
    const Ligne_De_Commande::Demande demande = Ligne_De_Commande::analyser(QCoreApplication::arguments());
    if (const std::optional<int> statut = repondre_sans_fenetre(demande))
        return *statut;

    // The style is set before the window is built (nothing is drawn before the event loop
    // runs, so the window shows in the same style, and its widgets are styled once instead of
    // twice); its lines are printed once the window is shown, as ever.
    QStringList lignes_style;
    appliquer_style(application, &lignes_style);
    TAVO_GUI fenetre;
    fenetre.show();
    for (const QString &ligne : qAsConst(lignes_style))
        imprimer(ligne);
#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
    // The first window is made: Qt has read the variable.
    if (sans_opengl)
        qunsetenv("QT_XCB_GL_INTEGRATION");
#endif
    QTranslator traducteur;
    charger_traduction_qt(traducteur, QLocale::system().name());
    application.installTranslator(&traducteur);
    // A file named on the command line opens once the window is up, as if the teacher had
    // chosen it in the editor.
    if (!demande.fichier.isEmpty())
        QTimer::singleShot(
            0, &fenetre, [&fenetre, chemin = demande.fichier] { fenetre.ouvrir_sequence(chemin); });
    return application.exec();
}

} // namespace Demarrage
