#pragma once

#include "HaldenExport.h"
#include "UCycleLightingTouchPadButtonSaveSpec.h"

#include <cstdint>

// The saved spec of an expandable cycle lighting button: also its sub
// function id.
class HALDEN_EXPORT UExpandCycleLightingTouchPadButtonSaveSpec : public UCycleLightingTouchPadButtonSaveSpec
{
public:
    UExpandCycleLightingTouchPadButtonSaveSpec(int x, int y, int width, int height, int funcId, int subFuncId);
    UExpandCycleLightingTouchPadButtonSaveSpec(const UExpandCycleLightingTouchPadButtonSaveSpec& other);
    UExpandCycleLightingTouchPadButtonSaveSpec& operator=(const UExpandCycleLightingTouchPadButtonSaveSpec& other);
    ~UExpandCycleLightingTouchPadButtonSaveSpec() override;

    // A new spec of this class with every field, the search path included.
    UCtrlSaveSpec* Clone() const override;

    int GetSubFuncId() const { return m_nSubFuncId; }

private:
    int32_t m_nSubFuncId;
};
