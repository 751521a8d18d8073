// Saving and loading a sequence file in the editor: the record built from the pages, the
// dated copy and its pruning, the summaries of page 10's console.

#include "moteur_tavo/editeur/copie_de_secours.h"
#include "moteur_tavo/editeur/exec_seq_prof_gui.h"
#include "moteur_tavo/editeur/page_evaluation.h"
#include "moteur_tavo/editeur/page_maintenance.h"
#include "moteur_tavo/editeur/page_mise_en_page.h"
#include "moteur_tavo/editeur/page_mots_vocabulaire.h"
#include "moteur_tavo/editeur/page_observations.h"
#include "moteur_tavo/editeur/page_presentation.h"
#include "moteur_tavo/editeur/page_programme.h"
#include "moteur_tavo/editeur/page_questions_eleves.h"
#include "moteur_tavo/editeur/page_questions_enseignement.h"
#include "moteur_tavo/editeur/page_references_artistiques.h"
#include "moteur_tavo/fiches/repertoires_defaut.h"
#include "moteur_tavo/images/copies_de_travail.h"

#include "affichage_tavo/dialogues.h"
#include "config_tavo/codec_sequence.h"
#include "config_tavo/enregistrement_sequence.h"
#include "config_tavo/fichiers_tavo.h"
#include "config_tavo/noms_proposes.h"
#include "config_tavo/reglages.h"
#include "config_tavo/tavo_print.h"
#include "config_tavo/tempo_lecture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTextEdit>

#include <algorithm>

using namespace Enregistrement;

namespace {

const QString nom_nombre_copies = QStringLiteral("data_nbre_fich_tvsq_gardes_en_memoire");

// The dated copies kept when no history size is set: 20, the new one included.
constexpr int copies_par_defaut = 20;

QString nom_de_base(const QString &chemin)
{
    return QFileInfo(chemin).fileName();
}

} // namespace

bool TAVO_Sequence_Prof::est_copie_datee(const QString &nom)
{
    static const QRegularExpression forme(QRegularExpression::anchoredPattern(
        QStringLiteral(".*_\\d{2}_\\d{2}_\\d{4}_\\d{2}h_\\d{2}min_\\d{2}sec\\.tvsq")));
    return forme.match(nom).hasMatch();
}

QString TAVO_Sequence_Prof::message_echec_enregistrement(
    const QString &chemin, const Ecriture_Sure::Resultat &resultat, bool existait)
{
    const QString que_faire = resultat.cause == Ecriture_Sure::Cause::place
        ? QStringLiteral("libérez de la place ou choisissez un autre emplacement")
        : QStringLiteral("choisissez un autre emplacement");
    return QStringLiteral("Le fichier %1 n'a pas pu être enregistré : %2.\n\n%3\n"
                          "Vos modifications ne sont pas enregistrées : %4, puis enregistrez de nouveau.")
        .arg(QDir::toNativeSeparators(chemin), resultat.raison(),
            Ecriture_Sure::ancien_fichier(chemin, existait), que_faire);
}

QString TAVO_Sequence_Prof::nom_copie_datee(const QString &nom, const QDateTime &moment)
{
    // Dots that begin the name do not count: ".tvsq" alone is all stem.
    int debut = 0;
    while (debut < nom.size() && nom.at(debut) == QLatin1Char('.'))
        ++debut;
    const int point = nom.lastIndexOf(QLatin1Char('.'));
    const bool avec_extension = point >= debut && debut < nom.size();
    const QString tronc = avec_extension ? nom.left(point) : nom;
    const QString extension = avec_extension ? nom.mid(point) : QString();
    const QDate d = moment.date();
    const QTime t = moment.time();
    const auto deux = [](int n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); };
    return QStringLiteral("%1_%2_%3_%4_%5h_%6min_%7sec%8")
        .arg(tronc, deux(d.day()), deux(d.month()),
            QStringLiteral("%1").arg(d.year(), 4, 10, QLatin1Char('0')), deux(t.hour()), deux(t.minute()),
            deux(t.second()), extension);
}

