#include "tavo_gui/demarrage.h"

#include "affichage_tavo/dialogues.h"
#include "affichage_tavo/style_tavorel.h"
#include "config_tavo/chemin_rep_tempo.h"
#include "config_tavo/chemin_ressources.h"
#include "config_tavo/fichiers_tavo.h"
#include "config_tavo/tavo_print.h"
#include "config_tavo/verrou_instance.h"
#include "moteur_tavo/editeur/exec_seq_prof_gui.h"
#include "tavo_gui/reception_sequences.h"
#include "tavo_gui/relais_instance.h"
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

#if defined(Q_OS_WIN)
#include <windows.h>
#endif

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

// A second start while Tavorel runs in the same directory: the file named on the command line
// goes to the running window, which comes to the front; this process then ends (status 0)
// without touching the first one's files (its log, its working copies, its recovery copy).
int passer_la_main(const Verrou_Instance &verrou, const QString &repertoire, const QString &fichier)
{
#if defined(Q_OS_WIN)
    // Windows lets a program come to the front only when the one in front allows it.
    if (const qint64 detenteur = verrou.processus_detenteur())
        AllowSetForegroundWindow(DWORD(detenteur));
#else
    Q_UNUSED(verrou)
#endif
    const bool transmis = Relais_Instance::transmettre(repertoire, fichier);
    if (transmis && !fichier.isEmpty())
        return 0;
    QString texte;
    if (transmis) {
        texte = QStringLiteral(
            "Tavorel est déjà ouvert sur cet ordinateur : sa fenêtre vient d'être ramenée au "
            "premier plan.\n"
            "Un seul Tavorel à la fois peut travailler sur vos séquences.");
    } else if (fichier.isEmpty()) {
        texte = QStringLiteral("Tavorel est déjà ouvert sur cet ordinateur.\n"
                               "Utilisez la fenêtre de Tavorel déjà ouverte : un seul Tavorel à la fois "
                               "peut travailler sur vos séquences.");
    } else {
        texte = QStringLiteral(
            "Tavorel est déjà ouvert sur cet ordinateur, mais la séquence %1 n'a pas pu lui "
            "être transmise.\n"
            "Ouvrez-la depuis la fenêtre de Tavorel déjà ouverte : onglet « Séquence prof », "
            "mode « Charger une ancienne séquence (mode edition) », bouton « Ouvrir ».")
                    .arg(QDir::toNativeSeparators(fichier));
    }
    Dialogues::information(nullptr, QStringLiteral("Tavorel"), texte);
    return 0;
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
    if (QStyleFactory::keys().contains(QStringLiteral("windowsvista"), Qt::CaseInsensitive)) {
        auto *style = new Style_Tavorel(QStringLiteral("windowsvista"));
        QApplication::setStyle(style);
        QApplication::setPalette(style->standardPalette());
        return;
    }
#endif
    Q_UNUSED(application)
    QString ligne;
    const QString cle = choisir_style(cles, &ligne);
    // The chosen style, with the program's focus marks (Style_Tavorel).
    if (!cle.isEmpty())
        QApplication::setStyle(new Style_Tavorel(cle));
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

QString message_repertoire_inutilisable(const QString &repertoire, int etat, const QString &remplacement)
{
    QString raison;
    switch (static_cast<Chemin_Rep_Tempo::Etat>(etat)) {
    case Chemin_Rep_Tempo::Etat::pas_un_dossier:
        raison = QStringLiteral("un fichier porte déjà ce nom");
        break;
    case Chemin_Rep_Tempo::Etat::creation_impossible:
        raison = QStringLiteral("il n'a pas pu être créé");
        break;
    default:
        raison = QStringLiteral("il n'est pas permis d'y écrire");
        break;
    }
    return QStringLiteral("Le dossier de Tavorel %1 ne peut pas être utilisé : %2.\n\n"
                          "Le journal des messages, les réglages et les copies de secours seront "
                          "enregistrés dans le dossier %3 à la place.")
        .arg(QDir::toNativeSeparators(repertoire), raison, QDir::toNativeSeparators(remplacement));
}

int executer(QApplication &application, const QString &fichier, const std::function<void()> &apres_fenetre,
    const std::function<void()> &une_fois_pret)
{
    // Qt's own texts (the buttons of the boxes below) in the user's language from the start.
    QTranslator traducteur;
    charger_traduction_qt(traducteur, QLocale::system().name());
    application.installTranslator(&traducteur);

    const Chemin_Rep_Tempo rep_tavo;
    const Chemin_Rep_Tempo::Etat etat = rep_tavo.preparer();
    QString rep_verrou = rep_tavo.chemin_tempo();
    if (etat != Chemin_Rep_Tempo::Etat::utilisable) {
        // Every file step falls back on the working directory: the teacher is told where.
        rep_verrou = repertoire_de_travail();
        Dialogues::avertissement(nullptr, QStringLiteral("Tavorel"),
            message_repertoire_inutilisable(rep_tavo.chemin_tempo(), int(etat), rep_verrou));
    }

    Verrou_Instance verrou(rep_verrou);
    if (verrou.prendre() == Verrou_Instance::Etat::deja_pris)
        return passer_la_main(verrou, rep_verrou, fichier);

    // The style is set before the window is built (nothing is drawn before the event loop
    // runs, so the window shows in the same style, and its widgets are styled once instead of
    // twice); its lines are printed once the window is shown, as ever.
    QStringList lignes_style;
    appliquer_style(application, &lignes_style);
    TAVO_GUI fenetre;
    // What an earlier run left, cleared once before anything is shown.
    TAVO_Sequence_Prof::menage_au_demarrage();
    // A second start in this directory hands its file over to this window.
    Relais_Instance relais(rep_verrou);
    Reception_Sequences reception(fenetre);
    if (verrou.etat() == Verrou_Instance::Etat::pris) {
        QObject::connect(
            &relais, &Relais_Instance::ouverture_demandee, &reception, &Reception_Sequences::recevoir);
        QObject::connect(&relais, &Relais_Instance::premier_plan_demande, &reception,
            &Reception_Sequences::ramener_au_premier_plan);
        if (!relais.ecouter())
            TAVO_Print(
                QStringLiteral("Les séquences ouvertes par un second lancement de Tavorel ne pourront pas "
                               "être reçues : %1")
                    .arg(relais.erreur()));
    }
    if (etat != Chemin_Rep_Tempo::Etat::utilisable)
        TAVO_Print(message_repertoire_inutilisable(rep_tavo.chemin_tempo(), int(etat), rep_verrou));
    if (verrou.etat() == Verrou_Instance::Etat::impossible)
        TAVO_Print(QStringLiteral("Le verrou %1 n'a pas pu être posé.").arg(verrou.chemin()));
    fenetre.show();
    for (const QString &ligne : qAsConst(lignes_style))
        imprimer(ligne);
    if (apres_fenetre)
        apres_fenetre();

    fenetre.sequence_prof()->proposer_recuperation();
    fenetre.sequence_prof()->activer_copie_de_secours();
    // A file named on the command line opens once the window is up, as if the teacher had
    // chosen it in the editor.
    if (!fichier.isEmpty())
        QTimer::singleShot(0, &fenetre, [&fenetre, chemin = fichier] { fenetre.ouvrir_sequence(chemin); });
    if (une_fois_pret)
        QTimer::singleShot(0, &fenetre, une_fois_pret);
    return application.exec();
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
#else
    const bool sans_opengl = false;
#endif
    QApplication application(argc, argv);
    QGuiApplication::setDesktopFileName(QStringLiteral(TAVOREL_ID));
    // Qt has now taken the options that are its own (-platform, -style…): what is left is ours.
    const Ligne_De_Commande::Demande demande = Ligne_De_Commande::analyser(QCoreApplication::arguments());
    if (const std::optional<int> statut = repondre_sans_fenetre(demande))
        return *statut;
    return executer(application, demande.fichier, [sans_opengl] {
        // The first window is made: Qt has read the variable.
        if (sans_opengl)
            qunsetenv("QT_XCB_GL_INTEGRATION");
    });
}

} // namespace Demarrage
