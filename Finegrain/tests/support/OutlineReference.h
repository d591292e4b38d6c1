#pragma once

// Scan geometries in the keys of the numpy outline reference
// (tests/data/outline_ref.py), the sample frame range they are drawn with,
// a range that answers fixed values, and the tools that compare drawn points
// with the reference's outlines.

#include "NumpyPeer.h"
#include "U2DScanPhysicalRange.h"
#include "UCoordiConvertCoreParam.h"
#include "UPointExport.h"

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
        c.SetDispPointRange(p1, p0);
        return c;
    }
    std::string Keys() const
    {
        std::ostringstream o;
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
    void Accept(int16_t x, int16_t y, bool) override { points.emplace_back(x, y); }
    std::vector<std::pair<int, int>> points;
};

// Distance from (px, py) to the segment s = x0 y0 x1 y1.
inline double DistanceToSegment(double px, double py, const double* s)
{
    const double dx = s[2] - s[0], dy = s[3] - s[1];
    const double len2 = dx * dx + dy * dy;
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
