#pragma once

#include "USysToolBar.h"
#include "ZufGuiExport.h"

#include <vector>

class UExpandSysToolBarListPanel;

// The system tool bar with an expand panel of further function entries on
// the topmost layer, a warning button that a chosen function places next to
// the bar (id 0x1001051, a child of the bar's parent), and the buttons'
// order taken from the tool-bar layout. The panel closes when anything
// outside the bar and the panel publishes 0x1000060.
class ZUF_GUI_EXPORT UExpandSysToolBar : public USysToolBar
{
public:
    enum : int
    {
        MSG_EXPAND = 0x1000044,
        MSG_OUTSIDE_ACTION = 0x1000060,
        Id_WarnButton = 0x1001051,
    };

    UExpandSysToolBar(UObject* parent, int id, short x, short y, short width, short height, short btnWidth,
                      short btnHeight, short hMargin, short vMargin);
    ~UExpandSysToolBar() override;

    UExpandSysToolBar(const UExpandSysToolBar&) = delete;
    UExpandSysToolBar& operator=(const UExpandSysToolBar&) = delete;

    int GetType() const override { return 67; }
    const char* GetClassName() const override { return "UExpandSysToolBar"; }
    // Only the panel's show and hide mail.
    void HandleChildMessage(UChildMessage* mail) override;
    void HandleSyncMessage(UMessage* msg) override;
    // Buttons of type 44 and 45 are refused.
    bool InsertButton(UToolButton* button, int index) override;
    // The warning function's description makes the warning button, an
    // expand description an entry of the panel.
    void OnMsgAddButton(UMessage* msg) override;

    // The entry at the index; null (reported) outside the list.
    UToolButtonSpec* GetExpandButton(int index) const;
    int GetExpandButtonCount() const { return static_cast<int>(mExpandSpecs.size()); }
    bool IsExpanded() const;
    int GetWarnFuncid() const { return mWarnFuncId; }
    void SetWarnFuncid(int funcId) { mWarnFuncId = funcId; }
    UExpandSysToolBarListPanel* GetExpandPanel() const { return m_pExpandPanel; }

protected:
    // Marks the description as expandable.
    UToolButton* CreateButton(UToolButtonSpec* spec) override;
    void OnMsgRemoveButton(UMessage* msg) override;
    // Sorted by the bar sequence, one row 5 pixels lower.
    void ExpandForTouchpad() override;
    // Keeps a copy of the description, unless its function has an entry.
    void InsertExpandButton(UToolButtonSpec* spec, int index);

private:
    void LayoutPanel();
    void Expand();

    UExpandSysToolBarListPanel* m_pExpandPanel; // a child of the topmost layer
    bool mReservedFlag = false;
    int32_t mWarnFuncId = -10;
    std::vector<UToolButtonSpec*> mExpandSpecs; // owned
};
