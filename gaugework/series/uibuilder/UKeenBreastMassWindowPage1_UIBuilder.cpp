#include "UKeenBreastMassWindowPage1_UIBuilder.h"

#include "UComboBox.h"
#include "UException.h"
#include "UFormBuildTools.h"
#include "UKeenBreastMassComboBox.h"
#include "UKeenBreastMassWindowPage1.h"
#include "ULabel.h"

void UKeenBreastMassWindowPage1_UIBuilder::Create(UGraphObject* p_owner)
{
    auto* p_page = dynamic_cast<UKeenBreastMassWindowPage1*>(p_owner);
    if (p_page == nullptr)
    {
        UException::Assert("p_page", "UKeenBreastMassWindowPage1_UIBuilder", __FILE__, __LINE__);
        return;
    }
    using T = UFormBuildTools;
    p_page->SetWidth(326);
    p_page->SetHeight(511);
    p_page->m_pBgWidget = T::Named(new UWidget(p_page, 0, 0, 0, 320, 511), "BgWidget");
    UWidget* p_area = T::Named(new UWidget(p_page->m_pBgWidget, 0, 0, 0, 320, 511), "WidgetMassAnalyze");
    p_page->m_pAnalyzeArea = p_area;
    p_page->m_pLabelShape = T::Label(p_area, 0, "LabelShape", "Shape", 4, 0, 291, 30);
    p_page->m_pComboShape = T::Named(new UComboBox(p_area, 9044, 4, 30, 301, 35), "ComboShape");
    p_page->m_pLabelOrientation = T::Label(p_area, 0, "LabelOrientation", "Orientation", 4, 80, 291, 30);
    p_page->m_pComboOrientation = T::Named(new UComboBox(p_area, 9045, 4, 110, 301, 35), "ComboOrientation");
    p_page->m_pLabelMargin = T::Label(p_area, 0, "LabelMargin", "Margin", 4, 160, 291, 30);
    p_page->m_pComboMargin = T::Named(new UKeenBreastMassComboBox(p_area, 9046, 4, 190, 301, 60), "ComboMargin");
    p_page->m_pLabelEchoPattern = T::Label(p_area, 0, "LabelEchoPattern", "Echo Pattern", 4, 270, 291, 30);
    p_page->m_pComboEchoPattern = T::Named(new UComboBox(p_area, 9047, 4, 300, 301, 35), "ComboEchoPattern");
    p_page->m_pLabelPosteriorFeatures =
        T::Label(p_area, 0, "LabelPosteriorFeatures", "Posterior features", 4, 350, 291, 30);
    p_page->m_pComboPosteriorFeatures =
        T::Named(new UComboBox(p_area, 9048, 4, 380, 301, 35), "ComboPosteriorFeatures");
    p_page->m_pLabelCalcifications = T::Label(p_area, 0, "LabelCalcifications", "Calcifications", 4, 430, 291, 30);
    p_page->m_pComboCalcifications =
        T::Named(new UKeenBreastMassComboBox(p_area, 9061, 4, 460, 301, 35), "ComboCalcifications");
    p_page->SetUIBuilder(new UKeenBreastMassWindowPage1_UIBuilder());
}

// The page's combo boxes report by their ids; the form has no named
// handlers.
bool UKeenBreastMassWindowPage1_UIBuilder::DispatchByName(const char*) { return false; }

void UKeenBreastMassWindowPage1_UIBuilder::BindBuddy(UGraphObject*) {}
