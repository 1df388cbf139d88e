#pragma once
// Globals' XML text: writing one value as an element, and decoding a value read back by tag
// search.
//
// Values are escaped by hand rather than through an XML writer because the project, recent-list
// and preferences files are written line by line as text; XMLClean is the exact inverse, so every
// value survives a save and an open unchanged.

#include <QString>

namespace kestrolane::Globals {

// "<name>" + the value with its five XML characters escaped + "</name>". CR is written as
// "&#13;" so that it survives a parser's line-end normalisation; the characters XML 1.0 cannot
// carry (C0 controls other than TAB, LF and CR, U+FFFE, U+FFFF, lone surrogates) are left out,
// so no value can make a file unreadable.
QString XMLMakeNode(const QString& value, const QString& name);
// The value without the characters XMLMakeNode leaves out: what a file can keep of it. Readers
// of texts that a save writes through XMLMakeNode take them so, so that a file reads the same
// before and after the program saves it.
QString XMLStorable(const QString& value);
// The exact inverse of the escaping ("&amp;" decoded last).
QString XMLClean(const QString& text);

} // namespace kestrolane::Globals
