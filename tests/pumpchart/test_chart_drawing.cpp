// The chart drawing on a recording surface: the grid and axis labels, the system curve with its
// design point, pump curves inside and outside their optimal range, name boxes, operating points,
// the duty-point mark, the whole screen chart and the legend; what cannot be placed (non-finite
// coordinates) is skipped; a failure in a paint is reported once, after the paint; axes far finer
// than the surface paint quickly with bounded grids and label sets. Also the drawing surface's own
// guarantees on its four backends.

#include "chart_fixture.h"

#include "../report/report_fixture.h"

#include "app/project_pictures.h"
#include "model/number_text.h"
#include "platform/drawing_surface.h"
#include "platform/picture_export.h"
#include "platform/print_job.h"
#include "pumpchart/core/chart_scale.h"
#include "pumpchart/core/curve_geometry.h"
#include "pumpchart/core/pump_lookups.h"
#include "pumpchart/core/pump_selection.h"
#include "pumpchart/core/system_curve.h"
#include "report/chart_export.h"
#include "report/printer.h"

#include <QFontMetricsF>
#include <QLabel>
#include <QMenu>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPainterPathStroker>
#include <QPrinter>
#include <QRegularExpression>
#include <QTextEdit>

#include <cmath>
#include <limits>

using namespace kestrolane;
using namespace chartfixture;

namespace {

const QColor kGrey(100, 100, 100);
const QColor kBlue(0x00, 0x0D, 0xFF);
const QColor kRed(0xFF, 0x00, 0x00);
const QColor kGreen(0x8E, 0xFF, 0x8B);
const QColor kPurple(0x9B, 0x00, 0xFF);
const QColor kOutside(0xA1, 0xA1, 0xA1);

// What a 423 x 581 screen chart with one pump may draw at most, whatever its axes: a grey and a
// black line per pixel across and down, and at most 200 curve segments, points and texts.
constexpr int kChartOpsBound = 2 * (423 + 581) + 200;

std::vector<RecordedOp> opsOf(const RecordingSurface& s, RecordedOp::Kind kind,
                              const QColor& colour = QColor()) {
    std::vector<RecordedOp> found;
    for (const RecordedOp& op : const_cast<RecordingSurface&>(s).Recorder().Ops)
        if (op.kind == kind && (!colour.isValid() || op.state.ForeColor == colour)) found.push_back(op);
    return found;
}

bool finite(const RecordedOp& op) {
    for (double v : {op.a.x(), op.a.y(), op.b.x(), op.b.y(), op.rect.x(), op.rect.y(), op.rect.width(),
                     op.rect.height()})
        if (!std::isfinite(v)) return false;
    return true;
}

QStringList captions(const ControlSet<AxisLabel>& set) {
    QStringList texts;
    for (AxisLabel* label : set)
        texts << label->text();
    return texts;
}

// The painter backend's reference: the clip, hints, pen and brush handed to the painter again
// before every operation. The backend that hands them over only when they change must draw the
// same pixels.
class EveryTimeBackend : public SurfaceBackend {
public:
    explicit EveryTimeBackend(QPainter& painter) : p_(painter) {}
    void DrawLine(const SurfaceState& s, const QRectF& clip, QPointF a, QPointF b) override {
        prepare(s, clip, false);
        p_.drawLine(a, b);
    }
    void DrawOval(const SurfaceState& s, const QRectF& clip, const QRectF& box, bool fill) override {
        prepare(s, clip, fill);
        p_.drawEllipse(box);
    }
    void DrawRect(const SurfaceState& s, const QRectF& clip, const QRectF& box, bool fill) override {
        prepare(s, clip, fill);
        if (fill)
            p_.fillRect(box, s.ForeColor);
        else
            p_.drawRect(box);
    }
    void DrawText(const SurfaceState& s, const QRectF& clip, QPointF baseline, const QString& text) override {
        prepare(s, clip, false);
        p_.setRenderHint(QPainter::TextAntialiasing, true);
        p_.setFont(s.Font());
        p_.drawText(baseline, text);
    }
    void DrawPicture(const SurfaceState&, const QRectF& clip, const QRectF& box,
                     const QImage& picture) override {
        p_.setClipRect(clip);
        p_.drawImage(box, picture);
    }

private:
    void prepare(const SurfaceState& s, const QRectF& clip, bool fill) {
        p_.setClipRect(clip);
        p_.setRenderHint(QPainter::Antialiasing, false);
        if (fill) {
            p_.setPen(Qt::NoPen);
            p_.setBrush(s.ForeColor);
        } else {
            QPen pen(s.ForeColor);
            pen.setWidth(s.Pen());
            pen.setCapStyle(Qt::SquareCap);
            pen.setJoinStyle(Qt::MiterJoin);
            p_.setPen(pen);
            p_.setBrush(Qt::NoBrush);
        }
    }
    QPainter& p_;
};

// Replays recorded operations onto a white picture through the real painter backend, or through
// the reference.
QImage replayed(const ReplayRecorder& ops, QSize size, bool reference) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    if (reference) {
        EveryTimeBackend backend(painter);
        ops.Replay(backend);
    } else {
        PainterBackend backend(painter);
        ops.Replay(backend);
    }
    painter.end();
    return image;
}

// A paint engine that draws nothing and counts the state changes its painter hands it before
// the operations: what setting the clip and hints for every segment costs.
class CountingEngine : public QPaintEngine {
public:
    CountingEngine() : QPaintEngine(QPaintEngine::AllFeatures) {}
    int clips = 0, hints = 0, pens = 0, lines = 0;
    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState& state) override {
        const QPaintEngine::DirtyFlags dirty = state.state();
        if (dirty & (DirtyClipRegion | DirtyClipPath | DirtyClipEnabled)) ++clips;
        if (dirty & DirtyHints) ++hints;
        if (dirty & DirtyPen) ++pens;
    }
    void drawLines(const QLineF*, int count) override { lines += count; }
    void drawLines(const QLine*, int count) override { lines += count; }
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
    Type type() const override { return QPaintEngine::User; }
};
class CountingDevice : public QPaintDevice {
public:
    mutable CountingEngine engine;
    QPaintEngine* paintEngine() const override { return &engine; }

protected:
    int metric(PaintDeviceMetric m) const override {
        switch (m) {
        case PdmWidth:
            return 400;
        case PdmHeight:
            return 300;
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY:
            return 72;
        case PdmDepth:
            return 32;
        case PdmDevicePixelRatio:
            return 1;
        case PdmDevicePixelRatioScaled:
            return static_cast<int>(devicePixelRatioFScale());
        default:
            return QPaintDevice::metric(m);
        }
    }
};

// Segments of a curve in two colours and two widths: black then grey every `run` segments, the
// wider pen from the middle on, and the last quarter in a sub-surface (a clip of its own).
void drawTwoColourCurve(Graphics& g, int segments, int run) {
    std::unique_ptr<Graphics> inner = g.Clip(20, 10, 300, 200);
    for (int i = 0; i < segments; ++i) {
        Graphics& on = i < segments * 3 / 4 ? g : *inner;
        on.ForeColor = (i / run) % 2 ? kOutside : QColor(Qt::black);
        on.PenWidth = on.PenHeight = i < segments / 2 ? 1 : 2;
        const double x = 5 + i * 390.0 / segments;
        on.DrawLine(x, 250 - (i % 7) * 20, x + 390.0 / segments, 250 - ((i + 1) % 7) * 20);
    }
}

// The pump-name tags among drawn operations: their boxes, and whether none covers another, each
// lies inside the plot and each name's first baseline starts inside a box; empty when so, else
// what is wrong.
QList<QRectF> tagBoxes(const std::vector<RecordedOp>& ops) {
    QList<QRectF> boxes;
    for (const RecordedOp& op : ops)
        if (op.kind == RecordedOp::Rect && op.state.ForeColor == kBlue) boxes << op.rect;
    return boxes;
}
QString tagFault(const std::vector<RecordedOp>& ops, const QRectF& plot) {
    const QList<QRectF> boxes = tagBoxes(ops);
    const auto text = [](const QRectF& r) {
        return QStringLiteral("(%1,%2 %3x%4)").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
    };
    for (qsizetype i = 0; i < boxes.size(); ++i) {
        if (!plot.contains(boxes[i])) return QStringLiteral("outside the plot: ") + text(boxes[i]);
        for (qsizetype j = 0; j < i; ++j)
            if (boxes[i].intersects(boxes[j]))
                return QStringLiteral("overlap: ") + text(boxes[j]) + QStringLiteral(" and ") +
                       text(boxes[i]);
    }
    for (const RecordedOp& op : ops)
        if (op.kind == RecordedOp::Text && op.state.TextFont == QLatin1String("Helvetica") &&
            std::none_of(boxes.begin(), boxes.end(), [&](const QRectF& b) { return b.contains(op.a); }))
            return op.text + QStringLiteral(" outside every tag");
    return QString();
}

// The sixteen sample pumps whose curves end close together and cross one another's tags.
const QString kSixteenPumps = QStringLiteral("LH-05,LH-07,LH-10,LH-15,MH-05,MH-07,MH-10,MH-15,MH-20,"
                                             "SE-30,SE-40,SE-55,SE-70,HV-10,TX10-10,ST-50");

