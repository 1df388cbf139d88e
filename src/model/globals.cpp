#include "model/globals.h"

#include "model/error_reporting.h"
#include "model/number_text.h"
#include "model/pipe_class_type.h"
#include "model/popup_menu.h"
#include "model/text_functions.h"

#include <cstdio>

namespace kestrolane {

QString RowListMenu::List(qint64 row) const { return At(rows, row); }

namespace Globals {

std::vector<std::array<QString, 2>> HelpMenuFiles;
qint64 MetricFlag = 0;
std::shared_ptr<Printer> myPrinter;
QString OpenSaveFileName;
QString OpenSaveFilePath;
qint64 OpPointLoc = 0;
std::shared_ptr<PipeClassType> PipeData;
std::array<PrefTypePtr, 2> PrefValues;
std::vector<ChartDataTypePtr> PumpData;
std::shared_ptr<XmlDocument> PumpDataXML;
std::shared_ptr<SystemType> SysVal;
bool WeNeedToSaveFlag = false;

void ResetState() {
    HelpMenuFiles.clear();
    MetricFlag = 0;
    myPrinter.reset();
    OpenSaveFileName.clear();
    OpenSaveFilePath.clear();
    OpPointLoc = 0;
    PipeData.reset();
    PrefValues = {};
    PumpData.clear();
    PumpDataXML.reset();
    SysVal.reset();
    WeNeedToSaveFlag = false;
}

using ErrorReportingProperties::Report;

float UnitConvert(float value, qint64 fromCode, qint64 toCode) {
    try {
        const double v = value;
        double r = 0.0;
        // key = from * 10 + to; the rows as the conversion table writes them, left to right.
        const qint64 key = (fromCode >= 1 && fromCode <= 7 && toCode >= 1 && toCode <= 7) ? fromCode * 10 + toCode : 0;
        switch (key) {
        case 11: case 22: case 33: case 44: case 55: r = v; break;
        case 12: r = v / 10; break;
        case 13: r = v / 1000; break;
        case 14: r = v / 25.4; break;
        case 15: r = (v / 25.4) / 12; break;
        case 21: r = v * 10; break;
        case 23: r = v / 100; break;
        case 24: r = v / 2.54; break;
        case 25: r = (v / 2.54) / 12; break;
        case 31: r = v * 1000; break;
        case 32: r = v * 100; break;
        case 34: r = (v / 2.54) * 100; break;
        case 35: r = ((v / 2.54) * 100) / 12; break;
        case 41: r = v * 25.4; break;
        case 42: r = v * 2.54; break;
        case 43: r = v * 0.0254; break;
        case 45: r = v / 12; break;
        case 51: r = (v * 12) * 25.4; break;
        case 52: r = (v * 12) * 2.54; break;
        case 53: r = (v * 12) * 0.0254; break;
        case 54: r = v * 12; break;
        case 67: r = v / 3.7854118; break;
        case 76: r = v * 3.7854118; break;
        default: r = 0.0; break; // 66, 77, mixed length/volume, codes outside 1..7
        }
        return static_cast<float>(r);
    } catch (...) {
        Report(std::current_exception(), QStringLiteral("Global-UnitConvert"), 0);
        return 0;
    }
}

namespace {
bool isDigit(QChar c) { return c >= u'0' && c <= u'9'; }

// Adds one to the last digit of digits, carrying leftwards through nines. Answers whether a
// carry is left over at the front.
bool incrementDigits(QString& digits) {
    for (qsizetype i = digits.size() - 1; i >= 0; --i) {
        if (!isDigit(digits[i])) {
            // Not a digit: the carry stops here, as a "1" after this character.
            digits.insert(i + 1, u'1');
            return false;
        }
        if (digits[i] == u'9') {
            digits[i] = u'0';
            continue;
        }
        digits[i] = QChar(digits[i].unicode() + 1);
        return false;
    }
    return true;
}
} // namespace

QString FormatDecimal(const QString& text, qint64 places) {
    qint64 spot = 0;
    try {
        if (places == 0) return PlainNumberText(RoundToInteger(LeadingNumber(text)));
        const qint64 point = Text::InStr(text, QStringLiteral("."));
        if (point == 0) return text + "." + QString(static_cast<qsizetype>(qMax<qint64>(places, 0)), u'0');
        spot = 1;
        QString whole = Text::Left(text, point - 1);
        const QString fraction = Text::Mid(text, point + 1);
        QString kept = Text::Left(fraction, places);
        const QString rest = Text::Mid(fraction, places + 1);
        spot = 2;
        const double next = rest.isEmpty() ? 0.0 : LeadingNumber(rest.left(1));
        if (next < 5 || kept.isEmpty()) return whole + "." + kept;
        if (!isDigit(kept.back())) {
            // Not a digit in the kept places: it reads as 0 and becomes 1.
            kept.back() = u'1';
            return whole + "." + kept;
        }
        if (incrementDigits(kept)) {
            // The carry leaves the fraction: raise the whole part, keeping its sign.
            if (whole.isEmpty() || !isDigit(whole.back())) {
                whole += u'1';
            } else if (incrementDigits(whole)) {
                whole.prepend(u'1');
            }
        }
        return whole + "." + kept;
    } catch (...) {
        Report(std::current_exception(), QStringLiteral("Global-FormatDecimal"), spot);
        return QString();
    }
}

float StringDivision(const QString& text) {
    try {
        const qint64 slash = Text::InStr(text, QStringLiteral("/"));
        if (slash > 0) {
            const float numerator = static_cast<float>(LeadingNumber(Text::Left(text, slash - 1)));
            const float denominator = static_cast<float>(LeadingNumber(Text::Mid(text, slash + 1)));
            return static_cast<float>(static_cast<double>(numerator) / static_cast<double>(denominator));
        }
        return static_cast<float>(LeadingNumber(text));
    } catch (...) {
        Report(std::current_exception(), QStringLiteral("Global-StringDivision"), 0);
        return 0;
    }
}

QString ParseKey(const QString& key, const QString& text, qint64 n) {
    try {
        const QString open = "<" + key + ">";
        const QString close = "</" + key + ">";
        qint64 searchStart = 1;
        qint64 openAt = 0, closeAt = 0;
        for (qint64 pass = 0; pass < n; ++pass) {
            openAt = Text::InStr(searchStart, text, open);
            if (openAt == 0) return QString();
            closeAt = Text::InStr(openAt, text, close);
            if (closeAt == 0) return QString(); // an element that is never closed holds nothing
            searchStart = closeAt;
        }
        if (n < 1) return QString();
        const qint64 valueStart = openAt + open.size();
        return Text::Mid(text, valueStart, closeAt - valueStart);
    } catch (...) {
        Report(std::current_exception(), QStringLiteral("Global-ParseKey"), 0);
        return QString();
    }
}

QString XMLMakeNode(const QString& value, const QString& name) {
    QString v;
    v.reserve(value.size());
    for (qsizetype i = 0; i < value.size(); ++i) {
        const QChar c = value.at(i);
        const char16_t u = c.unicode();
        if (c.isHighSurrogate() && i + 1 < value.size() && value.at(i + 1).isLowSurrogate()) {
            v += c;
            v += value.at(++i);
            continue;
        }
        // XML 1.0 cannot carry these: one of them would make the whole file unreadable.
        if ((u < 0x20 && u != u'\t' && u != u'\n' && u != u'\r') || c.isSurrogate() || u == 0xFFFE ||
            u == 0xFFFF)
            continue;
        switch (u) {
        case u'&':
            v += QLatin1String("&amp;");
            break;
        case u'>':
            v += QLatin1String("&gt;");
            break;
        case u'<':
            v += QLatin1String("&lt;");
            break;
        case u'\'':
            v += QLatin1String("&apos;");
            break;
        case u'"':
            v += QLatin1String("&quot;");
            break;
        // A literal CR would be read back as LF by an XML parser.
        case u'\r':
            v += QLatin1String("&#13;");
            break;
        default:
            v += c;
        }
    }
    return "<" + name + ">" + v + "</" + name + ">";
}

QString XMLClean(const QString& text) {
    QString t = text;
    t.replace(QStringLiteral("&quot;"), QStringLiteral("\""));
    t.replace(QStringLiteral("&lt;"), QStringLiteral("<"));
    t.replace(QStringLiteral("&gt;"), QStringLiteral(">"));
    t.replace(QStringLiteral("&apos;"), QStringLiteral("'"));
    t.replace(QStringLiteral("&#13;"), QStringLiteral("\r"));
    t.replace(QStringLiteral("&amp;"), QStringLiteral("&"));
    return t;
}

qint64 InList(const QString& list, const QString& item, const QString& delimiter) {
    try {
        const qint64 count = Text::CountFields(list, delimiter);
        for (qint64 i = 1; i <= count; ++i)
            if (Text::SameText(Text::NthField(list, delimiter, i), item)) return i;
        return 0;
    } catch (...) {
        Report(std::current_exception(), QStringLiteral("Global-InList"), 0);
        return 0;
    }
}

qint64 FindPopIndex(const QString& text, const PopupMenu* menu, qint64 defaultIndex) {
    try {
        const PopupMenu& m = Deref(menu);
        const qint64 count = m.ListCount();
        for (qint64 row = 0; row < count; ++row)
            if (Text::SameText(m.List(row), text)) return row;
        return defaultIndex;
    } catch (...) {
        Report(std::current_exception(), QStringLiteral("Global-FindPopIndex"), 0);
        return 0;
    }
}

namespace {
MessageDialogHook& messageHook() {
    static MessageDialogHook hook;
    return hook;
}
} // namespace

void SetMessageDialogHook(MessageDialogHook hook) { messageHook() = std::move(hook); }

qint64 DisplayMessage(const QString& message, const QString& explanation, const QString& actionCaption,
                      const QString& cancelCaption, const QString& alternateCaption, qint64 icon,
                      QObject* parent) {
    try {
        MessageRequest request{message, explanation, actionCaption, cancelCaption, alternateCaption, icon, parent};
        if (messageHook()) {
            const qint64 answer = messageHook()(request);
            return (answer == 1 || answer == 2) ? answer : 0;
        }
        // No window layer: tell it on the terminal; nobody can answer, which counts as cancel.
        std::fprintf(stderr, "%s\n%s\n", qPrintable(message), qPrintable(explanation));
        return 0;
    } catch (...) {
        Report(std::current_exception(), QStringLiteral("Global-DisplayMessage"), 0);
        return 0;
    }
}

} // namespace Globals
} // namespace kestrolane
