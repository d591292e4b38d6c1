#pragma once

#include "GaugeworkExport.h"
#include "UUIBuilder.h"

class UGraphObject;

// The form of the LVOT diameter dialog: the name and unit labels, the
// diameter edit and the OK and Cancel buttons, with the presses bound to
// the dialog.
class GAUGEWORK_EXPORT UMeasKeenVTILVOTDiamInputDlg_UIBuilder : public UUIBuilder
{
public:
    static constexpr int s_nEditId = 0x4001;

    // The view creator: builds the form into a UMeasKeenVTILVOTDiamInputDlg
    // (anything else is reported and left alone) and attaches the builder.
    static void Create(UGraphObject* p_owner);

    bool DispatchByName(const char* sz_name) override;
    void BindBuddy(UGraphObject* p_buddy) override;
};
