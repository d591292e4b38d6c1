#pragma once

#include "GaugeworkExport.h"
#include "UKeenFLCParamSettingDlg.h"
#include "UUIBuilder.h"

class UButton;
class UCheckBox;
class UCtrlAbstractFactory;
class UGraphObject;
class UGroupBox;
class ULabel;
class URadioButton;

// The form of the follicle-measurement settings: the seven setting boxes, the
// two labels, the unit radio buttons and the Save and Cancel buttons,
// with the buttons' presses bound to the dialog.
class GAUGEWORK_EXPORT UKeenFLCParamSettingDlg_UIBuilder : public UUIBuilder
{
public:
    using Layout = void (*)(UKeenFLCParamSettingDlg_UIBuilder* p_builder);

    UKeenFLCParamSettingDlg_UIBuilder();

    // The view creator: builds the form into a UKeenFLCParamSettingDlg
    // (anything else is reported and left alone), which owns the builder.
    static void Create(UGraphObject* p_owner);

    // The form has no pages and binds no buddies.
    bool DispatchByName(const char* sz_name) override;
    void BindBuddy(UGraphObject* p_buddy) override;

    UCtrlAbstractFactory* m_pCtrlFactory;
    UKeenFLCParamSettingDlg* m_pForm;
    // By flag.
    UCheckBox* m_apFlagBox[UMeasKeenFLCSettingData::s_nFlagNum];
    ULabel* m_pResultsLabel;
    ULabel* m_pDiamUnitLabel;
    UGroupBox* m_pGroupBox;
    URadioButton* m_pCmRadio;
    URadioButton* m_pMmRadio;
    UButton* m_pOkBtn;
    UButton* m_pCancelBtn;
    int m_nScreenSizeIndex;
    Layout m_apLayout[1];

private:
    friend class UFormBuildTools;
    static void Layout0(UKeenFLCParamSettingDlg_UIBuilder* p_builder);
    void Wire();
};
