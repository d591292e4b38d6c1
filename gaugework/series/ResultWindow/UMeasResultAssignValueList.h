#pragma once

// The value-assignment list: a small pop-up of entries in a callout frame
// beside the result window. Long lists are paged with arrow entries at the
// bottom; the encoder moves the current entry while the list is shown.
// Choosing an entry and pressing outside the list are posted to the owner.

#include "GaugeworkExport.h"
#include "UColorChangableWidget.h"
#include "UPoint.h"

#include <cstdint>
#include <memory>
#include <vector>

class UCalloutBox;
class UMeasResultAssignValueListItem;
class UMeasResultAssignValueListPageSwitcher;
class UMultiEncoderResApplicant;

class GAUGEWORK_EXPORT UMeasResultAssignValueList : public UColorChangableWidget
{
public:
    // Posted to the owner: a choice (lParam the entry's index, -1 for
    // none) and a press outside the list.
    static constexpr int s_nMsgChosen = 0x100200A;
    static constexpr int s_nMsgPressOutside = 0x1002014;
    // The encoder's turn; the low byte of wParam gives the direction.
    static constexpr int s_nMsgEncoderTurn = 0x100100D;
    static constexpr int s_nTurnNext = 2;
    static constexpr int s_nTurnPrevious = 3;
    static constexpr int s_nEncoderManagerId = 0x1000005;
    // The entries stand right of the callout's pointer.
    static constexpr short s_nEntryX = 24;
    // The list is this much wider than its entries.
    static constexpr short s_nExtraWidth = 30;

    UMeasResultAssignValueList(UObject* p_parent, int32_t n_owner_id);
    ~UMeasResultAssignValueList() override;
    UMeasResultAssignValueList(const UMeasResultAssignValueList&) = delete;
    UMeasResultAssignValueList& operator=(const UMeasResultAssignValueList&) = delete;

    const char* GetClassName() const override { return "UMeasResultAssignValueList"; }
    void HandleChildMessage(UChildMessage* p_mail) override;
    void HandleMessage(UMessage* p_msg) override;
    void HandleChildRequest(UChildMessage* p_request) override;
    int GetType() const override;
    void SetWidth(short n_width) override;
    void Show() override;
    void Hide() override;
    bool CanReceiveMouseButton(UMessage*) override { return IsVisible(); }
    bool CanReceiveMouseMove(short, short) override { return IsVisible(); }
    void OnMouseOut() override;
    void MouseLBDown(UMessage* p_msg) override;
    void SetFgColor(unsigned n_colour) override;
    void SetBgColor(unsigned n_colour) override;

    // Takes the entry (a child of the list), sizes it and lays out again.
    void AddEntry(UMeasResultAssignValueListItem* p_entry);
    void LayoutEntries();
    void LayoutPages();
    void SetCurrentEntry(UMeasResultAssignValueListItem* p_entry);
    // The entry at the index; null (reported) outside the entries.
    UMeasResultAssignValueListItem* GetEntry(int n_index);
    // Back beside the kept anchor after a page change.
    void Reposition();
    void ShowCallout(int n_offset);
    void SetAnchor(const UPoint& anchor) { m_Anchor = anchor; }

    int32_t GetOwnerId() const { return m_nOwnerId; }
    const std::vector<UMeasResultAssignValueListItem*>& GetEntries() const { return m_vecEntries; }
    const std::vector<UMeasResultAssignValueListItem*>& GetNavigableEntries() const { return m_vecNavigable; }
    UMeasResultAssignValueListItem* GetCurrentEntry() const { return m_pCurItem; }
    UMeasResultAssignValueListPageSwitcher* GetPageSwitcher() const { return m_pPageSwitcher; }
    UCalloutBox* GetCallout() const { return m_pCallout; }
    int GetFirstVisibleIndex() const { return m_nFirstVisible; }
    // 0 or less: the list is never paged.
    int GetEntriesPerPage() const { return m_nPerPage; }
    short GetEntryWidth() const { return m_nEntryWidth; }
    int GetMaxHeight() const { return m_nMaxHeight; }
    int GetMenuItemHeight() const { return m_nMenuItemHeight; }
    const UPoint& GetAnchor() const { return m_Anchor; }
    UMultiEncoderResApplicant* GetEncoderApplicant() const { return m_pEncoder.get(); }

private:
    void TurnPage(long long n_direction);
    void Turn(int n_direction);
    void DestroyPageSwitcher();
    bool IsInside(int x, int y) const;

    int32_t m_nOwnerId;
    std::vector<UMeasResultAssignValueListItem*> m_vecEntries;
    UMeasResultAssignValueListPageSwitcher* m_pPageSwitcher = nullptr;
    int m_nFirstVisible = 0;
    int m_nPerPage = 0;
    UMeasResultAssignValueListItem* m_pCurItem = nullptr;
    int m_nMaxHeight = 0;
    short m_nEntryWidth = 0;
    int m_nMenuItemHeight = 0;
    std::unique_ptr<UMultiEncoderResApplicant> m_pEncoder;
    std::vector<UMeasResultAssignValueListItem*> m_vecNavigable;
    UCalloutBox* m_pCallout = nullptr;
    UPoint m_Anchor;
};
