#pragma once

#include "UListCell.h"
#include "ZufGuiExport.h"

class UButton;

// A list cell that shows a button over itself while activated; the
// button's click goes to the view as the child mail of its id.
class ZUF_GUI_EXPORT UButtonListColumn : public UListCell
{
public:
    UButtonListColumn(UListItem* row, int buttonId);
    // A copy takes the id and the display flag; the button of an active
    // cell stays with its owner.
    UButtonListColumn(const UButtonListColumn& other);
    UButtonListColumn& operator=(const UButtonListColumn& other);
    ~UButtonListColumn() override;

    // The button's caption too while it exists.
    void SetText(const char* text) override;
    // Only while the button is to be shown.
    void Activate(short x, short y, short width, short height, UMessage* msg) override;
    void Deactivate() override;

    void SetDisplayButton(bool on) { mDisplayButton = on; }
    bool GetDisplayButton() const { return mDisplayButton; }
    UButton* GetButton() const { return m_pButton; }
    int GetButtonId() const { return mButtonId; }

private:
    // The button's caption while it exists, else the cell's text.
    const char* GetText() override;

    UButton* m_pButton = nullptr;
    int32_t mButtonId;
    bool mDisplayButton = true;
};
