#pragma once

#include "UAbstractDynamicCalloutBox.h"
#include "ZufGuiExport.h"

// The main screen's speech-bubble frame around a drop-down list (its
// target): it floats beside a centre widget (the box that opened the list),
// below it, above it or at its side, and keeps the target inside itself.
class ZUF_GUI_EXPORT UMainSrcDynamicCalloutBox : public UAbstractDynamicCalloutBox
{
public:
    // Made beside the target, in the target's parent, and fitted around it;
    // a null arrow name takes "Dialog_DropDownBox_Arrow".
    UMainSrcDynamicCalloutBox(UGraphObject* target, Callout_Orientation orientation, int offset, int unused,
                              const char* arrowName);
    UMainSrcDynamicCalloutBox(UObject* parent, int id, short x, short y, short width, short height,
                              Callout_Orientation orientation, int offset);
    ~UMainSrcDynamicCalloutBox() override;

    // The interval, arrow margins and border line from the layout
    // information.
    void InitParam() override;

    int GetTargetInterval() const { return m_nTargetInterval; }

private:
    // The widget the box was made around; told when the box goes first.
    UGraphObject* m_pTarget = nullptr;
};
