#pragma once

#include "GaugeworkExport.h"
#include "UUIBuilder.h"

class UGraphObject;

// The form of the RAP dialog: the OK and Cancel buttons and the group of
// the four pressure choices and the typed one, with the presses and the
// group's choice changes bound to the dialog.
class GAUGEWORK_EXPORT URAPMenuInputDlg_UIBuilder : public UUIBuilder
{
public:
    static constexpr int s_nGroupBoxId = 0x4001;
    static constexpr int s_nFirstChoiceId = 0x4101;

    // The view creator: builds the form into a URAPMenuInputDlg (anything
    // else is reported and left alone) and attaches the builder to it.
    static void Create(UGraphObject* p_owner);

    bool DispatchByName(const char* sz_name) override;
    void BindBuddy(UGraphObject* p_buddy) override;
};
