// The Pipes page's editors: the user's pipe types and their sizes, and the friction
// coefficients.
//
// Every edit goes into the working copy at once. Edits that change what the class pop-ups of the
// parameter pages offer merge the user types into the window's catalogue again and refill those
// pop-ups under SetupFlag, each showing its stored class and size again, so that a refill stores
// nothing. Coefficient edits change the catalogue's list and the working copy's user list alike,
// so that any later load of the copy (Restore Defaults, a unit switch) keeps them.

#include "prefs/window/preferences.h"

#include "model/error_reporting.h"
#include "model/globals.h"
#include "model/list_search.h"
#include "model/number_text.h"
#include "model/runtime_exception.h"
#include "model/text_functions.h"
#include "platform/numeric_keys.h"
#include "prefs/core/pref_defaults.h"

#include <QMetaObject>
#include <QPainter>
#include <QScopeGuard>
#include <QTableWidgetItem>

#include <algorithm>
#include <cmath>

namespace kestrolane {

namespace {

namespace Err = ErrorReportingProperties;

size_t Element(qint64 unit) {
    return unit == 0 ? 0 : 1;
}

int SelectedRow(const prefs::PipeList* list) {
    const QModelIndexList rows = Deref(list).selectionModel()->selectedRows();
    return rows.isEmpty() ? -1 : rows.front().row();
}

QString CellText(const prefs::PipeList* list, int row, int column) {
    const QTableWidgetItem* item = Deref(list).item(row, column);
    return item ? item->text() : QString();
}

// The "+" of a list: the new row's first cell is opened for typing, so that what the user types
// next fills it (and lands in no other control; the buttons take no focus). The selected row stays
// the selected one.
void OpenNewRow(prefs::PipeList* list, int row) {
    prefs::PipeList& l = Deref(list);
    QTableWidgetItem* first = l.item(row, 0);
    if (!first) return;
    l.scrollToItem(first);
    l.selectionModel()->setCurrentIndex(l.model()->index(row, 0), QItemSelectionModel::NoUpdate);
    l.editItem(first);
}

// Moves the entry at from to the place to, shifting the entries between by one.
template <class List> void Shift(List& list, qsizetype from, qsizetype to) {
    At(list, from);
    At(list, to);
    const auto held = list[from];
    const qsizetype step = to < from ? -1 : 1;
    for (qsizetype p = from + step; p != to + step; p += step)
        list[p - step] = list[p];
    list[to] = held;
}

} // namespace

// ---- Shared steps ----

std::vector<PipeTypePtr>& Preferences::EditedPipeTypes() {
    return Deref(PrefsTemp.at(Element(Pipe_US_MetricFlag))).PipeType;
}

PipeType& Preferences::SelectedPipeType() {
    const int row = SelectedRow(lbPipeType);
    return Deref(At(EditedPipeTypes(), row));
}

void Preferences::RemergePipeClasses() {
    PipeClassType& pipes = Deref(TempPipeData);
    pipes.LoadUserClasses(Deref(PrefsTemp[0]).PipeType, 0, false);
    pipes.LoadUserClasses(Deref(PrefsTemp[1]).PipeType, 1, false);
    FallBackMissingClasses(PrefsTemp);
    // The pop-ups are refilled as a load fills them: nothing shown on the way is stored, and each
    // shows its stored class again, whose handler offers its sizes and shows the stored size.
    const bool setup = SetupFlag;
    SetupFlag = true;
    const auto restore = qScopeGuard([this, setup] { SetupFlag = setup; });
    PopulatePipeMenus();
    const PrefType& p = Deref(PrefsTemp.at(Element(P_US_MetricFlag)));
    const PrefType& np = Deref(PrefsTemp.at(Element(NP_US_MetricFlag)));
    const std::pair<MenuBox*, QString> classes[] = {
        {pmPTransPCPreV, p.TransPCPreV},     {pmPTransPCPostV, p.TransPCPostV},
        {pmPManifoldPC, p.ManifoldPC},       {pmPLateralPC, p.LateralPC},
        {pmNPTransPCPreV, np.NPTransPCPreV}, {pmNPTransPCPostV, np.NPTransPCPostV},
    };
    for (const auto& [menu, stored] : classes)
        Deref(menu).setCurrentIndex(static_cast<int>(Globals::FindPopIndex(stored, menu, 0)));
}

void Preferences::FallBackMissingClasses(std::array<PrefTypePtr, 2>& records) const {
    // The runs that keep a pipe class, each with the size chosen in it.
    struct Run {
        QString PrefType::*pipeClass;
        QString PrefType::*size;
    };
    static const Run kRuns[] = {
        {&PrefType::TransPCPreV, &PrefType::TransSizePreV},
        {&PrefType::TransPCPostV, &PrefType::TransSizePostV},
        {&PrefType::ManifoldPC, &PrefType::ManifoldSize},
        {&PrefType::LateralPC, &PrefType::LateralSize},
        {&PrefType::NPTransPCPreV, &PrefType::NPTransSizePreV},
        {&PrefType::NPTransPCPostV, &PrefType::NPTransSizePostV},
    };
    std::array<PrefTypePtr, 2> factory{std::make_shared<PrefType>(), std::make_shared<PrefType>()};
    Globals::Setup_PrefDefaults(factory, -1, -1);
    const PipeClassType& pipes = Deref(TempPipeData);
    for (size_t i = 0; i < 2; ++i) {
        const QStringList& names = i == 0 ? pipes.USPipeNames : pipes.MetricPipeNames;
        PrefType& record = Deref(records[i]);
        const PrefType& fallback = Deref(factory[i]);
        for (const Run& run : kRuns) {
            const QString& stored = record.*run.pipeClass;
            const bool exists = std::any_of(names.begin(), names.end(), [&stored](const QString& name) {
                return Text::SameText(name, stored);
            });
            if (exists) continue;
            record.*run.pipeClass = fallback.*run.pipeClass;
            record.*run.size = fallback.*run.size;
        }
    }
}

void Preferences::SyncUserCoeffs() {
    const PipeClassType& pipes = Deref(TempPipeData);
    const qsizetype first =
        std::max<qsizetype>(MaxDefaultCoeffs, PipeClassType::DefaultCoeffNames().size() - 1) + 1;
    PrefType& general = Deref(PrefsTemp[0]);
    general.PipeCoeff_Names = pipes.PipeCoeff_Names.mid(first);
    general.PipeCoeff_Values = pipes.PipeCoeff_Values.mid(first);
}

void Preferences::ShowCurrentCoeff() {
    const PrefType& general = Deref(PrefsTemp[0]);
    // The label is plain text, so the name's "&" shows as typed.
    Deref(stCurrentCoeff)
        .setText(general.PipeCoeff_CurrentName + QStringLiteral(" / ") + general.PipeCoeff_CurrentValue);
}

void Preferences::MakeCurrentCoeff(qint64 row) {
    const PipeClassType& pipes = Deref(TempPipeData);
    PrefType& general = Deref(PrefsTemp[0]);
    general.PipeCoeff_CurrentName = At(pipes.PipeCoeff_Names, row);
    general.PipeCoeff_CurrentValue = At(pipes.PipeCoeff_Values, row);
    ShowCurrentCoeff();
}

// ---- List set-up: types, sizes and user coefficients are edited in place; no list sorts ----

void Preferences::lbPipeType_Open(prefs::PipeList* list) {
    Err::Guard(QStringLiteral("Prefs-lbPipeType-Open"), [list] { Deref(list).setSortingEnabled(false); });
}
void Preferences::lbPipeSize_Open(prefs::PipeList* list) {
    Err::Guard(QStringLiteral("Prefs-lbPipeSize-Open"), [list] {
        Deref(list).setSortingEnabled(false);
        // A click on a diameter must not scroll the size labels out of sight.
        list->FitColumnsToWidth();
    });
}
void Preferences::lbPipeCoeff_Open(prefs::PipeList* list) {
    Err::Guard(QStringLiteral("Prefs-lbPipeCoeff-Open"), [list] {
        prefs::PipeList& l = Deref(list);
        l.setSortingEnabled(false);
        l.setSelectionMode(QAbstractItemView::SingleSelection);
    });
}

bool Preferences::lbPipeType_SortColumn(prefs::PipeList*, int) {
    return true;
}
bool Preferences::lbPipeSize_SortColumn(prefs::PipeList* l, int c) {
    return lbPipeType_SortColumn(l, c);
}

// ---- Types ----

void Preferences::bbPipeTypeAdd_Action(QPushButton*) {
    prefs::PipeList& list = Deref(lbPipeType);
    const int row = list.rowCount();
    list.insertRow(row);
    auto* item = new QTableWidgetItem(QStringLiteral("NewType"));
    item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemIsEditable | Qt::ItemIsDragEnabled);
    list.setItem(row, 0, item);
    auto type = std::make_shared<PipeType>();
    type->Name = QStringLiteral("NewType");
    EditedPipeTypes().push_back(type);
    OpenNewRow(lbPipeType, row);
}

