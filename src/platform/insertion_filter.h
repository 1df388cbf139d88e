#pragma once
// The character rule of the numeric fields for text that arrives other than by a typed key.
//
// A paste (Ctrl+V, Edit > Paste, the context menu, the X11 middle button), a drop of text and
// an input method all insert text without a key press the key filter could refuse. The filter
// looks at every change the user makes to a watched field (the line edit's textEdited signal,
// which all of these emit and text set by code does not): of the characters the change inserted,
// those the field's key filter refuses are dropped; and a change after which the field's number,
// narrowed to the 32-bit value it is stored as, is no longer finite is refused altogether (the
// field keeps its text, as for a key it does not take). A corrected change stays one step of the
// field's undo history where Qt allows it.

#include "platform/numeric_keys.h"

#include <QObject>
#include <QString>

#include <map>

class QLineEdit;

namespace kestrolane {

class InsertionFilter : public QObject {
public:
    explicit InsertionFilter(QObject* parent);

    // Filters the user's changes of a field (an editable combo box's line edit) by the keys it takes.
    void Watch(QLineEdit* field, FieldKeys keys);

    // The text a field of the given kind keeps from a change of before into after.
    static QString Filtered(FieldKeys keys, const QString& before, const QString& after);

    // Whether a field's text stands for a value that may be stored: its leading number narrowed
    // to 32 bits is finite. A fraction in the orifice size always may: its own rule reads a
    // quotient that is not finite as 0 and fails the orifice-size check.
    static bool Storable(FieldKeys keys, const QString& text);

private:
    // A change of a text: the lengths of the common start and the common end around the
    // replaced part.
    struct Change {
        qsizetype head = 0, tail = 0;
    };
    static Change Split(const QString& before, const QString& after);

    struct Field {
        FieldKeys keys;
        QString text; // the field's text before the change being filtered
    };
    void Edited(QLineEdit* field);

    std::map<QLineEdit*, Field> fields_;
    bool correcting_ = false;
};

} // namespace kestrolane
