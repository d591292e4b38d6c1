#pragma once

#include "GaugeworkExport.h"
#include "UMeasCodes.h"
#include "UPoint.h"

#include <cstdint>
#include <vector>

class UBasicControllerInterface;

// The description of one ruler, as ruler controllers and the measurement
// views hand it to rulers and their calculators. Copies copy every field;
// the channel name and the owner are not the record's.
class GAUGEWORK_EXPORT URulerInfo
{
public:
    static constexpr int32_t s_nNoRulerType = 255;

    // The value meaning is among the output items.
    bool CheckResultType(int32_t n_meaning) const;
    // The ruler types drawn turned with the image.
    bool NeedRotation() const;

    int32_t m_nRulerId = 0;
    RULER_TYPE m_eRulerType = static_cast<RULER_TYPE>(s_nNoRulerType);
    const char* m_szChannelName = "";
    int16_t m_nChannel = 0;
    uint32_t m_nColor = 0xFFFFFF;
    std::vector<int32_t> m_vecOutputItem;
    // The controller that drives the ruler; rulers reach it only through
    // this interface.
    UBasicControllerInterface* m_pOwner = nullptr;
    // Where the cursor goes when m_bPlaceCursor is set.
    UPoint m_cursorPoint;
    bool m_bPlaceCursor = false;
    // The ruler is a copy of the remembered colour-pixel region.
    bool m_bCopy = false;
    bool m_bMerge = true;
    int32_t m_nHRCycle = 0;
    // The ruler controller's construction parameter.
    int32_t m_nControllerParam = 0;
    // Control-point limits of trace splines and of Zuvavir trace splines.
    int32_t m_nTraceCtrlPointLimit = 0;
    int32_t m_nAutoTraceCtrlPointLimit = 0;
};
