#include "files/core/project_file.h"

#include "files/core/old_project_file.h"
#include "model/globals.h"
#include "model/number_text.h"
#include "model/pipe_class_type.h"
#include "model/runtime_exception.h"
#include "model/text_functions.h"
#include "platform/core/atomic_file.h"
#include "platform/core/file_reader.h"

#include <QFileInfo>
#include <QStringDecoder>
#include <cmath>

namespace kestrolane::ProjectFile {

namespace {

enum class Kind { Version, MetricFlag, PressurizedFlag, Field, InsideDiameter, Coeff, CurveList };

// The four pipe segments whose inside diameters the file stores: class and size fields.
struct Segment {
    QString SystemType::*pipeClass;
    QString SystemType::*size;
};
const Segment kSegments[] = {
    {&SystemType::TransPCPreV, &SystemType::TransSizePreV},   // transport line before the valve
    {&SystemType::TransPCPostV, &SystemType::TransSizePostV}, // transport line after the valve
    {&SystemType::ManifoldPC, &SystemType::ManifoldSize},     // manifold
    {&SystemType::LateralPC, &SystemType::LateralSize},       // laterals
};

// The file's keys in file order: what each line is written from and read back into.
struct KeyRow {
    const char* key;
    Kind kind;
    RecordField field = static_cast<QString SystemType::*>(nullptr);
    int segment = -1; // Kind::InsideDiameter: index into kSegments
};
const KeyRow kRows[] = {
    {"version", Kind::Version},
    {"metricflag", Kind::MetricFlag},
    {"projectname1", Kind::Field, &SystemType::ProjectName},
    {"projectname2", Kind::Field, &SystemType::ProjectName2},
    {"projecttype", Kind::Field, &SystemType::ProjectType},
    {"pressurizedflag", Kind::PressurizedFlag},
    {"dischsize", Kind::Field, &SystemType::DischSize},
    {"translenprev", Kind::Field, &SystemType::TransLengthPreV},
    {"transpcprev", Kind::Field, &SystemType::TransPCPreV},
    {"transsizeprev", Kind::Field, &SystemType::TransSizePreV},
    {"transprevid", Kind::InsideDiameter, {}, 0},
    {"valve", Kind::Field, &SystemType::ValveModel},
    {"translenpostv", Kind::Field, &SystemType::TransLengthPostV},
    {"transpcpostv", Kind::Field, &SystemType::TransPCPostV},
    {"transsizepostv", Kind::Field, &SystemType::TransSizePostV},
    {"transpostvid", Kind::InsideDiameter, {}, 1},
    {"manlift", Kind::Field, &SystemType::ManifoldLift},
    {"manlen", Kind::Field, &SystemType::ManifoldLength},
    {"manpc", Kind::Field, &SystemType::ManifoldPC},
    {"mansize", Kind::Field, &SystemType::ManifoldSize},
    {"manid", Kind::InsideDiameter, {}, 2},
    {"latspercell", Kind::Field, &SystemType::LateralsPerCell},
    {"latlen", Kind::Field, &SystemType::LateralLength},
    {"latpc", Kind::Field, &SystemType::LateralPC},
    {"latsize", Kind::Field, &SystemType::LateralSize},
    {"latid", Kind::InsideDiameter, {}, 3},
    {"osize", Kind::Field, &SystemType::OrificeSize},
    {"osizestr", Kind::Field, &SystemType::OrificeSizeStr},
    {"ospace", Kind::Field, &SystemType::OrificeSpacing},
    {"rhead", Kind::Field, &SystemType::ResidualHead},
    {"flowmeter", Kind::Field, &SystemType::Flowmeter},
    {"addon", Kind::Field, &SystemType::Addon},
    {"addonlbl", Kind::Field, &SystemType::AddonLbl},
    {"designflow", Kind::Field, &SystemType::DesignFlow},
    {"dischargelift", Kind::Field, &SystemType::DischargeLift},
    {"currentcoeffvalue", Kind::Coeff},
    {"pumpselections", Kind::CurveList},
};

const QString kRoot = QStringLiteral("Kestrolane");

// The catalogue as the preferences leave it when a project is opened: the built-in classes
// followed by the preferences' user classes in each unit set. Shares the class records (it only
// reads them); the lists are its own.
PipeClassType LookupCatalogue(const PipeClassType& catalogue, const std::array<PrefTypePtr, 2>& prefs) {
    PipeClassType lookup = catalogue;
    for (qint64 unitSet = 0; unitSet < 2; ++unitSet)
        lookup.LoadUserClasses(Deref(prefs[static_cast<size_t>(unitSet)]).PipeType, unitSet, false);
    return lookup;
}

// Where the key elements of a current-format text lie: after the declaration and the opening
// root tag, before the last closing root tag. Nothing outside them is searched, so text outside
// the root cannot change a value.
QString RootContent(const QString& text) {
    qsizetype at = 0;
    auto skipBlanks = [&] {
        while (at < text.size() && text.at(at).isSpace())
            ++at;
    };
    skipBlanks();
    if (text.mid(at, 5).compare(QLatin1String("<?xml"), Qt::CaseInsensitive) == 0) {
        const qsizetype end = text.indexOf(QLatin1String("?>"), at);
        at = end < 0 ? text.size() : end + 2;
        skipBlanks();
    }
    const QString open = "<" + kRoot + ">";
    if (text.mid(at, open.size()).compare(open, Qt::CaseInsensitive) != 0)
        throw UnsupportedFormatException(QStringLiteral("The file is not a project file of this program."));
    const qsizetype start = at + open.size();
    const qsizetype close = text.lastIndexOf("</" + kRoot + ">", -1, Qt::CaseInsensitive);
    if (close < start) {
        throw UnsupportedFormatException(
            QStringLiteral("The project file ends before its closing </Kestrolane> tag; it is incomplete."));
    }
    return text.mid(start, close - start);
}

bool HasCurrentRoot(const QByteArray& bytes) {
    // Decided on the bytes' start alone, so that a damaged body is reported as such rather than
    // as a file of another kind.
    QByteArray head = bytes.left(512);
    if (head.startsWith("\xEF\xBB\xBF")) head.remove(0, 3);
    head = head.trimmed();
    if (head.left(5).compare("<?xml", Qt::CaseInsensitive) == 0) {
        const qsizetype end = head.indexOf("?>");
        if (end < 0) return false;
        head = head.mid(end + 2).trimmed();
    }
    return head.left(kRoot.size() + 2).compare(("<" + kRoot + ">").toLatin1(), Qt::CaseInsensitive) == 0;
}

QString DecodeUtf8(const QByteArray& bytes) {
    QStringDecoder decoder(QStringDecoder::Utf8); // skips a leading byte-order mark
    QString text = decoder(bytes);
    if (decoder.hasError())
        throw UnsupportedFormatException(QStringLiteral("The project file is not UTF-8 text."));
    return text;
}

ReadResult ParseCurrent(const QByteArray& bytes, const PipeClassType& catalogue,
                        const std::array<PrefTypePtr, 2>& prefs) {
    const QString content = RootContent(DecodeUtf8(bytes));
    PipeClassType lookup = LookupCatalogue(catalogue, prefs);

    ReadResult result;
    result.format = Format::Current;
    // Each value is found in the raw text and decoded once: an escaped "<osize>" typed into a
    // name stays text and can never be taken for a key.
    auto value = [&content](const char* key) {
        return Globals::XMLClean(Globals::ParseKey(QString::fromLatin1(key), content, 1));
    };

    for (const KeyRow& row : kRows) {
        const QString text = value(row.key);
        const QString key = QString::fromLatin1(row.key);
        switch (row.kind) {
        case Kind::Version:
            break; // informative only
        case Kind::MetricFlag: {
            const QString flag = text.trimmed();
            if (!flag.isEmpty() && flag != QLatin1String("0") && flag != QLatin1String("1"))
                throw UnsupportedFormatException(
                    QStringLiteral("The unit flag \"%1\" is neither 0 (US) nor 1 (metric).").arg(text));
            result.MetricFlag = flag == QLatin1String("1") ? 1 : 0;
            break;
        }
        case Kind::PressurizedFlag:
            result.PressurizedFlag = text == QLatin1String("0");
            break;
        case Kind::Field:
            StoreField(result.Record, row.field, text, key);
            result.Fields.push_back(row.field);
            if (row.field == RecordField(&SystemType::ProjectType) &&
                (result.Record.ProjectType < 0 || result.Record.ProjectType > 2))
                throw UnsupportedFormatException(
                    QStringLiteral("The project type \"%1\" is not one of 0, 1 and 2.").arg(text));
            break;
        case Kind::InsideDiameter: {
            // Checked even where it is not used: a file that holds a value it cannot give back
            // is refused as a whole. A segment the catalogue knows ignores its stored diameter.
            StoredNumber(text, key, StoredAs::Single);
            const Segment& s = kSegments[row.segment];
            const QString& pipeClass = result.Record.*(s.pipeClass);
            const QString& size = result.Record.*(s.size);
            if (lookup.PipeID(pipeClass, size, *result.MetricFlag) == -1)
                File_LoadPipeID(result.UserClasses, pipeClass, size, text, *result.MetricFlag);
            break;
        }
        case Kind::Coeff:
            result.CurrentCoeff = ToSingle(StoredNumber(text, key, StoredAs::Single));
            if (result.CurrentCoeff == 0)
                result.CurrentCoeff = ToSingle(LeadingNumber(Deref(prefs[0]).PipeCoeff_CurrentValue));
            break;
        case Kind::CurveList:
            result.CurveList = Globals::XMLStorable(text);
            break;
        }
    }
    return result;
}

} // namespace

const QStringList& Keys() {
    static const QStringList keys = [] {
        QStringList k;
        for (const KeyRow& row : kRows)
            k.append(QString::fromLatin1(row.key));
        return k;
    }();
    return keys;
}

QByteArray FileText(const SystemType& project, const ProjectValues& values, PipeClassType& catalogue,
                    const QString& version) {
    QByteArray out;
    out.reserve(2048);
    auto line = [&out](const QString& text) {
        out += text.toUtf8();
        out += '\n';
    };
    line(QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"));
    line("<" + kRoot + ">");
    for (const KeyRow& row : kRows) {
        const QString key = QString::fromLatin1(row.key);
        QString text;
        switch (row.kind) {
        case Kind::Version:
            text = version;
            break;
        case Kind::MetricFlag:
            text = PlainNumberText(values.MetricFlag);
            break;
        case Kind::PressurizedFlag:
            text = values.PressurizedFlag ? QStringLiteral("0") : QStringLiteral("1");
            break;
        case Kind::Field:
            text = StoredFieldText(project, row.field, key);
            break;
        case Kind::InsideDiameter: {
            const Segment& s = kSegments[row.segment];
            text = StoredNumberText(
                catalogue.PipeID(project.*(s.pipeClass), project.*(s.size), values.MetricFlag), key);
            break;
        }
        case Kind::Coeff:
            text = StoredNumberText(values.CurrentCoeff, key);
            break;
        case Kind::CurveList:
            text = values.CurveList;
            break;
        }
        line("\t" + Globals::XMLMakeNode(text, key));
    }
    line("</" + kRoot + ">");
    return out;
}

bool File_Write(const QString& path, const SystemType& project, const ProjectValues& values,
                PipeClassType& catalogue, const QString& version, QObject* parent) {
    if (path.isEmpty()) return false;
    try {
        AtomicFile::Write(path, FileText(project, values, catalogue, version));
        Globals::WeNeedToSaveFlag = false;
        return true;
    } catch (const std::exception& e) {
        Globals::DisplayMessage(QStringLiteral("An error occured in writing the project file:"),
                                QString::fromUtf8(e.what()), QStringLiteral("OK"), QString(), QString(), 0,
                                parent);
        return false;
    }
}

void ReadResult::ApplyTo(SystemType& record) const {
    for (const RecordField& field : Fields)
        CopyField(record, Record, field);
}

void File_LoadPipeID(std::vector<PipeTypePtr>& classes, const QString& className, const QString& size,
                     const QString& storedInsideDiameter, qint64 unitFlag) {
    // An unknown (-1), zero or unreadable diameter would become a pipe of no or negative bore;
    // leaving the size out keeps the segment unknown, which the checks report.
    const double inches = LeadingNumber(storedInsideDiameter);
    if (!std::isfinite(ToSingle(inches)) || inches <= 0) return;
    // Millimetres of a diameter near the Single limit overflow; "INF" would read back as 0.
    const float millimetres = Globals::UnitConvert(ToSingle(inches), Globals::kInch, Globals::kMillimetre);
    if (unitFlag != 0 && !std::isfinite(millimetres)) return;

    PipeTypePtr entry;
    for (const PipeTypePtr& c : classes)
        if (c && Text::SameText(c->Name, className)) entry = c; // the last match, as listed
    if (!entry) {
        entry = std::make_shared<PipeType>();
        entry->Name = className;
        classes.push_back(entry);
    }
    entry->Size.append(size);
    if (unitFlag == 0)
        entry->ID.append(storedInsideDiameter);
    else
        entry->ID.append(PlainNumberText(millimetres));
}

ReadResult ParseText(const QByteArray& bytes, const PipeClassType& catalogue,
                     const std::array<PrefTypePtr, 2>& prefs) {
    if (HasCurrentRoot(bytes)) return ParseCurrent(bytes, catalogue, prefs);
    const QStringList lines = OldProjectFile::Lines(bytes);
    if (OldProjectFile::IsOldFormat(lines)) {
        const PrefType& global = Deref(prefs[0]);
        // A type text that names no member is the factory type, as when the preferences apply.
        const qint64 type = ToInteger(LeadingNumber(global.ProjectType));
        return OldProjectFile::File_ReadOld(lines, ToSingle(LeadingNumber(global.PipeCoeff_CurrentValue)),
                                            type >= 0 && type <= 2 ? type : 0);
    }
    throw UnsupportedFormatException(QStringLiteral("The file is not a project file of this program."));
}

std::optional<ReadResult> File_Read(const QString& path, const PipeClassType& catalogue,
                                    const std::array<PrefTypePtr, 2>& prefs, QObject* parent) {
    if (path.isEmpty() || !QFileInfo(path).isFile()) return std::nullopt;
    try {
        return ParseText(FileReader::ReadAll(path), catalogue, prefs);
    } catch (const std::exception& e) {
        Globals::DisplayMessage(QStringLiteral("An error occured in reading project file:"),
                                QString::fromUtf8(e.what()), QStringLiteral("OK"), QString(), QString(), 0,
                                parent);
        return std::nullopt;
    }
}

} // namespace kestrolane::ProjectFile
