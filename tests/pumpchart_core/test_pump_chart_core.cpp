// The pump chart's pure logic: the system curve in both modes and unit systems, curve smoothing,
// crossings, the selected-pump list and its lookups, the pump search by duty point, and the grid
// steps of axes too fine for their surface.

#include "../common/message_recorder.h"
#include "../common/sample_design.h"
#include "calc/design_calculation.h"
#include "model/error_reporting.h"
#include "model/globals.h"
#include "model/pipe_class_type.h"
#include "model/text_functions.h"
#include "platform/core/xml_document.h"
#include "pumpchart/core/chart_axis_ticks.h"
#include "pumpchart/core/chart_pump_names.h"
#include "pumpchart/core/chart_scale.h"
#include "pumpchart/core/curve_geometry.h"
#include "pumpchart/core/pump_catalogue.h"
#include "pumpchart/core/pump_lookups.h"
#include "pumpchart/core/pump_search.h"
#include "pumpchart/core/pump_selection.h"
#include "pumpchart/core/system_curve.h"
#include "pumpchart/core/tag_places.h"

#include <QRandomGenerator>
#include <QtTest>
#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>
#include <optional>
#include <vector>

using namespace kestrolane;
namespace ERP = kestrolane::ErrorReportingProperties;

// Registers ChartPoints and ChartScale as Qt meta-types, which QTest::addColumn and QFETCH need
// before a data table can hold values of these types.
Q_DECLARE_METATYPE(kestrolane::ChartPoints)
Q_DECLARE_METATYPE(kestrolane::ChartScale)

namespace {

// The sample catalogue, found under the source tree at build time. Each test that needs it calls
// File_LoadPumpData itself rather than relying on a catalogue left by an earlier test.
const QString kSample = QStringLiteral(KESTROLANE_SOURCE_DIR "/resources/PumpData.xml");
// US gallons per minute to litres per second: 3.7854118 litres per gallon over 60 seconds, about
// 0.0631. The metric rows state their inputs and expected answers as the US quantities multiplied
// by this, so both unit systems describe the same system.
constexpr float kGpmToLs = 3.7854118f / 60;
// Feet to metres by the international foot: 20 ft becomes 6.096 m.
constexpr float kFtToM = 0.3048f;

// The shared sample designs on a fresh record, without an add-on loss of their own (a test sets
// one) and without the window's texts, under this file's names.
CalcContext loadDesign(const QString& name) {
    // Keys are the data-row names used in this file; values are the names the shared sample
    // designs are stored under. Being static, the table is built once for the whole run.
    static const QHash<QString, QString> shared{{"us pressurized", "us_pressurized_valve"},
                                                {"metric pressurized", "metric_pressurized_valve"},
                                                {"us non-pressurized", "us_nonpressurized"},
                                                {"metric non-pressurized", "metric_nonpressurized"}};
    // An unknown name stops the whole run, so a mistyped row name fails at once rather than
    // quietly testing an empty design.
    if (!shared.contains(name)) qFatal("unknown design");
    // A new record replaces whatever an earlier test left in Globals::SysVal, such as an add-on or
    // a zeroed flow, before the design is loaded.
    Globals::SysVal = std::make_shared<SystemType>();
    return testing::LoadDesign(shared.value(name), testing::DesignExtras::Left);
}

// The four row names, spelled exactly as the keys above; systemCurveRows_data makes one data row
// from each.
const char* const kDesigns[] = {"us pressurized", "metric pressurized", "us non-pressurized",
                                "metric non-pressurized"};

// Each pair is {x, y}: flow, then head. Tests use it both for catalogue data, kept in tenths of a
// gpm and tenths of a foot, and for system curves and crossings in plain units.
ChartPoints line(std::initializer_list<std::array<float, 2>> points) {
    return ChartPoints(points);
}

// The data is moved into the record before NumPoints is read from it, so the count always equals
// the points held. An empty ChartPoints gives a curve with NumPoints 0, as the "Empty" pump uses.
PumpDataTypePtr pump(const QString& caption, ChartPoints data) {
    auto p = std::make_shared<PumpDataType>();
    p->Caption = caption;
    p->Data = std::move(data);
    p->NumPoints = static_cast<qint64>(p->Data.size());
    return p;
}

// As in pump, NumCurves is read from the record after the move, so it always matches Curve.size().
ChartDataTypePtr chart(const QString& name, std::vector<PumpDataTypePtr> curves) {
    auto c = std::make_shared<ChartDataType>();
    c->Menu = name;
    c->Curve = std::move(curves);
    c->NumCurves = static_cast<qint64>(c->Curve.size());
    return c;
}

// Straight pump curves from a shut-off head (tenths of a foot) to 200 gpm at no head: at 100 gpm
// each gives half its shut-off head.
ChartPoints straight(float shutOffTenths) {
    // In tenths, straight(1000) runs from 100 ft at 0 gpm to 0 ft at 200 gpm. At 100 gpm (1000
    // tenths of flow) headAt gives (1000 + (0 − 1000) · 0.5) / 10 = 50 ft.
    return line({{0, shutOffTenths}, {2000, 0}});
}

// A catalogue of four charts: the fourth is a heading, and the fifth after it holds a pump that
// every search below would otherwise find.
void searchCatalogue() {
    // Chart indices run 0 to 4. P50 is in chart 0 and, as p50, in chart 2, so lookups show which
    // chart wins; "Lone point" and "Empty" have fewer than two points; Short stops at 50 gpm (500
    // tenths) with 75 ft. The heading is chart 3, and chart 4 lies behind it.
    Globals::PumpData = {
        chart("First", {pump("P50", straight(1000)), pump("P30", straight(600)), pump("P100", straight(2000)),
                        pump("Short", line({{0, 1000}, {500, 750}}))}),
        chart("Second",
              {pump("Lone point", line({{1000, 500}})), pump("Empty", {}), pump("P45", straight(900))}),
        chart("Third", {pump("p50", straight(1000))}),
        chart("Pumps no longer made (DISCONTINUED)", {pump("Old heading pump", straight(1000))}),
        chart("After the heading", {pump("Late", straight(1000))}),
    };
}

// The head (feet) of a catalogue curve at a flow (gpm) by its straight pieces; NaN off its ends.
double headAt(const ChartPoints& data, double gpm) {
    // Walks consecutive pairs. Writing the bound as k + 1 < size means an empty curve runs no pass
    // instead of wrapping size() − 1 around to a huge number.
    for (std::size_t k = 0; k + 1 < data.size(); ++k) {
        // Catalogue flows are stored in tenths of a gpm, so a stored 2000 reads as 200 gpm.
        const double x1 = data[k][0] / 10.0, x2 = data[k + 1][0] / 10.0;
        // Pieces that don't move forward in flow are skipped, which also avoids dividing by zero
        // on an upright piece. The first piece holding the flow answers, so a flow on a shared end
        // takes the earlier piece's value.
        if (gpm >= x1 && gpm <= x2 && x2 > x1)
            return (data[k][1] + (data[k + 1][1] - data[k][1]) * (gpm - x1) / (x2 - x1)) / 10.0;
    }
    // NaN fails every comparison, so in findPumpOnSample a flow off the curve's ends can never
    // count as within the head range.
    return qQNaN();
}

// The name tags' places found the plain way: every candidate made, all of them ordered by cost
// and then as made, and the first free one taken; the same bounds on tags, sideways moves and
// marks. TagPlaces must place every tag where this does.
class EveryCandidateTagPlaces {
public:
    // A negative gap is treated as none, so boxes are never allowed to overlap by a negative
    // margin.
    EveryCandidateTagPlaces(QRectF bounds, double gap) : bounds_(bounds), gap_(std::max(0.0, gap)) {}
    // Only the first 32 finite marks are stored, the same bound TagPlaces keeps; later or
    // non-finite ones are dropped. Marks are normalized, so a box given with a negative width or
    // height still covers the area it spans.
    void KeepClear(const QRectF& mark) {
        if (marks_.size() < 32 && finite(mark)) marks_.push_back(mark.normalized());
    }
    QRectF Place(const QRectF& wanted) {
        // A non-finite request comes back unchanged and is not recorded, so it never blocks a
        // later tag.
        if (!finite(wanted)) return wanted;
        const QRectF asked = inside(wanted.normalized());
        // Past 64 placed tags the request is only held inside the plot: it is neither moved nor
        // recorded. placed_ therefore stays at 64 and later tags cost no search.
        if (placed_.size() >= 64) return asked;
        std::optional<QRectF> chosen;
        // First a place clear of both marks and tags, tried only when there are marks. Failing
        // that, or with no marks, a place clear of tags alone.
        if (!marks_.empty()) chosen = search(asked, true);
        if (!chosen) chosen = search(asked, false);
        // When both searches fail, the tag stays where asked (held inside) and is still recorded,
        // so later tags keep clear of it.
        placed_.push_back(chosen.value_or(asked));
        return placed_.back();
    }

private:
    static bool finite(const QRectF& r) {
        return std::isfinite(r.left()) && std::isfinite(r.top()) && std::isfinite(r.width()) &&
               std::isfinite(r.height());
    }
    // hold pins a box no smaller than the span to the low edge, and otherwise clamps it so it
    // fits. For bounds 0 to 200 and a 40-wide box at 180, clamp(180, 0, 160) gives 160, as in the
    // "past the corner" row.
    QRectF inside(QRectF box) const {
        const auto hold = [](double at, double size, double low, double high) {
            if (size >= high - low) return low;
            return std::clamp(at, low, high - size);
        };
        box.moveLeft(hold(box.left(), box.width(), bounds_.left(), bounds_.right()));
        box.moveTop(hold(box.top(), box.height(), bounds_.top(), bounds_.bottom()));
        return box;
    }
    // Two boxes count as covering when they come closer than gap. The comparisons are strict, so a
    // box exactly gap away is free: next to a tag from y 10 to 22 with gap 2, a box starting at y
    // 24 is free, since 24 < 24 fails.
    bool free(const QRectF& box, bool marks) const {
        const auto covers = [&](const QRectF& p) {
            return p.left() - gap_ < box.right() && box.left() < p.right() + gap_ &&
                   p.top() - gap_ < box.bottom() && box.top() < p.bottom() + gap_;
        };
        return std::none_of(placed_.begin(), placed_.end(), covers) &&
               (!marks || std::none_of(marks_.begin(), marks_.end(), covers));
    }
    // Candidates pair every column (x) with every row (y). Both include the asked place; rows also
    // include the plot's top and bottom, and columns its left and right edges. Each placed tag
    // adds rows just above and below it and columns just left and right, and so does each mark
    // when searching clear of marks, always by the gap.
    std::optional<QRectF> search(const QRectF& asked, bool marks) const {
        if (free(asked, marks)) return asked;
        const double w = asked.width(), h = asked.height();
        std::vector<double> xs{asked.left()};
        std::vector<double> ys{asked.top(), bounds_.top(), bounds_.bottom() - h};
        // Columns other than the asked one are offered only while at most 24 tags are placed.
        // After that a tag may move only up or down.
        const bool sideways = placed_.size() <= 24;
        if (sideways) xs.insert(xs.end(), {bounds_.left(), bounds_.right() - w});
        const auto beside = [&](const std::vector<QRectF>& taken) {
            for (const QRectF& p : taken) {
                ys.insert(ys.end(), {p.bottom() + gap_, p.top() - gap_ - h});
                if (sideways) xs.insert(xs.end(), {p.right() + gap_, p.left() - gap_ - w});
            }
        };
        beside(placed_);
        if (marks) beside(marks_);
        std::vector<std::pair<double, QRectF>> candidates;
        for (double x : xs)
            for (double y : ys) {
                // Each candidate is held inside the plot before its cost is taken, so the cost is
                // that of the move actually made.
                const QRectF box = inside(QRectF(x, y, w, h));
                const double dx = box.left() - asked.left(), dy = box.top() - asked.top();
                // Horizontal moves cost four times their square. Moving down 14 costs 196 and
                // moving right 42 costs 4 · 1764 = 7056, so up or down wins over sideways unless
                // it is much farther.
                candidates.push_back({4 * dx * dx + dy * dy, box});
            }
        // A stable sort keeps candidates of equal cost in the order made: columns outer, rows
        // inner, each list in the order its values were added. This tie rule is what TagPlaces
        // must reproduce bit for bit.
        std::stable_sort(candidates.begin(), candidates.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        for (const auto& [cost, box] : candidates)
            if (free(box, marks)) return box;
        // No candidate is free, so the caller falls back to the next search or to the asked place.
        return std::nullopt;
    }
    // The plot every tag must stay inside.
    QRectF bounds_;
    // Least distance kept between a tag and any other tag or mark; never negative.
    double gap_;
    // Tags placed so far, in order, at most 64; marks to keep clear of, at most 32.
    std::vector<QRectF> placed_, marks_;
};

// A chart's worth of tags and marks drawn from a seed, in a plot of the given size: the tags
// asked for around a few points, as the ends of one series' curves lie together, the marks
// along a falling line, as operating points on a system curve do (with `spread`, anywhere).
struct TagScene {
    // Plot, gap, marks and asked boxes, in the order they are to be handed to KeepClear and Place.
    QRectF plot;
    double gap;
    QList<QRectF> marks, asked;
};
// Ranges a scene is drawn from; each low and high is an inclusive bound. The defaults give 40 by
// 14 tags, 21-pixel marks, and no marks or tags unless a kind asks for some.
struct TagSceneKind {
    QRectF plot;
    double gap = 2;
    int marksLow = 0, marksHigh = 0, tagsLow = 0, tagsHigh = 0;
    double widthLow = 40, widthHigh = 40, heightLow = 14, heightHigh = 14, mark = 21;
    bool whole = true;   // coordinates of whole pixels (ties everywhere) or any fraction
    bool spread = false; // marks anywhere in the plot
    double past = 0;     // how far asked places may lie past the plot's edges
    double jitter = 60;  // how far a tag is asked from its end, at most, along each axis
};
// The generator is seeded, so each seed gives the same scene on every run and a failing data row
// can be rerun as it was.
TagScene randomTagScene(const TagSceneKind& k, quint32 seed) {
    QRandomGenerator random(seed);
    const auto between = [&](double low, double high) {
        const double v = low + random.generateDouble() * (high - low);
        // With whole set, values round to whole pixels, which makes many candidate costs equal and
        // puts the tie rule to work.
        return k.whole ? std::round(v) : v;
    };
    const auto count = [&](int low, int high) {
        // bounded(n) answers 0 to n − 1, so adding one makes high reachable: count(1, 3) gives 1,
        // 2 or 3.
        return low + static_cast<int>(random.bounded(high - low + 1));
    };
    TagScene scene{k.plot, k.gap, {}, {}};
    const QRectF& p = k.plot;
    const int marks = count(k.marksLow, k.marksHigh);
    for (int i = 0; i < marks; ++i) {
        // Marks are spread evenly from 0 to 1 along the line. A single mark sits at its middle,
        // which also avoids dividing by zero.
        const double along = marks > 1 ? double(i) / (marks - 1) : 0.5;
        // Unless spread, marks step from the plot's bottom-left corner across 90 % of its width
        // and height. In Qt's coordinates y grows downwards, so the line climbs on screen.
        const double x = k.spread ? between(p.left(), p.right()) : p.left() + along * p.width() * 0.9;
        const double y = k.spread ? between(p.top(), p.bottom()) : p.bottom() - along * p.height() * 0.9;
        scene.marks << QRectF(x, y, k.mark, k.mark);
    }
    QList<QPointF> ends;
    // One to three ends, possibly up to `past` outside the plot. Every tag is asked near one of
    // them, so tags crowd and contend for the same places.
    for (int i = count(1, 3); i > 0; --i)
        ends << QPointF(between(p.left() - k.past, p.right() + k.past),
                        between(p.top() - k.past, p.bottom() + k.past));
    for (int i = count(k.tagsLow, k.tagsHigh); i > 0; --i) {
        // Each tag draws its own end, size and offset, up to jitter from its end along each axis.
        // With jitter 0, every tag of one end is asked at exactly the same place.
        const QPointF end = ends[random.bounded(static_cast<int>(ends.size()))];
        const double w = between(k.widthLow, k.widthHigh), h = between(k.heightLow, k.heightHigh);
        scene.asked << QRectF(end.x() + between(-k.jitter, k.jitter), end.y() + between(-k.jitter, k.jitter),
                              w, h);
    }
    return scene;
}

} // namespace

// Each private slot is a test; a slot's _data twin fills its table, and QtTest runs the test once
// per row. The recorder counts error reports, so tests can check how many a call made.
class TestPumpChartCore : public QObject {
    Q_OBJECT

