#pragma once

#include "UWidgetUIDelegate.h"
#include "ZufGuiExport.h"

#include <array>
#include <string>

// Paints slide blocks (the thumbs of scroll bars and sliders) from skin
// images: the paste image when the block has one, else the body, caps and
// grip of its state and orientation. The delegate is made with the bodies
// of the image-information file; caps and grip stay empty unless a derived
// delegate fills them.
class ZUF_GUI_EXPORT USlideBlockUIDel : public UWidgetUIDelegate
{
public:
    enum SlidePart : int
    {
        Part_Body = 0,
        Part_FirstCap = 1, // left or top
        Part_LastCap = 2,  // right or bottom
        Part_Grip = 3,
        Part_Count = 4
    };

    USlideBlockUIDel();
    USlideBlockUIDel(const USlideBlockUIDel& other);
    USlideBlockUIDel(USlideBlockUIDel&& other) noexcept;
    USlideBlockUIDel& operator=(const USlideBlockUIDel& other);
    USlideBlockUIDel& operator=(USlideBlockUIDel&& other) noexcept;
    ~USlideBlockUIDel() override;

    // A new USlideBlock.
    UGraphObject* Create(UObject* parent, int id, short x, short y, short width, short height,
                         UCtrlAbstractFactory* factory) override;
    // The background alone: no caption, no border.
    void PaintEvent(UGraphObject* target) override;
    using UWidgetUIDelegate::PaintBkGround;
    void PaintBkGround(UWidget* target) override;

protected:
    // The name of a part for an orientation and state.
    std::string& ImageName(SlidePart part, bool vertical, UWidgetState state);

    // Part by part; within a part the 18 horizontal names, then the 18
    // vertical ones.
    std::array<std::string, Part_Count * 2 * STATE_MAX> m_Images;
};
