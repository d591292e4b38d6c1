#pragma once

#include "GaugeworkExport.h"
#include "UUIBuilder.h"

class UComboBox;
class UCtrlAbstractFactory;
class UGraphObject;
class UKeenBreastMassComboBox;
class UKeenBreastMassWindowPage1;
class ULabel;
class UWidget;

// The form of the first feature page of the breast mass window
// (UKeenBreastMassWindowPage1): the labels and combo boxes of shape,
// orientation, margin, echo pattern, posterior features and
// calcifications, margin and calcifications as multiple-choice lists, with
// every combo change bound to the page.
class GAUGEWORK_EXPORT UKeenBreastMassWindowPage1_UIBuilder : public UUIBuilder
{
public:
    static constexpr short s_nWidth = 326;
    static constexpr short s_nHeight = 511;
    using Layout = void (*)(UKeenBreastMassWindowPage1_UIBuilder* p_builder);

    UKeenBreastMassWindowPage1_UIBuilder();

    // The view creator: builds the form into a UKeenBreastMassWindowPage1
    // (anything else is reported and left alone), which owns the builder.
    static void Create(UGraphObject* p_owner);

    // The form has no pages and binds no buddies.
    bool DispatchByName(const char* sz_name) override;
    void BindBuddy(UGraphObject* p_buddy) override;

    UCtrlAbstractFactory* m_pCtrlFactory;
    UKeenBreastMassWindowPage1* m_pForm;
    // In creation order.
    UWidget* m_pBgWidget;
    UWidget* m_pWidgetMassAnalyze;
    UComboBox* m_pComboShape;
    ULabel* m_pLabelShape;
    ULabel* m_pLabelOrientation;
    UComboBox* m_pComboOrientation;
    ULabel* m_pLabelMargin;
    ULabel* m_pLabelEchoPattern;
    UComboBox* m_pComboEchoPattern;
    ULabel* m_pLabelPosteriorFeatures;
    UComboBox* m_pComboPosteriorFeatures;
    ULabel* m_pLabelCalcifications;
    UKeenBreastMassComboBox* m_pComboCalcifications;
    UKeenBreastMassComboBox* m_pComboMargin;
    int m_nScreenSizeIndex;
    Layout m_apLayout[1];

private:
    friend class UFormBuildTools;
    static void Layout0(UKeenBreastMassWindowPage1_UIBuilder* p_builder);
    void Wire();
};
