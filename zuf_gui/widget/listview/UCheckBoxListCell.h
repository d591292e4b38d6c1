#pragma once

#include "UListCell.h"
#include "ZufGuiExport.h"

// A list cell with a check box icon in front of its text. A click toggles
// it (on any row, selected or not) and asks the view's parent with
// 0x1002001; unchecked cells sort before checked ones.
class ZUF_GUI_EXPORT UCheckBoxListCell : public UListCell
{
public:
    static constexpr int REQ_CHECK_CHANGED = 0x1002001;

    // text may be null.
    UCheckBoxListCell(UListItem* row, bool checked, const char* text);
    UCheckBoxListCell(const UCheckBoxListCell& other) = default;
    UCheckBoxListCell& operator=(const UCheckBoxListCell& other) = default;
    ~UCheckBoxListCell() override;

    // Only on a change: stored and the icon follows.
    void SetDisabled(bool disabled) override;
    // True exactly when this cell is unchecked and the other checked.
    bool LessThan(UListCell* other) override;
    // Nothing while disabled; else toggles and asks the view's parent.
    void MouseLBDown(short x, short y, short width, short height, UMessage* msg) override;
    void OnMouseIn(short x, short y, short width, short height) override;
    void OnMouseOut() override;

    virtual bool GetChecked() const { return mChecked; }
    // Only on a change: stored and the icon follows, repainted.
    virtual void SetChecked(bool checked);
    // The icon of the state (disabled before hovered before normal), with
    // the icon's own mask colour when it has one.
    virtual void UpdateIcon(bool repaint);
    bool IsDisabled() const { return mDisabled; }
    bool IsHovered() const { return mHovered; }

private:
    bool mHovered = false;
    bool mChecked;
    bool mDisabled = false;
};
