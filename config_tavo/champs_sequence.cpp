// SPDX-License-Identifier: GPL-3.0-or-later
#include "config_tavo/champs_sequence.h"

#include "config_tavo/enregistrement_sequence.h"

using namespace Enregistrement;

namespace Champs_Sequence {

bool est_saut_de_ligne(QChar c)
{
    switch (c.unicode()) {
    case 0x0A:
    case 0x0B:
    case 0x0C:
    case 0x0D:
    case 0x1C:
    case 0x1D:
    case 0x1E:
    case 0x85:
    case 0x2028:
    case 0x2029:
        return true;
    default:
        return false;
    }
}

bool contient_saut_de_ligne(const QString &texte)
{
    for (const QChar c : texte) {
        if (est_saut_de_ligne(c))
            return true;
    }
    return false;
}

QString sur_une_ligne(const QString &texte)
{
    // Text without any break is handed back as it is; Qt strings share their data, so the usual
    // case copies no characters.
    if (!contient_saut_de_ligne(texte))
        return texte;
    QString ligne;
    // Each break gives one space at most, so the result never outgrows the source and one
    // reservation is enough.
    ligne.reserve(texte.size());
    for (int i = 0; i < texte.size(); ++i) {
        const QChar c = texte.at(i);
        if (!est_saut_de_ligne(c)) {
            ligne += c;
            continue;
        }
        ligne += QLatin1Char(' ');
        // The LF of a CR LF pair is skipped here: "a\r\nb" gives "a b". The pair counts only in
        // that order, so "a\n\rb" gives two spaces.
        if (c == QLatin1Char('\r') && i + 1 < texte.size() && texte.at(i + 1) == QLatin1Char('\n'))
            ++i;
    }
    return ligne;
}

QString nom_case(int rang)
{
    // Indexed by slot number, so the order must follow that of the `Case` ranks. A name too many
    // does not compile, but one left out at the end becomes a null pointer and gives an empty
    // name.
    static const char *const noms[nombre_de_cases]
        = { "Niveau de classe", "Durée", "Séquence n°", "Titre progression", "Incitation", "Demande",
              "Notions abordées", "Consignes", "Contraintes", "Entrée principale du programme",
              "Questionnement", "Que vont apprendre les élèves", "Champ des pratiques plastiques",
              "Questions d'enseignement", "Mots de vocabulaire", "Questions posées aux élèves",
              "Références artistiques", "Évaluation", "Observations", "Prolongements possibles" };
    // A record may hold more values than there are slots; such a value is named by its rank,
    // counted from 0: the first one past the end is "Case 20".
    if (rang < 0 || rang >= nombre_de_cases)
        return QStringLiteral("Case %1").arg(rang);
    return QString::fromUtf8(noms[rang]);
}

bool case_sur_une_ligne(int rang)
{
    switch (rang) {
    case Case::classe:
    case Case::duree:
    case Case::sequence:
    case Case::progression:
    case Case::incitation:
    case Case::entree_principale_prog:
    case Case::liste_champ_prat_plast:
        return true;
    default:
        return false;
    }
}

namespace {

struct Element
{
    const char *nom;
    bool une_ligne;
};

// The elements of a row of each list slot, in their order.
const QList<Element> &elements_de(int rang)
{
    // Static because the function returns references: the lists are built once and outlive the
    // call.
    static const QList<Element> aucun;
    static const QList<Element> questions_enseignement { { "entrée principale", true },
        { "entrée secondaire", true } };
    static const QList<Element> mots { { "mot", false }, { "définition", false } };
    static const QList<Element> questions_eleves { { "question", false }, { "lieu de la réponse", true },
        { "nombre de lignes", true } };
    static const QList<Element> references { { "image", true }, { "commentaire", false },
        { "position", true }, { "chemin de l'image", true } };
    static const QList<Element> evaluation { { "compétence", true }, { "traduction pour l'élève", false },
        { "domaine du socle", true }, { "points", true } };
    switch (rang) {
    case Case::liste_questions_enseignement:
        return questions_enseignement;
    case Case::liste_mots_vocabulaire:
        return mots;
    case Case::liste_questions_pos_elev:
        return questions_eleves;
    case Case::liste_ref_artistiques:
        return references;
    case Case::liste_evaluation:
        return evaluation;
    // With the empty list, `nom_element` falls back on a number and `element_sur_une_ligne`
    // answers true.
    default:
        return aucun;
    }
}

} // namespace

QString nom_element(int rang, int element)
{
    const QList<Element> &elements = elements_de(rang);
    if (element >= 0 && element < elements.size())
        return QString::fromUtf8(elements.at(element).nom);
    // Counted from 1 for the reader: element 4 of an evaluation row, past its four names, is
    // "élément 5".
    return QStringLiteral("élément %1").arg(element + 1);
}

bool element_sur_une_ligne(int rang, int element)
{
    const QList<Element> &elements = elements_de(rang);
    // What no field shows is held to the stricter limit.
    return element < 0 || element >= elements.size() || elements.at(element).une_ligne;
}

QString nom_valeur(int rang, int ligne, int element)
{
    QString nom = nom_case(rang);
    if (ligne < 0)
        return nom;
    // This slot is a flat list: `ligne` is the place of the value in it, and `element` has no
    // meaning here.
    if (rang == Case::liste_champ_prat_plast)
        return nom + QStringLiteral(", case %1").arg(ligne + 1);
    nom += QStringLiteral(", ligne %1").arg(ligne + 1);
    // Row 0, element 2 of the pupils' questions gives "Questions posées aux élèves, ligne 1
    // (nombre de lignes)".
    if (element >= 0)
        nom += QStringLiteral(" (%1)").arg(nom_element(rang, element));
    return nom;
}

namespace {

// Every text in `valeur`, at any depth, against `maximum`.
void verifier(const QVariant &valeur, int maximum, const QString &champ, std::optional<Depassement> &trouve)
{
    // `trouve` is shared by the whole walk: once set it is not overwritten, so the first excess in
    // record order is the one reported.
    if (trouve)
        return;
    if (est_texte(valeur)) {
        const qint64 longueur = valeur.toString().size();
        // The limit itself is allowed: in a one-line field 10000 units pass and 10001 do not.
        if (longueur > maximum)
            trouve = Depassement { champ, longueur, maximum };
    } else if (est_liste(valeur)) {
        // Nested values keep the name and the limit of the field around them. A value that is
        // neither text nor list has no length to check and is passed over.
        for (const QVariant &element : valeur.toList())
            verifier(element, maximum, champ, trouve);
    }
}

int maximum(bool une_ligne)
{
    return une_ligne ? longueur_ligne_maximum : longueur_texte_maximum;
}

} // namespace

std::optional<Depassement> premier_depassement(const QVariantList &enregistrement)
{
    std::optional<Depassement> trouve;
    for (int rang = 0; rang < enregistrement.size() && !trouve; ++rang) {
        const QVariant &valeur = enregistrement.at(rang);
        // Relies on the five slots with rows having consecutive ranks in `Case`.
        const bool liste_de_lignes
            = rang >= Case::liste_questions_enseignement && rang <= Case::liste_evaluation;
        if (!liste_de_lignes || !est_liste(valeur)) {
            // A list slot that holds no list, and a value past the last slot, match no field of
            // the editor: both get the one-line limit.
            const bool une_ligne = liste_de_lignes || rang >= nombre_de_cases || case_sur_une_ligne(rang);
            if (rang == Case::liste_champ_prat_plast && est_liste(valeur)) {
                const QVariantList cases = valeur.toList();
                for (int i = 0; i < cases.size(); ++i)
                    verifier(cases.at(i), maximum(true), nom_valeur(rang, i), trouve);
            } else {
                // Also takes a list found where a text belongs: `verifier` goes down into it under
                // the slot's name.
                verifier(valeur, maximum(une_ligne), nom_valeur(rang), trouve);
            }
            continue;
        }
        const QVariantList lignes = valeur.toList();
        for (int i = 0; i < lignes.size() && !trouve; ++i) {
            const QVariant &ligne = lignes.at(i);
            if (!est_liste(ligne)) {
                // A row that is a value alone: the older shape of the pupils' questions.
                verifier(ligne, maximum(element_sur_une_ligne(rang, 0)), nom_valeur(rang, i, 0), trouve);
                continue;
            }
            const QVariantList elements = ligne.toList();
            for (int j = 0; j < elements.size() && !trouve; ++j)
                verifier(
                    elements.at(j), maximum(element_sur_une_ligne(rang, j)), nom_valeur(rang, i, j), trouve);
        }
    }
    return trouve;
}

} // namespace Champs_Sequence
