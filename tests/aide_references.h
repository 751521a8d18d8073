#pragma once

// What the tests of the editor's artistic references and evaluation share: their rows read from
// the lists on screen, their values as the editor gives them to saving and to the sheet, and the
// artworks of the teacher sheet made from them.

#include "aide_editeur.h"

#include "config_tavo/enregistrement_sequence.h"
#include "moteur_tavo/editeur/page_evaluation.h"
#include "moteur_tavo/editeur/page_references_artistiques.h"

#include <QComboBox>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPushButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTextDocumentFragment>
#include <QTextEdit>
#include <QUrl>

#include <optional>
#include <utility>

inline const QString nom_liste_references = QStringLiteral("listwidget_refs_artistiques");
inline const QString nom_liste_evaluation = QStringLiteral("listwidget_evaluation");

// The rows of the artistic references as the editor would save them (the loaded rows while the
// page is untouched since a load).
inline QVariantList lignes_references(const TAVO_Sequence_Prof &editeur)
{
    return editeur.enregistrement_pour_fiche().at(Enregistrement::liste_ref_artistiques).toList();
}

// The rows of the evaluation, in the same way.
inline QVariantList lignes_evaluation(const TAVO_Sequence_Prof &editeur)
{
    return editeur.enregistrement_pour_fiche().at(Enregistrement::liste_evaluation).toList();
}

// The image field, comment field and load button of the reference row shown at `rangee`.
inline QTextEdit *champ_image(const QWidget &editeur, int rangee)
{
    return champ_de_rangee<QTextEdit>(editeur, nom_liste_references, rangee, 0);
}
inline QTextEdit *champ_commentaire(const QWidget &editeur, int rangee)
{
    return champ_de_rangee<QTextEdit>(editeur, nom_liste_references, rangee, 1);
}
inline QPushButton *bouton_image(const QWidget &editeur, int rangee)
{
    return champ_de_rangee<QPushButton>(editeur, nom_liste_references, rangee);
}

// The size of the thumbnail that an image field shows, or nothing when it shows none.
inline std::optional<std::pair<int, int>> vignette_affichee(const QTextEdit *champ)
{
    const QRegularExpressionMatch m
        = QRegularExpression(QStringLiteral("width=\"(\\d+)\" height=\"(\\d+)\"")).match(champ->toHtml());
    if (!m.hasMatch())
        return std::nullopt;
    return std::make_pair(m.captured(1).toInt(), m.captured(2).toInt());
}

// True while pictures chosen on the references page are still being read: the editor then shows
// the busy cursor.
inline bool images_en_lecture()
{
    return QGuiApplication::overrideCursor() && QGuiApplication::overrideCursor()->shape() == Qt::BusyCursor;
}

// The fields of the evaluation row shown at `rangee`: competence, translation, and the
// common-core item and points when the page's options give them.
inline Ligne_Eval rangee_evaluation(const QWidget &editeur, int rangee)
{
    Ligne_Eval ligne;
    const QList<QComboBox *> combos = champs_de_rangee<QComboBox>(editeur, nom_liste_evaluation, rangee);
    ligne.competence = combos.value(0);
    ligne.socle = combos.value(1);
    ligne.traduction = champ_de_rangee<QTextEdit>(editeur, nom_liste_evaluation, rangee);
    const QList<QSpinBox *> points = champs_de_rangee<QSpinBox>(editeur, nom_liste_evaluation, rangee);
    ligne.points = points.value(0);
    return ligne;
}

// The evaluation row shown last.
inline Ligne_Eval derniere_evaluation(const QWidget &editeur)
{
    return rangee_evaluation(editeur, nombre_de_rangees(editeur, nom_liste_evaluation) - 1);
}

// An artwork of a teacher sheet, as its document `html` lists it: the thumbnail's size, the
// picture's path, the name printed and the comment.
struct Oeuvre_Fiche
{
    QSize taille;
    QString image;
    QString nom;
    QString commentaire;
};
inline QList<Oeuvre_Fiche> oeuvres_de_la_fiche(const QString &html)
{
    QList<Oeuvre_Fiche> oeuvres;
    const QRegularExpression motif(
        QStringLiteral(
            "<img src=\"([^\"]*)\" width=\"(\\d+)\" height=\"(\\d+)\" /></div></td>\\s*<td width=\"80%\">.*?"
            "<u>Image[ \\x{202F}]:</u> (.*?)</p><u>Commentaire[ \\x{202F}]:</u> (.*?)</b>"),
        QRegularExpression::DotMatchesEverythingOption);
    const auto en_clair
        = [](const QString &html) { return QTextDocumentFragment::fromHtml(html).toPlainText(); };
    QRegularExpressionMatchIterator trouves = motif.globalMatch(html);
    while (trouves.hasNext()) {
        const QRegularExpressionMatch m = trouves.next();
        oeuvres << Oeuvre_Fiche { QSize(m.captured(2).toInt(), m.captured(3).toInt()),
            QUrl(m.captured(1)).toLocalFile(), en_clair(m.captured(4)), en_clair(m.captured(5)) };
    }
    return oeuvres;
}