    testing::MessageRecorder recorder;

private slots:
    // QtTest calls init before every test function and every data row. Each therefore starts with
    // reset error reporting and globals and a newly constructed pipe table.
    void init() {
        ERP::ResetForTests();
        Globals::ResetState();
        Globals::PipeData = std::make_shared<PipeClassType>();
        Globals::PipeData->Constructor();
        // A fresh recorder is installed after the resets, so its count starts at zero for this
        // test.
        recorder = testing::MessageRecorder{};
        recorder.install();
    }

    // ---- System curve ------------------------------------------------------------------------

    // Every row is the design itself at the row's multiple of its head (or flow): the design
    // calculation run at that input gives the same flow and TDH. The design row repeats the
    // design, row 0 is the lift, and flows rise.
    void systemCurveRows_data() {
        // One row per sample design, named as loadDesign expects.
        QTest::addColumn<QString>("design");
        for (const char* name : kDesigns)
            QTest::newRow(name) << QString::fromLatin1(name);
    }
    void systemCurveRows() {
        QFETCH(QString, design);
        const CalcContext ctx = loadDesign(design);
        CalculateDesign(ctx);
        // A copy of the design's results. It is the reference every row is compared with, and the
        // starting point each row is recomputed from.
        const SystemType design0 = *Globals::SysVal;
        QVERIFY(design0.ActualFlowRate > 0 && std::isfinite(design0.TDH));

        ChartPoints curve;
        // The 27 rows come back in curve, and OpPointLoc is set to the design row, where the
        // operating point is drawn.
        QVERIFY(Chart_CalcSystemCurve(curve, ctx.PressurizedFlag, ctx.CurrentCoeff));
        QCOMPARE(curve.size(), std::size_t(27));
        QCOMPARE(Globals::OpPointLoc, kDesignRow);
        QCOMPARE(curve[0][0], 0.0f);
        // The lift at row 0 depends on the mode: manifold lift when pressurized, discharge lift
        // otherwise.
        QCOMPARE(curve[0][1], ctx.PressurizedFlag ? design0.ManifoldLift : design0.DischargeLift);
        QCOMPARE(curve[kDesignRow][0], design0.ActualFlowRate);
        QCOMPARE(curve[kDesignRow][1], design0.TDH);
        // Both flow and head must rise strictly from row to row.
        for (std::size_t i = 1; i < curve.size(); ++i) {
            QVERIFY(curve[i][0] > curve[i - 1][0]);
            QVERIFY(curve[i][1] > curve[i - 1][1]);
        }

        for (std::size_t i = 1; i < curve.size(); ++i) {
            // The row's multiple of the design input, from the same table the curve is built from.
            const float m = static_cast<float>(kSystemCurveMultipliers[i]);
            *Globals::SysVal = design0;
            // Pressurized rows scale the residual head and non-pressurized rows the design flow,
            // matching what the curve varies in each mode.
            if (ctx.PressurizedFlag)
                Globals::SysVal->ResidualHead = design0.ResidualHead * m;
            else
                Globals::SysVal->DesignFlow = design0.DesignFlow * m;
            // Running the design calculation at the row's input must reproduce the curve's flow
            // and TDH for that row.
            CalculateDesign(ctx);
            QCOMPARE(curve[i][0], Globals::SysVal->ActualFlowRate);
            QCOMPARE(curve[i][1], Globals::SysVal->TDH);
            // Non-pressurized, the row's flow is the scaled design flow itself, compared exactly.
            if (!ctx.PressurizedFlag) QVERIFY(curve[i][0] == design0.DesignFlow * m);
        }
        // Neither the curve nor any of the 26 recalculations reported an error.
        QCOMPARE(recorder.reports, 0);
    }

    // The same non-pressurized system in US and in metric units gives the same curve in each
    // system's units.
    void systemCurveUnitSystems() {
        const CalcContext ctx = loadDesign("us non-pressurized");
        SystemType& s = *Globals::SysVal;
        // Both settings stay in force for the metric run as well, which reuses the same record s.
        s.DischSize = "Other";
        s.Flowmeter = "None";
        CalculateDesign(ctx);
        ChartPoints us, metric;
        QVERIFY(Chart_CalcSystemCurve(us, false, ctx.CurrentCoeff));

        // Switches the calculation to metric. The inputs below are the US design's, converted: 30
        // gpm is about 1.89 L/s, 20 ft is 6.096 m and 200 ft is 60.96 m.
        Globals::MetricFlag = 1;
        s.DesignFlow = 30 * kGpmToLs;
        s.DischargeLift = 20 * kFtToM;
        s.TransLengthPreV = 200 * kFtToM;
        s.TransSizePreV = s.TransSizePostV = "50"; // the metric label of the 2 in size
        CalculateDesign(ctx);
        // The metric size label must give the same inside diameter as the 2 in schedule 40 pipe,
        // so both runs use the same pipe and their curves are comparable.
        QCOMPARE(s.TransportPipeIDPreV, Globals::PipeData->PipeID("40", "2.00", 0));
        QVERIFY(Chart_CalcSystemCurve(metric, false, ctx.CurrentCoeff));
        for (std::size_t i = 0; i < us.size(); ++i) {
            // Each row must lie within a relative 1e-4 of the converted US row. Row 0's flow is 0
            // in both, so its tolerance is zero and it must match exactly.
            QVERIFY(qAbs(metric[i][0] - us[i][0] * kGpmToLs) <= 1e-4f * us[i][0]);
            QVERIFY(qAbs(metric[i][1] - us[i][1] * kFtToM) <= 1e-4f * us[i][1]);
        }
        QVERIFY(metric[26][1] > metric[26][0]); // heads in metres, flows in L/s: not the US numbers
        QVERIFY(metric[26][1] < us[26][1]);
    }

    // The add-on loss is given at the design flow and grows with the square of the flow.
    void systemCurveAddon_data() {
        QTest::addColumn<QString>("design");
        QTest::newRow("us non-pressurized") << "us non-pressurized";
        QTest::newRow("us pressurized") << "us pressurized";
    }
    void systemCurveAddon() {
        QFETCH(QString, design);
        const CalcContext ctx = loadDesign(design);
        CalculateDesign(ctx);
        ChartPoints without, with;
        QVERIFY(Chart_CalcSystemCurve(without, ctx.PressurizedFlag, ctx.CurrentCoeff));
        // An add-on of 5 head units at the design flow.
        Globals::SysVal->Addon = 5;
        QVERIFY(Chart_CalcSystemCurve(with, ctx.PressurizedFlag, ctx.CurrentCoeff));
        // Row 0 has flow 0, so the add-on adds nothing to the lift.
        QCOMPARE(with[0][1], without[0][1]);
        // At the design row the flow ratio is 1, so the add-on appears whole.
        QCOMPARE(with[kDesignRow][1] - without[kDesignRow][1], 5.0f);
        const float designFlow = Globals::SysVal->ActualFlowRate;
        for (std::size_t i = 1; i < with.size(); ++i) {
            const double ratio = with[i][0] / double(designFlow);
            // Each row's added head must be 5 times the square of its flow over the design flow,
            // within a relative 1e-5 plus an absolute 1e-5 for small heads. At twice the design
            // flow that is 5 · 4 = 20.
            QVERIFY(qAbs((with[i][1] - without[i][1]) - 5 * ratio * ratio) <= 1e-5 * with[i][1] + 1e-5);
        }
        // Only non-pressurized rows scale the flow, so only there is row 14 known to be exactly
        // twice the design flow.
        if (!ctx.PressurizedFlag) QCOMPARE(with[14][1] - without[14][1], 20.0f); // twice the flow
    }

    // A design without a flow gives the add-on no scale: its curve is finite and carries no add-on.
    void systemCurveWithoutFlow_data() {
        QTest::addColumn<QString>("design");
        QTest::addColumn<float>("addon");
        // With and without an add-on, in both modes.
        QTest::newRow("non-pressurized, add-on 0") << "us non-pressurized" << 0.0f;
        QTest::newRow("non-pressurized, add-on 3") << "us non-pressurized" << 3.0f;
        QTest::newRow("pressurized, add-on 3") << "us pressurized" << 3.0f;
    }
    void systemCurveWithoutFlow() {
        QFETCH(QString, design);
        QFETCH(float, addon);
        const CalcContext ctx = loadDesign(design);
        SystemType& s = *Globals::SysVal;
        // Both are zeroed so the calculation finds no flow at all.
        s.DesignFlow = 0;
        s.LateralsPerCell = 0; // no laterals: no flow
        CalculateDesign(ctx);
        // With ActualFlowRate 0, the add-on's scale, flow over design flow, has no value; the
        // curve must still come out finite everywhere.
        QCOMPARE(s.ActualFlowRate, 0.0f);
        s.Addon = addon;
        ChartPoints curve;
        QVERIFY(Chart_CalcSystemCurve(curve, ctx.PressurizedFlag, ctx.CurrentCoeff));
        for (const auto& row : curve) {
            QVERIFY(std::isfinite(row[0]) && std::isfinite(row[1]));
            // Every row keeps flow 0.
            QCOMPARE(row[0], 0.0f);
        }
        // Non-pressurized, the top row then has neither friction nor add-on: its head is the
        // discharge lift alone.
        if (!ctx.PressurizedFlag) QCOMPARE(curve[26][1], s.DischargeLift);
    }

