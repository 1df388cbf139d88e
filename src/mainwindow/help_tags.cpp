// The help tags, in the order in which they are set: Start tab, the inputs (US wording, then the
// metric texts of three inputs), the inputs' captions, then the results of each group with their
// captions. A caption repeats its field's tag (the add-on result's caption after its own whole
// text, since that caption may be shortened); the static-head results repeat their inputs' tags.
// Paragraph breaks inside a tag are the platform's line end.

#include "mainwindow/help_tags.h"

#include "mainwindow/main_window_controls.h"
#include "mainwindow/result_display.h"
#include "model/globals.h"
#include "model/runtime_exception.h"

namespace kestrolane {

namespace {

// Replaces whatever tooltip the control had, so a later Tag on the same control wins; the metric
// step relies on this to overwrite three US texts.
void Tag(QWidget* control, const char* text) {
    // The text is read as UTF-8, so the literals may hold characters beyond ASCII.
    Deref(control).setToolTip(QString::fromUtf8(text));
}

// Copies the text the source has at this moment, not a link to it: a Copy run before its source is
// tagged, or before the metric overwrite, keeps the older text, so the order of the steps below
// matters.
void Copy(QWidget* to, const QWidget* from) {
    Deref(to).setToolTip(Deref(from).toolTip());
}

// Shared by the pipe-class lists before and after the valve and of the manifold; the lateral pipe
// class has its own literal, so editing this text does not change that one.
constexpr const char* kPipeClass = "Choose from the list of standard pipe classes and schedules.";
// Shared by both transport-pipe size lists, before and after the valve.
constexpr const char* kTransportSize =
    "The nominal diameter of the transport pipe.  Choose from the list of standard sizes.";

} // namespace

// Every call sets the US texts of all inputs first and the metric ones after, so calling it again
// after MetricFlag changes leaves every tag, captions and static-head copies included, in the
// current unit wording.
void SetHelpTags(MainWindowControls& w) {
    // 1. Start tab.
    Tag(w.pbNew, "Clicking this button clears the current project and loads all default settings.");
    Tag(w.pbOpen, "Clicking this button opens a highlighted project from the above list.");
    Tag(w.pbBrowse, "Clicking this button lets you browse for a project file to open.");
    Tag(w.rbPressurized(0), "Select whether you are designing a pressurized or non-pressurized system.");
    // The second pressurized button takes the first one's text; both describe the one choice
    // between the two modes.
    Copy(w.rbPressurized(1), w.rbPressurized(0));
    Tag(w.rbProjectType(0),
        "The project type only appears on the printout, and does not have any effect on the calcuations.");
    // All three project-type buttons end up with one text, copied from the first.
    Copy(w.rbProjectType(1), w.rbProjectType(0));
    Copy(w.rbProjectType(2), w.rbProjectType(0));
    Tag(w.efProjectName1,
        "You may enter any text here.  This name provides the default filename when you save a project.");
    Tag(w.efProjectName2, "You may enter any text here.");
    Tag(w.HTMLViewer1, "This area provides news and information from Vemrix.  This requires an internet "
                       "connection to function.");
    Tag(w.lbRecents, "This is a list of the most recent projects you have opened or saved.  You may double "
                     "click an entry to open the file.");

    // 2. Inputs, US wording.
    Tag(w.pmDischSize, "The nominal diameter of the pump discharge assembly piping.");
    Tag(w.efTransLenPreV,
        "The total length of transport pipe from pump discharge assembly to the distribution "
        "valve, or to the manifold if no valve is used.");
    Tag(w.pmTransSizePreV, kTransportSize);
    Tag(w.pmTransPCPreV, kPipeClass);
    Tag(w.pmValveModel,
        "Choose from the list of available automatic distributing valve models.  Note: The last "
        "digit in the model number indicates the number of zones.");
    Tag(w.efTransLenPostV,
        "The total length of transport pipe from the distribution valve to the manifold or "
        "header pipe.  Enter zero if no valve is used.");
    // Same constant as the transport size before the valve: one edit changes both tags and,
    // through step 4, both captions.
    Tag(w.pmTransSizePostV, kTransportSize);
    Tag(w.pmTransPCPostV, kPipeClass);
    Tag(w.efManifoldLength, "Length of header pipe feeding laterals in each zone.");
    Tag(w.pmManifoldSize, "Nominal diameter of the header pipe.  Choose from the list of standard sizes.");
    Tag(w.pmManifoldPC, kPipeClass);
    // Copied unchanged to efManifoldLift2 and stManifoldLift2 below and to stManifoldLift in step
    // 4, so this text is the help of four controls.
    Tag(w.efManifoldLift,
        "The greatest difference in elevation between the liquid level in the pump tank, and "
        "the distribution lateral or discharge point.");
    Tag(w.efLateralsPerCell, "Total number of distribution laterals being fed by a pumping unit (single or "
                             "multiple alternating pumps.)");
    Tag(w.efLateralLength, "Length of each distribution lateral from first to last orifice.  Check that the "
                           "correct number of orifices is displayed in the output.");
    Tag(w.pmLateralSize,
        "Nominal diameter of distribution laterals.  Choose from the list of standard sizes.");
    // Its own literal rather than kPipeClass; step 4 copies it to stLateralPC.
    Tag(w.pmLateralPC, "Choose from the list of standard pipe classes and schedules");
    // US wording; with MetricFlag equal to 1, step 3 overwrites this and the two texts after it,
    // and any other flag value keeps the US text.
    Tag(w.cboOrificeSize,
        "Actual diameter of orifices in distribution laterals.  Typical values range from 1/8\" "
        "to 1/4\".");
    Tag(w.cboOrificeSpacing,
        "Distance between orifices in distribution laterals.  Typical values range from 2 feet "
        "for sand filters up to 6 feet for pressurized drainfields, depending upon soil types "
        "and local regulations.");
    Tag(w.cboResidualHead,
        "Pressure head desired at most distant orifice in distribution lateral.  Typical values "
        "range from 1 foot to 5 feet depending upon orifice size.");
    Tag(w.pmFlowmeter, "The nominal size of the in-line flow meter, if used.");
    // The two newlines leave a blank line between the two sentences in the tooltip.
    Tag(w.efAddon,
        "The total of any losses not already accounted for above.\n\nWhen the Add-on friction head loss "
        "is used, the resulting system curve is approximated using a geometric progression.");
    // Neither add-on input has a pair in the caption table of step 4.
    Tag(w.efAddonLbl, "You may put your own description for the Add-on losses in this box (30 char max).");
    Tag(w.efDesignFlowRate, "The approximate pump flow rate required to meet the system's hydraulic needs.");

    // 3. The metric wording, read only now.
    if (Globals::MetricFlag == 1) {
        // Runs after step 2 so its texts replace the US ones, and before step 4 so the three
        // captions copy the metric wording; it must target the same three controls as the US
        // texts.
        Tag(w.cboOrificeSize,
            "Actual diameter of orifices in distribution laterals.  Typical values range from 3mm "
            "to 6mm.");
        Tag(w.cboResidualHead,
            "Pressure head desired at most distant orifice in distribution lateral.  Typical "
            "values range from 0.30m to 1.5m depending upon orifice size.");
        Tag(w.cboOrificeSpacing,
            "Distance between orifices in distribution laterals.  Typical values range from "
            "0.60m for sand filters up to 1.8m for pressurized drainfields, depending upon "
            "soil types and local regulations.");
    }

    // 4. The inputs' captions.
    const std::pair<QWidget*, QWidget*> inputCaptions[] = {
        {w.stDischSize, w.pmDischSize},
        {w.stTransLenPreV, w.efTransLenPreV},
        {w.stTransSizePreV, w.pmTransSizePreV},
        {w.stTransPCPreV, w.pmTransPCPreV},
        {w.stValveModel, w.pmValveModel},
        {w.stTransLenPostV, w.efTransLenPostV},
        {w.stTransSizePostV, w.pmTransSizePostV},
        {w.stTransPCPostV, w.pmTransPCPostV},
        {w.stManifoldLength, w.efManifoldLength},
        {w.stManifoldSize, w.pmManifoldSize},
        {w.stManifoldPC, w.pmManifoldPC},
        {w.stManifoldLift, w.efManifoldLift},
        {w.stLateralsPerCell, w.efLateralsPerCell},
        {w.stLateralLength, w.efLateralLength},
        {w.stLateralSize, w.pmLateralSize},
        {w.stLateralPC, w.pmLateralPC},
        {w.stOrificeSize, w.cboOrificeSize},
        {w.stOrificeSpacing, w.cboOrificeSpacing},
        {w.stResidualHead, w.cboResidualHead},
        {w.stFlowmeter, w.pmFlowmeter},
        {w.stDesignFlowRate, w.efDesignFlowRate},
    };
    // Each pair is (caption, field) and Copy writes to the first from the second: stOrificeSize
    // gets cboOrificeSize's text, the metric one when MetricFlag is 1. Result below orders them
    // field first.
    for (const auto& [caption, field] : inputCaptions)
        Copy(caption, field);

    // 5. Calculations, then the static heads repeat their inputs.
    struct Result {
        QWidget* field;
        QWidget* caption;
        // Set on field; the caption only ever copies it.
        const char* text;
    };
    // Tags every field of the group first and only then copies to the captions, so each caption
    // gets its own field's new text: stTDH copies efTDH after efTDH is set. Both passes go through
    // the list in the order written.
    const auto tagResults = [](std::initializer_list<Result> results) {
        for (const Result& r : results)
            Tag(r.field, r.text);
        for (const Result& r : results)
            Copy(r.caption, r.field);
    };
    tagResults({
        {w.efOrificeFlowRate, w.stOrificeFlowRate,
         "The flow rate that will be delivered to the most distant orifice in a lateral given the Residual "
         "Head "
         "and Orifice Size specified."},
        {w.efOrificesPerZone, w.stOrificesperZone,
         "The total number of orifices being dosed simultaneously by a single pump during a pump cycle."},
        {w.efActualFlowRate, w.stActualFlowRate,
         "The design flow rate for a zone at the specified Residual Head and Orifice Size."},
        {w.efLinesPerZone, w.stLinesPerZone,
         "The total number of laterals being pressurized simultaneously by a single pump during a pump "
         "cycle.  "
         "Equal to the Number of Laterals per Cell divided by the number of zones per cell."},
        {w.efPercentDiff, w.stPercentDiff,
         "The percent difference in flow rate across the distribution lateral.  This value should not exceed "
         "10 "
         "percent."},
    });
    // The residual head result and its caption repeat the input's tag as it stands after step 3,
    // so both show the metric wording when MetricFlag is 1.
    Copy(w.efResidualHead2, w.cboResidualHead);
    Copy(w.stResidualhead2, w.cboResidualHead);
    // The static lift result and its caption repeat efManifoldLift's tag; that input has no metric
    // text, so both show the US wording in either mode.
    Copy(w.efManifoldLift2, w.efManifoldLift);
    Copy(w.stManifoldLift2, w.efManifoldLift);

    // 6. Friction losses.
    tagResults({
        {w.efLateralHL, w.stLateralHL,
         "The reduction in pressure head accross the length of a distribution lateral."},
        {w.efValveHL, w.stValveHL,
         "The reduction in pressure head due to the flow through an automatic distributing valve."},
        {w.efManifoldHL, w.stManifoldHL,
         "The reduction in pressure head across the length of the distribution manifold."},
        {w.efTransHLPreV, w.stTransHLPreV,
         "The reduction in pressure head across the length of the transport pipe from the pump's discharge "
         "assembly to the distribution valve, or to the manifold if no distribution valve is used."},
        {w.efTransHLPostV, w.stTransHLPostV,
         "The reduction in pressure head across the length of the transport pipe from the distribution valve "
         "to "
         "the distribution manifold."},
        {w.efDischHL, w.stDischHL,
         "The reduction in pressure head due to the flow through the pump's discharge assembly."},
        {w.efFlowmeterHL, w.stFlowmeterHL,
         "The reduction in pressure head due to the flow through the flow meter (optional)."},
        {w.efAddonHL, w.stAddonHL,
         "Any additional head losses which are not already accounted for in the system inputs."},
    });

    // 7. Pipe volumes.
    tagResults({
        {w.efVolTransPreV, w.stVolTransPreV,
         "Volume of the transport line from the pump discharge assembly to the distribution valve, or to the "
         "distribution manifold if no valve is used."},
        {w.efVolTransPostV, w.stVolTransPostV,
         "Volume of the transport line from the distribution valve to the distribution manifold.  Zero if no "
         "valve is used."},
        {w.efVolMan, w.stVolMan, "Volume of the distribution manifold."},
        {w.efVolLat, w.stVolLat, "Volume of all of the laterals in a single zone."},
        {w.efTotalVolPreV, w.stTotalVolPreV,
         "Total volume of the lines before the distribution valve, or total volume off all lines if no "
         "distribution valve is used."},
        {w.efTotalVolPostV, w.stTotalVolPostV,
         "Total volume of the lines after the distribution valve.  Zero if no valve is used."},
    });

    // 8. Pump requirements.
    tagResults({
        {w.efTotalFlowRate, w.stTotalFlowRate,
         "The flow rate required of the pump to satisfy the input design parameters."},
        {w.efTDH, w.stTDH,
         "The sum of the static lift, the desired residual head and the system headlosses."},
    });

    // The add-on caption may be shortened to its one line: its tag leads with the whole caption.
    FitAddonCaption(w);
}

} // namespace kestrolane
