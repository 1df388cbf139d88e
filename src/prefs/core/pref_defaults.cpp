/*
 * Fills the two preference records with factory default texts: element 0 takes the US texts and
 * element 1 the metric ones. Each table pairs a PrefType member with both of its texts,
 * assignSection writes one table for the chosen units, and Setup_PrefDefaults chooses the sections
 * and runs all of its writing inside Err::Guard.
 */
#include "prefs/core/pref_defaults.h"

#include "model/error_reporting.h"
#include "model/runtime_exception.h"

namespace kestrolane::Globals {

namespace Err = ErrorReportingProperties;

namespace {
// One default: the QString member of PrefType it sets, and its text for the US record and for the
// metric record.
struct DefaultText {
    QString PrefType::*field;
    const char* us;
    const char* metric;
};

// Pressurized inputs, in the order of assignment.
const DefaultText kPressurized[] = {
    {&PrefType::DischSize, "2.00", "50"},
    {&PrefType::TransLenPreV, "295", "100"},
    {&PrefType::TransPCPreV, "40", "40"},
    {&PrefType::TransSizePreV, "2.00", "50"},
    {&PrefType::ValveModel, "None", "None"},
    {&PrefType::TransLenPostV, "0", "0"},
    {&PrefType::TransPCPostV, "40", "40"},
    {&PrefType::TransSizePostV, "2.00", "50"},
    {&PrefType::ManifoldLength, "20", "6"},
    {&PrefType::ManifoldPC, "40", "40"},
    {&PrefType::ManifoldSize, "1.25", "32"},
    {&PrefType::ManifoldLift, "5", "1.5"},
    {&PrefType::LateralsPerCell, "24", "24"},
    {&PrefType::LateralLength, "56", "17"},
    {&PrefType::LateralPC, "40", "40"},
    {&PrefType::LateralSize, "1.25", "32"},
    {&PrefType::OrificeSize, "0.125", "3.20"},
    {&PrefType::OrificeSizeStr, "1/8", "3.20"},
    {&PrefType::ResidualHead, "5", "1.50"},
    {&PrefType::OrificeSpacing, "4", "1.20"},
    {&PrefType::Flowmeter, "None", "None"},
    {&PrefType::Addon, "0", "0"},
    {&PrefType::AddonLbl, "'Add-on' Friction Losses", "'Add-on' Friction Losses"},
};

// Non-pressurized inputs, in the order of assignment.
const DefaultText kNonPressurized[] = {
    {&PrefType::NPDischSize, "2.00", "50"},
    {&PrefType::NPTransLenPreV, "295", "100"},
    {&PrefType::NPTransPCPreV, "40", "40"},
    {&PrefType::NPTransSizePreV, "2.00", "50"},
    {&PrefType::NPValveModel, "None", "None"},
    {&PrefType::NPTransLenPostV, "0", "0"},
    {&PrefType::NPTransPCPostV, "40", "40"},
    {&PrefType::NPTransSizePostV, "2.00", "50"},
    {&PrefType::NPDischargeLift, "5.0", "1.5"},
    {&PrefType::NPDesignFlow, "10", "0.63"},
    {&PrefType::NPFlowmeter, "None", "None"},
    {&PrefType::NPAddon, "0.0", "0.0"},
    {&PrefType::NPAddonLbl, "'Add-on' Friction Losses", "'Add-on' Friction Losses"},
};

// Decodes text as UTF-8 and stores it in that member of prefs[element]; the callers here pass only
// 0 or 1.
void assign(std::array<PrefTypePtr, 2>& prefs, int element, QString PrefType::*field, const char* text) {
    Deref(prefs[static_cast<size_t>(element)]).*field = QString::fromUtf8(text);
}

template <size_t N>
void assignSection(std::array<PrefTypePtr, 2>& prefs, const DefaultText (&table)[N], qint64 units) {
    // units -1 runs both loops; units 1 skips this one and writes only element 1's metric texts.
    // Any value other than -1, 0 or 1 writes nothing.
    if (units == -1 || units == 0)
        for (const DefaultText& d : table)
            assign(prefs, 0, d.field, d.us);
    if (units == -1 || units == 1)
        for (const DefaultText& d : table)
            assign(prefs, 1, d.field, d.metric);
}
} // namespace

// A section of -1 runs each block in turn; a value outside -1 to 3 assigns nothing. units affects
// only sections 1 and 2.
void Setup_PrefDefaults(std::array<PrefTypePtr, 2>& prefs, qint64 section, qint64 units) {
    Err::Guard("Global-Setup_PrefDefaults", [&] {
        // The global flags go to element 0 whatever units says, even when units is 1.
        if (section == -1 || section == 0) {
            assign(prefs, 0, &PrefType::Update, "1");
            assign(prefs, 0, &PrefType::MetricFlag, "0");
            assign(prefs, 0, &PrefType::PressurizedFlag, "0");
            assign(prefs, 0, &PrefType::ProjectType, "0");
        }
        if (section == -1 || section == 1) assignSection(prefs, kPressurized, units);
        if (section == -1 || section == 2) assignSection(prefs, kNonPressurized, units);
        // The current coefficient also goes to element 0 only; the lists of coefficient names and
        // values are left as they are.
        if (section == -1 || section == 3) {
            assign(prefs, 0, &PrefType::PipeCoeff_CurrentName, "Default");
            assign(prefs, 0, &PrefType::PipeCoeff_CurrentValue, "150");
        }
    });
}

} // namespace kestrolane::Globals
