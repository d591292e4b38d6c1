/*
 * Keeps a page's measurement tree in step with its parent panel: Refresh asks the parent for a
 * study id and loads that study, and ExpandNode then opens a path in it.
 */
#include "UFunctionMeasPageBase.h"

#include "UKeyAndFootMeasPresetPanel.h"
#include "UMeasPresetMessages.h"

UFunctionMeasPageBase::UFunctionMeasPageBase(int n_id) : UAbstractPage(n_id) {}

UFunctionMeasPageBase::~UFunctionMeasPageBase() { m_pTreePanel = nullptr; }

void UFunctionMeasPageBase::Refresh()
{
    if (m_pTreePanel == nullptr)
        return;
    const long long n_study = RequestToParent(MSG_PRESET_GET_VIEW_TYPE, 0, 0);
    m_pTreePanel->UpdateTreeView(static_cast<int>(n_study));
}

void UFunctionMeasPageBase::ExpandNode(const std::list<int>& lst_ids)
{
    if (m_pTreePanel != nullptr)
        m_pTreePanel->ExpandNode(lst_ids);
}
