#pragma once

// The record of a drawer placed with two anchors (callipers, lines): the
// line between them, owned by the record; null while the drawer has no
// line yet.

#include "DrawerShapeInfo.h"
#include "ULine.h"

class OUTLINER_EXPORT TwoAnchorDrawerShapeInfo : public DrawerShapeInfo
{
public:
    TwoAnchorDrawerShapeInfo() = default;
    // Takes a copy of the line.
    explicit TwoAnchorDrawerShapeInfo(const ULine& line);
    TwoAnchorDrawerShapeInfo(const TwoAnchorDrawerShapeInfo&) = delete;
    TwoAnchorDrawerShapeInfo& operator=(const TwoAnchorDrawerShapeInfo&) = delete;
    ~TwoAnchorDrawerShapeInfo() override;

    // Replaces the line (a copy) and the points of the base.
    void SetLine(const ULine& line);

    ULine* m_pLine = nullptr;
};
