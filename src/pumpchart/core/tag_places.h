#pragma once
// Where the chart's pump-name tags go. Each pump's catalogue gives its tag a corner near the end
// of its curve, and the ends of pumps of one series lie close together: drawn where asked, one
// tag would hide another's name. The tags of one chart are placed one after another, each where
// it was asked to be when that is free, else at the nearest free place: moved clear of the tags
// already placed, up or down before sideways, and always inside the plot.
//
// Units are those of the surface the chart is drawn on. A box "covers" another when they share
// more than an edge; two tags placed here keep at least `gap` between them. Nothing throws.

#include <QRectF>

#include <vector>

namespace kestrolane {

class TagPlaces {
public:
    // Tags go inside bounds (the plot) and keep gap (at least 0) from one another.
    TagPlaces(QRectF bounds, double gap);

    // The box the tag asked for at `wanted` takes, which is then taken. With no free place left
    // (a plot too full for every tag), or past the 64th tag, the asked place held inside the plot.
    QRectF Place(const QRectF& wanted);

private:
    bool Free(const QRectF& box);
    QRectF Inside(QRectF box) const;
    QRectF bounds_;
    double gap_;
    std::vector<QRectF> placed_;
    std::size_t lastCover_ = 0; // the tag that last kept a candidate off
};

} // namespace kestrolane
