#pragma once
// The chart tab's list side: the pump catalogue read at start-up, the chart list with its
// three-state check boxes as a view of the selection (CurveList), and the Find Pumps controls.
//
// One object per main window, made under the window's feature parent after the controls exist.
// The constructor only keeps its arguments; Connect() wires the list, the Find Pumps buttons and
// the list's click filter (a child of this object, so it goes with it). Every connection uses this
// object as its context: once it is deleted, no signal of a dying control reaches it.
//
// Handlers catch their failures and report them under their own labels; none throws.

#include "mainwindow/main_window_host.h"

#include <QObject>
#include <QString>

class QTreeWidget;
class QTreeWidgetItem;

namespace kestrolane {

class ChartList : public QObject {
public:
    ChartList(MainWindowHost& host, QObject* owner);

    // The chart list's signals, the Find Pumps buttons and the click filter.
    void Connect();

    // Reads the pump catalogue at path; the reader reports its own failures.
    void File_LoadPumpData(const QString& path);
    void Chart_LoadChartList();
    // A user's change of the selection (ticking, Find) marks the project modified; Chart_PumpAdd
    // and Chart_PumpDel do not, so a restore by open or new leaves the flag alone.
    void Chart_PumpAdd(const QString& names);
    void Chart_PumpDel(const QString& names);
    void Chart_PumpCheckList();
    void Chart_FindPump(float flow, float head, float percent);
    bool lbCharts_CellClick(QTreeWidgetItem* row, int column);
    void lbCharts_CellAction(QTreeWidgetItem* row, int column);
    void lbCharts_ExpandRow(QTreeWidgetItem* row);
    void lbCharts_CollapseRow(QTreeWidgetItem* row);
    void lbCharts_DoubleClick();
    void bbMarkSpecs11_Action(); // "Find"
    void bbMarkSpecs1_Action();  // "Clear"

private:
    // Every row's box from CurveList (Chart_PumpCheckList's work, signals already blocked).
    void setCheckStates(QTreeWidget& list);

    MainWindowHost& host_;
};

} // namespace kestrolane
