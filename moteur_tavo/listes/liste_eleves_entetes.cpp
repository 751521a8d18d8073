// The header row of a class list: cells made clean, header names made comparable, the names
// accepted for each column, and the search for the header row among the first rows.

#include "moteur_tavo/listes/liste_eleves.h"

#include <algorithm>

namespace Liste_eleves {

namespace {

// The accepted names as a teacher reads them; compared once made comparable by nom_normalise.
const QStringList noms_nom { QStringLiteral("Nom"), QStringLiteral("Nom de famille"),
    QStringLiteral("Nom d'usage"), QStringLiteral("Nom usuel"), QStringLiteral("Nom de naissance"),
    QStringLiteral("Nom de l'élève"), QStringLiteral("Nom élève") };
const QStringList noms_prenom { QStringLiteral("Prénom"), QStringLiteral("Prén."), QStringLiteral("Prénom 1"),
    QStringLiteral("Premier prénom"), QStringLiteral("Prénom usuel"), QStringLiteral("Prénom d'usage"),
    QStringLiteral("Prénom de l'élève"), QStringLiteral("Prénom élève") };
const QStringList noms_classe { QStringLiteral("Classe"), QStringLiteral("Division"), QStringLiteral("Div."),
    QStringLiteral("Libellé classe"), QStringLiteral("Libellé division"),
    QStringLiteral("Classe de l'élève") };

// A single column holding the surname and the first names.
const QStringList noms_eleve { QStringLiteral("Élève"), QStringLiteral("Élèves"),
    QStringLiteral("Nom et prénom"), QStringLiteral("Nom Prénom"), QStringLiteral("Noms et prénoms"),
    QStringLiteral("Nom et prénom de l'élève"), QStringLiteral("Nom Prénom élève"),
    QStringLiteral("Identité"), QStringLiteral("Identité de l'élève"), QStringLiteral("Nom complet") };

// The beginnings of headers that name something other than a surname or a first name, made
// comparable: dates of birth ("Né(e) le" -> "neele"), sex, identifiers, options and languages,
// schooling details, addresses and contacts, family, marks.
const QStringList debuts_autre_chose { QStringLiteral("ne"), QStringLiteral("nee"), QStringLiteral("date"),
    QStringLiteral("naissance"), QStringLiteral("anniversaire"), QStringLiteral("age"),
    QStringLiteral("lieu"), QStringLiteral("sexe"), QStringLiteral("genre"), QStringLiteral("ine"),
    QStringLiteral("nine"), QStringLiteral("noine"), QStringLiteral("numero"), QStringLiteral("num"),
    QStringLiteral("identifiant"), QStringLiteral("option"), QStringLiteral("opt"), QStringLiteral("lv"),
    QStringLiteral("langue"), QStringLiteral("specialite"), QStringLiteral("enseignement"),
    QStringLiteral("regime"), QStringLiteral("demipension"), QStringLiteral("transport"),
    QStringLiteral("mef"), QStringLiteral("statut"), QStringLiteral("groupe"), QStringLiteral("redoublant"),
    QStringLiteral("doublant"), QStringLiteral("etablissement"), QStringLiteral("adresse"),
    QStringLiteral("ville"), QStringLiteral("commune"), QStringLiteral("codepostal"), QStringLiteral("tel"),
    QStringLiteral("portable"), QStringLiteral("mail"), QStringLiteral("email"), QStringLiteral("courriel"),
    QStringLiteral("responsable"), QStringLiteral("parent"), QStringLiteral("pere"), QStringLiteral("mere"),
    QStringLiteral("professeur"), QStringLiteral("moyenne"), QStringLiteral("note"),
    QStringLiteral("observation"), QStringLiteral("remarque"), QStringLiteral("commentaire"),
    QStringLiteral("nationalite") };

// The two-letter beginnings of a class header among the first three columns (case as written:
// "cL" and "dI" do not count).
const QStringList prefixes_classe { QStringLiteral("cl"), QStringLiteral("CL"), QStringLiteral("Cl"),
    QStringLiteral("DI"), QStringLiteral("di"), QStringLiteral("Di") };

QStringList normalises(const QStringList &noms)
{
    QStringList cles;
    for (const QString &nom : noms)
        cles << nom_normalise(nom);
    return cles;
}

const QStringList &cles_nom()
{
    static const QStringList cles = normalises(noms_nom);
    return cles;
}

const QStringList &cles_prenom()
{
    static const QStringList cles = normalises(noms_prenom);
    return cles;
}

const QStringList &cles_classe()
{
    static const QStringList cles = normalises(noms_classe);
    return cles;
}

const QStringList &cles_eleve()
{
    static const QStringList cles = normalises(noms_eleve);
    return cles;
}

// A header cell's clean text; empty for anything but text.
QString entete(const QList<Cellule> &ligne, int colonne)
{
    if (colonne >= ligne.size() || ligne.at(colonne).genre != Cellule::Genre::texte)
        return QString();
    return texte_propre(ligne.at(colonne).texte);
}

// The first column, from the left and other than those of `prises`, whose header is one of
// `cles`; -1 when none is.
int colonne_nommee(const QList<Cellule> &ligne, const QStringList &cles, std::initializer_list<int> prises)
{
    for (int i = 0; i < ligne.size(); ++i) {
        if (std::find(prises.begin(), prises.end(), i) != prises.end())
            continue;
        if (ligne.at(i).genre == Cellule::Genre::texte && cles.contains(nom_normalise(ligne.at(i).texte)))
            return i;
    }
    return -1;
}

// The class column by its beginning ("Cl", "Di"...): the first from the left, -1 when none.
int colonne_par_prefixe(const QList<Cellule> &ligne)
{
    for (int i = 0; i < ligne.size(); ++i) {
        const QString titre = entete(ligne, i);
        if (std::any_of(prefixes_classe.cbegin(), prefixes_classe.cend(),
                [&](const QString &p) { return titre.startsWith(p); }))
            return i;
    }
    return -1;
}

// A word written in capitals: two letters at least, and none in lower case ("N'DIAYE",
// "MARTIN-LEROY", "ÉLOÏSE"; an initial, "J.", is no surname).
bool en_capitales(const QString &mot)
{
    int lettres = 0;
    for (const QChar c : mot) {
        if (c.isLower())
            return false;
        if (c.isLetter())
            ++lettres;
    }
    return lettres >= 2;
}

QString entre_guillemets(const QStringList &noms)
{
    QStringList cites;
    for (const QString &nom : noms)
        cites << QStringLiteral("« %1 »").arg(nom);
    return cites.join(QStringLiteral(", "));
}

} // namespace

QString texte_propre(const QString &texte)
{
    QString sortie;
    sortie.reserve(texte.size());
    for (const QChar c : texte) {
        // Zero-width space, word joiner, byte-order mark: invisible, and would keep two equal
        // names apart.
        const char16_t u = c.unicode();
        if (u != 0x200B && u != 0x2060 && u != 0xFEFF)
            sortie += c;
    }
    // Every blank QChar::isSpace knows (tabs, line breaks, non-breaking and narrow spaces)
    // becomes one blank; none at either end.
    return sortie.simplified();
}

QString nom_normalise(const QString &entete)
{
    const QString decompose = entete.toCaseFolded().normalized(QString::NormalizationForm_KD);
    QString sortie;
    sortie.reserve(decompose.size());
    for (const QChar c : decompose) {
        if (c.isLetterOrNumber())
            sortie += c;
        else if (c == QChar(0x0153)) // œ, which no decomposition splits
            sortie += QStringLiteral("oe");
        else if (c == QChar(0x00E6))
            sortie += QStringLiteral("ae");
    }
    return sortie;
}

QStringList noms_acceptes_nom()
{
    return noms_nom;
}

QStringList noms_acceptes_prenom()
{
    return noms_prenom;
}

QStringList noms_acceptes_classe()
{
    return noms_classe;
}

QStringList noms_acceptes_eleve()
{
    return noms_eleve;
}

bool nomme_autre_chose(const QString &entete)
{
    const QString cle = nom_normalise(entete);
    // "ne" stands for "Né(e) le", "Né le": the header "Nom" begins otherwise.
    return std::any_of(debuts_autre_chose.cbegin(), debuts_autre_chose.cend(),
        [&cle](const QString &debut) { return cle.startsWith(debut); });
}

std::optional<std::pair<QString, QString>> separer_nom_prenom(const QString &texte)
{
    const QStringList mots = texte_propre(texte).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    int debut = 0; // words in capitals at the start
    while (debut < mots.size() && en_capitales(mots.at(debut)))
        ++debut;
    int fin = 0; // and at the end
    while (fin < mots.size() && en_capitales(mots.at(mots.size() - 1 - fin)))
        ++fin;
    if (mots.size() < 2 || debut == mots.size())
        return std::nullopt;
    if (debut > 0)
        return std::make_pair(
            mots.mid(0, debut).join(QLatin1Char(' ')), mots.mid(debut).join(QLatin1Char(' ')));
    if (fin > 0)
        return std::make_pair(mots.mid(mots.size() - fin).join(QLatin1Char(' ')),
            mots.mid(0, mots.size() - fin).join(QLatin1Char(' ')));
    return std::nullopt;
}

QString texte_noms_acceptes()
{
    return QStringLiteral(
        "Les titres de colonnes reconnus sont, pour le nom : %1 ; pour le prénom : %2 ; "
        "pour le nom suivi du prénom dans une même colonne (le nom écrit en majuscules) : %3 ; "
        "pour la classe : %4, ou, parmi les trois premières colonnes, un titre qui commence "
        "par « Cl » ou « Di ». Les majuscules, les accents, les espaces et la ponctuation "
        "n'y changent rien.")
        .arg(entre_guillemets(noms_nom), entre_guillemets(noms_prenom), entre_guillemets(noms_eleve),
            entre_guillemets(noms_classe));
}

std::optional<Titres> trouver_titres(const Feuille &feuille, QString *erreur)
{
    const int lignes = qMin(int(feuille.lignes.size()), lignes_avant_titres);
    // A row that names all three columns.
    int classe_seule = -1; // the first row where the class column was found alone
    for (int r = 0; r < lignes; ++r) {
        const QList<Cellule> &ligne = feuille.lignes.at(r);
        const int classe = colonne_nommee(ligne, cles_classe(), {});
        if (classe < 0)
            continue;
        const int nom = colonne_nommee(ligne, cles_nom(), { classe });
        const int prenom = colonne_nommee(ligne, cles_prenom(), { classe, nom });
        if (nom >= 0 && prenom >= 0)
            return Titres { r, nom, prenom, classe };
        if (classe_seule < 0)
            classe_seule = r;
    }
    // The class column named, or by its beginning among the first three columns.
    const auto colonne_classe = [](const QList<Cellule> &ligne) {
        const int classe = colonne_nommee(ligne, cles_classe(), {});
        if (classe >= 0)
            return classe;
        const int par_prefixe = colonne_par_prefixe(ligne);
        return par_prefixe < 3 ? par_prefixe : -1;
    };
    // A single pupil column ("Élève": surname and first names) beside the class column, in a row
    // with no first-name column.
    for (int r = 0; r < lignes; ++r) {
        const QList<Cellule> &ligne = feuille.lignes.at(r);
        const int classe = colonne_classe(ligne);
        if (classe < 0)
            continue;
        const int eleve = colonne_nommee(ligne, cles_eleve(), { classe });
        if (eleve >= 0 && colonne_nommee(ligne, cles_prenom(), { classe, eleve }) < 0)
            return Titres { r, eleve, -1, classe };
    }
    // The older rule: the class column among the first three, the two others being the surname
    // and the first name, in that order, unless their headers name something else.
    QStringList refusees; // the headers of columns the older rule would have taken
    for (int r = 0; r < lignes; ++r) {
        const QList<Cellule> &ligne = feuille.lignes.at(r);
        const int classe = colonne_classe(ligne);
        if (classe < 0 || classe >= 3)
            continue;
        QList<int> autres;
        for (int i = 0; i < 3; ++i) {
            if (i != classe)
                autres << i;
        }
        // A title row ("Classe de 5A" alone in its cell) is no header.
        const QString titre_nom = entete(ligne, autres.at(0));
        const QString titre_prenom = entete(ligne, autres.at(1));
        if (titre_nom.isEmpty() || titre_prenom.isEmpty())
            continue;
        if (classe_seule < 0)
            classe_seule = r;
        if (nomme_autre_chose(titre_nom) || nomme_autre_chose(titre_prenom)) {
            for (const QString &t : { titre_nom, titre_prenom }) {
                if (nomme_autre_chose(t) && !refusees.contains(t))
                    refusees << t;
            }
            continue;
        }
        return Titres { r, autres.at(0), autres.at(1), classe };
    }
    if (classe_seule >= 0)
        *erreur
            = QStringLiteral("La colonne des classes a été trouvée (ligne %1), mais pas les colonnes du nom "
                             "et du prénom des élèves.")
                  .arg(classe_seule + 1);
    else
        *erreur
            = QStringLiteral("Aucune colonne de classe n'a été trouvée : la ligne des titres (Nom, Prénom, "
                             "Classe) doit se trouver parmi les %1 premières lignes du fichier.")
                  .arg(lignes_avant_titres);
    if (!refusees.isEmpty())
        *erreur += (refusees.size() == 1
                ? QStringLiteral(" La colonne %1 ne contient ni le nom ni le prénom des élèves.")
                : QStringLiteral(" Les colonnes %1 ne contiennent ni le nom ni le prénom des élèves."))
                       .arg(entre_guillemets(refusees));
    *erreur += QStringLiteral("\n\n") + texte_noms_acceptes();
    return std::nullopt;
}

} // namespace Liste_eleves
