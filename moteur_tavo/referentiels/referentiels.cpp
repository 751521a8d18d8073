/*
 * Holds the fixed French wordings of the teaching questions and competences, and narrows the
 * secondary questions to those of one main question. Each list is built on the first call of its
 * accessor and handed out afterwards by const reference, so callers share one copy that they
 * cannot alter. The lists know nothing of one another: the only link between a main entry and its
 * secondary entries is the key in square brackets at the start of each row. The filter at the end
 * reads that key, so the keys have to keep their form for the two levels of questions to stay
 * connected.
 */
#include "moteur_tavo/referentiels/referentiels.h"

// The teaching questions and the competences. The common core is in referentiels_socle.cpp.
// The rows are the program's data: keep them character for character (accents, apostrophes,
// spacing and the original wording's slips included).

namespace Referentiels {

// clang-format off

const QStringList &liste_quest_dens_entree_princ_6e()
{
    // A function-local static is built once, on the first call, and C++11 makes that first build
    // safe even if two threads arrive together. It also avoids depending on the order in which the
    // globals of different source files are initialised.
    static const QStringList liste = {
        QStringLiteral("[QS-1] La représentation plastique et les dispositifs de présentation"),
        QStringLiteral("[QS-2] La matérialité de la production plastique et la sensibilité aux constituants de l'oeuvre"),
        QStringLiteral("[QS-3] Les fabrications et la relation entre l'objet et l'espace"),
    };
    // The reference stays valid after the call because the list has static storage; a caller that
    // wants to change rows has to take its own copy.
    return liste;
}

// The middle number of each key is the number of the main entry: six rows fall under [QS-1], four
// under [QS-2] and three under [QS-3]. A row added here needs a key that begins like its main
// entry's, otherwise sous_questions will not find it.
const QStringList &liste_quest_dens_entree_second_6e()
{
    // Rows are kept in key order, and sous_questions preserves the order it is given, so moving a
    // row here also moves it in the narrowed list.
    static const QStringList liste = {
        QStringLiteral("[QS-1-1] La ressemblance"),
        QStringLiteral("[QS-1-2] L'autonomie du geste graphique, pictural, sculptural"),
        QStringLiteral("[QS-1-3] Les différentes catégories d'images, leurs procédés de fabrication, leurs transformations"),
        QStringLiteral("[QS-1-4] La narration visuelle"),
        QStringLiteral("[QS-1-5] La mise en regard et en espace"),
        QStringLiteral("[QS-1-6] La prise en compte du spectateur, de l'effet recherché"),
        QStringLiteral("[QS-2-1] La réalité concrète d'une production ou d'une oeuvre"),
        QStringLiteral("[QS-2-2] Les qualités physiques des matériaux"),
        QStringLiteral("[QS-2-3] Les effets du geste et de l'instrument"),
        QStringLiteral("[QS-2-4] La matérialité et la qualité de la couleur"),
        QStringLiteral("[QS-3-1] L'hétérogénéité et la cohérence plastiques"),
        QStringLiteral("[QS-3-2] L'invention, la fabrication, les détournements, les mises en scène des objets"),
        QStringLiteral("[QS-3-3] L'espace en trois dimensions"),
    };
    return liste;
}

// These main entries reuse the keys [QS-1] to [QS-3] of level 6 with other texts. A key therefore
// identifies a question only together with its level, while the full row tells the two levels
// apart.
const QStringList &liste_quest_dens_entree_princ_5e4e3e()
{
    static const QStringList liste = {
        QStringLiteral("[QS-1] La représentation ; images, réalité et fiction"),
        QStringLiteral("[QS-2] La matérialité de l'oeuvre : l'objet et l'oeuvre"),
        QStringLiteral("[QS-3] L'oeuvre, l'espace, l'auteur, le spectateur"),
    };
    return liste;
}

// Five rows belong to [QS-1], six to [QS-2] and four to [QS-3]. The same text can carry another
// key than in level 6: "La narration visuelle" is [QS-1-3] here and [QS-1-4] there. Two rows,
// [QS-1-1] and [QS-2-2], are identical in both lists, so they do not reveal the level.
const QStringList &liste_quest_dens_entree_second_5e4e3e()
{
    static const QStringList liste = {
        QStringLiteral("[QS-1-1] La ressemblance"),
        QStringLiteral("[QS-1-2] Le dispositif de représentation"),
        QStringLiteral("[QS-1-3] La narration visuelle"),
        QStringLiteral("[QS-1-4] L'autonomie de l'oeuvre d'art"),
        QStringLiteral("[QS-1-5] La création, la matérialité, le statut, la signification des images"),
        QStringLiteral("[QS-2-1] La transformation de la matière"),
        QStringLiteral("[QS-2-2] Les qualités physiques des matériaux"),
        QStringLiteral("[QS-2-3] La matérialité et la qualité de la couleur"),
        QStringLiteral("[QS-2-4] L'objet comme matériau en art"),
        QStringLiteral("[QS-2-5] Les représentations et statuts de l'objet en art"),
        QStringLiteral("[QS-2-6] Le numérique en tant que processus et matériau artistiques (langages, outils, supports)"),
        QStringLiteral("[QS-3-1] La relation du corps à la production artistique"),
        QStringLiteral("[QS-3-2] La présence matérielle de l'oeuvre dans l'espace, la présentation de l'oeuvre"),
        QStringLiteral("[QS-3-3] L'expérience sensible de l'espace de l'oeuvre"),
        QStringLiteral("[QS-3-4] Les métissages entre arts plastiques et technologies numériques"),
    };
    return liste;
}

// Keys restart at 1 for each letter: E1 to E4, P1 to P4, A1 to A3, R1 to R3. The numbers stay at
// one digit, which keeps the mark four characters long; a tenth entry under one letter would break
// that.
const QStringList &liste_c_t_6e()
{
    static const QStringList liste = {
        QStringLiteral("[E1] Choisir, organiser et mobiliser des gestes, des outils et des matériaux en fonction des effets qu'ils produisent."),
        QStringLiteral("[E2] Représenter le monde environnant ou donner forme à son imaginaire en explorant divers domaines (dessin, collage, modelage, sculpture, photographie, vidéo...)."),
        QStringLiteral("[E3] Rechercher une expression personnelle en s'éloignant des stéréotypes."),
        QStringLiteral("[E4] Intégrer l'usage des outils informatiques de travail de l'image et de recherche d'information, au service de la pratique plastique."),
        QStringLiteral("[P1] Identifier les principaux outils et compétences nécessaires à la réalisation d'un projet artistique."),
        QStringLiteral("[P2] Se repérer dans les étapes de la réalisation d'une production plastique individuelle ou collective, anticiper les difficultés éventuelles."),
        QStringLiteral("[P3] Identifier et assumer sa part de responsabilité dans un processus coopératif de création."),
        QStringLiteral("[P4] Adapter son projet en fonction des contraintes de réalisation et de la prise en compte du spectateur."),
        QStringLiteral("[A1] Décrire et interroger à l'aide d'un vocabulaire spécifique ses productions plastiques, celles de ses pairs et des oeuvres d'art étudiées en classe."),
        QStringLiteral("[A2] Justifier des choix pour rendre compte du cheminement qui conduit de l'intention à la réalisation."),
        QStringLiteral("[A3] Formuler une expression juste de ses émotions, en prenant appui sur ses propres réalisations plastiques, celles des autres élèves et des oeuvres d'art."),
        QStringLiteral("[R1] Repérer, pour les dépasser, certains a priori et stéréotypes culturels et artistiques."),
        QStringLiteral("[R2] Identifier quelques caractéristiques qui inscrivent une oeuvre d'art dans une aire géographique ou culturelle et dans un temps historique, contemporain, proche ou lointain."),
        QStringLiteral("[R3] Décrire des oeuvres d'art, en proposer une compréhension personnelle argumentée."),
    };
    return liste;
}

// The marks overlap those of level 6 without meaning the same competence: finding one's way
// through the stages of a production is [P2] there and [P3] here. A mark taken from a row has to
// be read with its level. The letters run E1 to E6, P1 to P5, A1 to A4 and R1 to R5.
const QStringList &liste_c_t_5e4e3e()
{
    // QStringLiteral lays the text out as UTF-16 at compile time, so the accents depend on this
    // source being saved and read in the same encoding, UTF-8.
    static const QStringList liste = {
        QStringLiteral("[E1] Choisir, mobiliser et adapter des langages et des moyens plastiques variées en fonction de leurs effets dans une intention artistique en restant attentif à l'inattendu."),
        QStringLiteral("[E2] S'approprier des questions artistiques en prenant appui sur une pratique artistique et réflexive."),
        QStringLiteral("[E3] Recourir à des outils numériques de captation et de réalisation à des fins de création artistique."),
        QStringLiteral("[E4] Explorer l'ensemble des champs de la pratique plastique et leurs hybridations, notamment avec les pratiques numériques."),
        QStringLiteral("[E5] Prendre en compte les conditions de la réception de sa production dès la démarche de création, en prêtant attention aux modalités de sa présentation, y compris numérique."),
        QStringLiteral("[E6] Exploiter des informations et de la documentation, notamment iconique, pour servir un projet de création."),
        QStringLiteral("[P1] Concevoir, réaliser, donner à voir des projets artistiques, individuels ou collectifs."),
        QStringLiteral("[P2] Mener à terme une production individuelle dans le cadre d'un projet accompagné par le professeur."),
        QStringLiteral("[P3] Se repérer dans les étapes de la réalisation d'une production plastique et en anticiper des difficultés éventuelles."),
        QStringLiteral("[P4] Faire preuve d'autonomie, d'initiative, de responsabilité, d'engagement et d'esprit critique dans la conduite d'un projet artistique."),
        QStringLiteral("[P5] Confronter intention et réalisation dans la conduite d'un projet pour l'adapter et le réorienter, s'assurer de la dimension artistique de celui-ci."),
        QStringLiteral("[A1] Dire avec un vocabulaire approprié ce que l'on fait, ressent, imagine, observe, analyse; s'exprimer pour soutenir des intentions artistiques ou une interprétation d'oeuvre."),
        QStringLiteral("[A2] établir des liens entre son propre travail, les oeuvres rencontrées ou les démarches observées."),
        QStringLiteral("[A3] Expliciter la pratique individuelle ou collective, écouter et accepter les avis divers et contradictoires."),
        QStringLiteral("[A4] Porter un regard curieux et avisé sur son environnement artistique et culturel, proche et lointain, notamment sur la diversité des images fixes et animées, analogiques et numériques."),
        QStringLiteral("[R1] Reconnaître et connaître des oeuvres de domaines et d'époques variés appartenant au patrimoine national et mondial, en saisir le sens et l'intérêt."),
        QStringLiteral("[R2] Identifier des caractéristiques (plastiques, culturelles, sémantiques, symboliques) inscrivant une oeuvre d'art dans une aire géographique ou culturelle et dans un temps historique."),
        QStringLiteral("[R3] Proposer et soutenir l'analyse et l'interprétation d'une oeuvre."),
        QStringLiteral("[R4] Interroger et situer oeuvres et démarches artistiques du point de vue de l'auteur et de celui du spectateur."),
        QStringLiteral("[R5] Prendre part au débat suscité par le fait artistique."),
    };
    return liste;
}

// clang-format on

QStringList sous_questions(const QString &principale, const QStringList &secondaires)
{
    // Position of the first closing bracket, which ends the key; brackets further on in the text
    // would have no effect. For "[QS-2] ..." it is 5, and it is -1 when there is none.
    const int fin = principale.indexOf(QLatin1Char(']'));
    // A usable key needs an opening bracket at position 0 and at least one character before the
    // closing one. An empty string gives -1 and "[]" gives 1, so both return the whole list
    // unfiltered.
    if (!principale.startsWith(QLatin1Char('[')) || fin < 2)
        return secondaires;
    // "[QS-2] ..." -> "[QS-2-": the opening of its secondary entries' keys.
    const QString debut = principale.left(fin) + QLatin1Char('-');
    // The hyphen added to the prefix makes the match stop at a whole number: "[QS-1-" accepts
    // "[QS-1-3]" but would refuse "[QS-10-1]", which a bare "[QS-1" would let through.
    QStringList trouvees;
    // The level is not checked: [QS-2] keeps four rows of the level 6 list but six of the other,
    // so the caller has to pass the secondary list that goes with the main entry.
    for (const QString &secondaire : secondaires) {
        if (secondaire.startsWith(debut))
            trouvees << secondaire;
    }
    // An empty result is replaced by the full list, so the caller gets nothing back only when
    // `secondaires` was itself empty.
    return trouvees.isEmpty() ? secondaires : trouvees;
}

} // namespace Referentiels
