#include "UKeenBreastMassWindowPage1_UIBuilder.h"

#include "KeenBreastPageLayout.h"
#include "UComboBox.h"
#include "UFormBuildTools.h"
#include "UKeenBreastMassComboBox.h"
#include "UKeenBreastMassWindowPage1.h"
#include "ULabel.h"
#include "UMeasFormMessages.h"

using namespace keen_breast_page;

UKeenBreastMassWindowPage1_UIBuilder::UKeenBreastMassWindowPage1_UIBuilder()
    : m_pCtrlFactory(RudevUrudev::GetDlgCtrlFactory()), m_pForm(nullptr), m_pBgWidget(nullptr),
      m_pWidgetMassAnalyze(nullptr), m_pComboShape(nullptr), m_pLabelShape(nullptr), m_pLabelOrientation(nullptr),
      m_pComboOrientation(nullptr), m_pLabelMargin(nullptr), m_pLabelEchoPattern(nullptr),
      m_pComboEchoPattern(nullptr), m_pLabelPosteriorFeatures(nullptr), m_pComboPosteriorFeatures(nullptr),
      m_pLabelCalcifications(nullptr), m_pComboCalcifications(nullptr), m_pComboMargin(nullptr),
      m_nScreenSizeIndex(0), m_apLayout{&UKeenBreastMassWindowPage1_UIBuilder::Layout0}
{
}

void UKeenBreastMassWindowPage1_UIBuilder::Create(UGraphObject* p_owner)
{
    UFormBuildTools::RunCreator<UKeenBreastMassWindowPage1_UIBuilder, UKeenBreastMassWindowPage1>(
        p_owner, "UKeenBreastMassWindowPage1_UIBuilder");
}

void UKeenBreastMassWindowPage1_UIBuilder::Layout0(UKeenBreastMassWindowPage1_UIBuilder* p_builder)
{
    using T = UFormBuildTools;
    using F = UCtrlAbstractFactory;
    UKeenBreastMassWindowPage1* p_page = p_builder->m_pForm;
    UCtrlAbstractFactory* p_factory = p_builder->m_pCtrlFactory;
    const auto label = [&](const char* sz_name, const char* sz_caption, short n_y) {
        return T::Make(&F::CreateLabel, p_factory, p_builder->m_pWidgetMassAnalyze, sz_name, sz_caption, kX, n_y,
                       kLabelWidth, kLabelHeight);
    };
    const auto combo = [&](const char* sz_name, short n_y) {
        return T::Make(&F::CreateComboBox, p_factory, p_builder->m_pWidgetMassAnalyze, sz_name, nullptr, kX, n_y,
                       kComboWidth, kComboHeight);
    };
    p_page->SetWidth(s_nWidth);
    p_page->SetHeight(s_nHeight);
    p_page->m_pBgWidget = p_builder->m_pBgWidget = T::Construct<UWidget>(p_page, "BgWidget", 0, 0, 320, 511);
    p_page->m_pAnalyzeArea = p_builder->m_pWidgetMassAnalyze =
        T::Construct<UWidget>(p_builder->m_pBgWidget, "WidgetMassAnalyze", 0, 0, 320, 511);
    // Each label stands above its combo box.
    p_page->m_pComboShape = p_builder->m_pComboShape = combo("ComboShape", 30);
    p_page->m_pLabelShape = p_builder->m_pLabelShape = label("LabelShape", "Shape", 0);
    p_page->m_pLabelOrientation = p_builder->m_pLabelOrientation = label("LabelOrientation", "Orientation", 80);
    p_page->m_pComboOrientation = p_builder->m_pComboOrientation = combo("ComboOrientation", 110);
    p_page->m_pLabelMargin = p_builder->m_pLabelMargin = label("LabelMargin", "Margin", 160);
    p_page->m_pLabelEchoPattern = p_builder->m_pLabelEchoPattern = label("LabelEchoPattern", "Echo Pattern", 270);
    p_page->m_pComboEchoPattern = p_builder->m_pComboEchoPattern = combo("ComboEchoPattern", 300);
    p_page->m_pLabelPosteriorFeatures = p_builder->m_pLabelPosteriorFeatures =
        label("LabelPosteriorFeatures", "Posterior features", 350);
    p_page->m_pComboPosteriorFeatures = p_builder->m_pComboPosteriorFeatures = combo("ComboPosteriorFeatures", 380);
    p_page->m_pLabelCalcifications = p_builder->m_pLabelCalcifications =
        label("LabelCalcifications", "Calcifications", 430);
    p_page->m_pComboCalcifications = p_builder->m_pComboCalcifications = T::Construct<UKeenBreastMassComboBox>(
        p_builder->m_pWidgetMassAnalyze, "ComboCalcifications", kX, 460, kComboWidth, kComboHeight);
    p_page->m_pComboMargin = p_builder->m_pComboMargin = T::Construct<UKeenBreastMassComboBox>(
        p_builder->m_pWidgetMassAnalyze, "ComboMargin", kX, 190, kComboWidth, kListHeight);
}

void UKeenBreastMassWindowPage1_UIBuilder::Wire()
{
    for (UComboBox* p_combo : {m_pComboShape, m_pComboOrientation, static_cast<UComboBox*>(m_pComboMargin),
                               m_pComboEchoPattern, m_pComboPosteriorFeatures,
                               static_cast<UComboBox*>(m_pComboCalcifications)})
        if (p_combo != nullptr)
            m_pForm->AppendChildMsgHandler(p_combo->GetId(), MSG_COMBO_SELECTION_CHANGED,
                                           &UKeenBreastMassWindowPage1::OnComboSelChanged);
}

bool UKeenBreastMassWindowPage1_UIBuilder::DispatchByName(const char*) { return false; }

void UKeenBreastMassWindowPage1_UIBuilder::BindBuddy(UGraphObject*) {}