// A pump-name tag as drawn: its white box, the box's blue frame and its name's lines, one after
// another in the drawn operations.
struct DrawnTag {
    std::size_t first, end; // its operations: [first, end)
    QRectF box;
    QString name;
};
std::vector<DrawnTag> drawnTags(const std::vector<RecordedOp>& ops) {
    std::vector<DrawnTag> tags;
    for (std::size_t i = 0; i + 2 < ops.size(); ++i) {
        const RecordedOp &fill = ops[i], &frame = ops[i + 1];
        if (fill.kind != RecordedOp::FillRect || fill.state.ForeColor != QColor(Qt::white) ||
            frame.kind != RecordedOp::Rect || frame.state.ForeColor != kBlue || frame.rect != fill.rect)
            continue;
        DrawnTag tag{i, i + 2, fill.rect, QString()};
        while (tag.end < ops.size() && ops[tag.end].kind == RecordedOp::Text &&
               ops[tag.end].state.TextFont == QLatin1String("Helvetica"))
            tag.name += ops[tag.end++].text;
        if (tag.end > i + 2) tags.push_back(tag);
    }
    return tags;
}

// Where an operation can leave paint: its stroke, fill, text or picture, within its clip.
QPainterPath paintReach(const RecordedOp& op) {
    QPainterPath shape;
    bool stroked = false;
    switch (op.kind) {
    case RecordedOp::Line:
        shape.moveTo(op.a);
        shape.lineTo(op.b);
        stroked = true;
        break;
    case RecordedOp::Oval:
        shape.addEllipse(op.rect);
        stroked = true;
        break;
    case RecordedOp::Rect:
        shape.addRect(op.rect);
        stroked = true;
        break;
    case RecordedOp::FillOval:
        shape.addEllipse(op.rect);
        break;
    case RecordedOp::FillRect:
    case RecordedOp::Picture:
        shape.addRect(op.rect);
        break;
    case RecordedOp::Text:
        shape.addRect(QFontMetricsF(op.state.Font()).boundingRect(op.text).translated(op.a));
        break;
    }
    if (stroked) {
        QPainterPathStroker stroker;
        stroker.setWidth(op.state.Pen());
        stroker.setCapStyle(Qt::SquareCap);
        stroker.setJoinStyle(Qt::MiterJoin);
        shape = stroker.createStroke(shape);
    }
    QPainterPath clip;
    clip.addRect(op.clip);
    return shape.intersected(clip);
}

// Every operation drawn after a tag that reaches into its box, other tags' own operations apart:
// what would strike through its name. Empty when nothing does.
QStringList drawnOverTags(const std::vector<RecordedOp>& ops) {
    static const char* const kinds[] = {"line", "oval",   "filled oval", "rectangle", "filled rectangle",
                                        "text", "picture"};
    const std::vector<DrawnTag> tags = drawnTags(ops);
    std::vector<bool> ofATag(ops.size(), false);
    for (const DrawnTag& tag : tags)
        std::fill(ofATag.begin() + qsizetype(tag.first), ofATag.begin() + qsizetype(tag.end), true);
    QStringList over;
    for (const DrawnTag& tag : tags)
        for (std::size_t j = tag.end; j < ops.size(); ++j) {
            const RecordedOp& op = ops[j];
            if (ofATag[j] || !paintReach(op).intersects(tag.box)) continue;
            const QString where = op.kind == RecordedOp::Line ? QStringLiteral("(%1,%2)-(%3,%4)")
                                                                    .arg(op.a.x())
                                                                    .arg(op.a.y())
                                                                    .arg(op.b.x())
                                                                    .arg(op.b.y())
                                  : op.kind == RecordedOp::Text
                                      ? QLatin1Char('"') + op.text + QLatin1Char('"')
                                      : QStringLiteral("(%1,%2 %3x%4)")
                                            .arg(op.rect.x())
                                            .arg(op.rect.y())
                                            .arg(op.rect.width())
                                            .arg(op.rect.height());
            over << QStringLiteral("%1 %2 %3 over %4")
                        .arg(op.state.ForeColor.name(), QLatin1String(kinds[op.kind]), where, tag.name);
        }
    return over;
}

// The tags whose boxes in a painted picture are not what the tag alone paints on white: each box's
// inside, clear of its frame, must show nothing but its name.
QStringList tagsPaintedOver(const QImage& picture, const std::vector<RecordedOp>& ops) {
    QStringList over;
    for (const DrawnTag& tag : drawnTags(ops)) {
        QImage alone(picture.size(), picture.format());
        alone.fill(Qt::white);
        {
            QPainter painter(&alone);
            PainterBackend backend(painter);
            for (std::size_t i = tag.first; i < tag.end; ++i) {
                const RecordedOp& op = ops[i];
                if (op.kind == RecordedOp::Text)
                    backend.DrawText(op.state, op.clip, op.a, op.text);
                else
                    backend.DrawRect(op.state, op.clip, op.rect, op.kind == RecordedOp::FillRect);
            }
        }
        const int frame = ops[tag.first + 1].state.Pen() + 1;
        const QRect inside =
            tag.box.toAlignedRect().adjusted(frame, frame, -frame, -frame).intersected(picture.rect());
        int differing = 0;
        for (int y = inside.top(); y <= inside.bottom(); ++y)
            for (int x = inside.left(); x <= inside.right(); ++x)
                if (picture.pixel(x, y) != alone.pixel(x, y)) ++differing;
        if (inside.isEmpty() || differing > 0)
            over << QStringLiteral("%1: %2 of %3 pixels")
                        .arg(tag.name)
                        .arg(differing)
                        .arg(inside.width() * inside.height());
    }
    return over;
}

// The chart's marks among drawn operations: the design point's circle (red) and the operating
// points' (green), drawn in the tags' clip, the chart's own (a printed legend's swatches lie
// outside it).
struct DrawnMark {
    QRectF circle;
    QPainterPath reach;
    bool design;
};
std::vector<DrawnMark> drawnMarks(const std::vector<RecordedOp>& ops) {
    const std::vector<DrawnTag> tags = drawnTags(ops);
    std::vector<DrawnMark> marks;
    if (tags.empty()) return marks;
    const QRectF chart = ops[tags.front().first].clip;
    for (const RecordedOp& op : ops)
        if (op.kind == RecordedOp::Oval && op.clip == chart &&
            (op.state.ForeColor == kRed || op.state.ForeColor == kGreen))
            marks.push_back({op.rect, paintReach(op), op.state.ForeColor == kRed});
    return marks;
}

// The marks that tags' boxes lie over, each with the share of its paint under each such box
// ("design point (340,390): 28 % under MH-05"); empty when every mark is in view.
QStringList marksUnderTags(const std::vector<RecordedOp>& ops) {
    const std::vector<DrawnTag> tags = drawnTags(ops);
    QStringList under;
    for (const DrawnMark& mark : drawnMarks(ops)) {
        QStringList shares;
        for (const DrawnTag& tag : tags) {
            if (!mark.reach.intersects(tag.box)) continue;
            // The share sampled on a quarter-unit grid over the mark.
            const QRectF around = mark.reach.boundingRect();
            int painted = 0, covered = 0;
            for (double y = around.top() + 0.125; y < around.bottom(); y += 0.25)
                for (double x = around.left() + 0.125; x < around.right(); x += 0.25)
                    if (mark.reach.contains(QPointF(x, y))) {
                        ++painted;
                        if (tag.box.contains(QPointF(x, y))) ++covered;
                    }
            shares << QStringLiteral("%1 % under %2")
                          .arg(qRound(100.0 * covered / qMax(1, painted)))
                          .arg(tag.name);
        }
        if (!shares.isEmpty())
            under << QStringLiteral("%1 (%2,%3): %4")
                         .arg(mark.design ? QStringLiteral("design point")
                                          : QStringLiteral("operating point"))
                         .arg(qRound(mark.circle.center().x()))
                         .arg(qRound(mark.circle.center().y()))
                         .arg(shares.join(QStringLiteral(", ")));
    }
    return under;
}

// The export dialog's answer: a PNG at path.
struct ExportTo : platform::PictureExportDialog {
    QString path;
    std::optional<platform::PictureFile> Ask(QWidget*, const QList<QByteArray>&, const QString&,
                                             const QString&) override {
        return platform::PictureFile{path, "png"};
    }
};

} // namespace

class TestChartDrawing : public QObject {
    Q_OBJECT
    Seams seams_;
    QTemporaryDir dir_;
    std::unique_ptr<wMain> window_;

private slots:
    void init() {
        resetState();
        seams_ = Seams{};
        seams_.install();
        window_ = std::make_unique<wMain>();
    }
    void cleanup() { window_.reset(); }

    // ---- The surface --------------------------------------------------------------------------
    void surfaceClipsAndKeepsState() {
        RecordingSurface s(200, 100);
        Graphics& g = s.Surface();
        g.ForeColor = Qt::red;
        g.PenWidth = 3;
        auto sub = g.Clip(10, 20, 50, 40);
        QCOMPARE(sub->Width(), 50);
        QCOMPARE(sub->Height(), 40);
        QCOMPARE(sub->ForeColor, QColor(Qt::red)); // starts with a copy of the state
        sub->ForeColor = Qt::blue;
        sub->DrawLine(0, 0, 5, 5);
        auto inner = sub->Clip(45, 35, 30, 30); // reaches past its parent: clipped by both
        inner->DrawLine(0, 0, 1, 1);
        QCOMPARE(g.ForeColor, QColor(Qt::red)); // the parent's state is its own
        const auto& ops = s.Recorder().Ops;
        QCOMPARE(ops.size(), size_t(2));
        QCOMPARE(ops[0].a, QPointF(10, 20));
        QCOMPARE(ops[0].b, QPointF(15, 25));
        QCOMPARE(ops[0].clip, QRectF(10, 20, 50, 40));
        QCOMPARE(ops[0].state.ForeColor, QColor(Qt::blue));
        QCOMPARE(ops[0].state.Pen(), 3);
        QCOMPARE(ops[1].a, QPointF(55, 55));
        QCOMPARE(ops[1].clip, QRectF(55, 55, 5, 5));
    }

