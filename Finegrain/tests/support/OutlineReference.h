#pragma once

// Scan geometries in the keys of the numpy outline reference
// (tests/data/outline_ref.py), the sample frame range they are drawn with,
// and a range that answers fixed values.

#include "NumpyPeer.h"
#include "U2DScanPhysicalRange.h"
#include "UCoordiConvertCoreParam.h"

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
