// The three picture exports through the export dialog's seam, written as real files and read
// back: picture sizes, the white background, the system curve and design point only in mode 0,
// pump-curve colours inside and outside the optimal range, the value blocks and the legend;
// a cancel writes nothing and says nothing, a failed write tells the user and leaves no file;
// the screen chart is put back before the export dialog shows and after the export; the dialog
// starts in the project's folder and offers its name; a long add-on label stays in its own
// sub-column and every row inside the picture; a long names line stays inside the picture and
// clear of the logo. A PNG of each export is kept in the artifacts.

#include "../pumpchart/chart_fixture.h"
#include "files/core/dialog_folder.h"
#include "platform/drawing_surface.h"
#include "platform/message_dialog.h"
#include "platform/picture_export.h"
#include "report/chart_export.h"
#include "report/core/report_blocks.h"
#include "report/core/report_texts.h"

#include <QDir>
#include <QFileDialog>
#include <QFontMetricsF>
#include <QImageReader>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QTextEdit>
#include <QTimer>
#include <functional>

using namespace kestrolane;
using namespace chartfixture;

namespace {

struct AnsweringDialog : platform::PictureExportDialog {
    std::optional<platform::PictureFile> answer;
    int asked = 0;
    QList<QByteArray> formats;
    QString folder, name;
    std::function<void()> onAsk; // runs while the dialog would be open
    // Answers in turn, each from what the dialog offers, before `answer` is used.
    QList<std::function<std::optional<platform::PictureFile>(const QString&, const QString&)>> answers;
    std::optional<platform::PictureFile> Ask(QWidget*, const QList<QByteArray>& offered,
                                             const QString& inFolder, const QString& offeredName) override {
        ++asked;
        formats = offered;
        folder = inFolder;
        name = offeredName;
        if (onAsk) onAsk();
        if (!answers.isEmpty()) return answers.takeFirst()(inFolder, offeredName);
        return answer;
    }
};

const QColor kBlue(0x00, 0x0D, 0xFF);
const QColor kRed(0xFF, 0x00, 0x00);
const QColor kOutside(0xA1, 0xA1, 0xA1);

qint64 countColour(const QImage& image, const QRect& area, const QColor& colour) {
    qint64 n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (image.pixelColor(x, y) == colour) ++n;
    return n;
}

void keepArtifact(const QString& file, const QString& name) {
    const QString dir = qEnvironmentVariable("TEST_OUTPUT_DIR", QDir::currentPath());
    QFile::remove(dir + QLatin1Char('/') + name);
    QVERIFY(QFile::copy(file, dir + QLatin1Char('/') + name));
}

// Draws recorded text and line operations onto a surface, each within its own clip.
void replay(Graphics& target, const std::vector<RecordedOp>& ops) {
    for (const RecordedOp& op : ops) {
        const QRect clip = op.clip.toAlignedRect();
        const std::unique_ptr<Graphics> g = target.Clip(clip.x(), clip.y(), clip.width(), clip.height());
        static_cast<SurfaceState&>(*g) = op.state;
        if (op.kind == RecordedOp::Text)
            g->DrawString(op.text, op.a.x() - clip.x(), op.a.y() - clip.y());
        else if (op.kind == RecordedOp::Line)
            g->DrawLine(op.a.x() - clip.x(), op.a.y() - clip.y(), op.b.x() - clip.x(), op.b.y() - clip.y());
        else
            QFAIL("a value block draws only texts and rules");
    }
}

} // namespace

class TestChartExport : public QObject {
    Q_OBJECT
    Seams seams_;
    std::unique_ptr<QTemporaryDir> folder_;
    std::unique_ptr<wMain> window_;
    AnsweringDialog* dialog_ = nullptr;
    const QTemporaryDir& dir() const { return *folder_; }

    // Exports through the window's command and answers the written picture.
    QImage exportBy(const QString& command, const QString& name) {
        dialog_->answer = platform::PictureFile{dir().filePath(name), "png"};
        if (command == QLatin1String("values"))
            window_->_ExportChartValues_Action();
        else if (command == QLatin1String("chart"))
            window_->_ExportChart_Action();
        else
            window_->_ExportPumpCurve_Action();
        return QImage(dir().filePath(name + QStringLiteral(".png")));
    }

private slots:
    void init() {
        resetState();
        folder_ = std::make_unique<QTemporaryDir>();
        seams_ = Seams{};
        seams_.install();
        auto dialog = std::make_unique<AnsweringDialog>();
        dialog_ = dialog.get();
        platform::InstallPictureExportDialog(std::move(dialog));
        QVERIFY(File_LoadPumpData(kSample) == PumpCatalogueLoad::Loaded);
        window_ = std::make_unique<wMain>();
        loadDesign(*window_);
        Globals::SysVal->ProjectName = QStringLiteral("Smith residence");
        Globals::SysVal->ProjectName2 = QStringLiteral("Lot 12");
        Globals::SysVal->AddonLbl = QStringLiteral("Check valve");
        Globals::SysVal->OrificeSizeStr = QStringLiteral("1/8"); // as the window shows it
    }
    void cleanup() {
        window_.reset();
        platform::InstallPictureExportDialog(nullptr);
    }