    void surfaceDropsNonFiniteCoordinates() {
        RecordingSurface s(100, 100);
        Graphics& g = s.Surface();
        const double nan = std::nan(""), inf = HUGE_VAL;
        g.DrawLine(nan, 0, 1, 1);
        g.DrawLine(0, inf, 1, 1);
        g.DrawOval(0, 0, inf, 1);
        g.FillRect(-inf, 0, 1, 1);
        g.DrawString(QStringLiteral("x"), 0, nan);
        QVERIFY(s.Recorder().Ops.empty());
        g.DrawLine(0, 0, 1, 1);
        QCOMPARE(s.Recorder().Ops.size(), size_t(1));
    }

    void pictureAndPrinterBackends() {
        PictureSurface picture(100, 50);
        Graphics& g = picture.Surface();
        g.ForeColor = Qt::red;
        g.DrawLine(0, 10, 99, 10);
        g.TextSize = 9;
        RecordingSurface recorder(100, 50);
        recorder.Surface().TextSize = 9;
        QCOMPARE(g.TextHeight(), recorder.Surface().TextHeight()); // one measure on every backend
        const QImage image = picture.Picture();
        QCOMPARE(image.dotsPerMeterX(), 2835); // 72 dots per inch
        QCOMPARE(image.pixelColor(50, 10), QColor(Qt::red));
        QCOMPARE(image.pixelColor(50, 30), QColor(Qt::white));

        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(dir_.filePath(QStringLiteral("page.pdf")));
        printer.setPageSize(QPageSize(QPageSize::Letter));
        printer.setPageMargins(QMarginsF(18, 18, 18, 18), QPageLayout::Point);
        {
            PrinterSurface page(printer);
            QCOMPARE(page.Surface().Width(), 612 - 36); // 72 units per inch, the printable area
            QCOMPARE(page.Surface().Height(), 792 - 36);
            page.Surface().DrawLine(0, 0, 100, 100);
            page.Finish();
        }
        QFile pdf(printer.outputFileName());
        QVERIFY(pdf.open(QIODevice::ReadOnly));
        QVERIFY(pdf.read(4) == "%PDF");
    }

    // The painter is handed the clip, hints, pen and brush only when they change, and draws the
    // same pixels as when it was handed them before every operation: curves of two colours and
    // widths, fills, boxes, ovals and text between them, sub-surfaces, and the chart itself.
    void painterStateChangesOnlyWhenNeeded_data() {
        QTest::addColumn<QString>("scene");
        QTest::addColumn<QSize>("size");
        QTest::newRow("curve of two colours and widths") << "curve" << QSize(400, 300);
        QTest::newRow("fills, boxes and text between segments") << "mixed" << QSize(400, 300);
        QTest::newRow("screen chart, two pumps") << "chart" << QSize(423, 581);
        QTest::newRow("export chart, two pumps (wider pens)") << "chart" << QSize(900, 1200);
    }
    void painterStateChangesOnlyWhenNeeded() {
        QFETCH(QString, scene);
        QFETCH(QSize, size);
        auto ops = std::make_shared<ReplayRecorder>();
        Graphics g(ops, size.width(), size.height());
        if (scene == QLatin1String("curve")) {
            drawTwoColourCurve(g, 400, 50);
        } else if (scene == QLatin1String("mixed")) {
            for (int i = 0; i < 40; ++i) {
                g.ForeColor = i % 2 ? kBlue : kOutside;
                g.PenWidth = g.PenHeight = 1 + i % 3;
                g.DrawLine(i * 9, 20, i * 9 + 30, 280);
                if (i % 5 == 0) {
                    g.ForeColor = Qt::white;
                    g.FillRect(i * 9, 100, 40, 30);
                    g.ForeColor = kBlue;
                    g.DrawRect(i * 9, 100, 40, 30);
                    g.ForeColor = Qt::black;
                    g.TextSize = 9;
                    g.DrawString(QStringLiteral("MH-07"), i * 9 + 3, 120);
                }
                if (i % 7 == 0) {
                    const std::unique_ptr<Graphics> box = g.Clip(i * 9, 150, 25, 25);
                    box->ForeColor = kRed;
                    box->DrawOval(-5, -5, 30, 30);
                    box->FillOval(5, 5, 10, 10);
                }
            }
        } else {
            QCOMPARE(kestrolane::File_LoadPumpData(kSample), PumpCatalogueLoad::Loaded);
            loadDesign(*window_);
            window_->CurveList =
                Globals::PumpData[0]->Curve[0]->Caption + "," + Globals::PumpData[1]->Curve[1]->Caption;
            window_->Chart_DrawMain(g);
            QCOMPARE(seams_.reports, 0);
        }
        const QImage drawn = replayed(*ops, size, false);
        const QImage reference = replayed(*ops, size, true);
        QImage white(size, QImage::Format_RGB32);
        white.fill(Qt::white);
        QVERIFY(drawn != white); // something was drawn
        QCOMPARE(drawn, reference);
        // The painter was given the clip only where it changed, not before every operation.
        RecordingBackend recorded;
        ops->Replay(recorded);
        int clipChanges = 0;
        for (std::size_t i = 0; i < recorded.Ops.size(); ++i) {
            const QRectF& clip = recorded.Ops[i].clip;
            const QRectF& last = i > 0 ? recorded.Ops[i - 1].clip : QRectF();
            clipChanges += i == 0 || clip.x() != last.x() || clip.y() != last.y() ||
                           clip.width() != last.width() || clip.height() != last.height();
        }
        CountingDevice device;
        {
            QPainter painter(&device);
            PainterBackend backend(painter);
            ops->Replay(backend);
        }
        QVERIFY(recorded.Ops.size() > 30);
        QCOMPARE(device.engine.clips, clipChanges);
        if (scene == QLatin1String("chart")) {
            // Both colours of a pump curve are in the picture.
            bool black = false, grey = false;
            for (int y = 0; y < size.height(); ++y)
                for (int x = 0; x < size.width(); ++x) {
                    const QRgb pixel = drawn.pixel(x, y);
                    black = black || pixel == QColor(Qt::black).rgb();
                    grey = grey || pixel == kOutside.rgb();
                }
            QVERIFY(black && grey);
        }
    }

    // 400 segments in four pens and two clips: the painter is given the clip twice and the hints
    // once, not before every segment.
    void painterIsGivenTheClipOnlyWhenItChanges() {
        CountingDevice device;
        {
            QPainter painter(&device);
            Graphics g(std::make_shared<PainterBackend>(painter), 400, 300);
            drawTwoColourCurve(g, 400, 50);
        }
        QCOMPARE(device.engine.lines, 400);
        QCOMPARE(device.engine.clips, 2);
        QCOMPARE(device.engine.hints, 1);
        QCOMPARE(device.engine.pens, 8); // black and grey in each of the two widths, each run
    }

    // ---- Grid and labels ------------------------------------------------------------------------
    void gridOnScreenCanvas() {
        RecordingSurface s(423, 581);
        window_->Chart_DrawLines(s.Surface(), 4000, 4000, 500, 100, 500, 100);
        const auto& ops = s.Recorder().Ops;
        QCOMPARE(ops.front().kind, RecordedOp::FillRect);
        QCOMPARE(ops.front().rect, QRectF(0, 0, 423, 581));
        QCOMPARE(ops.front().state.ForeColor, QColor(Qt::white));
        const auto grey = opsOf(s, RecordedOp::Line, kGrey);
        QCOMPARE(grey.size(), size_t(39 + 39)); // minor lines at 100 .. 3900 both ways
        for (const RecordedOp& op : grey)
            QCOMPARE(op.state.Pen(), 1);
        const auto black = opsOf(s, RecordedOp::Line, Qt::black);
        QCOMPARE(black.size(), size_t(9 + 9));
        const float xs = static_cast<float>(423.0 / 4000);
        QCOMPARE(black[1].a.x(), 500 * static_cast<double>(xs)); // 52.875
        QCOMPARE(black[8].a.x(), 421.0);                         // past W - 2: drawn at W - 2
        QCOMPARE(black[17].a.y(), 579.0);
        for (const RecordedOp& op : black)
            QCOMPARE(op.state.Pen(), 2);
        const auto frame = opsOf(s, RecordedOp::Rect);
        QCOMPARE(frame.size(), size_t(1));
        QCOMPARE(frame[0].rect, QRectF(0, 0, 423, 581));
        QCOMPARE(s.Surface().PenWidth, 1); // the pen is left at the ratio

        // Labels: under the canvas, centred below their line; left of it, level with theirs.
        const QRect canvas = window_->cvChart->geometry();
        QCOMPARE(captions(window_->stXaxis),
                 QStringList({"0", "50", "100", "150", "200", "250", "300", "350", "400"}));
        const int xLefts[] = {333, 385, 438, 491, 544, 597, 650, 703, 756}; // canvas at 346
        for (int n = 0; n < 9; ++n) {
            QCOMPARE(window_->stXaxis(n)->x() - canvas.x(), xLefts[n] - 346);
            QCOMPARE(window_->stXaxis(n)->y() - canvas.y(), 653 - 67);
        }
        QCOMPARE(window_->stYAxis(0)->y() - canvas.y(), 638 - 67); // "0" at the bottom
        QCOMPARE(window_->stYAxis(1)->y() - canvas.y(), 565 - 67);
        QCOMPARE(window_->stYAxis(8)->y() - canvas.y(), 57 - 67);
        QCOMPARE(window_->stYAxis(8)->text(), QStringLiteral("400"));
        QCOMPARE(window_->stYAxis(0)->x() - canvas.x(), 311 - 346);
        QVERIFY(window_->stYAxis(0)->alignment() & Qt::AlignRight);
        QVERIFY(window_->stXaxis(3)->alignment() & Qt::AlignHCenter);
        QCOMPARE(seams_.reports, 0);
    }

