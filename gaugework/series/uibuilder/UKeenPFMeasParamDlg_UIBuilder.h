#pragma once

#include "GaugeworkExport.h"
#include "UUIBuilder.h"

class UGraphObject;

// The form of the pelvic-floor result dialog (UKeenPFMeasParamDlg): its OK and Cancel
// buttons and its rest and Valsalva groups of result boxes, with the buttons' presses and the
// boxes' toggles bound to the dialog.
class GAUGEWORK_EXPORT UKeenPFMeasParamDlg_UIBuilder : public UUIBuilder
{
public:
    static constexpr int s_nFirstBoxId = 0x4100;
    static constexpr int s_nRestGroupId = 0x4001;
    static constexpr int s_nValsGroupId = 0x4002;
    static constexpr int s_nFirstValsBoxId = 0x4200;

    // The view creator: builds the form into a UKeenPFMeasParamDlg (anything else is
    // reported and left alone) and attaches the builder to it.
    static void Create(UGraphObject* p_owner);

    bool DispatchByName(const char* sz_name) override;
    void BindBuddy(UGraphObject* p_buddy) override;
};
