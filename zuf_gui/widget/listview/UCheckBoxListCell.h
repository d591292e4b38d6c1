#pragma once

#include "UListCell.h"
#include "ZufGuiExport.h"

// A list cell with a check box in front of its text. Checked cells sort
// after unchecked ones; cells of the same state sort by text.
class ZUF_GUI_EXPORT UCheckBoxListCell : public UListCell
{
public:
    static constexpr int CheckBoxCell = 1;

    // text may be null.
    UCheckBoxListCell(UListItem* row, bool checked, const char* text);
    ~UCheckBoxListCell() override;

    int GetType() override { return CheckBoxCell; }
    bool LessThan(UListCell* other) override;

    virtual bool GetChecked() const { return mChecked; }
    // Repaints the row's view on a change.
    virtual void SetChecked(bool checked);
    bool IsDisabled() const { return mDisabled; }
    void SetDisabled(bool disabled) { mDisabled = disabled; }

private:
    bool mChecked;
    bool mDisabled = false;
};
