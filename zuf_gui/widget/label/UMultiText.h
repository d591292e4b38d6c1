#pragma once

#include "UWidget.h"
#include "ZufGuiExport.h"

// A caption shown wrapped over several lines, in a colour of its own.
class ZUF_GUI_EXPORT UMultiText : public UWidget
{
public:
    UMultiText(UObject* parent, int id, short x, short y, short width, short height);
    ~UMultiText() override;

    int GetType() const override { return 26; }
    // 0 means the skin's colour.
    virtual unsigned GetFontColor() { return m_nFontColor; }
    void SetFontColor(unsigned colour) { m_nFontColor = colour; }
    // The popup's own margins; the widget's text margins are what painting uses.
    int GetHMargin() const { return m_nHMargin; }
    void SetHMargin(int margin) { m_nHMargin = margin; }
    int GetVMargin() const { return m_nVMargin; }
    void SetVMargin(int margin) { m_nVMargin = margin; }

private:
    unsigned m_nFontColor;
    int m_nHMargin;
    int m_nVMargin;
};
