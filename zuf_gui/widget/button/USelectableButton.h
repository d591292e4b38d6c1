#pragma once

#include "UButton.h"
#include "ZufGuiExport.h"

// A button that stays selected; its button group box keeps one of them
// selected.
class ZUF_GUI_EXPORT USelectableButton : public UButton
{
public:
    USelectableButton(UObject* parent, int id, short x, short y, short width, short height);
    ~USelectableButton() override;

    // Visits the button as a selectable button, then as a widget.
    void Accept(UObjectVisitor& visitor) override;
    int GetType() const override { return 128; }
    using UButton::GetWidgetState;
    // Disabled before selected before the button's own states.
    UWidgetState GetWidgetState() override;

    // Repaints when it changes.
    void SetBtnSelected(bool selected);
    bool GetSelected() const { return m_bSelected; }

private:
    bool m_bSelected;
};