    void systemCurveFailureKeepsCurve() {
        // A curve that must survive the failure untouched.
        ChartPoints curve = line({{1, 2}});
        // Without a system record the curve cannot be computed.
        Globals::SysVal.reset();
        // The call answers false, leaves curve as it was, keeps OpPointLoc at the design row, and
        // makes one report naming the function with spot 0.
        QVERIFY(!Chart_CalcSystemCurve(curve, true, 150));
        QCOMPARE(curve, line({{1, 2}}));
        QCOMPARE(Globals::OpPointLoc, kDesignRow);
        QCOMPARE(recorder.reports, 1);
        QCOMPARE(ERP::ErrorReport_Module, QStringLiteral("Chart_CalcSystemCurve"));
        QCOMPARE(ERP::ErrorReport_Spot, 0);
    }

    // ---- Smoothing ---------------------------------------------------------------------------

    void smoothing_data() {
        // The expected values below are exact binary fractions, so they compare without rounding.
        QTest::addColumn<ChartPoints>("points");
        QTest::addColumn<ChartPoints>("expected");
        // Each piece gains three points at quarters of its flow: n points become 4n − 3, so 3
        // points give 9 and 2 give 5. The given points stay at every fourth place.
        QTest::newRow("three points") << line({{0, 100}, {10, 90}, {20, 70}})
                                      << line({{0, 100},
                                               {2.5, 98.3671875},
                                               {5, 96.1875},
                                               {7.5, 93.4140625},
                                               {10, 90},
                                               {12.5, 85.28125},
                                               {15, 79.5},
                                               {17.5, 73.96875},
                                               {20, 70}});
        QTest::newRow("two points") << line({{0, 100}, {10, 90}})
                                    << line(
                                           {{0, 100}, {2.5, 97.921875}, {5, 95}, {7.5, 92.078125}, {10, 90}});
        // One unit apart, the quarter points fall exactly on the straight line: 97.5, 95, 92.5.
        QTest::newRow("two points one unit apart")
            << line({{0, 100}, {1, 90}}) << line({{0, 100}, {0.25, 97.5}, {0.5, 95}, {0.75, 92.5}, {1, 90}});
        // With fewer than two points there is no piece to smooth. The answer is the single point
        // {0, 0}, whatever point was given.
        QTest::newRow("one point") << line({{40, 300}}) << line({{0, 0}});
        QTest::newRow("no point") << ChartPoints() << line({{0, 0}});
    }
    void smoothing() {
        QFETCH(ChartPoints, points);
        QFETCH(ChartPoints, expected);
        // Every row here expects an answer, even the one with no points.
        const std::optional<ChartPoints> smooth = Chart_CurveSmooth(points, 3);
        QVERIFY(smooth);
        QCOMPARE(*smooth, expected); // exact: every value above is a sum of binary fractions
    }

    void smoothingKeepsCataloguePoints() {
        // The sample catalogue must load before its curves can be smoothed.
        QVERIFY(File_LoadPumpData(kSample) == PumpCatalogueLoad::Loaded);
        for (const ChartDataTypePtr& c : Globals::PumpData) {
            for (const PumpDataTypePtr& p : c->Curve) {
                const ChartPoints smooth = *Chart_CurveSmooth(p->Data, 3);
                // Three points inserted per piece, as in the rows above.
                QCOMPARE(smooth.size(), 4 * p->Data.size() - 3);
                for (std::size_t k = 0; k < p->Data.size(); ++k)
                    QCOMPARE(smooth[4 * k], p->Data[k]);
                for (std::size_t k = 1; k < smooth.size(); ++k) {
                    // Smoothing must not make a falling catalogue curve rise anywhere between its
                    // points; on failure the caption names the curve.
                    QVERIFY(smooth[k][0] > smooth[k - 1][0]);
                    QVERIFY2(smooth[k][1] < smooth[k - 1][1], qPrintable(p->Caption)); // still falling
                }
            }
        }
    }

    // An end piece of two equal flows has no slope to extrapolate: the curve still smooths to
    // finite points (the piece drawn upright), where the bare formula gives no number.
    void smoothingEqualFlowsAtEnds_data() {
        QTest::addColumn<ChartPoints>("points");
        // An upright piece first, last and alone, and a point repeated exactly.
        QTest::newRow("first piece upright") << line({{0, 100}, {0, 90}, {10, 70}, {20, 60}});
        QTest::newRow("last piece upright") << line({{0, 100}, {10, 90}, {20, 70}, {20, 60}});
        QTest::newRow("single upright piece") << line({{5, 100}, {5, 90}});
        QTest::newRow("repeated point") << line({{5, 100}, {5, 100}, {10, 80}});
    }
    void smoothingEqualFlowsAtEnds() {
        QFETCH(ChartPoints, points);
        const ChartPoints smooth = *Chart_CurveSmooth(points, 3);
        // The same count and kept points as for any curve, every value finite, and no error
        // reported.
        QCOMPARE(smooth.size(), 4 * points.size() - 3);
        for (const auto& row : smooth)
            QVERIFY(std::isfinite(row[0]) && std::isfinite(row[1]));
        for (std::size_t k = 0; k < points.size(); ++k)
            QCOMPARE(smooth[4 * k], points[k]);
        QCOMPARE(recorder.reports, 0);
    }

    void hermiteEnds_data() {
        QTest::addColumn<float>("y0");
        QTest::addColumn<float>("y1");
        QTest::addColumn<float>("y2");
        QTest::addColumn<float>("y3");
        // One falling and one rising row, with fractional values.
        QTest::newRow("falling") << 101.0f << 100.0f << 90.0f << 70.0f;
        QTest::newRow("rising") << -3.0f << 0.5f << 7.25f << 30.0f;
    }
    void hermiteEnds() {
        QFETCH(float, y0);
        QFETCH(float, y1);
        QFETCH(float, y2);
        QFETCH(float, y3);
        // At 0 the curve passes through y1 and at 1 through y2: it runs between the two middle
        // values, while y0 and y3 only shape it.
        QCOMPARE(Calc_CurveSmooth(y0, y1, y2, y3, 0), y1);
        QCOMPARE(Calc_CurveSmooth(y0, y1, y2, y3, 1), y2);
    }

    // ---- Crossings ---------------------------------------------------------------------------

    void lineIntersection_data() {
        // The first segment runs from (args0, args1) to (args2, args3), the second from (args4,
        // args5) to (args6, args7).
        QTest::addColumn<QList<float>>("args");
        QTest::addColumn<float>("x");
        QTest::addColumn<float>("y");
        // The diagonals of the square from (0, 0) to (2, 2) meet in its middle, (1, 1). Every row
        // with no single crossing expects (0, 0).
        QTest::newRow("crossing") << QList<float>{0, 0, 2, 2, 0, 2, 2, 0} << 1.0f << 1.0f;
        QTest::newRow("parallel") << QList<float>{0, 0, 2, 2, 0, 1, 2, 3} << 0.0f << 0.0f;
        QTest::newRow("collinear overlap") << QList<float>{0, 0, 2, 2, 1, 1, 3, 3} << 0.0f << 0.0f;
        // Segments sharing only an end meet there.
        QTest::newRow("touching ends") << QList<float>{0, 0, 1, 1, 1, 1, 2, 0} << 1.0f << 1.0f;
        QTest::newRow("apart") << QList<float>{0, 0, 1, 1, 3, 0, 4, -1} << 0.0f << 0.0f;
        // The lines y = x and x + y = 4 cross at (2, 2), past the first segment's end at (1, 1).
        QTest::newRow("would cross beyond an end") << QList<float>{0, 0, 1, 1, 0, 4, 4, 0} << 0.0f << 0.0f;
        QTest::newRow("no length") << QList<float>{1, 1, 1, 1, 0, 2, 2, 0} << 0.0f << 0.0f;
        // The falling line reaches x = 100 at y = 100 − 100 · 100 / 200 = 50, within the upright
        // piece's 40 to 80.
        QTest::newRow("upright meets falling")
            << QList<float>{0, 100, 200, 0, 100, 40, 100, 80} << 100.0f << 50.0f;
        // A NaN or infinite coordinate gives no crossing.
        QTest::newRow("not a number") << QList<float>{0, 0, 2, 2, 0, float(qQNaN()), 2, 0} << 0.0f << 0.0f;
        QTest::newRow("infinite") << QList<float>{0, 0, 2, 2, 0, float(qInf()), 2, 0} << 0.0f << 0.0f;
    }
    void lineIntersection() {
        QFETCH(QList<float>, args);
        QFETCH(float, x);
        QFETCH(float, y);
        const CurvePtType pt =
            Calc_LineIntersection(args[0], args[1], args[2], args[3], args[4], args[5], args[6], args[7]);
        QCOMPARE(pt.X, x);
        QCOMPARE(pt.Y, y);
    }

    void findIntersection_data() {
        QTest::addColumn<qint64>("metricFlag");
        QTest::addColumn<ChartPoints>("pump");
        QTest::addColumn<ChartPoints>("other");
        QTest::addColumn<bool>("answered");
        QTest::addColumn<float>("x");
        QTest::addColumn<float>("y");
        // A pump curve in the catalogue's tenths: 100 ft at 0 gpm, falling to 0 at 200 gpm.
        const ChartPoints pumpLine = line({{0, 1000}, {2000, 0}});
        // The other curve is in plain units: head 10 + 0.4 · flow against the pump's 100 − 0.5 ·
        // flow. They are equal when 0.9 · flow = 90, at 100 gpm and 50 ft.
        QTest::newRow("us") << qint64(0) << pumpLine << line({{0, 10}, {200, 90}}) << true << 100.0f << 50.0f;
        // With the metric flag, the pump's tenths of gpm and feet are compared with the other
        // curve in L/s and metres, and the answer comes back in metric: 100 gpm and 50 ft,
        // converted.
        QTest::newRow("metric") << qint64(1) << pumpLine
                                << line({{0, 10 * kFtToM}, {200 * kGpmToLs, 90 * kFtToM}}) << true
                                << 100 * kGpmToLs << 50 * kFtToM;
        // The other curve's first piece meets the pump's second piece; its second piece would meet
        // the pump's first piece.
        QTest::newRow("the other curve's order first")
            << qint64(0) << line({{0, 1000}, {1000, 500}, {2000, 0}}) << line({{150, 0}, {150, 60}, {50, 60}})
            << true << 150.0f << 25.0f;
        // The pump's head is 10 − flow. The other curve starts on it at flow 0, head 10, but its
        // second piece, 16 − 2 · flow, meets it at flow 6, head 4, and that is the answer.
        QTest::newRow("crossing at flow 0 passed over")
            << qint64(0) << line({{0, 100}, {100, 0}}) << line({{0, 10}, {2, 12}, {8, 0}}) << true << 6.0f
            << 4.0f;
        // When flow 0 is the only crossing, it is answered: head 10 + 2 · flow meets 10 − flow
        // only there.
        QTest::newRow("only a crossing at flow 0")
            << qint64(0) << line({{0, 100}, {100, 0}}) << line({{0, 10}, {5, 20}}) << true << 0.0f << 10.0f;
        // A missed crossing still counts as answered, with (0, 0); only curves with fewer than two
        // points get no answer at all.
        QTest::newRow("no crossing") << qint64(0) << pumpLine << line({{0, 200}, {300, 300}}) << true << 0.0f
                                     << 0.0f;
        QTest::newRow("one-point pump")
            << qint64(0) << line({{0, 1000}}) << line({{0, 10}, {200, 90}}) << false << 0.0f << 0.0f;
        QTest::newRow("one-point other") << qint64(0) << pumpLine << line({{0, 10}}) << false << 0.0f << 0.0f;
        QTest::newRow("empty") << qint64(0) << ChartPoints() << ChartPoints() << false << 0.0f << 0.0f;
    }
    void findIntersection() {
        QFETCH(qint64, metricFlag);
        QFETCH(ChartPoints, pump);
        QFETCH(ChartPoints, other);
        QFETCH(bool, answered);
        QFETCH(float, x);
        QFETCH(float, y);
        Globals::MetricFlag = metricFlag;
        // The answer is optional: empty only when a curve cannot be searched.
        const std::optional<CurvePtType> pt = Chart_FindIntersection(pump, other);
        QCOMPARE(pt.has_value(), answered);
        if (answered) {
            QCOMPARE(pt->X, x);
            QCOMPARE(pt->Y, y);
        }
        QCOMPARE(recorder.reports, 0);
    }

