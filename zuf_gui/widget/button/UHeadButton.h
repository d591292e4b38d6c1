#pragma once

#include "UButton.h"
#include "ZufGuiExport.h"

// The column title button of a list header; it keeps an optional sort
// indicator widget right of its caption.
class ZUF_GUI_EXPORT UHeadButton : public UButton
{
public:
    UHeadButton(UObject* parent, int id, short x, short y, short width, short height);
    ~UHeadButton() override;

    int GetType() const override { return 60; }
    void SetWidth(short w) override;
    UPoint GetTextPosi(const UString& text) override;
    // Up to the sort indicator; never below 0.
    int UserAreaWidth() override;

    // Not owned; null removes it.
    void SetSortIndicator(UWidget* indicator);
    UWidget* GetSortIndicator() const { return m_pSortIndicator; }
    // 0 means the skin's colour.
    unsigned GetFontColor() const { return m_nFontColor; }
    void SetFontColor(unsigned colour) { m_nFontColor = colour; }

private:
    void LayoutSortIndicator();

    UWidget* m_pSortIndicator;
    unsigned m_nFontColor;
};
