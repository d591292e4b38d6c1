/*
 * Ties one view type's page to its preset panel: Construct runs the view hook, asks the parent for
 * the view type and passes it on through Init. The panel is looked up among the page's children at
 * each use, so without one Init only records the type and SavePresetPage does nothing.
 */
#include "UMeasGeneralPresetPage.h"

#include "UMeasPresetGenPanel.h"
#include "UMeasPresetMessages.h"

UMeasPresetPageTools::ViewCreator UMeasGeneralPresetPage::m_pViewCreator = nullptr;

void UMeasGeneralPresetPage::Construct()
{
    UAbstractPage::Construct();
    UMeasPresetPageTools::RunPageViewHook(m_pViewCreator, this, "UMeasGeneralPresetPage");
    Init(static_cast<MEAS_VIEW_TYPE>(RequestToParent(MSG_PRESET_GET_VIEW_TYPE, 0, 0)));
}

UMeasPresetGenPanel* UMeasGeneralPresetPage::GetPanel() const
{
    for (UObjectData* p_child = FirstChild(); p_child != nullptr;
         p_child = p_child->IsLastSibling() ? nullptr : p_child->Next())
        if (auto* p_panel = dynamic_cast<UMeasPresetGenPanel*>(p_child))
            return p_panel;
    return nullptr;
}

void UMeasGeneralPresetPage::Init(MEAS_VIEW_TYPE e_view)
{
    m_viewType = e_view;
    if (UMeasPresetGenPanel* p_panel = GetPanel())
        p_panel->Init(e_view);
}

void UMeasGeneralPresetPage::SavePresetPage()
{
    if (UMeasPresetGenPanel* p_panel = GetPanel())
        p_panel->SavePresetPage();
}
