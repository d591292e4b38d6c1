#pragma once

#include "UAbstractDynamicCalloutBox.h"
#include "ZufGuiExport.h"

class UTouchPadDropDownBoxCalloutBox;

// The touch panel's speech-bubble frame in the drop-down style around a
// target: the same placement as the main screen's, with the touch-panel
// pictures and layout keys ("Touch_NewCalloutBox_...").
class ZUF_GUI_EXPORT UTouchPadDynamicCalloutBox : public UAbstractDynamicCalloutBox
{
public:
    // Stands next to the target and fits around it; a null arrow name takes
    // "TouchPanel_DropDownBox_Arrow".
    UTouchPadDynamicCalloutBox(UGraphObject* target, Callout_Orientation orientation, int offset, int unused,
                               const char* arrowName);
    UTouchPadDynamicCalloutBox(UObject* parent, int id, short x, short y, short width, short height,
                               Callout_Orientation orientation, int offset);
    ~UTouchPadDynamicCalloutBox() override;

    const char* GetClassName() const override { return "UTouchPadDynamicCalloutBox"; }
    void InitParam() override;

    int GetTargetInterval() const { return m_nTargetInterval; }
    int GetBorderLineWidth() const { return m_nBorderLineWidth; }
    // The drop-down box the frame stands around; told when the frame goes
    // first (the two are siblings that their layer may free in any order).
    void SetTarget(UTouchPadDropDownBoxCalloutBox* box) { m_pBox = box; }

private:
    UTouchPadDropDownBoxCalloutBox* m_pBox = nullptr;
};
