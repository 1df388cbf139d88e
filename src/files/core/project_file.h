#pragma once
// The project file (".vxi") and the reading of both project formats, without any window.
//
// The file is 40 lines of UTF-8 text: the XML declaration, the root <Kestrolane>, 37 tab-indented
// key elements in the fixed order of Keys() and the closing root tag, each line ended by "\n".
// Values are escaped by Globals::XMLMakeNode. Numbers are locale-free texts (number_text.h):
// Integers as decimal texts, Singles as the shortest text that reads back as the same value.
// Every value is in the project's own unit system except the four inside diameters, which are
// inches in both systems (-1: the catalogue lacked that class and size when the file was written).
//
// Writing: File_Write replaces the file atomically; a failed write leaves the old file whole,
// shows the writing-error message and keeps the modified flag.
//
// Reading never changes the program's state: File_Read answers a ReadResult that the window
// layer commits (preference defaults, mode and unit system, record, coefficient, pump selection,
// rebuilt pipe classes) only when the whole file was read. The format is decided by structure:
// the root element <Kestrolane> (current format), or a first line without the separator followed
// by a "VersionNum" entry line (old format, old_project_file.h); anything else is refused.

#include "files/core/record_fields.h"
#include "model/records.h"
#include "model/system_type.h"

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>
#include <vector>

namespace kestrolane {

class PipeClassType;

namespace ProjectFile {

// The project's values that live in the main window rather than in the project record.
struct ProjectValues {
    qint64 MetricFlag = 0;       // Globals::MetricFlag: 0 US, 1 metric
    bool PressurizedFlag = true; // wMain.PressurizedFlag: true for a pressurized project
    float CurrentCoeff = 0;      // wMain.CurrentCoeff: the Hazen-Williams coefficient in use
    QString CurveList;           // wMain.CurveList: pump captions separated by ","
};

// The 37 keys of the file, in file order.
const QStringList& Keys();

// The whole file text. The inside diameters are what catalogue.PipeID answers for each
// segment's class and size in the project's unit system. Pure apart from that lookup. Throws
// UnsupportedFormatException naming the key of a number that is not finite.
QByteArray FileText(const SystemType& project, const ProjectValues& values, PipeClassType& catalogue,
                    const QString& version);

// Writes the project to path. An empty path writes nothing and answers false without a
// message. Any failure shows "An error occured in writing the project file:" (icon 0, parent)
// and answers false; the old file and Globals::WeNeedToSaveFlag stay as they were. Success
// clears Globals::WeNeedToSaveFlag. A value that is not finite is such a failure (the message
// names its key): the file would not read back as saved.
bool File_Write(const QString& path, const SystemType& project, const ProjectValues& values,
                PipeClassType& catalogue, const QString& version, QObject* parent);

enum class Format { Current, Old };

// What a project file holds. The window layer commits it in this order: apply the preference
// defaults for PressurizedFlag (without running the mode switch over the file), set
// Globals::MetricFlag when the file gives it, ApplyTo(*Globals::SysVal), CurrentCoeff, CurveList,
// then merge UserClasses with PipeData->LoadUserClasses(UserClasses, *MetricFlag, true) and
// refill the pipe-class menus, select rbProjectType(SysVal->ProjectType) and the mode button,
// and Params_Load.
struct ReadResult {
    Format format = Format::Current;
    SystemType Record;               // the values read; only the fields listed in Fields count
    std::vector<RecordField> Fields; // the record fields the file sets, in reading order
    // Current format: the file's unit flag (0 or 1). Old format: none; the preference stays.
    std::optional<qint64> MetricFlag;
    bool PressurizedFlag = true;
    // The file's coefficient; the preferences' current one when the file holds 0 or none, and
    // always for an old file.
    float CurrentCoeff = 0;
    // The file's pump selection; empty for an old file, which starts from a clean project.
    QString CurveList;
    // Pipe classes the catalogue lacks, rebuilt from the stored inside diameters (sizes in the
    // file's unit system, diameters as the table of that system holds them).
    std::vector<PipeTypePtr> UserClasses;

    // Copies the fields the file sets into record; every other field keeps its value.
    void ApplyTo(SystemType& record) const;
};

// Adds one size of a pipe class the catalogue lacks to the classes to rebuild. The stored
// inside diameter is inches; a metric project's class holds millimetres, as the built-in metric
// classes do. A diameter that is not a Single above 0 (or, metric, whose millimetres are not) is
// not rebuilt (the size stays unknown); a size that the class already holds is appended again.
void File_LoadPipeID(std::vector<PipeTypePtr>& classes, const QString& className, const QString& size,
                     const QString& storedInsideDiameter, qint64 unitFlag);

// Reads a whole file text of either format. Lookups see the catalogue as the preferences leave
// it: its built-in classes and the user classes of prefs (the ones the window layer puts back
// before it commits). Throws UnsupportedFormatException for a text of neither format, for a
// current file that is not UTF-8 or ends before its closing root tag, for a unit flag other
// than 0 or 1 or a project type other than 0, 1 or 2, and for a number the program cannot keep
// (beyond the Single or Integer range, or "INF"/"NAN"; the message names its key);
// NilObjectException for a missing prefs record.
ReadResult ParseText(const QByteArray& bytes, const PipeClassType& catalogue,
                     const std::array<PrefTypePtr, 2>& prefs);

// Reads the file at path. An empty path or a file that does not exist answers nothing without a
// message. Any other failure (a file that cannot be read or is larger than
// FileReader::kMaxFileBytes, refused before it is read) shows "An error occured in reading
// project file:" (icon 0, parent) with the reason and answers nothing. Changes no state of the program.
std::optional<ReadResult> File_Read(const QString& path, const PipeClassType& catalogue,
                                    const std::array<PrefTypePtr, 2>& prefs, QObject* parent);

} // namespace ProjectFile
} // namespace kestrolane
