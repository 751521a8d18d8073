#pragma once

#include "config_tavo/ecriture_sure.h"

#include <QDialog>

#include <optional>

class QListWidget;
class QListWidgetItem;
class QPushButton;
class QTextEdit;

// "Historique": lists the dated copies of sequence files kept in the user data directory and
// copies one of them back to a place the user chooses.
class Historique : public QDialog
{
    Q_OBJECT
public:
    explicit Historique(QWidget *parent = nullptr);

    // The dated copies of `repertoire` (names ending with ".tvsq", the bare ".tvsq" left out),
    // grouped by sequence name in alphabetical order, the newest first within a sequence, by the
    // date and time in their names (the modification time for a name without one).
    // `plus_recente` receives the newest of all, or empty text when there is none.
    static QStringList copies_datees(const QString &repertoire, QString *plus_recente = nullptr);

    // Copies `source` (symbolic links followed) to `destination` (a link there followed too) with
    // its permission bits and modification time, whole or not at all: a failure leaves an existing
    // destination byte for byte as it was. Cause::contenu when the source cannot be read.
    static Ecriture_Sure::Resultat copier_avec_metadonnees(const QString &source, const QString &destination);

public slots:
    void voir_fichiers_rep_temporaire();
    void captation_item_ListWidget(QListWidgetItem *courant, QListWidgetItem *precedent);
    void copier_fichier_tvsq_historique();

private:
    enum class Issue { copie, annulee, echec };

    // Asks for a destination for the dated copy `nom`, shows it with the size and copies.
    Issue copier_vers_destination(const QString &nom);

    QListWidget *listwidget_historique = nullptr;
    QTextEdit *console_affiche_infos = nullptr;
    QPushButton *bout_arbo_historique = nullptr;
    QPushButton *bout_sauve_tvsq_historique = nullptr;

    // The text of the item the user made current (empty text for the last, empty row);
    // nothing while no item is current.
    std::optional<QString> nom_choisi;
    // The newest copy; empty when the directory holds no dated copy.
    QString nom_defaut;
};
