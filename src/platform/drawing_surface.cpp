/*
 * Draws lines, shapes, text and pictures through one Graphics front. Graphics keeps the surface
 * state, an origin and a clip, and hands each call to a backend in absolute coordinates.
 * PainterBackend paints with a QPainter and caches the clip, hints and pen or brush it last set,
 * so repeated calls skip setting them again. RecordingBackend keeps each call as a RecordedOp.
 * Each surface owns a painter and a Graphics over it, and drops the Graphics before it ends the
 * painter.
 */
#include "platform/drawing_surface.h"

#include "model/runtime_exception.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPrinter>

#include <cmath>

namespace kestrolane {

namespace {
constexpr double kDefaultTextSize = 12;
// 72 dots per inch in dots per metre, as QImage keeps it.
constexpr int kDotsPerMetre72 = 2835;
} // namespace

// A TextSize of 10.6 rounds to 11 pixels, 0.3 rounds to 0 and is raised to 1, and 0 or less takes
// the default 12.
QFont SurfaceState::Font() const {
    QFont font(TextFont);
    font.setStyleHint(QFont::SansSerif);
    // The size is in surface units whatever the device: a pixel size, never a point size that
    // the device's resolution would scale a second time.
    font.setPixelSize(qMax(1, static_cast<int>(std::lround(TextSize > 0 ? TextSize : kDefaultTextSize))));
    // Advances as the font designs them, whatever hinting the desktop's font settings ask for:
    // full hinting rounds each glyph to whole pixels and makes small type measure wider, so a
    // page or picture laid out under it would wrap and shrink differently.
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setBold(Bold);
    font.setItalic(Italic);
    font.setUnderline(Underline);
    return font;
}

// ---- PainterBackend ----------------------------------------------------------------------------

void PainterBackend::Forget() {
    // Drops every cached setting, so the next draw sets the clip, hints and pen or brush again.
    clip_.reset();
    linesHinted_ = textHinted_ = false;
    stroke_.reset();
}

void PainterBackend::SetClip(const QRectF& clip) {
    // Exactly the same rectangle (QRectF's own == is fuzzy).
    if (clip_ && clip_->x() == clip.x() && clip_->y() == clip.y() && clip_->width() == clip.width() &&
        clip_->height() == clip.height())
        return;
    painter_.setClipRect(clip);
    // Remembering the clip lets consecutive draws under one clip set it only once.
    clip_ = clip;
}

void PainterBackend::Prepare(const SurfaceState& s, const QRectF& clip, bool fill) {
    SetClip(clip);
    // Antialiasing is turned off once for every line and shape; text antialiasing is turned on
    // separately in DrawText.
    if (!linesHinted_) {
        painter_.setRenderHint(QPainter::Antialiasing, false);
        linesHinted_ = true;
    }
    // A fill takes width 0, so two fills of one colour match whatever the pen width. Fill is part
    // of the key because the same colour sets a brush in one case and a pen in the other.
    const Stroke stroke{fill, s.ForeColor, fill ? 0 : s.Pen()};
    if (stroke_ && *stroke_ == stroke) return;
    if (fill) {
        painter_.setPen(Qt::NoPen);
        painter_.setBrush(s.ForeColor);
    } else {
        QPen pen(s.ForeColor);
        pen.setWidth(stroke.width);
        // Square caps carry a line half its width past each end, so lines meeting at a corner
        // leave no notch.
        pen.setCapStyle(Qt::SquareCap);
        pen.setJoinStyle(Qt::MiterJoin);
        painter_.setPen(pen);
        painter_.setBrush(Qt::NoBrush);
    }
    stroke_ = stroke;
}

void PainterBackend::DrawLine(const SurfaceState& s, const QRectF& clip, QPointF a, QPointF b) {
    Prepare(s, clip, false);
    painter_.drawLine(a, b);
}

void PainterBackend::DrawOval(const SurfaceState& s, const QRectF& clip, const QRectF& box, bool fill) {
    Prepare(s, clip, fill);
    painter_.drawEllipse(box);
}

void PainterBackend::DrawRect(const SurfaceState& s, const QRectF& clip, const QRectF& box, bool fill) {
    Prepare(s, clip, fill);
    // fillRect with a colour fills directly and uses neither the brush nor the pen set above.
    if (fill)
        painter_.fillRect(box, s.ForeColor);
    else
        painter_.drawRect(box);
}

void PainterBackend::DrawText(const SurfaceState& s, const QRectF& clip, QPointF baseline,
                              const QString& text) {
    Prepare(s, clip, false);
    if (!textHinted_) {
        painter_.setRenderHint(QPainter::TextAntialiasing, true);
        textHinted_ = true;
    }
    // The font is not cached: it is set on every text call, since the state may change between
    // calls.
    painter_.setFont(s.Font());
    painter_.drawText(baseline, text);
}

void PainterBackend::DrawPicture(const SurfaceState&, const QRectF& clip, const QRectF& box,
                                 const QImage& picture) {
    // A picture needs only the clip; drawImage scales picture into box.
    SetClip(clip);
    painter_.drawImage(box, picture);
}

// ---- RecordingBackend --------------------------------------------------------------------------

void RecordingBackend::DrawLine(const SurfaceState& s, const QRectF& clip, QPointF a, QPointF b) {
    RecordedOp op;
    // Each op copies the whole state, so a later change of colour or font leaves what was recorded
    // unchanged.
    op.kind = RecordedOp::Line;
    op.a = a;
    op.b = b;
    op.clip = clip;
    op.state = s;
    Ops.push_back(op);
}

void RecordingBackend::DrawOval(const SurfaceState& s, const QRectF& clip, const QRectF& box, bool fill) {
    RecordedOp op;
    op.kind = fill ? RecordedOp::FillOval : RecordedOp::Oval;
    op.rect = box;
    op.clip = clip;
    op.state = s;
    Ops.push_back(op);
}

void RecordingBackend::DrawRect(const SurfaceState& s, const QRectF& clip, const QRectF& box, bool fill) {
    RecordedOp op;
    op.kind = fill ? RecordedOp::FillRect : RecordedOp::Rect;
    op.rect = box;
    op.clip = clip;
    op.state = s;
    Ops.push_back(op);
}

void RecordingBackend::DrawText(const SurfaceState& s, const QRectF& clip, QPointF baseline,
                                const QString& text) {
    RecordedOp op;
    op.kind = RecordedOp::Text;
    op.a = baseline;
    op.text = text;
    op.clip = clip;
    op.state = s;
    Ops.push_back(op);
}

void RecordingBackend::DrawPicture(const SurfaceState& s, const QRectF& clip, const QRectF& box,
                                   const QImage&) {
    RecordedOp op;
    // Only where a picture went is recorded; the image itself is not kept.
    op.kind = RecordedOp::Picture;
    op.rect = box;
    op.clip = clip;
    op.state = s;
    Ops.push_back(op);
}

// ---- Graphics ----------------------------------------------------------------------------------

Graphics::Graphics(std::shared_ptr<SurfaceBackend> backend, int width, int height)
    : backend_(std::move(backend)), width_(qMax(0, width)), height_(qMax(0, height)), origin_(0, 0),
      clip_(0, 0, width_, height_) {}

bool Graphics::Finite(std::initializer_list<double> values) const {
    // A call is dropped when there is no backend or any coordinate is NaN or infinite, so such
    // values never reach the painter.
    if (!backend_) return false;
    for (double v : values)
        if (!std::isfinite(v)) return false;
    return true;
}

void Graphics::DrawLine(double x1, double y1, double x2, double y2) {
    if (!Finite({x1, y1, x2, y2})) return;
    backend_->DrawLine(*this, clip_, origin_ + QPointF(x1, y1), origin_ + QPointF(x2, y2));
}

void Graphics::DrawOval(double x, double y, double w, double h) {
    if (!Finite({x, y, w, h})) return;
    backend_->DrawOval(*this, clip_, QRectF(origin_ + QPointF(x, y), QSizeF(w, h)), false);
}

void Graphics::FillOval(double x, double y, double w, double h) {
    if (!Finite({x, y, w, h})) return;
    backend_->DrawOval(*this, clip_, QRectF(origin_ + QPointF(x, y), QSizeF(w, h)), true);
}

void Graphics::DrawRect(double x, double y, double w, double h) {
    if (!Finite({x, y, w, h})) return;
    backend_->DrawRect(*this, clip_, QRectF(origin_ + QPointF(x, y), QSizeF(w, h)), false);
}

void Graphics::FillRect(double x, double y, double w, double h) {
    if (!Finite({x, y, w, h})) return;
    backend_->DrawRect(*this, clip_, QRectF(origin_ + QPointF(x, y), QSizeF(w, h)), true);
}

void Graphics::DrawString(const QString& text, double x, double y) {
    if (!Finite({x, y})) return;
    const QStringList lines = text.split(QLatin1Char('\n'));
    // Each line of the text goes one text height lower. With height 15 and y 20, the baselines are
    // at 20, 35 and 50.
    const double step = TextHeight();
    for (qsizetype n = 0; n < lines.size(); ++n)
        backend_->DrawText(*this, clip_, origin_ + QPointF(x, y + static_cast<double>(n) * step),
                           lines.at(n));
}

void Graphics::DrawPicture(const QImage& picture, double x, double y, double w, double h) {
    if (!Finite({x, y, w, h})) return;
    backend_->DrawPicture(*this, clip_, QRectF(origin_ + QPointF(x, y), QSizeF(w, h)), picture);
}

double Graphics::StringWidth(const QString& text) const {
    // Measured with the same Font() that DrawText sets, so widths match what is drawn.
    return QFontMetricsF(Font()).horizontalAdvance(text);
}

double Graphics::TextHeight() const {
    return QFontMetricsF(Font()).height();
}

double Graphics::TextAscent() const {
    return QFontMetricsF(Font()).ascent();
}

std::unique_ptr<Graphics> Graphics::Clip(double x, double y, int w, int h) const {
    // The copy shares the backend and the state; only its size, origin and clip change.
    auto sub = std::make_unique<Graphics>(*this);
    sub->width_ = qMax(0, w);
    sub->height_ = qMax(0, h);
    // A non-finite offset gives an empty clip, so the sub-surface draws nothing and keeps its
    // parent's origin.
    if (!std::isfinite(x) || !std::isfinite(y)) {
        sub->clip_ = QRectF();
        return sub;
    }
    sub->origin_ = origin_ + QPointF(x, y);
    // The clip only narrows. A 50 x 50 sub-surface at (10, 10) inside a clip of 0..40 gets 10..40
    // on each axis, in absolute coordinates.
    sub->clip_ = clip_.intersected(QRectF(sub->origin_, QSizeF(sub->width_, sub->height_)));
    return sub;
}

Graphics WidgetSurface(QPainter& painter, int width, int height) {
    // The backend paints on the caller's painter, which must stay active while the Graphics is
    // used.
    return Graphics(std::make_shared<PainterBackend>(painter), width, height);
}

// ---- PictureSurface ----------------------------------------------------------------------------

PictureSurface::PictureSurface(int width, int height, QImage::Format format)
    : image_(qMax(1, width), qMax(1, height), format) {
    // 72 dots an inch makes one surface unit one point wherever the image is placed by its
    // resolution.
    image_.setDotsPerMeterX(kDotsPerMetre72);
    image_.setDotsPerMeterY(kDotsPerMetre72);
    // A new QImage's pixels are not initialised; filling gives every picture a white ground.
    image_.fill(Qt::white);
    painter_ = std::make_unique<QPainter>(&image_);
    graphics_ = std::make_unique<Graphics>(std::make_shared<PainterBackend>(*painter_), width, height);
}

PictureSurface::~PictureSurface() {
    // The Graphics goes first, so no draw can reach a painter that has ended.
    graphics_.reset();
    if (painter_ && painter_->isActive()) painter_->end();
}

QImage PictureSurface::Picture() {
    // Ending the painter completes its work before the image is returned. The painter is not begun
    // again, so later calls return the same image.
    if (painter_ && painter_->isActive()) painter_->end();
    return image_;
}

// ---- PrinterSurface ----------------------------------------------------------------------------

PrinterSurface::PrinterSurface(QPrinter& printer) : printer_(printer) {
    painter_ = std::make_unique<QPainter>();
    // A printer that cannot begin makes the constructor throw before any Graphics exists.
    if (!painter_->begin(&printer_))
        throw RuntimeException(QStringLiteral("The printer cannot start printing"));
    // 72 units per inch: the report's constants are made for it.
    const double dotsPerUnit = printer_.resolution() / 72.0;
    painter_->scale(dotsPerUnit, dotsPerUnit);
    // The printable area in points is the page in those same units, truncated to whole units for
    // the Graphics' size.
    const QRectF page = printer_.pageLayout().paintRect(QPageLayout::Point);
    graphics_ = std::make_unique<Graphics>(std::make_shared<PainterBackend>(*painter_),
                                           static_cast<int>(page.width()), static_cast<int>(page.height()));
}

PrinterSurface::~PrinterSurface() {
    // Ends the job if Finish has not run; a second Finish finds the painter inactive and does
    // nothing.
    Finish();
}

void PrinterSurface::NextPage() {
    // Drawing continues on the new page through the same Graphics and painter.
    printer_.newPage();
}

void PrinterSurface::Finish() {
    graphics_.reset();
    if (painter_ && painter_->isActive()) painter_->end();
}

// ---- RecordingSurface --------------------------------------------------------------------------

RecordingSurface::RecordingSurface(int width, int height)
    : recorder_(std::make_shared<RecordingBackend>()), graphics_(recorder_, width, height) {}

} // namespace kestrolane
