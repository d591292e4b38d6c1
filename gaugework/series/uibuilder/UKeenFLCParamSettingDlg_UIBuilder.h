#pragma once

#include "GaugeworkExport.h"
#include "UUIBuilder.h"

class UGraphObject;

// The form of the follicle-measurement settings: the seven setting boxes, the
// two labels, the unit radio buttons and the Save and Cancel buttons,
// with the buttons' presses bound to the dialog.
class GAUGEWORK_EXPORT UKeenFLCParamSettingDlg_UIBuilder : public UUIBuilder
{
public:
    static constexpr int s_nFirstBoxId = 0x4100;
    static constexpr int s_nGroupBoxId = 0x4001;

    // The view creator: builds the form into a UKeenFLCParamSettingDlg (anything
    // else is reported and left alone) and attaches the builder to it.
    static void Create(UGraphObject* p_owner);

    bool DispatchByName(const char* sz_name) override;
    void BindBuddy(UGraphObject* p_buddy) override;
};
