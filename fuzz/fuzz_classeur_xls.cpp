// SPDX-License-Identifier: GPL-3.0-or-later
// Feeds arbitrary bytes to the .xls path as the program takes it: each input is written to a
// temporary file named "liste.xls", which is read by what `tavorel-liste` runs
// (Liste_eleves::lire_fichier: the reader chosen from the content, FreeXL for a compound file),
// in this process, so that a crash inside FreeXL is seen (in Tavorel it ends the reading process
// only). The sheet then travels the form tavorel-liste hands it back in, and must come back the
// same. (What the tab makes of a sheet is fuzz_liste_eleves' part.)

#include "moteur_tavo/listes/feuille_cbor.h"
#include "moteur_tavo/listes/liste_eleves.h"

#include <QFile>
#include <QTemporaryDir>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <memory>

namespace {

std::unique_ptr<QTemporaryDir> dossier;
QString chemin;

// Equal, or both not a number.
bool memes_nombres(double a, double b)
{
    return a == b || (std::isnan(a) && std::isnan(b));
}

bool memes_cellules(const Liste_eleves::Feuille &a, const Liste_eleves::Feuille &b)
{
    if (a.colonnes != b.colonnes || a.erreur != b.erreur || a.lignes.size() != b.lignes.size())
        return false;
    for (int l = 0; l < a.lignes.size(); ++l) {
        const QList<Liste_eleves::Cellule> &x = a.lignes.at(l);
        const QList<Liste_eleves::Cellule> &y = b.lignes.at(l);
        if (x.size() != y.size())
            return false;
        for (int c = 0; c < x.size(); ++c) {
            if (x.at(c).genre != y.at(c).genre)
                return false;
            const bool nombre = x.at(c).genre == Liste_eleves::Cellule::Genre::nombre;
            if (nombre && !memes_nombres(x.at(c).nombre, y.at(c).nombre))
                return false;
            if (!nombre && x.at(c).texte != y.at(c).texte)
                return false;
        }
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &) {});
    dossier = std::make_unique<QTemporaryDir>();
    if (!dossier->isValid())
        std::abort();
    chemin = dossier->filePath(QStringLiteral("liste.xls"));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *donnees, size_t taille)
{
    {
        QFile fichier(chemin);
        if (!fichier.open(QIODevice::WriteOnly | QIODevice::Truncate)
            || fichier.write(reinterpret_cast<const char *>(donnees), qint64(taille)) != qint64(taille))
            std::abort();
    }
    const Liste_eleves::Feuille feuille = Liste_eleves::lire_fichier(chemin);
    QString raison;
    const std::optional<Liste_eleves::Feuille> retour
        = Feuille_Cbor::lire(Feuille_Cbor::ecrire(feuille), &raison);
    if (!retour || !memes_cellules(feuille, *retour))
        std::abort();
    return 0;
}
