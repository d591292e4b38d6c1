/*
 * Gives one set of scan numbers to both sides of a comparison: Core() turns them into the
 * converter's parameter object, and Keys() writes the same fields as key=value text for the numpy
 * script. A clip geometry wraps an image geometry and adds its line range to both forms.
 * ClippedReference() hands the script the two key texts and the frame range, and returns the
 * numbers it answers. On the drawn side, CollectingExport gathers the converted points and
 * DistanceToSegment() tells how far one lies from a reference segment.
 */
#pragma once

// Scan geometries in the keys of the numpy outline reference
// (tests/data/outline_ref.py), the sample frame range they are drawn with,
// a range that answers fixed values, and the tools that compare drawn points
// with the reference's outlines.

#include "NumpyPeer.h"
#include "U2DScanPhysicalRange.h"
#include "UCoordiConvertCoreParam.h"
#include "UPointExport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <utility>

#include <sstream>
#include <string>
#include <vector>

struct OutlineGeometry {
    const char* label;
    int shape;
    int n;
    double width, radius, angle, extend, gap, steer;
    int wx, wy, ww, wh;
    bool hrev, vrev;
    double zoom;
    int hoff, voff;
    double rot, p0, p1;

    // A field set here must also be written by Keys(), or the two sides draw different images. The
    // keys with a fixed value there, such as linegap=0 and zm=1, have no field and are not set
    // here, so they rely on a newly made parameter object meaning the same.
    UCoordiConvertCoreParam Core() const
    {
        UCoordiConvertCoreParam c;
        c.SetImgShape(shape);
        c.SetTotalScanLineNum(n);
        c.SetProbeWidth(width);
        c.SetProbeRadius(radius);
        c.SetProbeMaxScanAngle(angle);
        c.SetExtendAngle(extend);
        c.SetSampPointGap(gap);
        c.SetEmitSteerAngle(steer);
        c.SetImgWndDispX(wx);
        c.SetImgWndDispY(wy);
        c.SetImgWndWidth(ww);
        c.SetImgWndHeight(wh);
        c.SetImgUserHRev(hrev);
        c.SetImgUserVRev(vrev);
        c.SetImgUserZoomRate(zoom);
        c.SetImgUserHOffset(hoff);
        c.SetImgUserVOffset(voff);
        c.SetImgUserRotateAngle(rot);
        // The end goes first: points 0 to 600 are passed as (600, 0). Both are doubles, so a swap
        // would still compile.
        c.SetDispPointRange(p1, p0);
        return c;
    }
    std::string Keys() const
    {
        std::ostringstream o;
        // Seventeen significant digits bring a double back unchanged when it is read; the stream's
        // default of six could round it. The flags are written as 0 or 1.
        o.precision(17);
        o << "shape=" << shape << ",n=" << n << ",width=" << width << ",radius=" << radius << ",angle=" << angle
          << ",extend=" << extend << ",gap=" << gap << ",steer=" << steer << ",linegap=0,wx=" << wx << ",wy=" << wy
          << ",ww=" << ww << ",wh=" << wh << ",hrev=" << hrev << ",vrev=" << vrev << ",zu=" << zoom
          << ",zm=1,zc=1,zs=1,hoff=" << hoff << ",voff=" << voff << ",topv=0,rot=" << rot << ",crot=0,p0=" << p0
          << ",p1=" << p1;
        return o.str();
    }
};

// Depth start and end (mm), line start and end (mm, or radians on convex
// images).
class FixedRange : public U2DScanPhysicalRange {
public:
    // Takes and keeps the lines before the depths, so the point getters read v[2] and v[3]. Args()
    // keeps this order too.
    FixedRange(double ls, double le, double ds, double de) : U2DScanPhysicalRange(UGUID(0)), v{ls, le, ds, de} {}
    double GetDispPointRange0() override { return v[2]; }
    double GetDispPointRange1() override { return v[3]; }
    double GetDispLineRange0() override { return v[0]; }
    double GetDispLineRange1() override { return v[1]; }
    std::vector<std::string> Args() const
    {
        return {ExactText(v[0]), ExactText(v[1]), ExactText(v[2]), ExactText(v[3])};
    }
    double v[4];
};

inline std::string OutlineScript()
{
    return std::string(TEST_DATA_DIR) + "/outline_ref.py";
}

// Collects the points a shape is converted into, in order.
class CollectingExport : public UPointExport {
public:
    // Points are appended and never cleared here, so a second shape sent to the same object
    // follows the first.
    void Accept(int16_t x, int16_t y, bool) override { points.emplace_back(x, y); }
    std::vector<std::pair<int, int>> points;
};

// Distance from (px, py) to the segment s = x0 y0 x1 y1.
inline double DistanceToSegment(double px, double py, const double* s)
{
    const double dx = s[2] - s[0], dy = s[3] - s[1];
    const double len2 = dx * dx + dy * dy;
    // Clamping keeps the nearest point on the segment: for 0 0 10 0 and the point (13, 4), t is
    // 1.3, cut to 1, and the distance is 5. A segment of no length would divide by zero, so t is 0
    // and the distance is to its start.
    const double t = len2 > 0 ? std::clamp(((px - s[0]) * dx + (py - s[1]) * dy) / len2, 0.0, 1.0) : 0.0;
    return std::hypot(px - (s[0] + t * dx), py - (s[1] + t * dy));
}

// A clip image: a geometry with its displayed line range, in line positions.
struct ClipGeometry {
    OutlineGeometry g;
    double l0, l1;

