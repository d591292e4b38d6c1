#pragma once

#include "UColorChangableWidget.h"
#include "ZufGuiExport.h"

class UObjectData;

// Holds one cursor tool bar per group (the group of a description is the
// id of its bar) and shows only the group of the mouse's current user, at
// its left edge. It routes the buttons' adding and removal and the switch
// commands to its bars.
class ZUF_GUI_EXPORT UCursorCoolBar : public UColorChangableWidget
{
public:
    enum : int
    {
        MSG_SWITCH_LEFT = 0x1001046,
        MSG_SWITCH_RIGHT = 0x1001047,
        MSG_VISIBLE_BAR_ID = 0x1001094,
        MSG_VISIBLE_BAR_SHOWN = 0x1001095,
        Msg_ResetTrackBall_IconName = 0x10010C7,
        Id_Screen = 0x1001001,
    };

    UCursorCoolBar(UObject* parent, int id, short x, short y, short width, short height);
    ~UCursorCoolBar() override;

    const char* GetClassName() const override { return "UCursorCoolBar"; }
    void HandleSyncMessage(UMessage* msg) override;
    // A bar that changed its buttons (0x1002073): the cool bar takes its
    // width while it shows, and tells its own parent.
    void HandleChildRequest(UChildMessage* request) override;

private:
    // Places the bars from the left, the last child first.
    void Refresh();
    void OnUserChanged();
    void OnResetTrackBallIcon(UMessage* msg);
    // The last visible graphic child, or null.
    UGraphObject* VisibleChild();
};

// Visitors of the cool bar's children (UObjectData::ForEach).
// data: the mode id (int*). The child of that id is shown, the others hidden.
ZUF_GUI_EXPORT void SelectToolBarById(UObjectData* child, void* data);
// data: a CursorIconChange. The child of the mode id changes its highlighted
// button's icons.
ZUF_GUI_EXPORT void ChangeCurButtonIcon(UObjectData* child, void* data);
// data: the key (long long*). The child removes it and lays out again.
ZUF_GUI_EXPORT void RemoveButton(UObjectData* child, void* data);
// data: UGraphObject** that takes a visible graphic child.
ZUF_GUI_EXPORT void CheckVisibleChild(UObjectData* child, void* data);
// data: the x (int*) the child goes to; grows by the width of a child that
// can be visible.
ZUF_GUI_EXPORT void LineupToolBar(UObjectData* child, void* data);

// What ChangeCurButtonIcon is handed.
struct CursorIconChange
{
    int modeId;
    const char* name;
};
