#pragma once

#include <cstdint>

class UBasicControllerInterface;

// What the measurement layer needs to show or hide the contrast shadow of a
// ruler.
struct UContrastShadowParam
{
    int32_t m_nRulerId = 0;
    int16_t m_nChannel = 0;
    bool m_bShow = false;
    // The ruler controller that asks; borrowed for the request.
    UBasicControllerInterface* m_pRulerIdentify = nullptr;
    int32_t m_nKind = 0;
};