    void gridScalesAndFallsBack_data() {
        QTest::addColumn<int>("width");
        QTest::addColumn<qint64>("majorX");
        QTest::addColumn<qint64>("minorX");
        QTest::addColumn<int>("greyPen");
        QTest::addColumn<int>("blackPen");
        QTest::addColumn<int>("greyLines");
        QTest::addColumn<int>("blackLines");
        // x: size 200, minor lines at 20 .. 180, major lines at 0, 100, 200; y: size 400, minor
        // lines at 100 .. 300, major lines at 0, 200, 400.
        QTest::newRow("900 wide: ratio 2") << 900 << qint64(100) << qint64(20) << 2 << 4 << 9 + 3 << 3 + 3;
        QTest::newRow("845 wide: ratio 1") << 845 << qint64(100) << qint64(20) << 1 << 2 << 9 + 3 << 3 + 3;
        QTest::newRow("narrow: ratio 1") << 200 << qint64(100) << qint64(20) << 1 << 2 << 9 + 3 << 3 + 3;
        QTest::newRow("no major x: edge lines") << 423 << qint64(0) << qint64(20) << 1 << 2 << 9 + 3 << 2 + 3;
        QTest::newRow("no minor x") << 423 << qint64(100) << qint64(0) << 1 << 2 << 3 << 3 + 3;
    }
    void gridScalesAndFallsBack() {
        QFETCH(int, width);
        QFETCH(qint64, majorX);
        QFETCH(qint64, minorX);
        QFETCH(int, greyPen);
        QFETCH(int, blackPen);
        QFETCH(int, greyLines);
        QFETCH(int, blackLines);
        RecordingSurface s(width, 581);
        window_->Chart_ClearAxisLabels();
        window_->Chart_DrawLines(s.Surface(), 200, 400, majorX, minorX, 200, 100);
        const auto grey = opsOf(s, RecordedOp::Line, kGrey);
        QCOMPARE(int(grey.size()), greyLines);
        for (const RecordedOp& op : grey)
            QCOMPARE(op.state.Pen(), greyPen);
        const auto black = opsOf(s, RecordedOp::Line, Qt::black);
        QCOMPARE(int(black.size()), blackLines);
        for (const RecordedOp& op : black)
            QCOMPARE(op.state.Pen(), blackPen);
        QCOMPARE(s.Surface().PenWidth, greyPen);
        if (majorX == 0) {
            QCOMPARE(black[0].a, QPointF(0, 0));
            QCOMPARE(black[0].b, QPointF(width, 0));
            QCOMPARE(black[1].a, QPointF(0, 579));
            QCOMPARE(window_->stXaxis(0)->text(), QString()); // left blank by the clear
        }
    }

    void labelSetsGrowAndAreReused() {
        RecordingSurface s(423, 581);
        QCOMPARE(window_->stXaxis.size(), size_t(1));
        window_->Chart_ClearAxisLabels();
        window_->Chart_DrawLines(s.Surface(), 1000, 1000, 100, 20, 100, 20); // 11 lines
        QCOMPARE(window_->stXaxis.size(), size_t(11));
        QCOMPARE(window_->stXaxis(10)->text(), QStringLiteral("100"));
        QCOMPARE(window_->stXaxis(10)->parentWidget(), window_->stXaxis(0)->parentWidget());
        const QPoint x9 = window_->stXaxis(9)->pos();
        const QPoint y9 = window_->stYAxis(9)->pos();
        window_->Chart_ClearAxisLabels();
        window_->Chart_DrawLines(s.Surface(), 4000, 4000, 500, 100, 500, 100); // 9 lines
        QCOMPARE(window_->stXaxis.size(), size_t(11));
        QCOMPARE(window_->stXaxis(9)->text(), QString());
        QCOMPARE(window_->stXaxis(9)->pos(), x9 + QPoint(0, 25));
        QCOMPARE(window_->stYAxis(9)->pos(), y9 - QPoint(35, 0));
    }

    // Axes far finer or wider than the surface: every paint is quick, no axis gets more lines
    // than it has pixels, and no label set grows past the labels that fit side by side.
    void wideAxesStayBounded_data() {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::addColumn<qint64>("axis");
        QTest::addColumn<qint64>("major");
        QTest::addColumn<qint64>("minor");
        QTest::addColumn<int>("xMajors");  // vertical major lines, one label each
        QTest::addColumn<qint64>("xStep"); // the step they are drawn at
        QTest::addColumn<int>("yMajors");
        QTest::addColumn<int>("greyLines"); // both directions
        constexpr qint64 kMax = std::numeric_limits<qint64>::max();
        // 423 x 581 fits 15 x labels (30 wide) and 30 y labels (20 high).
        QTest::newRow("normal axis: unchanged")
            << 423 << 581 << qint64(4000) << qint64(500) << qint64(100) << 9 << qint64(500) << 9 << 39 + 39;
        QTest::newRow("30000 by 1") << 423 << 581 << qint64(30000) << qint64(1) << qint64(0) << 15
                                    << qint64(2001) << 30 << 0;
        QTest::newRow("1e9, minor 1") << 423 << 581 << qint64(1000000000) << qint64(100000000) << qint64(1)
                                      << 11 << qint64(100000000) << 11 << 423 + 581;
        QTest::newRow("2^63-1 by 2^62")
            << 423 << 581 << kMax << (qint64(1) << 62) << qint64(0) << 2 << (qint64(1) << 62) << 2 << 0;
        QTest::newRow("2^63-1 by 200, minor 10") << 423 << 581 << kMax << qint64(200) << qint64(10) << 15
                                                 << qint64(614891469123651800) << 30 << 423 + 581;
        QTest::newRow("small surface, 30000 by 1")
            << 90 << 60 << qint64(30000) << qint64(1) << qint64(1) << 4 << qint64(7501) << 4 << 90 + 60;
        QTest::newRow("zero steps") << 423 << 581 << qint64(4000) << qint64(0) << qint64(0) << 0 << qint64(0)
                                    << 0 << 0;
        QTest::newRow("negative steps")
            << 423 << 581 << qint64(4000) << qint64(-500) << qint64(-1) << 0 << qint64(0) << 0 << 0;
        QTest::newRow("most negative axis") << 423 << 581 << std::numeric_limits<qint64>::min() << qint64(500)
                                            << qint64(100) << 0 << qint64(0) << 0 << 0;
    }
    void wideAxesStayBounded() {
        QFETCH(int, width);
        QFETCH(int, height);
        QFETCH(qint64, axis);
        QFETCH(qint64, major);
        QFETCH(qint64, minor);
        QFETCH(int, xMajors);
        QFETCH(qint64, xStep);
        QFETCH(int, yMajors);
        QFETCH(int, greyLines);
        const qint64 xFit = width / 30 + 1, yFit = height / 20 + 1;
        for (int paint = 0; paint < 2; ++paint) { // the second paint reuses the labels
            RecordingSurface s(width, height);
            window_->Chart_ClearAxisLabels();
            window_->Chart_DrawLines(s.Surface(), axis, axis, major, minor, major, minor);
            // Whatever the axis, the work is bounded by the surface: at most a line of each kind
            // per pixel across and down, nothing else.
            QVERIFY2(s.Recorder().Ops.size() <= size_t(2 * (width + height)),
                     qPrintable(QString::number(s.Recorder().Ops.size())));

            int vertical = 0, horizontal = 0, greyVertical = 0, greyHorizontal = 0;
            for (const RecordedOp& op : opsOf(s, RecordedOp::Line)) {
                QVERIFY(finite(op));
                const bool grey = op.state.ForeColor == kGrey;
                if (op.a.x() == op.b.x() && op.a.y() != op.b.y()) {
                    QVERIFY(op.a.x() >= 0 && op.a.x() <= width);
                    ++(grey ? greyVertical : vertical);
                } else {
                    QVERIFY(op.a.y() >= 0 && op.a.y() <= height);
                    ++(grey ? greyHorizontal : horizontal);
                }
            }
            QVERIFY(greyVertical <= width);
            QVERIFY(greyHorizontal <= height);
            QCOMPARE(greyVertical + greyHorizontal, greyLines);
            // A direction without major lines has its two edge lines instead (drawn across).
            QCOMPARE(vertical, xMajors + (yMajors > 0 ? 0 : 2));
            QCOMPARE(horizontal, yMajors + (xMajors > 0 ? 0 : 2));
            QVERIFY(vertical <= width && horizontal <= height);

            QVERIFY(qint64(window_->stXaxis.size()) <= qMax<qint64>(1, xFit));
            QVERIFY(qint64(window_->stYAxis.size()) <= qMax<qint64>(1, yFit));
            QCOMPARE(int(captions(window_->stXaxis).filter(QRegularExpression(".")).size()), xMajors);
            QCOMPARE(int(captions(window_->stYAxis).filter(QRegularExpression(".")).size()), yMajors);
            for (qint64 n = 0; n < xMajors; ++n) // widened steps are multiples of the given one
                QCOMPARE(window_->stXaxis(n)->text(), PlainNumberText(double(n * xStep) / 10));
            if (xStep != 0) QCOMPARE(xStep % major, qint64(0));
        }
        QCOMPARE(seams_.reports, 0);
    }

