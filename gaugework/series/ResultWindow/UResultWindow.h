#pragma once

// The floating window that lists the published result groups: it keeps a
// copy of every group it receives (a sender's group is never kept), shows
// one panel per group with the latest at the bottom, at most 16, fits its
// height to its moving scope, and is dragged by its title bar. Changes
// only mark it; the update checker lays it out once 30 ms later.

#include "GaugeworkExport.h"
#include "UDockWidget.h"
#include "UMeasResultGroup.h"
#include "URect.h"
#include "UResultWindowChecker.h"

#include <cstdint>
#include <list>
#include <set>
#include <vector>

class UButton;
class UGraphObjectMovingState;
class UMeasDBAssignData;
class UResultGroupPanel;
struct UEditMeasDataInfo;

class GAUGEWORK_EXPORT UResultWindow : public UDockWidget
{
public:
    struct LayoutRecord
    {
        UResultGroupPanel* pPanel = nullptr;
        int16_t nReserved = 0;
        int16_t nHeight = 0;
    };

    UResultWindow(UObject* p_parent, short x, short y);
    ~UResultWindow() override;

    const char* GetClassName() const override { return "UResultWindow"; }
    void HandleSyncMessage(UMessage* p_msg) override;
    void HandleSubscribedMessage(UMessage* p_msg) override;
    void HandleChildRequest(UChildMessage* p_request) override;
    void MoveBy(const UPoint& d) override;
    void Show() override;
    void StartMoving(UGraphObjectMovingState* p_state) override;
    void EndMoving() override;
    void MouseLBDown(UMessage* p_msg) override;
    URect GetMovingScope() override { return mMovingScope; }
    void UpdateWidget() override;
    short GetMaxHeight() override;
    void SetMouseTransparentRecursive(bool b_transparent) override;

    virtual void SetExpanded(bool b_expanded);
    virtual void RequestUpdate();
    virtual bool IsEmpty() const;
    virtual void GetTopLeft(UPoint& point) const;
    virtual void SetMissingFetusIndex(bool b_flag, int32_t n_value);
    virtual bool HasPinnedGroup() const { return false; }
    virtual void CloseAssignList() {}
    virtual void OnResultGroup(const UMeasResultGroup* p_group);
    virtual void RemoveGroup(int32_t n_group_id);
    virtual void FitWidth();
    virtual void KeepInScope();
    virtual int ComputeHeight(int n_available);
    virtual int LayoutPanels(int n_available, int n_start);
    virtual void PlacePanels();
    // Hides the edited item (and those the store computed again).
    virtual void HideEditedResult(const UEditMeasDataInfo& record);
    // The first group and item the edited record names; in every later
    // group the same item loses its data index. Both out-pointers must be
    // given.
    virtual bool FindResultItem(const UEditMeasDataInfo& record, UMeasResultGroup** pp_group,
                                UMeasResultItem** pp_item);
    // Hides the items that were assigned to report items, with the items
    // that depend on them.
    void HideAssignedResults(const std::vector<UMeasDBAssignData>& vec_records);

    void SetMovingScope(const URect& scope) { mMovingScope = scope; }
    bool IsExpanded() const { return m_bExpanded; }
    bool IsMoving() const { return mIsMoving; }
    bool IsUpdatePending() const { return m_bUpdatePending; }
    void ClearUpdatePending() { m_bUpdatePending = false; }
    bool IsFrozen() const { return m_bFrozen; }
    bool IsResultInProgress() const { return m_bInProgress; }
    UResultWindowChecker& GetChecker() { return m_Checker; }
    UButton* GetTitleBar() const { return m_pTitleBar; }
    const std::list<UMeasResultGroup>& GetGroups() const { return mResults; }
    const std::vector<LayoutRecord>& GetLayoutRecords() const { return mLayoutDatas; }
    // The panel shown for a group id, null when none is.
    UResultGroupPanel* FindPanel(int32_t n_group_id) const;
    // Removes every group, layout record and panel.
    void ClearGroups();
    // Takes the update now: lays out, clears the mark, stops the checker.
    void FlushUpdate();

    // Copies the other group's fields into the stored one and merges its
    // items by key text (valid ones replace or are appended, invalid ones
    // remove).
    static void MergeGroup(UMeasResultGroup& stored, const UMeasResultGroup& incoming);

protected:
    // The group's panel, made (front or end) and filled when missing,
    // refilled when marked.
    UResultGroupPanel* GetPanel(const UMeasResultGroup& group, bool b_append);
    UMeasResultGroup* FindGroup(int32_t n_group_id);
    void MakeOnlyActive(UResultGroupPanel* p_panel);
    bool IsPanelActive(const UResultGroupPanel* p_panel) const;
    void SetPanelActive(const UResultGroupPanel* p_panel, bool b_active);
    void ClearActive() { m_setActive.clear(); }
    virtual void DeletePanel(UResultGroupPanel* p_panel);
    // The groups FindResultItem searches, in its order.
    virtual std::vector<UMeasResultGroup*> SearchOrder();
    virtual bool IsPinned(const UMeasResultGroup*) const { return false; }
    // Drops the group's invalid items and refills its panel.
    void RefillWithoutInvalid(UMeasResultGroup& group);

    UButton* m_pTitleBar = nullptr;
    URect mMovingScope;
    bool mIsMoving = false;
    std::list<UMeasResultGroup> mResults;
    std::vector<LayoutRecord> mLayoutDatas;

private:
    void Reorder(const std::vector<int32_t>& vec_ids);
    void CorrectCursor(bool b_was_inside, const URect& before);

    bool m_bUpdatePending = false;
    bool m_bExpanded = true;
    bool m_bInProgress = false;
    UResultWindowChecker m_Checker;
    bool m_bFrozen = false;
    // The groups whose panels are lit.
    std::set<int32_t> m_setActive;
    UGraphObjectMovingState* m_pMovingState = nullptr;
};