    void exportsWritePictures_data() {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QRect>("chart");
        QTest::addColumn<bool>("systemCurve");
        QTest::newRow("chart with values")
            << "values" << QSize(1400, 1000) << QRect(500, 100, 600, 800) << true;
        QTest::newRow("chart only") << "chart" << QSize(800, 1000) << QRect(100, 100, 600, 800) << true;
        QTest::newRow("pump curve") << "pumps" << QSize(800, 1000) << QRect(100, 100, 600, 800) << false;
    }
    void exportsWritePictures() {
        QFETCH(QString, command);
        QFETCH(QSize, size);
        QFETCH(QRect, chart);
        QFETCH(bool, systemCurve);
        window_->CurveList = QStringLiteral("MH-07,LH-10");
        const QImage picture = exportBy(command, QStringLiteral("export-") + command);
        QCOMPARE(dialog_->asked, 1);
        QCOMPARE(dialog_->formats.value(0), QByteArray("png"));
        QVERIFY(seams_.asked.isEmpty());
        QCOMPARE(seams_.reports, 0);
        QCOMPARE(picture.size(), size);
        // White where nothing is drawn: the corners and the strip right of the chart's numbers.
        for (const QPoint& corner :
             {QPoint(0, 0), QPoint(size.width() - 1, 0), QPoint(size.width() - 1, 999), QPoint(0, 999)})
            QCOMPARE(picture.pixelColor(corner), QColor(Qt::white));
        QCOMPARE(countColour(picture, QRect(chart.right() + 5, 950, 60, 40), Qt::white), qint64(60 * 40));
        // The design point's red circle and most of the blue only with the system curve.
        const qint64 red = countColour(picture, chart, kRed);
        const qint64 blue = countColour(picture, chart, kBlue);
        if (systemCurve) {
            QVERIFY(red > 20);
            QVERIFY(blue > 300);
        } else {
            QCOMPARE(red, qint64(0));
            QVERIFY(blue < 300); // the pumps' name boxes alone
        }
        keepArtifact(dir().filePath(QStringLiteral("export-") + command + QStringLiteral(".png")),
                     QStringLiteral("export_") + command + QStringLiteral(".png"));
    }

    void pumpCurveColoursFollowTheOptimalRange() {
        // Optimal range 400..1100 tenths of gpm on axes of 1600 x 2000 tenths: the chart area
        // (100, 100, 600 x 800) puts flow q at x 100 + q * 0.375 and head h at 100 + (2000 - h) * 0.4.
        loadCatalogue(
            dir(), catalogueXml({chartXml(QStringLiteral("Range"), 400, 1100,
                                          {curveXml(QStringLiteral("R1"),
                                                    QStringLiteral("0,1500 400,1300 800,1000 1200,500"))})}));
        window_->CurveList = QStringLiteral("R1");
        const QImage picture = exportBy(QStringLiteral("pumps"), QStringLiteral("range"));
        QCOMPARE(seams_.reports, 0);
        const qint64 low = 100 + 400 * 3 / 8, high = 100 + 1100 * 3 / 8;
        QVERIFY(countColour(picture, QRect(100, 100, low - 100 + 2, 800), kOutside) > 20);
        QVERIFY(countColour(picture, QRect(high - 1, 100, 700 - high + 1, 800), kOutside) > 20);
        QCOMPARE(countColour(picture, QRect(low + 3, 100, high - low - 6, 800), kOutside), qint64(0));
        // At 760 tenths, between grid lines, the curve (head about 1030) is black.
        bool black = false;
        for (int y = 481; y <= 498; ++y)
            for (int x = 383; x <= 387; ++x)
                black = black || picture.pixelColor(x, y) == QColor(Qt::black);
        QVERIFY(black);
    }

    void noPumpSelectedUsesTheFallbackAxes() {
        window_->CurveList.clear();
        ChartExport exporter(*window_, nullptr);
        RecordingSurface s(800, 1000);
        exporter.Export_DrawChart(s.Surface(), 0, 100, 100, 600, 800);
        QCOMPARE(seams_.reports, 0);
        // The last system-curve row chooses each axis; the numbers run from 0 to the axis end.
        const std::array<float, 2> last = window_->SystemCurve.back();
        qint64 xEnd = 0, yEnd = 0;
        for (qint64 extent : {120, 400, 1000, 2000, 4000, 10000}) {
            if (!xEnd && extent > 10 * static_cast<double>(last[0])) xEnd = extent;
            if (!yEnd && extent > 10 * static_cast<double>(last[1])) yEnd = extent;
        }
        QStringList numbers;
        for (const RecordedOp& op : s.Recorder().Ops) {
            QVERIFY(std::isfinite(op.a.x()) && std::isfinite(op.a.y()) && std::isfinite(op.rect.x()));
            if (op.kind == RecordedOp::Text && op.state.TextFont == QLatin1String("Ariel"))
                numbers << op.text;
        }
        QVERIFY(numbers.contains(QString::number(xEnd ? xEnd / 10 : 1000)));
        QVERIFY(numbers.contains(QString::number(yEnd ? yEnd / 10 : 1000)));
        QCOMPARE(numbers.first(), QStringLiteral("0"));
    }

