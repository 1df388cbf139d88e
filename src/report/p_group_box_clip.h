#pragma once
// pGroupBoxClip: a titled frame on a printed page, like a group box: a border whose top edge is
// broken by the title, and a clipped surface for the inside. Device units; the box's place is
// fixed at construction (its surface is the page's, clipped to the box, origin at its corner).
//
// Failures: the constructor, Draw and Clip report through the error record under
// "pGroupBoxClip-..." (Clip then answers null); the computed values pass failures to their reader.

#include "platform/drawing_surface.h"
#include "report/item_rect.h"

#include <QColor>
#include <QString>
#include <memory>

namespace kestrolane {

class Printer;

class pGroupBoxClip {
public:
    pGroupBoxClip(const QString& title, const ItemRect& rect, const std::shared_ptr<Graphics>& pageSurface,
                  std::shared_ptr<Printer> printer);
    void Draw();
    // The inside below the title line, inset by Pad; a new surface at each call.
    std::shared_ptr<Graphics> Clip();

    double YInches() const;
    void YInches(double value);
    double Xinches() const;
    void Xinches(double value);
    double WidthInches() const;
    void WidthInches(double value);
    double HeightInches() const;
    void HeightInches(double value);

    qint64 Width = 0;
    qint64 Height = 0;
    qint64 Border = 1;
    qint64 Pad = 0;
    QString Title;
    qint64 X = 0;
    qint64 Y = 0;
    QString TextFont = QStringLiteral("System");
    qint64 TextSize = 9;
    QColor TextColor = Qt::black;
    QColor BorderColor = Qt::black;
    qint64 TextAlign = 0; // 0 left, 1 centred, 2 right, else at 0

protected:
    qint64 TitleWidth() const;
    qint64 TitleLeft() const;
    qint64 TitleHeight() const;

private:
    Graphics& G() const;
    double H() const;
    double V() const;
    std::unique_ptr<Graphics> g;
    std::shared_ptr<Printer> mPrinter;
};

} // namespace kestrolane
