#pragma once
// pColumn: a titled column of text lines on a printed page, in device units from the origin of
// the page's drawing surface. It draws straight onto the page's shared surface (setting font,
// size, colour and bold before each measure or drawing, restoring nothing) and clips nothing:
// its Height limits nothing. The body is laid out once, by DrawTitle or the first DrawText.
//
// Failures: the constructor and the drawing methods report through the error record under
// "pColumn-..." and return; the computed values pass failures to their reader. A column without
// a surface throws NilObjectException where it needs one; CurrentDepth needs the printer.

#include "platform/drawing_surface.h"
#include "report/item_rect.h"

#include <QColor>
#include <QString>
#include <memory>
#include <optional>

namespace kestrolane {

class Printer;

class pColumn {
public:
    // rect in device units; pad the inset of the body.
    pColumn(const QString& title, const ItemRect& rect, qint64 pad, std::shared_ptr<Graphics> g,
            std::shared_ptr<Printer> printer);

    void DrawTitle();
    void DrawText(const QString& text);
    // As DrawText, wrapped at wrapWidth device units instead of the body's width (a text that
    // must stay clear of the column overlapping this one, or may use an empty one beside it).
    void DrawText(const QString& text, qint64 wrapWidth);
    void NextLine(double lines);
    // The lines text takes in the body (one at least): wrapped at the body's width (or at
    // wrapWidth) in the text font, size and weight now set, as DrawText draws it. Leaves that
    // font on the surface.
    qint64 BodyLines(const QString& text);
    qint64 BodyLines(const QString& text, qint64 wrapWidth);
    // text cut to its first maxLines lines at wrapWidth, the last ending in an ellipsis
    // (text_drawing.h: ShortenedToLines), measured as BodyLines measures.
    QString ShortenedText(const QString& text, qint64 wrapWidth, qint64 maxLines);
    // Depth used so far, in inches: from the top edge to the current line's baseline.
    double CurrentDepth() const;
    // How many body lines, from the one DrawText would draw next, end (descent included) no
    // lower than bottom, device units of the surface, in the text font, size and weight now
    // set; 0 when not even that one does. Leaves that font on the surface.
    qint64 LinesAbove(qint64 bottom);

    QString Title;
    qint64 Width = 0;
    qint64 Pad = 0;
    qint64 TextAlign = 0; // 0 left, 1 centred, 2 right, else at x 0 of the surface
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

protected:
    qint64 LineHeight() const;
    void Clip();
    qint64 TitleHeight() const;
    qint64 TitleLeft() const;
    qint64 TitleWidth() const;
    qint64 BodyLeft = 0;
    qint64 BodyTop = 0;
    qint64 BodyHeight = 0;
    qint64 BodyWidth = 0;

private:
    Graphics& G() const;
    void DrawWrapped(const QString& text, std::optional<qint64> wrapWidth);
    std::shared_ptr<Graphics> g;
    std::shared_ptr<Printer> mPrinter;
};

} // namespace kestrolane
