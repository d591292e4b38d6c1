#pragma once

#include "UGraphObjectNormalState.h"
#include "ZufGuiExport.h"

class USlideBlock;

// A slide block at rest: a left-button press starts a drag.
class ZUF_GUI_EXPORT USlideNormalState : public UGraphObjectNormalState
{
public:
    explicit USlideNormalState(USlideBlock* block);
    void MouseLBDown(UMessage* msg) override;

private:
    USlideBlock* m_pBlock;
};
