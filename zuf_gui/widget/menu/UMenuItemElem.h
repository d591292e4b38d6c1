#pragma once

#include "UMenuElement.h"
#include "ZufGuiExport.h"

#include <cstdint>

class UCascadingMenuData;
class UCursorMoveStrategy;
class USinglePtn;

// The command type of an operated entry: a choice in a drop-down list, the
// encoder (rotation or switch press) or a mouse button.
enum UMenuCommandType : int32_t
{
    MenuCommand_List = 0,
    MenuCommand_Encoder = 1,
    MenuCommand_Mouse = 2,
};

// The base of every menu entry: it stands for a function (its item id)
// answered by a function delegate, tracks the current, pressed and hover
// states, may carry a sub-menu arrow, and turns mouse, encoder and switch
// input into commands and requests to its menu. It paints nothing itself:
// the entry painters read its widget state, text position and user area.
class ZUF_GUI_EXPORT UMenuItemElem : public UMenuElement
{
public:
    // The size of the sub-menu arrow.
    static constexpr short ArrowSize = 16;

    // Sized by "MenuItemWidth" x "MenuItemHeight" (read once); a null
    // delegate gives the default one.
    UMenuItemElem(UObject* parent, int id, UMenuItemFuncDel* funcDel = nullptr);
    // The same at the given place and size.
    UMenuItemElem(UObject* parent, int id, short x, short y, short width, short height,
                  UMenuItemFuncDel* funcDel = nullptr);
    ~UMenuItemElem() override;

    UMenuItemElem(const UMenuItemElem&) = delete;
    UMenuItemElem& operator=(const UMenuItemElem&) = delete;

    const char* GetClassName() const override { return "UMenuItemElem"; }
    int GetType() const override { return 33; }
    // The encoder's rotation and, for the current entry, its switch press.
    void HandleMessage(UMessage* msg) override;
    void MouseMove(UMessage* msg) override;
    void OnMouseIn(UMessage* msg) override;
    void OnMouseOut() override;
    void MouseLBDown(UMessage* msg) override;
    void MouseLBUp(UMessage* msg) override;
    void MouseRBDown(UMessage* msg) override;
    void MouseRBUp(UMessage* msg) override;
    using UMenuElement::GetWidgetState;
    // 1 disabled, 3 pressed; else with the multi-encoder flag 2 while
    // current and holding the encoders, without it 2 under the mouse; else 0.
    UWidgetState GetWidgetState() override;
    // Tells the menu when an enabled entry becomes disabled.
    void SetEnable(bool enable) override;
    bool IsSink() override { return mMouseLBDown || mMouseRBDown; }
    UMenuElement* IsMe(int64_t id) override;
    UMenuElement* FindAppointedMenuItem(int64_t id) override { return IsMe(id); }
    void GetSingleMenuItem(ElementList& list) override { list.push_back(this); }
    // False when nothing changes.
    bool SetCurrent(bool current) override;
    bool CanBeDefaultCurrentItem() override;
    void OnMenuMessage(UMessage* msg) override;
    void InsertSingleMenuItem(int64_t id, UMenuElement* element, ElementList& list, UInsertPosi posi) override;
    // The entry that followed this one in the list, null when it was last or
    // not there.
    UMenuElement* RemoveSingleMenuItem(int64_t id, ElementList& list) override;
    int64_t GetItemId() const override { return mItemId; }
    void SetFuncDel(UMenuItemFuncDel* funcDel) override { m_pFuncDel = funcDel; }
    bool HasValidId() override;
    // The delegate's states of the item; false (reported) without one.
    bool IsStateOff() override;
    bool IsStateDisabled() override;
    bool IsStateChecked() override;
    bool CapturingMultiEncRes() override;

    virtual void RequestToBeCurrent(bool current);
    // Asks the menu to move the current item count entries forwards (kind
    // 2) or backwards (kind 3); only the current entry asks.
    virtual void ScrollMenu(int kind, int count);
    virtual void EnableSubMenu(bool enable) { mSubMenuEnabled = enable; }
    // Keeps a clone of the sub-menu's data and shows the arrow (sub-menus
    // enabled only).
    virtual void InitSubMenu(UCascadingMenuData* data);
    virtual void UpdateArrowColor();
    virtual int GetSubMenuArrawWidth() { return mSubMenuEnabled ? ArrowSize : 0; }
    // Mails the command to the menu; derived entries do their work first.
    virtual void OnCommand(UMenuCommandType type, int step);
    virtual void OnSysMenuOnOff(bool on) {}
    virtual void OnParamRotation(UMessage* msg) {}
    // The encoder's switch press: a command while the system menu shows.
    virtual void OnSwitch(UMessage* msg);
    virtual void OnCurrentStateChanged() {}
    virtual void OnFuncResetParam() {}
    // The operation log line of a choice.
    virtual void OperationLogWriter();
    virtual void OpenSubMenu() {}
    virtual void CloseSubMenu() {}

    void SetItemId(int64_t id) { mItemId = id; }
    UMenuItemFuncDel* GetFuncDel() const { return m_pFuncDel; }
    // The delegate, reported as "m_pFuncDel" when there is none.
    UMenuItemFuncDel* CheckedFuncDel() const;
    bool BeCurrent() const { return mCurrent; }
    bool BeMouseLBDown() const { return mMouseLBDown; }
    bool BeMouseRBDown() const { return mMouseRBDown; }
    void SetMouseDown(bool left, bool right)
    {
        mMouseLBDown = left;
        mMouseRBDown = right;
    }
    // Current, and shown so: without the multi-encoder flag, or holding the
    // encoders.
    bool BeHeightLight();
    bool IsSubMenuEnabled() const { return mSubMenuEnabled; }
    bool IsSubMenuEmpty() const { return mSubMenuEmpty; }
    UCascadingMenuData* GetSubMenuData() const { return m_pSubMenuData; }
    USinglePtn* GetArrow() const { return m_pArrow; }
    unsigned GetArrowColor(int state) const;
    bool IsCursorSnapping() const { return mCursorSnapping; }

    // Set by the menu resource manager; null at load.
    static UCursorMoveStrategy* sp_CursorMoveStrategy;

protected:
    void InitArrowColorList();
    void RePosiArrow();
    // Takes the arrow over in place of the one held, which is deleted.
    void ReplaceArrow(USinglePtn* arrow);

private:
    void Init(UMenuItemFuncDel* funcDel);
    void SnapCursorOnMouseIn();

    UMenuItemFuncDel* m_pFuncDel = nullptr;
    int64_t mItemId = -1;
    bool mSubMenuEnabled = false;
    UCascadingMenuData* m_pSubMenuData = nullptr;
    USinglePtn* m_pArrow = nullptr;
    unsigned mArrowColors[STATE_MAX] = {};
    bool mSubMenuEmpty = false;
    bool mMouseLBDown = false;
    bool mMouseRBDown = false;
    bool mCursorSnapping = false;
    bool mCurrent = false;
};
