// The chart tab's controls: the pump catalogue read at start-up, the chart list with its
// three-state check boxes, the selected-pump list, the Find Pumps controls, and the wiring of the
// list's and the Find Pumps buttons' signals.
//
// The chart list is a QTreeWidget: one top-level row per catalogue chart (a folder with a check
// box and the tag "C", or a plain heading without a check box for a chart whose name contains
// "Discontinued"); a chart's pump rows (tag "P") exist only while it is open and are built anew
// on each opening. The check boxes are a view of CurveList: no automatic tri-state (Qt would
// derive a parent's state from the rows present, not from all of the chart's pumps), and every
// state set from code is set under Chart_LoadChecks with the list's signals blocked, so only the
// user's own toggles reach lbCharts_CellAction.

#include "pumpchart/chart_list.h"

#include "model/error_reporting.h"
#include "model/globals.h"
#include "model/number_text.h"
#include "model/runtime_exception.h"
#include "model/text_functions.h"
#include "pumpchart/core/chart_pump_names.h"
#include "pumpchart/core/pump_catalogue.h"
#include "pumpchart/core/pump_lookups.h"
#include "pumpchart/core/pump_search.h"
#include "pumpchart/core/pump_selection.h"

#include <QEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QSignalBlocker>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

namespace kestrolane {

namespace {

namespace Err = ErrorReportingProperties;

constexpr int kTagRole = Qt::UserRole; // a row's cell tag: "C" chart, "P" pump, none heading
const QString kComma = QStringLiteral(",");

QString tagOf(const QTreeWidgetItem* row) {
    return row ? row->data(0, kTagRole).toString() : QString();
}

bool isChartRow(const QTreeWidgetItem* row) {
    return Text::SameText(tagOf(row), QStringLiteral("C"));
}

bool hasCheckBox(const QTreeWidgetItem* row) {
    return row && (row->flags() & Qt::ItemIsUserCheckable);
}

// A row the user may select and tick; never derived from its children.
QTreeWidgetItem* checkRow(const QString& text, const char* tag) {
    auto* row = new QTreeWidgetItem();
    row->setText(0, text);
    row->setData(0, kTagRole, QString::fromLatin1(tag));
    row->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
    row->setCheckState(0, Qt::Unchecked);
    return row;
}

// The list's click event: the state before the list acts on a click (mouse) or on the space bar
// (keyboard), so that a chart row's toggle knows what its box showed before. A child of the chart
// list object, so it goes before the controls do. The viewport is kept from the start, so telling
// the watched objects apart asks nothing of a list that may be half destroyed.
class ChartListClicks : public QObject {
public:
    ChartListClicks(ChartList& owner, QTreeWidget& list)
        : QObject(&owner), owner_(owner), list_(list), viewport_(list.viewport()) {
        setObjectName(QStringLiteral("ChartListClicks"));
        viewport_->installEventFilter(this);
        list.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == viewport_ &&
            (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick)) {
            const QPoint at = static_cast<QMouseEvent*>(event)->position().toPoint();
            if (QTreeWidgetItem* row = list_.itemAt(at))
                owner_.lbCharts_CellClick(row, list_.columnAt(at.x()));
        } else if (watched == &list_ && event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if ((key == Qt::Key_Space || key == Qt::Key_Select) && list_.currentItem())
                owner_.lbCharts_CellClick(list_.currentItem(), 0);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    ChartList& owner_;
    QTreeWidget& list_;
    QWidget* const viewport_;
};

} // namespace

ChartList::ChartList(MainWindowHost& host, QObject* owner) : QObject(owner), host_(host) {}

// ---- Catalogue and list --------------------------------------------------------------------------

void ChartList::File_LoadPumpData(const QString& path) {
    // The reader reports its own failures; the window goes on opening however it ended.
    kestrolane::File_LoadPumpData(path, &host_.HostWindow());
}

void ChartList::Chart_LoadChartList() {
    qint64 i = 0;
    const qint64 last = static_cast<qint64>(Globals::PumpData.size()) - 1;
    host_.Chart_LoadChecks = true;
    Err::Guard(
        "Chart_LoadChartList",
        [&] {
            QTreeWidget& list = Deref(host_.lbCharts);
            const QSignalBlocker block(list);
            list.clear();
            for (i = 0; i <= last; ++i) {
                const ChartDataType& chart = Deref(At(Globals::PumpData, i));
                QTreeWidgetItem* row = nullptr;
                if (IsDiscontinuedChart(chart.Menu)) {
                    // A heading: no check box, no tag, nothing to open.
                    row = new QTreeWidgetItem();
                    row->setText(0, chart.Menu);
                    row->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
                    row->setChildIndicatorPolicy(QTreeWidgetItem::DontShowIndicator);
                } else {
                    row = checkRow(chart.Menu, "C");
                    row->setChildIndicatorPolicy(QTreeWidgetItem::ShowIndicator);
                }
                list.addTopLevelItem(row);
            }
            // The pump names of every chart, gathered now in one walk of the catalogue, so that no
            // later check or tick waits for it.
            if (Globals::PumpDataXML) ChartPumpNameIndex::OfCatalogue();
        },
        [&] {
            Err::ErrorReport_Add(static_cast<float>(i), QStringLiteral("i"));
            Err::ErrorReport_Add(static_cast<float>(last), QStringLiteral("Numcharts"));
        });
    host_.Chart_LoadChecks = false;
}

bool ChartList::lbCharts_CellClick(QTreeWidgetItem* row, int) {
    if (row) host_.lbChartCheckState = row->checkState(0);
    return false;
}

void ChartList::lbCharts_ExpandRow(QTreeWidgetItem* row) {
    QString chartName, pname;
    host_.Chart_LoadChecks = true;
    Err::Guard(
        " lbCharts_ExpandRow",
        [&] {
            QTreeWidgetItem& chart = Deref(row);
            chartName = chart.text(0);
            if (isChartRow(&chart)) {
                const QSignalBlocker block(host_.lbCharts);
                qDeleteAll(chart.takeChildren());
                const SelectedPumps selected(host_.CurveList);
                for (const QString& name : ChartPumpNames(chartName)) {
                    pname = name;
                    QTreeWidgetItem* pump = checkRow(name, "P");
                    if (selected.Contains(name)) pump->setCheckState(0, Qt::Checked);
                    chart.addChild(pump);
                }
            }
        },
        [&] {
            Err::ErrorReport_Add(chartName, QStringLiteral("ChartName"));
            Err::ErrorReport_Add(pname, QStringLiteral("pname"));
        });
    host_.Chart_LoadChecks = false;
}

void ChartList::lbCharts_CollapseRow(QTreeWidgetItem* row) {
    if (!row || !isChartRow(row)) return;
    const QSignalBlocker block(host_.lbCharts);
    qDeleteAll(row->takeChildren());
}

void ChartList::lbCharts_CellAction(QTreeWidgetItem* row, int) {
    Err::Guard(" lbCharts_CellAction", [&] {
        const QTreeWidgetItem& toggled = Deref(row);
        const QString text = toggled.text(0);
        const Qt::CheckState state = toggled.checkState(0);
        const QString before = host_.CurveList;
        if (isChartRow(&toggled)) {
            const QString names = ChartPumpNames(text).join(kComma);
            // A partly chosen chart gets all its pumps, whatever state the click left in the box.
            if (host_.lbChartCheckState == Qt::PartiallyChecked || state == Qt::Checked)
                Chart_PumpAdd(names);
            else
                Chart_PumpDel(names);
        } else if (state == Qt::Checked) {
            Chart_PumpAdd(text);
        } else {
            Chart_PumpDel(text);
        }
        // The selection is saved with the project: the user's change must not be lost silently.
        if (host_.CurveList != before) Globals::WeNeedToSaveFlag = true;
        host_.Chart_PumpCheckList();
        Deref(host_.cvChart).update();
    });
}

void ChartList::lbCharts_DoubleClick() {
    QTreeWidget& list = Deref(host_.lbCharts);
    QTreeWidgetItem* row = list.currentItem();
    if (!row || !isChartRow(row)) return; // pump rows and headings do not open
    row->setExpanded(!row->isExpanded());
}

// ---- Selection -----------------------------------------------------------------------------------

void ChartList::Chart_PumpAdd(const QString& names) {
    host_.CurveList = kestrolane::Chart_PumpAdd(host_.CurveList, names);
}

void ChartList::Chart_PumpDel(const QString& names) {
    host_.CurveList = kestrolane::Chart_PumpDel(host_.CurveList, names);
}

void ChartList::Chart_PumpCheckList() {
    host_.Chart_LoadChecks = true;
    Err::Guard("Chart_PumpCheckList", [&] {
        QTreeWidget& list = Deref(host_.lbCharts);
        const QSignalBlocker block(list);
        // The model tells the view nothing row by row: for each changed row a list on screen
        // would look the row up and measure its place from the top (rows x changed rows on a
        // Find). A check state changes no row's size, so one repaint afterwards shows them all.
        {
            const QSignalBlocker quietModel(list.model());
            setCheckStates(list);
        }
        list.viewport()->update();
    });
    host_.Chart_LoadChecks = false;
}

void ChartList::setCheckStates(QTreeWidget& list) {
    // The selection as a set, made once for all the rows from the selection as it is now.
    const SelectedPumps selected(host_.CurveList);
    for (QTreeWidgetItemIterator it(&list); *it; ++it) {
        QTreeWidgetItem* row = *it;
        if (!hasCheckBox(row)) continue; // a heading shows no box, and must not get one
        if (isChartRow(row)) {
            const CheckedState state = Chart_PumpChartCheck(selected, row->text(0));
            row->setCheckState(0, state == kChecked         ? Qt::Checked
                                  : state == kIndeterminate ? Qt::PartiallyChecked
                                                            : Qt::Unchecked);
        } else {
            row->setCheckState(0, selected.Contains(row->text(0)) ? Qt::Checked : Qt::Unchecked);
        }
    }
}

// ---- Find Pumps ----------------------------------------------------------------------------------

void ChartList::Chart_FindPump(float flow, float head, float percent) {
    const std::optional<QString> found = kestrolane::Chart_FindPump(flow, head, percent);
    if (!found) return; // reported by the search; the selection stays as it was
    if (*found != host_.CurveList) {
        host_.CurveList = *found;
        Globals::WeNeedToSaveFlag = true;
    }
    host_.Chart_PumpCheckList();
    if (host_.cvChart) host_.cvChart->update();
}

void ChartList::bbMarkSpecs11_Action() {
    const double flow = LeadingNumber(Deref(host_.efFindPumpGPM).text());
    const double head = LeadingNumber(Deref(host_.efFindPumpTDH).text());
    const double percent = LeadingNumber(Deref(host_.efFindPumpTDHPercent).text());
    Chart_FindPump(static_cast<float>(flow), static_cast<float>(head), static_cast<float>(percent));
}

void ChartList::bbMarkSpecs1_Action() {
    Deref(host_.efFindPumpGPM).setText(QString());
    Deref(host_.efFindPumpTDH).setText(QString());
    Deref(host_.efFindPumpTDHPercent).setText(QStringLiteral("100"));
}

// ---- Wiring --------------------------------------------------------------------------------------

void ChartList::Connect() {
    QTreeWidget& list = Deref(host_.lbCharts);
    list.setExpandsOnDoubleClick(false); // the double-click handler opens and closes
    new ChartListClicks(*this, list);
    connect(&list, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* row, int column) {
        if (host_.Chart_LoadChecks || column != 0 || !hasCheckBox(row)) return;
        lbCharts_CellAction(row, column);
    });
    connect(&list, &QTreeWidget::itemExpanded, this, &ChartList::lbCharts_ExpandRow);
    connect(&list, &QTreeWidget::itemCollapsed, this, &ChartList::lbCharts_CollapseRow);
    connect(&list, &QTreeWidget::itemDoubleClicked, this, [this] { lbCharts_DoubleClick(); });
    connect(&Deref(host_.bbMarkSpecs11), &QPushButton::clicked, this, &ChartList::bbMarkSpecs11_Action);
    connect(&Deref(host_.bbMarkSpecs1), &QPushButton::clicked, this, &ChartList::bbMarkSpecs1_Action);
}

} // namespace kestrolane
