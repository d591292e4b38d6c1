#pragma once

#include "GaugeworkExport.h"
#include "UKeenPFMeasParamHideDlg.h"
#include "UUIBuilder.h"

class UButton;
class UCheckBox;
class UCtrlAbstractFactory;
class UGraphObject;
class UGroupBox;

// The form of the pelvic-floor result dialog for one state
// (UKeenPFMeasParamHideDlg): its OK and Cancel buttons and its group of
// result boxes, with the buttons' presses and the boxes' toggles bound to
// the dialog. Its buttons and boxes pair with those of another form of the
// dialog by role.
class GAUGEWORK_EXPORT UKeenPFMeasParamHideDlg_UIBuilder : public UUIBuilder
{
public:
    using Layout = void (*)(UKeenPFMeasParamHideDlg_UIBuilder* p_builder);

    UKeenPFMeasParamHideDlg_UIBuilder();

    // The view creator: builds the form into a UKeenPFMeasParamHideDlg
    // (anything else is reported and left alone), which owns the builder.
    static void Create(UGraphObject* p_owner);

    // The form has no pages.
    bool DispatchByName(const char* sz_name) override;
    // OK, Cancel, then the boxes; the group box is not paired.
    void BindBuddy(UGraphObject* p_buddy) override;

    UCtrlAbstractFactory* m_pCtrlFactory;
    UKeenPFMeasParamHideDlg* m_pForm;
    UButton* m_pOkBtn;
    UButton* m_pCancelBtn;
    UGroupBox* m_pGroupBox;
    // By flag.
    UCheckBox* m_apBox[UKeenPFMeasParamHideDlg::s_nFlagNum];
    int m_nScreenSizeIndex;
    Layout m_apLayout[1];

private:
    friend class UFormBuildTools;
    static void Layout0(UKeenPFMeasParamHideDlg_UIBuilder* p_builder);
    void Wire();
};
