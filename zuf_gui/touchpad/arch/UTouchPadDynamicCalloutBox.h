#pragma once

#include "UAbstractDynamicCalloutBox.h"
#include "UString.h"
#include "ZufGuiExport.h"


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

    static constexpr int kDefaultArrowOffset = 19;

    const char* GetClassName() const override { return "UTouchPadDynamicCalloutBox"; }
    // The arrow offset of a box made with offset -1: with no arrow name the
    // name becomes "TouchPanel_DropDownBox_Arrow" and the offset 19 (the
    // default arrow's), as for a picture that does not load; else half the
    // picture across its edge plus 6 (0 for the orientations without an
    // arrow).
    static int ArrowOffsetFor(UString& arrowName, Callout_Orientation orientation);
    void InitParam() override;

    int GetTargetInterval() const { return m_nTargetInterval; }
    int GetBorderLineWidth() const { return m_nBorderLineWidth; }
    // The drop-down box or pop-up list the frame stands around; told when
    // the frame goes first (the two are siblings that their layer may free
    // in any order). The owner clears it before it deletes the frame.
    void SetTarget(UGraphObject* owner) { m_pOwner = owner; }

private:
    UGraphObject* m_pOwner = nullptr;
};
