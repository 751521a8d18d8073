#include "moteur_tavo/rendu/calcul_thread_seq_prof.h"

#include "config_tavo/chemin_rep_tempo.h"
#include "config_tavo/reglages.h"
#include "config_tavo/tavo_print.h"
#include "moteur_tavo/rendu/rendu_pdf_webengine.h"
#include "moteur_tavo/rendu/traitement_image_pour_visionnage.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>

namespace {

// "« 5B » (reason) ; « 10 » (reason)": the documents of a series that failed.
QString documents_en_echec(const QStringList &noms, const QStringList &raisons)
{
    QStringList lesquels;
    for (int i = 0; i < noms.size(); ++i)
        lesquels << QStringLiteral("« %1 » (%2)").arg(noms.at(i), raisons.value(i));
    return lesquels.join(QStringLiteral(" ; "));
}

} // namespace

CalculThreadSeqProf::CalculThreadSeqProf(
    Genre_Fiche genre, const Document_A_Rendre &document, QObject *parent)
    : QThread(parent)
    , m_genre(genre)
    , m_documents { document }
{ }

CalculThreadSeqProf::CalculThreadSeqProf(
    Genre_Fiche genre, const QList<Document_A_Rendre> &documents, QObject *parent)
    : QThread(parent)
    , m_genre(genre)
    , m_documents(documents)
    , m_serie(true)
{ }

void CalculThreadSeqProf::arreter()
{
    stop.store(true);
}

void CalculThreadSeqProf::run()
{
    QElapsedTimer chrono;
    chrono.start();
    QString raison;
    QStringList echecs;
    QStringList raisons;
    const bool reussi = !m_serie ? travail(&raison) : travail_serie(&raison, &echecs, &raisons);
    if (stop.load())
        return;
    if (!reussi) {
        TAVO_Print(QStringLiteral("Échec du traitement : ") + raison);
        emit echec(raison);
        return;
    }
    TAVO_Print(QStringLiteral("Secondes écoulées : ")
        + QString::number(double(chrono.nsecsElapsed()) / 1e9, 'f', 2));
    TAVO_Print(QStringLiteral(" "));
    TAVO_Print(QStringLiteral("# ") + QString(80, QLatin1Char('=')) + QStringLiteral(" #"));
    if (!echecs.isEmpty()) {
        const int faits = int(m_documents.size() - echecs.size());
        const QString total = QString::number(m_documents.size());
        QString bilan = faits == 1
            ? QStringLiteral("Traitement terminé : 1 feuille sur %1 a été faite ; ").arg(total)
            : QStringLiteral("Traitement terminé : %1 feuilles sur %2 ont été faites ; ")
                  .arg(faits)
                  .arg(total);
        if (echecs.size() == 1) {
            bilan += QStringLiteral("la feuille « %1 » n'a pas pu être faite (%2).")
                         .arg(echecs.first(), raisons.first());
        } else {
            bilan += QStringLiteral("ces feuilles n'ont pas pu être faites : %1.")
                         .arg(documents_en_echec(echecs, raisons));
        }
        emit fini_en_partie(bilan);
        return;
    }
    emit fini(stop.load());
}

bool CalculThreadSeqProf::travail(QString *raison)
{
    const Document_A_Rendre &document = m_documents.first();
    const std::optional<Rendu_Pdf::Options_Rendu> options
        = Rendu_Pdf::options_du_document(m_genre, document.options, raison);
    if (!options || !convertir_document(*options, document.html, raison))
        return false;
    m_pdf_fait = options->chemin_pdf;
    return apercu(options->chemin_pdf, raison);
}

bool CalculThreadSeqProf::travail_serie(QString *raison, QStringList *echecs, QStringList *raisons)
{
    const int total = int(m_documents.size());
    int dernier_fait = -1;
    for (int i = 0; i < total; ++i) {
        if (stop.load())
            return false;
        const Document_A_Rendre &document = m_documents.at(i);
        emit document_commence(i + 1, total, document.nom);
        QString raison_document;
        const std::optional<Rendu_Pdf::Options_Rendu> options
            = Rendu_Pdf::options_du_document(m_genre, document.options, &raison_document);
        if (options && convertir_document(*options, document.html, &raison_document)) {
            dernier_fait = i;
            m_pdf_fait = options->chemin_pdf;
            continue;
        }
        if (stop.load())
            return false;
        TAVO_Print(QStringLiteral("La feuille « %1 » n'a pas pu être faite : %2")
                       .arg(document.nom, raison_document));
        *echecs << document.nom;
        *raisons << raison_document;
    }
    if (dernier_fait < 0) {
        // The same reason for all (a missing program) is said once; else each sheet with its own.
        QStringList distinctes = *raisons;
        distinctes.removeDuplicates();
        if (distinctes.size() == 1) {
            *raison = distinctes.first();
        } else {
            *raison = QStringLiteral("aucune des %1 feuilles n'a pu être faite : %2")
                          .arg(QString::number(total), documents_en_echec(*echecs, *raisons));
        }
        return false;
    }
    // The preview tab names the PDF of the options file: the one it shows.
    Reglages::ecrire(Rendu_Pdf::nom_options(m_genre),
        Rendu_Pdf::texte_options(Rendu_Pdf::valeurs_fichier(m_genre, m_documents.at(dernier_fait).options)));
    return apercu(m_pdf_fait, raison);
}

