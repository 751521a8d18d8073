#pragma once

#include "moteur_tavo/rendu/document_a_rendre.h"
#include "moteur_tavo/rendu/rendu_pdf.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QThread>

#include <atomic>

// The rendering worker of one sheet kind: given a document, turns its HTML into
// the PDF with the renderer chosen for the sheet (wkhtmltopdf, else the Qt WebEngine helper
// `tavorel-pdf`; the log says which), stamps the header and footer when the renderer cannot,
// rasterises the pages, assembles the preview image and logs the time taken. Touches no widget.
//
// Given a series of documents instead, it converts each in turn (a document that fails is
// logged with its reason and the next one is done), then makes the preview of the last one made
// and writes its options file, so that the preview tab names it. It keeps the PDF it made last
// (`pdf_fait`).
//
// Success emits `fini(false)`; a series where some documents failed emits `fini_en_partie` with
// what was made and what failed; a failure logs and emits `echec` with the reason in French.
// After `arreter` the outside program is killed, the remaining steps are dropped and nothing
// is emitted.
class CalculThreadSeqProf : public QThread
{
    Q_OBJECT
public:
    // One sheet.
    CalculThreadSeqProf(Genre_Fiche genre, const Document_A_Rendre &document, QObject *parent = nullptr);
    // A series.
    CalculThreadSeqProf(
        Genre_Fiche genre, const QList<Document_A_Rendre> &documents, QObject *parent = nullptr);

    Genre_Fiche genre() const { return m_genre; }
    // The PDF made last (absolute), once the worker has emitted its end; empty when none was made.
    QString pdf_fait() const { return m_pdf_fait; }
    bool arret_demande() const { return stop.load(); }

    // Sets the stop flag (any thread).
    void arreter();

signals:
    void fini(bool fin_anormale);
    void echec(const QString &raison);
    // A series: document `rang` (from 1) of `total` is being made.
    void document_commence(int rang, int total, const QString &nom);
    void fini_en_partie(const QString &bilan);

protected:
    void run() override;

private:
    // One sheet; false on failure (reason in `raison`) or when stopped.
    bool travail(QString *raison);
    // A series; the names of the documents that failed in `echecs`, their reasons in `raisons`.
    bool travail_serie(QString *raison, QStringList *echecs, QStringList *raisons);
    // One document to its PDF, header and footer included.
    bool convertir_document(const Rendu_Pdf::Options_Rendu &options, const QString &html, QString *raison);
    // The page images and the preview image of a PDF.
    bool apercu(const QString &chemin_pdf, QString *raison);

    Genre_Fiche m_genre;
    QList<Document_A_Rendre> m_documents;
    bool m_serie = false;
    QString m_pdf_fait;
    std::atomic_bool stop { false };
};
