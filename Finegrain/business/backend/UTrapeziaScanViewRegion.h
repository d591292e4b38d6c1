#pragma once

#include "ULine.h"
#include "UMultiLineSegment.h"
#include "UScanViewRegion.h"

// The sample frame of a trapezoidal (or other) image: straight side edges
// and top and bottom edges that follow their depth in chords of about six
// pixels.
class UTrapeziaScanViewRegion : public UScanViewRegion {
public:
    UTrapeziaScanViewRegion() : UScanViewRegion(kTypeTrapezium) {}

    std::vector<UShape*> GetShapes() override { return {&mLeft, &mRight, &mTop, &mBottom}; }
    void Build(UCoordiConvert* convert, U2DScanPhysicalRange* range, UCoordiConvert* clip) override;
    bool HitTest(const UPoint& point) override { return InsideScanRange(point); }

    const ULine& GetLeft() const { return mLeft; }
    const ULine& GetRight() const { return mRight; }
    const UMultiLineSegment& GetTop() const { return mTop; }
    const UMultiLineSegment& GetBottom() const { return mBottom; }

private:
    // The chords along sample depth `depth` from line ls to line le, whose
    // straight chord measures `chord` pixels.
    static void FollowDepth(const UCoordiConvert& convert, double ls, double le, double depth, float chord,
                            UMultiLineSegment& edge);

    ULine mLeft;
    ULine mRight;
    UMultiLineSegment mTop;
    UMultiLineSegment mBottom;
};