QString TAVO_Sequence_Prof::nom_propose_sequence() const
{
    return Noms_Proposes::sequence(m_champs.sequence, m_champs.progression);
}

QString TAVO_Sequence_Prof::nom_propose_fiche_professeur() const
{
    return Noms_Proposes::fiche_professeur(m_champs.sequence, m_champs.progression);
}

QString TAVO_Sequence_Prof::nom_college() const
{
    return w_menu_stack_9->nom_college();
}

QVariantList TAVO_Sequence_Prof::listes_des_pages(QVariantList enregistrement) const
{
    // Each page's rows in the record's shape; a page not rebuilt since a load gives none.
    const auto en_liste = [](const auto &finale) {
        return finale ? std::optional<QVariantList>(Codec_Sequence::liste(*finale)) : std::nullopt;
    };
    const std::optional<QVariantList> finales[5]
        = { en_liste(w_menu_stack_3->liste_questions_enseignement_finale()),
              en_liste(w_menu_stack_4->liste_mots_vocabulaire_finale()),
              en_liste(w_menu_stack_5->liste_questions_pos_elev_finale()),
              en_liste(w_menu_stack_6->liste_ref_artistiques_finale()),
              en_liste(w_menu_stack_7->liste_evaluation_finale()) };
    for (int i = 0; i < 5; ++i) {
        const int rang = Case::liste_questions_enseignement + i;
        QVariantList valeur;
        if (finales[i].has_value())
            valeur = *finales[i];
        else if (message_charger)
            valeur = liste(Enregistrement::element(ouv_seq_prof, rang));
        enregistrement[rang] = valeur;
    }
    return enregistrement;
}

QString TAVO_Sequence_Prof::pour_journal(const QVariantList &enregistrement)
{
    QVariantList copie = enregistrement;
    if (copie.size() > Case::liste_ref_artistiques) {
        QVariantList references = liste(copie.at(Case::liste_ref_artistiques));
        for (int i = 0; i < references.size(); ++i) {
            QVariantList ligne = liste(references.at(i));
            if (!ligne.isEmpty())
                ligne[0] = QStringLiteral("Image n° %1").arg(i + 1);
            references[i] = ligne;
        }
        copie[Case::liste_ref_artistiques] = references;
    }
    return en_texte(copie);
}

std::optional<QVariantList> TAVO_Sequence_Prof::enregistrement_a_ecrire()
{
    // A picture still being read for a reference is waited for: the save takes it.
    w_menu_stack_6->attendre_images();
    QVariantList enregistrement = enregistrement_pour_fiche();

    // Only the working copies Tavorel made are read, never a path as the record names it. A
    // reference whose picture was never chosen (a draft) is saved without one: its path stays a
    // blank. A picture the row shows that can no longer be read is not lost without a word.
    if (!incorporer_images(&enregistrement, &Copies_De_Travail::base64_copie, true)) {
        QStringList perdues;
        const QVariantList references = liste(enregistrement.at(Case::liste_ref_artistiques));
        for (int i = 0; i < references.size(); ++i) {
            const QVariant image = Enregistrement::element(liste(references.at(i)), 0);
            if (est_texte(image) && !image.toString().trimmed().isEmpty())
                perdues << QString::number(i + 1);
        }
        if (!perdues.isEmpty()) {
            Dialogues::avertissement(this, QStringLiteral("Message"),
                QStringLiteral("L'image de la référence artistique n° %1 ne peut plus être lue (sa copie de "
                               "travail a disparu).\nChoisissez de nouveau son image à la page 6 (Références "
                               "artistiques), puis enregistrez la séquence.")
                    .arg(perdues.join(QStringLiteral(", n° "))));
            return std::nullopt;
        }
    }
    return enregistrement;
}