    // The same through the catalogue reader and the screen chart's paint: axis texts beyond 64
    // bits, not numbers, or far finer than the canvas (the paint that used to overflow the stack
    // making 30,000 labels) chart quickly with bounded label sets.
    void wideCatalogueAxesPaintQuickly_data() {
        QTest::addColumn<QString>("axis");
        QTest::addColumn<QString>("major");
        QTest::addColumn<QString>("minor");
        QTest::addColumn<int>("xLabels");
        QTest::addColumn<int>("yLabels");
        QTest::newRow("30000 by 1") << "30000"
                                    << "1"
                                    << "0" << 15 << 30;
        QTest::newRow("infinite axis, minor 1") << "1e400"
                                                << "1"
                                                << "1" << 15 << 30;
        QTest::newRow("axis not a number") << "nan"
                                           << "1"
                                           << "1" << 0 << 0;
        QTest::newRow("steps not numbers or below 64 bits") << "4000"
                                                            << "nan"
                                                            << "-1e400" << 0 << 0;
        QTest::newRow("all infinite") << "1e400"
                                      << "1e400"
                                      << "1e400" << 2 << 2;
    }
    void wideCatalogueAxesPaintQuickly() {
        QFETCH(QString, axis);
        QFETCH(QString, major);
        QFETCH(QString, minor);
        QFETCH(int, xLabels);
        QFETCH(int, yLabels);
        const QByteArray chart =
            chartXml(QStringLiteral("Wide"), 400, 1100,
                     {curveXml(QStringLiteral("W1"), QStringLiteral("0,1500 400,1300 800,1000"))},
                     {axis, axis, major, major, minor, minor});
        loadCatalogue(dir_, catalogueXml({chart}));
        loadDesign(*window_);
        window_->CurveList = QStringLiteral("W1");
        for (int paint = 0; paint < 2; ++paint) {
            RecordingSurface s(423, 581);
            window_->Chart_DrawMain(s.Surface());
            // Everything drawn: the bounded grid, one pump's curve and the system curve.
            QVERIFY2(s.Recorder().Ops.size() <= size_t(kChartOpsBound),
                     qPrintable(QString::number(s.Recorder().Ops.size())));
            QVERIFY(opsOf(s, RecordedOp::Line, kGrey).size() <= size_t(423 + 581));
            QVERIFY(opsOf(s, RecordedOp::Line, Qt::black).size() <= size_t(423 + 581));
            QVERIFY(window_->stXaxis.size() <= size_t(423 / 30 + 1));
            QVERIFY(window_->stYAxis.size() <= size_t(581 / 20 + 1));
            QCOMPARE(int(captions(window_->stXaxis).filter(QRegularExpression(".")).size()), xLabels);
            QCOMPARE(int(captions(window_->stYAxis).filter(QRegularExpression(".")).size()), yLabels);
        }
        QCOMPARE(seams_.reports, 0);
    }

    // ---- System curve and design point ----------------------------------------------------------
    void systemCurveAndDesignPoint() {
        window_->SystemCurve = {{0, 10}, {100, 30}};
        for (int i = 2; i < 10; ++i)
            window_->SystemCurve.push_back({100.0f + i, 30.0f + i});
        window_->SystemCurve.push_back({150, 40});
        window_->SystemCurve.push_back({160, 45});
        Globals::OpPointLoc = 10;
        RecordingSurface s(423, 581);
        window_->Chart_DrawSystemCurve(s.Surface(), 4000, 1000);
        const auto blue = opsOf(s, RecordedOp::Line, kBlue);
        QCOMPARE(blue.size(), size_t(11));
        QCOMPARE(blue[0].a, QPointF(0, 522));
        QCOMPARE(blue[0].b, QPointF(105, 406));
        QCOMPARE(blue[0].state.Pen(), 2);
        const auto ovals = opsOf(s, RecordedOp::Oval, kRed);
        QCOMPARE(ovals.size(), size_t(1));
        QCOMPARE(ovals[0].rect, QRectF(148, 338, 20, 20));
        QCOMPARE(ovals[0].state.Pen(), 2);
        const auto guides = opsOf(s, RecordedOp::Line, kRed);
        QCOMPARE(guides.size(), size_t(2));
        QCOMPARE(guides[0].a, QPointF(158, 580));
        QCOMPARE(guides[0].b, QPointF(158, 348));
        QCOMPARE(guides[1].b, QPointF(0, 348));
        QCOMPARE(guides[0].state.Pen(), 1);
        QCOMPARE(s.Surface().ForeColor, kRed);
        QCOMPARE(seams_.reports, 0);
    }

    void systemCurveSkipsWhatCannotBePlaced_data() {
        QTest::addColumn<int>("badRow");
        QTest::addColumn<qint64>("xsize");
        QTest::addColumn<int>("blueLines");
        QTest::addColumn<int>("redOps");
        QTest::newRow("not-a-number row") << 5 << qint64(4000) << 12 - 2 << 3;
        QTest::newRow("infinite design row") << 10 << qint64(4000) << 12 - 2 << 0;
        QTest::newRow("zero x size") << -1 << qint64(0) << 0 << 0;
    }
    void systemCurveSkipsWhatCannotBePlaced() {
        QFETCH(int, badRow);
        QFETCH(qint64, xsize);
        QFETCH(int, blueLines);
        QFETCH(int, redOps);
        window_->SystemCurve.clear();
        for (int i = 0; i < 13; ++i)
            window_->SystemCurve.push_back({10.0f * i, 10.0f + i});
        if (badRow == 10)
            window_->SystemCurve[10] = {HUGE_VALF, HUGE_VALF};
        else if (badRow >= 0)
            window_->SystemCurve[size_t(badRow)] = {std::nanf(""), std::nanf("")};
        Globals::OpPointLoc = 10;
        RecordingSurface s(423, 581);
        window_->Chart_DrawSystemCurve(s.Surface(), xsize, 1000);
        QCOMPARE(int(opsOf(s, RecordedOp::Line, kBlue).size()), blueLines);
        QCOMPARE(int(opsOf(s, RecordedOp::Line, kRed).size() + opsOf(s, RecordedOp::Oval, kRed).size()),
                 redOps);
        for (const RecordedOp& op : s.Recorder().Ops)
            QVERIFY(finite(op));
        QCOMPARE(seams_.reports, 0);
    }

    void emptySystemCurveIsReported() {
        window_->SystemCurve.clear();
        Globals::OpPointLoc = 10;
        RecordingSurface s(423, 581);
        window_->Chart_DrawSystemCurve(s.Surface(), 4000, 1000);
        QCOMPARE(seams_.reports, 1);
        QCOMPARE(ErrorReportingProperties::ErrorReport_Module, QStringLiteral("Chart_DrawSystemCurve"));
        QVERIFY(opsOf(s, RecordedOp::Oval).empty());
    }

    // ---- Pump curves ----------------------------------------------------------------------------
    void pumpColoursFollowTheOptimalRange_data() {
        QTest::addColumn<qint64>("metric");
        QTest::newRow("US") << qint64(0);
        QTest::newRow("metric") << qint64(1);
    }
    void pumpColoursFollowTheOptimalRange() {
        QFETCH(qint64, metric);
        // Smoothed flows step by 100 tenths: a segment ends exactly at the low limit (400) and
        // one starts exactly at the high limit (1100).
        loadCatalogue(
            dir_, catalogueXml({chartXml(QStringLiteral("Range"), 400, 1100,
                                         {curveXml(QStringLiteral("R1"),
                                                   QStringLiteral("0,1500 400,1300 800,1000 1200,500"))})}));
        Globals::MetricFlag = metric;
        const qint64 xsize = metric ? 100 : 1600, ysize = metric ? 600 : 2000;
        RecordingSurface s(423, 581);
        window_->Chart_DrawPumpCurves(s.Surface(), xsize, ysize, QStringLiteral("r1"), 9, false);
        std::vector<RecordedOp> segments;
        for (const RecordedOp& op : s.Recorder().Ops)
            if (op.kind == RecordedOp::Line) segments.push_back(op);
        QCOMPARE(segments.size(), size_t(12));
        const float xs = static_cast<float>(423.0 / static_cast<double>(xsize));
        const auto toTenthsOfGpm = [&](double x) {
            const double flow = x / static_cast<double>(xs);
            return metric ? flow * 60 / 3.7854118 : flow;
        };
        for (const RecordedOp& op : segments) {
            const double start = toTenthsOfGpm(op.a.x()), end = toTenthsOfGpm(op.b.x());
            const bool inside = end > 400 + 1e-3 && start < 1100 - 1e-3;
            QCOMPARE(op.state.ForeColor, inside ? QColor(Qt::black) : kOutside);
            QCOMPARE(op.state.Pen(), 1);
        }
        QCOMPARE(segments[3].state.ForeColor, kOutside); // ends at 400
        QCOMPARE(segments[4].state.ForeColor, QColor(Qt::black));
        QCOMPARE(segments[10].state.ForeColor, QColor(Qt::black));
        QCOMPARE(segments[11].state.ForeColor, kOutside); // starts at 1100
        // The name box at the unit system's own corner, unconverted.
        const auto box = opsOf(s, RecordedOp::FillRect, Qt::white);
        QCOMPARE(box.size(), size_t(1));
        QCOMPARE(box[0].rect.x(), (metric ? 20.0 : 300.0) * static_cast<double>(xs));
        QCOMPARE(window_->efPumpDesc->toPlainText(), QStringLiteral("Line one\nLine two\n\n"));
        QCOMPARE(seams_.reports, 0);
    }

