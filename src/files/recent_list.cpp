// The recent-projects list as the window shows it: the Start tab's list lbRecents with its
// buttons New, Open and Browse, and the File menu's Open Recent submenu.
//
// The list and its file live in RecentProjects (files/core/recent_projects.h); the host's
// Recents mirrors its entries, and after every change the Start tab's rows and the submenu's
// items are rebuilt from it, so a row's tag is always the index of the entry it shows.

#include "files/recent_list.h"

#include "files/core/recent_projects.h"
#include "model/error_reporting.h"
#include "model/globals.h"
#include "model/text_functions.h"

#include <QAction>
#include <QEvent>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMenu>
#include <QPushButton>
#include <QTreeWidget>
#include <utility>

namespace kestrolane {

namespace Err = ErrorReportingProperties;

namespace {

// Key presses of the Start tab's list and double-clicks anywhere in it (also below its rows).
// It dies with its RecentList, which the window deletes before its controls go; the viewport is
// kept from the start, so telling the watched objects apart asks nothing of a list that may be
// half destroyed.
class RecentListFilter : public QObject {
public:
    RecentListFilter(RecentList& recents, QTreeWidget& list)
        : QObject(&recents), recents_(recents), list_(list), viewport_(list.viewport()) {
        setObjectName(QStringLiteral("RecentListFilter"));
        list.installEventFilter(this);
        viewport_->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == &list_ && event->type() == QEvent::KeyPress) {
            const auto* key = static_cast<QKeyEvent*>(event);
            const QString text = key->key() == Qt::Key_Backspace ? QString(QChar(8)) : key->text();
            if (recents_.lbRecents_KeyDown(text)) return true;
        } else if (watched == viewport_ && event->type() == QEvent::MouseButtonDblClick) {
            recents_.lbRecents_DoubleClick();
            return true;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    RecentList& recents_;
    QTreeWidget& list_;
    QWidget* const viewport_;
};

// The selected row of the list, -1 for none.
qint64 selectedRow(const QTreeWidget& list) {
    const QList<QTreeWidgetItem*> selected = list.selectedItems();
    return selected.isEmpty() ? -1 : list.indexOfTopLevelItem(selected.first());
}

// The path of the entry the row shows: its tag is the entry's index in recents. Throws when the
// row or its entry does not exist.
QString entryPath(const QTreeWidget& list, qint64 row, const std::vector<RecentTypePtr>& recents) {
    if (row < 0 || row >= list.topLevelItemCount())
        throw OutOfBoundsException(QStringLiteral("No row %1 in the recent list").arg(row));
    bool ok = false;
    const qint64 index =
        Deref(list.topLevelItem(static_cast<int>(row))).data(0, Qt::UserRole).toLongLong(&ok);
    if (!ok) throw TypeMismatchException(QStringLiteral("Row %1 has no entry index").arg(row));
    return Deref(At(recents, index)).Path;
}

QString menuText(const QString& text) {
    QString escaped = text;
    return escaped.replace(QLatin1Char('&'), QStringLiteral("&&"));
}

} // namespace

RecentList::RecentList(MainWindowHost& host, QObject* owner, QString version)
    : QObject(owner), host_(host), version_(std::move(version)) {
    setObjectName(QStringLiteral("RecentList"));
}

void RecentList::Connect() {
    recentProjects_ =
        std::make_shared<RecentProjects>(RecentProjects::FilePath(), version_, &host_.HostWindow());
    QTreeWidget& list = Deref(host_.lbRecents);
    new RecentListFilter(*this, list);
    connect(&list, &QTreeWidget::itemSelectionChanged, this, &RecentList::lbRecents_Change);
    connect(&Deref(host_.pbNew), &QPushButton::clicked, this, &RecentList::pbNew_Action);
    connect(&Deref(host_.pbOpen), &QPushButton::clicked, this, &RecentList::pbOpen_Action);
    connect(&Deref(host_.pbBrowse), &QPushButton::clicked, this, &RecentList::pbBrowse_Action);
    lbRecents_Open();
}

// ---- The list, its file, the Start tab's rows and the submenu --------------------------------

// Recents, the Start tab's rows and the submenu's items, rebuilt from the list's entries.
void RecentList::showRecents(const std::vector<RecentTypePtr>& entries) {
    host_.Recents = entries;

    QTreeWidget& list = Deref(host_.lbRecents);
    list.clear();
    for (size_t j = 0; j < entries.size(); ++j) {
        const RecentType& entry = Deref(entries[j]);
        auto* row = new QTreeWidgetItem(&list, QStringList{entry.Name, entry.Desc});
        row->setData(0, Qt::UserRole, static_cast<qint64>(j));
    }

    // An empty submenu is never shown, and once refused Qt does not try to open it again for the
    // rest of the run: the item is disabled while there is nothing in it.
    QAction& openRecent = Deref(host_.FileOpenRecent());
    openRecent.setEnabled(!entries.empty());
    QMenu& submenu = Deref(openRecent.menu());
    const QList<QAction*> old = submenu.actions();
    for (QAction* item : old) {
        submenu.removeAction(item);
        item->deleteLater(); // the chosen item may be the one whose action is running
    }
    auto add = [this, &submenu](const QString& name, const QString& text, const QString& tag) {
        auto* item = new QAction(text, &submenu);
        item->setObjectName(name);
        item->setData(tag);
        submenu.addAction(item);
        connect(item, &QAction::triggered, this, [this, item] { RecentMenu_Action(*item); });
        return item;
    };
    for (size_t i = 0; i < entries.size(); ++i) {
        const RecentType& entry = Deref(entries[i]);
        add(QStringLiteral("RM%1").arg(i), menuText(entry.Name), entry.Path);
    }
    if (!entries.empty()) {
        add(QStringLiteral("FileRecentSep"), QString(), QStringLiteral("-"))->setSeparator(true);
        add(QStringLiteral("FileRecentsClear"), QStringLiteral("Clear Recents"), QStringLiteral("CR"));
    }
}

void RecentList::Recents_LoadList() {
    RecentProjects& recents = Deref(recentProjects_);
    recents.Recents_LoadList(); // a failure empties the list (and says so where it must)
    showRecents(recents.Recents());
}

void RecentList::Recents_WriteList() {
    Deref(recentProjects_).Recents_WriteList(); // a failure is dropped; the old file stays whole
}

void RecentList::Recents_AddToList(const QString& path) {
    if (path.isEmpty()) return;
    const SystemType& project = Deref(Globals::SysVal);
    // Adds, writes and reloads; reports its own failures.
    RecentProjects& recents = Deref(recentProjects_);
    recents.Recents_AddToList(path, RecentProjects::Description(project.ProjectName, project.ProjectName2));
    showRecents(recents.Recents());
}

void RecentList::Recents_Delete(qint64 index) {
    Err::Guard("Recents_Delete", [&] {
        // An index outside the list (no row selected) deletes nothing and is no failure.
        RecentProjects& recents = Deref(recentProjects_);
        if (recents.Recents_Delete(index)) showRecents(recents.Recents());
    });
}

void RecentList::Recents_Clear() {
    Err::Guard("Recents_Clear", [&] {
        Deref(recentProjects_).Recents_Clear();
        host_.Recents.clear();
    });
}

// ---- Open Recent items --------------------------------------------------------------------------

bool RecentList::RecentMenu_Action(QAction& item) {
    const QString name = item.objectName();
    if (Text::SameText(name, QStringLiteral("FileRecentsClear"))) {
        Recents_Clear();
        Recents_WriteList();
        Recents_LoadList();
    } else if (!Text::SameText(name, QStringLiteral("FileRecentSep"))) {
        const QString tag = item.data().toString();
        host_.File_Open(tag.isEmpty() ? QString() : QFileInfo(tag).absoluteFilePath());
    }
    return false;
}

// ---- Start tab ----------------------------------------------------------------------------------

void RecentList::pbNew_Action() {
    host_.File_New();
}

void RecentList::pbBrowse_Action() {
    host_.File_Open(QString());
}

void RecentList::lbRecents_Open() {
    Recents_LoadList();
}

void RecentList::lbRecents_Change() {
    Deref(host_.pbOpen).setEnabled(selectedRow(Deref(host_.lbRecents)) >= 0);
}

bool RecentList::lbRecents_KeyDown(const QString& key) {
    if (key == QString(QChar(8))) Recents_Delete(selectedRow(Deref(host_.lbRecents)));
    return false;
}

// Open and double-click: the entry's file when it is there, else the "File Missing" prompt.
// checkSelection: no row selected goes straight to the prompt (Open); without it the failed
// lookup rebuilds the list first (double-click).
void RecentList::openSelectedRecent(bool checkSelection, const QString& label) {
    Err::Guard(label, [&](qint64& spot) {
        spot = 1;
        QTreeWidget& list = Deref(host_.lbRecents);
        const qint64 row = selectedRow(list);
        if (!checkSelection || row != -1) {
            QString path;
            bool lookedUp = false;
            try {
                path = entryPath(list, row, host_.Recents);
                lookedUp = true;
            } catch (...) {
                // A row without its entry: the list is out of date.
            }
            if (!lookedUp) {
                Recents_LoadList();
            } else if (!path.isEmpty() && QFileInfo(path).isFile()) {
                spot = 2;
                host_.File_Open(QFileInfo(path).absoluteFilePath());
                return;
            }
        }
        spot = 3;
        const qint64 answer = Globals::DisplayMessage(
            QStringLiteral("File Missing"),
            QStringLiteral("The chosen file is either missing or has been moved.  "
                           "You may cancel or browse for the file."),
            QStringLiteral("Browse..."), QStringLiteral("Cancel"), QString(), 1, &host_.HostWindow());
        if (answer == 1) host_.File_Open(QString());
    });
}

void RecentList::pbOpen_Action() {
    openSelectedRecent(true, QStringLiteral(" pbOpen_Action"));
}

void RecentList::lbRecents_DoubleClick() {
    openSelectedRecent(false, QStringLiteral(" lbRecents_DoubleClick"));
}

} // namespace kestrolane
