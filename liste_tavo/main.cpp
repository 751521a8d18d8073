// SPDX-License-Identifier: GPL-3.0-or-later
// tavorel-liste: reads one class list (.xls, .xlsx, .csv) and writes its cells on the standard
// output in the form Feuille_Cbor describes. Tavorel runs it for each list opened, with limits on
// its memory and its time (Lecture_Isolee), so that a damaged file can only end this process.
//
//   tavorel-liste [--] FICHIER     status 0: the sheet written (with the reader's refusal in it,
//                                  if any); 1: the output could not be written; 2: arguments
//   tavorel-liste --version        refused

#include "moteur_tavo/listes/feuille_cbor.h"
#include "moteur_tavo/listes/liste_eleves.h"

#include <QCoreApplication>
#include <QFile>
#include <QStringList>

#include <cstdio>

int main(int argc, char *argv[])
{
    // The application sets the locale, through which the file's name is decoded.
    QCoreApplication application(argc, argv);
    QStringList arguments = QCoreApplication::arguments().mid(1);
    if (arguments.size() == 1 && arguments.first() == QStringLiteral("--version")) {
        std::fputs("tavorel-liste " TAVOREL_VERSION "\n", stdout);
        return 0;
    }
    if (!arguments.isEmpty() && arguments.first() == QStringLiteral("--"))
        arguments.removeFirst();
    else if (!arguments.isEmpty() && arguments.first().startsWith(QLatin1Char('-')))
        arguments.clear();
    if (arguments.size() != 1) {
        std::fputs("tavorel-liste : usage : tavorel-liste [--] FICHIER\n", stderr);
        return 2;
    }
    const QByteArray octets = Feuille_Cbor::ecrire(Liste_eleves::lire_fichier(arguments.first()));
    QFile sortie;
    if (!sortie.open(stdout, QIODevice::WriteOnly) || sortie.write(octets) != octets.size()
        || !sortie.flush())
        return 1;
    return 0;
}
