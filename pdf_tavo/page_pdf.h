#pragma once

#include <QString>

// The document as the `tavorel-pdf` helper hands it to the engine.
namespace Page_Pdf {

// `html` with every src and href that names a local file (absolute path or file: URL) pointed at
// the helper's own scheme, its encoding declared, and its body scaled by `zoom` with no
// ligatures (a rule placed last in the head, so that the document's own rules, `@page` among
// them, keep their effect).
QString preparer(const QString &html, double zoom);

} // namespace Page_Pdf
