/*
 * Splits raw bytes into decoded lines, recognises the old layout, and maps each key through the
 * table of the file's kind onto record fields. Lines feeds both IsOldFormat and File_ReadOld.
 * File_ReadOld checks the format again itself before reading, so a caller cannot skip that check.
 * SplitEntry is shared by the format test and the reader.
 */
#include "files/core/old_project_file.h"

#include "model/runtime_exception.h"
#include "model/text_functions.h"

#include <QStringDecoder>
#include <algorithm>

namespace kestrolane::OldProjectFile {

namespace {

// Pairs a key as the old file spells it with the record field it fills; keys are matched ignoring
// letter case.
struct OldKey {
    const char* key;
    ProjectFile::RecordField field;
};

// Keys of a pressurized file.
const OldKey kPressurized[] = {
    {"OrificeSize", &SystemType::OrificeSize},
    {"ResidualHead", &SystemType::ResidualHead},
    {"OrificeSpacing", &SystemType::OrificeSpacing},
    {"LateralsPerCell", &SystemType::LateralsPerCell},
    {"LateralLength", &SystemType::LateralLength},
    {"LateralPC", &SystemType::LateralPC},
    {"LateralSize", &SystemType::LateralSize},
    {"ValveModel", &SystemType::ValveModel},
    {"ManifoldLength", &SystemType::ManifoldLength},
    {"ManifoldPC", &SystemType::ManifoldPC},
    {"ManifoldSize", &SystemType::ManifoldSize},
    {"ManifoldLift", &SystemType::ManifoldLift},
    {"TransLength", &SystemType::TransLengthPreV},
    {"TransPC", &SystemType::TransPCPreV},
    {"TransSize", &SystemType::TransSizePreV},
    {"DischSize", &SystemType::DischSize},
    {"Flowmeter", &SystemType::Flowmeter},
    {"Addon", &SystemType::Addon},
    {"AddonLbl", &SystemType::AddonLbl},
    {"ProjectName", &SystemType::ProjectName},
    {"ProjectName2", &SystemType::ProjectName2},
};

// Keys of a non-pressurized file.
const OldKey kNonPressurized[] = {
    {"DesignFlow", &SystemType::DesignFlow},
    {"ValveModel", &SystemType::ValveModel},
    {"DischargeLift", &SystemType::DischargeLift},
    {"TransLength", &SystemType::TransLengthPreV},
    {"TransPC", &SystemType::TransPCPreV},
    {"TransSize", &SystemType::TransSizePreV},
    {"DischSize", &SystemType::DischSize},
    {"Flowmeter", &SystemType::Flowmeter},
    {"Addon", &SystemType::Addon},
    {"AddonLbl", &SystemType::AddonLbl},
    {"ProjectName", &SystemType::ProjectName},
    {"ProjectName2", &SystemType::ProjectName2},
};

// Each line is decoded on its own by a stateless decoder, so one Latin-1 line cannot spoil its
// neighbours; for example, a lone byte E9 is not valid UTF-8 and comes back as é.
QString DecodeLine(const QByteArray& bytes) {
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8(bytes);
    if (!utf8.hasError()) return text;
    return QString::fromLatin1(bytes);
}

} // namespace

const QString& Separator() {
    static const QString separator = QStringLiteral("||\u00B0||");
    return separator;
}

QStringList Lines(const QByteArray& bytes) {
    QStringList lines;
    qsizetype at = bytes.startsWith("\xEF\xBB\xBF") ? 3 : 0;
    const qsizetype size = bytes.size();
    while (at < size) {
        qsizetype end = at;
        // Scans to the next CR or LF; an empty line between two line ends still gives an empty
        // entry.
        while (end < size && bytes.at(end) != '\n' && bytes.at(end) != '\r')
            ++end;
        lines.append(DecodeLine(bytes.mid(at, end - at)));
        // A CR directly followed by LF is one line end: "a\r\nb" gives a and b, while "a\n\rb"
        // gives a, an empty line and b. A final line end adds no empty last line.
        if (end < size && bytes.at(end) == '\r' && end + 1 < size && bytes.at(end + 1) == '\n') ++end;
        at = end + 1;
    }
    return lines;
}

Entry SplitEntry(const QString& line) {
    const qsizetype first = line.indexOf(Separator());
    if (first < 0) return {line, QString()};
    // The separator is five characters, so for "Key||°||12||°||x" the value starts after it and is
    // "12"; text after the second separator is dropped.
    const qsizetype start = first + Separator().size();
    const qsizetype second = line.indexOf(Separator(), start);
    return {line.left(first), second < 0 ? line.mid(start) : line.mid(start, second - start)};
}

bool IsOldFormat(const QStringList& lines) {
    // The file needs the marker line plus at least one more line, and the search for VersionNum
    // starts at the second line.
    if (lines.size() < 2 || lines.front().contains(Separator())) return false;
    return std::any_of(lines.cbegin() + 1, lines.cend(), [](const QString& line) {
        return line.contains(Separator()) &&
               Text::SameText(SplitEntry(line).key, QStringLiteral("VersionNum"));
    });
}

ProjectFile::ReadResult File_ReadOld(const QStringList& lines, float preferenceCoeff,
                                     qint64 preferenceProjectType) {
    if (!IsOldFormat(lines))
        throw UnsupportedFormatException(QStringLiteral("The file is not a project file of this program."));

    ProjectFile::ReadResult result;
    result.format = ProjectFile::Format::Old;
    // Any first line other than the marker, including an empty one, selects the non-pressurized
    // key table.
    result.PressurizedFlag = Text::SameText(lines.front(), QStringLiteral("Kestrolane"));
    result.CurrentCoeff = preferenceCoeff;
    // A clean project: no names unless the file gives them (the record starts empty), and the
    // preferences' project type, never the type of the project open before.
    result.Record.ProjectType = preferenceProjectType;
    // These three fields are listed before reading so that ApplyTo always overwrites them: the
    // names become empty when the file lacks them, and the type always comes from the preferences.
    result.Fields = {&SystemType::ProjectName, &SystemType::ProjectName2, &SystemType::ProjectType};

    const auto begin = result.PressurizedFlag ? std::begin(kPressurized) : std::begin(kNonPressurized);
    const auto end = result.PressurizedFlag ? std::end(kPressurized) : std::end(kNonPressurized);
    // Starts after the marker line. A line whose key is in neither table, VersionNum included, is
    // skipped.
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const Entry entry = SplitEntry(lines.at(i));
        const auto row = std::find_if(begin, end, [&entry](const OldKey& k) {
            return Text::SameText(entry.key, QString::fromLatin1(k.key));
        });
        if (row == end) continue;
        ProjectFile::StoreField(result.Record, row->field, entry.value, QString::fromLatin1(row->key));
        // Fields keeps the order of each field's first appearance with no duplicates, while a
        // repeated key still stores its later value.
        if (std::find(result.Fields.begin(), result.Fields.end(), row->field) == result.Fields.end())
            result.Fields.push_back(row->field);
    }
    return result;
}

} // namespace kestrolane::OldProjectFile