bool TAVO_Sequence_Prof::enregistrer()
{
    if (m_fichier_courant.isEmpty())
        return enregistrer_donnees();
    const std::optional<QVariantList> a_ecrire = enregistrement_a_ecrire();
    if (!a_ecrire)
        return false;
    return ecrire_sequence(*a_ecrire, m_fichier_courant);
}

bool TAVO_Sequence_Prof::enregistrer_donnees()
{
    const std::optional<QVariantList> a_ecrire = enregistrement_a_ecrire();
    if (!a_ecrire)
        return false;

    // The sequence's own file when it has one, else a name built from it where sequences go.
    const QString chemin = Repertoires_Defaut::fichier_a_enregistrer(this,
        { Dossiers_Retenus::Genre::Sequences, Reglages::chem_sauv_rep_seq_prof,
            Repertoires_Defaut::message_par_defaut(QStringLiteral("sauvegarde")), true },
        QStringLiteral("Enregistrer fichier préparation prof"),
        m_fichier_courant.isEmpty() ? nom_propose_sequence() : m_fichier_courant,
        Repertoires_Defaut::filtre_sequence, QStringLiteral(".tvsq"));
    // A cancelled dialog ends the save: no file, no dated copy, the modes as they were.
    if (chemin.isEmpty())
        return false;
    return ecrire_sequence(*a_ecrire, chemin);
}

bool TAVO_Sequence_Prof::ecrire_sequence(const QVariantList &enregistrement, const QString &chemin)
{
    for (const QString &ligne :
        { QStringLiteral(" "), QStringLiteral("Chemin et nom de fichier enregistré :"), QStringLiteral(" "),
            chemin, QStringLiteral(" "), QStringLiteral("Structure des données enregistrées :"),
            QStringLiteral(" "), pour_journal(enregistrement), QStringLiteral(" ") })
        TAVO_Print(ligne);

    const bool existait
        = QFileInfo(Ecriture_Sure::fichier_vise(chemin, Ecriture_Sure::Cible::choisie)).isFile();
    const Ecriture_Sure::Resultat ecrit = conf.ecrire(enregistrement, chemin, Ecriture_Sure::Cible::choisie);
    if (!ecrit) {
        // The teacher must know that the sequence is not on disk, why, and that the file she had
        // is untouched; the editor keeps its changes unsaved, and older copies are left alone.
        TAVO_Print(
            QStringLiteral("Le fichier %1 n'a pas pu être enregistré : %2.").arg(chemin, ecrit.raison()));
        Dialogues::avertissement(
            this, QStringLiteral("Message"), message_echec_enregistrement(chemin, ecrit, existait));
        return false;
    }
    // The sequence on disk can make its sheet; every mode stays open to choice. Saved before any
    // mode was chosen (from the menu), it is the new sequence of the first mode.
    m_sequence_presente = true;
    if (w_menu_stack_10->mode() == 0)
        w_menu_stack_10->choisir_mode(1);
    w_menu_stack_10->permettre_creation(true);
    marquer_enregistre();
    m_secours->supprimer();
    elaguer_copies_datees();
    // The sequence itself is on disk; a missing dated copy only leaves the history without it,
    // so the log says so and the save goes on. The copy's name can be foreseen: whatever stands
    // there (a link planted to some other file) is replaced, never written through.
    const QString copie
        = joindre_chemin(chemin_tempo_system_exploit, nom_copie_datee(nom_de_base(chemin), horloge()));
    const Ecriture_Sure::Resultat copie_ecrite
        = conf.ecrire(enregistrement, copie, Ecriture_Sure::Cible::du_programme);
    if (!copie_ecrite)
        TAVO_Print(QStringLiteral("La copie datée %1 n'a pas pu être enregistrée : %2.")
                       .arg(copie, copie_ecrite.raison()));

    w_menu_stack_10->vider_console();
    afficher_resume(enregistrement, true, chemin);
    changer_fichier_courant(chemin);
    return true;
}

