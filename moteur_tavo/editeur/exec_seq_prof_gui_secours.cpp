// Work that is not saved yet: telling it apart, asking before it is dropped, the recovery
// copy kept while it exists and offered again after a crash.

#include "moteur_tavo/editeur/exec_seq_prof_gui.h"
#include "moteur_tavo/editeur/page_maintenance.h"

#include "affichage_tavo/dialogues.h"
#include "config_tavo/champs_sequence.h"
#include "config_tavo/enregistrement_sequence.h"
#include "config_tavo/tavo_print.h"
#include "moteur_tavo/editeur/copie_de_secours.h"
#include "moteur_tavo/fiches/repertoires_defaut.h"

#include <QComboBox>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QTimer>

using namespace Enregistrement;

TAVO_Sequence_Prof::~TAVO_Sequence_Prof() = default;

int TAVO_Sequence_Prof::delai_verification = 250;

void TAVO_Sequence_Prof::initialiser_suivi_des_modifications()
{
    // One comparison of the record for a burst of keystrokes, not one per keystroke.
    m_verification = new QTimer(this);
    m_verification->setSingleShot(true);
    connect(m_verification, &QTimer::timeout, this, &TAVO_Sequence_Prof::verifier_modification);
    m_secours = std::make_unique<Copie_De_Secours>([this]() -> std::optional<QVariantList> {
        const QVariantList enregistrement = enregistrement_pour_fiche();
        if (identiques(enregistrement, m_reference))
            return std::nullopt;
        return enregistrement;
    });
    marquer_enregistre();
}

void TAVO_Sequence_Prof::marquer_enregistre()
{
    m_reference = enregistrement_pour_fiche();
    if (m_verification)
        m_verification->stop();
    signaler_modification(false);
}

void TAVO_Sequence_Prof::noter_changement()
{
    m_verification->start(delai_verification);
}

void TAVO_Sequence_Prof::verifier_modification()
{
    m_verification->stop();
    signaler_modification(modifie());
}

void TAVO_Sequence_Prof::signaler_modification(bool modifiee)
{
    if (modifiee == m_modification_signalee)
        return;
    m_modification_signalee = modifiee;
    emit modification_changee(modifiee);
}

void TAVO_Sequence_Prof::changer_fichier_courant(const QString &chemin)
{
    m_fichier_courant = chemin;
    emit fichier_courant_change(chemin);
}

QString TAVO_Sequence_Prof::nom_sequence() const
{
    return m_fichier_courant.isEmpty() ? QStringLiteral("Nouvelle séquence")
                                       : QFileInfo(m_fichier_courant).fileName();
}

bool TAVO_Sequence_Prof::modifie() const
{
    return !identiques(enregistrement_pour_fiche(), m_reference);
}

bool TAVO_Sequence_Prof::confirmer_abandon(const QString &action)
{
    if (!modifie())
        return true;
    const QString texte = QStringLiteral("La séquence a des modifications qui ne sont pas enregistrées.\n"
                                         "Voulez-vous les enregistrer avant de %1 ?")
                              .arg(action);
    switch (
        Dialogues::modifications_non_enregistrees(this, QStringLiteral("Séquence non enregistrée"), texte)) {
    case QMessageBox::Save:
        return enregistrer();
    case QMessageBox::Discard:
        TAVO_Print(QStringLiteral("Modifications de la séquence abandonnées (%1).").arg(action));
        m_secours->supprimer();
        return true;
    default:
        return false;
    }
}

void TAVO_Sequence_Prof::activer_copie_de_secours()
{
    m_secours->demarrer();
}

bool TAVO_Sequence_Prof::proposer_recuperation()
{
    const QString chemin = Copie_De_Secours::chemin();
    const QFileInfo info(chemin);
    if (!info.isFile())
        return false;
    const QVariant lu = conf.lectureConfig(chemin);
    // A newer Tavorel's copy is its work: said, and left in place for it.
    if (Repertoires_Defaut::refuser_format_plus_recent(this, chemin, lu))
        return false;
    if (!est_enregistrement(lu)) {
        // Half a copy is no work to offer; a sound one was never replaced by it (atomic writes).
        TAVO_Print(QStringLiteral("Copie de secours illisible, supprimée : %1").arg(chemin));
        QFile::remove(chemin);
        return false;
    }
    // A copy that no editor would open (a list or a text too long) is no work to offer either:
    // the warning names why, and the copy goes before anything of it is shown.
    const std::optional<QVariantList> accepte = Repertoires_Defaut::sequence_acceptee(this, chemin, lu);
    if (!accepte) {
        TAVO_Print(QStringLiteral("Copie de secours refusée, supprimée : %1").arg(chemin));
        QFile::remove(chemin);
        return false;
    }
    // The title as the question names it: one line, and cut short when long.
    constexpr int longueur_titre = 80;
    QString titre = Champs_Sequence::sur_une_ligne(texte(accepte->value(Case::progression))).trimmed();
    if (titre.size() > longueur_titre)
        titre = titre.left(longueur_titre) + QStringLiteral("…");
    const QDateTime moment = info.lastModified();
    const QString texte_question
        = QStringLiteral("Tavorel ne s'est pas fermé normalement la dernière fois.\n"
                         "La séquence %1que vous étiez en train de modifier a été gardée "
                         "(copie de secours du %2 à %3).\n\n"
                         "Voulez-vous la rouvrir ?\n"
                         "(Si vous répondez Non, cette copie de secours sera supprimée.)")
              .arg(titre.isEmpty() ? QString() : QStringLiteral("« %1 » ").arg(titre),
                  moment.toString(QStringLiteral("dd/MM/yyyy")), moment.toString(QStringLiteral("HH'h'mm")));
    if (Dialogues::question(this, QStringLiteral("Copie de secours"), texte_question) != QMessageBox::Yes) {
        TAVO_Print(QStringLiteral("Copie de secours non rouverte, supprimée : %1").arg(chemin));
        QFile::remove(chemin);
        return false;
    }
    // The recovered work is not saved anywhere yet: it stays unsaved, and the copy stays until
    // it is saved. Edition mode, so that "Enregistrer" is at hand.
    // It has no file of its own: "Enregistrer" asks for a name.
    const QVariantList reference = m_reference;
    charger_enregistrement(chemin, *accepte, false);
    m_reference = reference;
    w_menu_stack_10->choisir_mode(3);
    verifier_modification();
    return true;
}
