// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// French typography of what a sheet prints: a narrow no-break space (U+202F) before ":", ";",
// "?" and "!" and inside « », so that a mark never starts a line alone. Applied to the printed
// sheet only, never to what the teacher's file keeps.
//
// The rules, for each of : ; ? ! and for »:
// - an ordinary blank (space, tab, line break) just before the mark becomes the narrow space;
// - a narrow or ordinary no-break space already there is kept;
// - with nothing between the previous character and the mark, the narrow space is added only
//   when the mark ends a word (what follows is a blank, the end, or a closing mark): "10:30",
//   "https://…", "page?id=3" and "a;b" are left as they are;
// - a mark that follows another of them ("!!", "?!", "…?!") gets nothing between them;
// - a mark at the very start of a text or of a cell gets nothing.
// After «, the same, mirrored: a blank after it becomes the narrow space, and one is added when
// a character follows it directly.
namespace Typographie {

inline constexpr QChar espace_fine = QChar(0x202F);

// A plain text (not HTML) with the rules applied.
QString texte(const QString &texte);

// An HTML document with the rules applied to its printed text only: tags, attributes and the
// contents of <style>, <script>, <title> and of a <span class="tel_quel"> (a file's name) are
// left as they are; an entity ("&amp;", "&nbsp;",
// "&#160;") is one character, so the ";" that ends it is never spaced; inline tags (<b>, <u>,
// <font>…) between two characters do not hide one from the other, while a tag that starts a new
// line or cell (<br>, <p>, <td>, <div>…) does.
QString html(const QString &document);

} // namespace Typographie