void TAVO_Sequence_Prof::elaguer_copies_datees()
{
    const QString repertoire = chemin_tempo_system_exploit;
    const QStringList reglages = entrees_contenant(repertoire, nom_nombre_copies);
    int a_garder = copies_par_defaut - 1;
    if (reglages.size() > 1)
        return;
    if (reglages.size() == 1) {
        QString texte;
        if (!lire_fichier_texte(joindre_chemin(repertoire, reglages.first()), &texte))
            return;
        bool ok = false;
        const int nombre = texte.section(QLatin1Char('\n'), 0, 0).trimmed().toInt(&ok);
        // A value that is not a whole number of at least one prunes nothing.
        if (!ok || nombre < 1)
            return;
        a_garder = nombre - 1;
    }

    QFileInfoList candidats;
    const QFileInfoList entrees
        = QDir(repertoire).entryInfoList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    // Only the dated copies this editor names: a sequence file the teacher keeps there, or any
    // other file whose name holds ".tvsq", is not the history's to prune.
    for (const QFileInfo &entree : entrees) {
        if (est_copie_datee(entree.fileName()) && entree.isFile() && !entree.isSymLink())
            candidats << entree;
    }
    std::sort(candidats.begin(), candidats.end(), [](const QFileInfo &a, const QFileInfo &b) {
        const QDateTime ta = a.lastModified();
        const QDateTime tb = b.lastModified();
        return ta != tb ? ta < tb : a.fileName() < b.fileName();
    });
    for (int i = 0; i < candidats.size() - a_garder; ++i)
        QFile::remove(candidats.at(i).absoluteFilePath());
}

TAVO_Sequence_Prof::Resume TAVO_Sequence_Prof::resume_sequence(
    const Sequence &s, bool apres_enregistrement, bool avec_socle, bool avec_points, const QString &chemin)
{
    const QString filet = QString(apres_enregistrement ? 36 : 28, QLatin1Char('=')) + QLatin1Char('\n');
    // An absent level or item shows as the 0 the file stores for it.
    const auto ou_zero
        = [](const std::optional<QString> &texte) { return texte.value_or(QStringLiteral("0")); };

    QStringList valeurs { ou_zero(s.classe), s.duree, s.sequence, s.progression, s.incitation, s.demande,
        s.notions, s.consignes, s.contraintes, s.entree_principale_prog, s.questionnement,
        s.que_vont_app_eleves };

    QString champs;
    for (const std::optional<QString> &champ : s.champs_pratique) {
        if (champ)
            champs += *champ + QLatin1Char('\n');
    }
    valeurs << champs;

    QString questions;
    for (const Question_Enseignement &q : s.questions_enseignement)
        questions += q.principale + QStringLiteral(" > ") + q.secondaire + QLatin1Char('\n');
    valeurs << questions;

    QString vocabulaire;
    for (const Mot_Vocabulaire &m : s.mots_vocabulaire)
        vocabulaire += m.mot + QStringLiteral(" : ") + m.definition + QLatin1Char('\n');
    valeurs << vocabulaire;

    QString questions_eleves;
    for (const Question_Eleve &q : s.questions_eleves)
        questions_eleves += q.question + QLatin1Char('\n');
    valeurs << questions_eleves;

    QString references;
    for (const Reference_Artistique &r : s.references) {
        const QString n = QString::number(r.position + 1);
        // Saving shows the path kept with the image; loading the path that the row shows.
        const QString chemin_image = !apres_enregistrement && !r.image ? r.fichier : r.chemin;
        references += QStringLiteral("--> Image %1 : %2\n--> Commentaire %1 : %3\n")
                          .arg(n, nom_de_base(chemin_image), r.commentaire);
    }
    valeurs << references;

    QString evaluation;
    for (int i = 0; i < s.evaluation.size(); ++i) {
        const Critere_Evaluation &c = s.evaluation.at(i);
        const QString n = QString::number(i + 1);
        evaluation
            += QStringLiteral("--> Compétence travaillée %1 : %2\n--> Traduction pour l'élève %1 : %3\n")
                   .arg(n, c.competence, c.traduction);
        if (avec_socle)
            evaluation += QStringLiteral("--> Domaine du socle %1 : %2\n").arg(n, ou_zero(c.socle));
        if (avec_points)
            evaluation += QStringLiteral("--> Pt chiffré %1 : %2\n").arg(n, ou_zero(c.points));
    }
    valeurs << evaluation;
    valeurs << s.observations << s.prolong_possibles;

    const QString modele = QStringLiteral(
        "Niveau de classe : {}ème\n\nDurée : {}\n\nSéquence n° : {}\n\nTitre de la séquence : {}\n\n"
        "Incitation : {}\n\nDemande :\n{}\n\nNotions abordées : {}\n\nConsignes :\n{}\n\nContraintes "
        ":\n{}\n\n"
        "Entrée principale du  programme : {}\n\nQuestionnement : \n{}\n\nQue vont apprendre les élèves :\n{}"
        "\n\nChamp des pratiques plastiques :\n{}\nQuestions d'enseignement :\n{}\nVocabulaire :\n{}\n"
        "Questions posées aux élèves : \n{}\nRéférences artistiques :\n{}\n"
        "Compétences travaillées et domaines du socle :\n{}\nObservations : \n{}\n\n"
        "Prolongements possibles : \n{}\n");
    // Values go in one after the other, so that a "{}" typed by the user stays as it is.
    const QStringList morceaux = modele.split(QStringLiteral("{}"));
    QString corps = morceaux.first();
    for (int i = 1; i < morceaux.size(); ++i)
        corps += valeurs.value(i - 1) + morceaux.at(i);

    const QString entete = apres_enregistrement
        ? QStringLiteral("Détails sur la séquence après enregistrement\n")
        : QStringLiteral("Détails sur la séquence chargée\n");
    const QString titre = apres_enregistrement ? QStringLiteral("Chemin d'enregistrement et nom de fichier")
                                               : QStringLiteral("Chemin du fichier chargé");
    return { filet + entete + filet + QLatin1Char('\n') + corps,
        filet + titre + QLatin1Char('\n') + filet + QLatin1Char('\n') + chemin + QLatin1Char('\n') };
}

