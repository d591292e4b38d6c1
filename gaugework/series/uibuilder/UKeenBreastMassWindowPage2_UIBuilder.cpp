#include "UKeenBreastMassWindowPage2_UIBuilder.h"

#include "KeenBreastPageLayout.h"
#include "UCmdTouchPadButton.h"
#include "UComboBox.h"
#include "UFormBuildTools.h"
#include "UKeenBreastMassComboBox.h"
#include "UKeenBreastMassWindowPage2.h"
#include "ULabel.h"
#include "UMeasFormMessages.h"

using namespace keen_breast_page;

namespace
{
constexpr short kFeatureHeight = 41;
} // namespace

UKeenBreastMassWindowPage2_UIBuilder::UKeenBreastMassWindowPage2_UIBuilder()
    : m_pCtrlFactory(RudevUrudev::GetDlgCtrlFactory()), m_pForm(nullptr), m_pBgWidget(nullptr),
      m_pWidgetMassAnalyze(nullptr), m_pLabelSkinChanges(nullptr), m_pComboSkinChanges(nullptr),
      m_pLabelVascularity(nullptr), m_pComboVascularity(nullptr), m_pComboElasticity(nullptr),
      m_pLabelAssessment(nullptr), m_pLabelAssociatedFeatures(nullptr), m_pWidgetArchitectural(nullptr),
      m_pWidgetEdema(nullptr), m_pWidgetDuctChanges(nullptr), m_nScreenSizeIndex(0),
      m_apLayout{&UKeenBreastMassWindowPage2_UIBuilder::Layout0}
{
}

void UKeenBreastMassWindowPage2_UIBuilder::Create(UGraphObject* p_owner)
{
    UFormBuildTools::RunCreator<UKeenBreastMassWindowPage2_UIBuilder, UKeenBreastMassWindowPage2>(
        p_owner, "UKeenBreastMassWindowPage2_UIBuilder");
}

void UKeenBreastMassWindowPage2_UIBuilder::Layout0(UKeenBreastMassWindowPage2_UIBuilder* p_builder)
{
    using T = UFormBuildTools;
    using F = UCtrlAbstractFactory;
    UKeenBreastMassWindowPage2* p_page = p_builder->m_pForm;
    UCtrlAbstractFactory* p_factory = p_builder->m_pCtrlFactory;
    const auto label = [&](const char* sz_name, const char* sz_caption, short n_y) {
        return T::Make(&F::CreateLabel, p_factory, p_builder->m_pWidgetMassAnalyze, sz_name, sz_caption, kX, n_y,
                       kLabelWidth, kLabelHeight);
    };
    const auto combo = [&](const char* sz_name, short n_y) {
        return T::Make(&F::CreateComboBox, p_factory, p_builder->m_pWidgetMassAnalyze, sz_name, nullptr, kX, n_y,
                       kComboWidth, kComboHeight);
    };
    // The window captions the feature buttons once it knows their functions.
    const auto feature = [&](const char* sz_name, short n_y) {
        return T::Construct<UCmdTouchPadButton>(p_builder->m_pWidgetMassAnalyze, sz_name, kX, n_y, kComboWidth,
                                                kFeatureHeight);
    };
    p_page->SetWidth(s_nWidth);
    p_page->SetHeight(s_nHeight);
    p_page->m_pBgWidget = p_builder->m_pBgWidget = T::Construct<UWidget>(p_page, "BgWidget", 0, 10, 320, 491);
    p_page->m_pAnalyzeArea = p_builder->m_pWidgetMassAnalyze =
        T::Construct<UWidget>(p_builder->m_pBgWidget, "WidgetMassAnalyze", 0, 10, 320, 481);
    // The associated features stand on top, the lists below them.
    p_page->m_pLabelSkinChanges = p_builder->m_pLabelSkinChanges = label("Labelskinchanges", "Skin changes", 210);
    p_page->m_pComboSkinChanges = p_builder->m_pComboSkinChanges = T::Construct<UKeenBreastMassComboBox>(
        p_builder->m_pWidgetMassAnalyze, "ComboSkinchanges", kX, 240, kComboWidth, kListHeight);
    p_page->m_pLabelVascularity = p_builder->m_pLabelVascularity = label("LabelVascularity", "Vascularity#1", 310);
    p_page->m_pComboVascularity = p_builder->m_pComboVascularity = combo("Combovascularity", 340);
    p_page->m_pComboElasticity = p_builder->m_pComboElasticity = combo("Comboelasticity", 420);
    p_page->m_pLabelElasticity = p_builder->m_pLabelAssessment =
        label("Labelassessment", "Elasticity assessment", 390);
    p_page->m_pLabelAssociatedFeatures = p_builder->m_pLabelAssociatedFeatures =
        label("LabelAssociatedfeatures", "Associated features", 10);
    p_page->m_pBtnArchitectural = p_builder->m_pWidgetArchitectural = feature("widgetarchitectural", 50);
    p_page->m_pBtnEdema = p_builder->m_pWidgetEdema = feature("widgetedema", 150);
    p_page->m_pBtnDuctChanges = p_builder->m_pWidgetDuctChanges = feature("widgetductchanges", 100);
}

void UKeenBreastMassWindowPage2_UIBuilder::Wire()
{
    for (UComboBox* p_combo : {static_cast<UComboBox*>(m_pComboSkinChanges), m_pComboVascularity, m_pComboElasticity})
        if (p_combo != nullptr)
            m_pForm->AppendChildMsgHandler(p_combo->GetId(), MSG_COMBO_SELECTION_CHANGED,
                                           &UKeenBreastMassWindowPage2::OnComboSelChanged);
}

bool UKeenBreastMassWindowPage2_UIBuilder::DispatchByName(const char*) { return false; }

void UKeenBreastMassWindowPage2_UIBuilder::BindBuddy(UGraphObject*) {}
