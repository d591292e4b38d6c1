/*
 * Forwards saving, refreshing and change queries to the view's preset panel; without a panel these
 * calls do nothing and no change is reported.
 */
#include "UAppPresetPage.h"

#include "UMeasPresetAppPanel.h"
#include "UMeasPresetMessages.h"

UMeasPresetPageTools::ViewCreator UAppPresetPage::m_pViewCreator = nullptr;

void UAppPresetPage::Construct()
{
    UAbstractPage::Construct();
    // The hook comes before Init because the form builder is what supplies the panel, and Init
    // returns early while that pointer is null.
    UMeasPresetPageTools::RunPageViewHook(m_pViewCreator, this, "UAppPresetPage");
    // The parent answers this request, so the page must already sit under its top page here.
    m_viewType = static_cast<MEAS_VIEW_TYPE>(RequestToParent(MSG_PRESET_GET_VIEW_TYPE, 0, 0));
    Init(m_viewType);
}

void UAppPresetPage::Init(MEAS_VIEW_TYPE e_view)
{
    if (m_pPanel == nullptr)
        return;
    m_pPanel->SetViewType(e_view);
    m_pPanel->Init();
}

void UAppPresetPage::SavePresetPage()
{
    if (m_pPanel != nullptr)
        m_pPanel->SavePresetPage();
}

bool UAppPresetPage::IsDataChanged() const { return m_pPanel != nullptr && m_pPanel->IsDataChanged(); }

void UAppPresetPage::RefreshAllTreeView()
{
    if (m_pPanel != nullptr)
        m_pPanel->RefreshAllTreeView();
}

void UAppPresetPage::RefreshData(int32_t n_pack_id)
{
    if (m_pPanel != nullptr)
        m_pPanel->RefreshData(n_pack_id);
}

void UAppPresetPage::RefreshTreeView(const char* sz_text)
{
    if (m_pPanel != nullptr)
        m_pPanel->RefreshTreeView(sz_text);
}
