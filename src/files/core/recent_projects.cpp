#include "files/core/recent_projects.h"

#include "model/error_reporting.h"
#include "model/globals.h"
#include "model/number_text.h"
#include "model/runtime_exception.h"
#include "platform/core/atomic_file.h"
#include "platform/core/xml_document.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <algorithm>

namespace kestrolane {

namespace Err = ErrorReportingProperties;

namespace {

const QString kFolder = QStringLiteral("com.vemrix");
const QString kFileName = QStringLiteral("com.vemrix.kestrolane2.recent.plist");

// An entry counts while its path names an existing file. A path beyond the bound names none
// (the system refuses paths of more than 4,096 bytes) and is not even looked up.
bool FileExists(const QString& path) {
    return path.size() <= RecentProjects::kMaxEntryText && QDir::isAbsolutePath(path) &&
           QFileInfo(path).isFile();
}

QString Bounded(QString text) {
    if (text.size() > RecentProjects::kMaxEntryText) {
        text.truncate(RecentProjects::kMaxEntryText);
        // Never half of a surrogate pair: the cut text is written back as UTF-8.
        if (text.back().isHighSurrogate()) text.chop(1);
    }
    return text;
}

} // namespace

QString RecentProjects::FilePath() {
    const QString base = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    return QDir(base).filePath(kFolder + "/" + kFileName);
}

QByteArray RecentProjects::FileText(const std::vector<RecentTypePtr>& entries, const QString& version) {
    QByteArray out;
    auto line = [&out](int depth, const QString& text) {
        out += QByteArray(depth, '\t');
        out += text.toUtf8();
        out += '\n';
    };
    line(0, QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"));
    line(0, QStringLiteral("<KestrolaneRecents>"));
    line(1, Globals::XMLMakeNode(version, QStringLiteral("version")));
    for (const RecentTypePtr& entry : entries) {
        const RecentType& e = Deref(entry);
        line(1, QStringLiteral("<recent>"));
        line(2, Globals::XMLMakeNode(e.Name, QStringLiteral("name")));
        line(2, Globals::XMLMakeNode(e.Path, QStringLiteral("path")));
        line(2, Globals::XMLMakeNode(e.Desc, QStringLiteral("desc")));
        line(1, QStringLiteral("</recent>"));
    }
    line(0, QStringLiteral("</KestrolaneRecents>"));
    return out;
}

QString RecentProjects::Description(const QString& projectName, const QString& projectName2) {
    return projectName + " - " + projectName2;
}

RecentProjects::RecentProjects(QString filePath, QString version, QObject* parent)
    : path_(std::move(filePath)), version_(std::move(version)), parent_(parent) {}

QString RecentProjects::KeepAside(const QString& path) {
    // Numbered, so that a second damaged list never replaces the first one kept.
    return AtomicFile::MoveAside(path, 9999,
                                 [&](int n) { return QStringLiteral("%1.damaged-%2").arg(path).arg(n); });
}

RecentProjects::LoadOutcome RecentProjects::Recents_LoadList() {
    Recents_Clear();
    unreadable_ = false;
    if (!QFileInfo::exists(path_)) return LoadOutcome::NoFile;
    try {
        XmlDocument doc;
        doc.LoadFile(path_);
        std::vector<RecentTypePtr> loaded;
        for (const pugi::xml_node& node : doc.Select(QStringLiteral("/KestrolaneRecents/recent"))) {
            auto entry = std::make_shared<RecentType>();
            entry->Path = XmlDocument::ChildText(node, QStringLiteral("path"));
            if (!FileExists(entry->Path)) continue;
            entry->Name = Bounded(XmlDocument::ChildText(node, QStringLiteral("name")));
            entry->Desc = Bounded(XmlDocument::ChildText(node, QStringLiteral("desc")));
            loaded.push_back(std::move(entry));
        }
        recents_ = std::move(loaded);
        return LoadOutcome::Read;
    } catch (const XmlException&) {
        // Not well-formed: start again from an empty list rather than fail at every start, but
        // keep the user's file beside it; the next write makes a new one.
        Recents_Clear();
        // When it cannot be renamed it stays as it is, and is not replaced in this run.
        unreadable_ = KeepAside(path_).isEmpty();
        return LoadOutcome::NotXml;
    } catch (const std::exception& e) {
        Recents_Clear();
        Globals::DisplayMessage(QStringLiteral("An error occured in section Recents_LoadList:") +
                                    PlainNumberText(Err::ErrorReport_Spot),
                                QString::fromUtf8(e.what()), QStringLiteral("OK"), QString(), QString(), 2,
                                parent_);
        unreadable_ = true;
        return LoadOutcome::Failed;
    }
}

bool RecentProjects::Recents_WriteList() const {
    if (unreadable_) return false; // the entries on disk were never read: keep them
    try {
        const QByteArray text = FileText(recents_, version_); // complete before the file is touched
        QDir().mkpath(QFileInfo(path_).absolutePath());
        AtomicFile::Write(path_, text);
        return true;
    } catch (...) {
        return false; // the old file stays whole; nobody is told
    }
}

void RecentProjects::DropMissing() {
    std::erase_if(recents_, [](const RecentTypePtr& e) { return !e || !FileExists(e->Path); });
}

void RecentProjects::Recents_AddToList(const QString& path, const QString& desc) {
    if (path.isEmpty()) return;
    QString newPath;
    Err::Guard(
        "Recents_AddToList",
        [&](qint64& spot) {
            const QFileInfo info(path);
            newPath = info.absoluteFilePath();
            spot = 1;
            // The file system tells paths apart by letter case, and so does the list.
            std::erase_if(recents_, [&newPath](const RecentTypePtr& e) { return !e || e->Path == newPath; });
            spot = 3;
            auto entry = std::make_shared<RecentType>();
            recents_.insert(recents_.begin(), entry);
            spot = 4;
            entry->Name = Bounded(info.fileName());
            entry->Path = newPath;
            entry->Desc = Bounded(desc);
            if (Recents_WriteList())
                Recents_LoadList();
            else
                DropMissing();
        },
        [&] { Err::ErrorReport_Add(newPath, QStringLiteral("NewPath")); });
}

bool RecentProjects::Recents_Delete(qint64 index) {
    if (index < 0 || index >= static_cast<qint64>(recents_.size())) return false;
    recents_.erase(recents_.begin() + index);
    if (Recents_WriteList())
        Recents_LoadList();
    else
        DropMissing();
    return true;
}

} // namespace kestrolane
