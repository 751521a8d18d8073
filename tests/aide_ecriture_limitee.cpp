// SPDX-License-Identifier: GPL-3.0-or-later
// Writes one kind of Tavorel file under a file-size limit, the way a nearly full disk lets a write
// begin and then stops it: `aide_ecriture_limitee <limit in bytes, 0 for none> <kind> <arguments>`.
// SIGXFSZ is ignored, so that a write past the limit fails with EFBIG instead of killing the
// process; the limit and the ignored signal go to the programs it starts (the PDF converters).
// Prints "reussi", or "echec" and the French reason on the next line.
//
// Kinds:
//   sequence <path> <choisie|du_programme>   the sequence file / its dated copy
//   secours <path>                           the recovery copy
//   reglage <first name> <bytes>             a settings file (user data directory, else working
//                                            directory)
//   historique <dated copy> <destination>    the history dialog's restored copy
//   copie_travail <name>                     a working copy of the editor's page 6
//   pdf                                      the pupils' sheet from the prepared HTML and options

#include "aide_enregistrements.h"

#include "config_tavo/chemin_rep_tempo.h"
#include "config_tavo/config_seq_prof.h"
#include "config_tavo/fichiers_tavo.h"
#include "config_tavo/reglages.h"
#include "config_tavo/tempo_ecriture.h"
#include "moteur_tavo/editeur/copie_de_secours.h"
#include "moteur_tavo/images/copies_de_travail.h"
#include "moteur_tavo/rendu/calcul_thread_seq_prof.h"
#include "tavo_gui/historique.h"

#include <QApplication>

#include <csignal>
#include <cstdio>
#include <sys/resource.h>

namespace {

// The record every sequence kind writes: six real pictures, some hundreds of kilobytes.
QVariantList enregistrement_de_l_aide()
{
    QList<QByteArray> jpegs;
    for (quint32 i = 0; i < 6; ++i)
        jpegs << jpeg_de_test(600, 400, 40 + i);
    return enregistrement_complet(QStringLiteral("Nouveau titre"), jpegs);
}

int dire(const Ecriture_Sure::Resultat &resultat)
{
    if (resultat)
        std::puts("reussi");
    else
        std::printf("echec\n%s\n", resultat.raison().toUtf8().constData());
    return 0;
}

int dire(bool reussi, const QString &raison)
{
    if (reussi)
        std::puts("reussi");
    else
        std::printf("echec\n%s\n", raison.toUtf8().constData());
    return 0;
}

} // namespace

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() < 3)
        return 2;
    const rlim_t limite = arguments.at(1).toULongLong();
    const QString genre = arguments.at(2);
    const QString a = arguments.value(3);
    const QString b = arguments.value(4);

    // The record and the pictures are made before the limit applies: only the write meets it.
    QVariantList enregistrement;
    QByteArray jpeg;
    if (genre == QLatin1String("sequence") || genre == QLatin1String("secours"))
        enregistrement = enregistrement_de_l_aide();
    if (genre == QLatin1String("copie_travail"))
        jpeg = jpeg_de_test(700, 500, 3);

    std::signal(SIGXFSZ, SIG_IGN);
    if (limite > 0) {
        rlimit r {};
        r.rlim_cur = limite;
        r.rlim_max = RLIM_INFINITY;
        if (setrlimit(RLIMIT_FSIZE, &r) != 0)
            return 3;
    }

    if (genre == QLatin1String("sequence"))
        return dire(Config_Seq_Prof().ecrire(enregistrement, a,
            b == QLatin1String("du_programme") ? Ecriture_Sure::Cible::du_programme
                                               : Ecriture_Sure::Cible::choisie));
    if (genre == QLatin1String("secours"))
        return dire(Copie_De_Secours::ecrire(enregistrement, a));
    if (genre == QLatin1String("reglage")) {
        const Tempo_ecriture ecriture(Chemin_Rep_Tempo().chemin_tempo(), repertoire_de_travail(), a,
            Reglages::second_nom(a), Reglages::suffixe, QString(b.toInt(), QLatin1Char('x')));
        return dire(ecriture.reussi(), ecriture.resultat().raison());
    }
    if (genre == QLatin1String("historique"))
        return dire(Historique::copier_avec_metadonnees(a, b));
    if (genre == QLatin1String("copie_travail")) {
        Ecriture_Sure::Resultat resultat;
        const bool ecrit = Copies_De_Travail::ecrire_fichier_tempo(jpeg, a, &resultat).has_value();
        return dire(ecrit, resultat.raison());
    }
    if (genre == QLatin1String("pdf")) {
        // A pupils' sheet of two hundred paragraphs, its PDF at `a`.
        Document_A_Rendre document;
        document.html = QStringLiteral("<html><body>");
        for (int i = 0; i < 200; ++i)
            document.html
                += QStringLiteral("<p>Paragraphe %1 : les élèves observent le portrait.</p>").arg(i);
        document.html += QStringLiteral("</body></html>");
        document.options.chemin_pdf = a;
        CalculThreadSeqProf calcul(Genre_Fiche::Eleve, document);
        QString raison;
        bool fini = false;
        // Emitted on the worker's thread, taken there: the worker is waited for below.
        QObject::connect(
            &calcul, &CalculThreadSeqProf::echec, &calcul, [&raison](const QString &r) { raison = r; },
            Qt::DirectConnection);
        QObject::connect(
            &calcul, &CalculThreadSeqProf::fini, &calcul, [&fini](bool) { fini = true; },
            Qt::DirectConnection);
        calcul.start();
        calcul.wait();
        return dire(fini, raison);
    }
    return 2;
}
