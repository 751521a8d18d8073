// Class lists as CSV files: the encoding, the separator of the header line, the fields.

#include "moteur_tavo/listes/liste_eleves.h"

#include <QTextCodec>

#include <optional>

namespace Liste_eleves {

namespace {

// How many first lines the separator is looked for on: enough to get past title lines above
// the header row.
constexpr int lignes_pour_separateur = lignes_avant_titres + 1;

// The separator of a CSV text: among ",", ";" and tab, the one found most often outside quotes
// on the first lines; a comma on a tie or when none is there.
QChar separateur(const QString &texte)
{
    int virgules = 0, points_virgules = 0, tabulations = 0;
    int lignes = 0;
    bool entre_guillemets = false;
    for (const QChar c : texte) {
        if (c == QLatin1Char('"'))
            entre_guillemets = !entre_guillemets;
        else if (!entre_guillemets && c == QLatin1Char('\n')) {
            if (++lignes >= lignes_pour_separateur)
                break;
        } else if (!entre_guillemets && c == QLatin1Char(','))
            ++virgules;
        else if (!entre_guillemets && c == QLatin1Char(';'))
            ++points_virgules;
        else if (!entre_guillemets && c == QLatin1Char('\t'))
            ++tabulations;
    }
    if (points_virgules > virgules && points_virgules >= tabulations)
        return QLatin1Char(';');
    if (tabulations > virgules && tabulations > points_virgules)
        return QLatin1Char('\t');
    return QLatin1Char(',');
}

// UTF-16 without a byte-order mark: a zero byte in every other place, on the same side, over the
// first characters (text that is mostly Latin letters, as class lists are).
std::optional<QTextCodec *> utf16_sans_marque(const QByteArray &octets)
{
    const int n = int(qMin<qint64>(octets.size(), 512)) & ~1;
    if (n < 4)
        return std::nullopt;
    int zeros_pairs = 0, zeros_impairs = 0;
    for (int i = 0; i < n; ++i) {
        if (octets.at(i) == '\0')
            ++(i % 2 ? zeros_impairs : zeros_pairs);
    }
    const int paires = n / 2;
    if (zeros_impairs * 10 >= paires * 7 && zeros_pairs == 0)
        return QTextCodec::codecForName("UTF-16LE");
    if (zeros_pairs * 10 >= paires * 7 && zeros_impairs == 0)
        return QTextCodec::codecForName("UTF-16BE");
    return std::nullopt;
}

} // namespace

QString constante_de_formule(const QString &texte)
{
    // Blanks around it as a spreadsheet program takes them: "= "5A" " is still the text 5A.
    const QString t = texte.trimmed();
    if (!t.startsWith(QLatin1Char('=')))
        return texte;
    const QString formule = t.mid(1).trimmed();
    if (formule.size() < 2 || !formule.startsWith(QLatin1Char('"')) || !formule.endsWith(QLatin1Char('"')))
        return texte;
    // Between the outer quotes, a quote only as a doubled pair: "5"&"A" or "a"b" are no constant.
    QString constante;
    constante.reserve(formule.size() - 2);
    const int fin = int(formule.size()) - 1;
    for (int i = 1; i < fin; ++i) {
        const QChar c = formule.at(i);
        if (c == QLatin1Char('"')) {
            if (i + 1 >= fin || formule.at(i + 1) != QLatin1Char('"'))
                return texte;
            ++i;
        }
        constante += c;
    }
    return constante;
}

QString decoder_csv(const QByteArray &octets)
{
    // UTF-16 with its byte-order mark (Excel's "Unicode text"), little- or big-endian.
    if (octets.startsWith("\xFF\xFE"))
        return QTextCodec::codecForName("UTF-16LE")->toUnicode(octets.mid(2));
    if (octets.startsWith("\xFE\xFF"))
        return QTextCodec::codecForName("UTF-16BE")->toUnicode(octets.mid(2));
    if (const std::optional<QTextCodec *> utf16 = utf16_sans_marque(octets); utf16 && *utf16)
        return (*utf16)->toUnicode(octets);
    QByteArray donnees = octets;
    if (donnees.startsWith("\xEF\xBB\xBF"))
        donnees.remove(0, 3);
    QTextCodec *utf8 = QTextCodec::codecForName("UTF-8");
    QTextCodec::ConverterState etat(QTextCodec::IgnoreHeader);
    const QString texte = utf8->toUnicode(donnees.constData(), donnees.size(), &etat);
    if (etat.invalidChars == 0 && etat.remainingChars == 0)
        return texte;
    QTextCodec *windows = QTextCodec::codecForName("Windows-1252");
    return windows ? windows->toUnicode(donnees) : QString::fromLatin1(donnees);
}

QList<QStringList> champs_csv(const QString &texte, int *guillemet_ouvert)
{
    const QChar sep = separateur(texte);
    QList<QStringList> lignes;
    QStringList ligne;
    QString champ;
    bool dans_champ = false; // something was read on this line
    bool entre_guillemets = false;
    int ligne_du_texte = 1; // the line of the text being read, line ends inside quotes counted
    int ligne_du_guillemet = 0; // where the open quote was opened
    bool saut_entre_guillemets = false; // a line end read since then
    const auto finir_champ = [&] {
        ligne << champ;
        champ.clear();
    };
    // A line with nothing on it is an empty row, as a spreadsheet program shows it; the end of
    // the text is no further line.
    const auto finir_ligne = [&] {
        if (dans_champ)
            finir_champ();
        lignes << ligne;
        ligne.clear();
        dans_champ = false;
    };
    const int n = texte.size();
    for (int i = 0; i < n; ++i) {
        const QChar c = texte.at(i);
        const bool fin_de_ligne = c == QLatin1Char('\n')
            || (c == QLatin1Char('\r') && (i + 1 >= n || texte.at(i + 1) != QLatin1Char('\n')));
        if (entre_guillemets) {
            if (fin_de_ligne) {
                ++ligne_du_texte;
                saut_entre_guillemets = true;
            }
            if (c == QLatin1Char('"')) {
                if (i + 1 < n && texte.at(i + 1) == QLatin1Char('"')) {
                    champ += c;
                    ++i;
                } else {
                    entre_guillemets = false;
                }
            } else {
                champ += c;
            }
            continue;
        }
        if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
            if (c == QLatin1Char('\r') && i + 1 < n && texte.at(i + 1) == QLatin1Char('\n'))
                ++i;
            ++ligne_du_texte;
            finir_ligne();
            continue;
        }
        dans_champ = true;
        if (c == sep)
            finir_champ();
        else if (c == QLatin1Char('"') && champ.isEmpty()) {
            entre_guillemets = true;
            ligne_du_guillemet = ligne_du_texte;
            saut_entre_guillemets = false;
        } else
            champ += c;
    }
    if (dans_champ)
        finir_ligne();
    if (guillemet_ouvert)
        *guillemet_ouvert = entre_guillemets && saut_entre_guillemets ? ligne_du_guillemet : 0;
    return lignes;
}

