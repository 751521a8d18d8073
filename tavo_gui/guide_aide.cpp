// SPDX-License-Identifier: GPL-3.0-or-later
#include "tavo_gui/guide_aide.h"

#include "tavo_gui/texte_guide.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QShortcut>
#include <QSplitter>
#include <QTextCursor>

namespace {

// The letters a French text writes with accents, each with the forms it may take.
QString variantes(QChar lettre)
{
    // Keys are lower-case letters without accent, so the caller has to reduce a typed letter to
    // that form before looking it up. Each value goes as it stands between the brackets of a
    // character class, and holds both cases.
    static const QHash<QChar, QString> formes = {
        { u'a', QStringLiteral("aàâäáãAÀÂÄÁÃ") },
        { u'c', QStringLiteral("cçCÇ") },
        { u'e', QStringLiteral("eéèêëEÉÈÊË") },
        { u'i', QStringLiteral("iîïíìIÎÏÍÌ") },
        { u'o', QStringLiteral("oôöóòõOÔÖÓÒÕ") },
        { u'u', QStringLiteral("uùûüúUÙÛÜÚ") },
        { u'y', QStringLiteral("yÿYŸ") },
        { u'n', QStringLiteral("nñNÑ") },
    };
    // A letter outside the table gives an empty string, which motif_recherche reads as "no
    // accented forms" and handles as an ordinary character.
    return formes.value(lettre);
}

} // namespace

// Translates the text one character at a time into a regular expression. "Été  l'an" becomes a
// class of e forms, "t", another class of e forms, one "\s+" for the two blanks, "l", a class of
// both apostrophes, then the classes for a and n. Letters without a class keep the case typed, so
// the caller must compile the pattern as case-insensitive.
QString Guide_Aide::motif_recherche(const QString &texte)
{
    QString motif;
    // True while inside a run of blanks, so that the whole run adds a single "\s+".
    bool blanc = false;
    for (const QChar c : texte.trimmed()) {
        if (c.isSpace()) {
            if (!blanc)
                motif += QStringLiteral("\\s+");
            blanc = true;
            continue;
        }
        blanc = false;
        // The canonical decomposition starts with the bare letter: "É" lowers to "é", which splits
        // into "e" and a combining accent, and "e" is kept. A character that does not decompose,
        // such as "t", is used as it is.
        const QChar base = c.toLower().decomposition().isEmpty() ? c.toLower() : c.toLower().decomposition().at(0);
        const QString formes = variantes(base);
        // The order matters: letters with accented forms first, then the straight and curved
        // apostrophes, which match each other, then everything else escaped. Without the escape, a
        // typed "." or "(" would act as regular expression syntax.
        if (!formes.isEmpty())
            motif += QLatin1Char('[') + formes + QLatin1Char(']');
        else if (c == QLatin1Char('\'') || c == QChar(0x2019))
            motif += QStringLiteral("['\u2019]");
        else
            motif += QRegularExpression::escape(QString(c));
    }
    return motif;
}