    // The operating point of every sample pump against a system curve lies on both curves.
    void operatingPointsOnSampleCurves() {
        QVERIFY(File_LoadPumpData(kSample) == PumpCatalogueLoad::Loaded);
        const CalcContext ctx = loadDesign("us non-pressurized");
        CalculateDesign(ctx);
        ChartPoints system;
        QVERIFY(Chart_CalcSystemCurve(system, false, ctx.CurrentCoeff));
        int crossings = 0;
        for (const ChartDataTypePtr& c : Globals::PumpData) {
            for (const PumpDataTypePtr& p : c->Curve) {
                const ChartPoints smooth = *Chart_CurveSmooth(p->Data, 3);
                const CurvePtType pt = *Chart_FindIntersection(smooth, system);
                // A pump that misses the system curve is answered as (0, 0).
                const bool crosses = pt.X != 0 && pt.Y != 0;
                // The pump meets the system curve exactly when its shut-off head is above the lift.
                QCOMPARE(crosses, p->Data.front()[1] / 10 > system[0][1]);
                if (!crosses) continue;
                ++crossings;
                // The point must lie on the smoothed pump curve within 0.1 % of its head. headAt
                // reads the smoothed points, which are still in tenths.
                QVERIFY(qAbs(headAt(smooth, pt.X) - pt.Y) < 1e-3 * pt.Y);
            }
        }
        // At least ten sample pumps must cross, so the checks above are not vacuous.
        QVERIFY(crossings >= 10);
    }

    // ---- Selected-pump list and lookups ------------------------------------------------------

    void pumpAdd_data() {
        QTest::addColumn<QString>("list");
        QTest::addColumn<QString>("pumps");
        QTest::addColumn<QString>("expected");
        // New names are added in the order given; a name already held in any letter case is
        // dropped, and the list keeps its own spelling. "a" is held as A, so "B,a,C" adds only B
        // and C.
        QTest::newRow("adds the new ones in order") << "A"
                                                    << "B,a,C"
                                                    << "A,B,C";
        QTest::newRow("to an empty list") << ""
                                          << "X"
                                          << "X";
        QTest::newRow("nothing") << "A,B"
                                 << ""
                                 << "A,B";
        QTest::newRow("already held in another case") << "LH-05"
                                                      << "lh-05"
                                                      << "LH-05";
        // A name repeated within one call is added once.
        QTest::newRow("twice in one call") << ""
                                           << "A,A"
                                           << "A";
    }
    void pumpAdd() {
        QFETCH(QString, list);
        QFETCH(QString, pumps);
        QFETCH(QString, expected);
        QCOMPARE(Chart_PumpAdd(list, pumps), expected);
    }

    void pumpDel_data() {
        QTest::addColumn<QString>("list");
        QTest::addColumn<QString>("pumps");
        QTest::addColumn<QString>("expected");
        // Each name removes the first entry equal to it in any letter case: "a" removes only the
        // first A.
        QTest::newRow("first match only") << "A,B,A"
                                          << "a"
                                          << "B,A";
        QTest::newRow("absent") << "A,B"
                                << "Z"
                                << "A,B";
        // Names may be given in any order to remove them all.
        QTest::newRow("all") << "A,B"
                             << "b,A"
                             << "";
        QTest::newRow("from empty") << ""
                                    << "A"
                                    << "";
        // Entries are not trimmed: " B" is not "B", so nothing is removed.
        QTest::newRow("not trimmed") << "A, B"
                                     << "B"
                                     << "A, B";
    }
    void pumpDel() {
        QFETCH(QString, list);
        QFETCH(QString, pumps);
        QFETCH(QString, expected);
        QCOMPARE(Chart_PumpDel(list, pumps), expected);
    }

    void chartCheck_data() {
        QTest::addColumn<QString>("list");
        QTest::addColumn<QString>("chartName");
        QTest::addColumn<int>("state");
        // A sample chart whose four pumps are LH-05, LH-07, LH-10 and LH-15.
        const QString lh = "Halvard LH Series Low Head";
        // kUnchecked when none of the chart's pumps is in the list, kIndeterminate for some,
        // kChecked for all. Pumps compare in any letter case and any order.
        QTest::newRow("none") << "MH-05" << lh << int(kUnchecked);
        QTest::newRow("some") << "LH-05,MH-05,lh-10" << lh << int(kIndeterminate);
        QTest::newRow("all") << "LH-15,lh-10,LH-07,LH-05" << lh << int(kChecked);
        // The chart name must match in case: the upper-cased name finds no chart, so none of its
        // pumps count.
        QTest::newRow("chart name in another case")
            << "LH-05,LH-07,LH-10,LH-15" << lh.toUpper() << int(kUnchecked);
        QTest::newRow("unknown chart") << "LH-05"
                                       << "No such chart" << int(kUnchecked);
        // A chart the sample holds without pumps counts as none checked.
        QTest::newRow("heading without pumps") << "LH-05"
                                               << "Discontinued Pumps" << int(kUnchecked);
    }
    void chartCheck() {
        QFETCH(QString, list);
        QFETCH(QString, chartName);
        QFETCH(int, state);
        QVERIFY(File_LoadPumpData(kSample) == PumpCatalogueLoad::Loaded);
        QCOMPARE(int(Chart_PumpChartCheck(list, chartName)), state);
        QCOMPARE(recorder.reports, 0);
    }

    void chartCheckWithoutCatalogue() {
        // With no catalogue loaded the answer is kUnchecked, and one error is reported under the
        // function's name.
        QCOMPARE(Chart_PumpChartCheck("A", "Chart"), kUnchecked);
        QCOMPARE(recorder.reports, 1);
        QCOMPARE(ERP::ErrorReport_Module, QStringLiteral("Chart_PumpChartCheck"));
    }

    // A caption no chart holds answers none (it borrows no chart), also from an empty catalogue.
    void findChart_data() {
        QTest::addColumn<QString>("caption");
        QTest::addColumn<qint64>("chart"); // -1: none
        QTest::addColumn<int>("curve");
        // Columns: the expected chart index and the curve's index inside that chart.
        QTest::newRow("first chart") << "P30" << qint64(0) << 1;
        // P50 is in chart 0 and, as p50, in chart 2: the first chart holding it wins.
        QTest::newRow("first of two charts") << "P50" << qint64(0) << 0;
        QTest::newRow("any case") << "SHORT" << qint64(0) << 3;
        QTest::newRow("later chart") << "P45" << qint64(1) << 2;
        // Lookups don't stop at the heading: Late, in chart 4 behind it, is found.
        QTest::newRow("behind the heading") << "Late" << qint64(4) << 0;
        QTest::newRow("no chart holds it") << "Nowhere" << qint64(-1) << -1;
        QTest::newRow("empty caption") << "" << qint64(-1) << -1;
    }
    void findChart() {
        QFETCH(QString, caption);
        QFETCH(qint64, chart);
        QFETCH(int, curve);
        searchCatalogue();
        // Both lookups must agree on whether the caption is found and where.
        const std::optional<qint64> index = Chart_FindChart(caption);
        const std::optional<PumpLookup> found = FindPumpCurve(caption);
        QCOMPARE(index.has_value(), chart >= 0);
        QCOMPARE(found.has_value(), chart >= 0);
        if (chart >= 0) {
            QCOMPARE(*index, chart);
            QCOMPARE(found->ChartIndex, chart);
            QCOMPARE(found->Chart, Globals::PumpData[chart]);
            QCOMPARE(found->Curve, Globals::PumpData[chart]->Curve[curve]);
        }
        // With the catalogue emptied, neither finds anything, and neither reports an error.
        Globals::PumpData.clear();
        QVERIFY(!Chart_FindChart(caption));
        QVERIFY(!FindPumpCurve(caption));
        QCOMPARE(recorder.reports, 0);
    }

    void findChartSecondOfTwo() {
        searchCatalogue();
        // With P50 gone from chart 0, the caseless match p50 in chart 2 comes first.
        Globals::PumpData[0]->Curve.erase(Globals::PumpData[0]->Curve.begin()); // P50 now only in "Third"
        QCOMPARE(*Chart_FindChart("P50"), qint64(2));
    }

    // ---- Lookups by caption ------------------------------------------------------------------

    // Two captions share a key exactly when the caseless comparison calls them equal.
    void captionKey_data() {
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");
        QTest::addColumn<bool>("same");
        // A high and a low surrogate, neither a character on its own.
        const QChar high(0xD801), low(0xDC00);
        // Letters compare in any case, but a trailing blank makes a different caption.
        QTest::newRow("letter case") << "LH-05"
                                     << "lh-05" << true;
        QTest::newRow("blank kept") << "LH-05"
                                    << "LH-05 " << false;
        QTest::newRow("both empty") << ""
                                    << "" << true;
        QTest::newRow("accents") << QString::fromUtf8("Pompe É") << QString::fromUtf8("POMPE é") << true;
        // Folding maps one character to one: ß is not taken as ss.
        QTest::newRow("sharp s is no double s") << QString::fromUtf8("Straße") << "STRASSE" << false;
        // The Kelvin sign folds to the same key as k.
        QTest::newRow("Kelvin sign") << QString(QChar(0x212A)) << "k" << true;
        // Final and medial sigma fold alike, so the two spellings share a key.
        QTest::newRow("final sigma") << QString::fromUtf8("ΟΔΟΣ") << QString::fromUtf8("οδος") << true;
        // Letters outside the Basic Multilingual Plane, stored as surrogate pairs, fold as whole
        // characters, so the capital and small letters share a key, as do x and X.
        QTest::newRow("beyond the first plane")
            << QString::fromUcs4(U"\U00010400x") << QString::fromUcs4(U"\U00010428X") << true;
        // Two different lone surrogates stay different.
        QTest::newRow("lone surrogates") << QString(high) << QString(low) << false;
        // A lone high surrogate before A is left alone, and the letter after it still folds.
        QTest::newRow("lone high surrogate before a letter")
            << QString(high) + "A" << QString(high) + "a" << true;
    }
    void captionKey() {
        QFETCH(QString, a);
        QFETCH(QString, b);
        QFETCH(bool, same);
        // Both comparisons must give the row's answer, so the key agrees with the walks.
        QCOMPARE(Text::SameText(a, b), same); // what the walks compare
        QCOMPARE(CaptionKey(a) == CaptionKey(b), same);
    }

    // The selection as a set holds what the list search finds, no more and no less.
    void selectedPumps_data() {
        QTest::addColumn<QString>("list");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<bool>("held");
        QTest::newRow("any case") << "LH-05,MH-07"
                                  << "mh-07" << true;
        QTest::newRow("no prefix match") << "LH-05"
                                         << "LH" << false;
        // An empty list holds nothing, not even an empty caption.
        QTest::newRow("empty list holds nothing") << ""
                                                  << "" << false;
        // An empty entry, between commas or after the last one, holds the empty caption.
        QTest::newRow("empty entry inside") << "A,,B"
                                            << "" << true;
        QTest::newRow("empty entry at the end") << "A,"
                                                << "" << true;
        // Entries keep their blanks: " B" holds " b" in any case, but not "B".
        QTest::newRow("not trimmed") << "A, B"
                                     << "B" << false;
        QTest::newRow("blank entry") << "A, B"
                                     << " b" << true;
        // The last of ten entries, in another letter case.
        QTest::newRow("last of many") << "P1,P2,P3,P4,P5,P6,P7,P8,P9,P10"
                                      << "p10" << true;
    }
    void selectedPumps() {
        QFETCH(QString, list);
        QFETCH(QString, caption);
        QFETCH(bool, held);
        // InList answers non-zero when the caption is held, and the set must agree with it in
        // every row.
        QCOMPARE(Globals::InList(list, caption, ",") != 0, held);
        QCOMPARE(SelectedPumps(list).Contains(caption), held);
    }

