#pragma once
// Globals' tag search: the value of an element found by plain text search, not by parsing XML.
//
// Project files and the pump catalogue's node texts are read this way. The value comes back
// raw, entities and blanks as written, because one reader (the splash window's catalogue
// version) must show it undecoded; the others decode it with XMLClean, exactly once.

#include <QString>
#include <QtGlobal>

namespace kestrolane::Globals {

// The raw characters between the n-th opening tag of key and the closing tag after it; tag
// names match without regard to case; the empty text when there are fewer than n elements.
// Readers decode the value they found with XMLClean, once.
QString ParseKey(const QString& key, const QString& text, qint64 n);

} // namespace kestrolane::Globals