    void operatingPointOnTheSystemCurve() {
        QCOMPARE(kestrolane::File_LoadPumpData(kSample), PumpCatalogueLoad::Loaded);
        loadDesign(*window_);
        QVERIFY(kestrolane::Chart_CalcSystemCurve(window_->SystemCurve, true, 150));
        // The first sample pump whose smoothed curve meets the system curve.
        QString pump;
        CurvePtType crossing;
        for (const ChartDataTypePtr& chart : Globals::PumpData)
            for (const PumpDataTypePtr& curve : chart->Curve) {
                if (!pump.isEmpty() || IsDiscontinuedChart(chart->Menu)) continue;
                const auto p =
                    Chart_FindIntersection(*Chart_CurveSmooth(curve->Data, 3), window_->SystemCurve);
                if (p && p->X != 0 && p->Y != 0) {
                    pump = curve->Caption;
                    crossing = *p;
                }
            }
        QVERIFY(!pump.isEmpty());
        const ChartDataType& chart = *Globals::PumpData[size_t(*Chart_FindChart(pump))];
        RecordingSurface s(423, 581);
        window_->Chart_DrawPumpCurves(s.Surface(), chart.Xsize, chart.Ysize, pump, 9, true);
        const auto circle = opsOf(s, RecordedOp::Oval, kGreen);
        QCOMPARE(circle.size(), size_t(1));
        const double xs = static_cast<float>(423.0 / static_cast<double>(chart.Xsize));
        const double ys = static_cast<float>(581.0 / static_cast<double>(chart.Ysize));
        QVERIFY(std::abs(circle[0].rect.center().x() - 10.0 * crossing.X * xs) < 1e-3);
        QVERIFY(std::abs(circle[0].rect.center().y() - (chart.Ysize - 10.0 * crossing.Y) * ys) < 1e-3);
        QCOMPARE(circle[0].rect.size(), QSizeF(20, 20));
        const auto guides = opsOf(s, RecordedOp::Line, kGreen);
        QCOMPARE(guides.size(), size_t(2));
        QCOMPARE(guides[1].b.x(), 0.0);

        RecordingSurface without(423, 581);
        window_->Chart_DrawPumpCurves(without.Surface(), chart.Xsize, chart.Ysize, pump, 9, false);
        QVERIFY(opsOf(without, RecordedOp::Oval).empty());
        QCOMPARE(seams_.reports, 0);
    }

    void nameBoxGrowsWithTheSurface_data() {
        QTest::addColumn<int>("width");
        QTest::addColumn<double>("textSize");
        QTest::addColumn<int>("margin");
        QTest::newRow("screen") << 423 << 9.0 << 5;
        QTest::newRow("845 wide") << 845 << 9.0 << 5;
        QTest::newRow("846 wide") << 846 << 22.0 << 10;
    }
    void nameBoxGrowsWithTheSurface() {
        QFETCH(int, width);
        QFETCH(double, textSize);
        QFETCH(int, margin);
        RecordingSurface s(width, 581);
        window_->Chart_DrawPumpLabels(s.Surface(), 1000, 1000, 100, 900, QStringLiteral("AB-1|2 HP"), 9);
        const auto text = opsOf(s, RecordedOp::Text);
        QCOMPARE(text.size(), size_t(2)); // one operation per line
        QCOMPARE(text[0].state.TextFont, QStringLiteral("Helvetica"));
        QCOMPARE(text[0].state.TextSize, textSize);
        const auto box = opsOf(s, RecordedOp::Rect, kBlue);
        QCOMPARE(box.size(), size_t(1));
        Graphics& g = s.Surface();
        const qint64 h0 = qint64(g.TextHeight());
        qint64 h = h0, e = qint64(double(h0) - g.TextAscent());
        if (e < 2) {
            e = 2;
            h += 2;
        }
        QCOMPARE(box[0].rect.height(), double(2 * h + e + 1));
        QCOMPARE(text[0].a.x(), double(qint64(box[0].rect.x() + margin)));
        QCOMPARE(text[0].a.y(), double(qint64(box[0].rect.y() + double(h))));
        QVERIFY(box[0].rect.width() >= g.StringWidth(QStringLiteral("AB-1")) + 2 * margin - 1);
    }

    void degenerateCurvesDrawOnlyWhatIsFinite_data() {
        QTest::addColumn<QString>("points");
        QTest::addColumn<qint64>("xsize");
        QTest::addColumn<qint64>("ysize");
        QTest::addColumn<int>("segments");
        QTest::newRow("one point") << "500,800" << qint64(1600) << qint64(2000) << 0;
        QTest::newRow("no point") << "" << qint64(1600) << qint64(2000) << 0;
        QTest::newRow("equal flows at both ends")
            << "300,1500 300,1400 600,1200 600,900" << qint64(1600) << qint64(2000) << 12;
        QTest::newRow("zero axis sizes") << "0,1500 400,1300 800,1000" << qint64(0) << qint64(0) << 0;
    }
    void degenerateCurvesDrawOnlyWhatIsFinite() {
        QFETCH(QString, points);
        QFETCH(qint64, xsize);
        QFETCH(qint64, ysize);
        QFETCH(int, segments);
        loadCatalogue(dir_, catalogueXml({chartXml(QStringLiteral("Odd"), 400, 1100,
                                                   {curveXml(QStringLiteral("Q1"), points)})}));
        loadDesign(*window_);
        QVERIFY(kestrolane::Chart_CalcSystemCurve(window_->SystemCurve, true, 150));
        RecordingSurface s(423, 581);
        window_->Chart_DrawLines(s.Surface(), xsize, ysize, 200, 50, 200, 50);
        s.Recorder().Ops.clear();
        window_->Chart_DrawPumpCurves(s.Surface(), xsize, ysize, QStringLiteral("Q1"), 9, true);
        QCOMPARE(int(opsOf(s, RecordedOp::Line).size() - opsOf(s, RecordedOp::Line, kGreen).size()),
                 segments);
        for (const RecordedOp& op : s.Recorder().Ops)
            QVERIFY(finite(op));
        QCOMPARE(window_->efPumpDesc->toPlainText(), QStringLiteral("Line one\nLine two\n\n")); // still told
        QCOMPARE(seams_.reports, 0);
    }

    void pumpNoChartHoldsDrawsNothing() {
        RecordingSurface s(423, 581);
        window_->Chart_DrawPumpCurves(s.Surface(), 1000, 1000, QStringLiteral("Gone"), 9,
                                      true); // empty catalogue
        QCOMPARE(kestrolane::File_LoadPumpData(kSample), PumpCatalogueLoad::Loaded);
        window_->Chart_DrawPumpCurves(s.Surface(), 1000, 1000, QStringLiteral("Gone"), 9, true);
        QVERIFY(s.Recorder().Ops.empty());
        QCOMPARE(window_->efPumpDesc->toPlainText(), QString());
        QCOMPARE(seams_.reports, 0);
    }

    // ---- Duty point ------------------------------------------------------------------------------
    void dutyPointMark_data() {
        QTest::addColumn<QString>("flow");
        QTest::addColumn<QString>("head");
        QTest::addColumn<bool>("drawn");
        QTest::newRow("both") << "50"
                              << "100" << true;
        QTest::newRow("leading number") << "50 gpm"
                                        << "100ft" << true;
        QTest::newRow("no head") << "50"
                                 << "0" << false;
        QTest::newRow("empty flow") << ""
                                    << "100" << false;
    }
    void dutyPointMark() {
        QFETCH(QString, flow);
        QFETCH(QString, head);
        QFETCH(bool, drawn);
        window_->efFindPumpGPM->setText(flow);
        window_->efFindPumpTDH->setText(head);
        RecordingSurface s(423, 581);
        window_->Chart_DrawPumpSpec(s.Surface(), 1000, 2000);
        if (!drawn) {
            QVERIFY(s.Recorder().Ops.empty());
            return;
        }
        const auto circle = opsOf(s, RecordedOp::Oval, kPurple);
        QCOMPARE(circle.size(), size_t(1));
        QVERIFY(std::abs(circle[0].rect.center().x() - 211.5) < 1e-3); // the middle of the canvas
        QVERIFY(std::abs(circle[0].rect.center().y() - 290.5) < 1e-3);
        QCOMPARE(circle[0].state.Pen(), 2);
        const auto top = opsOf(s, RecordedOp::Line, Qt::black);
        QCOMPARE(top.size(), size_t(1));
        QCOMPARE(top[0].a, QPointF(0, 0));
        const auto guides = opsOf(s, RecordedOp::Line, kPurple);
        QCOMPARE(guides.size(), size_t(2));
        QCOMPARE(guides[0].state.Pen(), 1);
    }

