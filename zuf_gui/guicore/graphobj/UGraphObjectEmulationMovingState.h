#pragma once

#include "UGraphObjectMovingState.h"

class UBitPattern;

// A grey one-pixel outline moves in the owner's place; the owner jumps to
// the outline's last place when the state ends. On the main screen the
// outline lies on the topmost layer, above every window.
class ZUF_GUI_EXPORT UGraphObjectEmulationMovingState : public UGraphObjectMovingState
{
public:
    static constexpr unsigned kOutlineColour = 0xC8C8C8;

    UGraphObjectEmulationMovingState(UGraphObject* context, const URect& bounds);
    // Moves the owner to the outline, then deletes the outline.
    ~UGraphObjectEmulationMovingState() override;

    // The outline's bound rectangle.
    const URect& GetRect() const override;
    void MoveBy(int dx, int dy) override;
    const UBitPattern* Outline() const { return m_pOutline; }

private:
    UBitPattern* m_pOutline = nullptr; // owned
};
