#pragma once

#include "moteur_tavo/rendu/calcul_thread_seq_prof.h"
#include "moteur_tavo/rendu/rendu_pdf.h"

#include <QDialog>
#include <QPointer>
#include <QStringList>

#include <optional>

class QGridLayout;
class QLabel;
class QMovie;
class QPushButton;

// The progress dialog of a rendering: "Lancer le traitement" starts a worker of the dialog's
// sheet kind, the animation turns while it works, and the end shows either the success text or
// "Échec du traitement : " and the reason. Closing it while working stops the worker.
// Given a series of documents, one worker makes them all: the dialog names the one being made,
// and the end says which could not be made.
//
// A dialog runs one job: once it has ended (made, made in part, failed or stopped) the start
// button stays disabled and the close button is the default one, so that Enter closes the
// dialog instead of making the PDF again. When a PDF was made, "Ouvrir le PDF" (one document)
// and "Ouvrir le dossier" hand it, or its folder, to the desktop's own programs.
class Fenetre_barre_Seq_Prof : public QDialog
{
    Q_OBJECT
public:
    // With `modale` (the normal use) the constructor shows the dialog modally and returns when
    // it is closed; without it, the caller shows it (tests).
    // One sheet.
    Fenetre_barre_Seq_Prof(Genre_Fiche genre, const Document_A_Rendre &document, bool modale = true);
    // A series (the evaluation sheets of every class).
    Fenetre_barre_Seq_Prof(Genre_Fiche genre, bool modale, const QList<Document_A_Rendre> &documents);
    ~Fenetre_barre_Seq_Prof() override;

    // What every sheet does once its HTML is built, before this dialog opens: an HTML that
    // could not be made (`echec_html`), a PDF path holding a line break or an options file that
    // cannot be written is told in the log and in a warning box, and the sheet stops there;
    // otherwise the options file that names the PDF for the preview tab is written
    // (`Rendu_Pdf::texte_options`: one value a line, whatever the texts hold) and the earlier
    // page images and other options files are cleared. `sujet` names the sheet as a sentence
    // begins it ("La fiche élève"). The worker gets the document itself, never that file.
    static bool preparer(QWidget *parent, Genre_Fiche genre, const QString &sujet,
        const std::optional<QString> &echec_html, const Document_A_Rendre &document);

    // The documents the dialog renders.
    const QList<Document_A_Rendre> &documents() const { return m_documents; }
    // The current worker, or null.
    CalculThreadSeqProf *calcul() const { return m_calcul; }
    // Whether the job has ended (made, made in part, failed or stopped).
    bool termine() const { return m_termine; }

public slots:
    void lancement(bool coche = false);
    void arreter(bool coche = false);
    void stop(bool fin_anormale);
    void echec(const QString &raison);
    void fini_en_partie(const QString &bilan);
    void document_commence(int rang, int total, const QString &nom);
    void ouvrir_pdf();
    void ouvrir_dossier();

protected:
    void closeEvent(QCloseEvent *evenement) override;

private:
    void construire(bool modale);
    // `pdf_fait`: a PDF was made (all of it, or part of a series).
    void afficher_fin(const QString &texte, bool pdf_fait);
    void proposer_ouverture();
    void agrandir_pour_le_message();
    void arreter_calcul();
    // Hands `chemin` (a file, or a folder when `dossier`) to the desktop; says why when it cannot.
    void ouvrir_avec_le_bureau(const QString &chemin, bool dossier);

    Genre_Fiche m_genre;
    QList<Document_A_Rendre> m_documents;
    bool m_serie = false;
    QPushButton *depart = nullptr;
    QPushButton *arret = nullptr;
    QMovie *movie = nullptr;
    QLabel *barre = nullptr;
    QGridLayout *posit = nullptr;
    QPointer<CalculThreadSeqProf> m_calcul;
    QLabel *m_message = nullptr;
    QPushButton *m_fermer = nullptr;
    QLabel *m_avancement = nullptr; // a series: the document being made
    QPushButton *m_ouvrir_pdf = nullptr;
    QPushButton *m_ouvrir_dossier = nullptr;
    QString m_pdf; // the PDF made (the last one of a series), absolute
    bool m_termine = false;
};
