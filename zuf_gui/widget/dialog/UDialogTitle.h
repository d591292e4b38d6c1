#pragma once

#include "UColorChangableWidget.h"
#include "UPoint.h"
#include "UString.h"
#include "ZufGuiExport.h"

// The title bar of a dialog: a caption, a second title and a logo, shown
// as a banner when the dialog fills the screen.
class ZUF_GUI_EXPORT UDialogTitle : public UColorChangableWidget
{
public:
    UDialogTitle(UObject* parent, int id, short x, short y, short width, short height);
    ~UDialogTitle() override;

    int GetType() const override { return 14; }
    using UColorChangableWidget::GetWidgetState;
    // 1 while its dialog is the focus object with focus state 0, else 0.
    UWidgetState GetWidgetState() override;

    // Repaints when the value changes.
    void SetBeFullScr(bool fullScreen);
    bool BeFullScr() const { return m_bFullScr; }
    // Null keeps the old text.
    void SetSecondTitle(const char* text);
    const char* GetSecondTitle() const { return m_SecondTitle.CStr(); }
    void SetLogoPosi(const UPoint& posi) { m_LogoPosi = posi; }
    UPoint GetLogoPosi() const { return m_LogoPosi; }

private:
    bool m_bFullScr;
    UString m_SecondTitle;
    UPoint m_LogoPosi;
};
