// Feeds arbitrary bytes to the class-list readers: the first byte chooses the way in.
//   0: a CSV file;
//   1: an .xlsx archive;
//   2: an .xlsx archive built around the bytes: the shared strings, a zero byte, then the
//      sheet, stored uncompressed, so that the XML readers are reached directly;
//   3: a file named .xls, its reader chosen from its content (text in any encoding, an HTML
//      page or an XML file, an archive).
// Every sheet read is then analysed: each pupil row has three clean cells and a class among the
// classes, all non-empty but for the first name of a pupil whose name could not be split, the
// classes are in strict natural order and so are the pupils' classes, the pupils of a class in
// alphabetical order, and the rows left out lie below the header in increasing order. The
// console texts are written.

#include "moteur_tavo/listes/liste_eleves.h"

#include <QBuffer>

#include <quazip.h>
#include <quazipfile.h>
#include <quazipnewinfo.h>

#include <cstdint>
#include <cstdlib>

namespace {

bool ajouter(QuaZip &zip, const QString &nom, const QByteArray &contenu)
{
    QuaZipFile fichier(&zip);
    // Method 0: stored, so that the bytes reach the reader as they are.
    if (!fichier.open(QIODevice::WriteOnly, QuaZipNewInfo(nom), nullptr, 0, 0, 0))
        return false;
    fichier.write(contenu);
    fichier.close();
    return fichier.getZipError() == 0;
}

QByteArray archive(const QByteArray &chaines, const QByteArray &feuille)
{
    QByteArray octets;
    QBuffer tampon(&octets);
    QuaZip zip(&tampon);
    if (!zip.open(QuaZip::mdCreate))
        return QByteArray();
    ajouter(zip, QStringLiteral("xl/sharedStrings.xml"), chaines);
    ajouter(zip, QStringLiteral("xl/worksheets/sheet1.xml"), feuille);
    zip.close();
    return octets;
}

void verifier(const Liste_eleves::Feuille &feuille)
{
    const Liste_eleves::Resultat r = Liste_eleves::analyser(feuille);
    if (r.issue != Liste_eleves::Resultat::Issue::reussi)
        return;
    const QCollator collation = Liste_eleves::collation_des_noms();
    for (int i = 0; i < r.eleves.size(); ++i) {
        const QStringList &eleve = r.eleves.at(i);
        if (eleve.size() != 3 || !r.classes.contains(eleve.at(2)))
            std::abort();
        for (int k = 0; k < 3; ++k) {
            const QString &cellule = eleve.at(k);
            if ((cellule.isEmpty() && (k != 1 || !r.noms_non_separes.contains(eleve)))
                || Liste_eleves::texte_propre(cellule) != cellule)
                std::abort();
        }
        if (i == 0)
            continue;
        const QStringList &avant = r.eleves.at(i - 1);
        const int classes = Liste_eleves::comparer_classes(avant.at(2), eleve.at(2));
        if (classes > 0)
            std::abort();
        if (classes == 0) {
            const int noms = collation.compare(avant.at(0), eleve.at(0));
            if (noms > 0 || (noms == 0 && collation.compare(avant.at(1), eleve.at(1)) > 0))
                std::abort();
        }
    }
    for (int i = 1; i < r.classes.size(); ++i) {
        if (Liste_eleves::comparer_classes(r.classes.at(i - 1), r.classes.at(i)) >= 0
            || Liste_eleves::comparer_classes(r.classes.at(i), r.classes.at(i - 1)) <= 0)
            std::abort();
    }
    int precedente = r.ligne_titres;
    for (const Liste_eleves::Resultat::Ligne_Ecartee &ligne : r.ecartees) {
        if (ligne.numero <= precedente || ligne.cellules.size() != 3)
            std::abort();
        precedente = ligne.numero;
    }
    (void)Liste_eleves::texte_console(r);
    (void)Liste_eleves::texte_lignes_ecartees(r);
    (void)Liste_eleves::texte_remarques(r);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    // Qt's warnings about damaged archives would only slow the run down.
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &) {});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *donnees, size_t taille)
{
    if (taille < 1)
        return 0;
    const QByteArray octets(reinterpret_cast<const char *>(donnees) + 1, int(taille - 1));
    switch (donnees[0] % 4) {
    case 0:
        verifier(Liste_eleves::lire_csv(octets));
        break;
    case 1:
        verifier(Liste_eleves::lire_xlsx(octets));
        break;
    case 3:
        verifier(Liste_eleves::lire_octets(octets, QStringLiteral("liste.xls")));
        break;
    default: {
        const int zero = octets.indexOf('\0');
        const QByteArray chaines = zero < 0 ? QByteArray() : octets.left(zero);
        const QByteArray feuille = zero < 0 ? octets : octets.mid(zero + 1);
        verifier(Liste_eleves::lire_xlsx(archive(chaines, feuille)));
        break;
    }
    }
    return 0;
}
