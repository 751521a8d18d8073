#pragma once

#include "moteur_tavo/rendu/rendu_pdf.h"

#include <QString>
#include <QStringList>

#include <atomic>
#include <optional>

struct Demande_Pdf;

// The second way to turn a sheet's HTML into a PDF, where wkhtmltopdf is not installed: the
// `tavorel-pdf` helper (Qt WebEngine), installed beside the program. Its PDF has no header or
// footer: they are stamped afterwards, as for a wkhtmltopdf that cannot draw them.
namespace Rendu_Pdf {

enum class Moteur { Wkhtmltopdf, WebEngine };

struct Programme_Rendu
{
    Moteur moteur = Moteur::Wkhtmltopdf;
    QString chemin;
};

// The renderer of a sheet: the one that TAVOREL_RENDU names ("wkhtmltopdf" or "webengine"),
// else wkhtmltopdf when it is found, else the helper. Nothing, with the reason in French, when
// the one asked for (or both) cannot be found, or when TAVOREL_RENDU says something else.
std::optional<Programme_Rendu> choisir_moteur(QString *erreur);

// What the message log says of the renderer that made a sheet.
QString description(const Programme_Rendu &programme);

// The helper beside the program's executable, else on the PATH. Empty when there is none.
QString trouver_tavorel_pdf();

// Tests: the program that stands for the helper (an empty path: none is found); nothing: the
// helper is looked for again.
void remplacer_tavorel_pdf(const std::optional<QString> &chemin);

// What the helper is asked: the options' page (orientation, margins), the allowed places, the
// PDF. Nothing, with the reason, when a margin is not a number of millimetres.
std::optional<Demande_Pdf> demande_webengine(
    const Options_Rendu &options, const QStringList &autorises, QString *erreur);

// Runs the helper on `html`. False with a French reason on failure (nothing when stopped). The
// pictures that the HTML names but that do not exist are left blank and logged.
bool convertir_par_webengine(const QString &programme, const Options_Rendu &options, const QString &html,
    const std::atomic_bool *arret, QString *erreur);

} // namespace Rendu_Pdf
