#pragma once

#include "UDoShellParam.h"

#include <cstdint>

class UBasicControllerInterface;

// What the measurement layer needs to put or remove the shadow copies of a
// strain region ruler on the other image of a dual display, to mark the
// shadow rulers of a ruler, or to output a shadow's result.
struct UDoShadowParam
{
    // Read by the layer for some requests; the controllers leave it alone.
    int32_t m_nState = 0;
    int32_t m_nRulerId = 0;
    int16_t m_nChannel = 0;
    bool m_bShadowOn = false;
    bool m_bRatioSide = false;
    bool m_bShellOn = false;
    float m_fShellThickness = 0.0f;
    bool m_bHistogram = false;
    int32_t m_nGroupId = 0;
    // Asks the layer to output the shadow's result.
    bool m_bOutput = false;
    // The ruler controller that asks, as the rulers know it; borrowed for
    // the duration of the request.
    UBasicControllerInterface* m_pRulerIdentify = nullptr;
    SpecialPath m_ePath{};
    bool m_bKeepOutput = false;
};
