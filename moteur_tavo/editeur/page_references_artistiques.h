// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "affichage_tavo/attente.h"
#include "config_tavo/sequence.h"
#include "moteur_tavo/editeur/editeur_lignes.h"
#include "moteur_tavo/editeur/page_editeur.h"
#include "moteur_tavo/images/copies_de_travail.h"

#include <QFutureWatcher>
#include <QHash>
#include <QList>
#include <QPointer>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>

#include <memory>
#include <optional>
#include <utility>

class QGridLayout;
class QListWidget;
class QPushButton;
class QTextEdit;

// A row of the artistic references: its image field, comment field and load button, the number
// it was made under (the button's text and the working copy's name use it), for a row loaded
// with its picture the path of its working copy, and for one whose picture was taken from a file
// the file named that file's name (the sheet prints it).
struct Ligne_Ref_Art
{
    QTextEdit *chemin = nullptr;
    QTextEdit *commentaire = nullptr;
    QPushButton *bouton = nullptr;
    int numero = 0;
    QString copie_de_travail;
    QString nom_fichier;
};

// What loading reads of a saved row off the GUI thread: the bytes of its working copy, made from
// the picture the file holds or from the picture file it names once the teacher took it; else
// why the row stays without its picture.
struct Ref_Art_Lue
{
    // A row saved before any picture was chosen for it (its path a blank): it comes back so.
    bool sans_image_choisie = false;
    Copies_De_Travail::Copie copie;
    QString nom_fichier; // the name of the file the picture was taken from, when one was
    QString raison; // after "Référence artistique n : ", when the row has no picture
    QString echec; // the row's image field then, without markup
};

// Page 6 of the editor: the artistic references. Each row holds an image field (thumbnail and
// path of its working copy), a comment and a button that opens a picture, read on a worker
// thread under a busy cursor. The rows' values are the record's slot 16: [image, comment,
// position, path shown], the image being the Base64 of the working copy.
class Page_References_Artistiques : public Page_Editeur
{
    Q_OBJECT
public:
    explicit Page_References_Artistiques(QWidget *parent = nullptr);
    ~Page_References_Artistiques() override;

    // The path of the picture that a row's image field shows; a single blank when it shows none.
    static QString chemin_affiche(const QTextEdit *champ);

    // The rows: each picture as the Base64 of its working copy (the path shown when it cannot be
    // read), comment, position and path shown; none until the page's first rebuild, nor after a
    // load until the next one.
    std::optional<QList<Reference_Artistique>> liste_ref_artistiques_finale() const { return m_finale; }
    // Replaces the rows by the saved ones of the sequence file `fichier_sequence`, their pictures
    // read beforehand off the GUI thread. Rows that name picture files of this computer instead
    // of holding them (a relative path from that file's folder) take them only when the teacher,
    // asked once, accepts, and then as working copies; every row left without a picture is named
    // once, with the reason, in one warning, and keeps its comment.
    void chargement_gestion_ref_artistique(const QVariantList &chargement, const QString &fichier_sequence);
    // No row, and no final list (pictures still being read are dropped).
    void vider();
    // Returns once every picture chosen for a row has been read and shown (or refused), the
    // window answering meanwhile under a wait cursor; at once when none is being read.
    void attendre_images();
    // Whether a picture chosen for a row is still being read.
    bool images_en_lecture() const { return !lectures_ref_art.isEmpty(); }

    // The rows as they stand, in display order: how many, the path each one's image field shows,
    // and the working copy each loaded row was given (empty for the others).
    int nombre_de_lignes() const { return int(liste_ref_artistiques.size()); }
    QString chemin_montre(int position) const;
    QString copie_de_travail(int position) const;
    // The name under which the row shows its picture: the file it was taken from when a load
    // took it from a file the sequence named, else its working copy's; empty without a picture.
    QString nom_image(int position) const;
    // The comment of each row, in display order, as the page would save it.
    QStringList commentaires() const;

    // The thumbnail size of a picture, given as a path (text) or as Base64 bytes, for the width
    // `largeur`; nothing when the picture cannot be opened. The size is kept as the last one
    // computed.
    std::optional<std::pair<int, int>> redim_img(const QVariant &chemin, int largeur);

signals:
    // A row shows a picture anew (chosen or loaded).
    void image_montree();

private slots:
    void ajouter_ref_artistique();
    void supprimer_ref_artistique();
    void monter_ligne_widgets_references_artistiques();
    void descendre_ligne_widgets_references_artistiques();
    void changements_phase_6();
    void libelle_bouton_ref_art();
    void ouvrir_image_boite_ref_art(int n);
    // The working copy read for row `n` by request `demande`: shown and saved when it still is
    // that row's latest request, else dropped.
    void image_ref_art_lue(
        quint64 demande, int n, const QPointer<QTextEdit> &champ, const Copies_De_Travail::Copie &copie);

private:
    QListWidget *listwidget_refs_artistiques = nullptr;
    QList<Ligne_Ref_Art> liste_ref_artistiques;
    std::optional<QList<Reference_Artistique>> m_finale;
    QGridLayout *grille_2_stack_6 = nullptr;
    QPushButton *bouton_ajout_ligne_ref_art = nullptr;
    QPushButton *bouton_supprime_ligne_ref_art = nullptr;
    QPushButton *bouton_monter_ref_art = nullptr;
    QPushButton *bouton_descendre_ref_art = nullptr;
    std::unique_ptr<Editeur_Lignes<Ligne_Ref_Art, Reference_Artistique, QVariant>> lignes_ref_art;
    // The Base64 of the working copies, read again only when a file changed.
    Copies_De_Travail::Cache_Base64 cache_ref_art;
    // Pictures chosen for rows and still being read on a worker thread: row number -> the
    // request's number. A later choice for the same row replaces an earlier one, whose result is
    // then dropped; a result for a row that is gone is dropped too.
    QHash<int, quint64> demandes_ref_art;
    quint64 derniere_demande_ref_art = 0;
    // The readings not yet taken in, by request: the row they are for and their watcher.
    struct Lecture_Ref_Art
    {
        int n = 0;
        QPointer<QTextEdit> champ;
        QFutureWatcher<Copies_De_Travail::Copie> *veilleur = nullptr;
    };
    QHash<quint64, Lecture_Ref_Art> lectures_ref_art;
    // Takes in the reading of request `demande` once it has ended (once only).
    void lecture_terminee(quint64 demande);
    // Shown while any of them is read; given back with the page (pictures still being read are
    // then dropped with their rows).
    Attente::Curseur_Occupe curseur_ref_art;
    // The rows being loaded, read beforehand off the GUI thread (index: row number), and those
    // left without a picture: (number from 1, reason).
    QList<Ref_Art_Lue> ref_art_lues;
    QList<std::pair<int, QString>> ref_art_sans_image;

    void construire();
    void remplir_ligne(Ligne_Ref_Art &ligne, const QVariant &entree);
    // One warning naming every row a load left without its picture, with the reason.
    void signaler_sans_image();
};