Feuille lire_csv(const QByteArray &octets)
{
    Feuille f;
    if (octets.size() > taille_maximale) {
        f.erreur = QStringLiteral("Le fichier dépasse 50 Mo : ce n'est pas une liste d'élèves.");
        return f;
    }
    const QString texte = decoder_csv(octets);
    // More separators and line ends than the cell budget: refused before the fields are split
    // (a file of nothing but commas would otherwise take gigabytes once made into cells).
    const QChar sep = separateur(texte);
    qint64 bornes = 0;
    for (const QChar c : texte) {
        if (c == sep || c == QLatin1Char('\n') || c == QLatin1Char('\r'))
            ++bornes;
    }
    if (bornes > cellules_maximales) {
        f.erreur = message_trop_de_cellules;
        return f;
    }
    int guillemet_ouvert = 0;
    const QList<QStringList> lignes = champs_csv(texte, &guillemet_ouvert);
    if (guillemet_ouvert > 0) {
        // Every row after it would be one case of a single row: the list would lose them
        // without a word.
        f.erreur = QStringLiteral(
            "Le guillemet (\") ouvert à la ligne %1 du fichier n'est jamais refermé : toutes les lignes "
            "qui le suivent seraient lues comme une seule case. Corrigez cette ligne avec votre "
            "tableur ou un éditeur de texte, puis ouvrez le fichier de nouveau.")
                       .arg(guillemet_ouvert);
        return f;
    }
    if (lignes.isEmpty()) {
        f.erreur = QStringLiteral("Le fichier est vide.");
        return f;
    }
    for (const QStringList &champs : lignes) {
        f.colonnes = qMax(f.colonnes, int(champs.size()));
        QList<Cellule> cellules;
        cellules.reserve(champs.size());
        for (const QString &champ : champs) {
            Cellule c;
            // `="5A"`, as exports write codes to keep them as text, is the text 5A.
            const QString texte = constante_de_formule(champ);
            if (!texte.isEmpty()) {
                c.genre = Cellule::Genre::texte;
                c.texte = texte;
            }
            cellules << c;
        }
        f.lignes << cellules;
    }
    return f;
}

} // namespace Liste_eleves
