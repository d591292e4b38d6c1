#pragma once

#include "UChoiceStateImages.h"
#include "ULabel.h"
#include "ZufGuiExport.h"

#include <cstdint>

// A label with a check image per paint state that is checked or not.
class ZUF_GUI_EXPORT UCheckBox : public ULabel
{
public:
    // Where the image sits relative to the caption.
    enum Image_Show_Mode : int32_t
    {
        Image_Left = 0,
        Image_Right = 1,
        Caption_Below = 2,
        Caption_Top = 3,
    };

    UCheckBox(UObject* parent, int id, short x, short y, short width, short height);
    ~UCheckBox() override;

    int GetType() const override { return 30; }
    void ReceiveFocus(int type) override;
    void LoseFocus() override;
    // Space toggles without mail; '+'/'=' check and '-'/'_' uncheck, each
    // with mail; other keys go to the widget.
    void ProcessCharMsg(UMessage* msg) override;
    // Asks the parent (0x1002006) on every move.
    void MouseMove(UMessage* msg) override;
    void OnMouseIn(UMessage* msg) override;
    // Also ends a press.
    void OnMouseOut() override;
    void MouseLBDown(UMessage* msg) override;
    // A press that ends here toggles and mails the parent; a disabled box
    // ignores the release.
    void MouseLBUp(UMessage* msg) override;
    using ULabel::GetWidgetState;
    UWidgetState GetWidgetState() override;
    UPoint GetTextPosi(const UString& text) override;
    void SetEnable(bool enable) override;
    int UserAreaWidth() override;
    bool IsSink() override { return m_bPressed; }

    bool GetChecked() const { return m_bChecked; }
    // A buddy check box follows; neither mails its own parent.
    void SetChecked(bool checked);
    void SetImageShowMode(Image_Show_Mode mode);
    Image_Show_Mode GetImageShowMode() const { return m_eImageShowMode; }
    void SetIconCaptionXMargin(short gap) { m_nTextInterval = gap; }
    short GetIconCaptionXMargin() const { return m_nTextInterval; }
    // The check image of a state (0..17); may be null.
    const char* GetStateImageName(int state) const;
    // The state's image becomes the label's icon, placed by the show mode.
    void RefreshIcon();

private:
    // Flips the check and writes the UI log line; no mail.
    void Toggle();
    void MailToggled();

    bool m_bChecked;
    bool m_bPressed;
    short m_nTextInterval;
    UChoiceStateImages m_Images;
    Image_Show_Mode m_eImageShowMode;
};
