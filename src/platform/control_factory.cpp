/*
 * Makes the window's Qt controls from design-time descriptions and places them. The free functions
 * build fonts, split list texts and create configured labels, fields, menu boxes, separators and
 * buttons. ControlTableBuilder remembers each container's window origin, so that a rectangle given
 * in window coordinates can be placed inside its group box or tab page. Containers must be
 * registered through AddGroupBox or AddPages before Parent is asked for them. Made records each
 * control's tab index, which SetFocusChain then uses to link focus through group boxes and every
 * tab page.
 */
#include "platform/control_factory.h"

#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>

#include "platform/menu_box.h"
#include "platform/tab_panel.h"

namespace kestrolane::controls {
namespace {

// Pixel sizes of the design fonts "System" and "SmallSystem" at their standard size.
constexpr int kSystemPixels = 13;
constexpr int kSmallSystemPixels = 11;

} // namespace

QFont DesignFont(Face face, int textSize, bool bold) {
    QFont font(QStringLiteral("Arial"));
    font.setStyleHint(QFont::SansSerif);
    // A positive textSize is taken as points; 0 or less picks the design face's pixel size, 11 for
    // SmallSystem and 13 for any other face.
    if (textSize > 0)
        font.setPointSize(textSize);
    else
        font.setPixelSize(face == Face::SmallSystem ? kSmallSystemPixels : kSystemPixels);
    font.setBold(bold);
    font.setItalic(false);
    font.setUnderline(false);
    return font;
}

QStringList DesignList(const char* list) {
    // Rows are separated by newlines, and an empty text gives no rows rather than one empty row;
    // list is read without a null check.
    return *list ? QString::fromUtf8(list).split(QLatin1Char('\n')) : QStringList();
}

QStringList DesignHeadings(const QStringList& list) {
    // The first row holds the column headings, separated by tabs: "Name\tSize" gives two headings.
    return list.isEmpty() ? QStringList() : list.front().split(QLatin1Char('\t'));
}

void SetUpCaption(QLabel* label, const QString& text, int align, bool multiline) {
    label->setTextFormat(Qt::PlainText);
    label->setText(text);
    // 0 is left, 1 is centred and any other value is right; the text is always aligned to the top.
    const Qt::Alignment horizontal = align == 0   ? Qt::AlignLeft
                                     : align == 1 ? Qt::AlignHCenter
                                                  : Qt::AlignRight;
    label->setAlignment(horizontal | Qt::AlignTop);
    label->setWordWrap(multiline);
    label->setTextInteractionFlags(Qt::NoTextInteraction);
}

QLineEdit* MakeTextField(const QString& text, Qt::Alignment horizontal, QWidget* parent) {
    auto* field = new QLineEdit(text, parent);
    field->setFrame(true);
    field->setAlignment(horizontal | Qt::AlignVCenter);
    return field;
}

MenuBox* MakeMenuBox(bool editable, const QStringList& rows, int selectedRow, QWidget* parent) {
    auto* menu = new MenuBox(parent);
    if (editable) {
        menu->setEditable(true);
        menu->setCompleter(nullptr); // typing does not complete from the rows
        menu->setInsertPolicy(QComboBox::NoInsert);
    }
    menu->AddRows(rows);
    // An index past the last row leaves the box's own selection. The blocker keeps the initial
    // selection from sending change signals as if the user had picked it.
    if (selectedRow < menu->count()) {
        const QSignalBlocker block(menu);
        menu->setCurrentIndex(selectedRow);
    }
    return menu;
}

QFrame* MakeSeparator(QWidget* parent) {
    auto* line = new QFrame(parent);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    return line;
}

QPushButton* MakePushButton(const QString& text, bool bevel, QWidget* parent) {
    auto* button = new QPushButton(text, parent);
    button->setAutoDefault(false);
    button->setDefault(false);
    // A bevel button takes no keyboard focus, so Tab skips it.
    if (bevel) button->setFocusPolicy(Qt::NoFocus);
    return button;
}

void PlaceControl(QWidget* control, const char* name, QRect windowRect, QPoint parentOrigin) {
    control->setObjectName(QString::fromLatin1(name));
    // Shifts by the parent's window origin: a rectangle at (100,50) inside a group box with origin
    // (80,40) lands at (20,10).
    control->setGeometry(windowRect.translated(-parentOrigin));
}

// ---- ControlTableBuilder ----

ControlTableBuilder::ControlTableBuilder(QWidget* root) : root_(root) {}

ControlTableBuilder::Container ControlTableBuilder::Parent(const char* name, int page) const {
    // A null name means the window itself, at origin (0,0). page counts from 1 for the tab panel.
    // Any other name must have been registered by AddGroupBox, or at() throws std::out_of_range.
    if (!name) return {root_, QPoint(0, 0)};
    const QString parent = QString::fromLatin1(name);
    if (!panelName_.isEmpty() && parent == panelName_) return pages_.at(static_cast<size_t>(page - 1));
    return containers_.at(parent);
}

void ControlTableBuilder::Made(QWidget* control, int tabIndex) {
    tabIndex_[control] = tabIndex;
}

void ControlTableBuilder::AddGroupBox(QWidget* box, QPoint windowOrigin) {
    containers_[box->objectName()] = {box, windowOrigin};
}

void ControlTableBuilder::AddPages(TabPanel* panel, QPoint windowOrigin, const QStringList& titles) {
    panelName_ = panel->objectName();
    int page = 0;
    for (const QString& title : titles) {
        auto* pageWidget = new QWidget();
        // Pages are named after the panel followed by "Page" and a number counted from 1.
        pageWidget->setObjectName(QStringLiteral("%1Page%2").arg(panelName_).arg(++page));
        panel->addTab(pageWidget, title);
    }
    panel->setCurrentIndex(0);
    // All pages share one origin: the panel's window origin plus its page offset.
    const QPoint origin = windowOrigin + panel->PageOrigin();
    for (int i = 0; i < panel->count(); ++i)
        pages_.push_back({panel->widget(i), origin});
}

void ControlTableBuilder::SetFocusChain() const {
    std::vector<QWidget*> focusOrder;
    CollectFocusOrder(root_, focusOrder);
    // Links each collected control to the next, so Tab follows the collected order.
    for (size_t i = 1; i < focusOrder.size(); ++i)
        QWidget::setTabOrder(focusOrder[i - 1], focusOrder[i]);
}

void ControlTableBuilder::CollectFocusOrder(QWidget* container, std::vector<QWidget*>& out) const {
    std::vector<QWidget*> children;
    for (QObject* child : container->children()) {
        auto* widget = qobject_cast<QWidget*>(child);
        if (widget && tabIndex_.count(widget)) children.push_back(widget);
    }
    // A stable sort keeps children with equal tab indexes in the order the parent lists them.
    std::stable_sort(children.begin(), children.end(),
                     [&](QWidget* a, QWidget* b) { return tabIndex_.at(a) < tabIndex_.at(b); });
    for (QWidget* child : children) {
        // A tab panel adds the controls of each page in page order instead of itself. A group box
        // adds its own children. Only controls that accept Tab focus are listed.
        if (auto* panel = qobject_cast<QTabWidget*>(child)) {
            for (int page = 0; page < panel->count(); ++page)
                CollectFocusOrder(panel->widget(page), out);
        } else if (qobject_cast<QGroupBox*>(child)) {
            CollectFocusOrder(child, out);
        } else if (child->focusPolicy() & Qt::TabFocus) {
            out.push_back(child);
        }
    }
}

} // namespace kestrolane::controls
