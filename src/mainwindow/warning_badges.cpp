// The window's side of a check: Check_Parameters hands the mode, the friction coefficient and
// the field texts to the calculator; the numbered badges beside the fields and the message box
// show the raised warnings; Setup_Help builds the warning table from the badges' anchor fields.
//
// The message box also names a pipe run whose class and size the catalogue lacks.
//
// Badges: cvAlert members 0 to 16. Badge n shows the n-th raised row (n from 1); a parked badge is
// hidden at left 692, top 446, 20 by 24. Every badge is parked by Warning_Clear, and a raised row
// beyond the last badge gets a message but no badge (one check raises at most 12 rows).

#include "mainwindow/control_places.h"
#include "mainwindow/help_tags.h"
#include "mainwindow/parameter_display.h"
#include "mainwindow/result_display.h"

#include "calc/design_calculation.h"
#include "model/error_reporting.h"
#include "model/globals.h"
#include "platform/plain_text_box.h"

#include <QPainter>

#include <optional>

namespace kestrolane {

namespace {

namespace Err = ErrorReportingProperties;

constexpr int kParkedLeft = 692, kParkedTop = 446, kBadgeWidth = 20, kWideBadgeWidth = 24, kBadgeHeight = 24;

// Fill colour of a badge by level; nothing for any other level.
std::optional<QColor> LevelColor(qint64 level) {
    switch (level) {
    case kCaution:
        return QColor(0xFF, 0xE8, 0x00);
    case kError:
        return QColor(0xFF, 0x00, 0x00);
    case kNote:
        return QColor(0x8E, 0xFF, 0x8B);
    default:
        return std::nullopt;
    }
}

ControlPlace PlaceOf(const QWidget* control) {
    const QRect r = WindowRect(control);
    return ControlPlace{r.top(), r.left(), r.width()};
}

} // namespace

// The warning state is the calculator's own; only ChartingOK is a window property of its own (the
// chart and the menus may be told to draw without a calculation), so it follows the calculator.
static void MirrorCalculator(MainWindowHost& w) {
    w.ChartingOK = w.Calculator.ChartingOK;
}

// The hooks capture this object: they go with it, while the badges and the calculator still exist.
ParameterDisplay::~ParameterDisplay() {
    host_.Calculator.ParkBadges = nullptr;
    host_.Calculator.DisplayCalculations = nullptr;
    host_.Calculator.ShowWarnings = nullptr;
    for (AlertCanvas* badge : host_.cvAlert)
        if (badge) badge->paintHook = nullptr;
}

void ParameterDisplay::Connect() {
    // The badges draw themselves.
    for (AlertCanvas* badge : host_.cvAlert)
        Deref(badge).paintHook = [this](Canvas& sender, QPainter& painter) {
            cvAlert_Paint(static_cast<AlertCanvas&>(sender), painter);
        };
}

void ParameterDisplay::Check_Parameters() {
    if (!host_.Calculator.ParkBadges) {
        host_.Calculator.ParkBadges = [this] {
            // Every badge, the last one included, and the messages of the check before. Every
            // check of a key comes here: the badges share a parent, whose place is found once,
            // and a badge already parked is left as it is.
            const QWidget* parent = nullptr;
            QPoint parentOrigin;
            for (AlertCanvas* badge : host_.cvAlert) {
                if (!badge) continue;
                if (!parent || badge->parentWidget() != parent) {
                    parent = badge->parentWidget();
                    parentOrigin = WindowOrigin(parent);
                }
                const QRect parked(QPoint(kParkedLeft, kParkedTop) - parentOrigin,
                                   QSize(kBadgeWidth, kBadgeHeight));
                if (badge->isHidden() && badge->geometry() == parked) continue;
                badge->setGeometry(parked);
                badge->hide();
            }
            // Within a check the box is emptied after it, and only when the check shows no text
            // of its own (Warning_Show sets the box only when its text changes).
            if (checking_)
                messagesStale_ = true;
            else
                Deref(host_.efMsgBox).clear();
        };
        host_.Calculator.DisplayCalculations = [this] { Params_DisplayCalculations(); };
        host_.Calculator.ShowWarnings = [this](const std::vector<RaisedWarning>&) { Warning_Show(); };
    }
    CalcContext ctx;
    ctx.PressurizedFlag = host_.PressurizedFlag;
    ctx.CurrentCoeff = host_.CurrentCoeff;
    ctx.LateralLengthText = host_.efLateralLength ? host_.efLateralLength->text() : QString();
    ctx.OrificeSpacingText = host_.cboOrificeSpacing ? host_.cboOrificeSpacing->currentText() : QString();
    ctx.ResidualHeadText = host_.cboResidualHead ? host_.cboResidualHead->currentText() : QString();
    ctx.TransLenPostVText = host_.efTransLenPostV ? host_.efTransLenPostV->text() : QString();
    ctx.OrificeSizeText = host_.cboOrificeSize ? host_.cboOrificeSize->currentText() : QString();
    checking_ = true;
    const CheckOutcome outcome = host_.Calculator.Check_Parameters(ctx);
    checking_ = false;
    if (messagesStale_) { // a check that failed part-way showed no messages
        messagesStale_ = false;
        Deref(host_.efMsgBox).clear();
    }
    MirrorCalculator(host_);
    // Nothing calculated: the figures on show belong to an earlier design.
    if (!outcome.Calculated) MarkResultsCurrent(host_, false);
}

void ParameterDisplay::Warning_Clear() {
    host_.Calculator.Warning_Clear();
    MirrorCalculator(host_);
}

void ParameterDisplay::Warning_Show() {
    qint64 i = 0, n = 1;
    Err::Guard(
        "Warning_Show",
        [&] {
            Err::ErrorReport_Spot = 0;
            QTextEdit& box = Deref(host_.efMsgBox);
            QString messages;
            const WarningTable& table = host_.Calculator.Warnings;
            for (i = 0; i <= table.UpperBound(); ++i) {
                const auto& row = At(table.WarningList, i);
                if (row[kColRaised] == 0) continue;
                const QString text = At(table.WarningText, i);
                if (AlertCanvas* badge = host_.cvAlert(n)) {
                    MoveInWindow(badge, static_cast<int>(row[kColLeft]), static_cast<int>(row[kColTop]));
                    // Badges from 10 on are pills: wider, so that two digits fit.
                    badge->resize(n > 9 ? kWideBadgeWidth : kBadgeWidth, kBadgeHeight);
                    badge->setToolTip(text);
                    if (n < static_cast<qint64>(host_.AlertColor.size()))
                        host_.AlertColor[static_cast<size_t>(n)] = row[kColRaised];
                    badge->show();
                    badge->raise();
                    badge->update();
                }
                // One entry per raised row: its number, ". ", the message and an empty line.
                messages += QString::number(n) + QStringLiteral(". ") + text + QStringLiteral("\n\n");
                ++n;
            }
            // A pipe the catalogue lacks raises no row but leaves the TDH empty: say which, after the
            // numbered entries (no badge goes with it). Only a calculated design has current diameters.
            if (host_.Calculator.CalculatingOK)
                for (const QString& unknown :
                     UnknownInsideDiameters(Deref(Globals::SysVal), host_.PressurizedFlag))
                    messages += unknown + QStringLiteral("\n\n");
            // Only what changed is laid out again, and the reader keeps their place.
            messagesStale_ = false;
            platform::ShowPlainText(box, messages);
        },
        [&] {
            Err::ErrorReport_Add(static_cast<float>(i), QStringLiteral("i"));
            Err::ErrorReport_Add(static_cast<float>(n), QStringLiteral("CurLabelNum"));
        });
}

// A disc (a pill from 10 on) in the level's colour, the badge's number in black.
void ParameterDisplay::cvAlert_Paint(AlertCanvas& sender, QPainter& g) {
    const int k = sender.Index();
    const qint64 level = k >= 0 && k < static_cast<int>(host_.AlertColor.size())
                             ? host_.AlertColor[static_cast<size_t>(k)]
                             : 0;
    g.setRenderHint(QPainter::Antialiasing, true);
    g.setPen(Qt::NoPen);
    g.setBrush(LevelColor(level).value_or(QColor(Qt::transparent)));
    if (LevelColor(level)) {
        if (k > 9)
            g.drawRoundedRect(QRectF(0, 0, 22, 15), 7.5, 7.5);
        else
            g.drawRoundedRect(QRectF(0, 0, 15, 15), 7.5, 7.5);
    }
    QFont font = g.font();
    font.setPixelSize(11);
    g.setFont(font);
    g.setPen(Qt::black);
    g.drawText(QPointF(4, 12), QString::number(k));
}

void ParameterDisplay::Setup_Help() {
    Err::Guard("Setup_Help", [&] {
        Err::ErrorReport_Spot = 0;
        SetHelpTags(host_);
        WarningAnchors a;
        a.pmValveModel = PlaceOf(host_.pmValveModel);
        a.efManifoldLift = PlaceOf(host_.efManifoldLift);
        a.efLateralsPerCell = PlaceOf(host_.efLateralsPerCell);
        a.cboOrificeSize = PlaceOf(host_.cboOrificeSize);
        a.cboOrificeSpacing = PlaceOf(host_.cboOrificeSpacing);
        a.cboResidualHead = PlaceOf(host_.cboResidualHead);
        a.efPercentDiff = PlaceOf(host_.efPercentDiff);
        a.efDischHL = PlaceOf(host_.efDischHL);
        a.efTransHLPreV = PlaceOf(host_.efTransHLPreV);
        a.efValveHL = PlaceOf(host_.efValveHL);
        a.efManifoldHL = PlaceOf(host_.efManifoldHL);
        a.efLateralHL = PlaceOf(host_.efLateralHL);
        a.efFlowmeterHL = PlaceOf(host_.efFlowmeterHL);
        a.efAddonHL = PlaceOf(host_.efAddonHL);
        a.efDesignFlowRate = PlaceOf(host_.efDesignFlowRate);
        a.efLateralLength = PlaceOf(host_.efLateralLength);
        a.efAddon = PlaceOf(host_.efAddon);
        a.efTransLenPostV = PlaceOf(host_.efTransLenPostV);
        host_.Calculator.Warnings.Setup(Globals::MetricFlag, a);
        Err::ErrorReport_Spot = 0;
        MirrorCalculator(host_);
    });
}

} // namespace kestrolane
