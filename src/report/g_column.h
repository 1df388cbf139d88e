#pragma once
// gColumn: the picture twin of pColumn, in pixels of any surface. It draws only through clipped
// surfaces: its own rectangle (title and rule, relative to the column) and within it the body
// (lines relative to the body), so nothing leaves the column. The body can be divided into
// side-by-side sub-columns (NextColumn); a text wraps at its sub-column's width (or at the width
// it is given), so it never runs into the sub-column beside it. MaxDepth is the deepest line
// NextLine reached.
//
// Failures: the constructor and the drawing methods report through the error record under
// "gColumn-..." and return; without a target surface each drawing method reports a
// NilObjectException and draws nothing.

#include "platform/drawing_surface.h"
#include "report/item_rect.h"

#include <QColor>
#include <QString>
#include <memory>
#include <optional>

namespace kestrolane {

class gColumn {
public:
    // rect in pixels of target; target may be null (reported).
    gColumn(const ItemRect& rect, const Graphics* target);

    void DrawTitle();
    void DrawText(const QString& text);
    // As DrawText, wrapped at wrapWidth pixels (a text that may use an empty sub-column beside
    // it, or must keep clear of the next one).
    void DrawText(const QString& text, qint64 wrapWidth);
    // The lines text takes wrapped at wrapWidth in the text font, size and weight now set (one at
    // least), as DrawText draws it. Leaves that font on the body's surface.
    qint64 BodyLines(const QString& text, qint64 wrapWidth);
    // text cut to its first maxLines lines at wrapWidth, the last ending in an ellipsis
    // (text_drawing.h: ShortenedToLines), measured as BodyLines measures.
    QString ShortenedText(const QString& text, qint64 wrapWidth, qint64 maxLines);
    void NextLine(double lines);
    void NextColumn(qint64 width);

    qint64 LineHeight() const;
    qint64 CurrentDepth() const { return TitleDepth + CurrentLine; }

    QString Title;
    qint64 Width = 0;
    qint64 Pad = 0;
    qint64 TextAlign = 0;
    qint64 CurrentLine = 0;
    qint64 X = 0;
    qint64 Y = 0;
    qint64 Height = 0;
    QString TextFont = QStringLiteral("System");
    QColor TextColor = Qt::black;
    qint64 TitleLineSize = 1;
    QColor TitleLineColor = Qt::black;
    qint64 TextSize = 9;
    double Spacing = 1.0;
    bool TextBold = false;
    qint64 TitleDepth = 0;
    qint64 ColumnLeft = 0;
    qint64 ColumnWidth = 0;
    qint64 MaxDepth = 0;

protected:
    void Clip();
    qint64 TitleHeight() const;
    qint64 TitleLeft() const;
    qint64 TitleWidth() const;

private:
    Graphics& G() const;
    Graphics& Body() const;
    void DrawWrapped(const QString& text, std::optional<qint64> wrapWidth);
    std::unique_ptr<Graphics> g;
    std::unique_ptr<Graphics> gBody;
};

} // namespace kestrolane
