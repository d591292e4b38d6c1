#pragma once

// One measurement request of the vessel quality analysis: which line, its
// points and what to call when the image side has measured it.

#include "GaugeworkExport.h"

#include <cstdint>
#include <functional>
#include <vector>

class GAUGEWORK_EXPORT UMeasAurelMSCQADoMeasContext
{
public:
    UMeasAurelMSCQADoMeasContext() = default;
    UMeasAurelMSCQADoMeasContext(const UMeasAurelMSCQADoMeasContext&) = default;
    UMeasAurelMSCQADoMeasContext& operator=(const UMeasAurelMSCQADoMeasContext&) = default;
    // A moved-from request has no callback left (std::function alone does
    // not promise that), so it can never answer twice.
    UMeasAurelMSCQADoMeasContext(UMeasAurelMSCQADoMeasContext&& other) noexcept;
    UMeasAurelMSCQADoMeasContext& operator=(UMeasAurelMSCQADoMeasContext&& other) noexcept;
    ~UMeasAurelMSCQADoMeasContext() = default;

    int32_t m_nId = -1;
    std::vector<int32_t> m_vecPoints;
    std::function<void()> m_fnDone;
};
