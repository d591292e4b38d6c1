#pragma once

#include "UShapeGenerator.h"
#include "UString.h"

#include <cstdint>
#include <list>

// The outline of a window taken from the pixels of one colour in an icon
// file: the opaque pixels whose RGB equals the key colour form the shape.
// The icon is read once and the shape kept until the icon or key changes.
class ZUF_GUI_EXPORT UEroseGenerator : public UShapeGenerator
{
public:
    UEroseGenerator() = default;
    ~UEroseGenerator() override = default;

    // An empty name is reported; only the key colour's low 24 bits count.
    void SetShapeIcon(const UString& fileName, uint32_t keyColour);
    // Replaces the list's content with the outline pixels of the last scan
    // (icon coordinates, in scan order).
    void GetEdgePoints(std::list<UPoint>& out) const;

protected:
    // The shape moved to the rectangle's top-left replaces clip; cover is
    // left alone.
    bool OnGenerate(const URect& rect, URegion& clip, URegion& cover) override;

private:
    void Scan();

    UString mFileName;
    uint32_t mKeyColour = 0;
    std::list<UPoint> mEdgePoints;
    URegion mShape;
};
