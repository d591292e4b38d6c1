#pragma once

#include "UMenuItemElem.h"
#include "ZufGuiExport.h"

#include <cstdint>

class UGraphObject;
class UImage;
class UPainter;

// The menu entry that runs a function when it is operated: a click, the
// encoder's switch press or a list choice puts a command event for its
// function into the UI queue, logs it through the delegate and mails the
// menu. It shows the function's name, can show a check sign before the
// caption, can be shown selected and can carry one icon per widget state at
// its right end.
class ZUF_GUI_EXPORT UMenuCmdItem : public UMenuItemElem
{
public:
    // With icons, each state's icon is "<base>_<state>" (the base
    // "LCD_Menu_Title_Navigate" without a name).
    UMenuCmdItem(UObject* parent, int id, int64_t itemId, bool withIcons, const char* iconBase,
                 UMenuItemFuncDel* funcDel);
    // An entry of the given place and size bound to no function (the
    // painters' tests draw such entries).
    UMenuCmdItem(UObject* parent, int id, short x, short y, short width, short height);
    ~UMenuCmdItem() override;

    UMenuCmdItem(const UMenuCmdItem&) = delete;
    UMenuCmdItem& operator=(const UMenuCmdItem&) = delete;

    const char* GetClassName() const override { return "UMenuCmdItem"; }
    // The entry painter, then the icon of the current state.
    void Paint(UPainter* painter) override;
    void MouseLBUp(UMessage* msg) override;
    using UMenuItemElem::GetWidgetState;
    UWidgetState GetWidgetState() override;
    void SetEnable(bool enable) override;
    int UserAreaWidth() override;
    void SetNeedtoRemainSpace(bool remain) override;
    bool SetCurrent(bool current) override;
    void OnMenuMessage(UMessage* msg) override;
    void OnCommand(UMenuCommandType type, int step) override;
    void OnFuncResetParam() override;

    virtual void SetItemSelected(bool selected);
    virtual bool CanBeToAction() { return true; }
    // The icon at the right end, inset by the caption indent.
    virtual void PaintIcon(UPainter* painter);
    // The icon of the current widget state; null when there is none.
    virtual const UImage* GetCurIcon();

    bool IsItemSelected() const { return mSelected; }
    // The check sign (a label with the skin's image, or the built-in tick);
    // null until one was made.
    UGraphObject* GetCheckSign() const { return m_pCheckSign; }
    const UImage* GetIcon(int state) const;

protected:
    // Makes the check sign anew (remain-space entries only).
    void CreateSinglePtn();
    void ShowSinglePtn();
    void HideSinglePtn();
    // Shows the sign when the function is checked, hides it otherwise.
    void UpdateCheckSign();

private:
    UGraphObject* m_pCheckSign = nullptr;
    bool mSelected = false;
    const UImage* mIcons[STATE_MAX] = {};
};
