#pragma once

#include "UGraphObject.h"

// A graphic object with no shape of its own that only groups children. It is
// always transparent and keeps no exposed region; its clip and cover regions
// grow with the children that are clipped to it.
class ZUF_GUI_EXPORT UGraphGroup : public UGraphObject
{
public:
    // Mouse transparent: what lies under the children gets the mouse.
    UGraphGroup(UObject* parent, int id, int x, int y);
    // With an area of its own that takes the mouse.
    UGraphGroup(UObject* parent, int id, int x, int y, int width, int height);
    ~UGraphGroup() override;

    void VisuallyHide() override;
    bool IsVisuallyVisible() override;
    URegion GetExposedRegion() override { return URegion(); }
    void SetExposedRegion(const URegion&) override {}
    void ClipChild(UGraphObject* child) override;
    void CoverRegion(URegion* r) override;
    void ClippedByRegion(const URegion& r) override;
    void CoveredByRegion(const URegion& r) override;
    void ClippedByParent(const UGraphObject* parent) override;
    bool OnExposingRegion(URegion*) override { return true; }
    // Moves the group to an absolute rectangle.
    void NewSize(const URect& rect);

protected:
    void DoNormalizeRect() override;
    void DoClippedByParent(URegion& r) override;
};
