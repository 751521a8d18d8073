#pragma once

#include "moteur_tavo/rendu_pdf.h"

#include <QThread>

#include <atomic>

// The rendering worker of one sheet kind: reads the HTML and options files, turns the HTML into
// the PDF with the renderer chosen for the sheet (wkhtmltopdf, else the Qt WebEngine helper
// `tavorel-pdf`; the log says which), stamps the header and footer when the renderer cannot,
// rasterises the pages, assembles the preview image and logs the time taken. Touches no widget.
//
// Success emits `fini(false)`; a failure logs and emits `echec` with the reason in French.
// After `arreter` the outside program is killed, the remaining steps are dropped and nothing
// is emitted.
class CalculThreadSeqProf : public QThread
{
    Q_OBJECT
public:
    explicit CalculThreadSeqProf(Genre_Fiche genre, QObject *parent = nullptr);

    Genre_Fiche genre() const { return m_genre; }
    bool arret_demande() const { return stop.load(); }

    // Sets the stop flag (any thread).
    void arreter();

signals:
    void fini(bool fin_anormale);
    void echec(const QString &raison);

protected:
    void run() override;

private:
    // The steps; false on failure (reason in `raison`) or when stopped.
    bool travail(QString *raison);

    Genre_Fiche m_genre;
    std::atomic_bool stop { false };
};
