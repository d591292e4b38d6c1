#pragma once

#include "UChoiceStateImages.h"
#include "ULabel.h"
#include "ZufGuiExport.h"

// A label with a radio image per paint state; its group box selects it.
class ZUF_GUI_EXPORT URadioButton : public ULabel
{
public:
    URadioButton(UObject* parent, int id, short x, short y, short width, short height);
    ~URadioButton() override;

    const char* GetClassName() const override { return "URadioButton"; }
    // Visits the button as a radio button, then as a widget.
    void Accept(UObjectVisitor& visitor) override;
    int GetType() const override { return 31; }
    void ReceiveFocus(int type) override;
    void LoseFocus() override;
    void OnMouseIn(UMessage* msg) override;
    // Also ends a press.
    void OnMouseOut() override;
    void MouseLBDown(UMessage* msg) override;
    // A press that ends here reports the release to the parent (whose group
    // box selects the button) and asks for the focus.
    void MouseLBUp(UMessage* msg) override;
    using ULabel::GetWidgetState;
    UWidgetState GetWidgetState() override;
    UPoint GetTextPosi(const UString& text) override;
    void SetEnable(bool enable) override;
    int UserAreaWidth() override;
    bool IsSink() override { return m_bPressed; }

    bool GetSelected() const { return m_bSelected; }
    // No mail.
    void SetSelected(bool selected);
    void SetIconCaptionXMargin(short gap) { m_nTextInterval = gap; }
    short GetIconCaptionXMargin() const { return m_nTextInterval; }
    const char* GetStateImageName(int state) const;
    void RefreshIcon();

private:
    bool m_bPressed;
    bool m_bSelected;
    UChoiceStateImages m_Images;
    short m_nTextInterval;
};
