// From a sheet of cells to the pupil rows of a class list: the class column, the surname and
// first name columns, the row layout and the stable sort by class.

#include "moteur_tavo/liste_eleves.h"

#include "config_tavo/enregistrement_sequence.h"

#include <QFile>
#include <QFileInfo>
#include <QSet>

#include <algorithm>

namespace Liste_eleves {

namespace {

// Headers that name the class column wherever it stands, and the surname and first name columns
// (compared once made comparable by nom_normalise).
const QStringList noms_classe { QStringLiteral("classe"), QStringLiteral("division"), QStringLiteral("div."),
    QStringLiteral("libelle classe") };
const QStringList noms_nom { QStringLiteral("nom"), QStringLiteral("nom de famille"),
    QStringLiteral("nom eleve") };
const QStringList noms_prenom { QStringLiteral("prenom"), QStringLiteral("premier prenom"),
    QStringLiteral("prenom eleve") };

// The two-letter beginnings of a class header among the first three columns.
const QStringList prefixes_classe { QStringLiteral("cl"), QStringLiteral("CL"), QStringLiteral("Cl"),
    QStringLiteral("DI"), QStringLiteral("di"), QStringLiteral("Di") };

// Forms of the division header that never count as a class in a CSV file.
const QSet<QString> formes_division { QStringLiteral("DI"), QStringLiteral("di"), QStringLiteral("Di"),
    QStringLiteral("div"), QStringLiteral("Div"), QStringLiteral("DIV"), QStringLiteral("DI."),
    QStringLiteral("di."), QStringLiteral("Di."), QStringLiteral("div."), QStringLiteral("Div."),
    QStringLiteral("DIV.") };

Cellule cellule(const QList<Cellule> &ligne, int colonne)
{
    return colonne < ligne.size() ? ligne.at(colonne) : Cellule();
}

QString entete(const QList<Cellule> &ligne, int colonne)
{
    const Cellule c = cellule(ligne, colonne);
    return c.genre == Cellule::Genre::texte ? c.texte : QString();
}

// The first column whose header, made comparable, is one of `noms`; -1 when none is.
int colonne_nommee(const QList<Cellule> &ligne, int colonnes, const QStringList &noms)
{
    for (int i = 0; i < colonnes; ++i) {
        if (noms.contains(nom_normalise(entete(ligne, i))))
            return i;
    }
    return -1;
}

// A spreadsheet column as letters (0 -> A), for the messages.
QString lettres_colonne(int colonne)
{
    QString lettres;
    for (int n = colonne + 1; n > 0; n = (n - 1) / 26)
        lettres.prepend(QChar(QLatin1Char('A').unicode() + (n - 1) % 26));
    return lettres;
}

// A number as a class name or a name: 6 -> "6", 6.5 -> "6.5".
QString nombre_en_texte(double nombre)
{
    return QString::number(nombre, 'g', 15);
}

Resultat echec(const QString &message)
{
    Resultat r;
    r.issue = Resultat::Issue::echec;
    r.message = message;
    return r;
}

} // namespace

std::optional<Format> format_du_fichier(const QString &chemin)
{
    const QString nom = QFileInfo(chemin).fileName();
    const int point = nom.lastIndexOf(QLatin1Char('.'));
    if (nom.isEmpty() || point < 0)
        return std::nullopt;
    const QString extension = nom.mid(point);
    if (extension == QLatin1String(".xls"))
        return Format::Xls;
    if (extension == QLatin1String(".xlsx"))
        return Format::Xlsx;
    if (extension == QLatin1String(".csv"))
        return Format::Csv;
    return std::nullopt;
}

QString nom_normalise(const QString &entete)
{
    const QString decompose = entete.simplified().toCaseFolded().normalized(QString::NormalizationForm_D);
    QString sortie;
    sortie.reserve(decompose.size());
    for (const QChar c : decompose) {
        if (c.category() != QChar::Mark_NonSpacing)
            sortie += c;
    }
    return sortie;
}

Resultat analyser(const Feuille &feuille, Format format)
{
    if (!feuille.erreur.isEmpty())
        return echec(feuille.erreur);
    const bool csv = format == Format::Csv;
    if (feuille.lignes.isEmpty())
        return echec(QStringLiteral("Le fichier est vide : il ne contient même pas la ligne des titres "
                                    "(Nom, Prénom, Classe)."));
    // The header counts among the rows checked for a CSV file, not for a workbook.
    const bool lignes_a_verifier = csv || feuille.lignes.size() > 1;
    if (lignes_a_verifier && feuille.colonnes <= 2) {
        Resultat r;
        r.issue = Resultat::Issue::deux_colonnes;
        return r;
    }

    // The class column: the first of the first three columns whose header begins with a class
    // prefix; otherwise a column named as a class column wherever it stands.
    const QList<Cellule> &titres = feuille.lignes.first();
    int col_classe = -1;
    for (int i = 0; i < feuille.colonnes; ++i) {
        const QString titre = entete(titres, i);
        if (std::any_of(prefixes_classe.cbegin(), prefixes_classe.cend(),
                [&](const QString &p) { return titre.startsWith(p); })) {
            col_classe = i;
            break;
        }
    }
    const bool selon_prefixe = col_classe >= 0 && col_classe < 3;
    if (!selon_prefixe)
        col_classe = colonne_nommee(titres, feuille.colonnes, noms_classe);
    if (col_classe < 0)
        return echec(QStringLiteral("Aucune colonne de classe n'a été trouvée : la première ligne doit "
                                    "nommer la colonne des classes « Classe » ou « Division »."));

    // The surname and first name: the two other columns of the first three, in their order;
    // when the class column was found by its name, the columns named so, if both are.
    int col_nom = -1;
    int col_prenom = -1;
    if (!selon_prefixe) {
        col_nom = colonne_nommee(titres, feuille.colonnes, noms_nom);
        col_prenom = colonne_nommee(titres, feuille.colonnes, noms_prenom);
    }
    if (col_nom < 0 || col_prenom < 0) {
        if (col_classe >= 3)
            return echec(QStringLiteral("La colonne des classes a été trouvée, mais pas les colonnes "
                                        "« Nom » et « Prénom » des élèves."));
        QList<int> autres;
        for (int i = 0; i < 3; ++i) {
            if (i != col_classe)
                autres << i;
        }
        col_nom = autres.at(0);
        col_prenom = autres.at(1);
    }

    // Rows: the header is left out; the three cells are surname, first name, class.
    QList<QStringList> lignes;
    for (int n = 1; n < feuille.lignes.size(); ++n) {
        const QList<Cellule> &ligne = feuille.lignes.at(n);
        QStringList textes;
        for (const int colonne : { col_nom, col_prenom, col_classe }) {
            const Cellule c = cellule(ligne, colonne);
            switch (c.genre) {
            case Cellule::Genre::vide:
                textes << QString();
                break;
            case Cellule::Genre::texte:
                textes << c.texte;
                break;
            case Cellule::Genre::nombre:
                if (colonne == col_classe) {
                    textes << nombre_en_texte(c.nombre);
                    break;
                }
                [[fallthrough]];
            case Cellule::Genre::autre:
                return echec(
                    QStringLiteral("La cellule %1%2 ne contient pas un texte (mais « %3 ») : les noms "
                                   "et les prénoms des élèves doivent être écrits comme du texte.")
                        .arg(lettres_colonne(colonne))
                        .arg(n + 1)
                        .arg(c.genre == Cellule::Genre::nombre ? nombre_en_texte(c.nombre) : c.texte));
            }
        }
        lignes << textes;
    }

    QSet<QString> vues;
    Resultat r;
    for (const QStringList &ligne : qAsConst(lignes)) {
        const QString &classe = ligne.at(2);
        if (classe.isEmpty() || vues.contains(classe) || (csv && formes_division.contains(classe)))
            continue;
        vues.insert(classe);
        r.classes << classe;
    }
    std::sort(r.classes.begin(), r.classes.end());
    std::stable_sort(lignes.begin(), lignes.end(),
        [](const QStringList &a, const QStringList &b) { return a.at(2) < b.at(2); });
    for (const QStringList &ligne : qAsConst(lignes)) {
        // In a CSV file, a row whose class reads as the division header is a header line again
        // (some exports repeat it): it is no pupil, as its class is no class.
        if (!ligne.at(0).isEmpty() && !ligne.at(1).isEmpty() && !ligne.at(2).isEmpty()
            && !(csv && formes_division.contains(ligne.at(2))))
            r.eleves << ligne;
    }
    r.issue = Resultat::Issue::reussi;
    return r;
}

Feuille lire_fichier(const QString &chemin, Format format)
{
    switch (format) {
    case Format::Xls:
        return lire_xls(chemin);
    case Format::Xlsx: {
        QFile fichier(chemin);
        if (!fichier.open(QIODevice::ReadOnly)) {
            Feuille f;
            f.erreur = QStringLiteral("Le fichier ne peut pas être ouvert (%1).").arg(fichier.errorString());
            return f;
        }
        return lire_xlsx(&fichier);
    }
    case Format::Csv: {
        Feuille f;
        QFile fichier(chemin);
        if (!fichier.open(QIODevice::ReadOnly)) {
            f.erreur = QStringLiteral("Le fichier ne peut pas être ouvert (%1).").arg(fichier.errorString());
            return f;
        }
        const QByteArray octets = fichier.read(taille_maximale + 1);
        if (octets.size() > taille_maximale) {
            f.erreur = QStringLiteral("Le fichier dépasse 50 Mo : ce n'est pas une liste d'élèves.");
            return f;
        }
        if (fichier.error() != QFileDevice::NoError) {
            f.erreur = QStringLiteral("Le fichier ne peut pas être lu (%1).").arg(fichier.errorString());
            return f;
        }
        return lire_csv(octets);
    }
    }
    return Feuille();
}

Resultat lire(const QString &chemin)
{
    const std::optional<Format> format = format_du_fichier(chemin);
    if (!format)
        return echec(QString());
    return analyser(lire_fichier(chemin, *format), *format);
}

QString liste_entre_crochets(const QStringList &textes)
{
    QVariantList valeurs;
    for (const QString &t : textes)
        valeurs << t;
    return Enregistrement::en_texte(valeurs);
}

QVariantList en_variantes(const QList<QStringList> &eleves)
{
    QVariantList sortie;
    for (const QStringList &eleve : eleves) {
        QVariantList ligne;
        for (const QString &t : eleve)
            ligne << t;
        sortie << QVariant(ligne);
    }
    return sortie;
}

QString texte_console(const Resultat &resultat)
{
    QString lignes;
    for (const QStringList &eleve : resultat.eleves)
        lignes += eleve.join(QLatin1Char(' ')) + QLatin1Char('\n');
    return QStringLiteral("Liste des élèves de l'établissement :\n\n%1\n--> %2 élèves.\n\n"
                          "Liste des classes de l'établissement :\n\n%3\n--> %4 classes.")
        .arg(lignes, QString::number(resultat.eleves.size()), liste_entre_crochets(resultat.classes),
            QString::number(resultat.classes.size()));
}

} // namespace Liste_eleves
