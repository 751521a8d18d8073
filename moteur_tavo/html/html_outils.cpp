/*
 * Turns the values of a Sequence into pieces of HTML and joins them to the shared frame of the
 * sheets. The texts gathered by rubriques_de are still raw; they are escaped once, when a helper
 * such as vocabulaire writes them into markup, while entete and table insert what they receive
 * unchanged. Values of the wrong shape throw Donnees_invalides, which produire catches around the
 * whole build. Typography comes last, over the finished document, because its rules look at
 * neighbouring characters across inline tags.
 */
#include "moteur_tavo/html/html_outils.h"

#include "config_tavo/fichiers_tavo.h"
#include "moteur_tavo/html/typographie.h"
#include "pdf_tavo/demande_pdf.h"

#include <QDir>
#include <QFileInfo>
#include <QUrl>

namespace Html_outils {

namespace {

// Typographie::html treats this tag as a line boundary, so a sign that opens a line gets no narrow
// space from the line above.
const QString saut = QStringLiteral("<br />");

} // namespace

QString echapper(const QString &texte)
{
    QString sortie;
    sortie.reserve(texte.size());
    // One pass over the source never rereads its own output: "<b>" gives "&lt;b&gt;", whose "&" is
    // not escaped again.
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
    // Escaping comes first; the other way round, the inserted tags would themselves be escaped and
    // printed as text.
    return echapper(texte).replace(QLatin1Char('\n'), saut);
}

qint64 nombre_entier(const QString &texte, const QString &quoi)
{
    bool ok = false;
    // An empty text, "12.5" or a number too large for 64 bits all leave ok false and are refused
    // alike.
    const qint64 nombre = texte.trimmed().toLongLong(&ok);
    if (!ok)
        throw Donnees_invalides { quoi + QStringLiteral(" : un nombre entier est attendu.") };
    return nombre;
}

QString source_fichier(const QString &chemin)
{
    if (chemin.isEmpty())
        return QString();
    // A relative path is resolved against the process's current directory.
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
    // QString::number writes a point whatever the locale, as CSS requires.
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
    // The common rules follow the sheet's own, so at equal specificity they win.
    return QStringLiteral("<html><head><title></title>\n"
                          "<style type=\"text/css\">\n")
        + regles_style + QLatin1Char('\n') + regles_communes()
        + QStringLiteral("\n</style>\n"
                         "</head>\n"
                         "<body><meta http-equiv=\"Content-Type\" content=\"text/html; charset=UTF-8\">\n");
}

QString table(const QString &cellpadding, int indentation, const QString &suite, const QStringList &cellules)
{
    // The opening tag stays unclosed until `suite` supplies its ">". Cells must arrive as
    // complete, already escaped markup.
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
    // Unchecked fields keep their place as empty optionals; champs_pratique skips them later.
    r.l_champ_pratiqu_plast
        = QList<std::optional<QString>>(s.champs_pratique.begin(), s.champs_pratique.end());
    r.l_question_dens = s.questions_enseignement;
    r.l_vocabulaire = s.mots_vocabulaire;
    r.l_questions = s.questions_eleves;
    r.l_comp_et_pts_chiffres = s.evaluation;
    r.observations = s.observations;
    r.prolongements_possibles = s.prolong_possibles;
    return r;
}

QString champs_pratique(const QList<std::optional<QString>> &champs)
{
    QStringList choisis;
    for (const std::optional<QString> &champ : champs) {
        if (champ)
            choisis << echapper(*champ);
    }
    return choisis.join(saut);
}

QString questions_enseignement(const QList<Question_Enseignement> &questions)
{
    // The list doubles as the counter: its size is read before the new line is appended, so the
    // first question gets 0 + 1.
    QStringList lignes;
    for (const Question_Enseignement &q : questions)
        lignes << QString::number(lignes.size() + 1) + QStringLiteral(") ") + echapper(q.principale)
                + QStringLiteral(" >>> ") + echapper(q.secondaire);
    return lignes.join(saut);
}

QString vocabulaire(const QList<Mot_Vocabulaire> &mots)
{
    QStringList lignes;
    for (const Mot_Vocabulaire &m : mots)
        lignes << QStringLiteral("<b><u>") + echapper(m.mot) + QStringLiteral(" :</u></b> ")
                + echapper(m.definition);
    return lignes.join(saut);
}

bool questions_seules(const QList<Question_Eleve> &questions)
{
    if (questions.isEmpty())
        return false;
    // The first question sets the expected shape, and the message below names that shape, not the
    // one found.
    const bool seules = questions.first().question_seule;
    for (const Question_Eleve &q : questions) {
        if (q.question_seule != seules)
            throw Donnees_invalides { QStringLiteral("Question posée aux élèves")
                + (seules ? QStringLiteral(" : un texte est attendu.")
                          : QStringLiteral(" : une liste est attendue.")) };
    }
    return seules;
}

void Document_Html::produire(const std::function<QString()> &construire)
{
    try {
        // A throw skips this assignment, so m_html_total stays empty on a first call. Other
        // exception types pass through to the caller.
        m_html_total = Typographie::html(construire());
    } catch (const Donnees_invalides &refus) {
        // reussi() judges by this text being empty, so every `raison` thrown must say something.
        m_erreur = refus.raison;
    }
}

QString quote_specifique(const QString &texte, Guillemets forme)
{
    // front() and back() below need at least one character.
    if (texte.isEmpty())
        return QString();
    const QString ouvrant
        = forme == Guillemets::Colles ? QStringLiteral("\u00AB") : QStringLiteral("\u00AB ");
    const QString fermant
        = forme == Guillemets::Colles ? QStringLiteral("\u00BB") : QStringLiteral(" \u00BB");
    const QChar premier = texte.front();
    const QChar dernier = texte.back();
    // Both ends must match: "\"Le port\"" becomes «Le port» with Colles, whereas a text with only
    // an opening mark keeps it and is wrapped whole.
    const bool deja_entre_marques = (premier == QLatin1Char('"') && dernier == QLatin1Char('"'))
        || (premier == QLatin1Char('\'') && dernier == QLatin1Char('\''))
        || (premier == QChar(0x00AB) && dernier == QChar(0x00BB));
    if (!deja_entre_marques)
        return ouvrant + texte + fermant;
    // A single mark is both the first and the last character: only the closing one remains.
    if (texte.size() == 1)
        return fermant.trimmed();
    // Blanks inside the old marks are kept here; in a document, Typographie::html later reduces a
    // run of ordinary ones beside a guillemet to one narrow space.
    return ouvrant + texte.mid(1, texte.size() - 2) + fermant;
}

} // namespace Html_outils
