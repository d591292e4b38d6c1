#pragma once

#include "ULine.h"
#include "UParallelogramRegion.h"

#include <vector>

// The sample frame of a linear image: its four edges as straight lines,
// each drawn once. Given a clip conversion of a linear or trapezoidal
// (shape 2) image, only the part of the frame inside the clip image's area is
// outlined.
class UParallelogramScanViewRegion : public UParallelogramRegion {
public:
    UParallelogramScanViewRegion() : UParallelogramRegion(kTypeParallelogram) {}

    std::vector<UShape*> GetShapes() override;
    void Build(UCoordiConvert* convert, U2DScanPhysicalRange* range, UCoordiConvert* clip) override;
    // Inside the outline or on it.
    bool HitTest(const UPoint& point) override;
    std::vector<EdgePiece> ClipFrameEdges(const UCoordiConvert& area, const double corners[4][2]) const override;

    const std::vector<ULine>& GetLines() const { return mLines; }

private:
    // The frame cut down to the part that the clip image also shows, closed
    // by the clip image's own edges where they run inside this image.
    void BuildClipped(UCoordiConvert& convert, const ScanCorners& c, UCoordiConvert& clip);
    // Adds the line unless one within a pixel at both ends, in the same
    // direction, is already there.
    void AddUnlessNear(const ULine& line);
    // Joins the crossing points on a trapezoidal clip image's shallow or deep
    // depth (pointLo, pointHi), in order of x: straight when level, else by
    // chords that follow the depth.
    void CloseAlongClipDepths(const UCoordiConvert& convert, const UCoordiConvert& clip,
                              const std::vector<EdgePiece>& pieces, double pointLo, double pointHi);

    std::vector<ULine> mLines;
};
