#pragma once

#include "UListView.h"
#include "ZufGuiExport.h"

#include <vector>

class UPoint;

// The drop-down list of a combo box or a selectable menu item. It belongs
// logically to the control that opened it, not to its window parent: the
// chosen and the highlighted row are reported to that control. In
// thumbnail mode it shows a grid of rows with a fixed number of columns.
class ZUF_GUI_EXPORT UPopupListview : public UListView
{
public:
    UPopupListview(UObject* parent, int id, short x, short y, short width, short height,
                   UCtrlAbstractFactory* factory);
    ~UPopupListview() override;

    int GetType() const override { return 90; }
    // The logical parent when set, else the object of the stored id.
    UObject* GetLogicalparent() override;
    // Unless rows are being removed one by one, 0x100200A to the logical
    // parent.
    void NotifyParentOnItemSelected(short code, long long index) override;
    // 0x1002049 to the logical parent.
    void NotifyParentOnItemAttended(short code, long long index) override;
    // With more than one column the thumbnails follow the row height.
    void SetDetailItemHeight(short height) override;

    // Columns per row in thumbnail mode.
    int GetColumnNum() const { return m_nColumnNum; }
    void SetColumnNum(int columns) { m_nColumnNum = columns; }
    virtual void EnableRemoveItem(bool enable) { m_bRemoveEnabled = enable; }
    bool IsEnableRemoveItem() const { return m_bRemoveEnabled; }
    bool IsRemoveSingleMode() const { return m_bRemoveSingleMode; }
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
    void SetLogicalparent(UObject* parent) { m_pLogicalParent = parent; }
    void SetParentID(int id) { m_nParentId = id; }

protected:
    void SetRemoveSingleMode(bool on) { m_bRemoveSingleMode = on; }

private:
    bool m_bRemoveEnabled = false;
    bool m_bRemoveSingleMode = false;
    int m_nParentId = 0;
    UObject* m_pLogicalParent = nullptr;
    int m_nColumnNum = 1;
};
