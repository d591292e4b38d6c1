#pragma once

#include "UPoint.h"
#include "URect.h"
#include "URegion.h"
#include "ZufGuiExport.h"

#include <vector>

// Makes the clip region (what a view shows and takes the mouse on) and the
// cover region (what it hides of what lies below) of a rectangle.
class ZUF_GUI_EXPORT UShapeGenerator
{
public:
    virtual ~UShapeGenerator() = default;
    // A rectangle without width or height gives two empty regions.
    bool Generate(const URect& rect, URegion& clip, URegion& cover);

protected:
    virtual bool OnGenerate(const URect& rect, URegion& clip, URegion& cover) = 0;
};

// The plain rectangle.
class ZUF_GUI_EXPORT URectGenerator : public UShapeGenerator
{
public:
    // One instance serves every view.
    static URectGenerator* Instance();

protected:
    bool OnGenerate(const URect& rect, URegion& clip, URegion& cover) override;
};

// A rectangle whose enabled corners (0 top-left, 1 top-right, 2 bottom-left,
// 3 bottom-right) are cut along an ellipse. Only the clip region loses the
// corners: the cover region stays the whole rectangle.
class ZUF_GUI_EXPORT URoundRectGenerator : public UShapeGenerator
{
public:
    URoundRectGenerator() = default;
    // The shared instance; re-initialised by each view that uses it, so the
    // GUI thread alone may use it.
    static URoundRectGenerator* Instance();
    void Init(int longRadius, int shortRadius, bool c0, bool c1, bool c2, bool c3);
    // The outline of one corner of a width x height rectangle, relative to
    // its top-left; any other corner value leaves the points unmapped.
    int GenerateRoundCornerOutLine(int width, int height, std::vector<UPoint>& out, int corner);

protected:
    bool OnGenerate(const URect& rect, URegion& clip, URegion& cover) override;
    // The inner points of the anti-aliased quarter ellipse; points is a new
    // array the caller deletes. 0 leaves points untouched.
    int GetCornerData(int long_r, int short_r, UPoint*& points);

private:
    int mRoundWidth = 0;
    int mRoundHeight = 0;
    bool mCorner[4] = {false, false, false, false};
};

// The one-pixel outline that touches a set of dots at a side.
class ZUF_GUI_EXPORT USingleColorSideLineGenerator
{
public:
    virtual ~USingleColorSideLineGenerator() = default;
    void CreateSideLine(std::vector<UPoint>& out, const std::vector<UPoint>& dots);
};
