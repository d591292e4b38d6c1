#pragma once

#include "GaugeworkExport.h"
#include "UUIBuilder.h"

class UGraphObject;

// The form of the "Auto Spectrum Calculation" dialog: its buttons, the
// group of the nineteen result boxes and the result label, with the
// buttons' presses and the boxes' toggles bound to the dialog.
class GAUGEWORK_EXPORT UPWParameterDlg_UIBuilder : public UUIBuilder
{
public:
    static constexpr int s_nDefaultBtnId = 0x4003;
    static constexpr int s_nGroupBoxId = 0x4001;
    static constexpr int s_nResultLabelId = 0x4002;
    static constexpr int s_nFirstBoxId = 0x4100;

    // The view creator: builds the form into a UPWParameterDlg (anything
    // else is reported and left alone) and attaches the builder to it.
    static void Create(UGraphObject* p_owner);

    bool DispatchByName(const char* sz_name) override;
    void BindBuddy(UGraphObject* p_buddy) override;
};
