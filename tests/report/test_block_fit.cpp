// The rule that fits the column of value blocks to its room: the first type step that fits, and
// past the last step the longest cells cut a line at a time, with a column whose depth follows
// the type and the cap as the blocks' does; and how many whole pump descriptions a column shows
// above the line that counts the rest.

#include "report/core/block_fit.h"
#include "report/core/description_fit.h"

#include <QtTest>

using namespace kestrolane;

namespace {

const std::vector<BlockType> kSteps{{9, 7, 1.0}, {9, 7, 0.9}, {8, 6, 6.0 / 7.0}};

// A column of rows whose cells wrap to the given numbers of lines at 7 points (one line less
// at 6): each line is Row + 3 units deep times the spacing, plus a 15-unit title.
ColumnMeasure column(const QList<qint64>& cells, const BlockFit& fit, std::vector<BlockFit>* asked) {
    asked->push_back(fit);
    ColumnMeasure m;
    m.LongestCell = 0;
    const double line = static_cast<double>(fit.Type.Row + 3) * fit.Type.Spacing;
    double lines = 1;
    for (qint64 cell : cells) {
        qint64 n = fit.Type.Row < 7 ? qMax<qint64>(1, cell - 1) : cell;
        m.LongestCell = qMax(m.LongestCell, n);
        if (fit.LineCap > 0) n = qMin(n, fit.LineCap);
        lines += static_cast<double>(n);
    }
    m.Depth = 15 + lines * line;
    return m;
}

} // namespace

class TestBlockFit : public QObject {
    Q_OBJECT

private slots:
    void fitsByTheFirstStepThatFits_data() {
        QTest::addColumn<QList<qint64>>("cells");
        QTest::addColumn<double>("room");
        QTest::addColumn<int>("step");
        QTest::addColumn<qint64>("cap");
        QTest::addColumn<int>("measures");
        // 10 one-line rows: 15 + 11 x 10 = 125 deep as designed, 114 with closer lines, 99.9 at 6.
        const QList<qint64> plain(10, 1);
        QTest::newRow("fits as designed") << plain << 125.0 << 0 << qint64(0) << 1;
        QTest::newRow("closer lines") << plain << 124.9 << 1 << qint64(0) << 2;
        QTest::newRow("smaller type") << plain << 100.0 << 2 << qint64(0) << 3;
        // Two cells of 6 lines: 15 + 19 x 7.71 = 161.6 at 6 points (5 lines each there); capped
        // at 3 lines: 15 + 15 x 7.71 = 130.7; at 1 line: 15 + 11 x 7.71 = 99.9.
        QList<qint64> longCells(8, 1);
        longCells.append(6);
        longCells.append(6);
        QTest::newRow("longest cells cut to three lines") << longCells << 131.0 << 2 << qint64(3) << 5;
        QTest::newRow("cut to one line") << longCells << 100.0 << 2 << qint64(1) << 7;
        QTest::newRow("nothing fits: one line each") << longCells << 50.0 << 2 << qint64(1) << 7;
    }
    void fitsByTheFirstStepThatFits() {
        QFETCH(QList<qint64>, cells);
        QFETCH(double, room);
        QFETCH(int, step);
        QFETCH(qint64, cap);
        QFETCH(int, measures);
        std::vector<BlockFit> asked;
        const BlockFit fit =
            FitBlocks(kSteps, room, [&](const BlockFit& f) { return column(cells, f, &asked); });
        QCOMPARE(fit.Type.Row, kSteps[static_cast<std::size_t>(step)].Row);
        QCOMPARE(fit.Type.Title, kSteps[static_cast<std::size_t>(step)].Title);
        QCOMPARE(fit.Type.Spacing, kSteps[static_cast<std::size_t>(step)].Spacing);
        QCOMPARE(fit.LineCap, cap);
        QCOMPARE(static_cast<int>(asked.size()), measures);
        // The answer is a layout that was measured, and the depth it measured fits unless
        // nothing could.
        const ColumnMeasure measured = column(cells, fit, &asked);
        QVERIFY(measured.Depth <= room || QByteArray(QTest::currentDataTag()).startsWith("nothing"));
        // Every cap tried came after the last step and went down a line at a time.
        for (std::size_t i = 1; i < static_cast<std::size_t>(measures); ++i)
            if (asked[i].LineCap > 0)
                QCOMPARE(asked[i].LineCap, asked[i - 1].LineCap > 0 ? asked[i - 1].LineCap - 1 : qint64(4));
    }

    void noStepsFitNothing() {
        int calls = 0;
        const BlockFit fit = FitBlocks({}, 100, [&](const BlockFit&) {
            ++calls;
            return ColumnMeasure{};
        });
        QCOMPARE(calls, 0);
        QCOMPARE(fit.LineCap, qint64(0));
    }

    void descriptionsAreShownWholeOrCounted_data() {
        QTest::addColumn<QList<qint64>>("lines");
        QTest::addColumn<qint64>("room");
        QTest::addColumn<qsizetype>("shown");
        // Three of two lines, a blank between: 8 lines for all three.
        const QList<qint64> three{2, 2, 2};
        QTest::newRow("all fit exactly") << three << qint64(8) << qsizetype(3);
        QTest::newRow("none selected") << QList<qint64>{} << qint64(0) << qsizetype(0);
        // One short: two whole (5 lines), a blank and the counting line make 7.
        QTest::newRow("one line short") << three << qint64(7) << qsizetype(2);
        // Room for two but not for the counting line below them: one is shown.
        QTest::newRow("the counting line needs its room") << three << qint64(6) << qsizetype(1);
        // A long description is not cut to fit: the counting line stands alone.
        QTest::newRow("the first does not fit") << QList<qint64>{9, 2} << qint64(8) << qsizetype(0);
        QTest::newRow("a long one later") << QList<qint64>{2, 9, 2} << qint64(8) << qsizetype(1);
        QTest::newRow("no room at all") << three << qint64(0) << qsizetype(0);
    }
    void descriptionsAreShownWholeOrCounted() {
        QFETCH(QList<qint64>, lines);
        QFETCH(qint64, room);
        QFETCH(qsizetype, shown);
        QCOMPARE(DescriptionsThatFit(std::vector<qint64>(lines.cbegin(), lines.cend()), room), shown);
    }
};

QTEST_MAIN(TestBlockFit)
#include "test_block_fit.moc"
