#pragma once

#include "GaugeworkExport.h"
#include "UUIBuilder.h"

class UGraphObject;

// The form of the "Keen VTI" dialog: its buttons, the
// group of the twelve result boxes and the result label, with the
// buttons' presses and the boxes' toggles bound to the dialog.
class GAUGEWORK_EXPORT UCARPWParameterDlg_UIBuilder : public UUIBuilder
{
public:
    static constexpr int s_nDefaultBtnId = 0x4003;
    static constexpr int s_nGroupBoxId = 0x4001;
    static constexpr int s_nResultLabelId = 0x4002;
    static constexpr int s_nFirstBoxId = 0x4100;

    // The view creator: builds the form into a UCARPWParameterDlg (anything
    // else is reported and left alone) and attaches the builder to it.
    static void Create(UGraphObject* p_owner);

    bool DispatchByName(const char* sz_name) override;
    void BindBuddy(UGraphObject* p_buddy) override;
};