    // ---- The screen chart ------------------------------------------------------------------------
    void screenChartWithThreePumps_data() {
        QTest::addColumn<qint64>("metric");
        QTest::newRow("US") << qint64(0);
        QTest::newRow("metric") << qint64(1);
    }
    void screenChartWithThreePumps() {
        QFETCH(qint64, metric);
        QCOMPARE(kestrolane::File_LoadPumpData(kSample), PumpCatalogueLoad::Loaded);
        loadDesign(*window_);
        Globals::MetricFlag = metric;
        const PumpDataType& a = *Globals::PumpData[0]->Curve[0];
        const PumpDataType& b = *Globals::PumpData[1]->Curve[1];
        const PumpDataType& c = *Globals::PumpData[0]->Curve[2];
        // A pump of another catalogue stays selected but is drawn nowhere and scales nothing.
        window_->CurveList = a.Caption + "," + b.Caption + ",NotInThisCatalogue," + c.Caption;
        const qint64 indexes = PumpCurveIndex::MadeCount();
        for (int paint = 0; paint < 2; ++paint) {
            RecordingSurface s(423, 581);
            window_->Chart_DrawMain(s.Surface());
            // One caption index of the catalogue serves every paint while the catalogue stays.
            QVERIFY(PumpCurveIndex::MadeCount() - indexes <= 1);
            QCOMPARE(opsOf(s, RecordedOp::Oval, kRed).size(), size_t(1));
            QVERIFY(!opsOf(s, RecordedOp::Line, kBlue).empty());
            QCOMPARE(opsOf(s, RecordedOp::Rect, kBlue).size(), size_t(3)); // three name boxes
        }
        QString expected;
        for (const PumpDataType* p : {&a, &b, &c})
            expected += QString(p->Description).replace('|', '\n') + "\n\n";
        QCOMPARE(window_->efPumpDesc->toPlainText(), expected); // once each, after two paints
        const ChartScale scale = Chart_ChooseScale(window_->CurveList, window_->SystemCurve, metric);
        QVERIFY(scale.FromCatalogue);
        const qint64 xLabels = scale.Xsize / scale.MajorXinc + 1;
        QCOMPARE(window_->stXaxis(xLabels - 1)->text(),
                 PlainNumberText(double((xLabels - 1) * scale.MajorXinc) / 10));
        QCOMPARE(window_->stNetDisch->text(),
                 metric ? QStringLiteral("Net Discharge (L/s)") : QStringLiteral("Net Discharge (gpm)"));
        QCOMPARE(
            window_->cvTDH->Backdrop().toImage(),
            ProjectPictureByName(metric ? QStringLiteral("TDH_Mac_Meters") : QStringLiteral("TDH_Mac_Feet"))
                ->convertToFormat(window_->cvTDH->Backdrop().toImage().format()));
        QCOMPARE(seams_.reports, 0);

        // Not chartable: no system curve, no design point; pumps and operating points stay.
        window_->ChartingOK = false;
        RecordingSurface s(423, 581);
        window_->Chart_DrawMain(s.Surface());
        QVERIFY(opsOf(s, RecordedOp::Line, kBlue).empty());
        QVERIFY(opsOf(s, RecordedOp::Oval, kRed).empty());
        QCOMPARE(opsOf(s, RecordedOp::Rect, kBlue).size(), size_t(3));
    }

    // Pumps whose curves end close together: no name tag covers another, on the screen chart,
    // the exported picture and both printed reports, which all draw through the same routines.
    void nameTagsCoverNoOther_data() {
        QTest::addColumn<QString>("pumps");
        QTest::addColumn<qint64>("metric");
        const QString three = QStringLiteral("TX10-10,HV-10,MH-20");
        QTest::newRow("3 ending together, US") << three << qint64(0);
        QTest::newRow("3 ending together, metric") << three << qint64(1);
        QTest::newRow("16, US") << kSixteenPumps << qint64(0);
        QTest::newRow("16, metric") << kSixteenPumps << qint64(1);
    }
    void nameTagsCoverNoOther() {
        QFETCH(QString, pumps);
        QFETCH(qint64, metric);
        QCOMPARE(kestrolane::File_LoadPumpData(kSample), PumpCatalogueLoad::Loaded);
        loadDesign(*window_);
        Globals::MetricFlag = metric;
        window_->CurveList = pumps;
        const int count = int(pumps.count(u',') + 1);
        // Screen, twice: the second paint starts afresh and places the tags as the first did.
        QList<QRectF> first;
        for (int paint = 0; paint < 2; ++paint) {
            RecordingSurface screen(window_->cvChart->width(), window_->cvChart->height());
            window_->Chart_DrawMain(screen.Surface());
            const auto& ops = screen.Recorder().Ops;
            QCOMPARE(int(tagBoxes(ops).size()), count);
            const QString fault =
                tagFault(ops, QRectF(0, 0, screen.Surface().Width(), screen.Surface().Height()));
            QVERIFY2(fault.isEmpty(), qPrintable(fault));
            if (paint == 0) first = tagBoxes(ops);
            QCOMPARE(tagBoxes(ops), first);
        }
        // The exported picture with values draws its chart at (500, 100), 600 x 800.
        ChartExport exporter(*window_, nullptr);
        RecordingSurface picture(1400, 1000);
        exporter.Export_DrawChart(picture.Surface(), 0, 500, 100, 600, 800);
        QCOMPARE(int(tagBoxes(picture.Recorder().Ops).size()), count);
        QString fault = tagFault(picture.Recorder().Ops, QRectF(500, 100, 600, 800));
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
        QCOMPARE(seams_.reports, 0);
        // The printed chart report and pump-curve sheet, through the File menu, on recorded sheets.
        test::Seams printing;
        Globals::myPrinter = Printer::Create(test::kLetterNoMargins);
        for (QAction* item : {window_->FilePrint(), window_->FilePrintPumpCurve()}) {
            emit window_->FileMenu()->menu()->aboutToShow();
            QVERIFY(item->isEnabled());
            item->trigger();
            const auto& sheets = printing.dialogs().sheets;
            QVERIFY(sheets && sheets->Sheets.size() == 1);
            const std::vector<RecordedOp>& page = sheets->Sheets[0];
            QCOMPARE(int(tagBoxes(page).size()), count);
            fault = tagFault(page, QRectF(0, 0, 612, 792));
            QVERIFY2(fault.isEmpty(), qPrintable(item->objectName() + ": " + fault));
        }
        QCOMPARE(printing.labels, QStringList());
    }

    // Sixteen pumps whose curves cross one another's tags: every curve and mark is drawn before the
    // tags, so nothing strikes through a name. Read from the drawn operations and, where the route
    // paints a picture (the chart tab, the exported PNG), from the picture itself.
    void nothingIsDrawnOverANameTag_data() {
        QTest::addColumn<QString>("surface");
        QTest::addColumn<qint64>("metric");
        QTest::newRow("screen, US") << "screen" << qint64(0);
        QTest::newRow("screen, metric") << "screen" << qint64(1);
        QTest::newRow("printed chart, US") << "FilePrint" << qint64(0);
        QTest::newRow("printed chart, metric") << "FilePrint" << qint64(1);
        QTest::newRow("printed pump curves, US") << "FilePrintPumpCurve" << qint64(0);
        QTest::newRow("exported chart with values, US") << "ExportChartValues" << qint64(0);
        QTest::newRow("exported chart with values, metric") << "ExportChartValues" << qint64(1);
        QTest::newRow("exported chart, US") << "ExportChart" << qint64(0);
        QTest::newRow("exported pump curves, US") << "ExportPumpCurve" << qint64(0);
    }
    void nothingIsDrawnOverANameTag() {
        QFETCH(QString, surface);
        QFETCH(qint64, metric);
        QCOMPARE(kestrolane::File_LoadPumpData(kSample), PumpCatalogueLoad::Loaded);
        loadDesign(*window_);
        Globals::MetricFlag = metric;
        window_->CurveList = kSixteenPumps;
        window_->efFindPumpGPM->setText(QStringLiteral("50")); // the duty-point mark on the screen
        window_->efFindPumpTDH->setText(QStringLiteral("40"));
        test::Seams printing;
        std::vector<RecordedOp> ops; // the chart as drawn, in order
        QImage painted;              // the picture the route painted, where it paints one
        drawThrough(surface, test::kLetterNoMargins, printing, ops, painted);
        if (QTest::currentTestFailed()) return;
        QCOMPARE(printing.labels, QStringList());
        QCOMPARE(seams_.reports, 0);
        QCOMPARE(int(drawnTags(ops).size()), 16);
        const QStringList over = drawnOverTags(ops);
        const QStringList spoilt = painted.isNull() ? QStringList() : tagsPaintedOver(painted, ops);
        QVERIFY2(over.isEmpty() && spoilt.isEmpty(),
                 qPrintable(
                     QStringLiteral("%1 drawn over tags, first %2; tags painted over: %3")
                         .arg(over.size())
                         .arg(over.mid(0, 4).join(QStringLiteral("; ")), spoilt.join(QStringLiteral(", ")))));
    }

