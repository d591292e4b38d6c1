#pragma once

#include "HaldenExport.h"
#include "UPageUIDel.h"

class UAbstractPage;
class URect;

// A touch-panel page has no painted background of its own; its holder may
// fill a page rectangle with the page colour and its paste image.
class HALDEN_EXPORT UTouchPadPageUIDel : public UPageUIDel
{
public:
    static constexpr unsigned kPageColour = 0x010101;

    UTouchPadPageUIDel();
    UTouchPadPageUIDel(const UTouchPadPageUIDel& other);
    UTouchPadPageUIDel(UTouchPadPageUIDel&& other) noexcept;
    UTouchPadPageUIDel& operator=(const UTouchPadPageUIDel& other);
    UTouchPadPageUIDel& operator=(UTouchPadPageUIDel&& other) noexcept;
    ~UTouchPadPageUIDel() override;

    void PaintEvent(UGraphObject* target) override;
    // The page colour over the rectangle, then the page's paste image over
    // its width and height when the image information knows the image.
    void PaintTouchPadPageRect(UAbstractPage* page, URect* rect);
};
