#include "UKeenBreastMassWindow_UIBuilder.h"

#include "UButton.h"
#include "UCmdTouchPadButton.h"
#include "UComboBox.h"
#include "UFormBuildTools.h"
#include "UKeenBreastMassWindow.h"
#include "UKeenBreastMassWindowBG.h"
#include "ULabel.h"
#include "UMeasFormMessages.h"

namespace
{
// The feature area queues its pages' mail for the window.
constexpr int kFeatureMailQueue = 32;
} // namespace

UKeenBreastMassWindow_UIBuilder::UKeenBreastMassWindow_UIBuilder()
    : m_pCtrlFactory(RudevUrudev::GetDlgCtrlFactory()), m_pForm(nullptr), m_pBgWidget(nullptr),
      m_pWidgetMassAnalyze(nullptr), m_pComboMassNum(nullptr), m_pComboAssessment(nullptr),
      m_pLabelAssessment(nullptr), m_pBtnSave(nullptr), m_pBtnCancel(nullptr), m_pLabelOrientation(nullptr),
      m_pLabelMassSize(nullptr), m_pWidgetFeatures(nullptr), m_pLabelPossibly(nullptr),
      m_pLabelPossiblyValue(nullptr), m_pRightBreast(nullptr), m_pLeftBreast(nullptr), m_nScreenSizeIndex(0),
      m_apLayout{&UKeenBreastMassWindow_UIBuilder::Layout0}
{
}

void UKeenBreastMassWindow_UIBuilder::Create(UGraphObject* p_owner)
{
    UFormBuildTools::RunCreator<UKeenBreastMassWindow_UIBuilder, UKeenBreastMassWindow>(
        p_owner, "UKeenBreastMassWindow_UIBuilder");
}

void UKeenBreastMassWindow_UIBuilder::Layout0(UKeenBreastMassWindow_UIBuilder* p_builder)
{
    using T = UFormBuildTools;
    using F = UCtrlAbstractFactory;
    UKeenBreastMassWindow* p_window = p_builder->m_pForm;
    UCtrlAbstractFactory* p_factory = p_builder->m_pCtrlFactory;
    // A plain widget: no title.
    p_window->SetWidth(s_nWidth);
    p_window->SetHeight(s_nHeight);
    UWidget* p_bg = T::Construct<UWidget>(p_window, "BgWidget", 0, 0, 326, 910);
    p_window->m_pBgWidget = p_builder->m_pBgWidget = p_bg;
    UWidget* p_area = T::Construct<UWidget>(p_bg, "WidgetMassAnalyze", 0, 55, 326, 891);
    p_window->m_pAnalysisArea = p_builder->m_pWidgetMassAnalyze = p_area;
    p_window->m_pComboMassNum = p_builder->m_pComboMassNum =
        T::Make(&F::CreateComboBox, p_factory, p_area, "ComboMassNum", nullptr, 10, 10, 301, 41);
    p_window->m_pComboAssessment = p_builder->m_pComboAssessment =
        T::Make(&F::CreateComboBox, p_factory, p_area, "ComboAssessment", nullptr, 10, 121, 301, 35);
    p_window->m_pLabelAssessment = p_builder->m_pLabelAssessment =
        T::Make(&F::CreateLabel, p_factory, p_area, "LabelAssessment", "BI-RADS ASSESSMENT", 12, 90, 290, 31);
    p_window->m_pBtnSave = p_builder->m_pBtnSave =
        T::Make(&F::CreateButton, p_factory, p_area, "BtnSave", "Confirm", 10, 800, 141, 41);
    p_window->m_pBtnCancel = p_builder->m_pBtnCancel =
        T::Make(&F::CreateButton, p_factory, p_area, "BtnCancel", "Cancel", 170, 800, 141, 41);
    // The window writes the clock position and the size once a mass is shown.
    p_window->m_pLabelPosition = p_builder->m_pLabelOrientation =
        T::Make(&F::CreateLabel, p_factory, p_area, "LabelOrientation", nullptr, 10, 60, 71, 21);
    p_window->m_pLabelSize = p_builder->m_pLabelMassSize =
        T::Make(&F::CreateLabel, p_factory, p_area, "LabelMassSize", nullptr, 90, 60, 221, 21);
    // The feature area builds its own form (and, through it, its two pages)
    // while it is constructed here, at page 0.
    UKeenBreastMassWindowBG* p_features =
        T::Construct<UKeenBreastMassWindowBG>(p_area, "widgetfeatures", 0, 210, 326, 580);
    p_window->m_pFeatures = p_builder->m_pWidgetFeatures = p_features;
    if (p_features != nullptr)
    {
        p_features->CreateChildMailQueue(kFeatureMailQueue);
        p_features->SetTransparentToParent(true);
        p_features->ShowPage();
    }
    p_window->m_pLabelPossibly = p_builder->m_pLabelPossibly =
        T::Make(&F::CreateLabel, p_factory, p_area, "Labelpossibly", nullptr, 20, 180, 201, 21);
    p_window->m_pLabelPossiblyValue = p_builder->m_pLabelPossiblyValue =
        T::Make(&F::CreateLabel, p_factory, p_area, "LabelPossiblyValue", nullptr, 224, 180, 71, 21);
    // The side buttons take their functions and captions from the window.
    p_window->m_pBtnRight = p_builder->m_pRightBreast =
        T::Construct<UCmdTouchPadButton>(p_bg, "rightbreast", 20, 10, 140, 41);
    p_window->m_pBtnLeft = p_builder->m_pLeftBreast =
        T::Construct<UCmdTouchPadButton>(p_bg, "leftbreast", 160, 10, 140, 41);
}

void UKeenBreastMassWindow_UIBuilder::Wire()
{
    using W = UKeenBreastMassWindow;
    // One handler for both combo boxes: it tells them apart by the sender.
    for (UComboBox* p_combo : {m_pComboAssessment, m_pComboMassNum})
        if (p_combo != nullptr)
            m_pForm->AppendChildMsgHandler(p_combo->GetId(), MSG_COMBO_SELECTION_CHANGED, &W::OnComboSelChanged);
    if (m_pBtnSave != nullptr)
        m_pForm->AppendChildMsgHandler(m_pBtnSave->GetId(), MSG_BUTTON_CLICKED, &W::OnConfirm);
    if (m_pBtnCancel != nullptr)
        m_pForm->AppendChildMsgHandler(m_pBtnCancel->GetId(), MSG_BUTTON_CLICKED, &W::OnCancel);
}

bool UKeenBreastMassWindow_UIBuilder::DispatchByName(const char*) { return false; }

void UKeenBreastMassWindow_UIBuilder::BindBuddy(UGraphObject*) {}
