#pragma once

// The stored form of a fold line of a number of segments. Its screen
// points are the fold line's corners in drawing order; segment i runs from
// corner i to corner i + 1.

#include "OutlinerExport.h"
#include "UPersistShape.h"
#include "ULine.h"

#include <cstdint>
#include <vector>

class UPoint;

class OUTLINER_EXPORT UFoldLine : public UPersistShape
{
public:
    explicit UFoldLine(int16_t n_line_count);
    int16_t GetLineCount() const { return static_cast<int16_t>(GetParam("line_count")); }
    UShapePersistObject* Clone() const override { return new UFoldLine(*this); }
    bool Load(UGroupParaNode* group, int slot) override;

    // Replaces the corners (screen points) and the segments between them.
    void SetPoints(const std::vector<UPoint>& corners);
    // The number of segments between the corners.
    int16_t GetLineNumber() const { return static_cast<int16_t>(m_vecLines.size()); }
    // Segment i, or null outside 0 .. GetLineNumber() - 1. The segments
    // stay the fold line's and change with its corners.
    ULine* GetLine(int index);

private:
    void RebuildLines();

    std::vector<ULine> m_vecLines;
};
