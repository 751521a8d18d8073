// SPDX-License-Identifier: GPL-3.0-or-later
#include "codec_sequence.h"

#include "enregistrement_sequence.h"

using namespace Enregistrement;

namespace {

// Reads the slots one by one; the first value that does not fit is remembered and ends the read.
class Lecteur
{
public:
    explicit Lecteur(QString *raison)
        : m_raison(raison)
    { }

    bool echoue() const { return m_echec; }

    // Only the first refusal writes the reason; those that follow are often its consequences and
    // would hide it.
    void refuser(const QString &quoi)
    {
        if (m_echec)
            return;
        m_echec = true;
        if (m_raison)
            *m_raison = quoi;
    }

    // Gives a value back even after a refusal, so that the caller can go on without a test at each
    // field; `lire` drops the whole sequence at the end.
    QString texte(const QVariant &valeur, const QString &quoi)
    {
        if (!est_texte(valeur))
            refuser(quoi + QStringLiteral(" : un texte est attendu."));
        return Enregistrement::texte(valeur);
    }

    // A text, or integer 0 for an absent value.
    std::optional<QString> texte_ou_zero(const QVariant &valeur, const QString &quoi)
    {
        if (est_zero(valeur))
            return std::nullopt;
        return texte(valeur, quoi);
    }

    // A list slot, or a row of such a slot of one of the lengths allowed.
    QVariantList liste(const QVariant &valeur, const QString &quoi)
    {
        if (!est_liste(valeur))
            refuser(quoi + QStringLiteral(" : une liste est attendue."));
        return Enregistrement::liste(valeur);
    }

    // The result has one of the lengths asked for, or is empty after a refusal. A caller must
    // therefore test `echoue()` before it takes an element with `at()`.
    QVariantList ligne(const QVariant &valeur, std::initializer_list<int> longueurs, const QString &quoi)
    {
        const QVariantList elements = liste(valeur, quoi);
        for (int longueur : longueurs) {
            if (elements.size() == longueur)
                return elements;
        }
        refuser(quoi
            + QStringLiteral(" : une ligne n'a pas le nombre d'éléments attendu (%1).").arg(elements.size()));
        return QVariantList();
    }

private:
    // Belongs to the caller; null when no reason is wanted.
    QString *m_raison;
    bool m_echec = false;
};

// The record's text slots: where each field goes, and its name in messages. A text field of
// the sequence is one line here.
struct Texte_De_Case
{
    int rang;
    QString Sequence::*champ;
    const char *nom; // UTF-8
};
// `lire`, `champs` and `ecrire` all go through this table, so a text slot entered here is read and
// written alike. The class is not in it because it may be absent, stored as integer 0.
const Texte_De_Case textes[] = {
    { duree, &Sequence::duree, "Durée" },
    { sequence, &Sequence::sequence, "Séquence n°" },
    { progression, &Sequence::progression, "Titre progression" },
    { incitation, &Sequence::incitation, "Incitation" },
    { demande, &Sequence::demande, "Demande" },
    { notions, &Sequence::notions, "Notions abordées" },
    { consignes, &Sequence::consignes, "Consignes" },
    { contraintes, &Sequence::contraintes, "Contraintes" },
    { entree_principale_prog, &Sequence::entree_principale_prog, "Entrée principale" },
    { questionnement, &Sequence::questionnement, "Questionnement" },
    { que_vont_app_eleves, &Sequence::que_vont_app_eleves, "Que vont apprendre les élèves" },
    { observations, &Sequence::observations, "Observations" },
    { prolong_possibles, &Sequence::prolong_possibles, "Prolongements possibles" },
};

// The text slots read in the slots' order, those before the lists or those after them.
void lire_textes(Lecteur &l, const QVariantList &e, Sequence *s, bool avant_les_listes)
{
    for (const Texte_De_Case &t : textes) {
        // Two passes around the lists keep the reading in slot order, so the reason given is that
        // of the earliest bad slot. Observations and extensions, placed after the lists, wait for
        // the second pass.
        if ((t.rang < liste_champ_prat_plast) == avant_les_listes)
            s->*t.champ = l.texte(e.at(t.rang), QString::fromUtf8(t.nom));
    }
}

} // namespace

