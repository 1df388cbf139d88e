#pragma once
// The pipe catalogue: for each unit system the built-in pipe classes (indexes 0..5) followed by
// the user's classes, each with its size labels and inside diameters, and the named
// Hazen-Williams friction coefficients (six built in, then the user's).
//
// Inside diameters are held as decimal text: inches in the US set, millimetres in the metric
// set. PipeID always answers inches, or -1 when no class of that name holds the size.
// The name list and the class list of a unit set run in step; so do the coefficient lists.

#include "model/records.h"

#include <QString>
#include <QStringList>
#include <vector>

namespace kestrolane {

class PopupMenu;

class PipeClassType {
public:
    std::vector<PipeTypePtr> USPipeClasses;
    QStringList USPipeNames;
    qint64 USMaxDefaultNames = 0; // index of the last built-in US class: 5
    std::vector<PipeTypePtr> MetricPipeClasses;
    QStringList MetricPipeNames;
    qint64 MetricMaxDefaultNames = 0; // index of the last built-in metric class: 5
    QStringList PipeCoeff_Names;
    QStringList PipeCoeff_Values;
    qint64 MaxDefaultCoeffs = 0; // 0 after construction, 5 once LoadUserCoeff ran

    // Fills the built-in classes and coefficients. Failures go to the error report.
    void Constructor();

    // The menu lists the size labels of the first class of that name in the unit set, or nothing.
    void SetSizeMenu(PopupMenu* menu, const QString& className, qint64 unitFlag);
    // The menu lists every class name of the unit set, built-in classes first.
    void SetPCMenu(PopupMenu* menu, qint64 unitFlag);
    // Replaces (keep false) or extends (keep true) the user classes of the unit set with copies
    // of the given classes; a pair whose inside diameter reads as 0 is left out.
    void LoadUserClasses(const std::vector<PipeTypePtr>& classes, qint64 unitFlag, bool keep);
    // The coefficients become the six built-in pairs followed by the given pairs.
    void LoadUserCoeff(const QStringList& names, const QStringList& values);

    // Inside diameter in inches of a class and size (case-blind), or -1. A failure shows a
    // message and answers -1.
    float PipeID(const QString& className, const QString& size, qint64 unitFlag);

    // The built-in coefficient names and values.
    static const QStringList& DefaultCoeffNames();
    static const QStringList& DefaultCoeffValues();
};

} // namespace kestrolane
