// The help index: any bytes are read without harm, every page it names is looked up without
// ever answering a file outside the help folder, and the menus it gives are the same when the
// parsed index is written back by the XML library and read again (the program never writes the
// index itself).

#include "fuzz_support.h"
#include "help/core/help_files.h"
#include "help/core/help_index.h"
#include "model/globals.h"
#include "platform/core/xml_document.h"

#include <QDir>
#include <memory>
#include <sstream>

using namespace kestrolane;

namespace {

// Writes every entry and group as a line, groups indented by their depth.
class Outline : public HelpMenuTarget {
public:
    Outline(QStringList& lines, int depth) : lines_(lines), depth_(depth) {}
    void AddEntry(const QString& name, const QString& text) override {
        lines_ << QString(depth_, u' ') + QStringLiteral("entry ") + name + u'=' + text;
    }
    std::unique_ptr<HelpMenuTarget> AddGroup(const QString& name, const QString& text) override {
        lines_ << QString(depth_, u' ') + QStringLiteral("group ") + name + u'=' + text;
        return std::make_unique<Outline>(lines_, depth_ + 1);
    }
    void EndGroup() override { lines_ << QString(depth_, u' ') + QStringLiteral("end"); }

private:
    QStringList& lines_;
    int depth_;
};

QByteArray Menus(const QString& folder) {
    HelpFiles::SetFolder(folder);
    Globals::HelpMenuFiles.clear();
    QStringList lines;
    Outline menu(lines, 0);
    qint64 spot = 0;
    try {
        Globals::Setup_HelpMenuRead(menu, spot);
    } catch (const std::exception& e) {
        // A malformed index: the program reports it and goes on without help menus.
        lines << QStringLiteral("failed at ") + QString::number(spot);
    }
    for (std::size_t i = 0; i < Globals::HelpMenuFiles.size(); ++i) {
        const auto& row = Globals::HelpMenuFiles[i];
        lines << row[0] + u'>' + row[1];
        // A few lookups as the menus make them, through the table's index: each answers what a
        // walk of every row answers (the last row of that name in any letter case).
        if (i < 8) {
            QString walked;
            for (const auto& other : Globals::HelpMenuFiles)
                if (other[0].compare(row[0], Qt::CaseInsensitive) == 0) walked = other[1];
            const QString file = Globals::HelpMenuFileFor(row[0]);
            if (file != walked) fuzz::Fail("the help-page lookup differs from the walk", row[0].toUtf8());
            lines << file;
        }
        const HelpFiles::PageLookup page = HelpFiles::FindPage(row[1]);
        if (page.outcome == HelpFiles::PageLookup::Outcome::Found && !HelpFiles::InsideFolder(page.path))
            fuzz::Fail("a help page outside the help folder was found", page.path.toUtf8());
        lines << QString::number(static_cast<int>(page.outcome));
    }
    return lines.join(u'\n').toUtf8();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    fuzz::Start(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QString folder = QDir(fuzz::CleanFolder()).filePath(QString::fromLatin1(HelpFiles::kFolderName));
    const QByteArray input = fuzz::Bytes(data, size);
    fuzz::WriteFile(QStringLiteral("%1/%2").arg(HelpFiles::kFolderName, HelpFiles::kIndexName), input);
    // Pages for the seeds' names, and one beside the folder that no name may reach.
    fuzz::WriteFile(QStringLiteral("%1/index.html").arg(HelpFiles::kFolderName), "<p>index</p>");
    fuzz::WriteFile(QStringLiteral("outside.html"), "<p>outside</p>");
    const QByteArray first = Menus(folder);

    XmlDocument document;
    try {
        document.LoadText(input);
    } catch (const std::exception&) {
        return 0;
    }
    std::ostringstream text;
    document.DocumentElement().root().print(text, "", pugi::format_raw, pugi::encoding_utf8);
    const std::string again = text.str();
    const QString copy = QDir(fuzz::CleanFolder()).filePath(QStringLiteral("again"));
    fuzz::WriteFile(QStringLiteral("again/%1/%2").arg(HelpFiles::kFolderName, HelpFiles::kIndexName),
                    QByteArray(again.data(), static_cast<qsizetype>(again.size())));
    fuzz::WriteFile(QStringLiteral("again/%1/index.html").arg(HelpFiles::kFolderName), "<p>index</p>");
    fuzz::WriteFile(QStringLiteral("again/outside.html"), "<p>outside</p>");
    const QByteArray second = Menus(QDir(copy).filePath(QString::fromLatin1(HelpFiles::kFolderName)));
    fuzz::Same("the help menus differ once the index is written back", first, second);
    return 0;
}
