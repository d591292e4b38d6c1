#pragma once

#include "HaldenExport.h"
#include "UFunCtrlSaveSpec.h"

// The saved place and function of a cycle lighting button during page
// editing.
class HALDEN_EXPORT UCycleLightingTouchPadButtonSaveSpec : public UFunCtrlSaveSpec
{
public:
    UCycleLightingTouchPadButtonSaveSpec(int x, int y, int width, int height, int funcId);
    UCycleLightingTouchPadButtonSaveSpec(const UCycleLightingTouchPadButtonSaveSpec& other);
    UCycleLightingTouchPadButtonSaveSpec& operator=(const UCycleLightingTouchPadButtonSaveSpec& other);
    ~UCycleLightingTouchPadButtonSaveSpec() override;

    // A new spec of this class with every field, the search path included.
    UCtrlSaveSpec* Clone() const override;
};