    // Each chart's pump names from one walk of the document are what the per-chart XPath query
    // selects, on a document with every shape the query treats in its own way.
    void chartPumpNames_data() {
        QTest::addColumn<QString>("chartName");
        // Names chosen to reach each case in the document below. The empty name has no text to tag
        // its row with, so the row is tagged "empty name".
        for (const char* name : {"A", "a", "B", "Shown otherwise", "Outer", "Inner", "O'Neill \"x\"", "Empty",
                                 "Late", "Missing", ""})
            QTest::newRow(*name ? name : "empty name") << QString::fromUtf8(name);
    }
    void chartPumpNames() {
        QFETCH(QString, chartName);
        // The document holds a chart name used twice and in another case, charts with no name or
        // an empty one, nested charts, a name with both quotes, an empty chart, a curve outside
        // every chart, a chart outside Charts, CDATA, lower-case element names, markup and an
        // escaped ampersand in names, and a Name that is not inside a curve.
        const QByteArray xml =
            "<?xml version=\"1.0\"?>\n"
            "<PumpDataFile><Charts>\n"
            "  <Chart name=\"A\"><Name>A</Name><Curve name=\"a1\"><Name>a1</Name></Curve>\n"
            "    <Curve><Name>a2 &amp;amp; Co</Name></Curve><Curve name=\"no name\"/><Name>not a "
            "pump</Name></Chart>\n"
            "  <Chart name=\"B\"><Name>Shown "
            "otherwise</Name><Group><Curve><Name>deep</Name></Curve></Group></Chart>\n"
            "  <Chart name=\"A\"><Curve><Name>second A</Name><Name>two names</Name></Curve></Chart>\n"
            "  <Chart name=\"a\"><Curve><Name>lower-case chart</Name></Curve></Chart>\n"
            "  <Chart><Curve><Name>no name attribute</Name></Curve></Chart>\n"
            "  <Chart name=\"\"><Curve><Name>empty name attribute</Name></Curve></Chart>\n"
            "  <Chart name=\"Outer\"><Curve><Name>outer own</Name></Curve>\n"
            "    <Chart name=\"Outer\"><Curve><Name>nested, same name</Name></Curve></Chart>\n"
            "    <Chart name=\"Inner\"><Curve><Name>nested, other name</Name></Curve></Chart></Chart>\n"
            "  <Chart name=\"O'Neill &quot;x&quot;\"><Curve><Name>P'1</Name></Curve></Chart>\n"
            "  <Chart name=\"Empty\"/>\n"
            "</Charts>\n"
            "<Curve><Name>outside every chart</Name></Curve>\n"
            "<Chart name=\"Late\"><Curve><Name><![CDATA[in <cdata>]]></Name></Curve><curve><Name>lower-case "
            "element</Name></curve>\n"
            "  <Curve><name>lower-case name</name><Name>with <b>markup</b></Name></Curve></Chart>\n"
            "</PumpDataFile>";
        auto document = std::make_shared<XmlDocument>();
        document->LoadText(xml);
        QStringList expected;
        // The chart name is bound as the XPath variable $chart rather than written into the query,
        // so names containing ' and " need no quoting. Under XPath, a chart without a name
        // attribute never equals any name, not even the empty one. Each Name found goes through
        // the catalogue's text, key and cleaning steps.
        for (const pugi::xml_node& node :
             document->Select(QStringLiteral("//Chart[@name=$chart]//Curve/Name"), {{"chart", chartName}}))
            expected << Globals::XMLClean(Globals::ParseKey("Name", CatalogueNodeText(node), 1));
        // The index built from one walk of the document must give exactly the query's list, order
        // included.
        QCOMPARE(ChartPumpNameIndex(*document).Names(chartName), expected);
        // ChartPumpNames reads the document held in Globals::PumpDataXML.
        Globals::PumpDataXML = document;
        QCOMPARE(ChartPumpNames(chartName), expected);
        // The descendant steps in the query take in the curves of nested charts too, in document
        // order after the outer chart's own.
        if (chartName == "Outer")
            QCOMPARE(expected, QStringList({"outer own", "nested, same name", "nested, other name"}));
    }

    // The names follow the catalogue document that is loaded, and fail without one.
    void chartPumpNamesFollowTheCatalogue() {
        QVERIFY(File_LoadPumpData(kSample) == PumpCatalogueLoad::Loaded);
        const QString lh = "Halvard LH Series Low Head";
        // The sample chart's four pumps, in catalogue order.
        QCOMPARE(ChartPumpNames(lh), QStringList({"LH-05", "LH-07", "LH-10", "LH-15"}));
        auto other = std::make_shared<XmlDocument>();
        other->LoadText("<PumpDataFile><Charts><Chart name=\"Halvard LH Series Low Head\">"
                        "<Curve><Name>Replacement</Name></Curve></Chart></Charts></PumpDataFile>");
        // Replacing the document changes the answer at once.
        Globals::PumpDataXML = other;
        QCOMPARE(ChartPumpNames(lh), QStringList({"Replacement"}));
        // Loading the sample again brings its four pumps back.
        QVERIFY(File_LoadPumpData(kSample) == PumpCatalogueLoad::Loaded);
        QCOMPARE(ChartPumpNames(lh).size(), 4);
        // With no document, ChartPumpNames throws; Chart_PumpChartCheck, which needs the names,
        // answers kUnchecked and reports the failure once.
        Globals::PumpDataXML.reset();
        QVERIFY_THROWS_EXCEPTION(std::exception, ChartPumpNames(lh));
        QCOMPARE(int(Chart_PumpChartCheck("LH-05", lh)), int(kUnchecked));
        QCOMPARE(recorder.reports, 1);
    }

    // Inside a lookup scope the answers are those of the walk.
    void findChartWithIndex_data() { findChart_data(); }
    void findChartWithIndex() {
        QFETCH(QString, caption);
        QFETCH(qint64, chart);
        QFETCH(int, curve);
        searchCatalogue();
        // Two scopes, one nested in the other: the inner must use the outer's index.
        const PumpCurveIndex::Scope outer;
        const PumpCurveIndex::Scope inner; // nested: the same index
        // Inside a scope there is a current index, and over this catalogue it is usable.
        QVERIFY(PumpCurveIndex::Current() && PumpCurveIndex::Current()->Usable());
        const std::optional<qint64> index = Chart_FindChart(caption);
        // The caption is upper-cased, so the index must match caselessly, as the walk does.
        const std::optional<PumpLookup> found = FindPumpCurve(caption.toUpper());
        QCOMPARE(index.has_value(), chart >= 0);
        QCOMPARE(found.has_value(), chart >= 0);
        if (chart >= 0) {
            QCOMPARE(*index, chart);
            QCOMPARE(found->ChartIndex, chart);
            QCOMPARE(found->Chart, Globals::PumpData[chart]);
            QCOMPARE(found->Curve, Globals::PumpData[chart]->Curve[curve]);
        }
        QCOMPARE(recorder.reports, 0);
    }

    // A scope's index is made from the catalogue as it is at the first lookup and dropped with the
    // outermost scope; a catalogue with an empty record is walked, and reported, as without one.
    void lookupScopeSeesTheCatalogue() {
        searchCatalogue();
        {
            const PumpCurveIndex::Scope scope;
            // The index is made inside this scope from the catalogue as it stands.
            QCOMPARE(*Chart_FindChart("P50"), qint64(0));
        }
        // Leaving the outermost scope drops the current index.
        QVERIFY(!PumpCurveIndex::Current());
        // The catalogue changes between scopes, so the next scope must see P50's new place, chart
        // 2.
        Globals::PumpData[0]->Curve.erase(Globals::PumpData[0]->Curve.begin());
        {
            const PumpCurveIndex::Scope scope;
            QCOMPARE(*Chart_FindChart("P50"), qint64(2));
            // The scale choice runs its lookups through the same scope, and finds p50 in the
            // catalogue.
            QCOMPARE(Chart_ChooseScale("p50", {}, 0).FromCatalogue, true);
        }
        // A null record inserted as chart 1 moves the later charts one place on, so P45 now sits
        // in chart 2, behind the null record.
        Globals::PumpData.insert(Globals::PumpData.begin() + 1, nullptr);
        const PumpCurveIndex::Scope scope;
        // An index over a catalogue with a null record is not usable, so lookups walk instead.
        QVERIFY(!PumpCurveIndex::Current()->Usable());
        QCOMPARE(*Chart_FindChart("P30"), qint64(0)); // found before the empty record
        QCOMPARE(recorder.reports, 0);
        // P45 lies beyond the null record: the walk reaches that record, finds nothing, and
        // reports once under Chart_FindChart, although the call was FindPumpCurve.
        QVERIFY(!FindPumpCurve("P45"));
        QCOMPARE(recorder.reports, 1);
        QCOMPARE(ERP::ErrorReport_Module, QStringLiteral("Chart_FindChart"));
    }

    // The index is kept from one scope to the next (a paint each) while the catalogue holds the
    // same records, and made anew after any record is added, removed or replaced; either way the
    // lookups answer what the walk answers.
    void lookupIndexIsKeptWhileTheCatalogueStays_data() {
        QTest::addColumn<QString>("change");
        QTest::addColumn<int>("made"); // indexes the next scope makes
        // made is 0 when the index from the first scope can be kept, and 1 when the next scope
        // must make a new one.
        QTest::newRow("nothing changed") << "none" << 0;
        QTest::newRow("a curve removed") << "remove curve" << 1;
        QTest::newRow("a curve added") << "add curve" << 1;
        // The copy has the same contents but is a new record, and still counts as a change: the
        // records themselves decide, not what they hold.
        QTest::newRow("a curve replaced by its copy") << "replace curve" << 1;
        QTest::newRow("a chart added") << "add chart" << 1;
        QTest::newRow("two charts swapped") << "swap charts" << 1;
        QTest::newRow("an empty record") << "empty record" << 1;
        QTest::newRow("the catalogue emptied") << "clear" << 1;
        // Building the catalogue again replaces every record.
        QTest::newRow("the catalogue read anew") << "reload" << 1;
    }
    void lookupIndexIsKeptWhileTheCatalogueStays() {
        QFETCH(QString, change);
        QFETCH(int, made);
        searchCatalogue();
        {
            const PumpCurveIndex::Scope scope;
            // This scope makes the index that later scopes may keep.
            QCOMPARE(*Chart_FindChart("P45"), qint64(1));
        }
        auto& charts = Globals::PumpData;
        // Each change acts on the catalogue searchCatalogue just built.
        if (change == "remove curve")
            charts[0]->Curve.erase(charts[0]->Curve.begin());
        else if (change == "add curve")
            charts[2]->Curve.push_back(pump("P45", straight(900)));
        else if (change == "replace curve")
            charts[1]->Curve[2] = std::make_shared<PumpDataType>(*charts[1]->Curve[2]);
        else if (change == "add chart")
            charts.insert(charts.begin(), chart("New first", {pump("p45", straight(900))}));
        else if (change == "swap charts")
            std::swap(charts[0], charts[1]);
        else if (change == "empty record")
            charts[0]->Curve.insert(charts[0]->Curve.begin(), nullptr);
        else if (change == "clear")
            charts.clear();
        else if (change == "reload")
            searchCatalogue();
        // Captions found in one chart, found in two, behind the heading, in another letter case,
        // and in none.
        QStringList captions{"P45", "p45", "P50", "p50", "Late", "SHORT", "Nowhere"};
        QList<std::optional<qint64>> walked;
        for (const QString& caption : captions)
            walked << (change == "empty record" ? std::nullopt : Chart_FindChart(caption));
        // Counted from here, after the walk, so only the three scopes' index-making is counted.
        const qint64 before = PumpCurveIndex::MadeCount();
        // Three scopes in turn, one per paint; at most one of them makes an index, and the others
        // keep it.
        for (int paint = 0; paint < 3; ++paint) {
            const PumpCurveIndex::Scope scope;
            QVERIFY(PumpCurveIndex::Current());
            // A null record makes every scope's index unusable. No lookups are made, so nothing is
            // reported.
            if (change == "empty record") {
                QVERIFY(!PumpCurveIndex::Current()->Usable());
                continue;
            }
            for (qsizetype i = 0; i < captions.size(); ++i)
                QVERIFY2(Chart_FindChart(captions[i]) == walked[i], qPrintable(captions[i]));
        }
        // Exactly the expected number of indexes made over the three scopes.
        QCOMPARE(PumpCurveIndex::MadeCount() - before, qint64(made));
        QVERIFY(!PumpCurveIndex::Current());
        QCOMPARE(recorder.reports, 0);
    }

    // ---- Axis scale --------------------------------------------------------------------------