void TAVO_Sequence_Prof::afficher_resume(
    const QVariantList &enregistrement, bool apres_enregistrement, const QString &chemin)
{
    // The rows' shape tells the page's options: the first evaluation row decides.
    const Sequence sequence = Codec_Sequence::lire_tolerant(enregistrement);
    const bool avec_socle = !sequence.evaluation.isEmpty() && sequence.evaluation.first().socle.has_value();
    const bool avec_points = !sequence.evaluation.isEmpty() && sequence.evaluation.first().points.has_value();
    const Resume resume = resume_sequence(sequence, apres_enregistrement, avec_socle, avec_points, chemin);
    w_menu_stack_10->afficher(resume.details);
    w_menu_stack_10->afficher(resume.chemin);
}

void TAVO_Sequence_Prof::charger_donnees()
{
    if (!confirmer_abandon(QStringLiteral("ouvrir une autre séquence")))
        return;
    const QString chemin = Repertoires_Defaut::choisir_sequence(this, QStringLiteral("chargement"));
    // A cancel changes nothing.
    if (chemin.isEmpty())
        return;
    const std::optional<QVariantList> lu = lire_sequence(chemin);
    if (!lu)
        return;
    charger_enregistrement(chemin, *lu);
}

bool TAVO_Sequence_Prof::ouvrir_en_mode_edition(const QString &chemin)
{
    // A file that is not there is said at once: there is nothing to ask about.
    if (!QFileInfo::exists(chemin)) {
        lire_sequence(chemin);
        return false;
    }
    if (!confirmer_abandon(QStringLiteral("ouvrir une autre séquence")))
        return false;
    return charger_en_mode_edition(chemin);
}