    UCoordiConvertCoreParam Core() const
    {
        UCoordiConvertCoreParam c = g.Core();
        // End first, as with the point range; reversed clip lines (l0 = 8, l1 = -6) are passed on
        // unsorted.
        c.SetDispLineRange(l1, l0);
        return c;
    }
    std::string Keys() const
    {
        std::ostringstream o;
        o.precision(17);
        o << g.Keys() << ",l0=" << l0 << ",l1=" << l1;
        return o.str();
    }
};

// A linear frame seen through a clip image: label, this image, the clip
// image, the frame range.
struct ClipCase {
    const char* label;
    OutlineGeometry image;
    ClipGeometry clip;
    // Same order as FixedRange's constructor: lines, then depths.
    double ls, le, ds, de;
};

// Values are matched to fields by position, so a field added or moved in OutlineGeometry shifts
// every geometry below.
inline const OutlineGeometry kClippedLinear = {"linear plain", 1, 256, 38.4, 0, 0, 0, 0.1, 0, 0, 0, 800, 600,
                                              false, false, 1, 0, 0, 0, 0, 600};
inline const OutlineGeometry kClippedLinearSteered = {"linear steered", 1, 192, 38.4, 0, 0, 0, 0.075, -12, 10, 20,
                                                      400, 600, false, false, 1.5, 7, -9, 0, 40, 520};
inline const OutlineGeometry kNarrowClip = {"narrow", 1, 128, 19.2, 0, 0, 0, 0.1, 0, 100, 50, 400, 300,
                                     false, false, 1, 0, 0, 0, 0, 300};
inline const OutlineGeometry kWideClip = {"wide", 1, 256, 38.4, 0, 0, 0, 0.1, 0, 0, 0, 640, 480,
                                   false, false, 1, 0, 0, 0, 0, 600};
inline const OutlineGeometry kSteeredClip = {"steered", 1, 160, 24, 0, 0, 0, 0.1, 10, 50, 60, 500, 400,
                                      true, false, 1.2, 3, -2, 0, 0, 350};
// Starts at point 450, which at a gap of 0.1 is 45 mm deep, below a frame that ends at 40 mm.
inline const OutlineGeometry kDeepClip = {"deep", 1, 128, 19.2, 0, 0, 0, 0.1, 0, 100, 50, 400, 300,
                                   false, false, 1, 0, 0, 0, 450, 600};
inline const OutlineGeometry kTrapeziumClip = {"trapezium", 3, 128, 19.2, 0, 0, 0.5, 0.1, 0, 100, 50, 400, 300,
                                        false, false, 1, 0, 0, 0, 0, 300};

inline const OutlineGeometry kTrapezoidClip = {"trapezoid", 2, 128, 19.2, 0, 0, 0.5, 0.1, 0, 100, 50, 400, 300,
                                              false, false, 1, 0, 0, 0, 20, 300};
inline const OutlineGeometry kShallowTrapezoidClip = {"shallow trapezoid", 2, 256, 38.4, 0, 0, 0.3, 0.1, 0, 0, 0,
                                                      640, 480, false, false, 1, 0, 0, 0, 30, 250};

// The labels follow from the numbers. In the first case the clip shows lines -6 to 8 and depths to
// 300 x 0.1 = 30 mm, so a frame of -10 to 12 and 5 to 40 mm sticks out left, right and below. The
// shallow trapezoid spans 3 to 25 mm: depths 2 to 80 pass both ends, 8 to 15 lie within, and 8 to
// 40 are cut at 25.
inline const ClipCase kClipCases[] = {
    {"frame out on three sides", kClippedLinear, {kNarrowClip, -6, 8}, -10, 12, 5, 40},
    {"frame inside the clip", kClippedLinear, {kWideClip, -15, 15}, -10, 12, 5, 40},
    {"both steered", kClippedLinearSteered, {kSteeredClip, -8, 9}, -10, 12, 5, 40},
    {"frame above the clip", kClippedLinear, {kDeepClip, -6, 8}, -10, 12, 5, 40},
    {"clip lines reversed", kClippedLinear, {kNarrowClip, 8, -6}, -10, 12, 5, 40},
    {"trapezium clip keeps the frame", kClippedLinear, {kTrapeziumClip, -6, 8}, -10, 12, 5, 40},
    {"trapezoid clip cuts sides and depths", kClippedLinear, {kTrapezoidClip, -6, 8}, -10, 12, 5, 40},
    {"frame reaches past the trapezoid's depths", kClippedLinear, {kShallowTrapezoidClip, -15, 15}, -10, 12, 2, 80},
    {"frame inside the trapezoid", kClippedLinear, {kShallowTrapezoidClip, -15, 15}, -4, 4, 8, 15},
    {"frame cut at the trapezoid's deep depth", kClippedLinear, {kShallowTrapezoidClip, -15, 15}, -4, 4, 8, 40},
};

inline std::vector<double> ClippedReference(const ClipCase& c)
{
    FixedRange range(c.ls, c.le, c.ds, c.de);
    std::vector<std::string> args = {"clipped", c.image.Keys(), c.clip.Keys()};
    for (const std::string& a : range.Args())
        args.push_back(a);
    std::vector<double> out;
    // A failed run is recorded but does not stop the test, so check the size of the result before
    // indexing it.
    EXPECT_TRUE(RunNumpyScript(OutlineScript(), args, out)) << "the numpy reference failed";
    return out;
}

