#pragma once
// Where the chart's pump-name tags go. Each pump's catalogue gives its tag a corner near the end
// of its curve, and the ends of pumps of one series lie close together: drawn where asked, one
// tag would hide another's name. The tags of one chart are placed one after another, each where
// it was asked to be when that is free, else at the nearest free place: moved clear of the tags
// already placed, up or down before sideways, and always inside the plot.
//
// A tag is drawn over the chart's marks (the operating points, the design point), so a place over
// a mark is taken as well: a tag hides no mark while the plot has room for it clear of tags and
// marks. Where it has none, the tag is placed clear of the other tags only, as if there were no
// marks.
//
// Units are those of the surface the chart is drawn on. A box "covers" another when they share
// more than an edge; two tags placed here keep at least `gap` between them, and a tag keeps as
// much from a mark. Nothing throws.

#include <QRectF>

#include <optional>
#include <vector>

namespace kestrolane {

class TagPlaces {
public:
    // Tags go inside bounds (the plot) and keep gap (at least 0) from one another.
    TagPlaces(QRectF bounds, double gap);

    // A mark the tags placed after this call leave in view: the box its paint reaches. Marks past
    // the 32nd, and boxes that are not finite, are not kept clear of: give the one that matters
    // most first.
    void KeepClear(const QRectF& mark);

    // The box the tag asked for at `wanted` takes, which is then taken. With no free place left
    // (a plot too full for every tag), or past the 64th tag, the asked place held inside the plot.
    QRectF Place(const QRectF& wanted);

private:
    bool Free(const QRectF& box, bool marks);
    std::optional<QRectF> Search(const QRectF& asked, bool marks);
    QRectF Inside(QRectF box) const;
    QRectF bounds_;
    double gap_;
    std::vector<QRectF> placed_;
    std::vector<QRectF> marks_;
    std::size_t lastCover_ = 0; // the tag that last kept a candidate off
    std::size_t lastMark_ = 0;  // the mark that last kept a candidate off
};

} // namespace kestrolane
