// The design of the Preferences window: its 114 controls in the order in which the window makes
// them (later controls lie above earlier ones where they overlap), in four creation groups, each
// with its design settings and the handlers its events are bound to. Positions are window
// coordinates (the client area's top left corner), also for controls inside a tab page or a group
// box. Settings that a row leaves out take the shared value of its kind (Shared* below).
//
// Each control is made, named, placed and given its settings first; only then does its binder
// store it in its pointer (or set) and connect its events, so building runs no handler.

#include <QApplication>
#include <QCursor>
#include <QHeaderView>
#include <QKeyEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include <type_traits>

#include "model/runtime_exception.h"
#include "platform/control_factory.h"
#include "platform/numeric_keys.h"
#include "platform/window_fit.h"
#include "prefs/window/preferences.h"

namespace kestrolane {
namespace {

using P = Preferences;
using C = PreferencesControls;

// A row's kind decides which class MakeControl builds and which shared face, text size and
// boldness the row falls back on. MakeGroup also checks two kinds: a GroupBox or TabPanel row
// becomes a container that later rows may name as their parent.
enum class Kind {
    TabPanel,
    GroupBox,
    Label,
    TextField,
    PopupMenu,
    ComboBox,
    CheckBox,
    OptionButton,
    Separator,
    PushButton,
    BevelButton,
    ListBox,
};

using controls::Face;
using controls::Flag;

using Binder = void (*)(P&, QWidget*);

// One control of the design (platform/control_factory.h), with the settings only the
// Preferences window's controls have. A caption is right aligned unless its row says 0 (left).
struct Row : controls::ControlRow<Row, Kind, Binder> {
    using ControlRow::ControlRow;

    // Each setter assigns its field and then, through the comma operator, returns the row itself.
    // This is what lets a design row chain settings after its constructor, as in
    // .Index(1).HelpTag(...).
    Row& Multiline(bool v) { return multiline = v, *this; }
    Row& Value(bool v) { return value = v, *this; }
    Row& HelpTag(const char* v) { return helpTag = v, *this; }
    Row& ColumnsResizable(bool v) { return resizable = v, *this; }
    Row& RowsDraggable(bool v) { return draggable = v, *this; }
    Row& SelectionRequired(bool v) { return selectionRequired = v, *this; }

