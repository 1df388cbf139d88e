#pragma once
// Two items of a printed page, in device units from the origin of the page's surface:
// - pText: one text anchored at (X, Y baseline) by its alignment; drawn only by Draw.
// - pCanvas: a picture area. Callers draw on its surface g in picture units, Scale (5) per
//   device unit, so a coordinate, size or pen given in device units becomes value x Scale. The
//   drawing is kept as vector operations, not as a raster (a 5x raster at printer resolution
//   would take gigabytes), and Draw replays it into (X, Y, Width, Height) scaled by the page
//   rectangle over the picture size fixed at construction (1/Scale unless the rectangle was
//   changed afterwards). Drawing into g after Draw reaches the page only at the next Draw.
//
// Failures: pText's constructor and Draw and pCanvas's constructor report through the error
// record ("pText-...", "pCanvas-Constructor"); pCanvas::Draw, Pensize and the computed values
// pass failures to their caller (NilObjectException where a surface or printer is missing).

#include "platform/drawing_surface.h"
#include "report/item_rect.h"

#include <QColor>
#include <QString>
#include <memory>

namespace kestrolane {

class Printer;
class ReplayRecorder;

class pText {
public:
    pText(const QString& text, qint64 x, qint64 y, std::shared_ptr<Graphics> g,
          std::shared_ptr<Printer> printer);
    void Draw();

    qint64 TextWidth() const;
    qint64 TextAscent() const;
    double Xinches() const;
    void Xinches(double value);
    double YInches() const;
    void YInches(double value);
    double WidthInches() const;
    void WidthInches(double value);
    double TextWidthInches() const;
    // The line of two names "name / name2" in this text's font, wrapped or shortened to at most
    // two lines within widthInches (FittedNameLine, text_drawing.h), to be drawn with Width 0.
    QString FittedNames(const QString& name, const QString& name2, double widthInches) const;

    QString Text;
    qint64 X = 0;
    qint64 Y = 0;
    qint64 TextAlign = 0; // 0 starts at X, 1 centred on X, 2 ends at X, else at x 0
    QColor TextColor = Qt::black;
    QString TextFont = QStringLiteral("System");
    qint64 TextSize = 9;
    qint64 Width = 0; // wrap width; 0 no wrapping
    bool Condensed = false;
    bool TextBold = false;

private:
    Graphics& G() const;
    double H() const;
    double V() const;
    std::shared_ptr<Graphics> g;
    std::shared_ptr<Printer> mPrinter;
};

class pCanvas {
public:
    pCanvas(const ItemRect& rect, std::shared_ptr<Graphics> pageSurface, std::shared_ptr<Printer> printer);
    void Draw();
    // The pen of g, given in device units.
    void Pensize(qint64 value);

    double Xinches() const;
    void Xinches(double value);
    double YInches() const;
    void YInches(double value);
    double WidthInches() const;
    void WidthInches(double value);
    double HeightInches() const;
    void HeightInches(double value);

    qint64 Width = 0;
    qint64 Height = 0;
    qint64 X = 0;
    qint64 Y = 0;
    std::shared_ptr<Graphics> g; // the picture's surface, Scale units per device unit
    std::shared_ptr<Printer> mPrinter;
    qint64 Scale = 5;
    std::shared_ptr<ReplayRecorder> p; // the picture, as drawing operations
    std::shared_ptr<Graphics> GP;      // the page's surface

private:
    double H() const;
    double V() const;
    qint64 pictureWidth_ = 0;
    qint64 pictureHeight_ = 0;
};

} // namespace kestrolane
