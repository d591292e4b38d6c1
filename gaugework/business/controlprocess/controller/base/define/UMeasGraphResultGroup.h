#pragma once

#include "GaugeworkExport.h"

#include <cstdint>

class UMeasValue;

// The result of a graph measurement (histogram profile, strain curve). The
// six values belong to the record.
class GAUGEWORK_EXPORT UMeasGraphResultGroup
{
public:
    UMeasGraphResultGroup();
    UMeasGraphResultGroup(const UMeasGraphResultGroup& other);
    // The first and second values come along only when the source marks
    // them valid; the others always do.
    UMeasGraphResultGroup& operator=(const UMeasGraphResultGroup& other);
    ~UMeasGraphResultGroup();

    int32_t m_nGroupId = 0;
    int32_t m_nResultWndType = 16;
    UMeasValue* m_pFirstValue = nullptr;
    int16_t m_nChannel = -1;
    bool m_bFirstValueValid = false;
    UMeasValue* m_pSecondValue = nullptr;
    bool m_bSecondValueValid = false;
    int32_t m_nRulerId = -1;
    int32_t m_nMeasId = -1;
    int32_t m_nThirdValuePresent = 0;
    UMeasValue* m_pThirdValue = nullptr;
    UMeasValue* m_pFourthValue = nullptr;
    UMeasValue* m_pFifthValue = nullptr;
    uint32_t m_nDisplayInfo = 0xF0F;
    int32_t m_nSixthValuePresent = 0;
    UMeasValue* m_pSixthValue = nullptr;
    bool m_bNoValidValue = false;
    bool m_bShellOn = false;
    // -1 off or unknown, 1 strain, 2 to 4 shear wave of metric 0 to 2.
    int32_t m_nElastoType = -1;
    // 1 for a group rebuilt from a frame file.
    int32_t m_nLoaded = 0;

private:
    void CopyPlainFields(const UMeasGraphResultGroup& other);
    void FreeValues();
};
