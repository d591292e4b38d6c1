#pragma once

#include "GaugeworkExport.h"

#include <cstdint>

class UMeasValue;

// One ruler output handed to a controller. The value belongs to the record;
// a copy gets a value of its own, so copies and originals may go in any
// order.
class GAUGEWORK_EXPORT UMeasControllerResult
{
public:
    UMeasControllerResult();
    UMeasControllerResult(const UMeasControllerResult& other);
    UMeasControllerResult& operator=(const UMeasControllerResult& other);
    virtual ~UMeasControllerResult();

    int32_t m_nRulerId = 0;
    // Stored and copied for the rulers; the ruler controllers write 0.
    int16_t m_nReserved = 0;
    bool m_bHasValue = false;
    // The ruler output's value meaning; 255 for none.
    int16_t m_nOutputItem = 0;
    int32_t m_nUnit = 0;
    UMeasValue* m_pValue = nullptr;
    int32_t m_nScanMode = 0;
    bool m_bTemporary = false;
};
