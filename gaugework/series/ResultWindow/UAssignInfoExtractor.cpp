#include "UAssignInfoExtractor.h"

#include "UAssignedResultWindow.h"
#include "UException.h"

UAssignInfoExtractor::UAssignInfoExtractor(int32_t n_group_id, UAssignedResultWindow* p_window)
    : m_nGroupId(n_group_id), m_pWindow(p_window)
{
    if (p_window != nullptr)
        m_vecGroups = p_window->AllGroups();
}

const UMeasResultGroup* UAssignInfoExtractor::First() const
{
    if (m_vecGroups.empty())
    {
        UException::Assert("0 < mResultList.size()", "", __FILE__, __LINE__);
        return nullptr;
    }
    for (const UMeasResultGroup& group : m_vecGroups)
        if (group.m_nGroupId == m_nGroupId)
            return &group;
    return nullptr;
}

std::vector<UMeasResultItem> UAssignInfoExtractor::GetItems() const
{
    const UMeasResultGroup* p_group = First();
    return p_group != nullptr ? p_group->m_vecItem : std::vector<UMeasResultItem>();
}

int32_t UAssignInfoExtractor::GetChannel() const
{
    const UMeasResultGroup* p_group = First();
    return p_group != nullptr ? p_group->m_nChannel : 1;
}

int32_t UAssignInfoExtractor::GetMeasId() const
{
    if (m_vecGroups.empty())
    {
        UException::Assert("0 < mResultList.size()", "", __FILE__, __LINE__);
        return -1;
    }
    for (auto it = m_vecGroups.rbegin(); it != m_vecGroups.rend(); ++it)
        if (it->m_nGroupId == m_nGroupId)
            return it->m_nMeasId;
    return -1;
}