    void chartScale_data() {
        QTest::addColumn<QString>("list");
        QTest::addColumn<ChartPoints>("system");
        QTest::addColumn<qint64>("metricFlag");
        QTest::addColumn<ChartScale>("expected");
        // A system curve whose flow stays below 12.
        const ChartPoints small = line({{0, 10}, {11.9f, 35}});
        // With no pump, or no pump the catalogue knows, the scale comes from the system curve and
        // FromCatalogue is false.
        QTest::newRow("no pump, US") << "" << small << qint64(0)
                                     << ChartScale{120, 400, 30, 10, 50, 10, false};
        QTest::newRow("no pump, flow exactly 12")
            << "" << line({{12, 35}}) << qint64(0) << ChartScale{400, 400, 50, 10, 50, 10, false};
        QTest::newRow("no pump, 1000 and beyond") << "" << line({{1000, 5000}}) << qint64(0)
                                                  << ChartScale{10000, 10000, 1000, 200, 1000, 200, false};
        // 3 L/s and 10 m stay 3 and 10: no second conversion into larger numbers.
        QTest::newRow("no pump, metric as it is")
            << "" << line({{3, 10}}) << qint64(1) << ChartScale{120, 120, 30, 10, 30, 10, false};
        // Without a system curve there is still a scale.
        QTest::newRow("no system curve")
            << "" << ChartPoints() << qint64(0) << ChartScale{120, 120, 30, 10, 30, 10, false};
        // Names the catalogue doesn't hold are skipped; with only those, the fallback from the
        // system curve applies.
        QTest::newRow("only unknown pumps fall back")
            << "Nowhere,Gone" << small << qint64(0) << ChartScale{120, 400, 30, 10, 50, 10, false};
        // P30 is in chart 0, so the US scale that setScale gives chart 0 below is used.
        QTest::newRow("one pump, US")
            << "P30" << small << qint64(0) << ChartScale{1000, 2000, 100, 20, 200, 50, true};
        QTest::newRow("unknown pump skipped")
            << "Nowhere,P30" << small << qint64(0) << ChartScale{1000, 2000, 100, 20, 200, 50, true};
        // P30 is in chart 0 and P45 in chart 1. The x fields come from the first listed pump's
        // chart; the y fields come from the chart with the larger Ysize, 3000 over 2000, with its
        // steps 300 and 60.
        QTest::newRow("x from the first, y from the larger")
            << "P30,P45" << small << qint64(0) << ChartScale{1000, 3000, 100, 20, 300, 60, true};
        // With the metric flag, the M fields of P45's chart are read: 70, 10 and 5 for x, and 900,
        // 100 and 20 for y.
        QTest::newRow("one pump, metric fields")
            << "P45" << small << qint64(1) << ChartScale{70, 900, 10, 5, 100, 20, true};
    }
    void chartScale() {
        QFETCH(QString, list);
        QFETCH(ChartPoints, system);
        QFETCH(qint64, metricFlag);
        QFETCH(ChartScale, expected);
        searchCatalogue();
        // The twelve values, in order: US x size, major step and minor step; US y size, major step
        // and minor step; then the same six for metric.
        auto setScale = [](ChartDataType& c, std::array<qint64, 12> v) {
            c.Xsize = v[0], c.MajorXinc = v[1], c.MinorXinc = v[2], c.Ysize = v[3], c.MajorYinc = v[4];
            c.MinorYinc = v[5], c.MXsize = v[6], c.MMajorXinc = v[7], c.MMinorXinc = v[8], c.MYsize = v[9];
            c.MMajorYinc = v[10], c.MMinorYinc = v[11];
        };
        setScale(*Globals::PumpData[0], {1000, 100, 20, 2000, 200, 50, 70, 10, 5, 600, 100, 20});
        setScale(*Globals::PumpData[1], {1000, 200, 50, 3000, 300, 60, 70, 10, 5, 900, 100, 20});
        const ChartScale scale = Chart_ChooseScale(list, system, metricFlag);
        QCOMPARE(scale.Xsize, expected.Xsize);
        QCOMPARE(scale.MajorXinc, expected.MajorXinc);
        QCOMPARE(scale.MinorXinc, expected.MinorXinc);
        QCOMPARE(scale.Ysize, expected.Ysize);
        QCOMPARE(scale.MajorYinc, expected.MajorYinc);
        QCOMPARE(scale.MinorYinc, expected.MinorYinc);
        QCOMPARE(scale.FromCatalogue, expected.FromCatalogue);
        QCOMPARE(recorder.reports, 0);
    }

    // ---- Pump search -------------------------------------------------------------------------

    // At 100 gpm the straight test curves give P30 30 ft, P45 45 ft, P50 and p50 50 ft, P100
    // 100 ft; Short ends at 50 gpm. The heading ends the search: "Late" is never found.
    // An axis step is widened to the smallest multiple of itself that keeps the lines within
    // the limit; steps that fit stay exactly as given.
    void axisTicksAreBounded_data() {
        // Each row gives an axis size, a step and a limit on lines, then the major and minor steps
        // and line counts expected.
        QTest::addColumn<qint64>("size");
        QTest::addColumn<qint64>("step");
        QTest::addColumn<qint64>("limit");
        QTest::addColumn<qint64>("majorStep");
        QTest::addColumn<qint64>("majorCount");
        QTest::addColumn<qint64>("minorStep");
        QTest::addColumn<qint64>("minorCount");
        constexpr qint64 kMax = std::numeric_limits<qint64>::max();
        constexpr qint64 kMin = std::numeric_limits<qint64>::min();
        // 4000 by 500 is 8 steps, 9 lines, within 15, so the step stays as given.
        QTest::newRow("fits: kept") << qint64(4000) << qint64(500) << qint64(15) << qint64(500) << qint64(9)
                                    << qint64(500) << qint64(7);
        // 1400 by 100 is 14 steps, 15 lines, exactly the limit.
        QTest::newRow("exactly the limit") << qint64(1400) << qint64(100) << qint64(15) << qint64(100)
                                           << qint64(15) << qint64(100) << qint64(13);
        // 1500 by 100 would give 16 lines. The next multiple, 200, gives 1500 / 200 = 7 steps and
        // 8 lines.
        QTest::newRow("one over the limit") << qint64(1500) << qint64(100) << qint64(15) << qint64(200)
                                            << qint64(8) << qint64(100) << qint64(14);
        // 15 lines allow at most 14 steps, so the step must exceed 30000 / 15 = 2000; the smallest
        // multiple of 1 above that is 2001, giving 14 steps and 15 lines.
        QTest::newRow("30000 by 1") << qint64(30000) << qint64(1) << qint64(15) << qint64(2001) << qint64(15)
                                    << qint64(1765) << qint64(15);
        QTest::newRow("1e9 by 1 on 423") << qint64(1000000000) << qint64(1) << qint64(423) << qint64(2364067)
                                         << qint64(423) << qint64(2352942) << qint64(423);
        // A step of 2^62 fits once in 2^63 − 1, giving 2 major lines and no minor line inside.
        QTest::newRow("2^62 on 2^63-1") << kMax << (qint64(1) << 62) << qint64(15) << (qint64(1) << 62)
                                        << qint64(2) << (qint64(1) << 62) << qint64(0);
        // With a limit of 1 the next multiple, 2^63, would pass 2^63 − 1, so the step stops at
        // kMax, with one line.
        QTest::newRow("widening overflows")
            << kMax << (qint64(1) << 62) << qint64(1) << kMax << qint64(1) << (qint64(1) << 62) << qint64(0);
        // A limit of 1 on the longest axis by 1: the widening factor itself leaves 64 bits.
        QTest::newRow("2^63-1 by 1, limit 1")
            << kMax << qint64(1) << qint64(1) << kMax << qint64(1) << kMax / 3 + 1 << qint64(1);
        // A limit of 2 allows one step; kMax / 2 + 1 is the smallest step fitting only once in
        // kMax.
        QTest::newRow("2^63-1 by 1, limit 2")
            << kMax << qint64(1) << qint64(2) << kMax / 2 + 1 << qint64(2) << kMax / 4 + 1 << qint64(2);
        // A step as long as the whole axis fits once: 2 lines.
        QTest::newRow("step is the whole axis")
            << kMax << kMax << qint64(15) << kMax << qint64(2) << kMax << qint64(0);
        // A zero or negative step, or a negative axis, gives no lines at all.
        QTest::newRow("zero step") << qint64(4000) << qint64(0) << qint64(15) << qint64(0) << qint64(0)
                                   << qint64(0) << qint64(0);
        QTest::newRow("negative step")
            << qint64(4000) << qint64(-100) << qint64(15) << qint64(0) << qint64(0) << qint64(0) << qint64(0);
        QTest::newRow("most negative axis")
            << kMin << qint64(100) << qint64(15) << qint64(0) << qint64(0) << qint64(0) << qint64(0);
        // With a limit of 0, only the line at zero stays: the step is widened past the axis, to
        // 4500 over 4000.
        QTest::newRow("no pixels") << qint64(4000) << qint64(500) << qint64(0) << qint64(4500) << qint64(1)
                                   << qint64(0) << qint64(0);
    }
    void axisTicksAreBounded() {
        QFETCH(qint64, size);
        QFETCH(qint64, step);
        QFETCH(qint64, limit);
        QFETCH(qint64, majorStep);
        QFETCH(qint64, majorCount);
        QFETCH(qint64, minorStep);
        QFETCH(qint64, minorCount);
        const AxisTicks major = Chart_MajorTicks(size, step, limit);
        QCOMPARE(major, (AxisTicks{majorStep, majorCount}));
        // The line at zero is always allowed, even with a limit of 0.
        QVERIFY(major.Count <= qMax<qint64>(1, limit));
        if (major.Count > 1) {
            // A widened major step is always a multiple of the given one.
            QCOMPARE(major.Step % step, qint64(0));
            // Written as a division so the check itself can't overflow: count − 1 steps must fit
            // within the axis.
            QVERIFY(major.Step <= size / (major.Count - 1)); // the last line within the axis
        }
        const AxisTicks minor = Chart_MinorTicks(size, step, limit);
        QCOMPARE(minor, (AxisTicks{minorStep, minorCount}));
        QVERIFY(minor.Count <= qMax<qint64>(0, limit));
        // For minor lines, count + 1 steps must fit, so no minor line reaches the far edge.
        if (minor.Count > 0) QVERIFY(minor.Step <= size / (minor.Count + 1)); // none at the edge
        // These calls agree with pixels / extent + 1: 423 / 30 is 14, plus one is 15; 581 / 20 is
        // 29, plus one is 30.
        QCOMPARE(Chart_LabelsThatFit(423, 30), qint64(15));
        QCOMPARE(Chart_LabelsThatFit(581, 20), qint64(30));
        QCOMPARE(Chart_LabelsThatFit(0, 30), qint64(1));
        QCOMPARE(Chart_LabelsThatFit(100, 0), qint64(101));
    }

    // Labels side by side: as many as fit, at least one, and never more than can be counted.
    void labelsThatFit_data() {
        QTest::addColumn<qint64>("pixels");
        QTest::addColumn<qint64>("extent");
        QTest::addColumn<qint64>("labels");
        constexpr qint64 kMax = std::numeric_limits<qint64>::max();
        // 423 / 30 is 14 whole steps, plus one label at the start.
        QTest::newRow("chart axis") << qint64(423) << qint64(30) << qint64(15);
        // An extent of 0 counts each pixel as a step: 100 + 1 labels.
        QTest::newRow("no extent") << qint64(100) << qint64(0) << qint64(101);
        QTest::newRow("no pixels") << qint64(0) << qint64(30) << qint64(1);
        // No pixels, or fewer than none, still leaves one label.
        QTest::newRow("negative pixels") << std::numeric_limits<qint64>::min() << qint64(30) << qint64(1);
        // kMax / 1 + 1 would pass 2^63 − 1, so the answer stops at kMax; with extent 2, kMax / 2 +
        // 1 fits as it is.
        QTest::newRow("2^63-1 pixels, extent 1") << kMax << qint64(1) << kMax;
        QTest::newRow("2^63-1 pixels, extent 2") << kMax << qint64(2) << kMax / 2 + 1;
        QTest::newRow("2^63-1 pixels, negative extent") << kMax << qint64(-5) << kMax;
    }
    void labelsThatFit() {
        QFETCH(qint64, pixels);
        QFETCH(qint64, extent);
        QFETCH(qint64, labels);
        QCOMPARE(Chart_LabelsThatFit(pixels, extent), labels);
    }

    void findPump_data() {
        QTest::addColumn<float>("flow");
        QTest::addColumn<float>("head");
        QTest::addColumn<float>("percent");
        QTest::addColumn<QString>("expected");
        // At 100 gpm the curves give P30 30 ft, P45 45, P50 and p50 50, and P100 100. A margin of
        // 100 % takes heads from 40 to 80 ft: P50, P45 and p50, in catalogue order.
        QTest::newRow("margin 100") << 100.0f << 40.0f << 100.0f << "P50,P45,p50";
        // A margin of 0 stands for 1000 %, 40 to 440 ft, so P100 joins, in chart 0 after P50.
        QTest::newRow("margin 0 is 1000 %") << 100.0f << 40.0f << 0.0f << "P50,P100,P45,p50";
        // 150 % gives a top of 100 ft, P100's head exactly: the upper end is included.
        QTest::newRow("top end included") << 100.0f << 40.0f << 150.0f << "P50,P100,P45,p50";
        // 50 to 55 ft: P50 and p50 at exactly 50, so the lower end is included too.
        QTest::newRow("bottom end included") << 100.0f << 50.0f << 10.0f << "P50,p50";
        // −50 % gives 20 to 40 ft: only P30, at 30.
        QTest::newRow("negative margin searches below") << 100.0f << 40.0f << -50.0f << "P30";
        // 46 to 48.3 ft falls between P45's 45 and P50's 50.
        QTest::newRow("narrow margin, nothing") << 100.0f << 46.0f << 5.0f << "";
        QTest::newRow("flow 0") << 0.0f << 40.0f << 1000.0f << "";
        QTest::newRow("head 0") << 100.0f << 0.0f << 100.0f << "";
        QTest::newRow("all zero") << 0.0f << 0.0f << 0.0f << "";
        // 250 gpm lies past every curve's last flow of 200 gpm.
        QTest::newRow("beyond every curve's end") << 250.0f << 1.0f << 100.0f << "";
        // At 40 gpm the range is 75 to 82.5 ft. P50, p50 and Short give 80 (Short: 100 − 25 · 40 /
        // 50), P45 72 and P30 48 fall below, and P100's 160 lies above.
        QTest::newRow("short curve within its flows") << 40.0f << 75.0f << 10.0f << "P50,Short,p50";
    }
    void findPump() {
        QFETCH(float, flow);
        QFETCH(float, head);
        QFETCH(float, percent);
        QFETCH(QString, expected);
        searchCatalogue();
        // The answer is a comma-joined list, empty when nothing qualifies; in these rows it always
        // has a value.
        const std::optional<QString> found = Chart_FindPump(flow, head, percent);
        QVERIFY(found);
        QCOMPARE(*found, expected);
        QCOMPARE(recorder.reports, 0); // the curves with fewer than two points are passed over
    }

