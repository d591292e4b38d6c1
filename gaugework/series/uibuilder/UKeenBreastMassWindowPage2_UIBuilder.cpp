#include "UKeenBreastMassWindowPage2_UIBuilder.h"

#include "UCmdTouchPadButton.h"
#include "UComboBox.h"
#include "UException.h"
#include "UFormBuildTools.h"
#include "UKeenBreastMassComboBox.h"
#include "UKeenBreastMassWindowPage2.h"
#include "ULabel.h"

void UKeenBreastMassWindowPage2_UIBuilder::Create(UGraphObject* p_owner)
{
    auto* p_page = dynamic_cast<UKeenBreastMassWindowPage2*>(p_owner);
    if (p_page == nullptr)
    {
        UException::Assert("p_page", "UKeenBreastMassWindowPage2_UIBuilder", __FILE__, __LINE__);
        return;
    }
    using T = UFormBuildTools;
    p_page->SetWidth(320);
    p_page->SetHeight(520);
    p_page->m_pBgWidget = T::Named(new UWidget(p_page, 0, 0, 10, 320, 491), "BgWidget");
    UWidget* p_area = T::Named(new UWidget(p_page->m_pBgWidget, 0, 0, 10, 320, 481), "WidgetMassAnalyze");
    p_page->m_pAnalyzeArea = p_area;
    p_page->m_pLabelAssociatedFeatures =
        T::Label(p_area, 0, "LabelAssociatedfeatures", "Associated features", 4, 10, 291, 30);
    p_page->m_pBtnArchitectural =
        T::Named(new UCmdTouchPadButton(p_area, 9052, 4, 50, 301, 41), "widgetarchitectural");
    p_page->m_pBtnDuctChanges = T::Named(new UCmdTouchPadButton(p_area, 9053, 4, 100, 301, 41), "widgetductchanges");
    p_page->m_pBtnEdema = T::Named(new UCmdTouchPadButton(p_area, 9055, 4, 150, 301, 41), "widgetedema");
    p_page->m_pLabelSkinChanges = T::Label(p_area, 0, "Labelskinchanges", "Skin changes", 4, 210, 291, 30);
    p_page->m_pComboSkinChanges =
        T::Named(new UKeenBreastMassComboBox(p_area, 9054, 4, 240, 301, 60), "ComboSkinchanges");
    p_page->m_pLabelVascularity = T::Label(p_area, 0, "LabelVascularity", "Vascularity#1", 4, 310, 291, 30);
    p_page->m_pComboVascularity = T::Named(new UComboBox(p_area, 9062, 4, 340, 301, 35), "Combovascularity");
    p_page->m_pLabelElasticity = T::Label(p_area, 0, "Labelassessment", "Elasticity assessment", 4, 390, 291, 30);
    p_page->m_pComboElasticity = T::Named(new UComboBox(p_area, 9059, 4, 420, 301, 35), "Comboelasticity");
    p_page->SetUIBuilder(new UKeenBreastMassWindowPage2_UIBuilder());
}

// The page's combo boxes report by their ids; the form has no named
// handlers.
bool UKeenBreastMassWindowPage2_UIBuilder::DispatchByName(const char*) { return false; }

void UKeenBreastMassWindowPage2_UIBuilder::BindBuddy(UGraphObject*) {}
