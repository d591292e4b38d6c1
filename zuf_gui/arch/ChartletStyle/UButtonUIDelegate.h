#pragma once

#include "UWidgetUIDelegate.h"
#include "ZufGuiExport.h"

#include <array>
#include <string>

class UButton;

// Paints push buttons: the background (skin image of the state or the
// colour of the skin entry), the button's state picture and the caption.
// A button draws no border; the focus frame is for derived delegates to
// draw. The tool-button delegates derive from it.
class ZUF_GUI_EXPORT UButtonUIDelegate : public UWidgetUIDelegate
{
public:
    static constexpr int kStateImageCount = 72;

    UButtonUIDelegate();
    UButtonUIDelegate(const UButtonUIDelegate& other);
    UButtonUIDelegate(UButtonUIDelegate&& other) noexcept;
    UButtonUIDelegate& operator=(const UButtonUIDelegate& other);
    UButtonUIDelegate& operator=(UButtonUIDelegate&& other) noexcept;
    ~UButtonUIDelegate() override;

    // A new UButton.
    UGraphObject* Create(UObject* parent, int id, short x, short y, short width, short height,
                         UCtrlAbstractFactory* factory) override;
    // Background, picture, caption; no border and no focus frame.
    void PaintEvent(UGraphObject* target) override;
    using UWidgetUIDelegate::PaintBorder;
    // A button draws no border.
    void PaintBorder(UWidget* target, bool top, bool bottom, bool left, bool right) override;
    // The rounded frame inside a focused button, in the colour-information
    // colours "ButtonBorderColor" and "ButtonEraseColor".
    virtual void PaintButtonFocus(UButton* button);
    // The button's picture of its state, at its left margin, centred
    // vertically, without its mask colour.
    virtual void PaintPicture(UButton* button);

protected:
    // Image names per state, carried with the delegate for derived ones;
    // no painting here reads them.
    std::array<std::string, kStateImageCount> m_StateImages;
};
