// Units, number texts, fractions, tag search, XML text, list searches and the error record.

#include "../common/message_recorder.h"
#include "model/error_reporting.h"
#include "model/globals.h"
#include "model/number_text.h"
#include "model/popup_menu.h"
#include "model/runtime_exception.h"
#include "model/text_functions.h"

#include <QTemporaryDir>
#include <QtTest>
#include <cmath>
#include <limits>

using namespace kestrolane;
namespace ERP = kestrolane::ErrorReportingProperties;

// Each _data slot fills a table of rows, and the slot of the same name then runs once per row,
// reading the columns with QFETCH. init runs before every test function.
class TestModel : public QObject {
    Q_OBJECT

private slots:
    // The resets run before every test function, so a value recorded or a dialog hook set by one
    // test cannot carry into the next. The recorder is replaced before installReports, so its
    // counts start at zero.
    void init() {
        ERP::ResetForTests();
        Globals::ResetState();
        // An empty hook replaces any dialog hook a previous test installed;
        // failureHandlersRecordTheirLabel installs two of them.
        Globals::SetMessageDialogHook({});
        recorder = testing::MessageRecorder{};
        recorder.installReports();
    }

    void unitConvert_data();
    void unitConvert();
    void unitConvertAnchors();
    void formatDecimal_data();
    void formatDecimal();
    void stringDivision_data();
    void stringDivision();
    void plainAndPatternText_data();
    void plainAndPatternText();
    void leadingNumberAndGuardedIntegers();
    void storedNumbers_data();
    void storedNumbers();
    void textFunctions();
    void parseKey_data();
    void parseKey();
    void xmlRoundTripOfHostileText_data();
    void xmlRoundTripOfHostileText();
    void listSearches();
    void errorTypeNames_data();
    void errorTypeNames();
    void errorRecordValuesAndReport();
    void failureHandlersRecordTheirLabel();
    void theFailureGuard_data();
    void theFailureGuard();
    void theGuardsLabelBecomesTextOnFailureOnly_data();
    void theGuardsLabelBecomesTextOnFailureOnly();
    void unitSetNeverLeavesTheTable();

private:
    // Counts the error reports shown during a test. Tests compare it to 0 to show that a call took
    // no failure path, or to the number of failures they expect to be handled.
    testing::MessageRecorder recorder;
};

// Every key of the conversion table, computed as the table writes it (64-bit, one narrowing).
void TestModel::unitConvert_data() {
    QTest::addColumn<float>("value");
    QTest::addColumn<qint64>("from");
    QTest::addColumn<qint64>("to");
    QTest::addColumn<float>("expected");
    const float v = 3.7f;
    const double d = v;
    // Each row name is built from the two codes, for example "3->5". Every row converts the same
    // input v, and each expression is narrowed to float only once, at the end.
    auto row = [&](qint64 f, qint64 t, double r) {
        QTest::addRow("%lld->%lld", f, t) << v << f << t << static_cast<float>(r);
    };
    // Codes 1 to 5 form one chain of factors: 10, 100, 1000, 25.4, 2.54 and 12. A row applies them
    // in the order written. For example, 3->5 divides by 2.54, multiplies by 100, then divides by
    // 12.
    row(1, 1, d);
    row(1, 2, d / 10);
    row(1, 3, d / 1000);
    row(1, 4, d / 25.4);
    row(1, 5, (d / 25.4) / 12);
    row(2, 1, d * 10);
    row(2, 2, d);
    row(2, 3, d / 100);
    row(2, 4, d / 2.54);
    row(2, 5, (d / 2.54) / 12);
    row(3, 1, d * 1000);
    row(3, 2, d * 100);
    row(3, 3, d);
    row(3, 4, (d / 2.54) * 100);
    row(3, 5, ((d / 2.54) * 100) / 12);
    row(4, 1, d * 25.4);
    row(4, 2, d * 2.54);
    row(4, 3, d * 0.0254);
    row(4, 4, d);
    row(4, 5, d / 12);
    row(5, 1, (d * 12) * 25.4);
    row(5, 2, (d * 12) * 2.54);
    row(5, 3, (d * 12) * 0.0254);
    row(5, 4, d * 12);
    row(5, 5, d);
    // Only codes 6 and 7 convert between each other, through the single factor 3.7854118 in one
    // direction or the other.
    row(6, 7, d / 3.7854118);
    row(7, 6, d * 3.7854118);
    // A volume to itself, a length to a volume and codes outside 1..7 answer 0.
    row(6, 6, 0);
    row(7, 7, 0);
    row(1, 6, 0);
    row(7, 5, 0);
    // Codes 0, 8, -1 and 11 lie outside 1..7, so the answer is 0 even when the other code of the
    // pair is valid.
    row(0, 4, 0);
    row(4, 8, 0);
    row(-1, 4, 0);
    row(11, 1, 0);
}