Guide_Aide::Guide_Aide(QWidget *parent)
    : QWidget(parent)
{
    // Created before the rest because the table of contents below is filled from its chapters.
    m_texte = new Texte_Guide;
    m_texte->setObjectName(QStringLiteral("texte_guide"));
    m_texte->setAccessibleName(QStringLiteral("Guide d'utilisation de Tavorel"));

    auto *etiquette = new QLabel(QStringLiteral("&Rechercher :"));
    etiquette->setObjectName(QStringLiteral("etiquette_recherche_aide"));
    m_recherche = new QLineEdit;
    m_recherche->setObjectName(QStringLiteral("champ_recherche_aide"));
    m_recherche->setAccessibleName(QStringLiteral("Rechercher dans le guide"));
    m_recherche->setAccessibleDescription(
        QStringLiteral("Entrée ou F3 : résultat suivant ; Maj+F3 : résultat précédent"));
    m_recherche->setPlaceholderText(QStringLiteral("un mot du guide (Ctrl+F)"));
    m_recherche->setClearButtonEnabled(true);
    m_recherche->setMinimumWidth(200);
    // Makes the "&R" of the label a keyboard shortcut that moves the focus to the find field.
    etiquette->setBuddy(m_recherche);
    m_precedent = new QPushButton(QStringLiteral("Précédent"));
    m_precedent->setObjectName(QStringLiteral("bout_recherche_precedent"));
    m_precedent->setToolTip(QStringLiteral("Résultat précédent (Maj+F3)"));
    m_suivant = new QPushButton(QStringLiteral("Suivant"));
    m_suivant->setObjectName(QStringLiteral("bout_recherche_suivant"));
    m_suivant->setToolTip(QStringLiteral("Résultat suivant (Entrée ou F3)"));
    m_etat = new QLabel;
    m_etat->setObjectName(QStringLiteral("etat_recherche_aide"));
    m_etat->setWordWrap(true);

    m_sommaire = new QListWidget;
    m_sommaire->setObjectName(QStringLiteral("sommaire_aide"));
    m_sommaire->setAccessibleName(QStringLiteral("Sommaire du guide"));
    m_sommaire->setAccessibleDescription(QStringLiteral("Choisissez un chapitre pour l'afficher"));
    m_sommaire->setWordWrap(true);
    // Each row carries its chapter's anchor under Qt::UserRole, and aller_au_chapitre reads that
    // rather than the displayed title, so the wording of a title plays no part in the navigation.
    for (const Texte_Guide::Chapitre &chapitre : m_texte->chapitres()) {
        auto *element = new QListWidgetItem(chapitre.titre, m_sommaire);
        element->setData(Qt::UserRole, chapitre.ancre);
        element->setToolTip(chapitre.titre);
    }

    auto *partage = new QSplitter(Qt::Horizontal);
    partage->setObjectName(QStringLiteral("partage_guide"));
    partage->setChildrenCollapsible(false);
    partage->addWidget(m_sommaire);
    partage->addWidget(m_texte);
    // Extra width goes to the text; the list keeps its own when the window grows.
    partage->setStretchFactor(0, 0);
    partage->setStretchFactor(1, 1);
    partage->setSizes({ 220, 640 });

    auto *ligne = new QHBoxLayout;
    ligne->addWidget(etiquette);
    ligne->addWidget(m_recherche, 1);
    ligne->addWidget(m_precedent);
    ligne->addWidget(m_suivant);
    // Installed on this widget, the layout makes it the parent of the widgets created above
    // without one, which gives them an owner.
    auto *grille = new QGridLayout(this);
    grille->setContentsMargins(0, 0, 0, 0);
    grille->addLayout(ligne, 0, 0);
    grille->addWidget(m_etat, 1, 0);
    grille->addWidget(partage, 2, 0);
    grille->setRowStretch(2, 1);

    // Done after the layouts are in place, since Qt chains the tab order only between widgets of
    // the same window.
    setTabOrder(m_recherche, m_precedent);
    setTabOrder(m_precedent, m_suivant);
    setTabOrder(m_suivant, m_sommaire);
    setTabOrder(m_sommaire, m_texte);

    // textEdited reports the user's typing, not a setText made by the program, which therefore
    // starts no search.
    connect(m_recherche, &QLineEdit::textEdited, this, &Guide_Aide::texte_modifie);
    // The lambdas here and below also keep the `checked` argument of clicked away from the search
    // flags.
    connect(m_recherche, &QLineEdit::returnPressed, this, [this] { suivant(); });
    connect(m_suivant, &QPushButton::clicked, this, [this] { suivant(); });
    connect(m_precedent, &QPushButton::clicked, this, [this] { suivant(QTextDocument::FindBackward); });
    // With this context the key acts while the focus is in the guide or one of its children, and
    // stays free for the rest of the window.
    auto *f3 = new QShortcut(QKeySequence(Qt::Key_F3), this, nullptr, nullptr, Qt::WidgetWithChildrenShortcut);
    connect(f3, &QShortcut::activated, this, [this] { suivant(); });
    auto *maj_f3 = new QShortcut(
        QKeySequence(Qt::SHIFT | Qt::Key_F3), this, nullptr, nullptr, Qt::WidgetWithChildrenShortcut);
    connect(maj_f3, &QShortcut::activated, this, [this] { suivant(QTextDocument::FindBackward); });
    // Three signals for three gestures: a click on the row already current changes no current
    // item, Enter activates a row, and the arrow keys only move the current one. One gesture may
    // raise two of them, which scrolls to the same anchor twice.
    connect(m_sommaire, &QListWidget::itemClicked, this, &Guide_Aide::aller_au_chapitre);
    connect(m_sommaire, &QListWidget::itemActivated, this, &Guide_Aide::aller_au_chapitre);
    connect(m_sommaire, &QListWidget::currentItemChanged, this, &Guide_Aide::aller_au_chapitre);
}

