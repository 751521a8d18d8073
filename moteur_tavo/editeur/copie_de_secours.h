#pragma once

#include "config_tavo/ecriture_sure.h"

#include <QObject>
#include <QString>
#include <QThreadPool>
#include <QTimer>
#include <QVariantList>

#include <functional>
#include <optional>

// The recovery copy of the sequence being edited. While the editor holds changes that are not
// saved, the record it would save is written, at most once a minute, into the user data
// directory, so that a crash or a power cut loses at most a minute of work. The write happens
// on a thread of its own (images embedded there too) and replaces the copy atomically; the
// copy goes when the changes are saved or deliberately dropped. At the next start Tavorel
// offers to reopen a copy it finds.
class Copie_De_Secours : public QObject
{
    Q_OBJECT
public:
    // The copy's name in the user data directory (no ".tvsq" in it: it is no dated copy).
    static const QString nom;
    // How often the editor is looked at, in milliseconds: a minute. Tests shorten it.
    static int intervalle_ms;

    // `a_garder` gives, on the GUI thread, the record to keep when there are unsaved changes,
    // and nothing when there are none.
    explicit Copie_De_Secours(
        std::function<std::optional<QVariantList>()> a_garder, QObject *parent = nullptr);
    // Waits for a write still running.
    ~Copie_De_Secours() override;

    // Where the copy lies: the user data directory, or the working directory when the former
    // cannot be written.
    static QString chemin();

    // Looks at the editor every `intervalle_ms` from now on.
    void demarrer();
    bool demarree() const { return m_minuterie.isActive(); }
    // One look now: the record is handed to the writer when it changed since the last copy;
    // the copy is removed when nothing is unsaved any more.
    void verifier();
    // Removes the copy (after any write asked before).
    void supprimer();
    // Returns once every write and removal asked for is done.
    void attendre();

    // One write of the copy: the record's pictures embedded, then written at `cible` whole or not
    // at all, never through a link (the writer's thread runs this).
    static Ecriture_Sure::Resultat ecrire(QVariantList enregistrement, const QString &cible);

private:
    std::function<std::optional<QVariantList>()> m_a_garder;
    QTimer m_minuterie;
    // One thread, so that writes and removals happen in the order they were asked.
    QThreadPool m_fil;
    // The record last handed to the writer, while the copy exists.
    std::optional<QVariantList> m_derniere;
};
