#include "moteur_tavo/html/html_outils.h"

#include "config_tavo/codec_sequence.h"
#include "config_tavo/enregistrement_sequence.h"
#include "config_tavo/fichiers_tavo.h"
#include "config_tavo/reglages.h"
#include "moteur_tavo/html/typographie.h"
#include "pdf_tavo/demande_pdf.h"

#include <QDir>
#include <QFileInfo>
#include <QUrl>

#include <limits>

namespace Html_outils {

namespace {

const QString saut = QStringLiteral("<br />");

} // namespace

QString echapper(const QString &texte)
{
    QString sortie;
    sortie.reserve(texte.size());
    for (const QChar c : texte) {
        if (c == QLatin1Char('&'))
            sortie += QLatin1String("&amp;");
        else if (c == QLatin1Char('<'))
            sortie += QLatin1String("&lt;");
        else if (c == QLatin1Char('>'))
            sortie += QLatin1String("&gt;");
        else
            sortie += c;
    }
    return sortie;
}

QString echapper_avec_sauts(const QString &texte)
{
    return echapper(texte).replace(QLatin1Char('\n'), saut);
}

bool forme_texte(const QVariant &valeur, QString *sortie)
{
    if (Enregistrement::est_texte(valeur)) {
        *sortie = valeur.toString();
        return true;
    }
    if (Enregistrement::est_entier(valeur)) {
        *sortie = valeur.type() == QVariant::ULongLong ? QString::number(valeur.toULongLong())
                                                       : QString::number(valeur.toLongLong());
        return true;
    }
    return false;
}

QString texte_echappe(const QVariant &valeur, const QString &quoi)
{
    QString texte;
    if (!forme_texte(valeur, &texte))
        throw Donnees_invalides { quoi + QStringLiteral(" : un texte est attendu.") };
    return echapper(texte);
}

QVariantList liste_de(const QVariant &valeur, int taille_minimale, const QString &quoi)
{
    if (!Enregistrement::est_liste(valeur))
        throw Donnees_invalides { quoi + QStringLiteral(" : une liste est attendue.") };
    const QVariantList liste = valeur.toList();
    if (liste.size() < taille_minimale)
        throw Donnees_invalides { quoi
            + QStringLiteral(" : %1 éléments au moins sont attendus.").arg(taille_minimale) };
    return liste;
}

qint64 nombre_entier(const QVariant &valeur, const QString &quoi)
{
    if (Enregistrement::est_entier(valeur)) {
        if (valeur.type() == QVariant::ULongLong
            && valeur.toULongLong() > static_cast<quint64>(std::numeric_limits<qint64>::max()))
            throw Donnees_invalides { quoi + QStringLiteral(" : nombre trop grand.") };
        return valeur.toLongLong();
    }
    bool ok = false;
    const qint64 nombre = Enregistrement::texte(valeur).trimmed().toLongLong(&ok);
    if (!Enregistrement::est_texte(valeur) || !ok)
        throw Donnees_invalides { quoi + QStringLiteral(" : un nombre entier est attendu.") };
    return nombre;
}

QString source_fichier(const QString &chemin)
{
    if (chemin.isEmpty())
        return QString();
    const QString absolu = QDir::isAbsolutePath(chemin) ? chemin : QFileInfo(chemin).absoluteFilePath();
    // An apostrophe is encoded too, so that the value holds whatever quotes its attribute.
    return QUrl::fromLocalFile(absolu)
        .toString(QUrl::FullyEncoded)
        .replace(QLatin1Char('\''), QLatin1String("%27"))
        .toHtmlEscaped();
}

QString nom_de_fichier(const QString &chemin)
{
    return QFileInfo(chemin).fileName();
}

QString longueur_imprimee(double millimetres)
{
    return QString::number(millimetres / Demande_Pdf::zoom_par_defaut, 'f', 2) + QStringLiteral("mm");
}

QString regles_communes()
{
    // A table does not inherit the body's line height in quirks mode: both are set.
    return QStringLiteral(
        "body, table { line-height: 1.25; } "
        "table[cellpadding=\"0.5\"] td, table[cellpadding=\"1\"] td { padding: 1.5px 2px; } "
        "thead { display: table-header-group; }");
}

QString entete(const QString &regles_style)
{
    return QStringLiteral("<html><head><title></title>\n"
                          "<style type=\"text/css\">\n")
        + regles_style + QLatin1Char('\n') + regles_communes()
        + QStringLiteral("\n</style>\n"
                         "</head>\n"
                         "<body><meta http-equiv=\"Content-Type\" content=\"text/html; charset=UTF-8\">\n");
}

QString table(const QString &cellpadding, int indentation, const QString &suite, const QStringList &cellules)
{
    QString html = QStringLiteral("<table width=\"100%\" cellpadding=\"") + cellpadding
        + QStringLiteral("\"\n") + QString(indentation, QLatin1Char(' ')) + suite
        + QStringLiteral("\n<tr>\n");
    for (const QString &cellule : cellules)
        html += cellule + QLatin1Char('\n');
    return html + QStringLiteral("</tr>\n</table>\n");
}

Rubriques rubriques_de(const Sequence &s, Guillemets forme)
{
    Rubriques r;
    r.niv_de_classe = s.classe;
    r.nbre_seances = s.duree;
    r.titre_prog = quote_specifique(s.progression, forme);
    r.num_seq = s.sequence;
    r.incitation = quote_specifique(s.incitation, forme);
    r.demande = s.demande;
    r.notions_abordees = s.notions;
    r.consignes = s.consignes;
    r.contraintes = s.contraintes;
    r.entree_principal_programme = s.entree_principale_prog;
    r.questionnement = s.questionnement;
    r.que_vont_app_les_elev = s.que_vont_app_eleves;
    r.l_champ_pratiqu_plast = Codec_Sequence::liste(s.champs_pratique);
    r.l_question_dens = Codec_Sequence::liste(s.questions_enseignement);
    r.l_vocabulaire = Codec_Sequence::liste(s.mots_vocabulaire);
    r.l_questions = Codec_Sequence::liste(s.questions_eleves);
    r.l_comp_et_pts_chiffres = Codec_Sequence::liste(s.evaluation);
    r.observations = s.observations;
    r.prolongements_possibles = s.prolong_possibles;
    return r;
}

QString champs_pratique(const QVariantList &champs)
{
    const QString quoi = QStringLiteral("Champs des pratiques plastiques");
    QStringList choisis;
    for (const QVariant &champ : champs) {
        if (!Enregistrement::est_zero(champ))
            choisis << texte_echappe(champ, quoi);
    }
    return choisis.join(saut);
}

namespace {

// The pairs of a list, each escaped and written by `ligne` (its number from 1, first, second),
// with "<br />" between them.
QString lignes_de_paires(const QVariantList &paires, const QString &quoi,
    const std::function<QString(int, const QString &, const QString &)> &ligne)
{
    QStringList lignes;
    for (const QVariant &element : paires) {
        const QVariantList paire = liste_de(element, 2, quoi);
        lignes << ligne(
            int(lignes.size()) + 1, texte_echappe(paire.at(0), quoi), texte_echappe(paire.at(1), quoi));
    }
    return lignes.join(saut);
}

} // namespace

QString questions_enseignement(const QVariantList &questions)
{
    return lignes_de_paires(questions, QStringLiteral("Question d'enseignement"),
        [](int n, const QString &principale, const QString &secondaire) {
            return QString::number(n) + QStringLiteral(") ") + principale + QStringLiteral(" >>> ")
                + secondaire;
        });
}

QString vocabulaire(const QVariantList &paires)
{
    return lignes_de_paires(
        paires, QStringLiteral("Vocabulaire"), [](int, const QString &mot, const QString &definition) {
            return QStringLiteral("<b><u>") + mot + QStringLiteral(" :</u></b> ") + definition;
        });
}

Vignette vignette(const QVariant &taille, const QString &quoi)
{
    const QVariantList dimensions = liste_de(taille, 2, quoi);
    return { nombre_entier(dimensions.at(0), quoi), nombre_entier(dimensions.at(1), quoi) };
}

void Document_Html::produire(const std::function<QString()> &construire)
{
    try {
        m_html_total = Typographie::html(construire());
    } catch (const Donnees_invalides &refus) {
        m_erreur = refus.raison;
    }
    if (m_erreur.isEmpty() && !Reglages::ecrire(Reglages::html, m_html_total))
        m_erreur = QStringLiteral("Le document n'a pas pu être écrit (« %1 »).").arg(Reglages::html);
    if (!m_erreur.isEmpty()) {
        // Both places: the worker reads the working directory's file when the user data
        // directory holds none.
        Reglages::supprimer_partout(Reglages::html);
    }
}

QString quote_specifique(const QString &texte, Guillemets forme)
{
    if (texte.isEmpty())
        return QString();
    const QString ouvrant
        = forme == Guillemets::Colles ? QStringLiteral("\u00AB") : QStringLiteral("\u00AB ");
    const QString fermant
        = forme == Guillemets::Colles ? QStringLiteral("\u00BB") : QStringLiteral(" \u00BB");
    const QChar premier = texte.front();
    const QChar dernier = texte.back();
    const bool deja_entre_marques = (premier == QLatin1Char('"') && dernier == QLatin1Char('"'))
        || (premier == QLatin1Char('\'') && dernier == QLatin1Char('\''))
        || (premier == QChar(0x00AB) && dernier == QChar(0x00BB));
    if (!deja_entre_marques)
        return ouvrant + texte + fermant;
    // A single mark is both the first and the last character: only the closing one remains.
    if (texte.size() == 1)
        return fermant.trimmed();
    return ouvrant + texte.mid(1, texte.size() - 2) + fermant;
}

} // namespace Html_outils
