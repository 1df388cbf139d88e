/*
 * Converts between project record fields and the texts project files hold for them. A RecordField
 * is a member pointer in a variant, and each function dispatches with std::visit, so the member's
 * type (QString, float or qint64) picks the text, Single or Integer handling at compile time.
 * FieldText gives plain text. StoredFieldText differs only for Singles, which go through
 * StoredNumberText with the key. StoreField parses file text back into the member, and CopyField
 * moves one member between records.
 */
#include "files/core/record_fields.h"

#include "model/number_text.h"
#include "model/runtime_exception.h"
#include "model/xml_text.h"

#include <cmath>
#include <limits>
#include <type_traits>

namespace kestrolane::ProjectFile {

float ToSingle(double value) {
    constexpr double most = std::numeric_limits<float>::max();
    if (std::isnan(value)) return std::numeric_limits<float>::quiet_NaN();
    // A double above the float maximum, such as 1e39, becomes +infinity; the maximum itself still
    // narrows normally.
    if (value > most) return std::numeric_limits<float>::infinity();
    if (value < -most) return -std::numeric_limits<float>::infinity();
    return static_cast<float>(value);
}

QString FieldText(const SystemType& record, const RecordField& field) {
    return std::visit(
        [&record](auto member) -> QString {
            using T = std::remove_cvref_t<decltype(record.*member)>;
            if constexpr (std::is_same_v<T, QString>)
                return record.*member;
            else
                return PlainNumberText(record.*member);
        },
        field);
}

QString StoredFieldText(const SystemType& record, const RecordField& field, const QString& key) {
    // Only a Single member takes the keyed path; text and Integer fields are stored as FieldText
    // gives them.
    if (const auto* single = std::get_if<float SystemType::*>(&field))
        return StoredNumberText(record.**single, key);
    return FieldText(record, field);
}

void StoreField(SystemType& record, const RecordField& field, const QString& text, const QString& key) {
    std::visit(
        [&record, &text, &key](auto member) {
            using T = std::remove_cvref_t<decltype(record.*member)>;
            if constexpr (std::is_same_v<T, QString>) {
                // Refused before anything is copied: a value of megabytes costs no more than its
                // length to refuse.
                if (text.size() > kMaxFieldText) {
                    throw UnsupportedFormatException(
                        QStringLiteral("The value of <%1> is longer than %2 characters; the program keeps no "
                                       "longer text.")
                            .arg(key)
                            .arg(kMaxFieldText));
                }
                record.*member = Globals::XMLStorable(text);
            } else if constexpr (std::is_same_v<T, float>)
                record.*member = ToSingle(StoredNumber(text, key, StoredAs::Single));
            else
                record.*member = ToInteger(StoredNumber(text, key, StoredAs::Integer));
        },
        field);
}

void CopyField(SystemType& target, const SystemType& source, const RecordField& field) {
    // The same member pointer indexes both records, so the types always match.
    std::visit([&target, &source](auto member) { target.*member = source.*member; }, field);
}

} // namespace kestrolane::ProjectFile
