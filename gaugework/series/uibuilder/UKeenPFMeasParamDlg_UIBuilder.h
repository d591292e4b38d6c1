#pragma once

#include "GaugeworkExport.h"
#include "UKeenPFMeasParamDlg.h"
#include "UUIBuilder.h"

class UButton;
class UCheckBox;
class UCtrlAbstractFactory;
class UGraphObject;
class UGroupBox;

// The form of the pelvic-floor result dialog (UKeenPFMeasParamDlg): its OK
// and Cancel buttons and its rest and Valsalva groups of result boxes, with
// the buttons' presses and the boxes' toggles bound to the dialog. Its
// buttons and boxes pair with those of another form of the dialog by role.
class GAUGEWORK_EXPORT UKeenPFMeasParamDlg_UIBuilder : public UUIBuilder
{
public:
    using Layout = void (*)(UKeenPFMeasParamDlg_UIBuilder* p_builder);

    UKeenPFMeasParamDlg_UIBuilder();

    // The view creator: builds the form into a UKeenPFMeasParamDlg (anything
    // else is reported and left alone), which owns the builder.
    static void Create(UGraphObject* p_owner);

    // The form has no pages.
    bool DispatchByName(const char* sz_name) override;
    // OK, Cancel, the rest boxes, then the Valsalva boxes; the two group
    // boxes are not paired.
    void BindBuddy(UGraphObject* p_buddy) override;

    UCtrlAbstractFactory* m_pCtrlFactory;
    UKeenPFMeasParamDlg* m_pForm;
    UButton* m_pOkBtn;
    UButton* m_pCancelBtn;
    UGroupBox* m_pRestGroup;
    UGroupBox* m_pValsGroup;
    // By flag.
    UCheckBox* m_apRestBox[UKeenPFMeasParamDlg::s_nFlagNum];
    UCheckBox* m_apValsBox[UKeenPFMeasParamDlg::s_nFlagNum];
    int m_nScreenSizeIndex;
    Layout m_apLayout[1];

private:
    friend class UFormBuildTools;
    static void Layout0(UKeenPFMeasParamDlg_UIBuilder* p_builder);
    void Wire();
};