    // Sixteen pumps whose tags are asked for over their operating points and the design point: each
    // tag is placed clear of every mark, so the marks stay in view on the screen, the printed chart
    // on Letter either way round and on A4, and every export that draws them. Read from the drawn
    // operations: no tag's box reaches into a mark's circle.
    void nameTagsLeaveTheMarksInView_data() {
        QTest::addColumn<QString>("surface");
        QTest::addColumn<qint64>("metric");
        QTest::addColumn<QString>("setup"); // the printer's
        QTest::addColumn<int>("pumps");     // the first of the sixteen
        QTest::addColumn<int>("designPoints");
        const QString letter = test::kLetterNoMargins;
        const QString landscape = QStringLiteral("PageSize=Letter;Orientation=Landscape;MarginLeft=18;"
                                                 "MarginTop=18;MarginRight=18;MarginBottom=18");
        const QString a4 = QStringLiteral(
            "PageSize=A4;Orientation=Portrait;MarginLeft=18;MarginTop=18;MarginRight=18;MarginBottom=18");
        QTest::newRow("screen, US") << "screen" << qint64(0) << letter << 16 << 1;
        QTest::newRow("screen, metric") << "screen" << qint64(1) << letter << 16 << 1;
        QTest::newRow("printed chart, Letter, US") << "FilePrint" << qint64(0) << letter << 16 << 1;
        QTest::newRow("printed chart, Letter, metric") << "FilePrint" << qint64(1) << letter << 16 << 1;
        QTest::newRow("printed chart, Letter landscape, US")
            << "FilePrint" << qint64(0) << landscape << 16 << 1;
        QTest::newRow("printed chart, A4, 14 pumps, US") << "FilePrint" << qint64(0) << a4 << 14 << 1;
        QTest::newRow("exported chart with values, US")
            << "ExportChartValues" << qint64(0) << letter << 16 << 1;
        QTest::newRow("exported chart with values, metric")
            << "ExportChartValues" << qint64(1) << letter << 16 << 1;
        QTest::newRow("exported chart, US") << "ExportChart" << qint64(0) << letter << 16 << 1;
        // The pump-curve picture draws the operating points but no system curve.
        QTest::newRow("exported pump curves, US") << "ExportPumpCurve" << qint64(0) << letter << 16 << 0;
    }
    void nameTagsLeaveTheMarksInView() {
        QFETCH(QString, surface);
        QFETCH(qint64, metric);
        QFETCH(QString, setup);
        QFETCH(int, pumps);
        QFETCH(int, designPoints);
        QCOMPARE(kestrolane::File_LoadPumpData(kSample), PumpCatalogueLoad::Loaded);
        loadDesign(*window_);
        Globals::MetricFlag = metric;
        window_->CurveList = kSixteenPumps.split(u',').mid(0, pumps).join(u',');
        test::Seams printing;
        std::vector<RecordedOp> ops;
        QImage painted;
        drawThrough(surface, setup, printing, ops, painted);
        if (QTest::currentTestFailed()) return;
        QCOMPARE(printing.labels, QStringList());
        QCOMPARE(seams_.reports, 0);
        QCOMPARE(int(drawnTags(ops).size()), pumps);
        // Every pump that crosses the system curve marks its operating point.
        int crossing = 0;
        for (const QString& pump : window_->CurveList.split(u',')) {
            const std::optional<ChartPoints> curve = Chart_CurveSmooth(FindPumpCurve(pump)->Curve->Data, 3);
            QVERIFY(curve);
            const std::optional<CurvePtType> at = Chart_FindIntersection(*curve, window_->SystemCurve);
            if (at && at->X != 0 && at->Y != 0) ++crossing;
        }
        const std::vector<DrawnMark> marks = drawnMarks(ops);
        const auto designs =
            std::count_if(marks.begin(), marks.end(), [](const DrawnMark& m) { return m.design; });
        QCOMPARE(int(designs), designPoints);
        QCOMPARE(int(marks.size()) - int(designs), crossing);
        QVERIFY(crossing >= pumps / 2);
        const QStringList under = marksUnderTags(ops);
        QVERIFY2(under.isEmpty(), qPrintable(QStringLiteral("%1 of %2 marks under a tag: %3")
                                                 .arg(under.size())
                                                 .arg(marks.size())
                                                 .arg(under.join(QStringLiteral("; ")))));
    }

    // A chart drawn while another is (the screen's, painted under a message that opens during a
    // print) leaves the other's tags waiting: they are drawn where an uninterrupted chart draws them.
    void aChartDrawnInsideAnotherLeavesItsTags() {
        QCOMPARE(kestrolane::File_LoadPumpData(kSample), PumpCatalogueLoad::Loaded);
        loadDesign(*window_);
        window_->CurveList = kSixteenPumps;
        window_->show();
        window_->tabMain->setCurrentIndex(2);
        QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
        const auto printedChart = [&](bool interrupted) {
            RecordingSurface page(500, 700);
            Graphics& g = page.Surface();
            const PumpCurveIndex::Scope lookups;
            Chart_CalcSystemCurve(window_->SystemCurve, window_->PressurizedFlag, window_->CurrentCoeff);
            const ChartScale axes = Chart_ChooseScale(window_->CurveList, window_->SystemCurve, 0);
            window_->Chart_DrawLines(g, axes.Xsize, axes.Ysize, axes.MajorXinc, axes.MinorXinc,
                                     axes.MajorYinc, axes.MinorYinc);
            for (const QString& pump : window_->CurveList.split(u','))
                window_->Chart_DrawPumpCurves(g, axes.Xsize, axes.Ysize, pump, 6, true);
            if (interrupted) window_->cvChart->grab(); // the screen chart's own paint
            window_->Chart_DrawSystemCurve(g, axes.Xsize, axes.Ysize);
            window_->Chart_DrawPumpTags(g);
            return page.Recorder().Ops;
        };
        const std::vector<RecordedOp> alone = printedChart(false);
        const std::vector<RecordedOp> interrupted = printedChart(true);
        QCOMPARE(int(tagBoxes(alone).size()), 16);
        QCOMPARE(tagBoxes(interrupted), tagBoxes(alone));
        QCOMPARE(marksUnderTags(interrupted), QStringList());
        QCOMPARE(seams_.reports, 0);
    }

private:
    // Draws the selected pumps' chart through a route the user takes: "screen" (the chart tab
    // painted, and the same chart recorded at the canvas's size), a File menu print command (on
    // the printer set-up given, recorded sheets) or an export command (the PNG written, and the
    // chart it holds recorded where the export draws it). ops: the chart as drawn, in order;
    // painted: the picture the route painted, where it paints one.
    void drawThrough(const QString& surface, const QString& setup, test::Seams& printing,
                     std::vector<RecordedOp>& ops, QImage& painted) {
        if (surface == QLatin1String("screen")) {
            // The chart tab painted, and the same chart recorded at the canvas's size.
            window_->show();
            window_->tabMain->setCurrentIndex(2);
            QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
            painted = window_->cvChart->grab().toImage();
            RecordingSurface screen(window_->cvChart->width(), window_->cvChart->height());
            window_->Chart_DrawMain(screen.Surface());
            ops = screen.Recorder().Ops;
        } else if (surface.startsWith(QLatin1String("FilePrint"))) {
            Globals::myPrinter = Printer::Create(setup);
            emit window_->FileMenu()->menu()->aboutToShow();
            QAction* item = window_->findChild<QAction*>(surface);
            QVERIFY(item && item->isEnabled());
            item->trigger();
            const auto& sheets = printing.dialogs().sheets;
            QVERIFY(sheets && sheets->Sheets.size() == 1);
            ops = sheets->Sheets[0];
        } else {
            // The export menu writes the picture; the chart it holds is recorded where the export
            // draws it.
            auto dialog = std::make_unique<ExportTo>();
            dialog->path = dir_.filePath(surface);
            platform::InstallPictureExportDialog(std::move(dialog));
            emit window_->FileExport()->menu()->aboutToShow();
            QAction* item = window_->findChild<QAction*>(surface);
            QVERIFY(item && item->isEnabled());
            item->trigger();
            platform::InstallPictureExportDialog(nullptr);
            painted = QImage(dir_.filePath(surface + QStringLiteral(".png")));
            QVERIFY(!painted.isNull());
            const bool withValues = surface == QLatin1String("ExportChartValues");
            RecordingSurface picture(painted.width(), painted.height());
            ChartExport exporter(*window_, nullptr);
            exporter.Export_DrawChart(picture.Surface(), surface == QLatin1String("ExportPumpCurve") ? 1 : 0,
                                      withValues ? 500 : 100, 100, 600, 800);
            ops = picture.Recorder().Ops;
        }
    }

private slots:
    void paintFailureIsReportedOnceAfterThePaint() {
        window_->resize(window_->size());
        window_->show();
        window_->tabMain->setCurrentIndex(2);
        QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
        QCoreApplication::processEvents();
        seams_.reports = 0;
        Globals::SysVal.reset(); // the system curve cannot be computed
        window_->cvChart->grab();
        QCOMPARE(seams_.reports, 0); // nothing opens inside the paint
        QTRY_COMPARE(seams_.reports, 1);
        QCOMPARE(ErrorReportingProperties::ErrorReport_Module, QStringLiteral("Chart_CalcSystemCurve"));
        window_->cvChart->grab();
        window_->cvChart->grab();
        QTest::qWait(50);
        QCOMPARE(seams_.reports, 1); // the same failure again: not reported on every repaint
        Globals::SysVal = std::make_shared<SystemType>();
        window_->cvChart->grab(); // a paint without failure
        QTest::qWait(20);
        Globals::SysVal.reset();
        window_->cvChart->grab();
        QTRY_COMPARE(seams_.reports, 2); // failing again after a good paint is news
    }

    // ---- Legend ----------------------------------------------------------------------------------
    void legend() {
        RecordingSurface s(36, 122);
        window_->cvLegend_Paint(s.Surface());
        const auto& ops = s.Recorder().Ops;
        QCOMPARE(ops.size(), size_t(1 + 4 + 6));
        QCOMPARE(ops[0].rect, QRectF(0, 0, 36, 122));
        QCOMPARE(ops[2].a, QPointF(35, 0));
        QCOMPARE(ops[2].b, QPointF(35, 121));
        for (int i = 1; i <= 4; ++i)
            QCOMPARE(ops[size_t(i)].state.Pen(), 1);
        const QColor colours[] = {kBlue, kOutside, Qt::black, QColor(0x00, 0xFF, 0x41), kRed, kPurple};
        for (int row = 0; row < 6; ++row) {
            const RecordedOp& op = ops[size_t(5 + row)];
            QCOMPARE(op.state.ForeColor, colours[row]);
            QCOMPARE(op.state.Pen(), 2);
            const double y = 10 + 20 * row;
            if (row < 3) {
                QCOMPARE(op.kind, RecordedOp::Line);
                QCOMPARE(op.a, QPointF(12, y));
                QCOMPARE(op.b, QPointF(20, y));
            } else {
                QCOMPARE(op.kind, RecordedOp::Oval);
                QCOMPARE(op.rect, QRectF(13, y - 5, 10, 10));
            }
        }
    }
};

QTEST_MAIN(TestChartDrawing)
#include "test_chart_drawing.moc"