void TestModel::unitConvert() {
    QFETCH(float, value);
    QFETCH(qint64, from);
    QFETCH(qint64, to);
    QFETCH(float, expected);
    // The exact == demands the bit-identical float the data row computed, where QCOMPARE on floats
    // would allow a fuzzy match. The message prints both values with 9 significant digits, which
    // is enough to tell any two floats apart.
    const float got = Globals::UnitConvert(value, from, to);
    QVERIFY2(got == expected, qPrintable(QString("%1 != %2").arg(got, 0, 'g', 9).arg(expected, 0, 'g', 9)));
    // A failed conversion answers 0 without an error report, and this holds for every row, the
    // invalid codes included.
    QCOMPARE(recorder.reports, 0);
}

// These checks tie the factors and their direction to round numbers. For example, 25.4 of code 1
// is exactly 1 of code 4, and 12 of code 4 is exactly 1 of code 5.
void TestModel::unitConvertAnchors() {
    QCOMPARE(Globals::UnitConvert(25.4f, 1, 4), 1.0f);
    QCOMPARE(Globals::UnitConvert(1, 5, 3), static_cast<float>(12 * 0.0254));
    QCOMPARE(Globals::UnitConvert(1, 7, 6), static_cast<float>(3.7854118));
    QCOMPARE(Globals::UnitConvert(1, 4, 1), 25.4f);
    QCOMPARE(Globals::UnitConvert(12, 4, 5), 1.0f);
}

// The rows treat the input as digits rather than as a number. "abc" keeps its letters and gains
// ".0", and a leading zero is never added or removed.
void TestModel::formatDecimal_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<qint64>("places");
    QTest::addColumn<QString>("expected");
    // Rounding half up, with the carry into nines that the display needs.
    QTest::newRow("carry into whole") << "1.96" << qint64(1) << "2.0";
    QTest::newRow("carry adds a digit") << "9.96" << qint64(1) << "10.0";
    QTest::newRow("carry without leading zero") << ".96" << qint64(1) << "1.0";
    QTest::newRow("carry below one") << ".97" << qint64(1) << "1.0";
    QTest::newRow("negative rounds in magnitude") << "-1.25" << qint64(1) << "-1.3";
    QTest::newRow("negative carry") << "-9.95" << qint64(1) << "-10.0";
    QTest::newRow("negative fraction carry") << "-.96" << qint64(1) << "-1.0";
    QTest::newRow("two places carry") << "0.996" << qint64(2) << "1.00";
    QTest::newRow("2.995") << "2.995" << qint64(2) << "3.00";
    QTest::newRow("TDH 19.99") << "19.99" << qint64(1) << "20.0";
    QTest::newRow("carry through nines inside") << "1.0996" << qint64(3) << "1.100";
    // The shape of the text otherwise stays.
    QTest::newRow("plain raise") << "12.346" << qint64(2) << "12.35";
    // Only the digit right after the last kept place decides. In "1.049" that digit is 4, so the
    // trailing 9 does not round it up first.
    QTest::newRow("only the next digit decides") << "1.049" << qint64(1) << "1.0";
    QTest::newRow("no leading zero added") << ".25" << qint64(1) << ".3";
    QTest::newRow("negative below one") << "-.05" << qint64(1) << "-.1";
    // Text without a point gains one, plus zeros up to the number of places. A shorter fraction is
    // not padded, and a trailing point with no digits stays as it is.
    QTest::newRow("no point") << "100" << qint64(1) << "100.0";
    QTest::newRow("no point two places") << "12" << qint64(2) << "12.00";
    QTest::newRow("short fraction not filled") << "1.5" << qint64(2) << "1.5";
    QTest::newRow("ends with point 1") << "12." << qint64(1) << "12.";
    QTest::newRow("ends with point 3") << "12." << qint64(3) << "12.";
    QTest::newRow("cut down") << "3.142" << qint64(2) << "3.14";
    QTest::newRow("leading zero kept") << "0.063" << qint64(2) << "0.06";
    QTest::newRow("not a number") << "abc" << qint64(1) << "abc.0";
    // With 0 places the point is dropped, so "12.6" rounds to "13".
    QTest::newRow("zero places") << "12.6" << qint64(0) << "13";
    QTest::newRow("orifice size 3 places") << ".15625" << qint64(3) << ".156";
}

void TestModel::formatDecimal() {
    QFETCH(QString, text);
    QFETCH(qint64, places);
    QFETCH(QString, expected);
    QCOMPARE(Globals::FormatDecimal(text, places), expected);
}

