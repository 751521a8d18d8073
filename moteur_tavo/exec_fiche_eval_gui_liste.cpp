// The evaluation sheet tab: opening the school's class list and choosing a class.

#include "moteur_tavo/exec_fiche_eval_gui.h"

#include "affichage_tavo/dialogues.h"
#include "config_tavo/reglages.h"
#include "moteur_tavo/liste_eleves.h"

#include <QComboBox>
#include <QFileInfo>
#include <QPushButton>
#include <QTextEdit>

// The members and widgets change only after a successful read: a cancelled dialog or a failed file
// leaves the former list, classes and choice as they were.
void FeuilleEvaluation::ouv_liste_eleves()
{
    const QString depart = repertoire_de_depart(Reglages::chem_charg_rep_liste_elev_xls, false);
    const QString chemin = Dialogues::fichier_a_ouvrir(this, QStringLiteral("Ouvrir la liste des élèves"),
        depart, QStringLiteral("Liste des élèves (.xls, .xlsx, .csv) (*.xls *.xlsx *.csv)"));
    // A cancelled dialog or a name without a known extension: nothing happens.
    if (!Liste_eleves::format_du_fichier(chemin))
        return;

    const Liste_eleves::Resultat resultat = Liste_eleves::lire(chemin);
    // Both failures return from inside the switch, so the code below it runs for `reussi` alone.
    switch (resultat.issue) {
    case Liste_eleves::Resultat::Issue::deux_colonnes:
        Dialogues::critique(this, QStringLiteral("Erreur"),
            QStringLiteral(
                "Votre fichier excel ne comporte que deux colonnes, alors qu'il doit en comporter 3 "
                "(Nom, Prénom, Classe) !"));
        return;
    case Liste_eleves::Resultat::Issue::echec:
        Dialogues::avertissement(this, QStringLiteral("Message"),
            QStringLiteral("La liste des élèves « %1 » n'a pas pu être lue.\n\n%2")
                .arg(QFileInfo(chemin).fileName(), resultat.message));
        return;
    case Liste_eleves::Resultat::Issue::reussi:
        break;
    }

    liste_eleves = resultat.eleves;
    liste_classes = resultat.classes;
    // Forgets the class chosen in the former list, which the new one may not contain;
    // exec_feuille_eval then uses the combo's current item until another class is captured.
    choix_classe.reset();
    texte_console->setPlainText(Liste_eleves::texte_console(resultat));
    combo_choix_classe->setEnabled(true);
    combo_choix_classe->clear();
    combo_choix_classe->addItems(liste_classes);
    // With no class the index is -1 and the current text is empty, which exec_feuille_eval
    // refuses.
    combo_choix_classe->setCurrentIndex(liste_classes.isEmpty() ? -1 : 0);
    // Without any class there is no sheet to make.
    bout_ouvrir_seq_prof->setEnabled(!liste_classes.isEmpty());
}

// Only records the name; the pupils of that class are picked out later, in exec_feuille_eval.
void FeuilleEvaluation::capture_selection_combo(const QString &classe)
{
    choix_classe = classe;
}
