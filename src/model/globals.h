#pragma once
// Globals: the state the whole program shares, and the small module functions every part uses
// (units, number texts, fractions, tag search, XML text, list searches, the message dialog).
// One thread: every reader and writer runs in an event handler, one at a time.

#include "model/records.h"
#include "model/system_type.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <memory>
#include <vector>

namespace kestrolane {

class PipeClassType;
class PopupMenu;
class Printer;     // the page-layout library's printer wrapper (report/)
class XmlDocument; // the XML document with XPath queries (platform/)

namespace Globals {

// ---- Module state ------------------------------------------------------------------------
// help-page table: column 0 the menu entry's name, column 1 its page file; rows only grow.
extern std::vector<std::array<QString, 2>> HelpMenuFiles;
// 0 US units, 1 metric units. Files may hold other numbers: use UnitSet() to index tables.
extern qint64 MetricFlag;
extern std::shared_ptr<Printer> myPrinter;
extern QString OpenSaveFileName; // "Untitled.vxi" while the project has no file
extern QString OpenSaveFilePath; // absolute path, or "Untitled.vxi"
extern qint64 OpPointLoc;        // row of the system-curve table holding the design point
extern std::shared_ptr<PipeClassType> PipeData;
extern std::array<PrefTypePtr, 2> PrefValues; // 0 US set, 1 metric set
extern std::vector<ChartDataTypePtr> PumpData;
extern std::shared_ptr<XmlDocument> PumpDataXML;
extern std::shared_ptr<SystemType> SysVal;
extern bool WeNeedToSaveFlag;

// Back to the values at program start (tests).
void ResetState();

// The index (0 or 1) of the two-element table for a unit flag: 0 is US, every other value is
// metric, as the pipe catalogue treats it. A flag read from a file can never index past 1.
inline int UnitSet(qint64 unitFlag) { return unitFlag == 0 ? 0 : 1; }

// ---- Units and number texts ----------------------------------------------------------------
// Unit codes: 1 mm, 2 cm, 3 m, 4 in, 5 ft, 6 litre, 7 US gallon.
enum UnitCode : qint64 { kMillimetre = 1, kCentimetre = 2, kMetre = 3, kInch = 4, kFoot = 5, kLitre = 6, kGallon = 7 };

// The value in the target unit: computed in 64-bit arithmetic, narrowed to 32 bits once.
// 0 for a pair the conversion table does not list (a volume to itself included).
float UnitConvert(float value, qint64 fromCode, qint64 toCode);

// Cuts a number text to a number of decimal places by text operations, rounding half up and
// carrying into the digits before (1.96 -> "2.0", .96 -> "1.0", 9.96 -> "10.0"). The shape of
// the text stays: no zero is added before the point, the sign is kept, a shorter fraction is
// not filled up, a text without a point gets the point and the zeros.
QString FormatDecimal(const QString& text, qint64 places);

// The value of a fraction such as "5/32" or of a plain number text, as a Single.
// A zero divisor gives an infinity or NaN (IEEE 754), never a failure.
float StringDivision(const QString& text);

// ---- Tag search, lists and XML text ------------------------------------------------------
// The raw characters between the n-th opening tag of key and the closing tag after it; tag
// names match without regard to case; the empty text when there are fewer than n elements.
// Readers decode the value they found with XMLClean, once.
QString ParseKey(const QString& key, const QString& text, qint64 n);

// "<name>" + the value with its five XML characters escaped + "</name>". CR is written as
// "&#13;" so that it survives a parser's line-end normalisation; the characters XML 1.0 cannot
// carry (C0 controls other than TAB, LF and CR, U+FFFE, U+FFFF, lone surrogates) are left out,
// so no value can make a file unreadable.
QString XMLMakeNode(const QString& value, const QString& name);
// The exact inverse of the escaping ("&amp;" decoded last).
QString XMLClean(const QString& text);

// Number (from 1) of the first field of list equal to item (case-blind); 0 when none.
qint64 InList(const QString& list, const QString& item, const QString& delimiter);

// Index (from 0) of the first row of menu equal to text (case-blind); the default when none.
qint64 FindPopIndex(const QString& text, const PopupMenu* menu, qint64 defaultIndex);

// ---- Message dialog ------------------------------------------------------------------------
// Icon codes: 0 note, 1 caution, 2 stop, 3 question.
struct MessageRequest {
    QString message;
    QString explanation;
    QString actionCaption;
    QString cancelCaption;    // empty: no cancel button
    QString alternateCaption; // empty: no alternate button
    qint64 icon = 0;
    QObject* parent = nullptr; // the window it is modal to; null: modal to the application
};
// Shows the message and answers 1 (action), 2 (alternate) or 0 (cancel, closed otherwise, or
// failed). The window layer installs the real dialog; tests install their own answerer.
using MessageDialogHook = std::function<qint64(const MessageRequest&)>;
void SetMessageDialogHook(MessageDialogHook hook);
qint64 DisplayMessage(const QString& message, const QString& explanation, const QString& actionCaption,
                      const QString& cancelCaption, const QString& alternateCaption, qint64 icon,
                      QObject* parent);

} // namespace Globals
} // namespace kestrolane
