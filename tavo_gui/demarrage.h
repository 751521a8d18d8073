#pragma once

#include "tavo_gui/ligne_de_commande.h"

#include <QString>
#include <QStringList>

#include <functional>

#include <optional>

class QApplication;
class QTranslator;

// The program's start-up: the command line, the application, the widget style, the main window
// and Qt's own translation, then the event loop.
namespace Demarrage {

// The style keys as one line: "['Windows', 'Fusion']".
QString ligne_cles(const QStringList &cles);

// The style chosen among `cles` (outside Windows): "Oxygen" when present; else the second key
// when the first is "Windows"; else the first key. `ligne` receives the line to print,
// "* Utilisation du style Fusion", or stays empty when none is printed (Oxygen).
// Empty text when there is no key at all.
QString choisir_style(const QStringList &cles, QString *ligne);

// Loads Qt's translation of its own texts for the locale `nom_locale` ("fr_FR") into
// `traducteur`, as the platform's rules say. True when a translation file was loaded.
bool charger_traduction_qt(QTranslator &traducteur, const QString &nom_locale);

// Applies the style rules to the running application and prints the lines on standard output,
// or adds them to `lignes` when given (printed later by the caller).
void appliquer_style(QApplication &application, QStringList *lignes = nullptr);

// What the command line asks when it needs no window: the help or the version printed on
// standard output (status 0), or a wrong argument told on standard error (status 2). Nothing
// when the program is to start.
std::optional<int> repondre_sans_fenetre(const Ligne_De_Commande::Demande &demande);

// The warning shown at start-up when the user data directory cannot keep Tavorel's files
// (`etat` as Chemin_Rep_Tempo::preparer found it), naming the folder used instead.
QString message_repertoire_inutilisable(const QString &repertoire, int etat, const QString &remplacement);

// The program once its application exists: the user data directory checked (a warning when it
// cannot be used), the one-Tavorel-per-directory lock taken (a second start says that Tavorel
// is open and ends there, status 0, touching nothing), the main window, the style and Qt's
// translation, the offer of a recovery copy left by a crash, the recovery copy started, then
// the event loop. Returns the exit status.
// `fichier`, when named on the command line, is opened once the window is up; `apres_fenetre`
// runs right after the window is shown; `une_fois_pret` runs from the event loop once the
// start-up is over (the recovery question answered, the file named on the command line opened).
// Work scheduled earlier may run sooner: reading a sequence waits for its pictures in an
// event loop of its own.
int executer(QApplication &application, const QString &fichier = QString(),
    const std::function<void()> &apres_fenetre = {}, const std::function<void()> &une_fois_pret = {});

// The whole program: returns the event loop's exit status.
int lancer(int argc, char **argv);

} // namespace Demarrage
