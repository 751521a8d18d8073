// SPDX-License-Identifier: GPL-3.0-or-later
#include "config_tavo/ecarts_chargement.h"

#include "config_tavo/champs_sequence.h"
#include "config_tavo/enregistrement_sequence.h"

#include <optional>

using namespace Enregistrement;

namespace Ecarts_Chargement {

namespace {

// How a value is compared.
enum class Nature {
    une_ligne, // line breaks become blanks, and that is said
    plusieurs_lignes, // line ends of any system are one line end
    nombre, // "3", " 3" and 3 are the same number
    entree_principale, // the older two-line form of the first main entry
};

// Nothing to lose: a missing value, integer 0 (an absent value), an empty text or list.
bool vide(const QVariant &valeur)
{
    return !valeur.isValid() || est_zero(valeur) || (est_texte(valeur) && valeur.toString().isEmpty())
        || (est_liste(valeur) && valeur.toList().isEmpty());
}

std::optional<qint64> nombre(const QVariant &valeur)
{
    if (est_entier(valeur))
        return entier(valeur);
    if (est_texte(valeur)) {
        bool ok = false;
        const qint64 n = valeur.toString().trimmed().toLongLong(&ok);
        if (ok)
            return n;
    }
    return std::nullopt;
}

QString fins_de_ligne_unifiees(QString texte)
{
    texte.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    for (const QChar fin : { QChar(QLatin1Char('\r')), QChar(0x2028), QChar(0x2029) })
        texte.replace(fin, QLatin1Char('\n'));
    return texte;
}

bool citable(const QVariant &valeur)
{
    return est_texte(valeur) && valeur.toString().size() <= longueur_citee_maximum
        && !Champs_Sequence::contient_saut_de_ligne(valeur.toString());
}

// A value as a message names it: the text itself between « » when short, else what it is.
QString decrire(const QVariant &valeur)
{
    if (citable(valeur))
        return QStringLiteral("«\u00a0%1\u00a0»").arg(valeur.toString()); // the marks kept with the value
    switch (genre(valeur)) {
    case Genre::texte:
        return QStringLiteral("un texte de %1 caractères").arg(valeur.toString().size());
    case Genre::entier:
        return QStringLiteral("le nombre %1").arg(en_texte(valeur));
    case Genre::octets:
        return QStringLiteral("des octets");
    case Genre::liste: {
        const int n = int(valeur.toList().size());
        return n == 1 ? QStringLiteral("une liste d'un élément")
                      : QStringLiteral("une liste de %1 éléments").arg(n);
    }
    case Genre::autre:
        break;
    }
    return QStringLiteral("une valeur d'un genre inconnu");
}

// True when `garde` is `lu` as the load changes it on purpose.
bool equivalents(const QVariant &lu, const QVariant &garde, Nature nature)
{
    if (identiques(lu, garde))
        return true;
    if (nature == Nature::nombre) {
        const std::optional<qint64> a = nombre(lu);
        return a && a == nombre(garde);
    }
    if (!est_texte(lu) || !est_texte(garde))
        return false;
    const QString a = lu.toString();
    const QString b = garde.toString();
    switch (nature) {
    case Nature::plusieurs_lignes:
        return fins_de_ligne_unifiees(a) == fins_de_ligne_unifiees(b);
    case Nature::entree_principale:
        return a == QStringLiteral("Cours d'Arts\nPlastiques")
            && b == QStringLiteral("Cours d'Arts Plastiques");
    case Nature::une_ligne:
    case Nature::nombre:
        break;
    }
    return false;
}

class Comparaison
{
public:
    QStringList ecarts;

    // `choix`: a value the page shows by a choice (a level's radio button, a field of practice's
    // box) that a load may leave as the previous sequence had it; saving that choice where the
    // file holds none is said too.
    void valeur(
        const QVariant &lu, const QVariant &garde, Nature nature, const QString &champ, bool choix = false)
    {
        if (choix && vide(lu) && !vide(garde)) {
            ecarts << QStringLiteral("%1 : le fichier n'en donne pas, la valeur %2 sera enregistrée.")
                          .arg(champ, decrire(garde));
            return;
        }
        if (vide(lu) || equivalents(lu, garde, nature))
            return;
        if (nature == Nature::une_ligne && est_texte(lu) && est_texte(garde)
            && garde.toString() == Champs_Sequence::sur_une_ligne(lu.toString())) {
            ecarts << QStringLiteral("%1 : ses retours à la ligne deviendront des espaces.").arg(champ);
            return;
        }
        if (vide(garde)) {
            ecarts << (citable(lu) ? QStringLiteral("%1 : la valeur %2 ne sera pas gardée.")
                                   : QStringLiteral("%1 : la valeur lue (%2) ne sera pas gardée."))
                          .arg(champ, decrire(lu));
            return;
        }
        if (citable(lu) && citable(garde))
            ecarts
                << QStringLiteral("%1 : la valeur %2 deviendra %3.").arg(champ, decrire(lu), decrire(garde));
        else
            ecarts << QStringLiteral("%1 : la valeur lue (%2) sera modifiée.").arg(champ, decrire(lu));
    }

