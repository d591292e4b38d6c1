#pragma once

#include "UWidgetUIDelegate.h"
#include "ZufGuiExport.h"

// Paints group boxes: a frame whose top edge runs through the middle of
// the title and leaves a gap as wide as the title. The box is transparent
// to its parent and paints no caption (the title is a widget of its own).
class ZUF_GUI_EXPORT UGroupBoxUIDel : public UWidgetUIDelegate
{
public:
    // What a box answers when its background colour is asked for anyway.
    static constexpr unsigned kUnexpectedBackground = 0xB9D9EA;

    UGroupBoxUIDel();
    ~UGroupBoxUIDel() override;

    // A new UGroupBox given the factory, transparent to its parent.
    UGraphObject* Create(UObject* parent, int id, short x, short y, short width, short height,
                         UCtrlAbstractFactory* factory) override;
    // Not to be asked (the box is transparent): reported.
    unsigned GetBkGroundColor(UWidget* target) override;
    // The box paints no caption.
    void PaintCaption(UWidget* target) override;
    using UWidgetUIDelegate::PaintBorder;
    void PaintBorder(UWidget* target, bool top, bool bottom, bool left, bool right) override;
};
