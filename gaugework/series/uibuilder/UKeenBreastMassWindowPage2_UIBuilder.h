#pragma once

#include "GaugeworkExport.h"
#include "UUIBuilder.h"

class UCmdTouchPadButton;
class UComboBox;
class UCtrlAbstractFactory;
class UGraphObject;
class UKeenBreastMassComboBox;
class UKeenBreastMassWindowPage2;
class ULabel;
class UWidget;

// The form of the second feature page of the breast mass window
// (UKeenBreastMassWindowPage2): the labels and combo boxes of skin changes
// (a multiple-choice list), vascularity and elasticity, and the three
// associated-feature buttons, with every combo change bound to the page.
class GAUGEWORK_EXPORT UKeenBreastMassWindowPage2_UIBuilder : public UUIBuilder
{
public:
    static constexpr short s_nWidth = 320;
    static constexpr short s_nHeight = 520;
    using Layout = void (*)(UKeenBreastMassWindowPage2_UIBuilder* p_builder);

    UKeenBreastMassWindowPage2_UIBuilder();

    // The view creator: builds the form into a UKeenBreastMassWindowPage2
    // (anything else is reported and left alone), which owns the builder.
    static void Create(UGraphObject* p_owner);

    // The form has no pages and binds no buddies.
    bool DispatchByName(const char* sz_name) override;
    void BindBuddy(UGraphObject* p_buddy) override;

    UCtrlAbstractFactory* m_pCtrlFactory;
    UKeenBreastMassWindowPage2* m_pForm;
    // In creation order.
    UWidget* m_pBgWidget;
    UWidget* m_pWidgetMassAnalyze;
    ULabel* m_pLabelSkinChanges;
    UKeenBreastMassComboBox* m_pComboSkinChanges;
    ULabel* m_pLabelVascularity;
    UComboBox* m_pComboVascularity;
    UComboBox* m_pComboElasticity;
    ULabel* m_pLabelAssessment;
    ULabel* m_pLabelAssociatedFeatures;
    UCmdTouchPadButton* m_pWidgetArchitectural;
    UCmdTouchPadButton* m_pWidgetEdema;
    UCmdTouchPadButton* m_pWidgetDuctChanges;
    int m_nScreenSizeIndex;
    Layout m_apLayout[1];

private:
    friend class UFormBuildTools;
    static void Layout0(UKeenBreastMassWindowPage2_UIBuilder* p_builder);
    void Wire();
};