// A fraction is read as the numerator over the denominator. A zero denominator gives a signed
// infinity, text after a second slash is ignored, text without a slash is read as a plain number,
// and empty, blank or non-numeric text gives 0.
void TestModel::stringDivision_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<float>("expected");
    QTest::newRow("1/8") << "1/8" << 0.125f;
    QTest::newRow("5/32") << "5/32" << static_cast<float>(5.0 / 32.0);
    QTest::newRow("3/16") << "3/16" << static_cast<float>(3.0 / 16.0);
    QTest::newRow("second slash ignored") << "1/8/2" << 0.125f;
    QTest::newRow("3/0") << "3/0" << std::numeric_limits<float>::infinity();
    QTest::newRow("-3/0") << "-3/0" << -std::numeric_limits<float>::infinity();
    QTest::newRow("plain") << "0.125" << 0.125f;
    QTest::newRow("metric mm") << "4.5" << 4.5f;
    QTest::newRow("empty") << "" << 0.0f;
    QTest::newRow("blank") << " " << 0.0f;
    QTest::newRow("no number") << "abc" << 0.0f;
}

void TestModel::stringDivision() {
    QFETCH(QString, text);
    QFETCH(float, expected);
    QCOMPARE(Globals::StringDivision(text), expected);
    // The 0/0 case is checked with std::isnan outside the data table, so it runs again for each
    // row.
    QVERIFY(std::isnan(Globals::StringDivision("0/0")));
}

// PlainNumberText gives plain text with its leading zero. Both patterns drop the leading zero and
// keep one to four fraction digits, and for every row here the two patterns give the same text,
// including the minus sign of -0.25.
void TestModel::plainAndPatternText_data() {
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("plain");
    QTest::addColumn<QString>("mainPattern");
    QTest::addColumn<QString>("reportPattern");
    QTest::newRow("half") << 0.5 << "0.5"
                          << ".5"
                          << ".5";
    QTest::newRow("whole") << 12.0 << "12"
                           << "12.0"
                           << "12.0";
    QTest::newRow("zero") << 0.0 << "0"
                          << ".0"
                          << ".0";
    QTest::newRow("four places") << 1.23456 << "1.23456"
                                 << "1.2346"
                                 << "1.2346";
    QTest::newRow("negative") << -0.25 << "-0.25"
                              << "-.25"
                              << "-.25";
    QTest::newRow("big") << 1234567.0 << "1234567"
                         << "1234567.0"
                         << "1234567.0";
    // -0.00001 rounds to ".0" under both patterns, and the minus sign does not survive.
    QTest::newRow("rounds to zero") << -0.00001 << "-0.00001"
                                    << ".0"
                                    << ".0";
}

void TestModel::plainAndPatternText() {
    QFETCH(double, value);
    QFETCH(QString, plain);
    QFETCH(QString, mainPattern);
    QFETCH(QString, reportPattern);
    QCOMPARE(PlainNumberText(value), plain);
    QCOMPARE(PatternText(value, "-#.0###"), mainPattern);
    QCOMPARE(PatternText(value, "#.0###"), reportPattern);
    // A Single's plain text reads back as the same Single.
    const float f = static_cast<float>(value);
    QCOMPARE(static_cast<float>(LeadingNumber(PlainNumberText(f))), f);
    // Never a decimal comma, whatever the C locale says.
    QVERIFY(!PatternText(value, "-#.0###").contains(','));
}

// LeadingNumber reads the number at the start of the text after leading blanks, with an optional
// sign, fraction and exponent. If there is no number it answers 0. "1e" stops before the bare
// exponent mark, "1,5" stops at the comma, and an exponent past the double range gives infinity.
void TestModel::leadingNumberAndGuardedIntegers() {
    QCOMPARE(LeadingNumber("12.5ft"), 12.5);
    QCOMPARE(LeadingNumber("  -3"), -3.0);
    QCOMPARE(LeadingNumber("+.5"), 0.5);
    QCOMPARE(LeadingNumber("1e3x"), 1000.0);
    QCOMPARE(LeadingNumber("1e"), 1.0);
    QCOMPARE(LeadingNumber("abc"), 0.0);
    QCOMPARE(LeadingNumber(""), 0.0);
    QCOMPARE(LeadingNumber("."), 0.0);
    QCOMPARE(LeadingNumber("-"), 0.0);
    QCOMPARE(LeadingNumber("1,5"), 1.0);
    QVERIFY(std::isinf(LeadingNumber("1e999")));
    // ToInteger truncates toward zero and maps NaN to 0. Anything past the 64-bit range,
    // infinities included, is clamped to the nearer limit; 9.3e18 is above the maximum of about
    // 9.22e18.
    QCOMPARE(ToInteger(12.9), qint64(12));
    QCOMPARE(ToInteger(-12.9), qint64(-12));
    QCOMPARE(ToInteger(std::nan("")), qint64(0));
    QCOMPARE(ToInteger(std::numeric_limits<double>::infinity()), std::numeric_limits<qint64>::max());
    QCOMPARE(ToInteger(-1e300), std::numeric_limits<qint64>::min());
    QCOMPARE(ToInteger(9.3e18), std::numeric_limits<qint64>::max());
    // RoundToInteger rounds halves away from zero, so 12.5 gives 13 and -12.5 gives -13.
    QCOMPARE(RoundToInteger(12.5), qint64(13));
    QCOMPARE(RoundToInteger(-12.5), qint64(-13));
}

