#pragma once

#include <cstdint>

class UMeasTouchPadPagesAssistant;

// One extra measurement page as the touch-menu builder keeps it: its
// assistant (the pages manager's once registered), the manager's id for
// it, and whether the page is not requested.
struct UMeasTouchPageBuildInfo
{
    UMeasTouchPadPagesAssistant* pAssistant = nullptr;
    int32_t nAssistantId = -1;
    bool bClosed = true;
};
