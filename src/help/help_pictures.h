#pragma once
// The help pages' pictures, decoded once for the whole run: a help window is made anew for every
// opening after a close, and each of its documents would decode every screenshot of a page
// again. A picture is kept under its file's path and decoded again only when the file on disk
// has changed (another size or time of last change).

#include <QPixmap>

class QFileInfo;

namespace kestrolane::HelpPictures {

// The decoded picture of a local file; a null pixmap when the file cannot be decoded (nothing
// is kept then, and the next request tries again).
QPixmap Picture(const QFileInfo& file);

// How many files have been decoded in this run (kept pictures do not count again).
qint64 DecodedCount();

} // namespace kestrolane::HelpPictures
