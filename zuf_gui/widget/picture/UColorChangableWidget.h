#pragma once

#include "UWidget.h"
#include "ZufGuiExport.h"

// A widget whose background, caption and border colours the caller sets
// instead of the skin.
class ZUF_GUI_EXPORT UColorChangableWidget : public UWidget
{
public:
    UColorChangableWidget(UObject* parent, int id, short x, short y, short width, short height);
    ~UColorChangableWidget() override;

    int GetType() const override { return 7; }
    using UWidget::GetWidgetState;
    UWidgetState GetWidgetState() override;
    // Each setter repaints only on a change.
    virtual void SetFgColor(unsigned colour);
    virtual void SetBgColor(unsigned colour);
    virtual void SetBdColor(unsigned colour);
    virtual unsigned GetFgColor() { return m_nFgColor; }
    unsigned GetBgColor() override { return m_nBgColor; }
    virtual unsigned GetBdColor() { return m_nBdColor; }

private:
    unsigned m_nBgColor;
    unsigned m_nFgColor;
    unsigned m_nBdColor;
};