    // Labels wrap their caption unless the row says Multiline(false), as the one-line headings and
    // the unit-switch captions do. MakeControl hands this flag to SetUpCaption.
    bool multiline = true;
    // Only the CheckBox and OptionButton cases in MakeControl read this field, through setChecked.
    // That happens before the binder connects toggled, so a ticked default runs no Action.
    bool value = false; // check box ticked, option button selected
    // An empty tag means no tooltip: MakeControl tests only its first character before calling
    // setToolTip.
    const char* helpTag = "";
    // True gives the list's header interactive section borders; false fixes them, as the
    // one-column lbPipeType row asks.
    bool resizable = true;
    // Handed to PipeList::SetRowsDraggable. Only lbPipeType and lbPipeSize set it, and they are
    // the two lists whose binders install dragRow and dragReorderRows.
    bool draggable = false;
    // Handed to PipeList::SetSelectionRequired; lbPipeCoeff and lbPipeType set it, lbPipeSize does
    // not.
    bool selectionRequired = false;
};

// ---- Binders: store the control, then connect its events to the window's handlers ----

template <class T> T* As(QWidget* widget) {
    // dynamic_cast yields null when the widget is not a T. The exception names the control by its
    // object name, so a design row whose kind does not match its member's class fails at build
    // time.
    auto* typed = dynamic_cast<T*>(widget);
    if (!typed)
        throw IllegalCastException(
            QStringLiteral("Control %1 has the wrong class").arg(widget->objectName()));
    return typed;
}

// Runs a function for one kind of event of a control; the function answers whether the event is
// taken (a key held back).
class EventHook : public QObject {
public:
    // The hook is the control's child, so it is destroyed with the control. It watches the control
    // through the event filter it installs on itself.
    EventHook(QObject* control, QEvent::Type type, std::function<bool(QEvent*)> run)
        : QObject(control), type_(type), run_(std::move(run)) {
        control->installEventFilter(this);
    }

protected:
    // Returning true swallows the event. That happens only for the chosen type and only when run_
    // says so; every other event reaches the control unchanged.
    bool eventFilter(QObject*, QEvent* event) override { return event->type() == type_ && run_(event); }

private:
    // The one event type this hook acts on: KeyPress for the key handlers, FocusOut for the
    // lost-focus handler.
    QEvent::Type type_;
    std::function<bool(QEvent*)> run_;
};

// The key text the key handlers see, or the empty text for a key they leave to the control (a
// clipboard or undo shortcut, a key without text).
QString HandlerKey(QEvent* event) {
    // Only the KeyPress hooks in Field and Combo call this function, so the event is always a
    // QKeyEvent here.
    const auto& key = static_cast<const QKeyEvent&>(*event);
    // An empty result makes those hooks skip the handler and let the key through. Copy, paste and
    // undo therefore keep working even in fields whose handlers hold back every key of the wrong
    // kind.
    return IsClipboardOrUndo(key) ? QString() : KeyText(key);
}

// The control's class comes from the member's declared pointer type: a QLineEdit* member gives
// QLineEdit. The widget is cast through As, written into the member and returned typed, so each
// binder can connect that class's signals.
template <auto Member> auto* Store(P& w, QWidget* widget) {
    using T = std::remove_pointer_t<std::remove_reference_t<decltype(w.*Member)>>;
    return w.*Member = As<T>(widget);
}

// Labels, group boxes, the tab panel and the separator have no handlers; they are only stored.
template <auto Member> void Plain(P& w, QWidget* widget) {
    Store<Member>(w, widget);
}

// A key press is offered to the _KeyDown handler, and its true answer holds the key back.
// textChanged fires for text set by code as well as typed text, so _TextChange also runs when the
// window fills the field.
template <auto Member, auto KeyDown, auto TextChange> void Field(P& w, QWidget* widget) {
    QLineEdit* field = Store<Member>(w, widget);
    new EventHook(field, QEvent::KeyPress, [&w, field](QEvent* e) {
        const QString key = HandlerKey(e);
        // The empty-key test comes first, so the handler is never asked about a shortcut or a key
        // without text.
        return !key.isEmpty() && (w.*KeyDown)(field, key);
    });
    // The window is the context object, so the connection ends when the window is destroyed.
    QObject::connect(field, &QLineEdit::textChanged, &w, [&w, field] { (w.*TextChange)(field); });
}

// Popups take no typing, so only a change of the current index is bound. That signal also carries
// -1 when the list is emptied, which StoreChoice filters out.
template <auto Member, auto Change> void Popup(P& w, QWidget* widget) {
    MenuBox* menu = Store<Member>(w, widget);
    QObject::connect(menu, &QComboBox::currentIndexChanged, &w, [&w, menu] { (w.*Change)(menu); });
}

// A combo box gets five bindings: keys on both the box and its edit line, edit-text changes, focus
// loss and list picks. That is why KL_COMBO needs all four handler names.
template <auto Member, auto KeyDown, auto TextChanged, auto LostFocus, auto Change>
void Combo(P& w, QWidget* widget) {
    MenuBox* box = Store<Member>(w, widget);
    // The combo box has the focus and hands keys to its edit line; a key may also reach the
    // edit line directly.
    for (QObject* target : {static_cast<QObject*>(box), static_cast<QObject*>(box->lineEdit())})
        new EventHook(target, QEvent::KeyPress, [&w, box](QEvent* e) {
            const QString key = HandlerKey(e);
            return !key.isEmpty() && (w.*KeyDown)(box, key);
        });
    // editTextChanged fires on every edit of the line, and also when picking an item replaces the
    // text. So a pick may reach both the _TextChanged handler and the _Change handler.
    QObject::connect(box, &QComboBox::editTextChanged, &w, [&w, box] { (w.*TextChanged)(box); });
    // The hook returns false, so the box still handles its own focus loss after the handler has
    // stored its text.
    new EventHook(box, QEvent::FocusOut, [&w, box](QEvent*) {
        (w.*LostFocus)(box);
        return false;
    });
    // This is a pick from the list. The _Change handlers check LoadFlag and an index of at least 0
    // before storing.
    QObject::connect(box, &QComboBox::currentIndexChanged, &w, [&w, box] { (w.*Change)(box); });
}

// toggled fires for setChecked as well as for clicks, so the Action also runs when the window sets
// the box from the working copy.
template <auto Member, auto Action> void Check(P& w, QWidget* widget) {
    QCheckBox* box = Store<Member>(w, widget);
    QObject::connect(box, &QCheckBox::toggled, &w, [&w, box] { (w.*Action)(box); });
}

// clicked fires once per completed press and release over the button; the Action is passed the
// button itself.
template <auto Member, auto Action> void Button(P& w, QWidget* widget) {
    QPushButton* button = Store<Member>(w, widget);
    QObject::connect(button, &QPushButton::clicked, &w, [&w, button] { (w.*Action)(button); });
}

// A member joins its set at its own index; its Action is raised when it becomes selected.
template <auto Set, auto Action> void SetMember(P& w, QWidget* widget) {
    using Member = std::remove_pointer_t<decltype((w.*Set)(0))>;
    // The member's class is the pointer type that the set's call operator returns for an index.
    // The widget is cast to that class before it is added to the set.
    Member* member = As<Member>(widget);
    (w.*Set).Add(member);
    // In a group of exclusive option buttons, one switch raises toggled twice: false for the old
    // button and true for the new one. Testing selected runs the Action once, for the new button
    // only.
    QObject::connect(member, &QRadioButton::toggled, &w, [&w, member](bool selected) {
        if (selected) (w.*Action)(member);
    });
}

// The part all three pipe lists share: a selection change, a cell edit reported through the list's
// cellTextChange callback, and a header click that passes the clicked column to the sort handler.
template <auto Member, auto Change, auto CellTextChange, auto SortColumn>
prefs::PipeList* BindList(P& w, QWidget* widget) {
    // The list is returned so the per-list binders below can add the hooks only their list has.
    prefs::PipeList* list = Store<Member>(w, widget);
    QObject::connect(list, &QTableWidget::itemSelectionChanged, &w, [&w, list] { (w.*Change)(list); });
    list->cellTextChange = [&w, list](int row, int column) { (w.*CellTextChange)(list, row, column); };
    QObject::connect(list->horizontalHeader(), &QHeaderView::sectionClicked, &w,
                     [&w, list](int column) { (w.*SortColumn)(list, column); });
    return list;
}

// The place of a click within its cell.
QPoint InCell(prefs::PipeList* list, int row, int column) {
    // This uses the cursor's position when the signal is handled, not a position carried by the
    // click. It is mapped into the viewport and then made relative to the cell. For example, a
    // cursor at viewport point (130, 45) over a cell whose rectangle starts at (120, 40) gives
    // (10, 5).
    const QPoint at = list->viewport()->mapFromGlobal(QCursor::pos());
    return at - list->visualRect(list->model()->index(row, column)).topLeft();
}

// The coefficient list also gets cell clicks with their place in the cell, a cell background
// painter and a cell key handler. It gets no drag hooks, and its row sets no RowsDraggable.
void BindPipeCoeff(P& w, QWidget* widget) {
    auto* list = BindList<&C::lbPipeCoeff, &P::lbPipeCoeff_Change, &P::lbPipeCoeff_CellTextChange,
                          &P::lbPipeType_SortColumn>(w, widget);
    QObject::connect(list, &QTableWidget::cellClicked, &w, [&w, list](int row, int column) {
        const QPoint at = InCell(list, row, column);
        w.lbPipeCoeff_CellClick(list, row, column, at.x(), at.y());
    });
    list->cellBackgroundPaint = [&w, list](QPainter& g, int row, int column) {
        return w.lbPipeCoeff_CellBackgroundPaint(list, g, row, column);
    };
    list->cellKeyDown = [&w, list](int row, int column, const QString& key) {
        return w.lbPipeCoeff_CellKeyDown(list, row, column, key);
    };
}

// The type list can have its rows dragged into a new order, but it gets no cell click, paint or
// cell key hooks.
void BindPipeType(P& w, QWidget* widget) {
    auto* list = BindList<&C::lbPipeType, &P::lbPipeType_Change, &P::lbPipeType_CellTextChange,
                          &P::lbPipeType_SortColumn>(w, widget);
    // Both drag callbacks pass the window handlers' answers back to the list, which asks them
    // while a row is dragged.
    list->dragRow = [&w, list](int row) { return w.lbPipeType_DragRow(list, row); };
    list->dragReorderRows = [&w, list](int to, int parent) {
        return w.lbPipeType_DragReorderRows(list, to, parent);
    };
}

// The size list gets every hook: drag reordering like the type list, plus clicks, painting and
// cell keys like the coefficient list.
void BindPipeSize(P& w, QWidget* widget) {
    auto* list = BindList<&C::lbPipeSize, &P::lbPipeSize_Change, &P::lbPipeSize_CellTextChange,
                          &P::lbPipeSize_SortColumn>(w, widget);
    QObject::connect(list, &QTableWidget::cellClicked, &w, [&w, list](int row, int column) {
        const QPoint at = InCell(list, row, column);
        w.lbPipeSize_CellClick(list, row, column, at.x(), at.y());
    });
    list->dragRow = [&w, list](int row) { return w.lbPipeSize_DragRow(list, row); };
    list->dragReorderRows = [&w, list](int to, int parent) {
        return w.lbPipeSize_DragReorderRows(list, to, parent);
    };
    list->cellBackgroundPaint = [&w, list](QPainter& g, int row, int column) {
        return w.lbPipeSize_CellBackgroundPaint(list, g, row, column);
    };
    list->cellKeyDown = [&w, list](int row, int column, const QString& key) {
        return w.lbPipeSize_CellKeyDown(list, row, column, key);
    };
}

// Each macro expands to two constructor arguments: the control's name as a string and its binder,
// made for that member and for the handlers named by suffix. A handler missing under its expected
// name is a compile error, not a silent gap.
#define KL_PLAIN(n) #n, &Plain < &C::n>
#define KL_FIELD(n) #n, &Field < &C::n, &P::n##_KeyDown, &P::n##_TextChange>
#define KL_POPUP(n) #n, &Popup < &C::n, &P::n##_Change>
// The four handler suffixes must all exist on Preferences for each combo box, even where one
// handler only forwards to another.
#define KL_COMBO(n)                                                                                          \
#n, &Combo < &C::n, &P::n##_KeyDown, &P::n##_TextChanged, &P::n##_LostFocus, &P::n##_Change>
#define KL_CHECK(n) #n, &Check < &C::n, &P::n##_Action>
#define KL_BUTTON(n) #n, &Button < &C::n, &P::n##_Action>
// Here the name is the set's name, so every option button of a set uses the same KL_MEMBER(name);
// MakeMember picks the button's class by that name.
#define KL_MEMBER(n) #n, &SetMember < &C::n, &P::n##_Action>

using K = Kind;
// Short names for the rows' Bold(...) settings; controls::Resolve decides between them and the
// kind's SharedBold.
constexpr Flag Yes = Flag::Yes;
constexpr Flag No = Flag::No;

// The design lists.
constexpr const char* kSizes =
    "0.50\n0.75\n1.00\n1.25\n1.50\n2.00\n2.50\n3.00\n3.50\n4.00\n5.00\n6.00\n8.00\n10.0\n12.0";
// Items are separated by newlines. Rows pass these lists to List, and MakeControl splits them into
// items through controls::DesignList.
constexpr const char* kClasses = "40\n80\n125\n160\n200\n315";
constexpr const char* kValves = "None\n7202\n7203\n7204\n7405\n7406\n9202\n9203\n9204\n9405\n9406";
constexpr const char* kFlowmeters = "None\n0.625\n0.75\n1.0\n1.5\n2.0";
constexpr const char* kDischSizes = "1.00\n1.25\n1.50\n2.00";

// The Pressurized and Non-Pressurized pages both use these tags: GroupBox3 and GroupBox4 show the
// first, and each page's two unit option buttons show the other two.
constexpr const char* kUnitSwitchTag = "You may set defaults for both Metric and US Units.  Click the radio "
                                       "button to switch between Metric and US Units.";
constexpr const char* kMetricDefaultsTag =
    "Selecting this radio button will display the defaults for Metric units (meters/Liters).";
constexpr const char* kUSDefaultsTag =
    "Selecting this radio button will display the defaults for US units (feet/gallons).";

// clang-format off
// Creation numbers 0 to 29.
const Row kGroup0[] = {
    Row(KL_PLAIN(TabPanel1), K::TabPanel, nullptr, 0, 19, 14, 662, 430).List("General\nPressurized\nNon-Pressurized\nPipes").TabIndex(7),
    Row(KL_PLAIN(GroupBox1), K::GroupBox, "TabPanel1", 1, 43, 236, 615, 47, "Update Checking"),
    Row(KL_CHECK(cbUpdate), K::CheckBox, "GroupBox1", 1, 56, 257, 291, 20, "Automatically check for updates on start")
        .HelpTag("If you check this box, Kestrolane will automatically check to see if there are any updates.  An Internet connection is required for this to work."),
    Row(KL_PLAIN(fraParameters), K::GroupBox, "TabPanel1", 2, 43, 59, 615, 328, "Default Input Parameters"),
    Row(KL_FIELD(efPManifoldLength), K::TextField, "fraParameters", 2, 260, 304, 60, 19, "0.00"),
    Row(KL_FIELD(efPManifoldLift), K::TextField, "fraParameters", 2, 556, 88, 60, 19, "0.00").TabIndex(2),
    Row(KL_FIELD(efPAddon), K::TextField, "fraParameters", 2, 556, 331, 60, 19, "0.00").TabIndex(5),
    Row(KL_POPUP(pmPLateralSize), K::PopupMenu, "fraParameters", 2, 556, 196, 60, 21).List(kSizes).TabIndex(6),
    Row(KL_POPUP(pmPFlowmeter), K::PopupMenu, "fraParameters", 2, 556, 304, 60, 21).List(kFlowmeters).TabIndex(7),
    Row(KL_POPUP(pmPTransSizePreV), K::PopupMenu, "fraParameters", 2, 260, 169, 60, 21).List(kSizes).TabIndex(10),
    Row(KL_POPUP(pmPManifoldPC), K::PopupMenu, "fraParameters", 2, 260, 331, 60, 21).List(kClasses).TabIndex(11),
    Row(KL_POPUP(pmPValveModel), K::PopupMenu, "fraParameters", 2, 260, 196, 60, 21).List(kValves).TabIndex(13),
    Row(KL_POPUP(pmPLateralPC), K::PopupMenu, "fraParameters", 2, 556, 169, 60, 21).List(kClasses).TabIndex(14),
    Row(KL_PLAIN(stPManifoldLength), K::Label, "fraParameters", 2, 54, 306, 200, 16, "Manifold Length (feet)").TabIndex(33),
    Row(KL_PLAIN(stPManifoldLift), K::Label, "fraParameters", 2, 350, 90, 200, 17, "Lift to Manifold (feet)").TabIndex(37),
    Row(KL_PLAIN(stPValveModel), K::Label, "fraParameters", 2, 54, 198, 200, 16, "Distributing Valve Model").TabIndex(38),
    Row(KL_PLAIN(stPLateralPC), K::Label, "fraParameters", 2, 350, 171, 200, 17, "Lateral Pipe Class/Schedule").TabIndex(39),
    Row(KL_PLAIN(stPLateralSize), K::Label, "fraParameters", 2, 350, 198, 200, 17, "Lateral Line Size (inches)").TabIndex(40),
    Row(KL_PLAIN(stPAddon), K::Label, "fraParameters", 2, 350, 333, 200, 17, "'Add-on' Friction Losses (feet)").TabIndex(44),
    Row(KL_PLAIN(stPFlowmeter), K::Label, "fraParameters", 2, 350, 306, 200, 17, "Flow Meter (inches)").TabIndex(45),
    Row(KL_PLAIN(stPDischSize), K::Label, "fraParameters", 2, 54, 90, 200, 16, "Discharge Assembly Size (inches)").TabIndex(46),
    Row(KL_POPUP(pmPDischSize), K::PopupMenu, "fraParameters", 2, 260, 88, 60, 21).List(kDischSizes).TabIndex(8),
    Row(KL_COMBO(cboPOrificeSize), K::ComboBox, "fraParameters", 2, 556, 223, 60, 19).List("1/16\n3/32\n1/8\n5/32\n3/16\n7/32\n1/4").TabIndex(51),
    Row(KL_COMBO(cboPOrificeSpacing), K::ComboBox, "fraParameters", 2, 556, 275, 60, 19).List("1.0\n1.5\n2.0\n2.5\n3.0\n3.5\n4.0").TabIndex(54),
    Row(KL_PLAIN(stPOrificeSpacing), K::Label, "fraParameters", 2, 350, 279, 200, 17, "Orifice Spacing (feet)").TabIndex(55),
    Row(KL_COMBO(cboPResidualHead), K::ComboBox, "fraParameters", 2, 556, 248, 60, 19).List("1.0\n2.0\n3.0\n4.0\n5.0").TabIndex(57),
    Row(KL_PLAIN(stPResidualHead), K::Label, "fraParameters", 2, 350, 252, 200, 17, "Residual Head at Last Orifice (feet)").TabIndex(58),
    Row(KL_FIELD(efPTransLenPreV), K::TextField, "fraParameters", 2, 260, 115, 60, 19, "0.00").TabIndex(60),
    Row(KL_PLAIN(stPLateralLength), K::Label, "fraParameters", 2, 350, 146, 200, 17, "Lateral Length (feet)").TabIndex(41),
    Row(KL_FIELD(efPLateralLength), K::TextField, "fraParameters", 2, 556, 142, 60, 19, "0.00").TabIndex(3),
};

// Creation numbers 30 to 59.
const Row kGroup1[] = {
    Row(KL_POPUP(pmPTransPCPostV), K::PopupMenu, "fraParameters", 2, 260, 250, 60, 21).List(kClasses).TabIndex(63),
    Row(KL_FIELD(efPTransLenPostV), K::TextField, "fraParameters", 2, 260, 223, 60, 19, "0.00").TabIndex(69),
    Row(KL_FIELD(efPLateralsPerCell), K::TextField, "fraParameters", 2, 556, 115, 60, 19, "0").TabIndex(70),
    Row(KL_PLAIN(stPLateralsPerCell), K::Label, "fraParameters", 2, 350, 119, 200, 17, "Number of Laterals per Cell").TabIndex(71),
    Row(KL_POPUP(pmPTransPCPreV), K::PopupMenu, "fraParameters", 2, 260, 142, 60, 21).List(kClasses).TabIndex(73),
    Row(KL_PLAIN(stPTransPCPreV), K::Label, "fraParameters", 2, 54, 144, 200, 16, "Transport Pipe Class/Schedule").TabIndex(74),
    Row(KL_PLAIN(stPTransPCPostV), K::Label, "fraParameters", 2, 54, 252, 200, 16, "Transport Pipe Class/Schedule").TabIndex(75),
    Row(KL_PLAIN(stPTransSizePostV), K::Label, "fraParameters", 2, 54, 279, 200, 16, "Transport Line Size (inches)").TabIndex(77),
    Row(KL_POPUP(pmPTransSizePostV), K::PopupMenu, "fraParameters", 2, 260, 277, 60, 21).List(kSizes).TabIndex(78),
    Row(KL_PLAIN(stPOrificeSize), K::Label, "fraParameters", 2, 350, 227, 200, 17, "Orifice Size (inches)").TabIndex(80),
    Row(KL_FIELD(efPAddonLbl), K::TextField, "fraParameters", 2, 477, 358, 139, 19, "'Add-On' Friction Losses").TabIndex(81),
    Row(KL_PLAIN(stPAddonLbl), K::Label, "fraParameters", 2, 350, 360, 118, 17, "'Add-on' Label").TabIndex(82),
    Row(KL_PLAIN(fraParameters1), K::GroupBox, "TabPanel1", 3, 43, 59, 615, 328, "Default Input Parameters"),
    Row(KL_FIELD(efNPTransLenPreV), K::TextField, "fraParameters1", 3, 260, 115, 60, 19, "0.00"),
    Row(KL_FIELD(efNPAddon), K::TextField, "fraParameters1", 3, 556, 115, 60, 19, "0.00").TabIndex(3),
    Row(KL_POPUP(pmNPFlowmeter), K::PopupMenu, "fraParameters1", 3, 556, 88, 60, 19).List(kFlowmeters).TabIndex(4),
    Row(KL_POPUP(pmNPDischSize), K::PopupMenu, "fraParameters1", 3, 260, 88, 60, 19).List(kDischSizes).TabIndex(5),
    Row(KL_POPUP(pmNPTransPCPreV), K::PopupMenu, "fraParameters1", 3, 260, 142, 60, 19).List(kClasses).TabIndex(6),
    Row(KL_POPUP(pmNPTransSizePreV), K::PopupMenu, "fraParameters1", 3, 260, 169, 60, 19).List(kSizes).TabIndex(7),
    Row(KL_POPUP(pmNPValveModel), K::PopupMenu, "fraParameters1", 3, 260, 196, 60, 19).List(kValves).TabIndex(8),
    Row(KL_PLAIN(stNPTransPCPreV), K::Label, "fraParameters1", 3, 54, 144, 200, 16, "Transport Pipe Class/Schedule").TabIndex(15),
    Row(KL_PLAIN(stNPTransSizePreV), K::Label, "fraParameters1", 3, 54, 171, 200, 16, "Transport Line Size (inches)").TabIndex(16),
    Row(KL_PLAIN(stNPTransLenPreV), K::Label, "fraParameters1", 3, 54, 118, 200, 16, "Transport Length Before Valve (feet)").TabIndex(17),
    Row(KL_PLAIN(stNPValveModel), K::Label, "fraParameters1", 3, 54, 198, 200, 16, "Distributing Valve Model").TabIndex(19),
    Row(KL_PLAIN(stNPAddon), K::Label, "fraParameters1", 3, 350, 117, 200, 16, "'Add-on' Friction Losses (feet)").TabIndex(21),
    Row(KL_PLAIN(stNPFlowmeter), K::Label, "fraParameters1", 3, 350, 90, 200, 16, "Flow Meter (inches)").TabIndex(22),
    Row(KL_PLAIN(stNPDischSize), K::Label, "fraParameters1", 3, 54, 90, 200, 16, "Discharge Assembly Size (inches)").TabIndex(23),
    Row(KL_PLAIN(stNPTransLenPostv), K::Label, "fraParameters1", 3, 54, 225, 200, 16, "Transport Length After Valve (feet)").TabIndex(25),
    Row(KL_FIELD(efNPTransLenPostV), K::TextField, "fraParameters1", 3, 260, 223, 60, 19, "0.00").TabIndex(26),
    Row(KL_PLAIN(stNPTransPCPostV), K::Label, "fraParameters1", 3, 54, 252, 200, 16, "Transport Pipe Class/Schedule").TabIndex(28),
};

// Creation numbers 60 to 89.
const Row kGroup2[] = {
    Row(KL_POPUP(pmNPTransPCPostV), K::PopupMenu, "fraParameters1", 3, 260, 250, 60, 19).List(kClasses).TabIndex(29),
    Row(KL_PLAIN(stNPTransSizePostV), K::Label, "fraParameters1", 3, 54, 279, 200, 16, "Transport Line Size (inches)").TabIndex(30),
    Row(KL_POPUP(pmNPTransSizePostV), K::PopupMenu, "fraParameters1", 3, 260, 277, 60, 19).List(kSizes).TabIndex(31),
    Row(KL_FIELD(efNPDischargeLift), K::TextField, "fraParameters1", 3, 260, 304, 60, 19, "0.00").TabIndex(34),
    Row(KL_PLAIN(stNPManifoldLift), K::Label, "fraParameters1", 3, 54, 306, 200, 16, "Lift to Discharge (feet)").TabIndex(35),
    Row(KL_FIELD(efNPDesignFlow), K::TextField, "fraParameters1", 3, 260, 331, 60, 19, "0.00").TabIndex(37),
    Row(KL_PLAIN(stNPDesignFlowRate), K::Label, "fraParameters1", 3, 54, 333, 200, 16, "Design Flow Rate (gpm)").TabIndex(38),
    Row(KL_PLAIN(stNPAddonLbl), K::Label, "fraParameters1", 3, 350, 144, 118, 17, "'Add-on' Label").TabIndex(39),
    Row(KL_FIELD(efNPAddonLbl), K::TextField, "fraParameters1", 3, 477, 142, 139, 19, "'Add-On' Friction Losses").TabIndex(40),
    Row(KL_PLAIN(GroupBox2), K::GroupBox, "TabPanel1", 1, 43, 177, 615, 47, "Metric Units").TabIndex(2),
    Row(KL_CHECK(cbMetricFlag), K::CheckBox, "GroupBox2", 1, 56, 198, 291, 20, "Use Metric units")
        .HelpTag("Checking this box change all parameters, calculations and charts to use metric units."),
    Row(KL_PLAIN(GroupBox4), K::GroupBox, "TabPanel1", 3, 43, 399, 615, 33).TabIndex(1).TextFont(Face::System).Bold(No).HelpTag(kUnitSwitchTag),
    Row(KL_MEMBER(rbNPUSMetric), K::OptionButton, "GroupBox4", 3, 448, 405, 100, 20, "Metric Units").Index(1).HelpTag(kMetricDefaultsTag),
    Row(KL_MEMBER(rbNPUSMetric), K::OptionButton, "GroupBox4", 3, 337, 405, 100, 20, "US Units").Index(0).TabIndex(1).HelpTag(kUSDefaultsTag),
    Row(KL_PLAIN(StaticText2), K::Label, "GroupBox4", 3, 54, 405, 254, 20, "Switch between defaults for US or Metric units:").TabIndex(2).TextAlign(0).Multiline(false),
    Row(KL_PLAIN(StaticText3), K::Label, "TabPanel1", 4, 44, 62, 100, 20, "Pipe Types").TabIndex(2).Bold(Yes).TextAlign(0).Multiline(false),
    Row(KL_PLAIN(StaticText4), K::Label, "TabPanel1", 4, 189, 62, 100, 20, "Pipe Sizes").TabIndex(3).Bold(Yes).TextAlign(0).Multiline(false),
    Row(KL_PLAIN(StaticText6), K::Label, "TabPanel1", 4, 351, 79, 302, 85,
        "You may add additional pipe types and sizes that will appear in the pull down menus.\n\n"
        "To edit a value, click on the row, and then click again on the value.  You will need to enter a type before you can add new sizes.")
        .TabIndex(26).TextAlign(0),
    Row(KL_MEMBER(rbUSMetricPipe), K::OptionButton, "TabPanel1", 4, 494, 190, 118, 20, "Metric Pipe Sizes").Index(1).TabIndex(27),
    Row(KL_PLAIN(Separator1), K::Separator, "TabPanel1", 4, 29, 263, 642, 5).TabIndex(28),
    Row(KL_PLAIN(StaticText7), K::Label, "TabPanel1", 4, 351, 305, 288, 83,
        "You may select a different pipe coefficient to use in the head loss calculations, or add your own.\n\n"
        "To edit a value, click on the row, and then click again on the value. You may only edit your own added values.")
        .TabIndex(29).TextAlign(0),
    Row(KL_MEMBER(rbUSMetricPipe), K::OptionButton, "TabPanel1", 4, 379, 190, 100, 20, "US Pipe Sizes").Index(0).TabIndex(30),
    Row("lbPipeCoeff", &BindPipeCoeff, K::ListBox, "TabPanel1", 4, 44, 295, 265, 110).List("Name\tCoefficient").TabIndex(31).SelectionRequired(true),
    Row(KL_BUTTON(bbPipeCoeffAdd), K::BevelButton, "TabPanel1", 4, 45, 407, 22, 20, "+").TabIndex(32),
    Row(KL_BUTTON(bbPipeCoeffDel), K::BevelButton, "TabPanel1", 4, 67, 407, 22, 20, "-").TabIndex(33).Enabled(false),
    Row(KL_PLAIN(StaticText8), K::Label, "TabPanel1", 4, 44, 276, 100, 20, "Pipe Coefficients:").TabIndex(34).Bold(Yes).TextAlign(0).Multiline(false),
    Row(KL_PLAIN(stCurrentCoefflbl), K::Label, "TabPanel1", 4, 104, 407, 111, 22, "Current Coefficient:").TabIndex(35).TextAlign(0).Multiline(false),
    Row(KL_PLAIN(stCurrentCoeff), K::Label, "TabPanel1", 4, 215, 407, 116, 22, "000").TabIndex(36).Bold(Yes).TextAlign(0).Multiline(false),
    Row(KL_BUTTON(bbPipeSizeAdd), K::BevelButton, "TabPanel1", 4, 189, 228, 22, 20, "+").TabIndex(40).Enabled(false),
    Row(KL_BUTTON(bbPipeSizeDel), K::BevelButton, "TabPanel1", 4, 211, 228, 22, 20, "-").TabIndex(39).Enabled(false),
};

// Creation numbers 90 to 113.
const Row kGroup3[] = {
    Row(KL_BUTTON(bbPipeTypeAdd), K::BevelButton, "TabPanel1", 4, 44, 228, 22, 20, "+").TabIndex(38),
    Row(KL_BUTTON(bbPipeTypeDel), K::BevelButton, "TabPanel1", 4, 66, 228, 22, 20, "-").TabIndex(37).Enabled(false),
    Row("lbPipeType", &BindPipeType, K::ListBox, "TabPanel1", 4, 44, 79, 120, 147).List("Type").ColumnsResizable(false).RowsDraggable(true).SelectionRequired(true),
    Row("lbPipeSize", &BindPipeSize, K::ListBox, "TabPanel1", 4, 189, 79, 120, 147).List("Size\tID").TabIndex(1).RowsDraggable(true),
    Row(KL_POPUP(pmPManifoldSize), K::PopupMenu, "TabPanel1", 2, 260, 358, 60, 21).List(kSizes).TabIndex(8),
    Row(KL_PLAIN(stPManifoldSize), K::Label, "TabPanel1", 2, 54, 360, 200, 16, "Manifold Line Size (inches)"),
    Row(KL_PLAIN(stPManifoldPC), K::Label, "TabPanel1", 2, 54, 333, 200, 16, "Manifold Pipe Class/Schedule"),
    Row(KL_PLAIN(GroupBox3), K::GroupBox, "TabPanel1", 2, 43, 399, 615, 33).TabIndex(11).TextFont(Face::System).Bold(No).HelpTag(kUnitSwitchTag),
    Row(KL_MEMBER(rbPUSMetric), K::OptionButton, "GroupBox3", 2, 448, 405, 100, 20, "Metric Units").Index(1).HelpTag(kMetricDefaultsTag),
    Row(KL_MEMBER(rbPUSMetric), K::OptionButton, "GroupBox3", 2, 337, 405, 100, 20, "US Units").Index(0).TabIndex(1).HelpTag(kUSDefaultsTag),
    Row(KL_PLAIN(StaticText1), K::Label, "GroupBox3", 2, 54, 405, 254, 20, "Switch between defaults for US or Metric units:").TextAlign(0).Multiline(false),
    Row(KL_PLAIN(stPTransLenPreV), K::Label, "TabPanel1", 2, 54, 118, 200, 16, "Transport Length Before Valve (feet)"),
    Row(KL_PLAIN(stPTransSizePreV), K::Label, "TabPanel1", 2, 54, 171, 200, 16, "Transport Line Size (inches)"),
    Row(KL_PLAIN(stPTransLenPostV), K::Label, "TabPanel1", 2, 54, 225, 200, 16, "Transport Length After Valve (feet)"),
    Row(KL_PLAIN(GroupBox5), K::GroupBox, "TabPanel1", 1, 43, 59, 615, 47, "Project Type").TabIndex(3),
    Row(KL_MEMBER(rbProjectType), K::OptionButton, "GroupBox5", 1, 57, 80, 163, 20, "Single Family Residence").Index(0).Value(true),
    Row(KL_MEMBER(rbProjectType), K::OptionButton, "GroupBox5", 1, 232, 80, 163, 20, "Multiple Family Residence").Index(1).TabIndex(1),
    Row(KL_MEMBER(rbProjectType), K::OptionButton, "GroupBox5", 1, 409, 80, 163, 20, "Commerical").Index(2).TabIndex(2),
    Row(KL_PLAIN(GroupBox6), K::GroupBox, "TabPanel1", 1, 43, 118, 615, 47, "Pressurization").TabIndex(4),
    Row(KL_MEMBER(rbPressurized), K::OptionButton, "GroupBox6", 1, 56, 138, 97, 20, "Pressurized").Index(0).Value(true),
    Row(KL_MEMBER(rbPressurized), K::OptionButton, "GroupBox6", 1, 165, 138, 165, 20, "Non-Pressurized").Index(1).TabIndex(1),
    Row(KL_BUTTON(pbOK), K::PushButton, nullptr, 0, 572, 456, 86, 20, "OK").TabIndex(2),
    Row(KL_BUTTON(pbCancel), K::PushButton, nullptr, 0, 455, 456, 86, 20, "Cancel").TabIndex(3),
    Row(KL_BUTTON(pbDefaults), K::PushButton, nullptr, 0, 43, 456, 126, 20, "Restore Defaults").TabIndex(8),
};
// clang-format on

#undef KL_PLAIN
#undef KL_FIELD
#undef KL_POPUP
#undef KL_COMBO
#undef KL_CHECK
#undef KL_BUTTON
#undef KL_MEMBER

// ---- Shared settings of the kinds ----

Face SharedFace(Kind kind) {
    // Used only when a row leaves its face as Face::Shared.
    switch (kind) {
    case Kind::TabPanel:
    case Kind::CheckBox:
    case Kind::PushButton:
    case Kind::BevelButton:
        return Face::System;
    default:
        return Face::SmallSystem;
    }
}

// A row's own textSize is used when it is above 0. Otherwise this gives 10 for check boxes, 12 for
// both button kinds and 0 for the rest.
int SharedTextSize(Kind kind) {
    switch (kind) {
    case Kind::CheckBox:
        return 10;
    case Kind::PushButton:
    case Kind::BevelButton:
        return 12;
    default:
        return 0;
    }
}

// Group boxes and bevel buttons are bold unless the row says otherwise, as GroupBox3 and GroupBox4
// do with Bold(No).
bool SharedBold(Kind kind) {
    return kind == Kind::GroupBox || kind == Kind::BevelButton;
}

// Each option-button set has its own class, built with the row's Index so the button joins its set
// at that index. A KL_MEMBER row whose name has no branch here throws while the window is built.
prefs::PrefsOptionButton* MakeMember(const Row& row, QWidget* parent) {
    // Comparing row.name, a const char*, directly with a literal would compare pointers; the
    // std::string copy makes each test compare characters.
    const std::string set = row.name;
    if (set == "rbProjectType") return new prefs::rbProjectType(row.index, parent);
    if (set == "rbPressurized") return new prefs::rbPressurized(row.index, parent);
    if (set == "rbPUSMetric") return new prefs::rbPUSMetric(row.index, parent);
    if (set == "rbNPUSMetric") return new prefs::rbNPUSMetric(row.index, parent);
    if (set == "rbUSMetricPipe") return new prefs::rbUSMetricPipe(row.index, parent);
    throw IllegalCastException(QStringLiteral("No option-button set named %1").arg(row.name));
}

// Makes one control under its parent at its window position minus the parent's window origin,
// with the row's design settings.
QWidget* MakeControl(const Row& row, QWidget* parent, QPoint parentOrigin) {
    // Every Kind has a case below, so widget is set before PlaceControl uses it.
    QWidget* widget = nullptr;
    const QString text = QString::fromUtf8(row.text);
    // The design list is split once here; popups and combos take it as items, list boxes as column
    // headings, and the tab panel's list is split again in MakeGroup for its pages.
    const QStringList list = controls::DesignList(row.list);

    switch (row.kind) {
    case Kind::TabPanel:
        // The panel is made empty; MakeGroup adds its pages after registering it, before any row
        // that lives on a page.
        widget = new TabPanel(parent);
        break;
    case Kind::GroupBox:
        widget = new QGroupBox(text, parent);
        break;
    case Kind::Label: {
        auto* label = new QLabel(parent);
        controls::SetUpCaption(label, text, row.align, row.multiline);
        widget = label;
        break;
    }
    case Kind::TextField:
        // The row's text is the field's starting text, such as "0.00" or the add-on label. It is
        // set before binding, so the _TextChange handlers do not see it.
        widget = controls::MakeTextField(text, Qt::AlignLeft, parent);
        break;
    case Kind::PopupMenu:
    case Kind::ComboBox:
        // The flag is true only for ComboBox rows, the kind whose binder reaches the box's
        // lineEdit() for keys and edit-text changes.
        widget = controls::MakeMenuBox(row.kind == Kind::ComboBox, list, 0, parent);
        break;
    case Kind::CheckBox: {
        auto* box = new QCheckBox(text, parent);
        box->setChecked(row.value);
        widget = box;
        break;
    }
    case Kind::OptionButton: {
        // The row's name chooses the set class; text and checked state are set here, before
        // SetMember connects toggled.
        auto* button = MakeMember(row, parent);
        button->setText(text);
        button->setChecked(row.value);
        widget = button;
        break;
    }
    case Kind::Separator:
        widget = controls::MakeSeparator(parent);
        break;
    case Kind::PushButton:
    case Kind::BevelButton:
        widget = controls::MakePushButton(text, row.kind == Kind::BevelButton, parent);
        break;
    case Kind::ListBox: {
        auto* table = new prefs::PipeList(parent);
        const QStringList headings = controls::DesignHeadings(list);
        // Headings come from the list's tab-separated design text, so "Size\tID" makes two columns
        // and "Type" one.
        table->setColumnCount(static_cast<int>(headings.size()));
        table->setHorizontalHeaderLabels(headings);
        // The columns share the list's width; the user may move the border where allowed.
        QHeaderView* header = table->horizontalHeader();
        // lbPipeType turns resizing off with ColumnsResizable(false); every other list lets the
        // user drag the border.
        header->setSectionResizeMode(row.resizable ? QHeaderView::Interactive : QHeaderView::Fixed);
        // The last column takes the rest of the width, whatever width column 0 gets.
        header->setStretchLastSection(true);
        if (headings.size() > 1)
            table->setColumnWidth(0, (row.rect.width() - 2) / static_cast<int>(headings.size()));
        table->SetRowsDraggable(row.draggable);
        table->SetSelectionRequired(row.selectionRequired);
        widget = table;
        break;
    }
    }

    // The rectangle is in window coordinates, and parentOrigin is the container's registered
    // window position. For example, cbUpdate at (56, 257) inside GroupBox1 at (43, 236) lands at
    // (13, 21) within the group box.
    controls::PlaceControl(widget, row.name, row.rect, parentOrigin);
    // Separators take no font setting.
    if (row.kind != Kind::Separator) {
        const Face face = row.face == Face::Shared ? SharedFace(row.kind) : row.face;
        const int size = row.textSize > 0 ? row.textSize : SharedTextSize(row.kind);
        // The row's Flag for bold is resolved against the kind's default, so a row saying
        // Bold(Yes) or Bold(No) overrides SharedBold.
        widget->setFont(controls::DesignFont(face, size, controls::Resolve(row.bold, SharedBold(row.kind))));
    }
    // For instance, the update and metric check boxes and the unit-switch group boxes get
    // tooltips; rows without a tag get none.
    if (*row.helpTag) widget->setToolTip(QString::fromUtf8(row.helpTag));
    // Some controls start disabled, such as the delete buttons and bbPipeSizeAdd; the window's own
    // handlers enable them later.
    if (!row.enabled) widget->setEnabled(false);
    return widget;
}

// Makes a group's controls in order: make, place and set up each, then bind its events.
template <size_t N> void MakeGroup(P& window, controls::ControlTableBuilder& building, const Row (&rows)[N]) {
    // Rows are made in array order. A parent row must come before its children, and later controls
    // stack above earlier ones.
    for (const Row& row : rows) {
        // The parent is looked up by the row's parent name and page. A null name with page 0 gives
        // the content widget, as for TabPanel1 and the three push buttons.
        const controls::ControlTableBuilder::Container parent = building.Parent(row.parent, row.page);
        QWidget* widget = MakeControl(row, parent.widget, parent.origin);
        // The builder records each control with its tab index; SetFocusChain later orders the
        // focus by these records.
        building.Made(widget, row.tabIndex);
        // Registering the group box with its window position lets later rows name it as their
        // parent and be placed relative to it.
        if (row.kind == Kind::GroupBox) building.AddGroupBox(widget, row.rect.topLeft());
        // The panel's four pages come from its list. Rows use pages 1 to 4 for General,
        // Pressurized, Non-Pressurized and Pipes, and page 0 for controls outside the panel.
        if (row.kind == Kind::TabPanel)
            building.AddPages(static_cast<TabPanel*>(widget), row.rect.topLeft(),
                              controls::DesignList(row.list));
        // Binding comes last; if a member's class does not match the control, As throws here.
        row.bind(window, widget);
    }
}

} // namespace

// An option button reports its index within its set; any other control reports kNoSetIndex.
int PrefsControlIndex(const QWidget* control) {
    if (auto* member = dynamic_cast<const prefs::PrefsOptionButton*>(control)) return member->Index();
    return kNoSetIndex;
}

void Preferences::Layout() {
    setWindowTitle(QStringLiteral("Preferences"));
    // CustomizeWindowHint makes only the listed title-bar hints apply: title, system menu, close,
    // minimize and maximize.
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint | Qt::CustomizeWindowHint);
    // The window may be sized far below or above the design; the scroll area and the button strip
    // cover the sizes below it.
    setMinimumSize(64, 64);
    setMaximumSize(32000, 32000);
    // The controls stand on one content widget of the design's size, which the window shows in a
    // scroll area (FitToScreen): at any size of the window every control can be reached.
    auto* layout = new QVBoxLayout(this);
    // With no margins, the content widget starts at the client area's top left, matching the
    // design's window coordinates.
    layout->setContentsMargins(0, 0, 0, 0);
    content_ = new QWidget(this);
    content_->setObjectName(QStringLiteral("content"));
    // The fixed size keeps every control at its design position, whatever size the window takes.
    content_->setFixedSize(kClientWidth, kClientHeight);
    layout->addWidget(content_);
    // The window starts at exactly the design size, the size at which PlaceButtonRow keeps the
    // buttons on the content widget.
    resize(kClientWidth, kClientHeight);
}

