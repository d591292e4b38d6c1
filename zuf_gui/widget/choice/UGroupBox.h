#pragma once

#include "URect.h"
#include "UWidget.h"
#include "ZufGuiExport.h"

class UCtrlAbstractFactory;
class ULabel;

// A framed container with an optional title label in a gap of its top line.
class ZUF_GUI_EXPORT UGroupBox : public UWidget
{
public:
    // The title label is this many times as high as its caption.
    static constexpr float sRatioToCaptionH = 2.0f;

    UGroupBox(UObject* parent, int id, short x, short y, short width, short height,
              UCtrlAbstractFactory* factory = nullptr);
    ~UGroupBox() override;

    const char* GetClassName() const override { return "UGroupBox"; }
    int GetType() const override { return 29; }
    void SetCornerEnable(UCornerDirection dir, bool enable) override;
    void SetCornerEnable(bool enable) override;
    void SetCornerSpec(int long_radius, int short_radius) override;
    using UWidget::GetWidgetState;
    UWidgetState GetWidgetState() override;
    // The title: made on the first call.
    void SetCaption(const UString& caption) override;
    void SetCaption(const char* caption) override;

    // The title label's rectangle (in the parent's coordinates); empty
    // without a title.
    URect GetTitleRect();
    ULabel* GetTitleLabel() const { return m_pTitleLabel; }
    void SetTitleVisible(bool visible);
    void SetRadioBtnCanbeCancel(bool can) { m_bRadioCanBeCancelled = can; }
    bool GetRadioBtnCanbeCancel() const { return m_bRadioCanBeCancelled; }
    UCtrlAbstractFactory* GetCtrlFactory() const { return m_pFactory; }

private:
    // Places the title label by the corners and its caption.
    void ReLayoutTitle();
    // The title's left inset: the long radius with corners, at least 5.
    int TitleInset() const;

    ULabel* m_pTitleLabel;
    UCtrlAbstractFactory* m_pFactory;
    bool m_bRadioCanBeCancelled;
};
