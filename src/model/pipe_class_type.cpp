/*
 * Keeps the pipe catalogue of PipeClassType: a name list and a parallel class list for each unit
 * system, plus parallel coefficient name and value lists. Constructor fills six built-in classes
 * per unit system from one table of sizes and inch diameters, storing the metric diameters as
 * millimetre text, and fills the built-in coefficients. LoadUserClasses and LoadUserCoeff then add
 * the user's entries after the built-in ones, and LoadUserClasses keeps everything up to the
 * MaxDefault index. SetSizeMenu and SetPCMenu copy labels into a PopupMenu, and PipeID looks up
 * one diameter. Work runs inside Err::Guard with a stage number that the lambda raises as it goes.
 */
#include "model/pipe_class_type.h"

#include "model/error_reporting.h"
#include "model/globals.h"
#include "model/number_text.h"
#include "model/popup_menu.h"
#include "model/runtime_exception.h"
#include "model/text_functions.h"

namespace kestrolane {

namespace Err = ErrorReportingProperties;

namespace {

constexpr int kClassCount = 6;
// Position c here is column c of every SizeRow's id array.
const char* const kClassNames[kClassCount] = {"40", "80", "125", "160", "200", "315"};

// One nominal size: US label, metric label and the inside diameter in inches of each class
// ("40", "80", "125", "160", "200", "315"), nullptr where the class lacks the size.
struct SizeRow {
    const char* us;
    const char* metric;
    const char* id[kClassCount];
};
// A class takes only the rows where its column is non-null, so list positions differ between
// classes. Class "125" starts at 1.25 and skips 2.50, so its Size[0] is "1.25", while class "40"
// has "0.50" there.
const SizeRow kSizes[] = {
    {"0.50", "15", {"0.622", "0.546", nullptr, nullptr, nullptr, "0.716"}},
    {"0.75", "20", {"0.824", "0.742", nullptr, nullptr, "0.93", "0.894"}},
    {"1.00", "25", {"1.049", "0.957", nullptr, nullptr, "1.189", "1.121"}},
    {"1.25", "32", {"1.38", "1.278", "1.548", "1.532", "1.502", "1.414"}},
    {"1.50", "40", {"1.61", "1.5", "1.784", "1.754", "1.72", "1.618"}},
    {"2.00", "50", {"2.067", "1.939", "2.229", "2.193", "2.149", "2.023"}},
    {"2.50", "65", {"2.469", "2.323", nullptr, "2.655", "2.601", "2.449"}},
    {"3.00", "80", {"3.068", "2.9", "3.284", "3.23", "3.166", "2.962"}},
    {"3.50", "90", {"3.548", "3.364", "3.754", "3.692", "3.62", "3.408"}},
    {"4.00", "100", {"4.026", "3.826", "4.224", "4.154", "4.072", "3.834"}},
    {"5.00", "125", {"5.047", "4.813", "5.221", "5.135", "5.033", "4.739"}},
    {"6.00", "150", {"6.065", "5.761", "6.217", "6.115", "5.993", "5.643"}},
    {"8.00", "200", {"7.981", "7.625", "8.095", "7.961", "7.805", nullptr}},
    {"10.0", "250", {"10.02", "9.564", "10.088", "9.924", "9.728", nullptr}},
    {"12.0", "300", {"11.938", "11.376", "11.966", "11.77", "11.538", nullptr}},
};

// References into one unit set, so the same code edits either set; it must not outlive the
// PipeClassType.
struct UnitLists {
    std::vector<PipeTypePtr>& classes;
    QStringList& names;
    qint64& maxDefault;
};

// Only 0 selects the US set; any other flag selects the metric one.
UnitLists unitLists(PipeClassType& pc, qint64 unitFlag) {
    if (unitFlag == 0) return {pc.USPipeClasses, pc.USPipeNames, pc.USMaxDefaultNames};
    return {pc.MetricPipeClasses, pc.MetricPipeNames, pc.MetricMaxDefaultNames};
}

} // namespace

const QStringList& PipeClassType::DefaultCoeffNames() {
    static const QStringList names{"Default", "Alt140", "Alt130", "Alt120", "Alt110", "Alt100"};
    return names;
}

const QStringList& PipeClassType::DefaultCoeffValues() {
    static const QStringList values{"150", "140", "130", "120", "110", "100"};
    return values;
}

void PipeClassType::Constructor() {
    Err::Guard("PipeClassType-Constructor", [&](qint64& stage) {
        // Stage 0: the US names and the labels and diameters per class.
        USPipeNames.clear();
        for (const char* name : kClassNames)
            USPipeNames.append(QString::fromLatin1(name));
        // With six names this is 5, the last built-in index.
        USMaxDefaultNames = USPipeNames.size() - 1;
        // Both lists of a class are appended together in table order, which keeps Size[k] and
        // ID[k] paired.
        QStringList usSizes[kClassCount], ids[kClassCount], metricSizes[kClassCount];
        for (const SizeRow& row : kSizes) {
            for (int c = 0; c < kClassCount; ++c) {
                if (!row.id[c]) continue;
                usSizes[c].append(QString::fromLatin1(row.us));
                ids[c].append(QString::fromLatin1(row.id[c]));
            }
        }
        // Stage 1: the US classes.
        stage = 1;
        for (int c = 0; c < kClassCount; ++c) {
            auto pipe = std::make_shared<PipeType>();
            pipe->Name = USPipeNames.at(c);
            pipe->Size = usSizes[c];
            pipe->ID = ids[c];
            USPipeClasses.push_back(pipe);
        }
        // Stage 2: the metric names and labels, row for row with the US sizes.
        stage = 2;
        // Both unit sets use the same class names.
        MetricPipeNames = USPipeNames;
        MetricMaxDefaultNames = MetricPipeNames.size() - 1;
        for (const SizeRow& row : kSizes)
            for (int c = 0; c < kClassCount; ++c)
                if (row.id[c]) metricSizes[c].append(QString::fromLatin1(row.metric));
        // Stage 3 and 4: the metric classes, their inch diameters turned into millimetre texts.
        for (int c = 0; c < kClassCount; ++c) {
            stage = qMax<qint64>(stage, 3);
            auto pipe = std::make_shared<PipeType>();
            pipe->Name = MetricPipeNames.at(c);
            pipe->Size = metricSizes[c];
            pipe->ID = ids[c];
            MetricPipeClasses.push_back(pipe);
            stage = 4;
            // Each metric ID starts as a copy of the inch text and is replaced in place. It is
            // parsed to float first, so the stored millimetre text is the shortest text of a
            // float.
            for (QString& id : pipe->ID) {
                const float inches = static_cast<float>(LeadingNumber(id));
                id = PlainNumberText(Globals::UnitConvert(inches, Globals::kInch, Globals::kMillimetre));
            }
        }
        // Stage 5: the built-in coefficients.
        stage = 5;
        PipeCoeff_Names = DefaultCoeffNames();
        PipeCoeff_Values = DefaultCoeffValues();
    });
}

void PipeClassType::SetSizeMenu(PopupMenu* menu, const QString& className, qint64 unitFlag) {
    // Metric failures report spots 4 to 6 instead of 1 to 3, so the report tells which unit set
    // failed.
    const qint64 base = unitFlag == 0 ? 0 : 3;
    Err::Guard("PipeClass-SetSizeMenu", [&](qint64& spot) {
        // The menu is emptied first, so an unknown class name leaves it empty.
        Deref(menu).DeleteAllRows();
        UnitLists lists = unitLists(*this, unitFlag);
        spot = base + 1;
        for (qint64 i = 0; i < lists.names.size(); ++i) {
            spot = base + 2;
            if (Text::SameText(lists.names.at(i), className)) {
                spot = base + 3;
                // At throws if the class list is shorter than the name list. Returning ends the
                // search at the first match.
                menu->AddRows(Deref(At(lists.classes, i)).Size);
                return;
            }
        }
    });
}

void PipeClassType::SetPCMenu(PopupMenu* menu, qint64 unitFlag) {
    Err::Guard("PipeClass-SetPCMenu", [&](qint64& spot) {
        Deref(menu).DeleteAllRows();
        spot = 1;
        menu->AddRows(unitLists(*this, unitFlag).names);
    });
}

void PipeClassType::LoadUserClasses(const std::vector<PipeTypePtr>& classes, qint64 unitFlag, bool keep) {
    // Metric spots run from 5 to 9, US from 0 to 4.
    const qint64 base = unitFlag == 0 ? 0 : 5;
    Err::Guard("PipeClass-LoadUserClasses", [&](qint64& spot) {
        spot = base;
        UnitLists lists = unitLists(*this, unitFlag);
        // The user classes run from first to last. With six built-in classes and two user classes,
        // first is 6 and last is 7.
        const qint64 first = lists.maxDefault + 1;
        const qint64 last = static_cast<qint64>(lists.classes.size()) - 1;
        if (!keep && first <= last) {
            spot = base + 1;
            // The user classes go in one step, not one at a time from the front of the lists.
            At(lists.classes, first); // throws like the runtime when the lists disagree
            // Both bounds are checked before anything is erased, so a mismatch throws while the
            // lists are still unchanged.
            At(lists.names, static_cast<qsizetype>(last));
            lists.classes.erase(lists.classes.begin() + first, lists.classes.end());
            lists.names.remove(static_cast<qsizetype>(first), static_cast<qsizetype>(last - first + 1));
        }
        spot = base + 2;
        for (const PipeTypePtr& given : classes) {
            const PipeType& source = Deref(given);
            // A fresh record per class, so later changes to the given classes do not reach the
            // catalogue.
            auto entry = std::make_shared<PipeType>();
            lists.classes.push_back(entry);
            spot = base + 3;
            entry->Name = source.Name;
            lists.names.append(source.Name);
            spot = base + 4;
            for (qsizetype j = 0; j < source.Size.size(); ++j) {
                // At throws when ID is shorter than Size. A pair whose diameter reads as 0, such
                // as empty or non-numeric text, is skipped.
                const QString& id = At(source.ID, j);
                if (LeadingNumber(id) != 0) {
                    entry->Size.append(source.Size.at(j));
                    entry->ID.append(id);
                }
            }
        }
    });
}

void PipeClassType::LoadUserCoeff(const QStringList& names, const QStringList& values) {
    Err::Guard("PipeClass-LoadUserCoeff", [&] {
        // Starting again from the built-in pairs keeps repeated calls from piling up user
        // coefficients.
        PipeCoeff_Names = DefaultCoeffNames();
        PipeCoeff_Values = DefaultCoeffValues();
        MaxDefaultCoeffs = PipeCoeff_Names.size() - 1;
        for (qsizetype i = 0; i < names.size(); ++i) {
            // The value is fetched before either list grows, so a short values list throws with
            // the two lists still of equal length.
            const QString& value = At(values, i);
            PipeCoeff_Names.append(names.at(i));
            PipeCoeff_Values.append(value);
        }
    });
}

// Size labels compare as text, so "2" does not find "2.00". For example, US class "40" with size
// "2.00" gives 2.067.
float PipeClassType::PipeID(const QString& className, const QString& size, qint64 unitFlag) {
    try {
        const std::vector<PipeTypePtr>& classes = unitFlag == 0 ? USPipeClasses : MetricPipeClasses;
        for (const PipeTypePtr& pipePtr : classes) {
            const PipeType& pipe = Deref(pipePtr);
            if (!Text::SameText(pipe.Name, className)) continue;
            for (qsizetype k = 0; k < pipe.Size.size(); ++k) {
                if (!Text::SameText(pipe.Size.at(k), size)) continue;
                const float value = static_cast<float>(LeadingNumber(At(pipe.ID, k)));
                if (unitFlag == 0) return value;
                // Metric diameters are held in millimetres and are converted back, so the answer
                // is always in inches.
                return Globals::UnitConvert(value, Globals::kMillimetre, Globals::kInch);
            }
        }
        return -1;
    } catch (const std::exception& e) {
        // Uses its own catch instead of Err::Guard: it shows a message with icon 2 (stop), then
        // answers -1 like a failed lookup.
        Globals::DisplayMessage(QStringLiteral("An error occured in section PipeClass-PipeID:") +
                                    PlainNumberText(Err::ErrorReport_Spot),
                                QString::fromUtf8(e.what()), QStringLiteral("OK"), QString(), QString(), 2,
                                nullptr);
        return -1;
    }
}

} // namespace kestrolane