    void blocksStackByTheirDepths() {
        ChartExport exporter(*window_, nullptr);
        RecordingSurface s(1400, 1000);
        Globals::SysVal->AddonLbl = QStringLiteral("Filter, tank, and riser");
        const qint64 depth = exporter.Export_DrawParameters(s.Surface(), 75, 100, 500, 200, 50, 50);
        const ValueBlock rows = ParametersBlock(*Globals::SysVal, true, 0);
        QCOMPARE(rows.Rows(), qint64(21)); // pressurized with a valve; the add-on label is one row
        std::vector<RecordedOp> texts;
        for (const RecordedOp& op : s.Recorder().Ops)
            if (op.kind == RecordedOp::Text) texts.push_back(op);
        QCOMPARE(texts[0].text, QStringLiteral("Parameters"));
        // Label and value of each row share a baseline; the columns abut at 200 and 250; an empty
        // unit draws nothing, the others stand on their rows' baselines.
        QStringList units;
        for (std::size_t i = 43; i < texts.size(); ++i) {
            units << texts[i].text;
            QCOMPARE(texts[i].a.x(), 75.0 + 250);
        }
        QStringList expectedUnits = rows.Units;
        expectedUnits.removeAll(QString());
        QCOMPARE(units, expectedUnits);
        for (qint64 r = 0; r < 21; ++r) {
            const RecordedOp &label = texts[1 + r], &value = texts[22 + r];
            QCOMPARE(label.text, rows.Labels[r]);
            QCOMPARE(value.text, rows.Values[r]);
            QCOMPARE(value.a.y(), label.a.y());
            QCOMPARE(value.a.x(), 75.0 + 200);
        }
        QCOMPARE(texts[21].text, QStringLiteral("Filter, tank, and riser"));
        QCOMPARE(texts.back().a.y(), texts[21].a.y()); // the add-on unit on the add-on row
        // The depth reaches one line below the last row.
        const double lineHeight = texts[2].a.y() - texts[1].a.y();
        QCOMPARE(static_cast<double>(depth), texts.back().a.y() - 100 + lineHeight);
    }

