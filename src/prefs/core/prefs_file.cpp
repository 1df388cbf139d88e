#include "prefs/core/prefs_file.h"

#include "model/globals.h"
#include "model/number_text.h"
#include "model/runtime_exception.h"
#include "platform/core/atomic_file.h"
#include "platform/core/file_reader.h"
#include "platform/core/xml_document.h"
#include "prefs/core/pref_defaults.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <cstring>
#include <string>
#include <unordered_map>
#include <vector>

namespace kestrolane::PrefsFile {

namespace {

const QString kFolder = QStringLiteral("com.vemrix");
const QString kFileName = QStringLiteral("com.vemrix.kestrolane2.plist");

struct SectionKey {
    const char* key;
    QString PrefType::*field;
};

// The value elements of a section, in the order they are written.
const SectionKey kSection[] = {
    {"osize", &PrefType::OrificeSize},
    {"osizestr", &PrefType::OrificeSizeStr},
    {"rhead", &PrefType::ResidualHead},
    {"ospace", &PrefType::OrificeSpacing},
    {"latspercell", &PrefType::LateralsPerCell},
    {"latlen", &PrefType::LateralLength},
    {"latpc", &PrefType::LateralPC},
    {"latsize", &PrefType::LateralSize},
    {"valve", &PrefType::ValveModel},
    {"manlen", &PrefType::ManifoldLength},
    {"manpc", &PrefType::ManifoldPC},
    {"mansize", &PrefType::ManifoldSize},
    {"manlift", &PrefType::ManifoldLift},
    {"translenprev", &PrefType::TransLenPreV},
    {"transpcprev", &PrefType::TransPCPreV},
    {"transsizeprev", &PrefType::TransSizePreV},
    {"translenpostv", &PrefType::TransLenPostV},
    {"transpcpostv", &PrefType::TransPCPostV},
    {"transsizepostv", &PrefType::TransSizePostV},
    {"dischsize", &PrefType::DischSize},
    {"flowmeter", &PrefType::Flowmeter},
    {"addon", &PrefType::Addon},
    {"addonlbl", &PrefType::AddonLbl},
    {"npdflow", &PrefType::NPDesignFlow},
    {"npdischlift", &PrefType::NPDischargeLift},
    {"npdischsize", &PrefType::NPDischSize},
    {"npflowmeter", &PrefType::NPFlowmeter},
    {"nptranslenprev", &PrefType::NPTransLenPreV},
    {"nptranspcprev", &PrefType::NPTransPCPreV},
    {"nptranssizeprev", &PrefType::NPTransSizePreV},
    {"nptranslenpostv", &PrefType::NPTransLenPostV},
    {"nptranspcpostv", &PrefType::NPTransPCPostV},
    {"nptranssizepostv", &PrefType::NPTransSizePostV},
    {"npvalve", &PrefType::NPValveModel},
    {"npaddon", &PrefType::NPAddon},
    {"npaddonlbl", &PrefType::NPAddonLbl},
};

const char* const kSectionNames[2] = {"Defaults_US", "Defaults_Metric"};

class Lines {
public:
    void tag(int depth, const QString& text) {
        out_.append(depth, '\t');
        out_ += text.toUtf8();
        out_ += '\n';
    }
    // Every value is escaped: a file without special characters is the same as raw writing.
    void value(int depth, const QString& name, const QString& v) {
        tag(depth, Globals::XMLMakeNode(v, name));
    }
    QByteArray take() { return std::move(out_); }

private:
    QByteArray out_;
};

// A stored flag outside its range takes the factory text instead.
bool flagInRange(const QString& text, qint64 highest) {
    const qint64 v = ToInteger(LeadingNumber(text));
    return v >= 0 && v <= highest;
}

// The texts the program reads as Singles (inside diameters, coefficients) must be ones it can
// keep: a file is refused, reading or writing, rather than hold one that reads back otherwise.
// The text is the one a save keeps (without the characters a file cannot hold), so that control
// characters between digits cannot make "1" of a value that reads back as "140" or as a number
// beyond the Single range.
QString Number(const QString& text, const char* key) {
    QString kept = Globals::XMLStorable(text);
    StoredNumber(kept, QString::fromLatin1(key), StoredAs::Single);
    return kept;
}

PrefTypePtr copyRecord(const PrefTypePtr& source) {
    auto copy = std::make_shared<PrefType>(Deref(source));
    copy->PipeType.clear();
    for (const PipeTypePtr& p : source->PipeType)
        copy->PipeType.push_back(std::make_shared<PipeType>(Deref(p)));
    return copy;
}

// A section's pipe classes by their "name" attribute. Rows(n) answers the nodes of the query
// "PipeType[@name=n]//PipeSizes/Row" over the classes, in the query's order, without running that
// query once per class: with thousands of classes that walks the document thousands of times.
class TypesByName {
public:
    explicit TypesByName(const std::vector<pugi::xml_node>& types) {
        for (const pugi::xml_node& type : types)
            for (const pugi::xml_attribute& a : type.attributes())
                if (std::strcmp(a.name(), "name") == 0) {
                    auto& list = byName_[a.value()];
                    // An element may carry the attribute twice; it counts once.
                    if (list.empty() || list.back() != type) list.push_back(type);
                }
    }
    std::vector<pugi::xml_node> Rows(const QString& name) const {
        std::vector<pugi::xml_node> rows;
        const auto found = byName_.find(name.toStdString());
        if (found == byName_.end()) return rows;
        // As the query answers them: the classes in order, in each its PipeSizes elements in
        // document order, and the Row children of each PipeSizes.
        for (const pugi::xml_node& type : found->second) {
            // Preorder walk of the class's descendants without recursion.
            for (pugi::xml_node node = type.first_child(); node;) {
                if (node.type() == pugi::node_element && std::strcmp(node.name(), "PipeSizes") == 0)
                    for (pugi::xml_node row = node.child("Row"); row; row = row.next_sibling("Row"))
                        if (row.type() == pugi::node_element) rows.push_back(row);
                if (node.first_child()) {
                    node = node.first_child();
                    continue;
                }
                while (node && node != type && !node.next_sibling())
                    node = node.parent();
                node = node && node != type ? node.next_sibling() : pugi::xml_node();
            }
        }
        return rows;
    }

private:
    std::unordered_map<std::string, std::vector<pugi::xml_node>> byName_;
};

void readInto(const QByteArray& bytes, std::array<PrefTypePtr, 2>& scratch) {
    XmlDocument doc;
    doc.LoadText(bytes);
    const pugi::xml_node root = doc.DocumentElement();
    if (QString::fromUtf8(root.name()) != QLatin1String("KestrolanePrefs"))
        throw XmlException(QStringLiteral("The file is not a preferences file (root element \"%1\")")
                               .arg(QString::fromUtf8(root.name())));
    PrefType& us = *scratch[0];

    // Global settings; a flag out of range keeps its factory text.
    bool present = false;
    QString text = XmlDocument::ChildText(root, "updatecheck", &present);
    if (present) us.Update = text;
    // A flag is judged by the text a save keeps of it: control characters between its digits
    // would otherwise pass it now ("0") and make another number of it after the next save.
    text = Globals::XMLStorable(XmlDocument::ChildText(root, "metricflag", &present));
    if (present && flagInRange(text, 1)) us.MetricFlag = text;
    text = Globals::XMLStorable(XmlDocument::ChildText(root, "pressurizedflag", &present));
    if (present && flagInRange(text, 1)) us.PressurizedFlag = text;
    text = Globals::XMLStorable(XmlDocument::ChildText(root, "projecttype", &present));
    if (present && flagInRange(text, 2)) us.ProjectType = text;

    for (int i = 0; i < 2; ++i) {
        PrefType& record = *scratch[static_cast<size_t>(i)];
        const QString sectionPath = QStringLiteral("/KestrolanePrefs/") + kSectionNames[i];
        const auto sections = doc.Select(sectionPath);
        if (!sections.empty()) {
            for (const SectionKey& k : kSection) {
                text = XmlDocument::ChildText(sections.front(), k.key, &present);
                if (present) record.*(k.field) = text;
            }
        }
        record.PipeType.clear();
        const auto types = doc.Select(sectionPath + "/PipeTypes/PipeType");
        const TypesByName byName(types);
        for (size_t j = 0; j < types.size(); ++j) {
            auto pipe = std::make_shared<PipeType>();
            pipe->Name = XmlDocument::ChildText(types[j], "name");
            // A class's sizes are found through its position, which the writer puts in "name".
            for (const pugi::xml_node& row : byName.Rows(QString::number(j))) {
                pipe->Size.append(XmlDocument::ChildText(row, "size"));
                pipe->ID.append(Number(XmlDocument::ChildText(row, "id"), "id"));
            }
            record.PipeType.push_back(pipe);
        }
    }

    us.PipeCoeff_Names.clear();
    us.PipeCoeff_Values.clear();
    for (const pugi::xml_node& row : doc.Select("/KestrolanePrefs/PipeCoeff/Row")) {
        us.PipeCoeff_Names.append(XmlDocument::ChildText(row, "name"));
        us.PipeCoeff_Values.append(Number(XmlDocument::ChildText(row, "value"), "value"));
    }
    const auto coeff = doc.Select("/KestrolanePrefs/PipeCoeff");
    if (!coeff.empty()) {
        text = XmlDocument::ChildText(coeff.front(), "currentcoeffname", &present);
        if (present) us.PipeCoeff_CurrentName = text;
        text = XmlDocument::ChildText(coeff.front(), "currentcoeffvalue", &present);
        if (present) us.PipeCoeff_CurrentValue = Number(text, "currentcoeffvalue");
    }
}

bool lastReadLeftFileAlone = false;

} // namespace

QString FilePath() {
    const QString base = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    return QDir(base).filePath(kFolder + "/" + kFileName);
}

QString FallbackPath() {
    const QString base = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    return QDir(base).filePath(kFileName);
}

QByteArray FileText(const std::array<PrefTypePtr, 2>& prefs, const PrefsWriteOptions& options) {
    const PrefType& us = Deref(prefs[0]);
    Lines lines;
    lines.tag(0, QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"));
    lines.tag(0, QStringLiteral("<KestrolanePrefs>"));
    lines.value(1, "version", options.version);
    lines.value(1, "app_path", options.appPath.isEmpty() ? QStringLiteral(" ") : options.appPath);
    lines.value(1, "updatecheck", us.Update);
    lines.value(1, "metricflag", us.MetricFlag);
    lines.value(1, "pressurizedflag", us.PressurizedFlag);
    lines.value(1, "projecttype", us.ProjectType);
    for (int i = 0; i < 2; ++i) {
        const PrefType& record = Deref(prefs[static_cast<size_t>(i)]);
        const QString section = QString::fromLatin1(kSectionNames[i]);
        lines.tag(1, "<" + section + ">");
        for (const SectionKey& k : kSection) {
            QString v = record.*(k.field);
            if (options.osizeAsDecimal && k.field == &PrefType::OrificeSize)
                v = StoredNumberText(Globals::StringDivision(v), QString::fromLatin1(k.key));
            lines.value(2, k.key, v);
        }
        if (!record.PipeType.empty()) {
            lines.tag(2, QStringLiteral("<PipeTypes>"));
            for (size_t j = 0; j < record.PipeType.size(); ++j) {
                const PipeType& pipe = Deref(record.PipeType[j]);
                lines.tag(3, QStringLiteral("<PipeType name=\"%1\">").arg(j));
                lines.value(4, "name", pipe.Name);
                lines.tag(4, QStringLiteral("<PipeSizes>"));
                for (qsizetype k = 0; k < pipe.Size.size(); ++k) {
                    lines.tag(5, QStringLiteral("<Row>"));
                    lines.value(6, "size", pipe.Size.at(k));
                    lines.value(6, "id", Number(At(pipe.ID, k), "id"));
                    lines.tag(5, QStringLiteral("</Row>"));
                }
                lines.tag(4, QStringLiteral("</PipeSizes>"));
                lines.tag(3, QStringLiteral("</PipeType>"));
            }
            lines.tag(2, QStringLiteral("</PipeTypes>"));
        }
        lines.tag(1, "</" + section + ">");
    }
    lines.tag(1, QStringLiteral("<PipeCoeff>"));
    lines.value(2, "currentcoeffname", us.PipeCoeff_CurrentName);
    lines.value(2, "currentcoeffvalue", Number(us.PipeCoeff_CurrentValue, "currentcoeffvalue"));
    for (qsizetype k = 0; k < options.coeffNames.size(); ++k) {
        lines.tag(2, QStringLiteral("<Row>"));
        lines.value(3, "name", options.coeffNames.at(k));
        lines.value(3, "value", Number(At(options.coeffValues, k), "value"));
        lines.tag(2, QStringLiteral("</Row>"));
    }
    lines.tag(1, QStringLiteral("</PipeCoeff>"));
    lines.tag(0, QStringLiteral("</KestrolanePrefs>"));
    return lines.take();
}

namespace {
// Whether the file is there and reads as these bytes; a file that cannot be read does not.
bool HoldsExactly(const QString& path, const QByteArray& text) {
    const QFileInfo info(path);
    if (!info.isFile() || info.size() != text.size()) return false;
    try {
        return FileReader::ReadAll(path) == text;
    } catch (const std::exception&) {
        return false;
    }
}
} // namespace

bool Write(const QString& path, const std::array<PrefTypePtr, 2>& prefs, const PrefsWriteOptions& options,
           QString* error) {
    try {
        const QByteArray text = FileText(prefs, options); // complete before the file is touched
        if (options.leaveSameFile && HoldsExactly(path, text)) return true;
        AtomicFile::MakeFolder(QFileInfo(path).absolutePath());
        AtomicFile::Write(path, text);
        return true;
    } catch (const std::exception& e) {
        if (error) *error = QString::fromUtf8(e.what());
        return false;
    }
}

ReadResult ReadFile(const QString& path, std::array<PrefTypePtr, 2>& prefs) {
    ReadResult result;
    result.path = path;
    lastReadLeftFileAlone = false;
    if (!QFileInfo::exists(path)) {
        Globals::Setup_PrefDefaults(prefs, -1, -1);
        result.outcome = ReadOutcome::NoFile;
        return result;
    }
    QByteArray bytes;
    try {
        bytes = FileReader::ReadAll(path);
    } catch (const std::exception& e) {
        // Not damaged: its content is unknown (no permission, an I/O error, far too large). It
        // stays as it is, for the user to mend; this run uses the factory defaults.
        result.outcome = ReadOutcome::Unreadable;
        result.error = QString::fromUtf8(e.what());
        lastReadLeftFileAlone = true;
        Globals::Setup_PrefDefaults(prefs, -1, -1);
        return result;
    }
    try {
        // Read into a scratch copy, starting from the factory texts; commit only a whole read.
        std::array<PrefTypePtr, 2> scratch{copyRecord(prefs[0]), copyRecord(prefs[1])};
        Globals::Setup_PrefDefaults(scratch, -1, -1);
        readInto(bytes, scratch);
        Deref(prefs[0]) = *scratch[0];
        Deref(prefs[1]) = *scratch[1];
        result.outcome = ReadOutcome::Read;
        return result;
    } catch (const std::exception& e) {
        result.outcome = ReadOutcome::Damaged;
        result.error = QString::fromUtf8(e.what());
        // Keep what the user had, beside the file, instead of deleting it.
        result.movedTo = KeepAside(path, QStringLiteral(".damaged"));
        if (result.movedTo.isEmpty())
            QFile::remove(path); // it cannot stay: every start would fail on it again
        Globals::Setup_PrefDefaults(prefs, -1, -1);
        return result;
    }
}

QString KeepAside(const QString& path, const QString& suffix) {
    return AtomicFile::MoveAside(
        path, 1000, [&](int n) { return path + suffix + (n == 1 ? QString() : "." + QString::number(n)); });
}

bool LastReadLeftFileAlone() {
    return lastReadLeftFileAlone;
}

ReadResult Read(std::array<PrefTypePtr, 2>& prefs) {
    const QString primary = FilePath();
    if (QFileInfo::exists(primary)) return ReadFile(primary, prefs);
    return ReadFile(FallbackPath(), prefs);
}

} // namespace kestrolane::PrefsFile
