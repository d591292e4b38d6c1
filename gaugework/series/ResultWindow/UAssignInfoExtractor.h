#pragma once

// A copy of a result window's groups (the stored ones in order, then the
// pinned one) taken when an assignment starts, and what the assignment
// asks of the group it acts on.

#include "GaugeworkExport.h"
#include "UMeasResultGroup.h"

#include <cstdint>
#include <vector>

class UAssignedResultWindow;

class GAUGEWORK_EXPORT UAssignInfoExtractor
{
public:
    UAssignInfoExtractor(int32_t n_group_id, UAssignedResultWindow* p_window);

    // The items of the first group with the id; empty when none.
    std::vector<UMeasResultItem> GetItems() const;
    // The channel of the first group with the id; 1 when none.
    int32_t GetChannel() const;
    // The measurement id of the last group with the id; -1 when none.
    int32_t GetMeasId() const;

    int32_t GetGroupId() const { return m_nGroupId; }
    UAssignedResultWindow* GetWindow() const { return m_pWindow; }
    const std::vector<UMeasResultGroup>& GetGroups() const { return m_vecGroups; }

private:
    const UMeasResultGroup* First() const;

    int32_t m_nGroupId;
    UAssignedResultWindow* m_pWindow;
    std::vector<UMeasResultGroup> m_vecGroups;
};
