#pragma once

#include "UGraphObjectMovingState.h"

class UBitPattern;

// A bit pattern follows every movement dot by dot, and the cursor with it;
// its own boundary is what stays inside the bounds.
class ZUF_GUI_EXPORT UBitPatternMovingState : public UGraphObjectMovingState
{
public:
    UBitPatternMovingState(UBitPattern* pattern, const URect& bounds);
    ~UBitPatternMovingState() override;

    const URect& GetRect() const override;
    void MoveBy(int dx, int dy) override;

private:
    UBitPattern* Pattern() const;
};