void Preferences::FitToScreen(QRect area) {
    // Sizes the window to the design within the room the area leaves, then places it inside that
    // area.
    FitContentToArea(this, QSize(kClientWidth, kClientHeight), RoomIn(this, area), WindowSizing::Resizable);
    PlaceInArea(this, area);
    // A window not shown yet gets its resize event only as it is shown.
    PlaceButtonRow();
}

void Preferences::resizeEvent(QResizeEvent* event) {
    // The base class runs first; then the button row is placed for the new size.
    QWidget::resizeEvent(event);
    PlaceButtonRow();
}

// The buttons move between two holders. When the window is at least the design size, they sit on
// the content widget. When it is smaller, they sit on a layer inside a strip pinned to the
// window's bottom edge, so they stay visible while the page above scrolls.
void Preferences::PlaceButtonRow() {
    // resizeEvent can arrive before CreateControls has made the panel and buttons, or before a
    // layout exists; then there is nothing to place yet.
    if (!content_ || !TabPanel1 || !pbOK || !pbCancel || !pbDefaults || !layout()) return;
    // The row's band: the content below the tab panel.
    const int top = TabPanel1->geometry().bottom() + 1;
    const int band = kClientHeight - top;
    // A window short of the design in either direction uses the strip.
    const bool whole = width() >= kClientWidth && height() >= kClientHeight;
    // The strip and its layer are made the first time the window is smaller than the design, then
    // kept and reused.
    if (!whole && !buttonStrip_) {
        buttonStrip_ = new QWidget(this);
        buttonStrip_->setObjectName(QStringLiteral("buttonStrip"));
        buttonLayer_ = new QWidget(buttonStrip_);
        buttonLayer_->setObjectName(QStringLiteral("buttonLayer"));
        // The layer has the design's size, so the buttons keep their design rectangles inside it.
        buttonLayer_->resize(kClientWidth, kClientHeight);
    }
    QWidget* holder = whole ? content_ : buttonLayer_;
    for (QPushButton* button : {pbDefaults, pbCancel, pbOK}) {
        // A button already in the right holder is left alone, which keeps the focus where it is on
        // repeated resizes.
        if (button->parentWidget() == holder) continue;
        // A moved widget loses the focus and is hidden until shown; its rectangle stays.
        const bool focused = focusWidget() == button;
        button->setParent(holder);
        button->show();
        if (focused) button->setFocus(Qt::OtherFocusReason);
    }
    if (whole) {
        if (buttonStrip_) buttonStrip_->hide();
        // Back at full size, the content widget regains its whole design height and the bottom
        // margin is dropped.
        content_->setFixedSize(kClientWidth, kClientHeight);
        layout()->setContentsMargins(0, 0, 0, 0);
    } else {
        // The page without the band, above the strip.
        content_->setFixedSize(kClientWidth, top);
        // The bottom margin keeps the layout's content clear of the band the strip covers.
        layout()->setContentsMargins(0, 0, 0, band);
        // The scroll area is searched for by name among the window's direct children; without one,
        // the layer does not follow any horizontal scrolling.
        auto* page = findChild<QScrollArea*>(QStringLiteral("contentScroller"), Qt::FindDirectChildrenOnly);
        QScrollBar* across = page ? page->horizontalScrollBar() : nullptr;
        // followed_ records the scroll bar already connected, so each scroll bar gets one
        // connection however often the window is resized.
        if (across && across != followed_) {
            followed_ = across;
            connect(across, &QScrollBar::valueChanged, buttonLayer_,
                    [this](int x) { buttonLayer_->move(-x, buttonLayer_->y()); });
        }
        // Moving the layer up by top brings the band into the strip: a button at y 456 shows at
        // 456 - 444 = 12. The x offset matches the page's current horizontal scroll.
        buttonLayer_->move(across ? -across->value() : 0, -top);
        // The strip spans the window's width and the band's height at its bottom edge.
        buttonStrip_->setGeometry(0, height() - band, width(), band);
        buttonStrip_->show();
    }
    // activate applies the new margins and fixed size now rather than at the next layout pass.
    layout()->activate();
}

void Preferences::CreateControls() {
    // The builder is rooted at the content widget and lives only while the four groups are made.
    building_ = std::make_unique<controls::ControlTableBuilder>(content_);
    _CreateControls0();
    _CreateControls1();
    _CreateControls2();
    _CreateControls3();
    // The focus chain is set after all 114 controls exist, so tab order can run across the groups.
    building_->SetFocusChain();
    // Releasing the builder ends its use; the controls stay owned by their parents.
    building_.reset();
}

// Each of the four creation steps makes one group of rows; CreateControls runs them in order 0 to
// 3, which the groups' parent references rely on.
void Preferences::_CreateControls0() {
    MakeGroup(*this, *building_, kGroup0);
}

void Preferences::_CreateControls1() {
    MakeGroup(*this, *building_, kGroup1);
}

void Preferences::_CreateControls2() {
    MakeGroup(*this, *building_, kGroup2);
}

// The last group holds the three push buttons that PlaceButtonRow moves, so that method returns
// early until this step has run.
void Preferences::_CreateControls3() {
    MakeGroup(*this, *building_, kGroup3);
}

} // namespace kestrolane
