#pragma once

#include "UPopupListview.h"
#include "ZufGuiExport.h"

class UButtonWithPtnEx;

// The drop-down list of a combo box. With removal enabled it shows, below
// the list, the buttons "Delete Single" and "Delete All"; while single rows
// are being removed a "Complete" button covers them. Removals are reported
// to the logical parent with 0x10020A2 (lParam the row, -1 all, -2 done).
class ZUF_GUI_EXPORT UPopupListviewEx : public UPopupListview
{
public:
    enum : int
    {
        ID_REMOVE_SINGLE = 0x8001,
        ID_REMOVE_ALL = 0x8002,
        ID_REMOVE_COMPLETE = 0x8003,
        MAIL_REMOVE = 0x10020A2,
    };

    UPopupListviewEx(UObject* parent, int id, short x, short y, short width, short height,
                     UCtrlAbstractFactory* factory);
    ~UPopupListviewEx() override;

    // The remove buttons' clicks; the rest goes to the list.
    void HandleChildMessage(UChildMessage* mail) override;
    void MoveBy(const UPoint& d) override;
    void SetVisible(bool visible) override;
    void SetWidth(short w) override;
    void SetHeight(short h) override;
    void Show() override;
    void Hide() override;
    void ResetParent(UObjectData* newParent) override;
    // On: the two buttons are made anew below the list; off: deleted.
    void EnableRemoveItem(bool enable) override;
    // The buttons that exist, then the list.
    void AddHandleObject(std::vector<UObject*>& objects) override;
    // Both buttons half the item width, the all button moved to its half.
    void UpdateDelBtnWidth(short) override;
    // Lays out only the vertical bar, the remove-single columns beside it.
    void ResetScrollBars() override;
    // Places the buttons below the list again.
    virtual void LayoutRemoveButtons();

    // The control that opened the list.
    UObject* GetOwner() const { return m_pOwner; }
    void SetOwner(UObject* owner) { m_pOwner = owner; }
    // Rows light up under the mouse.
    void SetMouseOverHighlight(bool on) { SetShowMouseMove(on); }
    bool GetMouseOverHighlight() const { return GetShowMouseMove(); }
    UButtonWithPtnEx* GetRemoveSingleButton() const { return m_pRemoveSingleItem; }
    UButtonWithPtnEx* GetRemoveAllButton() const { return m_pRemoveAllItems; }
    UButtonWithPtnEx* GetCompleteButton() const { return m_pComplete; }
    // A button going with its window parent before the list: the list
    // forgets it.
    void ForgetButton(const UButtonWithPtnEx* button);

private:
    UButtonWithPtnEx* MakeButton(int id, const char* caption, short x, short width);
    void DeleteButtons();
    bool ButtonsReady() const;

    UObject* m_pOwner = nullptr;
    UButtonWithPtnEx* m_pRemoveSingleItem = nullptr;
    UButtonWithPtnEx* m_pRemoveAllItems = nullptr;
    UButtonWithPtnEx* m_pComplete = nullptr;
};
