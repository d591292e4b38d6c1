#pragma once

#include "UFuncToolButton.h"
#include "ZufGuiExport.h"

// A quick-bar button: a function button shown highlighted while its
// function is on (message 0x100000D) and the button is enabled.
class ZUF_GUI_EXPORT UQuickToolButton : public UFuncToolButton
{
public:
    static constexpr int MSG_FUNC_ON_OFF = 0x100000D;

    UQuickToolButton(UObject* parent, int id, short x, short y, short width, short height);
    ~UQuickToolButton() override;

    // lParam: the function ids; wParam's high byte: 0 on, else off.
    void HandleSyncMessage(UMessage* msg) override;
    using UFuncToolButton::GetWidgetState;
    UWidgetState GetWidgetState() override;

    bool IsHighlight() const { return mHighlight; }
    void SetHighlight(bool on) { mHighlight = on; }

private:
    bool mHighlight = false;
};
