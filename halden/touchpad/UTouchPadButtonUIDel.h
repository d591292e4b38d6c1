#pragma once

#include "HaldenExport.h"
#include "UButtonUIDelegate.h"

class UTouchPadButton;

// Paints a touch-panel button: the background of its state, its picture,
// and its caption on one line or wrapped onto two, in the caption colour of
// its state. A button carries it as its own delegate; the delegates of the
// bottom-bar, popping-list, TGC preset and dual-function buttons derive
// from it, so the virtual operations keep their order.
class HALDEN_EXPORT UTouchPadButtonUIDel : public UButtonUIDelegate
{
public:
    UTouchPadButtonUIDel();
    UTouchPadButtonUIDel(const UTouchPadButtonUIDel& other);
    UTouchPadButtonUIDel(UTouchPadButtonUIDel&& other) noexcept;
    UTouchPadButtonUIDel& operator=(const UTouchPadButtonUIDel& other);
    UTouchPadButtonUIDel& operator=(UTouchPadButtonUIDel&& other) noexcept;
    ~UTouchPadButtonUIDel() override;

    // The pattern colour of a button that defines its own, else the caption
    // colour of its state.
    unsigned GetFontColor(UWidget* target) override;
    // Background, then the picture, then (unless the caption became an
    // icon) the wrapped caption.
    void PaintEvent(UGraphObject* target) override;

    // --- appended, in this order ------------------------------------------------
    virtual void PaintTouchPadButtonBkGround(UTouchPadButton* button);
    virtual void PaintTouchPadButtonCaption(UTouchPadButton* button);
    virtual void PaintWrapCaption(UTouchPadButton* button);
    // At the icon start position when the button has one, with the mask
    // colour of the state; else as a push button's picture.
    virtual void PaintPicture(UTouchPadButton* button);

    void PaintSelectedButtonBkGround(UTouchPadButton* button);
    // The plain background for an idle two-state button, the touch-panel
    // background otherwise.
    void PaintTowStateButtonBkGround(UTouchPadButton* button, bool twoState);

protected:
    using UButtonUIDelegate::PaintPicture;
    // Background, picture and caption of PaintEvent for a button.
    void PaintButton(UTouchPadButton* button);
};