    void findPumpMetric() {
        searchCatalogue();
        Globals::MetricFlag = 1;
        // The metric inputs are the US ones converted, so the same pumps qualify.
        QCOMPARE(*Chart_FindPump(100 * kGpmToLs, 40 * kFtToM, 100), QStringLiteral("P50,P45,p50"));
        QCOMPARE(*Chart_FindPump(100 * kGpmToLs, 40 * kFtToM, -50), QStringLiteral("P30"));
        QCOMPARE(*Chart_FindPump(100, 40, 100), QString()); // 100 L/s is far beyond every curve
    }

    void dutySegment() {
        // The segment stands upright at the duty flow, from the duty head to head · (1 + percent /
        // 100): 40 · 2 = 80.
        QCOMPARE(DutySegment(30, 40, 100), line({{30, 40}, {30, 80}}));
        // A margin of 0 is taken as 1000 %: 40 · 11 = 440.
        QCOMPARE(DutySegment(30, 40, 0), line({{30, 40}, {30, 440}}));
        // A negative margin points down: 40 · 0.5 = 20.
        QCOMPARE(DutySegment(30, 40, -50), line({{30, 40}, {30, 20}}));
    }

    // The heading stops the search, in any letter case, wherever it stands.
    void findPumpStopsAtHeading_data() {
        QTest::addColumn<QString>("heading");
        QTest::newRow("in the name") << "Discontinued pumps";
        QTest::newRow("lower case inside") << "Old ones, discontinued";
        QTest::newRow("upper case") << "DISCONTINUED";
    }
    void findPumpStopsAtHeading() {
        QFETCH(QString, heading);
        // A1, H1 and B1 would all qualify at 100 gpm and 40 ft with 100 %, but H1 stands at the
        // heading and B1 behind it.
        Globals::PumpData = {chart("A", {pump("A1", straight(1000))}),
                             chart(heading, {pump("H1", straight(1000))}),
                             chart("B", {pump("B1", straight(1000))})};
        QCOMPARE(*Chart_FindPump(100, 40, 100), QStringLiteral("A1"));
        // With the heading first, nothing is searched at all.
        Globals::PumpData.front()->Menu = heading;
        QCOMPARE(*Chart_FindPump(100, 40, 100), QString());
    }

    // On the delivered catalogue the search answers exactly the pumps whose catalogue curve
    // passes the duty flow within the margin, in catalogue order, and none behind the heading
    // although some would qualify.
    void findPumpOnSample_data() {
        QTest::addColumn<float>("flow");
        QTest::addColumn<float>("head");
        QTest::addColumn<float>("percent");
        QTest::newRow("30 gpm at 50 ft +20 %") << 30.0f << 50.0f << 20.0f;
        QTest::newRow("20 gpm at 45 ft +40 %") << 20.0f << 45.0f << 40.0f;
        QTest::newRow("10 gpm at 150 ft +30 %") << 10.0f << 150.0f << 30.0f;
        QTest::newRow("60 gpm at 15 ft, empty margin") << 60.0f << 15.0f << 0.0f;
        QTest::newRow("120 gpm at 10 ft +100 %") << 120.0f << 10.0f << 100.0f;
    }
    void findPumpOnSample() {
        QFETCH(float, flow);
        QFETCH(float, head);
        QFETCH(float, percent);
        QVERIFY(File_LoadPumpData(kSample) == PumpCatalogueLoad::Loaded);
        // The same top as the search uses: a percent of 0 stands for 1000 %.
        const double top = head * (1 + (percent == 0 ? 1000 : percent) / 100.0);
        QStringList expected, behindHeading;
        bool heading = false;
        for (const ChartDataTypePtr& c : Globals::PumpData) {
            // Once a heading has been seen, every later chart counts as behind it.
            heading = heading || IsDiscontinuedChart(c->Menu);
            for (const PumpDataTypePtr& p : c->Curve) {
                // Heads from the raw catalogue points by straight pieces; NaN off the curve's
                // ends, which the range check rejects.
                const double h = headAt(p->Data, flow);
                if (!(h >= head && h <= top)) continue;
                (heading ? behindHeading : expected) << p->Caption;
            }
        }
        const std::optional<QString> found = Chart_FindPump(flow, head, percent);
        QVERIFY(found);
        QCOMPARE(*found, expected.join(','));
        // Each row is chosen so that some pump qualifies, keeping the comparison from being
        // vacuous.
        QVERIFY(!expected.isEmpty());
        // In the first row a pump behind the heading would qualify, showing that the stop matters.
        if (QTest::currentDataTag() == QByteArray("30 gpm at 50 ft +20 %"))
            QVERIFY(behindHeading.contains("ST-50"));
    }

    // ---- Name tags -------------------------------------------------------------------------------

