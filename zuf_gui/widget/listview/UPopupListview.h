#pragma once

#include "UListView.h"
#include "ZufGuiExport.h"

#include <vector>

class UPoint;

// The drop-down list of a combo box or a selectable menu item. It belongs
// logically to the control that opened it, not to its window parent: the
// chosen and the attended row, an outside click and the mouse leaving are
// reported to that control, which places, shows and closes the list. While
// visible it receives every mouse event of the screen. It can show its
// rows in several columns and remove rows one by one.
class ZUF_GUI_EXPORT UPopupListview : public UListView
{
public:
    static constexpr int MAIL_ROWS_REMOVED = 0x10020A2;
    static constexpr int REQ_MOUSE_LEFT = 0x1002009;
    static constexpr int REQ_CAPTURE_PRIORITY = 0x1002083;
    // Sent to the list when a row's delete cell is pressed; lParam the row.
    static constexpr int MSG_REMOVE_ROW = 0x1001167;

    UPopupListview(UObject* parent, int id, short x, short y, short width, short height,
                   UCtrlAbstractFactory* factory);
    ~UPopupListview() override;

    // 0x1001167 removes the row named in lParam and shrinks the list.
    void HandleSyncMessage(UMessage* msg) override;
    // The logical parent when set, else the object of the stored id.
    UObject* GetLogicalparent() override;
    void HandleChildRequest(UChildMessage* request) override;
    int GetType() const override { return 90; }
    bool CanReceiveMouseButton(UMessage* msg) override;
    bool CanReceiveMouseMove(short x, short y) override;
    void OnMouseOut() override;
    // A press outside the list tells the logical parent; a press selects
    // nothing.
    void MouseLBDown(UMessage* msg) override;
    // The release after a press on the list chooses the row.
    void MouseLBUp(UMessage* msg) override;
    // With more than one column the thumbnails follow the row height.
    void SetDetailItemHeight(short height) override;
    void InitItemColorRole(int index, UString& background, UString& font, UString& frame) override;
    // Unless rows are being removed one by one, 0x100200A to the logical
    // parent.
    void NotifyParentOnItemSelected(short code, long long index) override;
    // 0x1002049 to the logical parent.
    void NotifyParentOnItemAttended(short code, long long index) override;
    // Nothing over empty space: the last row stays attended.
    void OnMouseInItem(UListItem* item) override;
    void OnMouseMoveOnItem(int index, short x, bool moved) override;

    virtual void EnableRemoveItem(bool enable) { m_bRemoveEnabled = enable; }
    // Columns per row; more than one shows the rows as thumbnails.
    virtual void SetColumnNum(int columns);
    // The size and place of what the list shows on screen: the list itself
    // here; lists drawn inside a frame answer for the frame.
    virtual int GetRealWidth() { return GetWidth(); }
    virtual int GetRealHeight() { return GetHeight(); }
    virtual UPoint GetRealPosi();
    // Moves the list by the offset; the target is for lists that point at
    // their opener.
    virtual void MoveByTarget(UGraphObject* target, UPoint* offset);
    // Appends the objects that belong to the drop-down (the list here).
    virtual void AddHandleObject(std::vector<UObject*>& objects);
    virtual void UpdateDelBtnWidth(short) {}

    int GetColumnNum() const { return m_nColumnNum; }
    bool IsEnableRemoveItem() const { return m_bRemoveEnabled; }
    bool IsRemoveSingleMode() const { return m_bRemoveSingleMode; }
    bool IsPressedInside() const { return m_bPressedInside; }
    void SetLogicalparent(UObject* parent) { m_pLogicalParent = parent; }
    void SetParentID(int id) { m_nParentId = id; }
    void OnMultiEncRotation(UMessage* msg);
    // Rebuilds every row for the current remove-single mode: a plain cell
    // and a delete cell while on, the row's own text while off.
    void OnEnableRemoveSingleItem();

protected:
    void SetRemoveSingleMode(bool on) { m_bRemoveSingleMode = on; }
    // Removes a row whose delete cell was pressed, shrinks the list and
    // reports the row's index.
    void RemoveRowByDeleteCell(UListItem* item);

private:
    bool m_bRemoveEnabled = false;
    bool m_bRemoveSingleMode = false;
    bool m_bPressedInside = false;
    int m_nParentId = 0;
    UObject* m_pLogicalParent = nullptr;
    int m_nColumnNum = 1;
};
