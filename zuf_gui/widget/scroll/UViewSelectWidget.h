#pragma once

#include "UPoint.h"
#include "UWidget.h"
#include "ZufGuiExport.h"

#include <vector>

class UCheckBox;
struct UGestureInfo;

// The row-select column at the left edge of a list view: one check box per
// shown row and an optional select-all box in its head cell. Rows are
// chosen by clicking a box, by dragging the mouse over several boxes or by
// swiping across them. It only reports (0x1002061 select all or none,
// 0x1002062 one row with its new state); the view keeps the selection and
// tells the widget which boxes show checked.
class ZUF_GUI_EXPORT UViewSelectWidget : public UWidget
{
public:
    enum : int
    {
        REQ_SELECT_ALL = 0x1002061,
        REQ_SELECT_ROW = 0x1002062,
        MAIL_CHECK_TOGGLED = 0x1002001,
        REQ_MOUSE_OVER_CHILD = 0x1002006,
    };

    UViewSelectWidget(UObject* parent, int id, short x, short y, short width, short height);
    ~UViewSelectWidget() override;

    // A toggled box becomes a request to the view.
    void HandleChildMessage(UChildMessage* mail) override;
    // Drag selection and gestures.
    void HandleChildRequest(UChildMessage* request) override;
    // The separator along the right edge below the head.
    void Paint(UPainter* painter) override;
    void TPGesture(UMessage* msg) override;
    // A swipe across the boxes toggles every box it crosses.
    virtual void OnTPGesture(UGestureInfo* info);

    void CreateHeaderPanel(int height);
    void CreateButtonSpec(int headHeight, int itemHeight);
    void HideAllButtons();
    // Shows one box per bit, checked by the bit, the first one offset up by
    // the first row's hidden part.
    void UpdateButtonSpec(int firstItemOffsetY, const std::vector<bool>& spec);
    void SetAllChecked(bool checked);
    void SetSelectable(bool selectable);
    void SetMultiSelection(bool multi);
    // The row of a row box; -1 for anything else.
    int FindButtonIndex(const UWidget* widget) const;

    UCheckBox* GetSelectAllBox() const { return m_pSelectAll; }
    const std::vector<UCheckBox*>& GetButtons() const { return m_ButtonSpec; }
    UWidget* GetButtonPanel() const { return m_pButtonSpecPanel; }
    bool IsSelectable() const { return m_bEnabled; }
    bool IsMultiSelection() const { return m_bMultiSelection; }

private:
    // Toggles the shown boxes whose middle line the swipe from the start to
    // the end point crosses.
    void ToggleCrossedButtons();

    UWidget* m_pClipPanel = nullptr;
    UWidget* m_pButtonSpecPanel = nullptr;
    UWidget* m_pHeadPanel = nullptr;
    UWidget* m_pHeadLine = nullptr;
    std::vector<UCheckBox*> m_ButtonSpec;
    UCheckBox* m_pSelectAll = nullptr;
    int m_ItemHeight = 0;
    int m_nHeadHeight = 0;
    UPoint m_SwipeStart;
    UPoint m_SwipeEnd;
    bool m_bMultiSelection = false;
    bool m_bEnabled = true;
    UWidget* m_pAnchor = nullptr;
};
