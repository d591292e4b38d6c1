#pragma once

// The result window the result view creates: the base window with a
// pinned group (group id 1) right under the title bar, the switch that
// allows assigning results to report items, the group the value
// assignment acts on, and the value-assignment list it opens for a group
// of a general measurement.

#include "GaugeworkExport.h"
#include "UAssignRequest.h"
#include "UMeasResultItemProperty.h"
#include "UResultWindow.h"

#include <memory>
#include <vector>

class UAssignInfoExtractor;
class UBaseMeasOpDef;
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
    // The context of the last opened assignment list; null before the first.
    UMeasResultAssignValueUI* GetAssignUI() const { return m_pAssignUI.get(); }

    // The stored groups in order, then the pinned group.
    std::vector<UMeasResultGroup> AllGroups() const;
    // The operation a group's results were measured with, taken as the
    // whole volume-flow study for a part of one; null when none.
    UBaseMeasOpDef* ResolveGeneralOperation(const std::vector<UMeasResultGroup>& vec_groups, int32_t n_group_id);
    bool CanAssign(const std::vector<UMeasResultGroup>& vec_groups, int32_t n_group_id);
    // The qualifier terms of the group's first item.
    static void CollectQualifierTerms(int32_t n_group_id, const std::vector<UMeasResultGroup>& vec_groups,
                                      std::vector<UMeasResultItemProperty>& vec_terms);
    void OpenAssignList(const UAssignRequest& request);
    // Saves the current group's results under the operation.
    bool AssignCurrentGroup(int32_t n_op_id);
    bool AssignGeneralToApplication(const UAssignInfoExtractor& extractor, UBaseMeasOpDef* p_general,
                                    int32_t n_app_op_id, const std::vector<UMeasResultItemProperty>& vec_terms);
    // An entry of the list was chosen (-1: none).
    void OnAssignChoice(long long n_index);

protected:
    std::vector<UMeasResultGroup*> SearchOrder() override;
    bool IsPinned(const UMeasResultGroup* p_group) const override
    {
        return p_group != nullptr && p_group == m_pPinnedGroup.get();
    }

private:
    void DeletePinned();
    void CloseAssignListOf(int32_t n_group_id);
    int32_t CurrentGroupId() const;

    UResultGroupPanel* m_pPinnedPanel = nullptr;
    std::unique_ptr<UMeasResultGroup> m_pPinnedGroup;
    std::vector<UMeasResultGroup> m_vecCurrent;
    std::unique_ptr<UMeasResultAssignValueUI> m_pAssignUI;
    int32_t m_nListOwnerId;
    int32_t m_nAssignEnabled = 1;
};