namespace Codec_Sequence {

bool est_enveloppe(const QVariant &valeur)
{
    if (!est_liste(valeur))
        return false;
    const QVariantList l = valeur.toList();
    // A bare record cannot be taken for an envelope: it has 20 values, not 2.
    return l.size() == 2 && est_entier(l.at(0)) && entier(l.at(0)) >= 1;
}

QVariantList enveloppe(qint64 format, const QVariant &contenu)
{
    return QVariantList { QVariant(format), contenu };
}

qint64 format_de(const QVariant &valeur)
{
    // Whatever is not an envelope counts as format 1, even a value that is no record at all;
    // `migrer` then refuses it on its content.
    return est_enveloppe(valeur) ? entier(valeur.toList().at(0)) : 1;
}

std::optional<QVariantList> migrer(const QVariant &valeur, Refus *refus)
{
    const auto refuser = [refus](Refus pourquoi) -> std::optional<QVariantList> {
        if (refus)
            *refus = pourquoi;
        return std::nullopt;
    };
    qint64 format = format_de(valeur);
    // Tested before the content is looked at: a later format may have any shape, and the user must
    // read that the program is too old, not that the file is no sequence.
    if (format > format_actuel)
        return refuser(Refus::format_plus_recent);
    QVariant contenu = est_enveloppe(valeur) ? valeur.toList().at(1) : valeur;
    // One step per format, from the file's to the current one, each bringing a content of
    // format n to format n + 1. Format 1 is the first: no step yet. A format 2 adds here its
    // step from format 1 (the bare record):
    //     if (format == 1) { contenu = du_format_1(contenu); format = 2; }
    if (format != format_actuel)
        return refuser(Refus::pas_une_sequence);
    // The current format's content: the 20-slot record. Its older row shapes are no other
    // format: the reader keeps them as they are (`Question_Eleve::question_seule`,
    // `Reference_Artistique::chemin_seul`).
    if (!est_enregistrement(contenu))
        return refuser(Refus::pas_une_sequence);
    if (refus)
        *refus = Refus::aucun;
    return contenu.toList();
}

QString message_format_plus_recent(qint64 format)
{
    return QStringLiteral(
        "Ce fichier a été enregistré par une version plus récente de Tavorel (format de "
        "séquence n°\u00a0%1) ; cette version lit le format n°\u00a0%2. Installez la dernière "
        "version de Tavorel pour l'ouvrir.")
        .arg(format)
        .arg(format_actuel);
}

// The strict reading: one value of the wrong kind refuses the whole sequence, and `raison`
// receives the first one met. `lire_tolerant` is the reading that refuses nothing.
std::optional<Sequence> lire(const QVariant &valeur, QString *raison)
{
    Lecteur l(raison);
    Refus refus = Refus::aucun;
    const std::optional<QVariantList> enregistrement = migrer(valeur, &refus);
    if (!enregistrement) {
        // `migrer` tells only the kind of refusal, so the format number for the message is read
        // again from the value.
        l.refuser(refus == Refus::format_plus_recent
                ? message_format_plus_recent(format_de(valeur))
                : QStringLiteral("Le contenu n'est pas une séquence de %1 cases.").arg(nombre_de_cases));
        return std::nullopt;
    }
    const QVariantList &e = *enregistrement;
    Sequence s;
    s.classe = l.texte_ou_zero(e.at(classe), QStringLiteral("Niveau de classe"));
    lire_textes(l, e, &s, true);

    const QString champs = QStringLiteral("Champs des pratiques plastiques");
    // After a refusal the list is empty, otherwise it has exactly the size of `champs_pratique`:
    // the index below stays in bounds either way.
    const QVariantList cases = l.ligne(e.at(liste_champ_prat_plast), { nombre_de_champs_pratique }, champs);
    for (int i = 0; i < cases.size(); ++i)
        s.champs_pratique[size_t(i)] = l.texte_ou_zero(cases.at(i), champs);

    const QString questions_ens = QStringLiteral("Question d'enseignement");
    for (const QVariant &v : l.liste(e.at(liste_questions_enseignement), questions_ens)) {
        const QVariantList r = l.ligne(v, { 2 }, questions_ens);
        // A refused row comes back empty, and `r.at(0)` would then read out of bounds. The break
        // leaves this loop only; the failure is remembered and handled at the end.
        if (l.echoue())
            break;
        s.questions_enseignement << Question_Enseignement { l.texte(r.at(0), questions_ens),
            l.texte(r.at(1), questions_ens) };
    }

    const QString vocabulaire = QStringLiteral("Mot de vocabulaire");
    for (const QVariant &v : l.liste(e.at(liste_mots_vocabulaire), vocabulaire)) {
        const QVariantList r = l.ligne(v, { 2 }, vocabulaire);
        if (l.echoue())
            break;
        s.mots_vocabulaire << Mot_Vocabulaire { l.texte(r.at(0), vocabulaire),
            l.texte(r.at(1), vocabulaire) };
    }

    const QString questions_el = QStringLiteral("Question posée aux élèves");
    for (const QVariant &v : l.liste(e.at(liste_questions_pos_elev), questions_el)) {
        Question_Eleve q;
        // The older shape, a text alone. `question_seule` keeps the fact, so that `liste` writes
        // the row back as it was.
        if (est_texte(v)) {
            q.question = v.toString();
            q.question_seule = true;
        } else {
            const QVariantList r = l.ligne(v, { 3 }, questions_el);
            if (l.echoue())
                break;
            q.question = l.texte(r.at(0), questions_el);
            q.lieu = l.texte(r.at(1), questions_el);
            q.lignes = l.texte(r.at(2), questions_el);
        }
        s.questions_eleves << q;
    }

    const QString references = QStringLiteral("Référence artistique");
    for (const QVariant &v : l.liste(e.at(liste_ref_artistiques), references)) {
        const QVariantList r = l.ligne(v, { 3, 4 }, references);
        if (l.echoue())
            break;
        Reference_Artistique ref;
        // Three elements are the older row: image, comment, position. The fourth, when present, is
        // the image's path.
        ref.chemin_seul = r.size() == 3;
        // In a row of three the first element must be a text, and bytes there are refused. In a
        // row of four it may be either: bytes go to `image`, a text to `fichier`.
        if (ref.chemin_seul || !est_octets(r.at(0)))
            ref.fichier = l.texte(r.at(0), references);
        else
            ref.image = octets(r.at(0));
        if (!ref.chemin_seul)
            ref.chemin = l.texte(r.at(3), references);
        ref.commentaire = l.texte(r.at(1), references);
        // No break is needed after this refusal: the row's length is already checked, and the
        // position read next is dropped with the sequence.
        if (!est_entier(r.at(2)))
            l.refuser(references + QStringLiteral(" : la position est attendue."));
        ref.position = entier(r.at(2));
        s.references << ref;
    }

    const QString evaluation = QStringLiteral("Évaluation");
    for (const QVariant &v : l.liste(e.at(liste_evaluation), evaluation)) {
        const QVariantList r = l.ligne(v, { 4 }, evaluation);
        if (l.echoue())
            break;
        s.evaluation << Critere_Evaluation { l.texte(r.at(0), evaluation), l.texte(r.at(1), evaluation),
            l.texte_ou_zero(r.at(2), evaluation), l.texte_ou_zero(r.at(3), evaluation) };
    }

    lire_textes(l, e, &s, false);
    // The one place where a refusal met in the slots becomes an empty result; the breaks above
    // only cut their loops short.
    if (l.echoue())
        return std::nullopt;
    return s;
}

// Fills the single fields and the fields of practice; the five lists of rows stay empty, and
// `lire_tolerant` adds them with the functions below.
Sequence champs(const QVariantList &e)
{
    const auto t = [&e](int rang) { return Enregistrement::texte(element(e, rang)); };
    // Only integer 0 means absent here; any other value goes through `Enregistrement::texte` and
    // counts as present.
    const auto choix = [](const QVariant &v) {
        return est_zero(v) ? std::nullopt : std::optional<QString>(Enregistrement::texte(v));
    };
    Sequence s;
    s.classe = choix(element(e, classe));
    for (const Texte_De_Case &texte : textes)
        s.*texte.champ = t(texte.rang);
    const QVariantList cases = Enregistrement::liste(element(e, liste_champ_prat_plast));
    // Runs over the places of the sequence, not over the list read: values in excess are ignored.
    for (int i = 0; i < nombre_de_champs_pratique; ++i)
        s.champs_pratique[size_t(i)] = choix(element(cases, i));
    return s;
}

QList<Question_Enseignement> questions_enseignement(const QVariant &l)
{
    QList<Question_Enseignement> lignes;
    for (const QVariant &v : Enregistrement::liste(l)) {
        const QVariantList r = Enregistrement::liste(v);
        lignes << Question_Enseignement { Enregistrement::texte(element(r, 0)),
            Enregistrement::texte(element(r, 1)) };
    }
    return lignes;
}

QList<Mot_Vocabulaire> mots_vocabulaire(const QVariant &l)
{
    QList<Mot_Vocabulaire> lignes;
    for (const QVariant &v : Enregistrement::liste(l)) {
        const QVariantList r = Enregistrement::liste(v);
        lignes << Mot_Vocabulaire { Enregistrement::texte(element(r, 0)),
            Enregistrement::texte(element(r, 1)) };
    }
    return lignes;
}

QList<Question_Eleve> questions_eleves(const QVariant &l)
{
    constexpr qint64 lignes_maximum = 24;
    QList<Question_Eleve> lignes;
    for (const QVariant &v : Enregistrement::liste(l)) {
        Question_Eleve q;
        // Wider than in `lire`: any row that is not a list, not just a text, is taken as a
        // question alone.
        if (!est_liste(v)) {
            q.question = Enregistrement::texte(v);
            q.question_seule = true;
        } else {
            const QVariantList r = v.toList();
            q.question = Enregistrement::texte(element(r, 0));
            q.lieu = Enregistrement::texte(element(r, 1));
            const QVariant n = element(r, 2);
            // Only an integer is bounded: 30 becomes "24" and -2 becomes "0", while the text "30"
            // stays "30".
            q.lignes = est_entier(n) ? QString::number(qBound<qint64>(0, entier(n), lignes_maximum))
                                     : Enregistrement::texte(n);
        }
        lignes << q;
    }
    return lignes;
}

QList<Critere_Evaluation> evaluation(const QVariant &l)
{
    // A missing value and integer 0 both leave the field empty, and `valeur` writes either one
    // back as 0.
    const auto present = [](const QVariant &v) { return v.isValid() && !est_zero(v); };
    QList<Critere_Evaluation> lignes;
    for (const QVariant &v : Enregistrement::liste(l)) {
        const QVariantList r = Enregistrement::liste(v);
        Critere_Evaluation c;
        c.competence = Enregistrement::texte(element(r, 0));
        c.traduction = Enregistrement::texte(element(r, 1));
        if (present(element(r, 2)))
            c.socle = Enregistrement::texte(element(r, 2));
        const QVariant points = element(r, 3);
        // An integer becomes its decimal text, 4 giving "4"; a later `ecrire` therefore stores a
        // text where the integer was.
        if (present(points))
            c.points
                = est_entier(points) ? QString::number(int(entier(points))) : Enregistrement::texte(points);
        lignes << c;
    }
    return lignes;
}

QList<Reference_Artistique> references(const QVariant &l)
{
    QList<Reference_Artistique> lignes;
    for (const QVariant &v : Enregistrement::liste(l)) {
        const QVariantList r = Enregistrement::liste(v);
        Reference_Artistique ref;
        // Any row shorter than four takes the older shape, so a row of two is written back with
        // three elements. A row longer than four loses what follows the path.
        ref.chemin_seul = r.size() < 4;
        // The kind of the first element decides alone, whatever the row's length, where `lire`
        // accepts bytes only in a row of four.
        if (est_octets(element(r, 0)))
            ref.image = octets(element(r, 0));
        else
            ref.fichier = Enregistrement::texte(element(r, 0));
        ref.commentaire = Enregistrement::texte(element(r, 1));
        ref.position = entier(element(r, 2));
        ref.chemin = Enregistrement::texte(element(r, 3));
        lignes << ref;
    }
    return lignes;
}

// Takes the slots as they stand, without passing through `migrer`: the caller must hand over the
// record itself, not its envelope.
Sequence lire_tolerant(const QVariantList &e)
{
    Sequence s = champs(e);
    s.questions_enseignement = questions_enseignement(element(e, liste_questions_enseignement));
    s.mots_vocabulaire = mots_vocabulaire(element(e, liste_mots_vocabulaire));
    s.questions_eleves = questions_eleves(element(e, liste_questions_pos_elev));
    s.references = references(element(e, liste_ref_artistiques));
    s.evaluation = evaluation(element(e, liste_evaluation));
    return s;
}

// The reverse of `texte_ou_zero`: an absent text is written as integer 0. An empty text is still
// written as a text, so the two stay distinct in the file.
QVariant valeur(const std::optional<QString> &texte)
{
    return texte ? QVariant(*texte) : QVariant(qint64(0));
}

// Writes a value for each field, absent ones included, because `lire` accepts this list only at
// its full length.
QVariantList liste(const std::array<std::optional<QString>, Sequence::nombre_de_champs_pratique> &champs)
{
    QVariantList l;
    for (const std::optional<QString> &champ : champs)
        l << valeur(champ);
    return l;
}

QVariantList liste(const QList<Question_Enseignement> &lignes)
{
    QVariantList l;
    // The QVariant around the row matters: `<<` with a bare QVariantList would append its elements
    // one by one, and two questions would give four texts instead of two rows.
    for (const Question_Enseignement &q : lignes)
        l << QVariant(QVariantList { q.principale, q.secondaire });
    return l;
}

QVariantList liste(const QList<Mot_Vocabulaire> &lignes)
{
    QVariantList l;
    for (const Mot_Vocabulaire &m : lignes)
        l << QVariant(QVariantList { m.mot, m.definition });
    return l;
}

QVariantList liste(const QList<Question_Eleve> &lignes)
{
    QVariantList l;
    // A question read alone is written alone; its place and number of lines are then left out.
    for (const Question_Eleve &q : lignes)
        l << (q.question_seule ? QVariant(q.question)
                               : QVariant(QVariantList { q.question, q.lieu, q.lignes }));
    return l;
}

QVariantList liste(const QList<Reference_Artistique> &lignes)
{
    QVariantList l;
    for (const Reference_Artistique &r : lignes) {
        // The bytes win over `fichier` when both are set.
        const QVariant image = r.image ? QVariant(*r.image) : QVariant(r.fichier);
        // The older shape has no room for `chemin`, which is not written in that case.
        l << (r.chemin_seul ? QVariant(QVariantList { image, r.commentaire, r.position })
                            : QVariant(QVariantList { image, r.commentaire, r.position, r.chemin }));
    }
    return l;
}

QVariantList liste(const QList<Critere_Evaluation> &lignes)
{
    QVariantList l;
    for (const Critere_Evaluation &c : lignes)
        l << QVariant(QVariantList { c.competence, c.traduction, valeur(c.socle), valeur(c.points) });
    return l;
}

// Gives the bare record; wrapping it with a format number is the work of `enveloppe`.
QVariantList ecrire(const Sequence &s)
{
    QVariantList e;
    // All the slots are made first, so that the assignments by rank below find their place in any
    // order. They cover the 20 slots: the class, 13 texts and 6 lists. A slot forgotten there
    // would stay an invalid QVariant.
    for (int rang = 0; rang < nombre_de_cases; ++rang)
        e << QVariant();
    e[classe] = valeur(s.classe);
    for (const Texte_De_Case &t : textes)
        e[t.rang] = s.*t.champ;
    e[liste_champ_prat_plast] = liste(s.champs_pratique);
    e[liste_questions_enseignement] = liste(s.questions_enseignement);
    e[liste_mots_vocabulaire] = liste(s.mots_vocabulaire);
    e[liste_questions_pos_elev] = liste(s.questions_eleves);
    e[liste_ref_artistiques] = liste(s.references);
    e[liste_evaluation] = liste(s.evaluation);
    return e;
}

} // namespace Codec_Sequence
