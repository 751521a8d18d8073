// Feeds arbitrary bytes to the class-list readers: the first byte chooses the way in.
//   0: a CSV file;
//   1: an .xlsx archive;
//   2: an .xlsx archive built around the bytes: the shared strings, a zero byte, then the
//      sheet, stored uncompressed, so that the XML readers are reached directly.
// Every sheet read is then analysed, and the console text of a list is written.

#include "moteur_tavo/liste_eleves.h"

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

void verifier(const Liste_eleves::Feuille &feuille, Liste_eleves::Format format)
{
    const Liste_eleves::Resultat r = Liste_eleves::analyser(feuille, format);
    if (r.issue != Liste_eleves::Resultat::Issue::reussi)
        return;
    for (const QStringList &eleve : r.eleves) {
        if (eleve.size() != 3 || eleve.at(0).isEmpty() || eleve.at(1).isEmpty() || eleve.at(2).isEmpty()
            || !r.classes.contains(eleve.at(2)))
            std::abort();
    }
    (void)Liste_eleves::texte_console(r);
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
    switch (donnees[0] % 3) {
    case 0:
        verifier(Liste_eleves::lire_csv(octets), Liste_eleves::Format::Csv);
        break;
    case 1:
        verifier(Liste_eleves::lire_xlsx(octets), Liste_eleves::Format::Xlsx);
        break;
    default: {
        const int zero = octets.indexOf('\0');
        const QByteArray chaines = zero < 0 ? QByteArray() : octets.left(zero);
        const QByteArray feuille = zero < 0 ? octets : octets.mid(zero + 1);
        verifier(Liste_eleves::lire_xlsx(archive(chaines, feuille)), Liste_eleves::Format::Xlsx);
        break;
    }
    }
    return 0;
}
