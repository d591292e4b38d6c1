#pragma once

#include "ULine.h"
#include "UParallelogramRegion.h"

#include <vector>

// The sample frame of a linear image: its four edges as straight lines,
// each drawn once.
class UParallelogramScanViewRegion : public UParallelogramRegion {
public:
    UParallelogramScanViewRegion() : UParallelogramRegion(kTypeParallelogram) {}

    std::vector<UShape*> GetShapes() override;
    void Build(UCoordiConvert* convert, U2DScanPhysicalRange* range, UCoordiConvert* clip) override;
    // Inside the outline or on it.
    bool HitTest(const UPoint& point) override;

    const std::vector<ULine>& GetLines() const { return mLines; }

private:
    std::vector<ULine> mLines;
};
