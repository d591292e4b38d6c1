#include "UAssignedResultWindow.h"

#include "UButton.h"
#include "UChildMessage.h"
#include "UException.h"
#include "UMessage.h"
#include "UResultGroupPanel.h"
#include "UResultGroupPanelFactory.h"
#include "UResultWindowMessages.h"

#include <algorithm>

using namespace UResultWindowMessages;

namespace
{
constexpr int kMsgMenuClosed = 0x1000051;
constexpr int kMsgMenuOther = 0x1000015;
} // namespace

UAssignedResultWindow::UAssignedResultWindow(UObject* p_parent, short x, short y)
    : UResultWindow(p_parent, x, y), m_nListOwnerId(s_nResultWindowId)
{
    SubscribeMessage(kMsgMenuClosed);
    SubscribeMessage(kMsgMenuOther);
}

UAssignedResultWindow::~UAssignedResultWindow()
{
    DeletePinned();
    m_vecCurrent.clear();
    UnSubscribeMessage(kMsgMenuClosed);
    UnSubscribeMessage(kMsgMenuOther);
}

void UAssignedResultWindow::DeletePinned()
{
    if (m_pPinnedPanel != nullptr)
    {
        DeletePanel(m_pPinnedPanel);
        m_pPinnedPanel = nullptr;
    }
    m_pPinnedGroup.reset();
}

void UAssignedResultWindow::HandleSyncMessage(UMessage* p_msg)
{
    switch (p_msg->Message)
    {
    case s_nMsgResultsChanged:
        UResultWindow::HandleSyncMessage(p_msg);
        if (!mResults.empty())
            m_vecCurrent.assign(1, mResults.back());
        return;
    case s_nMsgAssignEnabled:
        m_nAssignEnabled = static_cast<int32_t>(p_msg->LParam);
        return;
    case kMsgMenuClosed:
    case kMsgMenuOther:
    case 0x100200E:
    case 0x1002014:
        CloseAssignList();
        return;
    default:
        UResultWindow::HandleSyncMessage(p_msg);
    }
}

void UAssignedResultWindow::HandleChildRequest(UChildMessage* p_request)
{
    switch (p_request->Message)
    {
    case s_nReqAssignEnabled:
        p_request->Result = m_nAssignEnabled;
        return;
    default:
        UResultWindow::HandleChildRequest(p_request);
    }
}

short UAssignedResultWindow::GetMaxWidth()
{
    int n_width = 0;
    if (m_pPinnedPanel != nullptr)
    {
        m_pPinnedPanel->SetOthersPresent(!DockChildren().empty());
        m_pPinnedPanel->UpdateWidget();
        n_width = m_pPinnedPanel->GetMaxWidth();
    }
    if (!IsExpanded())
        return static_cast<short>(std::max(n_width, 0));
    return static_cast<short>(std::max<int>(n_width, UDockWidget::GetMaxWidth()));
}

void UAssignedResultWindow::SetExpanded(bool b_expanded)
{
    UResultWindow::SetExpanded(b_expanded);
    if (!b_expanded)
        CloseAssignList();
}

bool UAssignedResultWindow::IsEmpty() const
{
    return mResults.empty() && (m_pPinnedGroup == nullptr || m_pPinnedGroup->m_vecItem.empty());
}

bool UAssignedResultWindow::HasPinnedGroup() const
{
    return m_pPinnedPanel != nullptr && m_pPinnedGroup != nullptr && m_pPinnedGroup->m_bState;
}

void UAssignedResultWindow::CloseAssignList()
{
    // Nothing is open until the assignment code has given a context.
    if (m_pAssignUI == nullptr)
        return;
}

