#pragma once

#include "UPoint.h"
#include "UWidget.h"
#include "ZufGuiExport.h"

class UDIB;
class UImage;

// A caption with an optional icon (from the icon library) or bitmap before
// it. Mouse-transparent, left-aligned text.
class ZUF_GUI_EXPORT ULabel : public UWidget
{
public:
    ULabel(UObject* parent, int id, short x, short y, short width, short height);
    ~ULabel() override;

    int GetType() const override { return 24; }
    using UWidget::GetWidgetState;
    UWidgetState GetWidgetState() override;
    // Right after the icon or bitmap when there is one.
    UPoint GetTextPosi(const UString& text) override;
    int UserAreaWidth() override;

    // The icon of the name; the library's mask colour for it wins. Repaints.
    void AddImage(const char* name);
    // Not owned; centred vertically at x 0.
    void AddDib(UDIB* dib);
    // The icon loaded by name, or null.
    const UImage* GetImage();
    const char* GetImageName() const { return m_pImageName; }
    UDIB* GetDib() const { return m_pDib; }
    unsigned GetMaskColor() const { return m_nMaskColor; }
    void SetMaskColor(unsigned colour) { m_nMaskColor = colour; }
    // Relative to the label; no repaint.
    void SetIconPosi(short x, short y);
    const UPoint& GetIconPosi() const { return m_IconPosi; }
    // This label becomes the widget's buddy label; null does nothing.
    void SetBuddy(UWidget* widget);
    // The value in decimal followed directly by the unit.
    void SetValueWithUnit(int value, const char* unit);
    // The value with 0 to 9 decimals followed directly by the unit; more
    // decimals are reported and leave the caption as it was.
    void SetValueWithUnit(float value, const char* unit, int count);

protected:
    // The width of what stands before the caption: the icon's, else the
    // bitmap's, else 0, and whether there is any.
    bool ImageWidth(int& width);

private:
    char* m_pImageName;
    UDIB* m_pDib;
    unsigned m_nMaskColor;
    UPoint m_IconPosi;
};
