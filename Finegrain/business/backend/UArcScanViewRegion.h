#pragma once

#include "UAnnulusSector.h"
#include "UScanViewRegion.h"

// The sample frame of a convex image: a sector of the ring about the apex
// between the frame's depths, bounded by its first and last line.
class UArcScanViewRegion : public UScanViewRegion {
public:
    UArcScanViewRegion() : UScanViewRegion(kTypeArc) {}

    std::vector<UShape*> GetShapes() override { return {&mSector}; }
    void Build(UCoordiConvert* convert, U2DScanPhysicalRange* range, UCoordiConvert* clip) override;
    bool HitTest(const UPoint& point) override { return InsideScanRange(point); }

    // What the sector was given by the last Build.
    struct Geometry {
        UPoint centre;
        std::int16_t inner = 0, outer = 0;
        float first = 0, second = 0;
    };
    const Geometry& GetGeometry() const { return mGeometry; }

private:
    UAnnulusSector mSector;
    Geometry mGeometry;
};
