#include "moteur_tavo/editeur/copie_de_secours.h"

#include "config_tavo/chemin_rep_tempo.h"
#include "config_tavo/config_seq_prof.h"
#include "config_tavo/enregistrement_sequence.h"
#include "config_tavo/fichiers_tavo.h"
#include "config_tavo/tavo_print.h"
#include "moteur_tavo/images/copies_de_travail.h"

#include <QFile>

const QString Copie_De_Secours::nom = QStringLiteral("recuperation_sequence_tavo.cbor");
int Copie_De_Secours::intervalle_ms = 60 * 1000;

Copie_De_Secours::Copie_De_Secours(std::function<std::optional<QVariantList>()> a_garder, QObject *parent)
    : QObject(parent)
    , m_a_garder(std::move(a_garder))
{
    m_fil.setMaxThreadCount(1);
    connect(&m_minuterie, &QTimer::timeout, this, &Copie_De_Secours::verifier);
}

Copie_De_Secours::~Copie_De_Secours()
{
    m_minuterie.stop();
    attendre();
}

QString Copie_De_Secours::chemin()
{
    const Chemin_Rep_Tempo rep_tavo;
    return joindre_chemin(rep_tavo.utilisable() ? rep_tavo.chemin_tempo() : repertoire_de_travail(), nom);
}

void Copie_De_Secours::demarrer()
{
    m_minuterie.start(intervalle_ms);
}

void Copie_De_Secours::verifier()
{
    const std::optional<QVariantList> enregistrement = m_a_garder();
    if (!enregistrement) {
        if (m_derniere)
            supprimer();
        return;
    }
    if (m_derniere && Enregistrement::identiques(*m_derniere, *enregistrement))
        return;
    m_derniere = enregistrement;
    // The record's data is shared, not copied: the GUI thread only hands it over. Reading the
    // pictures and serialising happen on the writer's thread.
    m_fil.start([copie = *enregistrement, cible = chemin()]() mutable {
        const Ecriture_Sure::Resultat ecrite = ecrire(std::move(copie), cible);
        if (!ecrite)
            TAVO_Print(QStringLiteral("La copie de secours %1 n'a pas pu être écrite : %2.")
                           .arg(cible, ecrite.raison()));
    });
}

Ecriture_Sure::Resultat Copie_De_Secours::ecrire(QVariantList enregistrement, const QString &cible)
{
    // Only the working copies Tavorel made are read: a path the record names otherwise stays
    // a path.
    Enregistrement::incorporer_images(&enregistrement, &Copies_De_Travail::base64_copie, true);
    // Whole or nothing, never through a link: the copy before it stays usable meanwhile.
    return Config_Seq_Prof().ecrire(enregistrement, cible, Ecriture_Sure::Cible::du_programme);
}

void Copie_De_Secours::supprimer()
{
    m_derniere.reset();
    m_fil.start([cible = chemin()] { QFile::remove(cible); });
}

void Copie_De_Secours::attendre()
{
    m_fil.waitForDone();
}