void TestModel::textFunctions() {
    // InStr positions are 1-based and case-blind, and 0 means not found. "L" is found at 3 in
    // "Hello", a start of 4 finds the second "l" at 4, a start past the end finds nothing, and an
    // empty search text answers 0.
    QCOMPARE(Text::InStr("Hello", "L"), qint64(3));
    QCOMPARE(Text::InStr(4, "Hello", "l"), qint64(4));
    QCOMPARE(Text::InStr(6, "Hello", "l"), qint64(0));
    QCOMPARE(Text::InStr("Hello", "x"), qint64(0));
    QCOMPARE(Text::InStr("Hello", ""), qint64(0));
    // Left and Right clamp to the length of the text. Mid's start is 1-based; without a length it
    // runs to the end, and a start past the end gives an empty text.
    QCOMPARE(Text::Left("Hello", 2), QString("He"));
    QCOMPARE(Text::Left("Hello", 9), QString("Hello"));
    QCOMPARE(Text::Right("Hello", 2), QString("lo"));
    QCOMPARE(Text::Mid("Hello", 2, 3), QString("ell"));
    QCOMPARE(Text::Mid("Hello", 4), QString("lo"));
    QCOMPARE(Text::Mid("Hello", 9), QString());
    // CountFields counts empty fields between delimiters, so "a,b,,c" has 4, but an empty text has
    // 0. NthField is 1-based and answers an empty text past the last field.
    QCOMPARE(Text::CountFields("a,b,,c", ","), qint64(4));
    QCOMPARE(Text::CountFields("", ","), qint64(0));
    QCOMPARE(Text::NthField("a,b,,c", ",", 2), QString("b"));
    QCOMPARE(Text::NthField("a,b,,c", ",", 5), QString());
    // ReplaceAll matches case-blind, so both "X" and "x" are replaced. SameText ignores case but
    // still needs the whole texts to match.
    QCOMPARE(Text::ReplaceAll("aXbxc", "x", "-"), QString("a-b-c"));
    QVERIFY(Text::SameText("Abc", "aBC"));
    QVERIFY(!Text::SameText("Abc", "Abcd"));
}

// Tag names match case-blind. The answer is the raw text between the n-th opening tag and its
// closing tag, with surrounding spaces kept, or an empty text when that occurrence is missing.
void TestModel::parseKey_data() {
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("text");
    QTest::addColumn<qint64>("n");
    QTest::addColumn<QString>("expected");
    const QString doc =
        "<Root><RHEAD> 1.5 </RHEAD><recent>a</recent><recent>b</recent><empty></empty></Root>";
    QTest::newRow("case-blind key") << "rhead" << doc << qint64(1) << " 1.5 ";
    QTest::newRow("first") << "recent" << doc << qint64(1) << "a";
    QTest::newRow("second") << "recent" << doc << qint64(2) << "b";
    QTest::newRow("beyond the last") << "recent" << doc << qint64(3) << "";
    QTest::newRow("missing") << "osize" << doc << qint64(1) << "";
    QTest::newRow("empty element") << "empty" << doc << qint64(1) << "";
    QTest::newRow("n 2 of one") << "rhead" << doc << qint64(2) << "";
    // A tag that never closes answers an empty text, not the rest of the document.
    QTest::newRow("never closed") << "open"
                                  << "<open>xyz" << qint64(1) << "";
    // An opening tag inside the previous element's value is not counted.
    QTest::newRow("inner tag skipped") << "a"
                                       << "<a>1<a>2</a><a>3</a>" << qint64(2) << "3";
}

void TestModel::parseKey() {
    QFETCH(QString, key);
    QFETCH(QString, text);
    QFETCH(qint64, n);
    QFETCH(QString, expected);
    QCOMPARE(Globals::ParseKey(key, text, n), expected);
}

// Each value holds markup characters, entity-like text, non-ASCII text or carriage returns. These
// must come back unchanged after one encode and one decode.
void TestModel::xmlRoundTripOfHostileText_data() {
    QTest::addColumn<QString>("value");
    // This value looks like an rhead element; the round-trip test later checks that the real rhead
    // still reads 1.5.
    QTest::newRow("forged key") << "<rhead>99</rhead>";
    QTest::newRow("entity text") << "&amp;lt;";
    QTest::newRow("all five") << "a < b & 'c' > \"d\"";
    QTest::newRow("quot text") << "&quot;";
    QTest::newRow("lone ampersand") << "Smith & Sons";
    QTest::newRow("unicode") << QString::fromUtf8("Zürich – 5°");
    QTest::newRow("CR and CR LF") << "a\rb\r\n";
    QTest::newRow("typed character references") << "&#13; &amp;#13; &#x0D;";
}