    // A label wraps within its own sub-column, clear of its value, and its row grows; the blocks
    // stay inside the picture (a label too long for any legible type is shortened).
    void labelsStayInTheirSubColumn_data() {
        QTest::addColumn<QString>("addon");
        QTest::addColumn<bool>("shortened");
        QTest::newRow("24 characters") << "Gate valve at tank inlet" << false;
        QTest::newRow("42 characters") << "Check valve, gate valve, union and a riser" << false;
        QTest::newRow("57 characters")
            << "Check valve, gate valve and union at the pump tank outlet" << false;
        QString endless;
        for (int i = 0; i < 12; ++i)
            endless += QStringLiteral("Check valve, gate valve and union at the pump tank outlet ");
        QTest::newRow("past the smallest type") << endless.trimmed() << true;
    }
    void labelsStayInTheirSubColumn() {
        QFETCH(QString, addon);
        QFETCH(bool, shortened);
        SystemType& s = *Globals::SysVal;
        s.AddonLbl = addon;
        s.Addon = 0.5f;
        window_->CurveList = QStringLiteral("MH-07,LH-10");
        dialog_->answer = platform::PictureFile{dir().filePath(QStringLiteral("values")), "png"};
        window_->ExportChartValues()->trigger();
        const QImage picture(dir().filePath(QStringLiteral("values.png")));
        QCOMPARE(picture.size(), QSize(1400, 1000));
        QCOMPARE(seams_.reports, 0);
        if (QTest::currentDataTag() == QByteArray("57 characters"))
            keepArtifact(dir().filePath(QStringLiteral("values.png")),
                         QStringLiteral("export_long_addon.png"));

        // The same blocks recorded: labels at 75, values at 275, units at 325.
        ChartExport exporter(*window_, nullptr);
        RecordingSurface recorded(1400, 1000);
        exporter.DrawValueBlocks(recorded.Surface());
        QCOMPARE(seams_.reports, 0);
        QStringList labelLines, valueLines, unitLines;
        std::vector<RecordedOp> notLabels;
        bool ellipsis = false;
        for (const RecordedOp& op : recorded.Recorder().Ops) {
            if (op.kind == RecordedOp::Text) {
                // Inside the picture and inside its own clip: no row cut off.
                const QFontMetricsF metrics(op.state.Font());
                const QRectF box(op.a.x(), op.a.y() - metrics.ascent(), metrics.horizontalAdvance(op.text),
                                 metrics.height());
                QVERIFY2(QRectF(0, 0, 1400, 1000).contains(box) && op.clip.contains(box),
                         qPrintable(op.text));
                ellipsis = ellipsis || op.text.contains(QChar(0x2026));
                if (!op.state.Bold && op.a.x() == 75) {
                    labelLines << op.text;
                    QVERIFY2(box.right() <= 275, qPrintable(op.text)); // no label in the value sub-column
                    continue;
                }
                if (op.a.x() == 275) valueLines << op.text;
                if (op.a.x() == 325) unitLines << op.text;
            }
            notLabels.push_back(op);
        }
        QCOMPARE(ellipsis, shortened);
        // Every row of every block, in order, however its label wraps.
        QStringList labels, values, units;
        for (const ValueBlock& block :
             {ParametersBlock(s, true, 0), CalculationsBlock(s, true, 0), FrictionBlock(s, true, 0),
              VolumeBlock(s, true, 0), PumpSizeBlock(s, true, 0)}) {
            labels << block.Labels;
            values << block.Values;
            units << block.Units;
        }
        units.removeAll(QString());
        if (!shortened) QCOMPARE(labelLines.join(QLatin1Char(' ')), labels.join(QLatin1Char(' ')));
        QCOMPARE(valueLines, values);
        QCOMPARE(unitLines, units);

        // The exported pixels of the value and unit sub-columns are those of the blocks drawn
        // without their labels: no label pixel there.
        PictureSurface withoutLabels(1400, 1000);
        replay(withoutLabels.Surface(), notLabels);
        const QImage expected = withoutLabels.Picture();
        qint64 differing = 0;
        for (int y = 100; y < 1000; ++y)
            for (int x = 275; x < 375; ++x)
                differing += picture.pixel(x, y) != expected.pixel(x, y);
        QCOMPARE(differing, qint64(0));
    }

    void legendRowsAndSwatches() {
        ChartExport exporter(*window_, nullptr);
        RecordingSurface s(1400, 1000);
        exporter.Export_DrawLegend(s.Surface(), 1150, 770, 130, 130);
        QStringList labels;
        std::vector<RecordedOp> swatches;
        for (const RecordedOp& op : s.Recorder().Ops) {
            if (op.kind == RecordedOp::Text) labels << op.text;
            if ((op.kind == RecordedOp::Line || op.kind == RecordedOp::Oval) && op.state.Pen() == 2)
                swatches.push_back(op);
        }
        QCOMPARE(labels, (QStringList{"System Curve:", "Pump Curve:", "Pump Optimal Range:",
                                      "Operating Point:", "Design Point:"}));
        QCOMPARE(swatches.size(), size_t(5));
        const QColor colours[] = {kBlue, kOutside, Qt::black, QColor(0x00, 0xFF, 0x41), kRed};
        const double step = swatches[1].a.y() - swatches[0].a.y();
        for (int i = 0; i < 5; ++i) {
            QCOMPARE(swatches[i].state.ForeColor, colours[i]);
            const double rowY = 770 + 13 + i * step;
            if (i < 3) {
                QCOMPARE(swatches[i].kind, RecordedOp::Line);
                QCOMPARE(swatches[i].a, QPointF(1150 + 102, rowY));
                QCOMPARE(swatches[i].b, QPointF(1150 + 110, rowY));
            } else {
                QCOMPARE(swatches[i].kind, RecordedOp::Oval);
                QCOMPARE(swatches[i].rect, QRectF(1150 + 103, rowY - 5, 10, 10));
            }
        }
        QVERIFY(step > 10);
    }

