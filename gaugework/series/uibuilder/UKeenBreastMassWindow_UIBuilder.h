#pragma once

#include "GaugeworkExport.h"
#include "UUIBuilder.h"

class UButton;
class UCmdTouchPadButton;
class UComboBox;
class UCtrlAbstractFactory;
class UGraphObject;
class UKeenBreastMassWindow;
class UKeenBreastMassWindowBG;
class ULabel;
class UWidget;

// The form of the breast mass window (UKeenBreastMassWindow): the breast
// side buttons, the mass list, the position and size labels, the category
// row, the probability labels, the feature area (a form of its own) and
// Confirm and Cancel, with the combo changes and button presses bound to
// the window.
class GAUGEWORK_EXPORT UKeenBreastMassWindow_UIBuilder : public UUIBuilder
{
public:
    static constexpr short s_nWidth = 326;
    static constexpr short s_nHeight = 915;
    using Layout = void (*)(UKeenBreastMassWindow_UIBuilder* p_builder);

    UKeenBreastMassWindow_UIBuilder();

    // The view creator: builds the form into a UKeenBreastMassWindow
    // (anything else is reported and left alone), which owns the builder.
    static void Create(UGraphObject* p_owner);

    // The form has no pages and binds no buddies.
    bool DispatchByName(const char* sz_name) override;
    void BindBuddy(UGraphObject* p_buddy) override;

    UCtrlAbstractFactory* m_pCtrlFactory;
    UKeenBreastMassWindow* m_pForm;
    // In creation order.
    UWidget* m_pBgWidget;
    UWidget* m_pWidgetMassAnalyze;
    UComboBox* m_pComboMassNum;
    UComboBox* m_pComboAssessment;
    ULabel* m_pLabelAssessment;
    UButton* m_pBtnSave;
    UButton* m_pBtnCancel;
    ULabel* m_pLabelOrientation;
    ULabel* m_pLabelMassSize;
    UKeenBreastMassWindowBG* m_pWidgetFeatures;
    ULabel* m_pLabelPossibly;
    ULabel* m_pLabelPossiblyValue;
    UCmdTouchPadButton* m_pRightBreast;
    UCmdTouchPadButton* m_pLeftBreast;
    int m_nScreenSizeIndex;
    Layout m_apLayout[1];

private:
    friend class UFormBuildTools;
    static void Layout0(UKeenBreastMassWindow_UIBuilder* p_builder);
    void Wire();
};