bool CalculThreadSeqProf::convertir_document(
    const Rendu_Pdf::Options_Rendu &options, const QString &html, QString *raison)
{
    // Chosen for each sheet: wkhtmltopdf where it is installed, else the WebEngine helper.
    const std::optional<Rendu_Pdf::Programme_Rendu> programme = Rendu_Pdf::choisir_moteur(raison);
    if (!programme)
        return false;
    if (!Rendu_Pdf::pdf_inscriptible(options.chemin_pdf)) {
        *raison = QStringLiteral("le PDF ne peut pas être écrit à l'emplacement %1").arg(options.chemin_pdf);
        return false;
    }
    // The PDF is made beside the teacher's file, under a name she will not take for hers, and
    // replaces her file only once it is whole: a full disk or a stop leaves her earlier PDF as it
    // was. The file in the making goes with `en_cours` on every failure and on a stop.
    const bool existait
        = QFileInfo(Ecriture_Sure::fichier_vise(options.chemin_pdf, Ecriture_Sure::Cible::choisie)).isFile();
    Ecriture_Sure::Fichier_En_Cours en_cours(options.chemin_pdf, Ecriture_Sure::Cible::choisie);
    if (!en_cours.creation()) {
        *raison = Rendu_Pdf::pdf_non_ecrit(options.chemin_pdf, en_cours.creation(), existait);
        return false;
    }
    Rendu_Pdf::Options_Rendu vers_en_cours = options;
    vers_en_cours.chemin_pdf = en_cours.chemin();

    bool fait = false;
    bool entete_par_programme = false;
    if (programme->moteur == Rendu_Pdf::Moteur::Wkhtmltopdf) {
        entete_par_programme = Rendu_Pdf::wkhtmltopdf_avec_qt_patche(programme->chemin);
        fait = !stop.load()
            && Rendu_Pdf::convertir(
                programme->chemin, vers_en_cours, html, entete_par_programme, &stop, raison);
    } else
        fait = Rendu_Pdf::convertir_par_webengine(programme->chemin, vers_en_cours, html, &stop, raison);
    if (stop.load())
        return false;
    if (fait)
        TAVO_Print(QStringLiteral("PDF produit par ") + Rendu_Pdf::description(*programme));
    // Checked before the stamping too: qpdf would rebuild a PDF cut short into one that looks whole.
    Ecriture_Sure::Resultat ecrit;
    fait = fait && Rendu_Pdf::pdf_complet(en_cours.chemin(), raison)
        && (entete_par_programme
            || Rendu_Pdf::apposer_entete_et_pied(en_cours.chemin(), options, raison, &ecrit))
        && Rendu_Pdf::pdf_complet(en_cours.chemin(), raison);
    if (stop.load())
        return false;
    if (fait) {
        ecrit = en_cours.mettre_en_place();
    } else if (ecrit) {
        // A converter that cannot write says so in its own words, or not at all: the folder itself
        // tells whether room or rights were lacking (what the converter wrote, and a margin).
        const qint64 deja = QFileInfo(en_cours.chemin()).size();
        en_cours.abandonner();
        const Ecriture_Sure::Resultat essai = Ecriture_Sure::essayer(
            QFileInfo(Ecriture_Sure::fichier_vise(options.chemin_pdf, Ecriture_Sure::Cible::choisie))
                .absolutePath(),
            deja + (qint64(1) << 20));
        if (essai.cause == Ecriture_Sure::Cause::place || essai.cause == Ecriture_Sure::Cause::refus)
            ecrit = essai;
    }
    if (!ecrit) {
        *raison = Rendu_Pdf::pdf_non_ecrit(options.chemin_pdf, ecrit, existait);
        return false;
    }
    if (!fait) {
        // The reasons name the PDF the teacher chose, not the file it was being made in.
        raison->replace(vers_en_cours.chemin_pdf, options.chemin_pdf);
        raison->replace(
            QDir::toNativeSeparators(vers_en_cours.chemin_pdf), QDir::toNativeSeparators(options.chemin_pdf));
        if (existait)
            *raison += QStringLiteral(" ; le PDF qui se trouvait à cet emplacement est intact");
        return false;
    }
    return !stop.load();
}

bool CalculThreadSeqProf::apercu(const QString &chemin_pdf, QString *raison)
{
    const QString repertoire = Chemin_Rep_Tempo().chemin_tempo();
    Rendu_Pdf::supprimer_images_de_pages();
    if (!Rendu_Pdf::rasteriser(chemin_pdf, repertoire, &stop, raison))
        return false;
    if (stop.load())
        return false;

    const Traitement_Image_Pour_Visionnage assemblage(repertoire, &stop);
    if (!assemblage.reussi()) {
        *raison = assemblage.erreur();
        return false;
    }
    return true;
}
