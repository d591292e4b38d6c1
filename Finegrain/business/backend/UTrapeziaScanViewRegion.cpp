/*
 * Builds the frame's outline from two straight sides and two depth edges split into short chords,
 * so that those edges can bend with the scan geometry. Build works out the corner pixels and
 * passes each depth edge's straight pixel length to FollowDepth, which sizes its steps by it.
 */
#include "UTrapeziaScanViewRegion.h"

#include "UCoordiConvert.h"

#include <cmath>

void UTrapeziaScanViewRegion::FollowDepth(const UCoordiConvert& convert, double ls, double le, double depth,
                                          float chord, UMultiLineSegment& edge)
{
    UPoint from, to;
    double l = ls;
    // A chord of no length would give an infinite step: then the edge is
    // the one chord from end to end, without working out a step at all.
    if (chord > 0.0f) {
        const double step = (le - ls) * 6.0 / double(chord);
        // When ls equals le the step is 0 and fails this test; the loop below would not advance
        // with it.
        if (std::isfinite(step) && step + 1e-10 <= std::fabs(le - ls)) {
            while (l + step < le + 1e-10) {
                convert.SampleCoordiToPixelDisplayCoordi(l, depth, from);
                convert.SampleCoordiToPixelDisplayCoordi(l + step, depth, to);
                edge.AddLine(ULine(from, to));
                l += step;
            }
        }
    }
    // Ends the edge exactly on le with what the loop left over, or with the whole edge when the
    // loop did not run.
    convert.SampleCoordiToPixelDisplayCoordi(l, depth, from);
    convert.SampleCoordiToPixelDisplayCoordi(le, depth, to);
    edge.AddLine(ULine(from, to));
}

void UTrapeziaScanViewRegion::Build(UCoordiConvert* convert, U2DScanPhysicalRange* range, UCoordiConvert* clip)
{
    (void)clip;
    // FollowDepth only appends, so the chords of an earlier build have to go first.
    mTop.Clear();
    mBottom.Clear();
    if (convert == nullptr || range == nullptr)
        return;
    const ScanCorners c = CornersOf(*convert, *range);
    UPoint p[4];
    CornerPixels(*convert, c, p);
    const UPoint &p0 = p[0], &p1 = p[1], &p2 = p[2], &p3 = p[3];
    mLeft.SetStart(p0);
    mLeft.SetEnd(p2);
    mRight.SetStart(p1);
    mRight.SetEnd(p3);
    FollowDepth(*convert, c.ls, c.le, c.ds, ULine(p0, p1).Length(), mTop);
    FollowDepth(*convert, c.ls, c.le, c.de, ULine(p2, p3).Length(), mBottom);
}
