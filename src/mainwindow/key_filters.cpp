// Key filters and focus chain of the Parameters tab's input controls.
//
// Each numeric field lets through the characters of a number and the editing and navigation
// keys, marks the project modified for every key it lets through and discards the rest; the
// add-on name takes every key. In all twelve, Return and Tab move the focus along the fixed chain
// of the mode, and Shift+Tab moves it back along the same chain. The filter only decides about
// keys: storing and rewriting values is the value handlers' work. Text a numeric field gets
// otherwise from the user (pasted, dropped) passes the same character rule in the insertion
// filter (insertion_filter.h); text set by code is not filtered.
//
// How Qt's keys become the codes (KeyCode): Backspace 8, Tab 9 (Shift+Tab goes back in the filter
// and never reaches a handler), Return and the keypad's Enter 13, the arrows 28 to 31, Home and
// Page Up as left and up, End and Page Down as right and down (navigation keys), Delete 127, any
// other key by the first character of its text. The clipboard and undo shortcuts (Ctrl+C, X, V,
// A, Z) bypass the handlers: they work in every field, and pasted text, once through the
// insertion filter, reaches the value handlers through the text-change signal like typed text.
// Keys without text (modifiers alone, function keys) are left to the control.

#include "mainwindow/entry_filters.h"
#include "mainwindow/parameter_entry.h"
#include "platform/insertion_filter.h"

#include "model/error_reporting.h"
#include "model/globals.h"

#include <QKeyEvent>
#include <QKeySequence>

#include <map>

namespace kestrolane {

namespace {

namespace Err = ErrorReportingProperties;
using namespace KeyCode;

using Keys = FieldKeys;

// The numeric filter: a key let through marks the project modified and reaches the control;
// Return and Tab give the focus to the next control and are consumed; every other key is
// discarded. A failure is reported and the key reaches the control.
bool NumericKey(const QString& key, Keys keys, QWidget* next, const char* label) {
    return Err::GuardOr(false, label, [&] {
        const int k = key.isEmpty() ? 0 : key.at(0).unicode();
        if (LetThrough(keys, k)) {
            Globals::WeNeedToSaveFlag = true;
            return false;
        }
        if (k == kReturn || k == kTab) {
            Deref(next).setFocus(Qt::TabFocusReason);
            return true;
        }
        return true;
    });
}

// ---- The focus chain -----------------------------------------------------------------------------

// The control after `from` in the chain of the current mode: the line after the valve only while
// it is enabled, the pressurized inputs only in that mode. Null for a control not in the chain.
QWidget* NextInChain(const MainWindowHost& w, const QObject* from) {
    if (from == w.efTransLenPreV)
        return w.efTransLenPostV && w.efTransLenPostV->isEnabled() ? static_cast<QWidget*>(w.efTransLenPostV)
                                                                   : w.efManifoldLift;
    if (from == w.efTransLenPostV) return w.efManifoldLift;
    if (from == w.efManifoldLift)
        return w.PressurizedFlag ? static_cast<QWidget*>(w.efManifoldLength) : w.efDesignFlowRate;
    if (from == w.efManifoldLength) return w.efLateralsPerCell;
    if (from == w.efLateralsPerCell) return w.efLateralLength;
    if (from == w.efLateralLength) return w.cboOrificeSize;
    if (from == w.cboOrificeSize) return w.cboOrificeSpacing;
    if (from == w.cboOrificeSpacing) return w.cboResidualHead;
    if (from == w.cboResidualHead)
        return w.PressurizedFlag ? static_cast<QWidget*>(w.efAddonLbl) : w.efDesignFlowRate;
    if (from == w.efDesignFlowRate) return w.efAddonLbl;
    if (from == w.efAddonLbl) return w.efAddon;
    if (from == w.efAddon) return w.efTransLenPreV;
    return nullptr;
}

// The control before `to` in the same chain: the chain is a ring, so walking it forwards from
// `to` ends at the one whose next is `to`. Null when `to` is not on the ring of the mode.
QWidget* PreviousInChain(const MainWindowHost& w, const QObject* to) {
    constexpr int kChainLength = 12;
    const QObject* at = to;
    for (int step = 0; step < kChainLength && at; ++step) {
        QWidget* next = NextInChain(w, at);
        if (next == to) return const_cast<QWidget*>(static_cast<const QWidget*>(at));
        at = next;
    }
    return nullptr;
}

bool IsShiftTab(const QKeyEvent& key) {
    return key.key() == Qt::Key_Backtab ||
           (key.key() == Qt::Key_Tab && key.modifiers().testFlag(Qt::ShiftModifier));
}

class EntryFilters : public QObject {
public:
    struct Handlers {
        bool (ParameterEntry::*keyDown)(const QString&) = nullptr;
        void (ParameterEntry::*lostFocus)() = nullptr;
    };

