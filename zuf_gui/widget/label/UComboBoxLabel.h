#pragma once

#include "ULabel.h"
#include "ZufGuiExport.h"

// The read-only caption area of a combo box: a label that can show a
// selected state and a font colour of its own, and hide its caption.
class ZUF_GUI_EXPORT UComboBoxLabel : public ULabel
{
public:
    UComboBoxLabel(UObject* parent, int id, short x, short y, short width, short height);
    ~UComboBoxLabel() override;

    int GetType() const override { return 68; }
    using ULabel::GetWidgetState;
    UWidgetState GetWidgetState() override;

    // Writes the colour; true when one of its own is set.
    bool GetFontColor(unsigned& out) const;
    void SetFontColor(unsigned colour);
    void ResetFontColor();
    bool IsContentDisplay() const { return m_bContentDisplay; }
    void SetContentDisplay(bool display) { m_bContentDisplay = display; }
    bool GetItemSelected() const { return m_bItemSelected; }
    void SetItemSelected(bool selected);
    bool GetContentSelected() const { return m_bContentSelected; }
    // The content-selected state is not set from outside.
    void SetContentSelected(bool) {}
    // Also mails the cursor position (x as wParam, y as lParam) to the box.
    void MouseMove(UMessage* msg) override;
    // A caption that does not fit shows whole as the tip.
    void SetMouseHabitatCaptionCanBeDisplayComplete(bool complete) override;
    bool GetParentFocus() const { return m_bParentFocus; }
    void IndicateParentFocus(bool focus);

private:
    bool m_bItemSelected;
    bool m_bContentSelected;
    bool m_bParentFocus;
    bool m_bContentDisplay;
    unsigned m_nFontColor;
    bool m_bFontColorSet;
};