bool TAVO_Sequence_Prof::ouvrir()
{
    if (!confirmer_abandon(QStringLiteral("ouvrir une autre séquence")))
        return false;
    const QString chemin = Repertoires_Defaut::choisir_sequence(this, QStringLiteral("chargement"));
    // A cancel changes nothing.
    if (chemin.isEmpty())
        return false;
    return charger_en_mode_edition(chemin);
}

bool TAVO_Sequence_Prof::charger_en_mode_edition(const QString &chemin)
{
    const std::optional<QVariantList> lu = lire_sequence(chemin);
    if (!lu)
        return false;
    // As after the teacher chose "Charger une ancienne séquence (mode edition)" then "Ouvrir".
    w_menu_stack_10->choisir_mode(3);
    charger_enregistrement(chemin, *lu);
    liste_menu->setCurrentIndex(9);
    return true;
}

bool TAVO_Sequence_Prof::nouvelle_sequence()
{
    if (!confirmer_abandon(QStringLiteral("commencer une nouvelle séquence")))
        return false;
    vider_sequence();
    TAVO_Print(QStringLiteral("Nouvelle séquence."));
    return true;
}

void TAVO_Sequence_Prof::vider_sequence()
{
    // Pages 1 to 8 as a new editor has them; page 9 (the sheet's layout, the teacher's and the
    // school's names) belongs to the teacher, not to a sequence.
    w_menu_stack_1->vider();
    w_menu_stack_2->vider();
    vider_pages_3_a_7();
    w_menu_stack_7->options_de_depart();
    w_menu_stack_8->vider();
    m_champs = Sequence();
    m_champs.classe = std::nullopt;
    w_menu_stack_1->ecrire(m_champs);
    w_menu_stack_2->ecrire(m_champs);
    w_menu_stack_8->ecrire(m_champs);

    message_charger = false;
    ouv_seq_prof.clear();
    entrees_hors_liste.clear();
    charger_fichier_prepa_prof.clear();
    m_sequence_presente = false;

    w_menu_stack_10->vider_console();
    w_menu_stack_10->choisir_mode(1);
    w_menu_stack_10->permettre_creation(false);
    marquer_enregistre();
    m_secours->supprimer();
    changer_fichier_courant(QString());
    liste_menu->setCurrentIndex(0);
}

void TAVO_Sequence_Prof::mode_active(int mode, int avant)
{
    // "Construire une nouvelle séquence" over a sequence saved or opened starts a new one; over
    // the new sequence being typed, it keeps what is typed.
    if (mode != 1 || !m_sequence_presente)
        return;
    if (!nouvelle_sequence())
        w_menu_stack_10->choisir_mode(avant);
}

std::optional<QVariantList> TAVO_Sequence_Prof::lire_sequence(const QString &chemin)
{
    // Read and check first: a file that is not a sequence, or one whose lists are too long,
    // changes nothing.
    return Repertoires_Defaut::sequence_acceptee(this, chemin, conf.lectureConfig(chemin));
}