    // Tags 40 x 12 placed in order in a plot, 2 apart: where asked when free, else the nearest
    // free place, up or down before sideways; never outside the plot, never over another. An
    // empty expected list: no place is named, only that none covers another.
    void tagPlaces_data() {
        using Boxes = QList<QRectF>;
        QTest::addColumn<QRectF>("plot");
        QTest::addColumn<Boxes>("asked");
        QTest::addColumn<Boxes>("expected");
        const QRectF wide(0, 0, 200, 100);
        // Boxes apart from each other stay exactly where asked.
        QTest::newRow("apart: each where asked") << wide << Boxes{{10, 10, 40, 12}, {100, 50, 40, 12}}
                                                 << Boxes{{10, 10, 40, 12}, {100, 50, 40, 12}};
        // The first tag spans y 10 to 22, so 2 below it is 24, a move of 10 costing 100. Above
        // would be 10 − 2 − 12 = −4, held at 0, still over the first.
        QTest::newRow("over the first: below it")
            << wide << Boxes{{10, 10, 40, 12}, {20, 14, 40, 12}} << Boxes{{10, 10, 40, 12}, {20, 24, 40, 12}};
        // Below the first tag, at 94, is held at 88 and covers it; above is 80 − 2 − 12 = 66.
        QTest::newRow("at the bottom: above it")
            << wide << Boxes{{10, 80, 40, 12}, {10, 84, 40, 12}} << Boxes{{10, 80, 40, 12}, {10, 66, 40, 12}};
        // Held inside the plot: x 180 becomes 200 − 40 = 160 and y 95 becomes 100 − 12 = 88; (−5,
        // −5) becomes (0, 0).
        QTest::newRow("past the corner: held inside")
            << wide << Boxes{{180, 95, 40, 12}, {-5, -5, 40, 12}} << Boxes{{160, 88, 40, 12}, {0, 0, 40, 12}};
        // Every row of the column is taken in a plot 40 high. Right of the tags is 50 + 2 = 52, at
        // a cost of 4 · 42² = 7056; left of them would be held at 0, still over them.
        QTest::newRow("column full: beside it")
            << QRectF(0, 0, 200, 40)
            << Boxes{{10, 0, 40, 12}, {10, 14, 40, 12}, {10, 28, 40, 12}, {10, 10, 40, 12}}
            << Boxes{{10, 0, 40, 12}, {10, 14, 40, 12}, {10, 28, 40, 12}, {52, 10, 40, 12}};
        // Forty tags of varying size asked near one point; after 24 are placed, tags may only move
        // up or down.
        Boxes corner;
        for (int i = 0; i < 40; ++i)
            corner << QRectF(150, 100 + (i % 3), 45 + i % 7, 12);
        QTest::newRow("forty at one place") << QRectF(0, 0, 423, 581) << corner << Boxes{};
    }
    void tagPlaces() {
        using Boxes = QList<QRectF>;
        QFETCH(QRectF, plot);
        QFETCH(Boxes, asked);
        QFETCH(Boxes, expected);
        // A gap of 2, the same gap the checks below allow for.
        TagPlaces places(plot, 2);
        Boxes placed;
        for (const QRectF& box : asked)
            placed << places.Place(box);
        if (!expected.isEmpty()) QCOMPARE(placed, expected);
        for (qsizetype i = 0; i < placed.size(); ++i) {
            // Every tag must lie wholly inside the plot, at its asked size.
            QVERIFY(plot.contains(placed[i]));
            QCOMPARE(placed[i].size(), asked[i].size());
            for (qsizetype j = 0; j < i; ++j)
                QVERIFY2(!placed[j].adjusted(-2, -2, 2, 2).intersects(placed[i]),
                         qPrintable(QStringLiteral("tags %1 and %2").arg(j).arg(i)));
        }
    }
    // Tags 40 x 12 among marks (boxes the tags are to leave in view), 2 apart: a tag goes where
    // asked when that is clear of tags and marks, else to the nearest place clear of both; with
    // none left, to the nearest place clear of the tags alone, as with no marks; with none of
    // those either, where asked.
    void tagPlacesLeaveMarksInView_data() {
        using Boxes = QList<QRectF>;
        QTest::addColumn<QRectF>("plot");
        QTest::addColumn<Boxes>("marks");
        QTest::addColumn<Boxes>("asked");
        QTest::addColumn<Boxes>("expected");
        const QRectF wide(0, 0, 200, 100);
        // A mark away from the tag changes nothing.
        QTest::newRow("mark elsewhere: where asked")
            << wide << Boxes{{120, 60, 22, 22}} << Boxes{{10, 10, 40, 12}} << Boxes{{10, 10, 40, 12}};
        // The mark spans y 12 to 22, so 2 below it is 24.
        QTest::newRow("mark under the tag: below it")
            << wide << Boxes{{20, 12, 10, 10}} << Boxes{{10, 10, 40, 12}} << Boxes{{10, 24, 40, 12}};
        // The tag's bottom, 42, comes within 2 of the mark's top at 40. Above the mark is 40 − 2 −
        // 12 = 26, a move of only 4.
        QTest::newRow("mark just under: above it")
            << wide << Boxes{{20, 40, 22, 22}} << Boxes{{10, 30, 40, 12}} << Boxes{{10, 26, 40, 12}};
        // Below the first tag, at 24, the place comes within the gap of the mark at 26 to 36;
        // below the mark is 36 + 2 = 38.
        QTest::newRow("below a tag lies a mark: below the mark")
            << wide << Boxes{{20, 26, 10, 10}} << Boxes{{10, 10, 40, 12}, {20, 14, 40, 12}}
            << Boxes{{10, 10, 40, 12}, {20, 38, 40, 12}};
        // The mark fills the plot's height from x 0 to 60, so the tag goes right of it, at 62.
        QTest::newRow("column of marks: beside them") << QRectF(0, 0, 200, 40) << Boxes{{0, 0, 60, 40}}
                                                      << Boxes{{10, 10, 40, 12}} << Boxes{{62, 10, 40, 12}};
        // No place is clear of the mark, so the tags are placed as if there were none: the second
        // below the first, at 24.
        QTest::newRow("marks fill the plot: clear of tags only")
            << QRectF(0, 0, 200, 40) << Boxes{{0, 0, 200, 40}} << Boxes{{10, 10, 40, 12}, {20, 14, 40, 12}}
            << Boxes{{10, 10, 40, 12}, {20, 24, 40, 12}};
        // Neither search finds a place, so both tags stay where asked, one over the other.
        QTest::newRow("no room at all: where asked")
            << QRectF(0, 0, 60, 20) << Boxes{{0, 0, 60, 20}} << Boxes{{10, 4, 40, 12}, {10, 4, 40, 12}}
            << Boxes{{10, 4, 40, 12}, {10, 4, 40, 12}};
        // Marks with an infinite or NaN coordinate are dropped.
        QTest::newRow("mark not finite: ignored") << wide << Boxes{{qInf(), 0, 10, 10}, {0, 0, qQNaN(), 10}}
                                                  << Boxes{{10, 10, 40, 12}} << Boxes{{10, 10, 40, 12}};
    }
    void tagPlacesLeaveMarksInView() {
        using Boxes = QList<QRectF>;
        QFETCH(QRectF, plot);
        QFETCH(Boxes, marks);
        QFETCH(Boxes, asked);
        QFETCH(Boxes, expected);
        TagPlaces places(plot, 2);
        for (const QRectF& mark : marks)
            places.KeepClear(mark);
        Boxes placed;
        for (const QRectF& box : asked)
            placed << places.Place(box);
        QCOMPARE(placed, expected);
    }
    // Sixteen tags asked for over one another and over seventeen marks, in a screen chart's plot:
    // each is placed clear of every tag and every mark.
    void tagPlacesClearOfManyMarks() {
        // The screen chart's plot.
        const QRectF plot(2, 2, 419, 577);
        TagPlaces places(plot, 2);
        QList<QRectF> marks;
        // Seventeen 21-pixel marks in a band, stepping 9 right and 13 down over five rows.
        for (int i = 0; i < 17; ++i)
            marks << QRectF(150 + 9 * i, 200 + 13 * (i % 5), 21, 21);
        for (const QRectF& mark : marks)
            places.KeepClear(mark);
        QList<QRectF> placed;
        // Sixteen tags asked over one another, and all over the marks.
        for (int i = 0; i < 16; ++i)
            placed << places.Place(QRectF(160 + 7 * i, 205 + (i % 4) * 6, 38 + i % 5, 14));
        for (qsizetype i = 0; i < placed.size(); ++i) {
            // Checked with plain intersects, so tags and marks may touch but not overlap.
            QVERIFY(plot.contains(placed[i]));
            for (qsizetype j = 0; j < i; ++j)
                QVERIFY2(!placed[j].intersects(placed[i]),
                         qPrintable(QStringLiteral("tags %1 and %2").arg(j).arg(i)));
            for (qsizetype k = 0; k < marks.size(); ++k)
                QVERIFY2(!marks[k].intersects(placed[i]),
                         qPrintable(QStringLiteral("tag %1 over mark %2").arg(i).arg(k)));
        }
    }
    // A Find may select thousands of pumps, each with its operating point: the first 32 marks are
    // kept clear of, later ones not, so a paint's placing work stays bounded.
    void tagPlacesKeepClearOfTheFirstMarks() {
        TagPlaces places(QRectF(0, 0, 1000, 1000), 2);
        // Forty marks along the top, 20 apart; only the first 32 are kept clear of.
        for (int i = 0; i < 40; ++i)
            places.KeepClear(QRectF(20 * i, 0, 10, 10));
        // The mark at index 31 is kept, so the tag moves below it, to 10 + 2 = 12.
        QCOMPARE(places.Place(QRectF(31 * 20, 0, 10, 10)), QRectF(31 * 20, 12, 10, 10)); // the 32nd
        // The mark at index 32 is not kept, so the tag stays over it.
        QCOMPARE(places.Place(QRectF(32 * 20, 0, 10, 10)), QRectF(32 * 20, 0, 10, 10));  // the 33rd
    }
    // A paint places the tags of every selected pump (a Find may select thousands): the first 64
    // are kept apart, later ones go where asked, so a paint's placing work stays bounded.
    void tagPlacesAreBounded() {
        TagPlaces places(QRectF(0, 0, 1000, 1000), 2);
        const QRectF asked(500, 500, 40, 12);
        QList<QRectF> placed;
        // Seventy tags asked at the same place.
        for (int i = 0; i < 70; ++i)
            placed << places.Place(asked);
        // The first 64 are placed apart from one another.
        for (qsizetype i = 1; i < 64; ++i)
            for (qsizetype j = 0; j < i; ++j)
                QVERIFY(!placed[j].intersects(placed[i]));
        // The last six stay exactly where asked.
        for (qsizetype i = 64; i < 70; ++i)
            QCOMPARE(placed[i], asked);
    }
    // The search walks only the candidates it needs, yet places every tag exactly (to the bit)
    // where trying every candidate in order of cost, then as made, does: over charts drawn from
    // seeds (whole pixels, where equal costs abound; fractions; plots full of tags and marks,
    // where searches find nothing and fall back; a plot so wide that costs round alike while
    // their moves differ; asked places past the plot, tags larger than it) and built ones.
    void tagPlacesAsEveryCandidateInOrder_data() {
        using Boxes = QList<QRectF>;
        QTest::addColumn<QRectF>("plot");
        QTest::addColumn<double>("gap");
        QTest::addColumn<Boxes>("marks");
        QTest::addColumn<Boxes>("asked");
        // Full rows must reach the fallbacks; the check at the end of the test uses this.
        QTest::addColumn<bool>("full"); // some tags find no place clear of marks or of tags
        // The screen chart's plot, shared by several kinds.
        const QRectF screen(2, 2, 419, 577);
        // Each kind of scene with its name and whether its scenes must reach the fallbacks.
        const struct {
            const char* name;
            TagSceneKind kind;
            bool full;
        } kinds[] = {
            {"screen",
             {.plot = screen,
              .marksHigh = 24,
              .tagsLow = 8,
              .tagsHigh = 40,
              .widthLow = 30,
              .widthHigh = 110,
              .heightHigh = 28},
             false},
            {"screen, fractions",
             {.plot = screen,
              .gap = 2.5,
              .marksHigh = 24,
              .tagsLow = 8,
              .tagsHigh = 40,
              .widthLow = 30.3,
              .widthHigh = 110.7,
              .heightLow = 13.1,
              .heightHigh = 28.9,
              .mark = 20.5,
              .whole = false},
             false},
            {"screen, marks anywhere",
             {.plot = screen,
              .marksLow = 8,
              .marksHigh = 32,
              .tagsLow = 16,
              .tagsHigh = 48,
              .widthHigh = 100,
              .heightHigh = 30,
              .spread = true},
             false},
            {"one place, one size",
             {.plot = screen,
              .marksHigh = 12,
              .tagsLow = 20,
              .tagsHigh = 64,
              .widthLow = 60,
              .widthHigh = 60,
              .heightLow = 16,
              .heightHigh = 16,
              .spread = true,
              .jitter = 0},
             false},
            {"full plot",
             {.plot = screen,
              .marksLow = 32,
              .marksHigh = 40,
              .tagsLow = 64,
              .tagsHigh = 72,
              .widthLow = 70,
              .widthHigh = 130,
              .heightLow = 30,
              .heightHigh = 45,
              .spread = true},
             true},
            {"full small plot, fractions",
             {.plot = QRectF(0.5, 0.5, 200.25, 150.75),
              .gap = 1.5,
              .marksLow = 20,
              .marksHigh = 40,
              .tagsLow = 30,
              .tagsHigh = 70,
              .widthLow = 20.5,
              .widthHigh = 60.5,
              .heightLow = 10.25,
              .heightHigh = 20.75,
              .mark = 9.5,
              .whole = false,
              .spread = true,
              .jitter = 40},
             true},
            {"wide plot",
             {.plot = QRectF(0, 0, 3e9, 300),
              .gap = 1,
              .marksLow = 8,
              .marksHigh = 32,
              .tagsLow = 16,
              .tagsHigh = 64,
              .widthLow = 1e8,
              .widthHigh = 6e8,
              .heightLow = 10,
              .heightHigh = 40,
              .mark = 5e7,
              .whole = false,
              .spread = true,
              .jitter = 6e7},
             false},
            {"past the edges, no gap",
             {.plot = QRectF(0, 0, 300, 200),
              .gap = 0,
              .marksHigh = 12,
              .tagsLow = 8,
              .tagsHigh = 40,
              .widthLow = 10,
              .widthHigh = 320,
              .heightLow = 0,
              .heightHigh = 60,
              .mark = 15,
              .spread = true,
              .past = 150},
             false},
        };
        // Six seeds per kind, each giving a reproducible scene of its own.
        for (const auto& k : kinds)
            for (quint32 seed = 1; seed <= 6; ++seed) {
                const TagScene scene = randomTagScene(k.kind, seed);
                QTest::addRow("%s, seed %u", k.name, seed)
                    << scene.plot << scene.gap << scene.marks << scene.asked << k.full;
            }
        // A column far to the side, where costs round alike though the rows' moves differ: of
        // the rows the rounding ties, the one made first goes, not the one moved least.
        QTest::newRow("far column, costs rounded alike")
            << QRectF(0, 0, 1e9, 100) << 0.0 << Boxes{{0, 0, 5e8, 100}}
            << Boxes{{7e8, 39.5, 10, 10}, {5e8, 40, 10, 10}, {0, 40, 10, 10}} << false;
        // Up and down, left and right at the same cost: the one made first goes.
        QTest::newRow("moves of equal cost")
            << QRectF(0, 0, 400, 400) << 2.0 << Boxes{{180, 160, 40, 80}}
            << Boxes{{180, 100, 40, 20}, {180, 280, 40, 20}, {100, 190, 40, 20}, {260, 190, 40, 20},
                     {180, 190, 40, 20}, {180, 190, 40, 20}, {180, 190, 40, 20}}
            << false;
        Boxes marks, asked; // the benchmark's full plot
        // Thirty-two marks in four bands of eight, each band shifted right and down; seventy tags
        // of varying width, asked at places stepping through the plot by remainders.
        for (int i = 0; i < 32; ++i)
            marks << QRectF(10 + (i % 8) * 52 + (i / 8) * 13, 20 + (i / 8) * 140 + (i % 8) * 9, 21, 21);
        for (int i = 0; i < 70; ++i)
            asked << QRectF(180 + (i * 53) % 160, 60 + (i * 97) % 380, 70 + (i * 37) % 50, 40);
        // Left and right at the same cost: the one made first (to the right of what it passes).
        QTest::newRow("left and right of equal cost")
            << QRectF(0, 0, 400, 400) << 2.0 << Boxes{{180, 100, 40, 200}}
            << Boxes{{180, 190, 40, 20}, {180, 190, 40, 20}, {180, 190, 40, 20}} << false;
        // The same, where the right's free row was made long after the left's, and many rows
        // were made twice: still the right, whose column was made first.
        QTest::newRow("left and right of equal cost, rows made far apart")
            << QRectF(0, 0, 1000, 100) << 0.0
            << Boxes{{500, 0, 10, 100},
                     {510, 30, 10, 10},
                     {510, 40, 10, 10},
                     {490, 40, 10, 10},
                     {490, 50, 10, 10}}
            << Boxes{{100, 20, 10, 10}, {200, 80, 10, 10}, {240, 80, 10, 10},
                     {280, 80, 10, 10}, {320, 80, 10, 10}, {500, 40, 10, 10}}
            << false;
        // The plot's two edges at the same cost, all between them taken: the left, made first.
        QTest::newRow("both edges of equal cost")
            << QRectF(0, 0, 100, 100) << 0.0 << Boxes{{30, 0, 40, 100}, {70, 0, 10, 100}, {20, 0, 10, 100}}
            << Boxes{{40, 40, 20, 20}} << false;
        // Places made twice at the same cost as another: the one made first of all goes.
        QTest::newRow("a place made twice")
            << QRectF(0, 0, 1000, 100) << 0.0 << Boxes{}
            << Boxes{{500, 40, 10, 10}, {800, 60, 10, 10}, {500, 40, 10, 10}} << false;
        // The built scene, in the screen plot: some of its seventy tags must reach the fallbacks.
        QTest::newRow("full plot built") << screen << 2.0 << marks << asked << true;
    }
    void tagPlacesAsEveryCandidateInOrder() {
        using Boxes = QList<QRectF>;
        QFETCH(QRectF, plot);
        QFETCH(double, gap);
        QFETCH(Boxes, marks);
        QFETCH(Boxes, asked);
        QFETCH(bool, full);
        // Both placers get the same marks and requests in the same order.
        TagPlaces places(plot, gap);
        EveryCandidateTagPlaces expected(plot, gap);
        for (const QRectF& mark : marks) {
            places.KeepClear(mark);
            expected.KeepClear(mark);
        }
        // The bit patterns of the four coordinates: QRectF's == allows tiny differences, and this
        // comparison does not, so rounding must match too.
        const auto bits = [](const QRectF& r) {
            return std::array{std::bit_cast<quint64>(r.x()), std::bit_cast<quint64>(r.y()),
                              std::bit_cast<quint64>(r.width()), std::bit_cast<quint64>(r.height())};
        };
        Boxes placed;
        for (qsizetype i = 0; i < asked.size(); ++i) {
            placed << places.Place(asked[i]);
            const QRectF want = expected.Place(asked[i]);
            // The message prints coordinates with 17 significant digits, enough to tell any two
            // doubles apart.
            QVERIFY2(bits(placed.back()) == bits(want),
                     qPrintable(QStringLiteral("tag %1 at (%2, %3), not (%4, %5)")
                                    .arg(i)
                                    .arg(placed.back().x(), 0, 'g', 17)
                                    .arg(placed.back().y(), 0, 'g', 17)
                                    .arg(want.x(), 0, 'g', 17)
                                    .arg(want.y(), 0, 'g', 17)));
        }
        // The rows of full plots reach the fallbacks: a tag over a mark or over another tag.
        const auto over = [&](qsizetype i) {
            // Plain intersects: touching does not count as over.
            const auto covers = [&](const QRectF& p) { return p.intersects(placed[i]); };
            return std::any_of(marks.begin(), marks.end(), covers) ||
                   std::any_of(placed.begin(), placed.begin() + i, covers);
        };
        bool anyOver = false;
        for (qsizetype i = 0; i < placed.size(); ++i)
            anyOver = anyOver || over(i);
        // A full row whose tags all found free places would leave the fallbacks untested, so at
        // least one tag there must be over something.
        if (full) QVERIFY(anyOver);
    }
};

// Makes main with a QCoreApplication and no GUI, running every test of this class.
QTEST_GUILESS_MAIN(TestPumpChartCore)
#include "test_pump_chart_core.moc"