void Guide_Aide::chercher()
{
    m_recherche->setFocus(Qt::ShortcutFocusReason);
    m_recherche->selectAll();
}

void Guide_Aide::aller_au_chapitre(QListWidgetItem *element)
{
    // currentItemChanged passes null when no row is current any more.
    if (element)
        m_texte->scrollToAnchor(element->data(Qt::UserRole).toString());
}

void Guide_Aide::texte_modifie()
{
    // Typing widens the match in place: the search starts again where the current match starts.
    QTextCursor depart = m_texte->textCursor();
    // Works on a copy of the cursor and drops its selection. With "tavo" selected and "r" typed,
    // the search for "tavor" begins at the "t"; from a cursor still holding the selection, Qt
    // would begin after it and skip this very place.
    depart.setPosition(depart.selectionStart());
    chercher_depuis(depart, {});
}

bool Guide_Aide::suivant(QTextDocument::FindFlags sens)
{
    // The view's cursor still selects the last match, and Qt searches after a selection going
    // forward and before it going backward, so repeated calls step from match to match.
    return chercher_depuis(m_texte->textCursor(), sens);
}

bool Guide_Aide::chercher_depuis(const QTextCursor &depart, QTextDocument::FindFlags sens)
{
    const QString texte = m_recherche->text().trimmed();
    // A blank field removes the old message and leaves the text's selection alone; it also keeps
    // an empty pattern, which matches everywhere, out of the search.
    if (texte.isEmpty()) {
        m_etat->clear();
        return false;
    }
    // Ignoring case serves the letters that have no class in the pattern; the Unicode option makes
    // "\s" accept blanks beyond ASCII, such as the no-break space.
    const QRegularExpression motif(motif_recherche(texte),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::UseUnicodePropertiesOption);
    QTextDocument *document = m_texte->document();
    QTextCursor trouve = document->find(motif, depart, sens);
    QString etat;
    if (trouve.isNull()) {
        // Round the text: from the other end.
        QTextCursor bout(document);
        // A new cursor stands at the start of the document, which suits a forward search; a
        // backward one must begin at the end. This second pass covers the whole text, so a sole
        // match is found again and reported as a resumed search.
        if (sens & QTextDocument::FindBackward)
            bout.movePosition(QTextCursor::End);
        trouve = document->find(motif, bout, sens);
        if (!trouve.isNull())
            etat = sens & QTextDocument::FindBackward ? QStringLiteral("Recherche reprise à la fin du guide.")
                                                      : QStringLiteral("Recherche reprise au début du guide.");
    }
    // The text's cursor is not moved here, so correcting the typed word searches again from the
    // same place.
    if (trouve.isNull()) {
        m_etat->setText(QStringLiteral("« %1 » ne figure pas dans le guide.").arg(texte));
        return false;
    }
    // Selecting the match is what the next search relies on for its starting point.
    m_texte->setTextCursor(trouve);
    m_texte->ensureCursorVisible();
    // Empty unless the search went round, which wipes the message of an earlier search.
    m_etat->setText(etat);
    return true;
}
