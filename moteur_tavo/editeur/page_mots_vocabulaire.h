// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "config_tavo/sequence.h"
#include "moteur_tavo/editeur/editeur_lignes.h"
#include "moteur_tavo/editeur/page_editeur.h"

#include <QList>
#include <QVariantList>

#include <memory>
#include <optional>

class QTextEdit;

// Page 4 of the teacher's editor: the vocabulary, one row a word and its definition.
class Page_Mots_Vocabulaire : public Page_Editeur
{
    Q_OBJECT
public:
    explicit Page_Mots_Vocabulaire(QWidget *parent = nullptr);
    ~Page_Mots_Vocabulaire() override;

    // The rows: word and definition each. None until the page's first rebuild, nor after a load
    // until the next one.
    std::optional<QList<Mot_Vocabulaire>> liste_mots_vocabulaire_finale() const;
    // The rows as the page would save them once rebuilt (what a load kept of the saved ones).
    QList<Mot_Vocabulaire> lignes_relues() const;
    // No row and no final list.
    void vider();

public slots:
    void ajouter_un_mot_vocab();
    void supprimer_un_mot_vocab();
    void changements_phase_4();
    // Replaces the rows by one row a saved pair of `chargement`, starting no rebuild.
    void chargement_gestion_mot_vocab(const QList<Mot_Vocabulaire> &chargement);

private slots:
    void monter_ligne_widgets_un_mot_vocab();
    void descendre_ligne_widgets_un_mot_vocab();

private:
    // A row: the word and its definition.
    struct Ligne
    {
        QTextEdit *mot = nullptr;
        QTextEdit *definition = nullptr;
    };

    QList<Ligne> liste_mots_vocabulaire;
    std::optional<QList<Mot_Vocabulaire>> m_finale;
    std::unique_ptr<Editeur_Lignes<Ligne, Mot_Vocabulaire>> lignes_mots_vocab;
};
