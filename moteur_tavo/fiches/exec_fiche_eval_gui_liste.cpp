// The evaluation sheet tab: opening the school's class list and choosing a class.

#include "moteur_tavo/fiches/exec_fiche_eval_gui.h"

#include "affichage_tavo/attente.h"
#include "affichage_tavo/dialogues.h"
#include "config_tavo/reglages.h"
#include "config_tavo/tavo_print.h"
#include "moteur_tavo/listes/liste_eleves.h"

#include <QComboBox>
#include <QFileInfo>
#include <QPushButton>
#include <QTextEdit>
#include <QtConcurrent>

// Loads the class list the teacher picks and hands its pupils and classes to the tab. The path
// goes through the file dialog, then a check of the file's format, then the reader; a refusal at
// any of these steps returns before a member is touched, so the list loaded earlier stays in use.
// On success the result replaces the members, the console text is rebuilt, the class box is
// refilled, and the log and warnings follow. The chosen class lives in choix_classe, which a load
// empties and capture_selection_combo fills.
void FeuilleEvaluation::ouv_liste_eleves()
{
    const QString chemin = Repertoires_Defaut::fichier_a_ouvrir(this,
        { Dossiers_Retenus::Genre::Listes_Eleves, Reglages::chem_charg_rep_liste_elev_xls,
            Repertoires_Defaut::message_par_defaut(QStringLiteral("sauvegarde")), false },
        QStringLiteral("Ouvrir la liste des élèves"),
        QStringLiteral("Liste des élèves (.xls, .xlsx, .csv) (*.xls *.xlsx *.csv)"));
    // A cancelled dialog: nothing happens.
    if (chemin.isEmpty())
        return;
    // The messages show the bare file name; the log and m_chemin_liste keep the whole path.
    const QString nom = QFileInfo(chemin).fileName();
    // The dialog's filter ignores case, and so does the choice of reader; a name typed with
    // another extension is told, not dropped without a word.
    if (!Liste_eleves::format_du_fichier(chemin)) {
        Dialogues::avertissement(this, QStringLiteral("Message"),
            QStringLiteral(
                "La liste des élèves « %1 » n'a pas pu être lue.\n\nSeuls les fichiers .xls, .xlsx "
                "et .csv sont lus comme des listes d'élèves.")
                .arg(nom));
        return;
    }

    // Read apart in a process of its own, within its time limit: the window keeps painting.
    Liste_eleves::Resultat resultat;
    // The task writes into the local resultat by reference, so this call must not return before
    // the task has ended: the switch reads resultat at once, and leaving the function earlier
    // would let the task write to a dead variable. The path is captured by copy.
    Attente::attendre(QtConcurrent::run([&resultat, chemin] { resultat = Liste_eleves::lire(chemin); }));
    // Only reussi goes on past the switch; the two other outcomes tell the teacher and return with
    // the former list intact.
    switch (resultat.issue) {
    case Liste_eleves::Resultat::Issue::deux_colonnes:
        Dialogues::critique(this, QStringLiteral("Erreur"),
            QStringLiteral(
                "Votre fichier excel ne comporte que deux colonnes, alors qu'il doit en comporter 3 "
                "(Nom, Prénom, Classe) !"));
        return;
    case Liste_eleves::Resultat::Issue::echec:
        TAVO_Print(QStringLiteral(" "));
        // Both values go into one arg call, which fills the markers in a single pass: a "%2"
        // inside the path is left as it is.
        TAVO_Print(
            QStringLiteral("La liste des élèves %1 n'a pas pu être lue : %2").arg(chemin, resultat.message));
        Dialogues::avertissement(this, QStringLiteral("Message"),
            QStringLiteral("La liste des élèves « %1 » n'a pas pu être lue.\n\n%2")
                .arg(nom, resultat.message));
        return;
    case Liste_eleves::Resultat::Issue::reussi:
        break;
    }

    // From here on the former list is replaced. The members are set before the console, the class
    // box and the buttons are refreshed.
    liste_eleves = resultat.eleves;
    liste_classes = resultat.classes;
    // The class chosen before belongs to the old list. Resetting it after the box is refilled
    // would instead wipe out a class passed to capture_selection_combo during the refill.
    choix_classe.reset();
    m_chemin_liste = chemin;
    m_texte_liste = Liste_eleves::texte_console(resultat);
    // Kept in a variable because the same text serves twice: as a block in the console here, and
    // line by line in the log below.
    const QString remarques = Liste_eleves::texte_remarques(resultat);
    if (!remarques.isEmpty())
        m_texte_liste += QStringLiteral("\n\n") + remarques;
    const QString ecartees = Liste_eleves::texte_lignes_ecartees(resultat);
    if (!ecartees.isEmpty())
        m_texte_liste += QStringLiteral("\n\nLignes non retenues :\n\n") + ecartees;
    afficher_console();
    combo_choix_classe->setEnabled(true);
    combo_choix_classe->clear();
    combo_choix_classe->addItems(liste_classes);
    // An index of -1 means no selection, for a list without classes; otherwise the first class is
    // selected.
    combo_choix_classe->setCurrentIndex(liste_classes.isEmpty() ? -1 : 0);
    // Without any class there is no sheet to make (the buttons say why).
    actualiser_boutons();

    TAVO_Print(QStringLiteral(" "));
    TAVO_Print(QStringLiteral("Liste des élèves chargée : %1 (%2 élèves, %3 classes ; ligne des titres : %4)")
                   .arg(chemin)
                   .arg(liste_eleves.size())
                   .arg(liste_classes.size())
                   .arg(resultat.ligne_titres));
    // An empty text would split into one empty part; skipping empty parts makes the loop print
    // nothing then, and also drops blank separator lines.
    for (const QString &ligne : remarques.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
        TAVO_Print(ligne);
    for (const QString &ligne : ecartees.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
        TAVO_Print(QStringLiteral("Ligne non retenue : ") + ligne);

    // Names that could not be split: said once, with how many pupils.
    if (const int n = int(resultat.noms_non_separes.size()); n > 0) {
        const QString debut = QStringLiteral(
            "Dans la liste « %1 », le nom et le prénom des élèves sont dans une même colonne (« %2 ») : "
            "Tavorel prend pour nom les mots écrits en majuscules.\n\n")
                                  .arg(nom, resultat.colonne_eleve);
        // The sentence is left open on purpose: "Il est nommé" or "Ils sont nommés" is completed
        // by " dans la console de l'onglet" below. The arg call belongs to the plural branch
        // alone, as the singular text has no marker.
        const QString combien = n == 1
            ? QStringLiteral("Pour un élève, le nom n'a pas pu être séparé du prénom : le texte entier est "
                             "gardé comme nom, sans prénom. Il est nommé")
            : QStringLiteral("Pour %1 élèves, le nom n'a pas pu être séparé du prénom : le texte entier est "
                             "gardé comme nom, sans prénom. Ils sont nommés")
                  .arg(n);
        Dialogues::avertissement(this, QStringLiteral("Message"),
            debut + combien
                + QStringLiteral(
                    " dans la console de l'onglet. Pour les séparer, écrivez le nom en majuscules "
                    "puis le prénom (« DUPONT Marie ») dans le fichier, puis ouvrez-le de nouveau."));
    }

    // Only rows dropped for an empty cell are collected, since those are the ones the teacher can
    // complete. Rows set aside for another reason do not count here and raise no message of their
    // own.
    QStringList incompletes;
    for (const Liste_eleves::Resultat::Ligne_Ecartee &ligne : resultat.ecartees) {
        if (ligne.raison == Liste_eleves::Resultat::Ligne_Ecartee::Raison::case_vide)
            incompletes << QString::number(ligne.numero);
    }
    // A list that gave no pupil is said, naming the file, whatever the console shows.
    if (liste_eleves.isEmpty() && incompletes.isEmpty()) {
        // Skipped when there are incomplete rows, because the next message already explains the
        // empty list. With no pupil and row 5 incomplete, for instance, only the message about row
        // 5 appears.
        Dialogues::avertissement(this, QStringLiteral("Message"),
            QStringLiteral(
                "La liste des élèves « %1 » ne contient aucun élève : Tavorel n'y a trouvé aucune "
                "ligne avec le nom, le prénom et la classe d'un élève.\n\nVérifiez que c'est bien "
                "la liste exportée par l'établissement, puis ouvrez-la de nouveau ou ouvrez-en une "
                "autre.")
                .arg(nom));
    }
    if (!incompletes.isEmpty()) {
        // The markers differ between the two texts: the singular takes the file name then the row,
        // the plural the count, the name, then the rows. Rows 4 and 9 give "2 lignes de la liste"
        // with both numbers in the brackets. Each text ends on an open sentence, completed in the
        // call below.
        const QString texte = incompletes.size() == 1
            ? QStringLiteral(
                "Une ligne de la liste « %1 » n'a pas été retenue : il y manque le nom, le prénom ou "
                "la classe de l'élève (ligne %2).\n\nElle est détaillée")
                  .arg(nom, enumeration(incompletes, 12))
            : QStringLiteral(
                "%1 lignes de la liste « %2 » n'ont pas été retenues : il y manque le nom, le prénom "
                "ou la classe de l'élève (lignes %3).\n\nElles sont détaillées")
                  .arg(QString::number(incompletes.size()), nom, enumeration(incompletes, 12));
        Dialogues::avertissement(this, QStringLiteral("Message"),
            texte
                + QStringLiteral(
                    " dans la console de l'onglet ; complétez le fichier puis ouvrez-le de nouveau "
                    "pour ajouter ces élèves."));
    }
}

void FeuilleEvaluation::capture_selection_combo(const QString &classe)
{
    // The text is stored as received, an empty one included.
    choix_classe = classe;
}
