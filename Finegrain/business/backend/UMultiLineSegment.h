#pragma once

#include "ULine.h"
#include "UShape.h"

#include <vector>

// A chain of straight chords drawn as one shape: the point filter set on the
// chain (a dash pattern or a wide pen) applies to every chord, so a style
// runs on across the chords instead of starting again on each.
class UMultiLineSegment : public UShape {
public:
    UMultiLineSegment() = default;
    UMultiLineSegment(const UMultiLineSegment& other);
    UMultiLineSegment& operator=(const UMultiLineSegment& other);
    ~UMultiLineSegment() override = default;

    void AddLine(const ULine& line) { mLines.push_back(line); }
    void Clear() { mLines.clear(); }
    const std::vector<ULine>& GetLines() const { return mLines; }

    void ScanConvert() override;

private:
    std::vector<ULine> mLines;
};