void UAssignedResultWindow::OnResultGroup(const UMeasResultGroup* p_group)
{
    if (p_group == nullptr || p_group->m_nGroupId != s_nPinnedGroupId)
    {
        UResultWindow::OnResultGroup(p_group);
        if (p_group != nullptr && !mResults.empty())
            m_vecCurrent.assign(1, mResults.back());
        return;
    }
    if (m_pPinnedGroup != nullptr && p_group->m_nMeasId == s_nRootStudyId &&
        m_pPinnedGroup->m_nMeasId != s_nRootStudyId)
        DeletePinned();
    if (m_pPinnedPanel == nullptr)
    {
        if (!p_group->m_bState)
            return;
        m_pPinnedGroup = std::make_unique<UMeasResultGroup>(*p_group);
        m_pPinnedPanel = UResultGroupPanelFactory::CreateGroupPanel(this, p_group->m_nGroupId, p_group->m_nMeasId);
        m_pPinnedPanel->SetBgColor(GetBgColor());
        m_pPinnedPanel->ApplyGroup(*m_pPinnedGroup);
        m_pPinnedPanel->Show();
    }
    else if (p_group->m_bState)
    {
        MergeGroup(*m_pPinnedGroup, *p_group);
        m_pPinnedPanel->ApplyGroup(*m_pPinnedGroup);
    }
    else
    {
        CloseAssignList();
        m_vecCurrent.erase(std::remove_if(m_vecCurrent.begin(), m_vecCurrent.end(),
                                          [](const UMeasResultGroup& g) { return g.m_nGroupId == s_nPinnedGroupId; }),
                           m_vecCurrent.end());
        DeletePinned();
        if (IsEmpty())
            SetHeight(0);
        UpdateWidget();
        return;
    }
    UpdateWidget();
    m_vecCurrent.assign(1, *m_pPinnedGroup);
}

void UAssignedResultWindow::RemoveGroup(int32_t n_group_id)
{
    m_vecCurrent.erase(std::remove_if(m_vecCurrent.begin(), m_vecCurrent.end(),
                                      [n_group_id](const UMeasResultGroup& g) { return g.m_nGroupId == n_group_id; }),
                       m_vecCurrent.end());
    UResultWindow::RemoveGroup(n_group_id);
}

int UAssignedResultWindow::ComputeHeight(int n_available)
{
    int n_start = m_pTitleBar->GetHeight();
    if (m_pPinnedPanel != nullptr)
    {
        m_pPinnedPanel->PopToTop();
        n_start += m_pPinnedPanel->GetMaxHeight();
    }
    if (!IsExpanded())
        return n_start;
    const int n_used = LayoutPanels(n_available, n_start);
    const auto& mDockChildren = DockChildren();
    ZUF_ASSERT(mDockChildren.size() == mLayoutDatas.size());
    return std::min(n_available, n_used);
}

void UAssignedResultWindow::PlacePanels()
{
    if (GetHeight() <= 0)
        return;
    int y = m_pTitleBar->GetHeight();
    if (m_pPinnedPanel != nullptr)
    {
        m_pPinnedPanel->SetWidth(GetWidth());
        m_pPinnedPanel->SetHeight(m_pPinnedPanel->GetMaxHeight());
        m_pPinnedPanel->SetPosi(0, static_cast<short>(y));
        m_pPinnedPanel->PopToTop();
        m_pPinnedPanel->UpdateWidget();
        y += m_pPinnedPanel->GetHeight();
    }
    for (const LayoutRecord& record : mLayoutDatas)
    {
        record.pPanel->SetWidth(GetWidth());
        record.pPanel->SetHeight(record.nHeight);
        record.pPanel->SetPosi(0, static_cast<short>(y));
        record.pPanel->UpdateWidget();
        y += record.nHeight;
    }
}

std::vector<UMeasResultGroup*> UAssignedResultWindow::SearchOrder()
{
    std::vector<UMeasResultGroup*> groups = UResultWindow::SearchOrder();
    if (m_pPinnedGroup != nullptr)
        groups.insert(groups.begin(), m_pPinnedGroup.get());
    return groups;
}
