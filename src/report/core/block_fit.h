#pragma once
// How the column of value blocks is fitted between its top and its limit (the printed page's
// printable bottom or the logo's top, the exported picture's bottom): every row is kept, legible.
//
// A block's type comes in steps, from the designed one to the smallest still legible (the caller
// lists them: lines closer together, then a smaller type with its lines in proportion). The
// blocks are laid out at the first step at which they fit. When even the last step is too deep,
// the cells (a label, value or unit) that wrap to the most lines are cut to fewer lines, ending
// in an ellipsis, one line at a time, down to one line each: a row is shortened rather than lost.
//
// Sizes are in surface units (points on paper, pixels in pictures). Nothing here throws.

#include <QtGlobal>

#include <functional>
#include <vector>

namespace kestrolane {

// The type of the blocks: title and row sizes and the spacing that multiplies each line's height.
struct BlockType {
    qint64 Title = 0;
    qint64 Row = 0;
    double Spacing = 1.0;
};

// What one layout of the column measures: its depth and the most lines any one cell took.
struct ColumnMeasure {
    double Depth = 0;
    qint64 LongestCell = 1;
};

// A layout of the blocks: the type, and the most lines a cell may take (0: as many as it needs).
struct BlockFit {
    BlockType Type;
    qint64 LineCap = 0;
};

// measure lays the column out at a type and a line cap and answers its depth; room is the depth
// available; steps run from the designed type to the smallest (an empty list fits nothing and
// answers a default BlockFit). The last step with every cell on one line when nothing fits.
BlockFit FitBlocks(const std::vector<BlockType>& steps, double room,
                   const std::function<ColumnMeasure(const BlockFit&)>& measure);

} // namespace kestrolane
