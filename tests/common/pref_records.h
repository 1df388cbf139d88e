#pragma once
// Pipe classes and preference records that the tests build by hand.

#include "model/records.h"
#include "prefs/core/pref_defaults.h"

#include <QString>
#include <QStringList>
#include <array>
#include <memory>

namespace kestrolane::testing {

// A pipe class with the given sizes and their inside diameters.
inline PipeTypePtr pipeType(const QString& name, const QStringList& sizes, const QStringList& ids) {
    auto p = std::make_shared<PipeType>();
    p->Name = name;
    p->Size = sizes;
    p->ID = ids;
    return p;
}

// Both unit sets' records with the factory values.
inline std::array<PrefTypePtr, 2> factoryRecords() {
    std::array<PrefTypePtr, 2> r{std::make_shared<PrefType>(), std::make_shared<PrefType>()};
    Globals::Setup_PrefDefaults(r, -1, -1);
    return r;
}

} // namespace kestrolane::testing