// A value written by XMLMakeNode and found raw by ParseKey decodes once to the same value, and
// never changes another key of the same text.
void TestModel::xmlRoundTripOfHostileText() {
    QFETCH(QString, value);
    const QString node = Globals::XMLMakeNode(value, "pname");
    QVERIFY(node.startsWith("<pname>"));
    QVERIFY(node.endsWith("</pname>"));
    // The value sits between the 7 characters of "<pname>" and the 8 of "</pname>", hence mid(7,
    // size - 15). No '<' inside means any markup in the value was escaped.
    QVERIFY(!node.mid(7, node.size() - 15).contains('<'));
    const QString file =
        "<Kestrolane>\n" + node + "\n" + Globals::XMLMakeNode("1.5", "rhead") + "\n</Kestrolane>";
    // XMLClean decodes what ParseKey returns raw, and getting the original back shows one encode
    // is undone by one decode. The rhead check shows that a value looking like an rhead element
    // does not come first when searching for the real one.
    QCOMPARE(Globals::XMLClean(Globals::ParseKey("pname", file, 1)), value);
    QCOMPARE(Globals::XMLClean(Globals::ParseKey("rhead", file, 1)), QString("1.5"));
    // "<x>" is 3 characters and "</x>" is 4, so this strips the tags of a node built under a
    // different name. That shows the encoding of the value does not depend on the tag.
    QCOMPARE(Globals::XMLClean(Globals::XMLMakeNode(value, "x").mid(3).chopped(4)), value);
}

// StoredNumber reads the leading number of a stored text and checks that it fits the stored kind.
// A text with no number reads as 0. The value column is ignored for rejected rows.
void TestModel::storedNumbers_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("integer");
    QTest::addColumn<bool>("kept");
    QTest::addColumn<double>("value");
    QTest::newRow("plain") << "12.5 ft" << false << true << 12.5;
    QTest::newRow("no number") << "info" << false << true << 0.0;
    // This is the largest float written in full, and it is kept; 1e39, just beyond it, is rejected
    // as Single.
    QTest::newRow("largest single") << "3.4028234663852886e38" << false << true << 3.4028234663852886e38;
    QTest::newRow("beyond single") << "1e39" << false << false << 0.0;
    QTest::newRow("beyond single, negative") << "-1e39" << false << false << 0.0;
    QTest::newRow("beyond double") << "1e999" << false << false << 0.0;
    QTest::newRow("INF") << "INF" << false << false << 0.0;
    QTest::newRow("-Infinity") << " -Infinity " << false << false << 0.0;
    QTest::newRow("nan") << "nan" << false << false << 0.0;
    QTest::newRow("1e39 as an integer") << "1e39" << true << false << 0.0;
    // The result is a double, and 2^63-1 has no exact double, so the nearest one, 2^63, is
    // expected.
    QTest::newRow("largest integer") << "9223372036854775807" << true << true << 9223372036854775808.0;
    QTest::newRow("smallest integer") << "-9223372036854775808" << true << true << -9223372036854775808.0;
    // 1e19 exceeds the largest 64-bit integer, about 9.22e18, so it is rejected as Integer.
    QTest::newRow("beyond integer") << "1e19" << true << false << 0.0;
}

void TestModel::storedNumbers() {
    QFETCH(QString, text);
    QFETCH(bool, integer);
    QFETCH(bool, kept);
    QFETCH(double, value);
    const StoredAs kind = integer ? StoredAs::Integer : StoredAs::Single;
    // Kept rows are compared as doubles. Every other row must throw UnsupportedFormatException,
    // whose message quotes the text and names the key in the form "text" of <latlen>.
    if (kept) {
        QCOMPARE(StoredNumber(text, "latlen", kind), value);
        return;
    }
    try {
        StoredNumber(text, "latlen", kind);
        QFAIL("accepted");
    } catch (const UnsupportedFormatException& e) {
        QVERIFY2(QString::fromUtf8(e.what()).contains("\"" + text + "\" of <latlen>"), e.what());
    }
}

