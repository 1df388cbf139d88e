#pragma once
// The resource files delivered beside the program and the getters of the project pictures and
// of the default printer set-up text.
//
// Resources are looked up by bare file name in the program's folder (the build copies
// resources/ there), then in ../share/kestrolane (an installed program). Each picture getter
// keeps what it loaded for the rest of the run and hands every caller the same object; while a
// picture cannot be loaded it answers null and tries again at the next call. The set-up text is
// read at its first use only.

#include <QImage>
#include <QString>
#include <QStringList>
#include <memory>

namespace kestrolane {

// The folders searched for a resource file, in order.
QStringList ResourceFolders();
// The path of the resource file in the first folder that holds it; when none holds it, its
// path in the first folder (which does not exist).
QString ResourceFilePath(const QString& fileName);
// Tests point the lookup at a folder of their own; the empty text restores the default.
void SetResourceFolder(const QString& folder);

std::shared_ptr<QImage> KLSplash_2018();    // "KLSplash_2018.jpg", the splash picture (639 x 477)
std::shared_ptr<QImage> VemrixLogo_01();    // "VemrixLogo_01.jpg", the maker's logo
std::shared_ptr<QImage> TDH_Mac_Feet();     // "TDH_Mac_Feet.png", screen chart TDH axis title, US
std::shared_ptr<QImage> TDH_Mac_Meters();   // "TDH_Mac_Meters.png", the same, metric
std::shared_ptr<QImage> Print_TDH_Feet();   // "Print_TDH_Feet.png", printed/exported axis title, US
std::shared_ptr<QImage> Print_TDH_Meters(); // "Print_TDH_Meters.png", the same, metric

// The picture of a getter by its resource name without extension ("VemrixLogo_01"); null for
// an unknown name or a picture that cannot be loaded.
std::shared_ptr<QImage> ProjectPictureByName(const QString& name);

// The default printer set-up text, "PrinterSetupString2.txt": our own text of page size,
// orientation and margins ("PageSize=Letter;Orientation=Portrait;MarginLeft=18;..." with the
// margins in points, 72 to the inch). Read once: the first call throws IOException when the
// file cannot be read, and every later call answers the text read then (empty after a failure).
QString WindowsPrinterSetupString();

// Tests: forget every loaded picture and the set-up text, as at program start.
void ResetProjectPictures();

} // namespace kestrolane