void TAVO_Sequence_Prof::charger_enregistrement(
    const QString &chemin, const QVariantList &lu, bool fichier_de_la_sequence)
{
    message_charger = true;
    charger_fichier_prepa_prof = chemin;
    vider_pages_3_a_7();
    ouv_seq_prof = lu;
    entrees_hors_liste.clear();

    for (const QString &ligne : { QStringLiteral(" "),
             QStringLiteral("Fichier chargé (chemin et nom de fichier) :"), QStringLiteral(" "), chemin,
             QStringLiteral(" "), QStringLiteral("Données chargées (contenu de la séquence prof) :"),
             QStringLiteral(" "), pour_journal(ouv_seq_prof), QStringLiteral(" ") })
        TAVO_Print(ligne);

    // The pages show the sequence as the editor reads any record; page 6 takes the rows as
    // stored, each picture checked before it is taken.
    const Sequence lue = Codec_Sequence::lire_tolerant(ouv_seq_prof);
    remplir_pages(lue);
    w_menu_stack_3->chargement_gestion_question_denseignement(lue.questions_enseignement);
    w_menu_stack_4->chargement_gestion_mot_vocab(lue.mots_vocabulaire);
    w_menu_stack_5->chargement_gestion_question_eleves(lue.questions_eleves);
    charger_references(liste(ouv_seq_prof.at(Case::liste_ref_artistiques)));
    w_menu_stack_7->chargement_gestion_eval(lue.evaluation);
    // Page 3's entries first, as the pages come.
    QStringList hors_liste = w_menu_stack_3->entrees_hors_liste();
    for (const QString &entree : w_menu_stack_7->entrees_hors_liste()) {
        if (!hors_liste.contains(entree))
            hors_liste << entree;
    }
    entrees_hors_liste = hors_liste;

    afficher_resume(ouv_seq_prof, false, charger_fichier_prepa_prof);
    m_sequence_presente = true;
    w_menu_stack_10->permettre_creation(true);
    marquer_enregistre();
    changer_fichier_courant(fichier_de_la_sequence ? chemin : QString());
    signaler_entrees_hors_liste();
    signaler_valeurs_non_gardees(lu);
}

void TAVO_Sequence_Prof::charger_references(const QVariantList &chargement)
{
    // Paths the file names are found from the file's own folder.
    w_menu_stack_6->chargement_gestion_ref_artistique(chargement, charger_fichier_prepa_prof);
    // The loaded record now names each working copy in place of its picture: saving a page left
    // untouched embeds the copies again. A row that names a file and was left without a picture
    // names none any more, as its row shows none.
    if (ouv_seq_prof.size() != nombre_de_cases
        || !identiques(ouv_seq_prof.at(Case::liste_ref_artistiques), chargement))
        return;
    QVariantList references = chargement;
    for (int i = 0; i < w_menu_stack_6->nombre_de_lignes() && i < references.size(); ++i) {
        const QString copie = w_menu_stack_6->copie_de_travail(i);
        QVariantList ligne = liste(references.at(i));
        if (ligne.isEmpty() || (copie.isEmpty() && !est_texte(ligne.first())))
            continue;
        ligne[0] = copie.isEmpty() ? QStringLiteral(" ") : copie;
        references[i] = ligne;
    }
    ouv_seq_prof[Case::liste_ref_artistiques] = references;
}

void TAVO_Sequence_Prof::signaler_entrees_hors_liste()
{
    if (entrees_hors_liste.isEmpty())
        return;
    constexpr int montrees = 10;
    QStringList lignes;
    for (int i = 0; i < entrees_hors_liste.size() && i < montrees; ++i)
        lignes << QStringLiteral("- ") + entrees_hors_liste.at(i);
    if (entrees_hors_liste.size() > montrees)
        lignes << QStringLiteral("(et %1 autres)").arg(entrees_hors_liste.size() - montrees);
    const QString niveau = m_champs.classe.value_or(QString());
    const QString listes = niveau.isEmpty()
        ? QStringLiteral("dans les listes proposées (aucun niveau de classe n'est choisi)")
        : QStringLiteral("dans les listes du niveau %1ème").arg(niveau);
    TAVO_Print(QStringLiteral("Entrées enregistrées absentes des listes : %1")
                   .arg(entrees_hors_liste.join(QStringLiteral(" | "))));
    Dialogues::avertissement(this, QStringLiteral("Message"),
        QStringLiteral("Ces entrées du fichier %1 ne figurent pas %2 :\n%3\n\n"
                       "Elles sont gardées telles qu'elles ont été enregistrées ; choisissez une entrée de "
                       "la liste pour en remplacer une.")
            .arg(QDir::toNativeSeparators(charger_fichier_prepa_prof), listes,
                lignes.join(QLatin1Char('\n'))));
}

void TAVO_Sequence_Prof::remplir_pages(const Sequence &sequence)
{
    w_menu_stack_1->remplir(sequence);
    w_menu_stack_2->remplir(sequence);
    w_menu_stack_8->remplir(sequence);
}
