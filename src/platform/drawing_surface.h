#pragma once
// The drawing surface every chart and page routine draws on: a surface of a given width and
// height with its own colour, pen, font and origin, over one of four backends:
// - a widget's paint (the QPainter of its paint event),
// - a QImage (an off-screen picture, 72 dots per inch),
// - a printer page (QPrinter, scaled to 72 units per inch),
// - a recorder that keeps every operation with the state it was drawn in (tests read it).
// The same routine therefore draws the screen chart, the printed report and the exported picture.
//
// Units: surface units. Off-screen pictures and printed pages use 72 units per inch, and a
// font's size is always its size in surface units (a 9-point caption is 9 units high), so text
// measures the same on every backend. Fonts are unhinted, so text measures the same under any
// hinting the desktop's font settings choose.
//
// Guarantees:
// - Coordinates are taken as doubles. An operation with any coordinate that is not a finite
//   number draws nothing (it never becomes a pixel position).
// - Clip(x, y, w, h) answers a sub-surface whose origin is (x, y) of this one and which draws
//   nothing outside its w x h rectangle (nor outside this surface's own clip). It shares the
//   backend and starts with a copy of this surface's state; changing its state leaves this
//   surface's state alone.
// - The pen is as wide as the larger of PenWidth and PenHeight, at least 1; lines are drawn
//   without anti-aliasing, with square ends.
// Nothing here throws, except the printer surface's constructor when the printer cannot start.

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPointF>
#include <QRectF>
#include <QString>

#include <memory>
#include <optional>
#include <vector>

class QPainter;
class QPrinter;

namespace kestrolane {

// The state an operation is drawn with.
struct SurfaceState {
    QColor ForeColor = Qt::black;
    int PenWidth = 1;
    int PenHeight = 1;
    QString TextFont = QStringLiteral("System");
    double TextSize = 0; // surface units; 0 = the default size, 12
    bool Bold = false;
    bool Italic = false;
    bool Underline = false;

    QFont Font() const;
    int Pen() const { return qMax(1, qMax(PenWidth, PenHeight)); }
};

// One drawing operation as the recorder keeps it, in the coordinates of the root surface.
struct RecordedOp {
    enum Kind { Line, Oval, FillOval, Rect, FillRect, Text, Picture };
    Kind kind = Line;
    QPointF a, b; // Line: the two ends
    QRectF rect;  // Oval, FillOval, Rect, FillRect, Picture: the box
    QString text; // Text: the text; a at its first baseline
    QRectF clip;  // the clip it was drawn with
    SurfaceState state;
};

// What a surface draws on. Coordinates are those of the root surface; clip is in the same.
class SurfaceBackend {
public:
    virtual ~SurfaceBackend() = default;
    virtual void DrawLine(const SurfaceState& s, const QRectF& clip, QPointF a, QPointF b) = 0;
    virtual void DrawOval(const SurfaceState& s, const QRectF& clip, const QRectF& box, bool fill) = 0;
    virtual void DrawRect(const SurfaceState& s, const QRectF& clip, const QRectF& box, bool fill) = 0;
    virtual void DrawText(const SurfaceState& s, const QRectF& clip, QPointF baseline,
                          const QString& text) = 0;
    virtual void DrawPicture(const SurfaceState& s, const QRectF& clip, const QRectF& box,
                             const QImage& picture) = 0;
};

// Draws with a QPainter that someone else owns (a paint event's, an image's, a printer's).
// The clip, render hints, pen and brush are handed to the painter only when they differ from
// what it was last given here (a chart is thousands of segments in a few states), so nothing
// else may change them while this backend draws; Forget() makes the next operation set them
// all again (after a new printer sheet).
class PainterBackend : public SurfaceBackend {
public:
    explicit PainterBackend(QPainter& painter) : painter_(painter) {}
    void Forget();
    void DrawLine(const SurfaceState& s, const QRectF& clip, QPointF a, QPointF b) override;
    void DrawOval(const SurfaceState& s, const QRectF& clip, const QRectF& box, bool fill) override;
    void DrawRect(const SurfaceState& s, const QRectF& clip, const QRectF& box, bool fill) override;
    void DrawText(const SurfaceState& s, const QRectF& clip, QPointF baseline, const QString& text) override;
    void DrawPicture(const SurfaceState& s, const QRectF& clip, const QRectF& box,
                     const QImage& picture) override;

private:
    void Prepare(const SurfaceState& s, const QRectF& clip, bool fill);
    void SetClip(const QRectF& clip);
    QPainter& painter_;
    // What the painter holds from here; unset: not known.
    std::optional<QRectF> clip_;
    bool linesHinted_ = false;
    bool textHinted_ = false;
    struct Stroke {
        bool fill;
        QColor colour;
        int width; // 0 for a fill
        bool operator==(const Stroke&) const = default;
    };
    std::optional<Stroke> stroke_;
};

// Keeps every operation; tests read Ops.
class RecordingBackend : public SurfaceBackend {
public:
    std::vector<RecordedOp> Ops;
    void DrawLine(const SurfaceState& s, const QRectF& clip, QPointF a, QPointF b) override;
    void DrawOval(const SurfaceState& s, const QRectF& clip, const QRectF& box, bool fill) override;
    void DrawRect(const SurfaceState& s, const QRectF& clip, const QRectF& box, bool fill) override;
    void DrawText(const SurfaceState& s, const QRectF& clip, QPointF baseline, const QString& text) override;
    void DrawPicture(const SurfaceState& s, const QRectF& clip, const QRectF& box,
                     const QImage& picture) override;
};

class Graphics : public SurfaceState {
public:
    Graphics(std::shared_ptr<SurfaceBackend> backend, int width, int height);

