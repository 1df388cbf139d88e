#pragma once
// A field of the project record named by a member pointer, and the texts the project files
// hold for it: texts unchanged, Singles and Integers as locale-free number texts. Reading a
// number takes the number the text begins with (0 when there is none); an Integer is cut toward
// zero, a Single beyond the Single range becomes an infinity (never an undefined narrowing).
// Files never hold such a value: reading and writing one under a file key refuses it.

#include "model/system_type.h"

#include <QString>
#include <variant>

namespace kestrolane::ProjectFile {

using RecordField = std::variant<QString SystemType::*, float SystemType::*, qint64 SystemType::*>;

// The longest text a file may give a text field, in characters: the most a line edit holds
// (QLineEdit's own limit), so no text this program saved is ever refused. A longer value was not
// written by the program; it would be cut by the field and, at megabytes, freeze the window.
inline constexpr qsizetype kMaxFieldText = 32767;

float ToSingle(double value);

// The text of the field's value (a non-finite Single gives "INF", "-INF" or "NAN").
QString FieldText(const SystemType& record, const RecordField& field);
// The text a file holds for the field's value under key. Throws UnsupportedFormatException
// naming the key for a Single that is not finite.
QString StoredFieldText(const SystemType& record, const RecordField& field, const QString& key);
// Stores the value a file's text under key gives the field: a text without the characters a
// project file cannot keep (Globals::XMLStorable), which a save would drop. Throws UnsupportedFormatException
// naming the key for a number the field cannot hold (StoredNumber) and for a text longer than
// kMaxFieldText.
void StoreField(SystemType& record, const RecordField& field, const QString& text, const QString& key);
// Copies one field from source to target.
void CopyField(SystemType& target, const SystemType& source, const RecordField& field);

} // namespace kestrolane::ProjectFile
