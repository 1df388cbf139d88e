#pragma once
// Making a window's controls from its design table: the table's row of design settings, the
// controls of the kinds every window has, and the building state (containers, tab pages, focus
// order) shared by a window's creation code.
//
// A design table lists each control with its position and size in window coordinates (from the
// top left of the window's client area), also for a control inside a tab page or a group box; a
// control is placed at its window position minus its parent's window origin, so the design's
// arithmetic holds unchanged. A setting that a row leaves out takes the shared value of its kind,
// which each window defines for itself (its kinds' faces and sizes differ).
//
// The controls made here connect nothing: a window binds its handlers after a control is made and
// set up, so building runs no handler.
//
// Throws: ControlTableBuilder::Parent throws std::out_of_range for a parent or page that the table
// has not made before the row that names it, a fault of the table.

#include <QFont>
#include <QPoint>
#include <QRect>
#include <QString>
#include <QStringList>

#include <map>
#include <vector>

#include "platform/control_set.h"

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace kestrolane {

class MenuBox;
class TabPanel;

namespace controls {

// The design's two fonts; Shared: the kind's own.
enum class Face { Shared, System, SmallSystem };
// A yes/no setting that a row may leave to its kind.
enum class Flag : signed char { Shared, No, Yes };
// Caption alignment (0 left, 1 centred, 2 right) or field alignment (0 standard, 1 left, 3 right);
// kSharedAlign leaves it to the kind.
inline constexpr int kSharedAlign = -1;

inline bool Resolve(Flag flag, bool shared) {
    return flag == Flag::Shared ? shared : flag == Flag::Yes;
}

// One control of a design table: name, the binder that stores it (and connects its events), kind,
// parent, page, position and size (window coordinates) and caption or text. The setters, named
// after the design settings, give what departs from the kind's shared settings; a window's own
// row derives from this one (Derived) to add the settings only its controls have.
template <class Derived, class Kind, class Binder> struct ControlRow {
    ControlRow(const char* name, Binder bind, Kind kind, const char* parent, int page, int left, int top,
               int width, int height, const char* text = "")
        : name(name), bind(bind), kind(kind), parent(parent), page(page), rect(left, top, width, height),
          text(text) {}

    Derived& List(const char* v) { return list = v, Self(); }
    Derived& Index(int v) { return index = v, Self(); }
    Derived& TabIndex(int v) { return tabIndex = v, Self(); }
    Derived& TextFont(Face v) { return face = v, Self(); }
    Derived& TextSize(int v) { return textSize = v, Self(); }
    Derived& Bold(Flag v) { return bold = v, Self(); }
    Derived& TextAlign(int v) { return align = v, Self(); }
    Derived& Enabled(bool v) { return enabled = v, Self(); }

    const char* name;
    Binder bind;
    Kind kind;
    const char* parent;      // nullptr: the client area; the tab panel's name: the page given by `page`
    int page;                // page of the tab panel from 1; 0 on no page
    QRect rect;              // window coordinates
    const char* text;        // caption or text
    const char* list = "";   // rows separated by "\n"; a list's headings separated by "\t"
    int index = kNoSetIndex; // member index in a control set
    int tabIndex = 0;        // focus place among the control's siblings
    Face face = Face::Shared;
    int textSize = 0; // points; 0 the font's standard size
    Flag bold = Flag::Shared;
    int align = kSharedAlign;
    bool enabled = true;

private:
    Derived& Self() { return static_cast<Derived&>(*this); }
};

// The design's fonts are given in pixels, as the layout is: "System" 13 px and "SmallSystem"
// 11 px, in Arial metrics (fontconfig resolves Arial to Liberation Sans from fonts-liberation2).
// With these every caption fits the width the design gives it; a wider face (the desktop's
// default sans) would cut the longer captions. A size given by the design is in points. Every
// attribute is set, so that a control never takes its group box's bold caption font.
QFont DesignFont(Face face, int textSize, bool bold);

// The rows of a design list ("a\nb"); none for an empty list.
QStringList DesignList(const char* list);
// A list box's column headings: the first row of its list, separated by tabs; none without one.
QStringList DesignHeadings(const QStringList& list);

// A caption: plain text (a caption may show text the user typed), top aligned (0 left,
// 1 centred, otherwise right), wrapped when multiline, not selectable.
void SetUpCaption(QLabel* label, const QString& text, int align, bool multiline);
// An entry field with a frame and the given alignment (vertically centred).
QLineEdit* MakeTextField(const QString& text, Qt::Alignment horizontal, QWidget* parent);
// A pop-up menu, or with editable a combo box that neither completes nor inserts typed text,
// holding rows; selectedRow is selected with signals blocked when the menu has such a row.
MenuBox* MakeMenuBox(bool editable, const QStringList& rows, int selectedRow, QWidget* parent);
// A sunken horizontal line.
QFrame* MakeSeparator(QWidget* parent);
// A push button that is never a default button (Return confirms a typed value and presses
// nothing); a bevel button also takes no focus.
QPushButton* MakePushButton(const QString& text, bool bevel, QWidget* parent);

// Names a made control and places it at its window rectangle, in its parent's coordinates.
void PlaceControl(QWidget* control, const char* name, QRect windowRect, QPoint parentOrigin);

// What a window's creation code has made so far: the containers a later row may name (group
// boxes by name, the tab panel's pages by number), each with its window origin, and every made
// control's focus place.
class ControlTableBuilder {
public:
    struct Container {
        QWidget* widget = nullptr;
        QPoint origin; // window coordinates of its top left corner
    };

    // root is the client area: the parent of a row without one, at window origin (0, 0).
    explicit ControlTableBuilder(QWidget* root);

    // The parent a row names: the root for nullptr, page `page` (from 1) for the tab panel's
    // name, else the group box of that name.
    Container Parent(const char* name, int page) const;

    // Records a made control's focus place.
    void Made(QWidget* control, int tabIndex);
    // A group box, a parent for the rows after it.
    void AddGroupBox(QWidget* box, QPoint windowOrigin);
    // Gives the tab panel one page a title, each named after the panel ("<name>Page1", ...),
    // shows the first, and makes the pages parents for the rows after it.
    void AddPages(TabPanel* panel, QPoint windowOrigin, const QStringList& titles);

    // Chains the focus of the recorded controls: depth first through the tab pages and group
    // boxes, siblings by their focus place (their order of making where two are equal).
    void SetFocusChain() const;

private:
    void CollectFocusOrder(QWidget* container, std::vector<QWidget*>& out) const;

    QWidget* root_;
    QString panelName_;
    std::map<QString, Container> containers_;
    std::vector<Container> pages_;
    std::map<QWidget*, int> tabIndex_;
};

} // namespace controls
} // namespace kestrolane