void Preferences::bbPipeTypeDel_Action(QPushButton*) {
    const int row = SelectedRow(lbPipeType);
    auto& types = EditedPipeTypes();
    At(types, row);
    types.erase(types.begin() + row);
    PopulatePipeTypes();
    RemergePipeClasses();
}

void Preferences::lbPipeType_CellTextChange(prefs::PipeList* list, int row, int column) {
    Err::Guard(QStringLiteral("Prefs-lbPipeType-CellTextChange"), [this, list, row, column] {
        // The edited row's type: a new row is edited before it is selected.
        Deref(At(EditedPipeTypes(), row)).Name = CellText(list, row, column);
        // A type being named is the selected type, so that its sizes can be added at once. The
        // current cell is the edited one already, so its editor stays open.
        prefs::PipeList& l = Deref(list);
        if (SelectedRow(list) != row)
            l.selectionModel()->select(l.model()->index(row, 0),
                                       QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        PopulatePipeSizes();
        RemergePipeClasses();
    });
}

bool Preferences::lbPipeType_DragRow(prefs::PipeList*, int row) {
    OldPosition = row;
    return true;
}
bool Preferences::lbPipeSize_DragRow(prefs::PipeList* l, int row) {
    return lbPipeType_DragRow(l, row);
}

bool Preferences::lbPipeType_DragReorderRows(prefs::PipeList*, int newPosition, int) {
    return Err::GuardOr(false, QStringLiteral("Prefs-lbPipeType-DragReorderRow"), [this, newPosition] {
        if (newPosition < 0) return true;
        Shift(EditedPipeTypes(), static_cast<qsizetype>(OldPosition), newPosition);
        // The class pop-ups list the user's classes in the new order.
        RemergePipeClasses();
        return false;
    });
}

// ---- Sizes ----

void Preferences::lbPipeSize_Change(prefs::PipeList* list) {
    if (LoadFlag) Deref(bbPipeSizeDel).setEnabled(SelectedRow(list) >= 0);
}

bool Preferences::lbPipeSize_CellClick(prefs::PipeList* list, int, int, int, int) {
    Deref(bbPipeSizeDel).setEnabled(SelectedRow(list) >= 0);
    return false;
}

void Preferences::bbPipeSizeAdd_Action(QPushButton*) {
    PipeType& type = SelectedPipeType();
    type.Size << QStringLiteral("NewSize");
    type.ID << QStringLiteral("0");
    PopulatePipeSizes();
    OpenNewRow(lbPipeSize, Deref(lbPipeSize).rowCount() - 1);
}

void Preferences::bbPipeSizeDel_Action(QPushButton*) {
    PipeType& type = SelectedPipeType();
    const int row = SelectedRow(lbPipeSize);
    At(type.Size, row);
    At(type.ID, row);
    type.Size.removeAt(row);
    type.ID.removeAt(row);
    PopulatePipeSizes();
    RemergePipeClasses();
}

void Preferences::lbPipeSize_CellTextChange(prefs::PipeList* list, int row, int) {
    Err::Guard(QStringLiteral("Prefs-lbPipeSize-CellTextChange"), [this, list, row] {
        PipeType& type = SelectedPipeType();
        At(type.Size, row) = CellText(list, row, 0);
        At(type.ID, row) = CellText(list, row, 1);
        RemergePipeClasses();
    });
}

bool Preferences::lbPipeSize_DragReorderRows(prefs::PipeList*, int newPosition, int) {
    return Err::GuardOr(false, QStringLiteral("Prefs-lbPipeSize-DragReorderRow"), [this, newPosition] {
        if (newPosition < 0) return true;
        PipeType& type = SelectedPipeType();
        // Size and inside diameter move together.
        At(type.ID, OldPosition);
        At(type.ID, newPosition);
        Shift(type.Size, static_cast<qsizetype>(OldPosition), newPosition);
        Shift(type.ID, static_cast<qsizetype>(OldPosition), newPosition);
        return false;
    });
}

// An inside diameter of 0 (or none) is red: the size is left out of the pop-ups.
bool Preferences::lbPipeSize_CellBackgroundPaint(prefs::PipeList* list, QPainter& g, int row, int column) {
    if (column != 1 || row > Deref(list).rowCount() - 1) return false;
    const double v = LeadingNumber(CellText(list, row, column));
    const QRect cell(QPoint(0, 0), list->visualRect(list->model()->index(row, column)).size());
    g.fillRect(cell, v == 0 ? QColor(255, 0, 0) : QColor(255, 255, 255));
    return false;
}

// ---- Keys of a cell being edited (sizes and coefficients) ----

bool Preferences::lbPipeCoeff_CellKeyDown(prefs::PipeList* list, int row, int column, const QString& key) {
    const int c = key.isEmpty() ? 0 : key.at(0).unicode();
    using namespace KeyCode;
    // Escape ends editing as in any list (the text is written back already).
    constexpr int kEscape = 27;
    if (c == kPoint || (c >= '0' && c <= '9') || c == kBackspace || c == kDelete ||
        (c >= kLeft && c <= kDown) || c == kEscape)
        return false;
    // Return (and the keypad's Enter) ends the edit: the list's own handling writes the text back
    // and closes the editor, so no cell is left open to catch what is typed next.
    if (c == kReturn || c == 3) return false;
    if (c == kTab) {
        // Editing goes on in the other cell of the row, once this key is done with.
        const int other = column == 0 ? 1 : 0;
        QPointer<prefs::PipeList> target(list);
        QMetaObject::invokeMethod(
            list,
            [target, row, other] {
                if (!target || row >= target->rowCount()) return;
                // The other cell becomes the current one; which row is selected (for the
                // coefficients: which one is current) stays the user's choice.
                target->selectionModel()->setCurrentIndex(target->model()->index(row, other),
                                                          QItemSelectionModel::NoUpdate);
                if (QTableWidgetItem* item = target->item(row, other)) target->editItem(item);
            },
            Qt::QueuedConnection);
        return true;
    }
    return column != 0;
}
bool Preferences::lbPipeSize_CellKeyDown(prefs::PipeList* l, int r, int c, const QString& k) {
    return lbPipeCoeff_CellKeyDown(l, r, c, k);
}

// ---- Coefficients ----

void Preferences::lbPipeCoeff_CellTextChange(prefs::PipeList* list, int row, int) {
    Err::Guard(QStringLiteral("Prefs-lbPipeCoeff-CellTextChange"), [this, list, row] {
        PipeClassType& pipes = Deref(TempPipeData);
        At(pipes.PipeCoeff_Names, row) = CellText(list, row, 0);
        At(pipes.PipeCoeff_Values, row) = CellText(list, row, 1);
        SyncUserCoeffs();
        // The current coefficient is the selected row's: it follows the row's edits, so that OK
        // commits what the row shows.
        if (LoadFlag && row == SelectedRow(list)) MakeCurrentCoeff(row);
    });
}

bool Preferences::lbPipeCoeff_CellClick(prefs::PipeList*, int row, int, int, int) {
    return Err::GuardOr(false, QStringLiteral("Prefs-lbPipeCoeff-CellClick"), [this, row] {
        MakeCurrentCoeff(row);
        Deref(bbPipeCoeffDel).setEnabled(row > MaxDefaultCoeffs);
        return false;
    });
}

void Preferences::bbPipeCoeffAdd_Action(QPushButton*) {
    PipeClassType& pipes = Deref(TempPipeData);
    pipes.PipeCoeff_Names << QStringLiteral("New Coeff");
    pipes.PipeCoeff_Values << QStringLiteral("0");
    SyncUserCoeffs();
    PopulatePipeCoeff();
    // The new row becomes the current coefficient only when the user chooses it.
    OpenNewRow(lbPipeCoeff, Deref(lbPipeCoeff).rowCount() - 1);
}

void Preferences::bbPipeCoeffDel_Action(QPushButton*) {
    const int row = SelectedRow(lbPipeCoeff);
    if (row <= MaxDefaultCoeffs) return;
    PipeClassType& pipes = Deref(TempPipeData);
    At(pipes.PipeCoeff_Values, row);
    pipes.PipeCoeff_Names.removeAt(row);
    pipes.PipeCoeff_Values.removeAt(row);
    SyncUserCoeffs();
    // The deleted row was the current coefficient: the first other row of its name takes its
    // place, else "Default".
    PrefType& general = Deref(PrefsTemp[0]);
    qsizetype same = -1;
    for (qsizetype i = 0; i < pipes.PipeCoeff_Names.size(); ++i) {
        if (!Text::SameText(pipes.PipeCoeff_Names.at(i), general.PipeCoeff_CurrentName)) continue;
        if (pipes.PipeCoeff_Values.value(i) == general.PipeCoeff_CurrentValue) {
            same = i; // the current row is still there
            break;
        }
        if (same < 0) same = i;
    }
    const qsizetype takes = same < 0 ? 0 : same;
    general.PipeCoeff_CurrentName = pipes.PipeCoeff_Names.value(takes);
    general.PipeCoeff_CurrentValue = pipes.PipeCoeff_Values.value(takes);
    PopulatePipeCoeff();
}

// Values outside the usual range of the Hazen-Williams C (100 to 200) are yellow.
bool Preferences::lbPipeCoeff_CellBackgroundPaint(prefs::PipeList* list, QPainter& g, int row, int column) {
    if (column != 1 || row > Deref(list).rowCount() - 1) return false;
    const double v = LeadingNumber(CellText(list, row, column));
    const QRect cell(QPoint(0, 0), list->visualRect(list->model()->index(row, column)).size());
    g.fillRect(cell, v < 100 || v > 200 ? QColor(255, 232, 0) : QColor(255, 255, 255));
    return false;
}

QString Preferences::InvalidCoefficientRow() const {
    const PipeClassType& pipes = Deref(TempPipeData);
    const PrefType& general = Deref(PrefsTemp[0]);
    const auto positive = [](const QString& text) {
        bool ok = false;
        const double v = text.trimmed().toDouble(&ok);
        return ok && std::isfinite(v) && v > 0;
    };
    for (qsizetype i = 0; i < pipes.PipeCoeff_Values.size(); ++i)
        if (!positive(pipes.PipeCoeff_Values.at(i)))
            return pipes.PipeCoeff_Names.value(i) + QStringLiteral(" / ") + pipes.PipeCoeff_Values.at(i);
    if (!positive(general.PipeCoeff_CurrentValue))
        return general.PipeCoeff_CurrentName + QStringLiteral(" / ") + general.PipeCoeff_CurrentValue;
    return QString();
}

} // namespace kestrolane
