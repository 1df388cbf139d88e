#include "report/core/block_fit.h"

namespace kestrolane {

BlockFit FitBlocks(const std::vector<BlockType>& steps, double room,
                   const std::function<ColumnMeasure(const BlockFit&)>& measure) {
    BlockFit fit;
    ColumnMeasure measured;
    for (const BlockType& type : steps) {
        fit.Type = type;
        measured = measure(fit);
        if (measured.Depth <= room) return fit;
    }
    if (steps.empty()) return fit;
    // Still too deep at the smallest type: the longest cells give up a line at a time.
    for (qint64 cap = measured.LongestCell - 1; cap >= 1; --cap) {
        fit.LineCap = cap;
        if (measure(fit).Depth <= room) return fit;
    }
    return fit;
}

} // namespace kestrolane
