#include "platform/insertion_filter.h"

#include "model/number_text.h"

#include <QLineEdit>

#include <cmath>

namespace kestrolane {

namespace {

// A character a field takes: a printable one its key filter lets through (the control codes the
// key filter knows are keys, not text).
bool Takes(FieldKeys keys, QChar c) {
    return c.unicode() >= 0x20 && c.unicode() != KeyCode::kDelete && LetThrough(keys, c.unicode());
}

} // namespace

InsertionFilter::InsertionFilter(QObject* parent) : QObject(parent) {
    setObjectName(QStringLiteral("InsertionFilter"));
}

void InsertionFilter::Watch(QLineEdit* field, FieldKeys keys) {
    if (!field) return;
    fields_[field] = Field{keys, field->text()};
    // textEdited comes before textChanged, so the text kept here is the one before the change.
    connect(field, &QLineEdit::textEdited, this, [this, field] { Edited(field); });
    connect(field, &QLineEdit::textChanged, this, [this, field] { fields_[field].text = field->text(); });
    // Editors made for one edit come and go: a field gone is forgotten.
    connect(field, &QObject::destroyed, this, [this, field] { fields_.erase(field); });
}

QString InsertionFilter::Filtered(FieldKeys keys, const QString& before, const QString& after) {
    const Change change = Split(before, after);
    QString kept;
    for (const QChar c : after.mid(change.head, after.size() - change.head - change.tail))
        if (Takes(keys, c)) kept += c;
    const QString result = after.left(change.head) + kept + after.right(change.tail);
    return Storable(keys, result) ? result : before;
}

InsertionFilter::Change InsertionFilter::Split(const QString& before, const QString& after) {
    // The inserted part lies between what the two texts have in common at the start and the end.
    Change change;
    while (change.head < before.size() && change.head < after.size() &&
           before[change.head] == after[change.head])
        ++change.head;
    while (change.tail < before.size() - change.head && change.tail < after.size() - change.head &&
           before[before.size() - 1 - change.tail] == after[after.size() - 1 - change.tail])
        ++change.tail;
    return change;
}

bool InsertionFilter::Storable(FieldKeys keys, const QString& text) {
    if (keys == FieldKeys::Fraction && text.contains(QLatin1Char('/'))) return true;
    return std::isfinite(static_cast<float>(LeadingNumber(text)));
}

void InsertionFilter::Edited(QLineEdit* field) {
    if (correcting_) return;
    const auto found = fields_.find(field);
    if (found == fields_.end()) return;
    const QString before = found->second.text;
    const QString after = field->text();
    const QString wanted = Filtered(found->second.keys, before, after);
    if (wanted == after) return;
    correcting_ = true;
    // Undo the change and make the corrected one in its place, so that Ctrl+Z still undoes it as
    // one step. Where the undo reverts more than this change (typed keys are undone in runs),
    // the corrected text is set instead.
    field->undo();
    if (field->text() == before && wanted != before) {
        const Change replaced = Split(before, wanted);
        field->setCursorPosition(static_cast<int>(replaced.head));
        field->setSelection(static_cast<int>(replaced.head),
                            static_cast<int>(before.size() - replaced.head - replaced.tail));
        field->insert(wanted.mid(replaced.head, wanted.size() - replaced.head - replaced.tail));
    }
    if (field->text() != wanted) {
        field->setText(wanted);
        field->setCursorPosition(static_cast<int>(Split(before, after).head));
    }
    correcting_ = false;
}

} // namespace kestrolane