    EntryFilters(ParameterEntry& entry, const MainWindowHost& host)
        : QObject(&entry), entry_(entry), host_(host) {
        setObjectName(QStringLiteral("EntryFilters"));
    }

    void Watch(QWidget* control, Handlers handlers) {
        handlers_[&Deref(control)] = handlers;
        control->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        const auto found = handlers_.find(watched);
        if (found == handlers_.end()) return false;
        const Handlers& h = found->second;
        if (event->type() == QEvent::KeyPress && h.keyDown) {
            const auto& key = static_cast<const QKeyEvent&>(*event);
            if (IsClipboardOrUndo(key)) return false;
            // Shift+Tab walks the chain backwards; the key handlers only ever see it forwards.
            if (IsShiftTab(key)) {
                if (QWidget* previous = PreviousInChain(host_, watched))
                    previous->setFocus(Qt::BacktabFocusReason);
                return true;
            }
            const QString text = KeyText(key);
            if (text.isEmpty()) return false;
            return (entry_.*h.keyDown)(text);
        }
        // Leaving the control; opening the control's own list is not leaving it.
        if (event->type() == QEvent::FocusOut && h.lostFocus &&
            static_cast<const QFocusEvent&>(*event).reason() != Qt::PopupFocusReason)
            (entry_.*h.lostFocus)();
        return false;
    }

private:
    ParameterEntry& entry_;
    const MainWindowHost& host_;
    std::map<QObject*, Handlers> handlers_;
};

} // namespace

// ---- Key handlers --------------------------------------------------------------------------------

bool ParameterEntry::efTransLenPreV_KeyDown(const QString& key) {
    return NumericKey(key, Keys::Number, NextInChain(host_, host_.efTransLenPreV), "efTransLenPreV-KeyDown");
}
bool ParameterEntry::efTransLenPostV_KeyDown(const QString& key) {
    return NumericKey(key, Keys::Number, NextInChain(host_, host_.efTransLenPostV),
                      "efTransLenPostV-KeyDown");
}
bool ParameterEntry::efManifoldLift_KeyDown(const QString& key) {
    return NumericKey(key, Keys::NumberAndMinus, NextInChain(host_, host_.efManifoldLift),
                      "efManifoldLift-KeyDown");
}
bool ParameterEntry::efManifoldLength_KeyDown(const QString& key) {
    return NumericKey(key, Keys::Number, NextInChain(host_, host_.efManifoldLength),
                      "efManifoldLength-KeyDown");
}
bool ParameterEntry::efLateralsPerCell_KeyDown(const QString& key) {
    return NumericKey(key, Keys::Digits, NextInChain(host_, host_.efLateralsPerCell),
                      "efLateralsperCell-KeyDown");
}
bool ParameterEntry::efLateralLength_KeyDown(const QString& key) {
    return NumericKey(key, Keys::Number, NextInChain(host_, host_.efLateralLength),
                      "efLateralLength-KeyDown");
}
bool ParameterEntry::cboOrificeSize_KeyDown(const QString& key) {
    return NumericKey(key, Keys::Fraction, NextInChain(host_, host_.cboOrificeSize),
                      "cboOrificeSize-KeyDown");
}
bool ParameterEntry::cboOrificeSpacing_KeyDown(const QString& key) {
    return NumericKey(key, Keys::Number, NextInChain(host_, host_.cboOrificeSpacing),
                      "cboOrificeSpacing-KeyDown");
}
bool ParameterEntry::cboResidualHead_KeyDown(const QString& key) {
    return NumericKey(key, Keys::Number, NextInChain(host_, host_.cboResidualHead),
                      "cboResidualHead-KeyDown");
}
bool ParameterEntry::efDesignFlowRate_KeyDown(const QString& key) {
    return NumericKey(key, Keys::Number, NextInChain(host_, host_.efDesignFlowRate),
                      "efDesignFlowRate-KeyDown");
}
bool ParameterEntry::efAddon_KeyDown(const QString& key) {
    return NumericKey(key, Keys::Number, NextInChain(host_, host_.efAddon), "efAddon-KeyDown");
}

// The add-on name takes every key but Return and Tab, which move on to the add-on loss.
bool ParameterEntry::efAddonLbl_KeyDown(const QString& key) {
    return Err::GuardOr(false, "efAddonlbl-KeyDown", [&] {
        const int k = key.isEmpty() ? 0 : key.at(0).unicode();
        if (k == kReturn || k == kTab) {
            Deref(NextInChain(host_, host_.efAddonLbl)).setFocus(Qt::TabFocusReason);
            return true;
        }
        return false;
    });
}

void InstallEntryFilters(ParameterEntry& entry) {
    MainWindowHost& w = entry.host_;
    auto* filters = new EntryFilters(entry, w);
    using W = ParameterEntry;
    const std::tuple<QWidget*, bool (W::*)(const QString&), void (W::*)()> controls[] = {
        {w.efTransLenPreV, &W::efTransLenPreV_KeyDown, &W::efTransLenPreV_LostFocus},
        {w.efTransLenPostV, &W::efTransLenPostV_KeyDown, &W::efTransLenPostV_LostFocus},
        {w.efManifoldLift, &W::efManifoldLift_KeyDown, &W::efManifoldLift_LostFocus},
        {w.efManifoldLength, &W::efManifoldLength_KeyDown, &W::efManifoldLength_LostFocus},
        {w.efLateralsPerCell, &W::efLateralsPerCell_KeyDown, &W::efLateralsPerCell_LostFocus},
        {w.efLateralLength, &W::efLateralLength_KeyDown, &W::efLateralLength_LostFocus},
        {w.cboOrificeSize, &W::cboOrificeSize_KeyDown, &W::cboOrificeSize_LostFocus},
        {w.cboOrificeSpacing, &W::cboOrificeSpacing_KeyDown, &W::cboOrificeSpacing_LostFocus},
        {w.cboResidualHead, &W::cboResidualHead_KeyDown, &W::cboResidualHead_LostFocus},
        {w.efDesignFlowRate, &W::efDesignFlowRate_KeyDown, &W::efDesignFlowRate_LostFocus},
        {w.efAddonLbl, &W::efAddonLbl_KeyDown, nullptr},
        {w.efAddon, &W::efAddon_KeyDown, &W::efAddon_LostFocus},
        {w.efProjectName1, nullptr, &W::efProjectName1_LostFocus},
        {w.efProjectName2, nullptr, &W::efProjectName2_LostFocus},
    };
    for (const auto& [control, keyDown, lostFocus] : controls)
        filters->Watch(control, {keyDown, lostFocus});

    // Text the numeric fields get otherwise passes the same keys as their key handlers above.
    auto* insertions = new InsertionFilter(filters);
    const std::pair<QWidget*, FieldKeys> numeric[] = {
        {w.efTransLenPreV, Keys::Number},
        {w.efTransLenPostV, Keys::Number},
        {w.efManifoldLift, Keys::NumberAndMinus},
        {w.efManifoldLength, Keys::Number},
        {w.efLateralsPerCell, Keys::Digits},
        {w.efLateralLength, Keys::Number},
        {w.cboOrificeSize, Keys::Fraction},
        {w.cboOrificeSpacing, Keys::Number},
        {w.cboResidualHead, Keys::Number},
        {w.efDesignFlowRate, Keys::Number},
        {w.efAddon, Keys::Number},
    };
    for (const auto& [control, keys] : numeric) {
        auto* combo = qobject_cast<QComboBox*>(control);
        insertions->Watch(combo ? combo->lineEdit() : qobject_cast<QLineEdit*>(control), keys);
    }
}

} // namespace kestrolane
