#include "UKeenBreastMassWindow_UIBuilder.h"

#include "UButton.h"
#include "UCmdTouchPadButton.h"
#include "UComboBox.h"
#include "UException.h"
#include "UFormBuildTools.h"
#include "UKeenBreastMassWindow.h"
#include "UKeenBreastMassWindowBG.h"
#include "ULabel.h"

namespace
{
constexpr int kFeatureMailQueue = 32;
} // namespace

void UKeenBreastMassWindow_UIBuilder::Create(UGraphObject* p_owner)
{
    auto* p_window = dynamic_cast<UKeenBreastMassWindow*>(p_owner);
    if (p_window == nullptr)
    {
        UException::Assert("p_window", "UKeenBreastMassWindow_UIBuilder", __FILE__, __LINE__);
        return;
    }
    using T = UFormBuildTools;
    using W = UKeenBreastMassWindow;
    p_window->SetWidth(326);
    p_window->SetHeight(915);
    p_window->m_pBgWidget = T::Named(new UWidget(p_window, 0, 0, 0, 326, 910), "BgWidget");
    UWidget* p_area = T::Named(new UWidget(p_window->m_pBgWidget, 0, 0, 55, 326, 891), "WidgetMassAnalyze");
    p_window->m_pAnalysisArea = p_area;
    p_window->m_pComboMassNum = T::Named(new UComboBox(p_area, W::ID_COMBO_MASS_NUM, 10, 10, 301, 41), "ComboMassNum");
    p_window->m_pLabelPosition = T::Label(p_area, 0, "LabelOrientation", nullptr, 10, 60, 71, 21);
    p_window->m_pLabelSize = T::Label(p_area, 0, "LabelMassSize", nullptr, 90, 60, 221, 21);
    p_window->m_pLabelAssessment = T::Label(p_area, 0, "LabelAssessment", "BI-RADS ASSESSMENT", 12, 90, 290, 31);
    p_window->m_pComboAssessment =
        T::Named(new UComboBox(p_area, W::ID_COMBO_ASSESSMENT, 10, 121, 301, 35), "ComboAssessment");
    p_window->m_pLabelPossibly = T::Label(p_area, 0, "Labelpossibly", nullptr, 20, 180, 201, 21);
    p_window->m_pLabelPossiblyValue = T::Label(p_area, 0, "LabelPossiblyValue", nullptr, 224, 180, 71, 21);
    auto* p_features = new UKeenBreastMassWindowBG(p_area, W::ID_FEATURES, 0, 210, 326, 580);
    p_window->m_pFeatures = T::Named(p_features, "widgetfeatures");
    p_features->CreateChildMailQueue(kFeatureMailQueue);
    p_window->m_pBtnSave = T::Button(p_area, W::ID_BTN_SAVE, "BtnSave", "Confirm", 10, 800, 141, 41);
    p_window->m_pBtnCancel = T::Button(p_area, W::ID_BTN_CANCEL, "BtnCancel", "Cancel", 170, 800, 141, 41);
    p_window->m_pBtnRight = T::Named(new UCmdTouchPadButton(p_window->m_pBgWidget, 0, 20, 10, 140, 41), "rightbreast");
    p_window->m_pBtnLeft = T::Named(new UCmdTouchPadButton(p_window->m_pBgWidget, 0, 160, 10, 140, 41), "leftbreast");
    p_features->ShowPage();
    p_window->AppendChildMsgHandler(W::ID_COMBO_ASSESSMENT, W::MAIL_SELECTION_CHANGED, &W::OnComboSelChanged);
    p_window->AppendChildMsgHandler(W::ID_COMBO_MASS_NUM, W::MAIL_SELECTION_CHANGED, &W::OnComboSelChanged);
    p_window->AppendChildMsgHandler(W::ID_BTN_SAVE, W::MAIL_BUTTON_PRESSED, &W::OnConfirm);
    p_window->AppendChildMsgHandler(W::ID_BTN_CANCEL, W::MAIL_BUTTON_PRESSED, &W::OnCancel);
    p_window->SetUIBuilder(new UKeenBreastMassWindow_UIBuilder());
}

// The window's widgets report by their ids; the form has no named
// handlers.
bool UKeenBreastMassWindow_UIBuilder::DispatchByName(const char*) { return false; }

void UKeenBreastMassWindow_UIBuilder::BindBuddy(UGraphObject*) {}
