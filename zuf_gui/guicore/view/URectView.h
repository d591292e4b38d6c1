#pragma once

#include "UGraphObject.h"
#include "URectangle.h"

class UAutoLayoutStrategy;
class URectViewPrivate;

// The corners of a view, in the order the round shape places them; 4 means
// all of them.
enum UCornerDirection : int
{
    Corner_TopLeft = 0,
    Corner_TopRight = 1,
    Corner_BottomLeft = 2,
    Corner_BottomRight = 3,
    MaxCornerDirectionNum = 4,
};

// The concrete graphic object: a rectangle, optionally with rounded corners,
// that keeps its own exposed region and hides what lies below it. A view
// that is transparent to its parent hides nothing below it and paints over
// its parent.
class ZUF_GUI_EXPORT URectView : public UGraphObject
{
public:
    // x, y relative to the parent.
    URectView(UObject* parent, int id, int x, int y, int width, int height);
    ~URectView() override;

    int GetType() const override { return 1; }
    bool IsBackGroundTransparent() const override;
    void MoveBy(const UPoint& d) override;
    void VisuallyHide() override;
    URegion GetExposedRegion() override;
    void SetExposedRegion(const URegion& region) override;
    void ClipChild(UGraphObject* child) override;
    void CoverRegion(URegion* r) override;
    void ClippedByRegion(const URegion& r) override;
    void CoveredByRegion(const URegion& r) override;
    void ClippedByParent(const UGraphObject* parent) override;
    bool OnExposingRegion(URegion* r) override;
    void DoNormalizeRect() override;
    void DoClipBelow() override;

    // Absolute coordinates.
    virtual void NewSize(short x, short y, short width, short height);
    // Inclusive corners, absolute.
    virtual void NewSize(const URectangle& rect);
    virtual void SetCornerLongRadius(int radius);
    virtual void SetCornerShortRadius(int radius);
    // Takes effect at the next clipping (show, move, resize, ResetClipping).
    virtual void SetCornerEnable(UCornerDirection dir, bool enable);
    // The corners-on switch alone.
    virtual void SetCornerEnable(bool enable);
    // A short radius of 0 takes the long one.
    virtual void SetCornerSpec(int long_radius, int short_radius);
    // Takes the strategy and makes this view its context.
    virtual void SetLayoutStrategy(UAutoLayoutStrategy* strategy);
    virtual void GenerateClipRegion();
    virtual void DoClipSlibingBelow(UGraphObject* parent);
    virtual void DoClipParentBelow(UGraphObject* parent);

    bool GetCornerEnable(UCornerDirection dir) const;
    int GetCornerLongRadius() const;
    int GetCornerShortRadius() const;
    bool HasCorner() const;
    bool GetTransparentToParent() const;
    void SetTransparentToParent(bool transparent);
    UAutoLayoutStrategy* GetLayoutStrategy() const;

protected:
    URegion* GetExposedRegionImp() override;

private:
    URectViewPrivate* m_pRectPrivate;
};
