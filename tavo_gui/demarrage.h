#pragma once

#include "tavo_gui/ligne_de_commande.h"

#include <QString>
#include <QStringList>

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

// The whole program: returns the event loop's exit status.
int lancer(int argc, char **argv);

} // namespace Demarrage