void TestModel::listSearches() {
    // InList answers the 1-based position of a whole item, matched case-blind, so "PUMP B" is item
    // 2. A prefix such as "Pump" is not a match, and an empty list gives 0.
    QCOMPARE(Globals::InList("Pump A,pump b,Pump C", "PUMP B", ","), qint64(2));
    QCOMPARE(Globals::InList("Pump A,Pump B", "Pump", ","), qint64(0));
    QCOMPARE(Globals::InList("", "x", ","), qint64(0));
    // FindPopIndex matches menu rows case-blind and answers a 0-based row index, or the default
    // passed in when nothing matches.
    RowListMenu menu;
    QCOMPARE(Globals::FindPopIndex("x", &menu, -1), qint64(-1)); // empty menu: the default
    menu.AddRows({"None", "1.00", "1.25"});
    QCOMPARE(Globals::FindPopIndex("NONE", &menu, -1), qint64(0));
    QCOMPARE(Globals::FindPopIndex("1.25", &menu, 0), qint64(2));
    QCOMPARE(Globals::FindPopIndex("1.5", &menu, 0), qint64(0));
    QCOMPARE(Globals::FindPopIndex("1.5", &menu, -1), qint64(-1));
    QCOMPARE(recorder.reports, 0);
}

// Only the six named types report their own name. The base RuntimeException, IOException and a
// standard exception all read "Unknown Exception". RegExSearchPatternException must report its own
// name, not RegExException's.
void TestModel::errorTypeNames_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("expected");
    QTest::newRow("illegal cast") << 0 << "IllegalCastException";
    QTest::newRow("derived after base") << 1 << "RegExSearchPatternException";
    QTest::newRow("regex") << 2 << "RegExException";
    QTest::newRow("out of bounds") << 3 << "OutOfBoundsException";
    QTest::newRow("nil object") << 4 << "NilObjectException";
    QTest::newRow("xml dom") << 5 << "XMLDOMException";
    QTest::newRow("xml") << 6 << "XMLException";
    QTest::newRow("base class") << 7 << "Unknown Exception";
    QTest::newRow("io") << 8 << "Unknown Exception";
    QTest::newRow("standard exception") << 9 << "Unknown Exception";
}

// Record receives std::current_exception from inside catch(...), so it sees the thrown object
// whatever its type, together with module "Test" and spot 3.
void TestModel::errorTypeNames() {
    QFETCH(int, kind);
    QFETCH(QString, expected);
    try {
        switch (kind) {
        case 0:
            throw IllegalCastException("cast");
        case 1:
            throw RegExSearchPatternException("pattern");
        case 2:
            throw RegExException("regex");
        case 3:
            throw OutOfBoundsException("bounds");
        case 4:
            throw NilObjectException("nil");
        case 5:
            throw XmlDomException("dom");
        case 6:
            throw XmlException("xml");
        case 7:
            throw RuntimeException("base");
        case 8:
            throw IOException("io");
        default:
            throw std::runtime_error("std");
        }
    } catch (...) {
        ERP::Record(std::current_exception(), "Test", 3);
    }
    QCOMPARE(ERP::ErrorReport_ErrorType(), expected);
    QCOMPARE(ERP::ErrorReport_Module, QString("Test"));
    QCOMPARE(ERP::ErrorReport_Spot, qint64(3));
}

// With nothing recorded, the type reads "Unknown Exception", and asking for the message throws
// NilObjectException rather than giving an empty text.
void TestModel::errorRecordValuesAndReport() {
    QCOMPARE(ERP::ErrorReport_ErrorType(), QString("Unknown Exception")); // nothing recorded
    QVERIFY_THROWS_EXCEPTION(NilObjectException, ERP::ErrorReport_ErrMess());

    // First failure with values.
    try {
        throw OutOfBoundsException("Index 7 out of bounds", 42);
    } catch (...) {
        ERP::Record(std::current_exception(), "Recents_Clear", 2);
    }
    // A float 3 is reported as "3", and an empty FileItem as "Nil".
    ERP::ErrorReport_Add(static_cast<float>(3), "i");
    ERP::ErrorReport_Add(ERP::FileItem{}, "f");
    QTemporaryDir dir;
    const QString missing = dir.filePath("gone.vxi");
    // A FileItem adds three report lines under its label: the file name, the absolute path, and an
    // exists line ending in True or False.
    ERP::ErrorReport_Add(ERP::FileItem{missing}, "file");
    // The file is created and closed empty so that it exists on disk when its entry is reported;
    // QTemporaryDir removes it when the test ends.
    QFile present(dir.filePath("here.vxi"));
    QVERIFY(present.open(QIODevice::WriteOnly));
    present.close();
    ERP::ErrorReport_Add(ERP::FileItem{present.fileName()}, "other");

    // Second failure: its own exception, label and spot; the values accumulate.
    try {
        throw IllegalCastException("bad cast", 7);
    } catch (...) {
        ERP::Record(std::current_exception(), "Calc_HeadLoss", 5);
    }
    ERP::ErrorReport_Add(2.5f, "x");

    // The number and message come from the second exception, so each Record replaces what the one
    // before it set, while the added values stay.
    QCOMPARE(ERP::ErrorReport_ErrNum(), qint64(7));
    QCOMPARE(ERP::ErrorReport_ErrMess(), QString("bad cast"));
    const QStringList expected{
        "ErrorNumber: 7",
        "ErrorType: IllegalCastException",
        "ErrorMessage: bad cast",
        "ErrorModule: Calc_HeadLoss",
        "ErrorLocation: 5",
        "",
        "Variables:",
        "i: 3",
        "f: Nil",
        "file: gone.vxi",
        "file: " + QFileInfo(missing).absoluteFilePath(),
        "file exists:: False",
        "other: here.vxi",
        "other: " + QFileInfo(present.fileName()).absoluteFilePath(),
        "other exists:: True",
        "x: 2.5",
    };
    // The report has five header fields, a blank line and "Variables:", then every added value in
    // the order it was added.
    QCOMPARE(ERP::ReportLines(), expected);
    // Every added value has exactly one name.
    QCOMPARE(ERP::ErrorReport_ExtraName.size(), ERP::ErrorReport_Extra.size());
}

