#pragma once

#include "UGraphObject.h"

// A graphic object with no shape of its own that only groups children. It is
// always transparent and keeps no exposed region; its extent is the union of
// its children.
class ZUF_GUI_EXPORT UGraphGroup : public UGraphObject
{
public:
    // Mouse transparent: what lies under the children gets the mouse.
    UGraphGroup(UObject* parent, int id, int x, int y);
    // With an area of its own that takes the mouse.
    UGraphGroup(UObject* parent, int id, int x, int y, int width, int height);
    ~UGraphGroup() override;

    void VisuallyHide() override;
    URegion GetExposedRegion() override { return URegion(); }
    void SetExposedRegion(const URegion&) override {}
    // Moves the group to an absolute rectangle.
    void NewSize(const URect& rect);
};
