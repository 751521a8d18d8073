// From a sheet of cells to the pupil rows of a class list: the class column, the surname and
// first name columns (or the single column holding both), the row layout, the sort by class and
// then by name.

#include "moteur_tavo/listes/liste_eleves.h"

#include "config_tavo/enregistrement_sequence.h"
#include "moteur_tavo/listes/lecture_isolee.h"

#include <QCollatorSortKey>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>

#include <algorithm>
#include <vector>

namespace Liste_eleves {

namespace {

// Forms of the division header that never count as a class: a row whose class reads so is the
// header again.
const QSet<QString> formes_division { QStringLiteral("DI"), QStringLiteral("di"), QStringLiteral("Di"),
    QStringLiteral("div"), QStringLiteral("Div"), QStringLiteral("DIV"), QStringLiteral("DI."),
    QStringLiteral("di."), QStringLiteral("Di."), QStringLiteral("div."), QStringLiteral("Div."),
    QStringLiteral("DIV.") };

Cellule cellule(const QList<Cellule> &ligne, int colonne)
{
    return colonne < ligne.size() ? ligne.at(colonne) : Cellule();
}

bool ligne_vide(const QList<Cellule> &ligne)
{
    return std::all_of(ligne.cbegin(), ligne.cend(), [](const Cellule &c) {
        return c.genre == Cellule::Genre::vide
            || (c.genre == Cellule::Genre::texte && texte_propre(c.texte).isEmpty());
    });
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

// Case and accents aside, for the first comparison of two class names.
QString sans_casse_ni_accents(const QString &texte)
{
    const QString decompose = texte.toCaseFolded().normalized(QString::NormalizationForm_D);
    QString sortie;
    sortie.reserve(decompose.size());
    for (const QChar c : decompose) {
        if (c.category() != QChar::Mark_NonSpacing)
            sortie += c;
    }
    return sortie;
}

bool chiffre(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// Runs of digits compared as numbers, every other character by its code. A run of digits
// against another character compares by its first digit: the digits' codes follow one another,
// so the order stays total.
int comparer_par_morceaux(const QString &a, const QString &b)
{
    int i = 0;
    int j = 0;
    while (i < a.size() && j < b.size()) {
        if (chiffre(a.at(i)) && chiffre(b.at(j))) {
            int fin_a = i;
            while (fin_a < a.size() && chiffre(a.at(fin_a)))
                ++fin_a;
            int fin_b = j;
            while (fin_b < b.size() && chiffre(b.at(fin_b)))
                ++fin_b;
            // Leading zeros aside, the longer number is the greater; same lengths compare digit
            // by digit.
            while (i < fin_a - 1 && a.at(i) == QLatin1Char('0'))
                ++i;
            while (j < fin_b - 1 && b.at(j) == QLatin1Char('0'))
                ++j;
            if (fin_a - i != fin_b - j)
                return (fin_a - i) - (fin_b - j);
            for (; i < fin_a; ++i, ++j) {
                if (a.at(i) != b.at(j))
                    return a.at(i).unicode() - b.at(j).unicode();
            }
            continue;
        }
        if (a.at(i) != b.at(j))
            return a.at(i).unicode() - b.at(j).unicode();
        ++i;
        ++j;
    }
    return (a.size() - i) - (b.size() - j);
}

QString raison_case_vide(const QStringList &cellules)
{
    QStringList vides;
    const QStringList noms { QStringLiteral("nom"), QStringLiteral("prénom"), QStringLiteral("classe") };
    for (int i = 0; i < 3; ++i) {
        if (cellules.at(i).isEmpty())
            vides << noms.at(i);
    }
    if (vides.size() == 1)
        return vides.first() + QStringLiteral(" vide");
    const QString dernier = vides.takeLast();
    return vides.join(QStringLiteral(", ")) + QStringLiteral(" et ") + dernier + QStringLiteral(" vides");
}

} // namespace

int comparer_classes(const QString &a, const QString &b)
{
    if (const int r = comparer_par_morceaux(sans_casse_ni_accents(a), sans_casse_ni_accents(b)))
        return r;
    if (const int r = comparer_par_morceaux(a, b))
        return r;
    // Equal but for leading zeros: the shorter first ("5" before "05").
    return a.size() != b.size() ? int(a.size() - b.size()) : a.compare(b);
}

QCollator collation_des_noms()
{
    QCollator collation { QLocale(QLocale::French, QLocale::France) };
    collation.setCaseSensitivity(Qt::CaseSensitive);
    collation.setNumericMode(false);
    collation.setIgnorePunctuation(false);
    return collation;
}

int Resultat::lignes_incompletes() const
{
    return int(std::count_if(ecartees.cbegin(), ecartees.cend(),
        [](const Ligne_Ecartee &l) { return l.raison == Ligne_Ecartee::Raison::case_vide; }));
}

Resultat analyser(const Feuille &feuille)
{
    if (!feuille.erreur.isEmpty())
        return echec(feuille.erreur);
    if (std::all_of(feuille.lignes.cbegin(), feuille.lignes.cend(), ligne_vide))
        return echec(QStringLiteral("Le fichier est vide : il ne contient même pas la ligne des titres "
                                    "(Nom, Prénom, Classe)."));
    QString erreur;
    const std::optional<Titres> titres = trouver_titres(feuille, &erreur);
    // Two columns hold a list only as a pupil column (surnames and first names) and a class column.
    if (feuille.colonnes <= 2 && !(titres && titres->prenom < 0)) {
        Resultat r;
        r.issue = Resultat::Issue::deux_colonnes;
        return r;
    }
    if (!titres)
        return echec(erreur);
    const bool une_colonne = titres->prenom < 0;
    // With a single pupil column, its cell is read in the surname's place and split afterwards.
    const QList<int> colonnes { titres->nom, une_colonne ? titres->nom : titres->prenom, titres->classe };
    QStringList cles_titres;
    for (const int colonne : colonnes) {
        const Cellule c = cellule(feuille.lignes.at(titres->ligne), colonne);
        cles_titres << nom_normalise(c.genre == Cellule::Genre::texte ? c.texte : QString());
    }

    Resultat r;
    r.ligne_titres = titres->ligne + 1;
    if (une_colonne) {
        const Cellule c = cellule(feuille.lignes.at(titres->ligne), titres->nom);
        r.colonne_eleve = texte_propre(c.texte);
    }
    // Rows below the header: the three cells are surname, first name, class, made clean.
    QList<QStringList> lignes;
    QStringList classes_vues;
    QSet<QString> vues;
    for (int n = titres->ligne + 1; n < feuille.lignes.size(); ++n) {
        const QList<Cellule> &ligne = feuille.lignes.at(n);
        if (ligne_vide(ligne))
            continue;
        QStringList textes;
        QStringList cles;
        for (const int colonne : colonnes) {
            const Cellule c = cellule(ligne, colonne);
            switch (c.genre) {
            case Cellule::Genre::vide:
                textes << QString();
                break;
            case Cellule::Genre::texte:
                textes << texte_propre(c.texte);
                break;
            case Cellule::Genre::nombre:
                if (colonne == titres->classe) {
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
            cles << nom_normalise(textes.last());
        }
        bool non_separe = false;
        if (une_colonne) {
            // "DE LA FONTAINE Jean-Baptiste": the surname in capitals, then the first names; a
            // text that cannot be split is kept whole as the surname.
            const std::optional<std::pair<QString, QString>> nom_prenom = separer_nom_prenom(textes.at(0));
            if (nom_prenom) {
                textes[0] = nom_prenom->first;
                textes[1] = nom_prenom->second;
            } else {
                textes[1].clear();
                non_separe = !textes.at(0).isEmpty();
            }
        }
        Resultat::Ligne_Ecartee ecartee;
        ecartee.numero = n + 1;
        ecartee.cellules = textes;
        if (cles == cles_titres || formes_division.contains(textes.at(2))) {
            // The header again, as some exports repeat it before each class.
            ecartee.raison = Resultat::Ligne_Ecartee::Raison::titres_repetes;
            r.ecartees << ecartee;
            continue;
        }
        // A class still counts among the classes when its pupil's name or first name is missing.
        if (!textes.at(2).isEmpty() && !vues.contains(textes.at(2))) {
            vues.insert(textes.at(2));
            classes_vues << textes.at(2);
        }
        if (textes.at(0).isEmpty() || (textes.at(1).isEmpty() && !non_separe) || textes.at(2).isEmpty()) {
            ecartee.raison = Resultat::Ligne_Ecartee::Raison::case_vide;
            r.ecartees << ecartee;
            continue;
        }
        if (non_separe)
            r.noms_non_separes << textes;
        lignes << textes;
    }

    r.classes = classes_vues;
    std::sort(r.classes.begin(), r.classes.end(),
        [](const QString &a, const QString &b) { return comparer_classes(a, b) < 0; });
    // The pupils by the rank of their class (each class compared once, not at every step), then
    // by surname and first name; equal names keep the file's order.
    QHash<QString, int> rangs;
    for (int i = 0; i < r.classes.size(); ++i)
        rangs.insert(r.classes.at(i), i);
    struct Place
    {
        int rang;
        QCollatorSortKey nom;
        QCollatorSortKey prenom;
        int indice;
    };
    const QCollator collation = collation_des_noms();
    std::vector<Place> places;
    places.reserve(size_t(lignes.size()));
    for (int i = 0; i < lignes.size(); ++i) {
        const QStringList &l = lignes.at(i);
        places.push_back(
            Place { rangs.value(l.at(2)), collation.sortKey(l.at(0)), collation.sortKey(l.at(1)), i });
    }
    // In the file's order within each class, then alphabetical: the order changed when they differ.
    std::stable_sort(
        places.begin(), places.end(), [](const Place &a, const Place &b) { return a.rang < b.rang; });
    std::vector<int> ordre_du_fichier;
    ordre_du_fichier.reserve(places.size());
    for (const Place &p : places)
        ordre_du_fichier.push_back(p.indice);
    std::stable_sort(places.begin(), places.end(), [](const Place &a, const Place &b) {
        if (a.rang != b.rang)
            return a.rang < b.rang;
        if (const int c = a.nom.compare(b.nom))
            return c < 0;
        return a.prenom.compare(b.prenom) < 0;
    });
    r.eleves.reserve(lignes.size());
    for (size_t i = 0; i < places.size(); ++i) {
        r.eleves << lignes.at(places.at(i).indice);
        r.ordre_change = r.ordre_change || places.at(i).indice != ordre_du_fichier.at(i);
    }
    r.issue = Resultat::Issue::reussi;
    return r;
}

Resultat lire(const QString &chemin)
{
    if (!format_du_fichier(chemin))
        return echec(QString());
    return analyser(Lecture_Isolee::lire(chemin));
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

QString texte_lignes_ecartees(const Resultat &resultat)
{
    QString texte;
    for (const Resultat::Ligne_Ecartee &ligne : resultat.ecartees) {
        QString quoi;
        if (ligne.raison == Resultat::Ligne_Ecartee::Raison::titres_repetes) {
            quoi = QStringLiteral("ligne des titres répétée");
        } else {
            QStringList lus;
            for (const QString &t : ligne.cellules) {
                if (!t.isEmpty())
                    lus << t;
            }
            quoi = raison_case_vide(ligne.cellules)
                + (lus.isEmpty() ? QString()
                                 : QStringLiteral(" (") + lus.join(QStringLiteral(", ")) + QLatin1Char(')'));
        }
        texte += QStringLiteral("ligne %1 : %2\n").arg(ligne.numero).arg(quoi);
    }
    return texte;
}

QString texte_remarques(const Resultat &resultat)
{
    QString texte;
    if (!resultat.colonne_eleve.isEmpty()) {
        texte += QStringLiteral("Le nom et le prénom des élèves sont dans une même colonne (« %1 ») : le nom "
                                "est pris dans les mots écrits en majuscules, le prénom dans les autres.\n")
                     .arg(resultat.colonne_eleve);
        const int n = int(resultat.noms_non_separes.size());
        if (n > 0) {
            texte += (n == 1
                    ? QStringLiteral("Pour un élève, ils n'ont pas pu être séparés (aucun mot ou tous les "
                                     "mots en majuscules, ou un seul mot) : le texte entier est gardé "
                                     "comme nom, sans prénom.\n")
                    : QStringLiteral("Pour %1 élèves, ils n'ont pas pu être séparés (aucun mot ou tous "
                                     "les mots en majuscules, ou un seul mot) : le texte entier est gardé "
                                     "comme nom, sans prénom.\n")
                          .arg(n));
            for (const QStringList &eleve : resultat.noms_non_separes)
                texte += QStringLiteral("- %1 (%2)\n").arg(eleve.at(0), eleve.at(2));
        }
    }
    if (resultat.ordre_change)
        texte
            += QStringLiteral("Les élèves de chaque classe ont été rangés par ordre alphabétique (nom, puis "
                              "prénom) : le fichier ne les donnait pas dans cet ordre.\n");
    return texte;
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
