// SPDX-License-Identifier: GPL-3.0-or-later
// Stands for `tavorel-liste` in the tests: what it does is named by TAVOREL_LECTEUR_MODE.
//   feuille            the sheet Nom, Prénom, Classe / DUPONT, Hugo, 5A, as the reader gives it
//   plante             a segmentation fault
//   avorte             abort()
//   boucle             computes without end (the processor-time limit ends it)
//   dort               waits without end, as on a FIFO (the clock ends it)
//   memoire            takes memory 16 MiB at a time (the address-space limit ends it; it gives
//                      up by itself at 2 GiB, handing the sheet back, so that a missing limit
//                      fails the test and not the machine)
//   deluge             writes without end on its standard output (the output limit ends it)
//   deluge_erreurs     writes 256 MiB on its standard error, then the sheet
//   charabia           writes bytes that are no CBOR
//   octets_en_trop     the sheet, then one byte more
//   code               ends with the status 3

#include "moteur_tavo/listes/feuille_cbor.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>

namespace {

QByteArray feuille()
{
    const auto texte = [](const char *t) {
        Liste_eleves::Cellule c;
        c.genre = Liste_eleves::Cellule::Genre::texte;
        c.texte = QString::fromUtf8(t);
        return c;
    };
    Liste_eleves::Feuille f;
    f.colonnes = 3;
    f.lignes << QList<Liste_eleves::Cellule> { texte("Nom"), texte("Prénom"), texte("Classe") }
             << QList<Liste_eleves::Cellule> { texte("DUPONT"), texte("Hugo"), texte("5A") };
    return Feuille_Cbor::ecrire(f);
}

int ecrire(const QByteArray &octets)
{
    return std::fwrite(octets.constData(), 1, size_t(octets.size()), stdout) == size_t(octets.size())
            && std::fflush(stdout) == 0
        ? 0
        : 1;
}

} // namespace

int main()
{
    const QByteArray mode = qgetenv("TAVOREL_LECTEUR_MODE");
    if (mode == "plante")
        std::raise(SIGSEGV);
    if (mode == "avorte")
        std::abort();
    if (mode == "boucle") {
        volatile unsigned long n = 0;
        for (;;)
            n = n + 1;
    }
    if (mode == "dort") {
        for (;;)
            std::this_thread::sleep_for(std::chrono::seconds(60));
    }
    if (mode == "memoire") {
        const size_t bloc = size_t(16) << 20;
        for (size_t pris = 0; pris < (size_t(2) << 30); pris += bloc) {
            char *p = static_cast<char *>(std::malloc(bloc));
            if (!p)
                std::abort();
            std::memset(p, 1, bloc);
        }
        return ecrire(feuille());
    }
    if (mode == "deluge") {
        const QByteArray bloc(1 << 20, 'x');
        for (;;) {
            if (ecrire(bloc) != 0)
                return 1;
        }
    }
    if (mode == "deluge_erreurs") {
        const QByteArray bloc(1 << 20, 'x');
        for (int i = 0; i < 256; ++i)
            std::fwrite(bloc.constData(), 1, size_t(bloc.size()), stderr);
        return ecrire(feuille());
    }
    if (mode == "charabia")
        return ecrire(QByteArray("Nom;Prénom;Classe\nDUPONT;Hugo;5A\n"));
    if (mode == "octets_en_trop")
        return ecrire(feuille() + QByteArray(1, '\0'));
    if (mode == "code")
        return 3;
    return ecrire(feuille());
}
