#include "report/core/description_fit.h"

namespace kestrolane {

qsizetype DescriptionsThatFit(const std::vector<qint64>& lines, qint64 room) {
    const auto total = static_cast<qsizetype>(lines.size());
    // The lines the first k descriptions take, blank lines between them included.
    const auto depth = [&lines](qsizetype k) {
        qint64 used = 0;
        for (qsizetype i = 0; i < k; ++i)
            used += (i > 0 ? 1 : 0) + lines[static_cast<std::size_t>(i)];
        return used;
    };
    if (depth(total) <= room) return total;
    // Some are left out: the most that leave a blank line and the counting line below them.
    for (qsizetype shown = total - 1; shown > 0; --shown)
        if (depth(shown) + 2 <= room) return shown;
    return 0;
}

} // namespace kestrolane