    // A list slot: its rows element by element, each of the nature its field has.
    void lignes(const QVariant &lu, const QVariant &garde, int rang, const QList<Nature> &natures)
    {
        // Of the references only the comments: their rows' pictures are read elsewhere.
        const bool commentaires_seuls = rang == Case::liste_ref_artistiques;
        if (!est_liste(lu)) {
            if (!commentaires_seuls)
                valeur(lu, garde, Nature::une_ligne, Champs_Sequence::nom_valeur(rang));
            return;
        }
        const QVariantList lues = lu.toList();
        const QVariantList gardees = liste(garde);
        for (int i = 0; i < lues.size(); ++i) {
            const QVariant ligne_lue = lues.at(i);
            const QVariantList ligne_gardee = liste(element(gardees, i));
            // What the row kept of a value alone: its first field (or that value itself).
            const QVariant premier
                = est_liste(element(gardees, i)) ? element(ligne_gardee, 0) : element(gardees, i);
            if (rang == Case::liste_questions_pos_elev && est_texte(ligne_lue)) {
                // The older shape: the question alone, which the page completes.
                valeur(ligne_lue, premier, Nature::plusieurs_lignes, Champs_Sequence::nom_valeur(rang, i, 0));
                continue;
            }
            if (!est_liste(ligne_lue)) {
                // A row that is a value alone: at most its first field can hold it.
                if (!commentaires_seuls)
                    valeur(ligne_lue, premier, natures.value(0, Nature::une_ligne),
                        Champs_Sequence::nom_valeur(rang, i));
                continue;
            }
            const QVariantList elements = ligne_lue.toList();
            for (int j = 0; j < elements.size(); ++j) {
                if (commentaires_seuls && j != 1)
                    continue;
                valeur(elements.at(j), element(ligne_gardee, j), natures.value(j, Nature::une_ligne),
                    Champs_Sequence::nom_valeur(rang, i, j));
            }
        }
    }
};

} // namespace

QStringList ecarts(const QVariantList &lu, const QVariantList &garde)
{
    Comparaison c;
    for (int rang = 0; rang < lu.size(); ++rang) {
        const QVariant valeur_lue = lu.at(rang);
        const QVariant gardee = element(garde, rang);
        const QString champ = Champs_Sequence::nom_case(rang);
        switch (rang) {
        case Case::entree_principale_prog:
            c.valeur(valeur_lue, gardee, Nature::entree_principale, champ);
            break;
        case Case::liste_champ_prat_plast: {
            if (!est_liste(valeur_lue)) {
                c.valeur(valeur_lue, gardee, Nature::une_ligne, champ);
                break;
            }
            const QVariantList cases = valeur_lue.toList();
            for (int i = 0; i < qMax(cases.size(), int(liste(gardee).size())); ++i)
                c.valeur(element(cases, i), element(liste(gardee), i), Nature::une_ligne,
                    Champs_Sequence::nom_valeur(rang, i), true);
            break;
        }
        case Case::liste_questions_enseignement:
            c.lignes(valeur_lue, gardee, rang, { Nature::une_ligne, Nature::une_ligne });
            break;
        case Case::liste_mots_vocabulaire:
            c.lignes(valeur_lue, gardee, rang, { Nature::plusieurs_lignes, Nature::plusieurs_lignes });
            break;
        case Case::liste_questions_pos_elev:
            c.lignes(
                valeur_lue, gardee, rang, { Nature::plusieurs_lignes, Nature::une_ligne, Nature::nombre });
            break;
        case Case::liste_ref_artistiques:
            c.lignes(valeur_lue, gardee, rang,
                { Nature::une_ligne, Nature::plusieurs_lignes, Nature::nombre, Nature::une_ligne });
            break;
        case Case::liste_evaluation:
            c.lignes(valeur_lue, gardee, rang,
                { Nature::une_ligne, Nature::plusieurs_lignes, Nature::une_ligne, Nature::nombre });
            break;
        case Case::classe:
            c.valeur(valeur_lue, gardee, Nature::une_ligne, champ, true);
            break;
        default:
            c.valeur(valeur_lue, gardee,
                Champs_Sequence::case_sur_une_ligne(rang) ? Nature::une_ligne : Nature::plusieurs_lignes,
                champ);
            break;
        }
    }
    return c.ecarts;
}

} // namespace Ecarts_Chargement