    int Width() const { return width_; }
    int Height() const { return height_; }

    void DrawLine(double x1, double y1, double x2, double y2);
    void DrawOval(double x, double y, double w, double h);
    void FillOval(double x, double y, double w, double h);
    void DrawRect(double x, double y, double w, double h);
    void FillRect(double x, double y, double w, double h);
    // Text with its first baseline at (x, y); each line feed starts a line one TextHeight lower.
    void DrawString(const QString& text, double x, double y);
    void DrawPicture(const QImage& picture, double x, double y, double w, double h);

    // Metrics of the current font, in surface units.
    double StringWidth(const QString& text) const;
    double TextHeight() const; // line height
    double TextAscent() const;

    // A sub-surface at (x, y) of this one, w x h, clipped to it.
    std::unique_ptr<Graphics> Clip(double x, double y, int w, int h) const;

    const std::shared_ptr<SurfaceBackend>& Backend() const { return backend_; }

private:
    bool Finite(std::initializer_list<double> values) const;
    std::shared_ptr<SurfaceBackend> backend_;
    int width_, height_;
    QPointF origin_; // in root coordinates
    QRectF clip_;    // in root coordinates
};

// A widget's paint: the surface over the paint event's painter, the widget's size.
Graphics WidgetSurface(QPainter& painter, int width, int height);

// An off-screen picture at 72 dots per inch, white until drawn on.
class PictureSurface {
public:
    PictureSurface(int width, int height, QImage::Format format = QImage::Format_RGB32);
    ~PictureSurface();
    Graphics& Surface() { return *graphics_; }
    // The picture: ends the drawing; the surface must not be used afterwards.
    QImage Picture();

private:
    QImage image_;
    std::unique_ptr<QPainter> painter_;
    std::unique_ptr<Graphics> graphics_;
};

// A printer page at 72 units per inch: the surface covers the printable area. Throws
// RuntimeException when the printer cannot start (no output file, no device).
class PrinterSurface {
public:
    explicit PrinterSurface(QPrinter& printer);
    ~PrinterSurface();
    Graphics& Surface() { return *graphics_; }
    // The next sheet; the surface is the same object and keeps its size.
    void NextPage();
    // Ends the job and sends its sheets.
    void Finish();

private:
    QPrinter& printer_;
    std::unique_ptr<QPainter> painter_;
    std::unique_ptr<Graphics> graphics_;
};

// A recorder of the given size; Recorder() holds the operations.
class RecordingSurface {
public:
    RecordingSurface(int width, int height);
    Graphics& Surface() { return graphics_; }
    RecordingBackend& Recorder() { return *recorder_; }

private:
    std::shared_ptr<RecordingBackend> recorder_;
    Graphics graphics_;
};

} // namespace kestrolane
