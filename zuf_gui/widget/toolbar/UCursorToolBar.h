#pragma once

#include "UToolBar.h"
#include "ZufGuiExport.h"

class MouseResUserInfo;
class UCursorToolButton;

// The tool bar of one group of mouse applicants: one cursor button per
// applicant, the button of the applicant holding the mouse highlighted.
// Switching left or right hands the mouse to the neighbouring applicant,
// skipping disabled buttons. After its button list changed, a layout asks
// the parent (0x1002073) to adopt the bar's width.
class ZUF_GUI_EXPORT UCursorToolBar : public UToolBar
{
public:
    static constexpr int Id_MouseResManager = 0x100100A;
    static constexpr int REQ_TOOLBAR_RELAYOUT = 0x1002073;

    UCursorToolBar(UObject* parent, int id, short x, short y, short width, short height, short btnWidth,
                   short btnHeight, short hMargin, short vMargin);
    ~UCursorToolBar() override;

    // The mouse manager's user changes; changes from others are dropped.
    void HandleSyncMessage(UMessage* msg) override;
    // Removes every button the key names, whatever its count.
    bool RemoveButton(long long key) override;
    void Clear() override;
    void Refresh() override;

    void OnSwitchLeft();
    void OnSwitchRight();
    void OnCursorSwitch() { OnSwitchRight(); }
    // Highlights the button of the mouse's new holder.
    void OnUserChanged();
    // Gives the highlighted button the icons of the name; false.
    bool ChangeCurButtonIcon(const char* name);
    UCursorToolButton* GetCurButton() const { return m_pCurButton; }

    // The group a mouse user record belongs to: its cursor description's,
    // else that of the last junior with a description or a track-ball
    // caption; -1 for none.
    static int GetCurModeId(const MouseResUserInfo* record);

protected:
    // Asks the parent to adopt the bar's width after the list changed.
    virtual void NoticeReLayout();

private:
    void Switch(bool right);

    UCursorToolButton* m_pCurButton = nullptr;
    // Kept in the field order of the bar; not read.
    [[maybe_unused]] int32_t mReserved = 0;
};
