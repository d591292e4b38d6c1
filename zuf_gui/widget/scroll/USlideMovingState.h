#pragma once

#include "UGraphObjectMovingState.h"
#include "ZufGuiExport.h"

class USlideBlock;

// A slide block being dragged. Mouse moves become the block's move steps;
// a move to the point any drag passed on last is a repeat and dropped.
class ZUF_GUI_EXPORT USlideMovingState : public UGraphObjectMovingState
{
public:
    USlideMovingState(USlideBlock* block, const URect& bounds);

    void MouseMove(UMessage* msg) override;
    void MouseIn(UMessage* msg) override;
    const URect& GetRect() const override;
    void MoveBy(int dx, int dy) override;

    // The last point a drag passed on, shared by every drag of the process.
    static long long GetLastMovePoint();
    static void ResetLastMovePoint();

private:
    USlideBlock* m_pBlock;
};