// The module functions catch, record their own label and marker, show the report and answer
// their default result.
void TestModel::failureHandlersRecordTheirLabel() {
    // A null menu makes FindPopIndex fail internally. Its own handler records the failure under
    // "Global-FindPopIndex" and shows one report.
    QCOMPARE(Globals::FindPopIndex("x", nullptr, -1), qint64(0)); // 0, not the default
    QCOMPARE(recorder.reports, 1);
    QCOMPARE(ERP::ErrorReport_Module, QString("Global-FindPopIndex"));
    QCOMPARE(ERP::ErrorReport_ErrorType(), QString("NilObjectException"));

    // The message dialog answers only 0, 1 or 2, and 0 when the dialog itself fails.
    Globals::SetMessageDialogHook([](const Globals::MessageRequest&) -> qint64 { return 5; });
    QCOMPARE(Globals::DisplayMessage("m", "e", "OK", "", "", 0, nullptr), qint64(0));
    // One hook covers two cases. It answers 2 for the save prompt, whose alternate caption is
    // "Don't Save", and throws for any other request.
    Globals::SetMessageDialogHook([](const Globals::MessageRequest& r) -> qint64 {
        if (r.alternateCaption == "Don't Save") return 2;
        throw RuntimeException("dialog failed");
    });
    QCOMPARE(Globals::DisplayMessage("Save?", "", "Save", "Cancel", "Don't Save", 3, nullptr), qint64(2));
    // The failing dialog is itself recorded under "Global-DisplayMessage" and reported, which
    // brings the report count to 2.
    QCOMPARE(Globals::DisplayMessage("m", "", "OK", "", "", 0, nullptr), qint64(0));
    QCOMPARE(ERP::ErrorReport_Module, QString("Global-DisplayMessage"));
    QCOMPARE(recorder.reports, 2);
}

// The one failure guard: a failure is recorded with the marker the body reached and the extras,
// shown once, and never escapes; a body that ends normally records and shows nothing.
void TestModel::theFailureGuard_data() {
    QTest::addColumn<int>("failAt");     // marker at which the body throws; -1 never
    QTest::addColumn<bool>("answering"); // GuardOr rather than Guard
    QTest::newRow("ends normally") << -1 << false;
    QTest::newRow("fails before moving on") << 0 << false;
    QTest::newRow("fails at marker 3") << 3 << false;
    QTest::newRow("answers normally") << -1 << true;
    QTest::newRow("answers the fallback") << 2 << true;
}

// The body moves spot through markers 0 to 4 and throws when it reaches failAt. The guard passes
// spot by reference, so the marker recorded is the last one the body set.
void TestModel::theFailureGuard() {
    QFETCH(int, failAt);
    QFETCH(bool, answering);
    int extras = 0;
    const auto body = [&](qint64& spot) {
        for (spot = 0; spot < 5; ++spot)
            if (spot == failAt) throw OutOfBoundsException(QStringLiteral("index %1").arg(spot));
        return 7;
    };
    // extras counts the calls, showing that addValues runs exactly once for a failure and never
    // for a body that ends normally.
    const auto addValues = [&] {
        ++extras;
        ERP::ErrorReport_Add(1.5f, "x");
    };
    // GuardOr answers the body's 7, or the fallback -1 after a failure. The Guard branch wraps
    // body in a lambda that returns nothing.
    if (answering)
        QCOMPARE(ERP::GuardOr(-1, "Answering", body, addValues), failAt < 0 ? 7 : -1);
    else
        ERP::Guard(
            "Handler", [&](qint64& spot) { body(spot); }, addValues);

    QCOMPARE(recorder.reports, failAt < 0 ? 0 : 1);
    QCOMPARE(extras, failAt < 0 ? 0 : 1);
    if (failAt < 0) {
        // A body that ends normally leaves ErrorReport_Err false.
        QVERIFY(!ERP::ErrorReport_Err);
        return;
    }
    QCOMPARE(ERP::ErrorReport_Module, QString(answering ? "Answering" : "Handler"));
    QCOMPARE(ERP::ErrorReport_Spot, qint64(failAt));
    QCOMPARE(ERP::ErrorReport_ErrorType(), QString("OutOfBoundsException"));
    QCOMPARE(ERP::ErrorReport_ErrMess(), QString("index %1").arg(failAt));
    // Only the one value added by addValues is listed.
    QCOMPARE(ERP::ErrorReport_ExtraName, QStringList{"x"});

    // A body without a marker reports marker 0.
    ERP::Guard("Plain", [] { throw RuntimeException("plain"); });
    // This second failure in the same test replaces the module and spot, and raises the report
    // count to 2.
    QCOMPARE(ERP::ErrorReport_Module, QString("Plain"));
    QCOMPARE(ERP::ErrorReport_Spot, qint64(0));
    QCOMPARE(recorder.reports, 2);
}

