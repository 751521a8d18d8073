/*
 * Builds the rows of the common core from a table of groups, so that a group's key and text are
 * written once and its item numbers are never typed by hand. The first request runs the builder,
 * which walks the groups and their items in table order and formats one row for each item; later
 * requests get the same stored list. An item's number is simply its place within its group. The
 * order of the table thus decides both the order of the rows and the keys they carry.
 */
#include "moteur_tavo/referentiels/referentiels.h"

#include <vector>

// The common core of knowledge, skills and culture. Each group lists its items in the order
// of their numbers (from 1); the rows are built from the groups, in the order below, as
// "[" group key "-" number "] " group text " > " item text.
// The texts are the program's data: keep them character for character, slips included
// ("sytèmes", "productionsDiversité" is one item).

namespace Referentiels {

namespace {

// One group of the table, used only while the rows are being built. It is an aggregate filled by
// position, so the order of its fields has to match the order of the values in the braces below;
// the first two are both strings, and swapping them would still compile.
struct Groupe_Socle
{
    // Group key without brackets or item number. Its depth varies: "D1-1-1" leads to rows such as
    // "[D1-1-1-1]", while "D2-1" leads to "[D2-1-1]". Code that reads a row's key cannot count on
    // a fixed number of parts.
    QString cle;
    // Text repeated in each row of the group, before " > ". No group or item text holds that
    // separator at present, so it occurs once in a row and splits it cleanly; a new text should
    // keep to this.
    QString texte;
    // Item texts, numbered by position. Inserting or removing one in the middle renumbers those
    // after it, and so changes rows that sequence files may already hold; adding at the end leaves
    // the existing rows of the group as they are. A text need not be unique across groups:
    // "Utiliser des outils numériques" is the fourth item of D2-2 and the fifth of D2-3, and only
    // the key and group text tell the two rows apart.
    QStringList items;
};

// Turns the table into the flat list, 18 groups giving 101 rows. The table is a local variable and
// is released on return; the finished rows are strings of their own and do not refer back to it.
// Called from the initialiser in liste_items_socle, so this work is done once.
QStringList construire_items_socle()
{
    // clang-format off
    const std::vector<Groupe_Socle> groupes = {
        { QStringLiteral("D1-1-1"), QStringLiteral("Comprendre, s'exprimer en utilisant la langue française à l'écrit et à l'oral"),
            {
                QStringLiteral("Parler/communiquer/écouter"),
                QStringLiteral("Lire"),
                QStringLiteral("Ecrire"),
                QStringLiteral("Utiliser les règles de la langue"),
                QStringLiteral("Apprendre les origines de la langue française"),
            } },
        { QStringLiteral("D1-2-2"), QStringLiteral("Comprendre, s'exprimer en utilisant une langue étrangère et, les cas échéant, une langue régionale"),
            {
                QStringLiteral("Pratiquer deux langues"),
                QStringLiteral("Comprendre, s'exprimer en langue étrangère"),
                QStringLiteral("Dialoguer en langue étrangère"),
                QStringLiteral("Adapter le niveau de langue étrangère à la situation"),
                QStringLiteral("Communiquer dans le quotidien en langue étrangère"),
            } },
        { QStringLiteral("D1-3-3"), QStringLiteral("Comprendre, s'exprimer en utilisant les langages mathématiques, scientifiques et informatiques"),
            {
                QStringLiteral("Utiliser système décimal et langages formels"),
                QStringLiteral("Lire les plans, se repérer sur des cartes"),
                QStringLiteral("Produire et utiliser des représentations"),
                QStringLiteral("Savoir les utilisations des langages informatiques"),
                QStringLiteral("Connaître les principes d'algorithmique et de programmation"),
                QStringLiteral("Créer des applications simples"),
            } },
        { QStringLiteral("D1-4-4"), QStringLiteral("Comprendre, s'exprimer en utilisant les langages des arts et du corps"),
            {
                QStringLiteral("S'exprimer et communiquer par les arts"),
                QStringLiteral("Connaître, comprendre les langages artistiques utilisés"),
                QStringLiteral("S'exprimer par des activités, physiques, sportives ou artistiques"),
            } },
        { QStringLiteral("D2-1"), QStringLiteral("Organisation du travail personnel"),
            {
                QStringLiteral("Anticiper/gérer/mémoriser/planifier"),
                QStringLiteral("Comprendre des consignes"),
                QStringLiteral("Mettre en oeuvre les capacités essentielles"),
                QStringLiteral("Identifier et résoudre un problème"),
                QStringLiteral("Se constituer des outils personnels"),
            } },
        { QStringLiteral("D2-2"), QStringLiteral("Coopération et réalisation de projets"),
            {
                QStringLiteral("Travailler en équipe"),
                QStringLiteral("Gérer un projet"),
                QStringLiteral("Savoir que l'école est un lieu des savoirs"),
                QStringLiteral("Utiliser des outils numériques"),
            } },
        { QStringLiteral("D2-3"), QStringLiteral("Médias, démarches de recherche et de traitement de l'information"),
            {
                QStringLiteral("Histoire de l'écrit, modes de production de l'image"),
                QStringLiteral("Utiliser des outils de recherche"),
                QStringLiteral("Traiter les informations collectées, organiser, mémoriser"),
                QStringLiteral("Construire des connaissances à partir des informations collectées"),
                QStringLiteral("Utiliser des outils numériques"),
                QStringLiteral("Développer une culture numérique"),
            } },
        { QStringLiteral("D2-4"), QStringLiteral("Outils numériques pour échanger et communiquer"),
            {
                QStringLiteral("Mobiliser des outils numériques pour créer"),
                QStringLiteral("Utiliser des espaces collaboratifs"),
                QStringLiteral("Différencier sphères publique et privée"),
            } },
        { QStringLiteral("D3-1"), QStringLiteral("Expression de la sensibilité et des opinions, respect des autres"),
            {
                QStringLiteral("Exprimer sentiments et émotions"),
                QStringLiteral("Exploiter ses facultés"),
                QStringLiteral("Résoudre les conflits sans violence"),
                QStringLiteral("Respect d'autrui"),
                QStringLiteral("Vivre avec les autres"),
                QStringLiteral("Faire preuve de bienveillance"),
            } },
        { QStringLiteral("D3-2"), QStringLiteral("La règle et le droit"),
            {
                QStringLiteral("Comprendre et respecter les règles communes"),
                QStringLiteral("Comprendre les valeurs dans les sociétés démocratiques"),
                QStringLiteral("Connaître les grandes déclarations"),
                QStringLiteral("Connaître les règles et objectifs de l'union européenne"),
            } },
        { QStringLiteral("D3-3"), QStringLiteral("Réflexion et discernement"),
            {
                QStringLiteral("Etre attentif à ses paroles et ses actes"),
                QStringLiteral("Fonder ses jugements"),
                QStringLiteral("Comprendre et discuter les choix moraux"),
                QStringLiteral("Vérifier l'information"),
                QStringLiteral("Justifier ses choix"),
                QStringLiteral("Remettre en cause ses jugements"),
                QStringLiteral("Respect des grands principes républicains"),
            } },
        { QStringLiteral("D3-4"), QStringLiteral("Responsabilité, sens de l'engagement et de l'initiative"),
            {
                QStringLiteral("Etre responsable"),
                QStringLiteral("Respecter les contrats"),
                QStringLiteral("S'engager"),
                QStringLiteral("Prendre des initiatives, entreprendre"),
            } },
        { QStringLiteral("D3-5"), QStringLiteral("Démarches scientifiques"),
            {
                QStringLiteral("Mener une démarche d'investigation"),
                QStringLiteral("Prélever, organiser, traiter l'information"),
                QStringLiteral("Manipuler, modéliser, analyser"),
                QStringLiteral("Communiquer les résultats"),
                QStringLiteral("Estimer et contrôler les résultats"),
                QStringLiteral("Résoudre les problèmes en impliquant des grandeurs variées"),
                QStringLiteral("Interpréter les résultats"),
            } },
        { QStringLiteral("D4-1"), QStringLiteral("Conception, création, réalisation"),
            {
                QStringLiteral("Imaginer, concevoir, fabriquer des objets et des sytèmes techniques"),
                QStringLiteral("Observation, imagination, créativité, mobilisation des connaissances"),
            } },
        { QStringLiteral("D4-2"), QStringLiteral("Responsabilités individuelles et collectives"),
            {
                QStringLiteral("Connaître les responsabilités sur l'environnement"),
                QStringLiteral("Savoir relation fonctions biologiques santé"),
                QStringLiteral("Connaître corps humain, vivant, espèces"),
                QStringLiteral("Connaître corps univers, matière, biosphère"),
                QStringLiteral("Connaître corps énergie, mouvement, force"),
                QStringLiteral("Connaître nombres, grandeurs, objets géométriques, données, objets aléatoires"),
                QStringLiteral("Connaître objets, systèmes, techniques, solutions, technologiques"),
            } },
        { QStringLiteral("D4-3"), QStringLiteral("L'espace et le temps"),
            {
                QStringLiteral("Identifier les enjeux du développement humain"),
                QStringLiteral("Appréhender les problématiques mondiales"),
                QStringLiteral("Se repérer dans l'espace"),
                QStringLiteral("Comprendre les espaces physiques et humains"),
                QStringLiteral("Situer un lieu"),
            } },
        { QStringLiteral("D5-1"), QStringLiteral("Organisation et représentation du monde"),
            {
                QStringLiteral("Lire et lier paysage et organisation des sociétés"),
                QStringLiteral("Dire et écrire le ressenti d'une oeuvre artistique"),
                QStringLiteral("Analyser une oeuvre"),
                QStringLiteral("Proposer une interprétation"),
                QStringLiteral("Justifier ses intentions et ses choix expressifs"),
                QStringLiteral("S'approprier des oeuvres littéraires et artistiques"),
            } },
        { QStringLiteral("D5-2"), QStringLiteral("Invention, élaboration, production"),
            {
                QStringLiteral("Imaginer, concevoir, réaliser des productions"),
                QStringLiteral("Mettre en oeuvre les techniques de création"),
                QStringLiteral("Prendre en compte des contraintes, des processus de production"),
                QStringLiteral("Mobiliser sa créativité"),
                QStringLiteral("Développer jugement, goût, sensibilité"),
                QStringLiteral("Connaître les contraintes et liberté des activités physiques"),
                QStringLiteral("En tirer parti pour les améliorer, progresser et se perfectionner"),
                QStringLiteral("Construire des stratégies"),
                QStringLiteral("Prendre sa place dans le groupe"),
                QStringLiteral("Imaginer, concevoir, réaliser des productionsDiversité, modes de vie, cultures, langues"),
                QStringLiteral("Histoire des idées"),
                QStringLiteral("Découvertes scientifiques et techniques"),
                QStringLiteral("Les expressions artistiques"),
                QStringLiteral("Modes d'organisation politique et sociale"),
                QStringLiteral("Modes de production économiques"),
                QStringLiteral("Règles de droit et de l'économie"),
            } },
    };
    // clang-format on

    QStringList lignes;
    // Groups are taken in table order, with no sorting. Sorting the finished rows as plain text
    // would not give the same order, since "[D5-2-10]" would come before "[D5-2-2]".
    for (const Groupe_Socle &groupe : groupes) {
        // The index starts at 0 and the printed number at 1, hence i + 1. In D5-2, the last of the
        // 16 items has i = 15 and gives "[D5-2-16] Invention, élaboration, production > Règles de
        // droit et de l'économie". Keys therefore vary in length, and the end of one has to be
        // found by its closing bracket. A group without items would add no row. The four values go
        // into a single arg() call, which replaces all the markers in one pass: a "%" followed by
        // a digit inside a text would stay as written, whereas chained calls could take it for a
        // marker. That form takes strings, which is why the number is converted first.
        for (int i = 0; i < groupe.items.size(); ++i)
            lignes << QStringLiteral("[%1-%2] %3 > %4")
                          .arg(groupe.cle, QString::number(i + 1), groupe.texte, groupe.items.at(i));
    }
    // The rows come out group after group without any header row between them: the five of D1-1-1
    // are at indexes 0 to 4, and index 5 is "[D1-2-2-1]". The group of a row can be read only from
    // the row itself.
    return lignes;
}

} // namespace

// Gives out the shared list by const reference, like the lists of questions and competences,
// although its rows are computed rather than written out. The reference remains valid between
// calls, and no caller can change what the others see.
const QStringList &liste_items_socle()
{
    // The static initialiser runs the builder on the first call only, and a second thread arriving
    // meanwhile waits for it to finish. Without `static`, the table would be rebuilt on each call
    // and the returned reference would point to a destroyed list.
    static const QStringList liste = construire_items_socle();
    // Past the first call this costs no more than returning a reference, so it can be called
    // repeatedly without keeping a copy.
    return liste;
}

} // namespace Referentiels
