#!/usr/bin/env python3
"""Writes a large pump catalogue in the layout of resources/PumpData.xml, for the benchmarks.

Usage: make_large_catalogue.py OUTPUT [CURVES]   (CURVES defaults to 10000)

The charts hold five curves each, of 6 to 12 points, with shut-off heads from 20 to 250 ft and
flows up to 150 gpm, in tenths as the catalogue stores them. The last chart but one is a heading
for discontinued pumps, and the last chart (five curves) stands behind it, so the pump search
walks all but five curves. The output is the same for the same arguments: the numbers come from
a seeded generator.
"""
import random
import sys

PER_CHART = 5


def curve_points(rng):
    shut_off = rng.uniform(20, 250)            # ft
    max_flow = rng.uniform(15, 150)            # gpm
    exponent = rng.uniform(1.5, 2.0)
    tail = rng.uniform(0.0, 0.12)
    n = rng.randint(6, 12)
    points = []
    for i in range(n):
        q = max_flow * i / (n - 1)
        h = shut_off * (1 - (1 - tail) * (q / max_flow) ** exponent)
        points.append((round(q * 10), round(h * 10)))
    return points


def main():
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    output = sys.argv[1]
    curves = int(sys.argv[2]) if len(sys.argv) > 2 else 10000
    if curves < 2 * PER_CHART or curves % PER_CHART:
        sys.exit("CURVES must be a multiple of %d, at least %d" % (PER_CHART, 2 * PER_CHART))
    rng = random.Random(8)
    charts = curves // PER_CHART
    lines = ['<?xml version="1.0" encoding="UTF-8"?>', "<PumpDataFile>",
             "\t<Version>Version bench-%d</Version>" % curves, "\t<Charts>"]
    serial = 0

    def chart(name, count):
        nonlocal serial
        lines.append('\t\t<Chart name="%s">' % name)
        lines.append("\t\t\t<Name>%s</Name>" % name)
        for key, value in (("Xaxis", 1600), ("Yaxis", 2600), ("Xmajor", 200), ("Ymajor", 200), ("Xminor", 50),
                           ("Yminor", 50), ("MXaxis", 110), ("MYaxis", 800), ("MXmajor", 10), ("MYmajor", 100),
                           ("MXminor", 5), ("MYminor", 20), ("CurveLimitLow", 300), ("CurveLimitHigh", 900),
                           ("NumCurves", count)):
            lines.append("\t\t\t<%s>%d</%s>" % (key, value, key))
        for _ in range(count):
            serial += 1
            pump = "BX-%05d" % serial
            points = curve_points(rng)
            tag = points[len(points) // 2]
            lines.append('\t\t\t<Curve name="%s">' % pump)
            lines.append("\t\t\t\t<Name>%s</Name>" % pump)
            lines.append("\t\t\t\t<TagX>%d</TagX>" % tag[0])
            lines.append("\t\t\t\t<TagY>%d</TagY>" % (tag[1] + 100))
            lines.append("\t\t\t\t<TagMX>%.1f</TagMX>" % (tag[0] * 3.7854118 / 60))
            lines.append("\t\t\t\t<TagMY>%.1f</TagMY>" % ((tag[1] + 100) * 0.3048))
            lines.append("\t\t\t\t<NumPoints>%d</NumPoints>" % len(points))
            lines.append("\t\t\t\t<Description>%s generated pump|Bench curve of %d points</Description>"
                         % (pump, len(points)))
            lines.append("\t\t\t\t<Data>")
            for q, h in points:
                lines.append("\t\t\t\t\t<DataPoint>%d,%d</DataPoint>" % (q, h))
            lines.append("\t\t\t\t</Data>")
            lines.append("\t\t\t</Curve>")
        lines.append("\t\t</Chart>")

    for c in range(charts - 1):
        chart("Bench Series %04d" % (c + 1), PER_CHART)
    chart("Discontinued Bench Pumps", 0)
    chart("Bench Series Legacy", PER_CHART)
    lines += ["\t</Charts>", "</PumpDataFile>", ""]
    with open(output, "w", encoding="utf-8") as f:
        f.write("\n".join(lines))


if __name__ == "__main__":
    main()