// A guard's label is text only once a failure is recorded: a label put together by a callable is
// never made while the body ends normally, and made once for a failure; a literal (UTF-8) and a
// text label are recorded as they are.
void TestModel::theGuardsLabelBecomesTextOnFailureOnly_data() {
    QTest::addColumn<QString>("kind"); // "made", "literal" or "text"
    QTest::addColumn<bool>("fails");
    QTest::addColumn<bool>("answering"); // GuardOr rather than Guard
    for (const char* kind : {"made", "literal", "text"})
        for (const bool fails : {false, true})
            for (const bool answering : {false, true})
                QTest::addRow("%s label, %s, %s", kind, fails ? "fails" : "ends normally",
                              answering ? "GuardOr" : "Guard")
                    << QString::fromLatin1(kind) << fails << answering;
}

// makeLabel counts its calls. This shows the label is built only when a failure is recorded, and
// once for each failure.
void TestModel::theGuardsLabelBecomesTextOnFailureOnly() {
    QFETCH(QString, kind);
    QFETCH(bool, fails);
    QFETCH(bool, answering);
    int made = 0;
    const QString part = QStringLiteral("Chart");
    const auto makeLabel = [&] {
        ++made;
        return part + QStringLiteral("-Dr\u00fcck");
    };
    const QString text = QStringLiteral("Chart-Dr\u00fcck");
    const auto body = [&](qint64& spot) {
        spot = 4;
        if (fails) throw RuntimeException(QStringLiteral("failed"));
        return 7;
    };
    int answer = 0;
    // Three calls per row, so made must reach 3 when every call fails and stay 0 otherwise, and
    // reports must match the number of failed calls.
    for (int call = 0; call < 3; ++call) {
        // The comma expression (Guard(...), 0) gives the Guard branch an int, so both branches of
        // the ternary have one type. The literal label is split into two adjacent strings so that
        // the hex escape does not swallow the hex-digit letters after it.
        if (kind == "made")
            answer = answering ? ERP::GuardOr(-1, makeLabel, body) : (ERP::Guard(makeLabel, body), 0);
        else if (kind == "literal")
            answer = answering ? ERP::GuardOr(-1,
                                              "Chart-Dr\xc3\xbc"
                                              "ck",
                                              body)
                               : (ERP::Guard("Chart-Dr\xc3\xbc"
                                             "ck",
                                             body),
                                  0);
        else
            answer = answering ? ERP::GuardOr(-1, text, body) : (ERP::Guard(text, body), 0);
    }
    // Guard rows answer the 0 of the comma expression; GuardOr rows answer 7, or -1 after a
    // failure.
    QCOMPARE(answer, !answering ? 0 : fails ? -1 : 7);
    QCOMPARE(made, kind == "made" && fails ? 3 : 0);
    QCOMPARE(recorder.reports, fails ? 3 : 0);
    if (!fails) {
        // With no failure nothing is recorded, so the module stays empty from ResetForTests.
        QVERIFY(ERP::ErrorReport_Module.isEmpty());
        return;
    }
    // All three label kinds record the same text, so the split literal is read as UTF-8.
    QCOMPARE(ERP::ErrorReport_Module, text);
    QCOMPARE(ERP::ErrorReport_Spot, qint64(4));
}

// UnitSet answers 0 for code 0 and 1 for every other code tested, negatives and the smallest
// 64-bit value included.
void TestModel::unitSetNeverLeavesTheTable() {
    QCOMPARE(Globals::UnitSet(0), 0);
    QCOMPARE(Globals::UnitSet(1), 1);
    QCOMPARE(Globals::UnitSet(2), 1);
    QCOMPARE(Globals::UnitSet(-1), 1);
    QCOMPARE(Globals::UnitSet(std::numeric_limits<qint64>::min()), 1);
}

QTEST_GUILESS_MAIN(TestModel)
#include "test_model.moc"
