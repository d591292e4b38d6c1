#pragma once

// The result window the result view creates: the base window with a
// pinned group (group id 1) right under the title bar, the switch that
// allows assigning results to report items, and the group the value
// assignment acts on.

#include "GaugeworkExport.h"
#include "UResultWindow.h"

#include <memory>
#include <vector>

class UMeasResultAssignValueUI;

class GAUGEWORK_EXPORT UAssignedResultWindow : public UResultWindow
{
public:
    UAssignedResultWindow(UObject* p_parent, short x, short y);
    ~UAssignedResultWindow() override;

    const char* GetClassName() const override { return "UAssignedResultWindow"; }
    void HandleSyncMessage(UMessage* p_msg) override;
    void HandleChildRequest(UChildMessage* p_request) override;
    short GetMaxWidth() override;

    void SetExpanded(bool b_expanded) override;
    bool IsEmpty() const override;
    bool HasPinnedGroup() const override;
    void CloseAssignList() override;
    void OnResultGroup(const UMeasResultGroup* p_group) override;
    void RemoveGroup(int32_t n_group_id) override;
    int ComputeHeight(int n_available) override;
    void PlacePanels() override;

    UResultGroupPanel* GetPinnedPanel() const { return m_pPinnedPanel; }
    const UMeasResultGroup* GetPinnedGroup() const { return m_pPinnedGroup.get(); }
    const std::vector<UMeasResultGroup>& GetCurrentGroups() const { return m_vecCurrent; }
    int32_t GetAssignEnabled() const { return m_nAssignEnabled; }
    // The object the assignment list posts its messages to.
    int32_t GetListOwnerId() const { return m_nListOwnerId; }

protected:
    std::vector<UMeasResultGroup*> SearchOrder() override;
    bool IsPinned(const UMeasResultGroup* p_group) const override
    {
        return p_group != nullptr && p_group == m_pPinnedGroup.get();
    }

private:
    void DeletePinned();

    UResultGroupPanel* m_pPinnedPanel = nullptr;
    std::unique_ptr<UMeasResultGroup> m_pPinnedGroup;
    std::vector<UMeasResultGroup> m_vecCurrent;
    // The context of the last opened value-assignment list; the list is
    // opened by the assignment code, which owns what it puts here.
    UMeasResultAssignValueUI* m_pAssignUI = nullptr;
    int32_t m_nListOwnerId;
    int32_t m_nAssignEnabled = 1;
};