    // The names line of the picture with values stays inside the picture, above the blocks and
    // the chart and clear of the logo: wrapped to a second line, or each name shortened.
    void namesLineStaysClearOfTheLogo_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("name2");
        QTest::addColumn<int>("lines");
        QTest::addColumn<bool>("shortened");
        const QString name =
            QStringLiteral("Riverside Meadows Cluster Development Phase Two Community Drainfield "
                           "Upgrade with a New Pump Tank, Control Panel and Transport Line");
        const QString name2 = QStringLiteral(
            "Parcel 4471-BC Northeast Quarter Section 12, Township 19 North, "
            "Lower Harbour Township, Westmere County, Lot 12 Pine Road, Sewer District 14, Unit");
        QTest::newRow("short") << "Smith residence"
                               << "Lot 12" << 1 << false;
        QTest::newRow("280 characters") << name << name2 << 2 << false;
        QTest::newRow("past two lines")
            << name + QLatin1Char(' ') + name << name2 + QLatin1Char(' ') + name2 << 2 << true;
    }
    void namesLineStaysClearOfTheLogo() {
        QFETCH(QString, name);
        QFETCH(QString, name2);
        QFETCH(int, lines);
        QFETCH(bool, shortened);
        if (lines == 2 && !shortened) QCOMPARE(ProjectNameLine(name, name2).size(), 280);
        window_->CurveList = QStringLiteral("MH-07,LH-10");
        const QImage plain = exportBy(QStringLiteral("values"), QStringLiteral("plain"));
        Globals::SysVal->ProjectName = name;
        Globals::SysVal->ProjectName2 = name2;
        const QImage picture = exportBy(QStringLiteral("values"), QStringLiteral("named"));
        QCOMPARE(seams_.reports, 0);
        QCOMPARE(picture.size(), QSize(1400, 1000));
        if (QTest::currentDataTag() == QByteArray("280 characters"))
            keepArtifact(dir().filePath(QStringLiteral("named.png")), QStringLiteral("export_long_name.png"));

        // The titles recorded: every line inside the picture, left of the logo and above the
        // blocks and the chart (both start at y 100).
        ChartExport exporter(*window_, nullptr);
        RecordingSurface recorded(1400, 1000);
        exporter.Export_DrawTitles(recorded.Surface(), 50.0, 50);
        QCOMPARE(seams_.reports, 0);
        const QRect logo(1170, 20, 153, 154); // the logo at its own size
        QStringList nameLines;
        for (const RecordedOp& op : recorded.Recorder().Ops) {
            QCOMPARE(op.kind, RecordedOp::Text);
            const QFontMetricsF metrics(op.state.Font());
            const QRectF box(op.a.x(), op.a.y() - metrics.ascent(), metrics.horizontalAdvance(op.text),
                             metrics.height());
            QVERIFY2(QRectF(0, 0, 1400, 100).contains(box), qPrintable(op.text));
            QVERIFY2(box.right() < logo.left(), qPrintable(op.text));
            if (!op.state.Bold) nameLines << op.text.split(QLatin1Char('\n'));
        }
        QCOMPARE(nameLines.size(), lines);
        if (shortened) {
            QVERIFY2(nameLines[0].startsWith(name.left(30)) &&
                         nameLines[0].endsWith(QString(QChar(0x2026)) + " /"),
                     qPrintable(nameLines[0]));
            QVERIFY2(nameLines[1].startsWith(name2.left(30)) && nameLines[1].endsWith(QChar(0x2026)),
                     qPrintable(nameLines[1]));
        } else {
            QCOMPARE(nameLines.join(QLatin1Char(' ')), ProjectNameLine(name, name2));
        }

        // The exported logo is whole: its pixels are those of the picture with the short names.
        qint64 differing = 0;
        for (int y = logo.top(); y <= logo.bottom(); ++y)
            for (int x = logo.left(); x <= logo.right(); ++x)
                differing += picture.pixel(x, y) != plain.pixel(x, y);
        QCOMPARE(differing, qint64(0));
        // Nothing of the names right of the logo, up to the picture's edge.
        QCOMPARE(countColour(picture, QRect(logo.right() + 1, 0, 1400 - logo.right() - 1, 100), Qt::white),
                 qint64((1400 - logo.right() - 1) * 100));
    }

    void missingPicturesAreReportedAndTheRestExported() {
        const QTemporaryDir empty;
        SetResourceFolder(empty.path());
        ResetProjectPictures();
        const QImage picture = exportBy(QStringLiteral("values"), QStringLiteral("no-pictures"));
        SetResourceFolder(QStringLiteral(KESTROLANE_SOURCE_DIR "/resources"));
        ResetProjectPictures();
        QCOMPARE(seams_.reportedModules, (QStringList{"Export_DrawChart", "Export-DrawLogo"}));
        QCOMPARE(picture.size(), QSize(1400, 1000));
        QVERIFY(countColour(picture, QRect(500, 100, 600, 800), kRed) > 20); // the chart is whole
    }

    void cancelWritesNothingAndSaysNothing() {
        dialog_->answer.reset();
        window_->_ExportChartValues_Action();
        QCOMPARE(dialog_->asked, 1);
        QVERIFY(QDir(dir().path()).entryList(QDir::Files).isEmpty());
        QVERIFY(seams_.asked.isEmpty());
        QCOMPARE(seams_.reports, 0);
    }

    void failedWriteTellsAndLeavesNoFile_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QByteArray>("format");
        QTest::newRow("no such folder") << "missing/chart" << QByteArray("png");
        QTest::newRow("format not writable") << "chart" << QByteArray("xyz");
    }
    void failedWriteTellsAndLeavesNoFile() {
        QFETCH(QString, path);
        QFETCH(QByteArray, format);
        dialog_->answer = platform::PictureFile{dir().filePath(path), format};
        window_->_ExportChart_Action();
        QCOMPARE(seams_.messages(), QStringList{"The picture could not be saved."});
        QVERIFY(!seams_.asked.first().explanation.isEmpty());
        QVERIFY(QDir(dir().path()).entryList(QDir::Files | QDir::Hidden).isEmpty());
        QCOMPARE(seams_.reports, 0);
    }

    void theFormatFollowsTheName_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QByteArray>("filter");
        QTest::addColumn<QString>("written");
        QTest::addColumn<QByteArray>("format");
        QTest::newRow("no extension: the filter's is added")
            << "a" << QByteArray("png") << "a.png" << QByteArray("png");
        QTest::newRow("a known extension chooses")
            << "b.jpg" << QByteArray("png") << "b.jpg" << QByteArray("jpeg");
        QTest::newRow("an unknown one is kept")
            << "c.v2" << QByteArray("bmp") << "c.v2.bmp" << QByteArray("bmp");
    }
    void theFormatFollowsTheName() {
        QFETCH(QString, typed);
        QFETCH(QByteArray, filter);
        QFETCH(QString, written);
        QFETCH(QByteArray, format);
        dialog_->answer = platform::PictureFile{dir().filePath(typed), filter};
        window_->_ExportChart_Action();
        QVERIFY(seams_.asked.isEmpty());
        QCOMPARE(QDir(dir().path()).entryList(QDir::Files), QStringList{written});
        QCOMPARE(QImageReader(dir().filePath(written)).format(), format);
    }

    // An export onto a file that is already there asks first, about the name finally written: the
    // offered name accepted as it is (its suffix is added after the dialog), a typed known suffix,
    // an unknown one that the filter's suffix is added to. Replace writes the new picture; Cancel
    // keeps the old file and shows the dialog again with the name chosen, where a cancel ends it.
    // Return on the real question is Cancel: a Return too many replaces nothing.
    void replacingAFileAsksFirst_data() {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("typed"); // empty: the offered name accepted as it is
        QTest::addColumn<QString>("written");
        QTest::addColumn<bool>("replace");
        QTest::addColumn<bool>("byReturn"); // the real question, answered with Return
        QTest::newRow("chart, offered name, replace") << "chart"
                                                      << ""
                                                      << "Smith residence.png" << true << false;
        QTest::newRow("chart w/values, offered name, cancel") << "values"
                                                              << ""
                                                              << "Smith residence.png" << false << false;
        QTest::newRow("pump curve, typed .png, replace") << "pumps"
                                                         << "Smith residence.png"
                                                         << "Smith residence.png" << true << false;
        QTest::newRow("chart, unknown suffix, cancel") << "chart"
                                                       << "plan.v2"
                                                       << "plan.v2.png" << false << false;
        QTest::newRow("chart, offered name, Return") << "chart"
                                                     << ""
                                                     << "Smith residence.png" << false << true;
    }
    void replacingAFileAsksFirst() {
        QFETCH(QString, command);
        QFETCH(QString, typed);
        QFETCH(QString, written);
        QFETCH(bool, replace);
        QFETCH(bool, byReturn);
        Globals::OpenSaveFilePath = dir().filePath(QStringLiteral("Smith residence.vxi"));
        Globals::OpenSaveFileName = QStringLiteral("Smith residence.vxi");
        window_->CurveList = QStringLiteral("MH-07,LH-10");
        const QByteArray old("an earlier picture, kept unless replaced");
        {
            QFile file(dir().filePath(written));
            QVERIFY(file.open(QIODevice::WriteOnly));
            QCOMPARE(file.write(old), qint64(old.size()));
        }
        QStringList offered;
        dialog_->answers << [&](const QString& folder, const QString& name) {
            offered << name;
            return platform::PictureFile{folder + QLatin1Char('/') + (typed.isEmpty() ? name : typed), "png"};
        };
        dialog_->answers << [&](const QString& folder, const QString& name) {
            offered << QDir(folder).filePath(name);
            return std::optional<platform::PictureFile>();
        };
        QTimer keys;
        int returns = 0;
        bool leftOpen = false;
        if (byReturn) {
            // The program's own dialog is shown; Return goes to the control that has the focus.
            seams_.whileOpen = [this] {
                seams_.answers.prepend(platform::ShowMessageDialog(seams_.asked.last()));
            };
            keys.setInterval(10);
            connect(&keys, &QTimer::timeout, [&] {
                auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
                if (!box || !box->isVisible()) return;
                if (returns > 0) { // Return closed nothing: the test ends the question itself
                    leftOpen = true;
                    box->close();
                    return;
                }
                ++returns;
                QWidget* focus = box->focusWidget();
                QTest::keyClick(focus ? focus : box, Qt::Key_Return);
            });
            keys.start();
        } else {
            seams_.answers << (replace ? 1 : 0);
        }
        // The command from the File > Export menu, as its opening enables it.
        emit window_->FileExport()->menu()->aboutToShow();
        QAction* item = command == QLatin1String("values")  ? window_->ExportChartValues()
                        : command == QLatin1String("chart") ? window_->ExportChart()
                                                            : window_->ExportPumpCurve();
        QVERIFY(item->isEnabled());
        item->trigger();
        keys.stop();
        QVERIFY(!leftOpen);
        QCOMPARE(returns, byReturn ? 1 : 0);

        QCOMPARE(
            seams_.messages(),
            QStringList{QStringLiteral("\"%1\" already exists. Do you want to replace it?").arg(written)});
        QCOMPARE(seams_.asked.first().actionCaption, QStringLiteral("Replace"));
        QCOMPARE(seams_.asked.first().cancelCaption, QStringLiteral("Cancel"));
        QCOMPARE(seams_.reports, 0);
        QCOMPARE(QDir(dir().path()).entryList(QDir::Files), QStringList{written});
        QFile file(dir().filePath(written));
        QVERIFY(file.open(QIODevice::ReadOnly));
        if (replace) {
            QCOMPARE(dialog_->asked, 1);
            QCOMPARE(QImage(dir().filePath(written)).size(),
                     command == QLatin1String("values") ? QSize(1400, 1000) : QSize(800, 1000));
        } else {
            QCOMPARE(file.readAll(), old);
            // The dialog again, in the same folder, with the name as the user chose it.
            QCOMPARE(dialog_->asked, 2);
            QCOMPARE(offered.value(1),
                     dir().filePath(typed.isEmpty() ? QStringLiteral("Smith residence") : typed));
        }
        QCOMPARE(offered.value(0), QStringLiteral("Smith residence"));

        // A name with no file under it is written without a question.
        dialog_->answers.clear();
        seams_.asked.clear();
        dialog_->answer = platform::PictureFile{dir().filePath(QStringLiteral("new")), "png"};
        item->trigger();
        QVERIFY(seams_.asked.isEmpty());
        QVERIFY(QFile::exists(dir().filePath(QStringLiteral("new.png"))));
    }

    // The export dialog itself: the project's name accepted with Return, onto a picture of that name
    // already in the folder. One question, ours, about the name that is written; the dialog's own
    // question does not come on top of it.
    void theRealDialogAsksOnceBeforeReplacing_data() {
        QTest::addColumn<QString>("typed"); // empty: the offered name as it stands
        QTest::newRow("offered name accepted") << "";
        QTest::newRow("name typed with its suffix") << "Smith residence.png";
    }
    void theRealDialogAsksOnceBeforeReplacing() {
        QFETCH(QString, typed);
        platform::InstallPictureExportDialog(nullptr);
        dialog_ = nullptr;
        Globals::OpenSaveFilePath = dir().filePath(QStringLiteral("Smith residence.vxi"));
        Globals::OpenSaveFileName = QStringLiteral("Smith residence.vxi");
        window_->CurveList = QStringLiteral("MH-07");
        const QString target = dir().filePath(QStringLiteral("Smith residence.png"));
        const QByteArray old("an earlier picture");
        {
            QFile file(target);
            QVERIFY(file.open(QIODevice::WriteOnly));
            QCOMPARE(file.write(old), qint64(old.size()));
        }
        int dialogs = 0, otherModals = 0, polls = 0;
        QString offeredText;
        QTimer poll;
        poll.setInterval(10);
        connect(&poll, &QTimer::timeout, [&] {
            QWidget* modal = QApplication::activeModalWidget();
            if (!modal || !modal->isVisible()) return;
            if (++polls > 1000) { // never left open: a dialog nobody answers ends the test
                modal->close();
                return;
            }
            if (auto* fileDialog = qobject_cast<QFileDialog*>(modal)) {
                auto* nameEdit = fileDialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
                if (!nameEdit || fileDialog->property("answered").toBool()) return;
                fileDialog->setProperty("answered", true);
                ++dialogs;
                offeredText = nameEdit->text();
                if (dialogs > 1) {
                    fileDialog->reject();
                    return;
                }
                if (!typed.isEmpty()) nameEdit->setText(typed);
                // Pressed from outside this poll, which must stay free to answer what opens next.
                QTimer::singleShot(0, nameEdit, [nameEdit] { QTest::keyClick(nameEdit, Qt::Key_Return); });
            } else {
                ++otherModals; // the dialog's own overwrite question
                if (auto* box = qobject_cast<QMessageBox*>(modal)) box->done(QMessageBox::Yes);
            }
        });
        poll.start();
        seams_.answers << 1;
        emit window_->FileExport()->menu()->aboutToShow();
        window_->ExportChart()->trigger();
        poll.stop();
        QCOMPARE(dialogs, 1);
        QCOMPARE(offeredText, QStringLiteral("Smith residence"));
        QCOMPARE(otherModals, 0);
        QCOMPARE(seams_.messages(),
                 QStringList{
                     QStringLiteral("\"Smith residence.png\" already exists. Do you want to replace it?")});
        QCOMPARE(QDir(dir().path()).entryList(QDir::Files),
                 QStringList{QStringLiteral("Smith residence.png")});
        QCOMPARE(QImage(target).size(), QSize(800, 1000));
        QCOMPARE(seams_.reports, 0);
    }

    void theScreenChartIsPutBack_data() {
        QTest::addColumn<QString>("command");
        QTest::newRow("chart with values") << "values";
        QTest::newRow("chart only") << "chart";
        QTest::newRow("pump curve") << "pumps";
    }
    void theScreenChartIsPutBack() {
        QFETCH(QString, command);
        window_->CurveList = QStringLiteral("MH-07,LH-10");
        chartfixture::drawScreenChart(*window_);
        const auto labels = [&] { return axisLabelPlaces(*window_); };
        const QStringList before = labels();
        const QString description = window_->efPumpDesc->toPlainText();
        QVERIFY(!description.isEmpty());
        // While the dialog is open the user sees the window's own chart, not the picture's.
        QStringList whileAsked;
        QString descriptionWhileAsked;
        dialog_->onAsk = [&] {
            whileAsked = labels();
            descriptionWhileAsked = window_->efPumpDesc->toPlainText();
        };
        exportBy(command, QStringLiteral("again"));
        QCOMPARE(dialog_->asked, 1);
        QCOMPARE(whileAsked, before);
        QCOMPARE(descriptionWhileAsked, description);
        QCOMPARE(labels(), before);
        QCOMPARE(window_->efPumpDesc->toPlainText(), description);
    }

    void theDialogOffersTheProjectsFolderAndName_data() {
        QTest::addColumn<QString>("project");    // the project's file in the test folder; empty: untitled
        QTest::addColumn<QString>("remembered"); // a file opened earlier in this run, in the test folder
        QTest::addColumn<QString>("projectName");
        QTest::addColumn<QString>("folder"); // expected, in the test folder
        QTest::addColumn<QString>("name");
        QTest::newRow("saved project") << "jobs/Lot 12.vxi"
                                       << "older/a.vxi"
                                       << "Smith"
                                       << "jobs"
                                       << "Lot 12";
        QTest::newRow("saved project, dotted name") << "jobs/smith.v2.vxi"
                                                    << ""
                                                    << "Smith"
                                                    << "jobs"
                                                    << "smith.v2";
        QTest::newRow("untitled, named") << ""
                                         << "older/a.vxi"
                                         << "Smith residence"
                                         << "older"
                                         << "Smith residence";
        QTest::newRow("untitled, unnamed") << ""
                                           << "older/a.vxi"
                                           << ""
                                           << "older"
                                           << "Untitled";
    }
    void theDialogOffersTheProjectsFolderAndName() {
        QFETCH(QString, project);
        QFETCH(QString, remembered);
        QFETCH(QString, projectName);
        QFETCH(QString, folder);
        QFETCH(QString, name);
        for (const char* sub : {"jobs", "older"})
            QVERIFY(QDir(dir().path()).mkpath(QString::fromLatin1(sub)));
        DialogFolder::Reset();
        if (!remembered.isEmpty()) DialogFolder::Remember(dir().filePath(remembered));
        if (project.isEmpty()) {
            Globals::OpenSaveFileName = Globals::OpenSaveFilePath = QStringLiteral("Untitled.vxi");
        } else {
            Globals::OpenSaveFilePath = dir().filePath(project);
            Globals::OpenSaveFileName = QFileInfo(project).fileName();
        }
        Globals::SysVal->ProjectName = projectName;
        window_->CurveList = QStringLiteral("MH-07");
        for (const QString& command :
             {QStringLiteral("values"), QStringLiteral("chart"), QStringLiteral("pumps")}) {
            dialog_->folder.clear();
            dialog_->name.clear();
            dialog_->answer.reset();
            if (command == QLatin1String("values"))
                window_->_ExportChartValues_Action();
            else if (command == QLatin1String("chart"))
                window_->_ExportChart_Action();
            else
                window_->_ExportPumpCurve_Action();
            QCOMPARE(dialog_->folder, QFileInfo(dir().filePath(folder)).absoluteFilePath());
            QCOMPARE(dialog_->name, name);
        }
        QCOMPARE(dialog_->asked, 3);
        QCOMPARE(seams_.reports, 0);
        DialogFolder::Reset();
    }
};

QTEST_MAIN(TestChartExport)
#include "test_chart_export.moc"
