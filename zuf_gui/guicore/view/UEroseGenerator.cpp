#include "UEroseGenerator.h"

#include "UException.h"
#include "UIconParser.h"
#include "UImage.h"

#include <memory>

void UEroseGenerator::SetShapeIcon(const UString& fileName, uint32_t keyColour)
{
    mFileName = fileName;
    ZUF_ASSERT(!mFileName.IsEmpty());
    mEdgePoints.clear();
    mKeyColour = keyColour;
    mShape.Empty();
}

void UEroseGenerator::GetEdgePoints(std::list<UPoint>& out) const
{
    out = mEdgePoints;
}

void UEroseGenerator::Scan()
{
    mEdgePoints.clear();
    mShape.Empty();
    if (mFileName.IsEmpty())
        return;
    std::unique_ptr<const UImage> icon(UIconParser::ParseIcon(mFileName.CStr()));
    if (!icon || icon->Data() == nullptr)
        return;
    const int width = icon->Width();
    const int height = icon->Height();
    const unsigned int* pixels = icon->Data();
    auto at = [&](int x, int y) { return pixels[static_cast<long>(y) * width + x]; };
    auto inShape = [&](unsigned int p) { return (p >> 24) == 0xFF && (p & 0xFFFFFF) == (mKeyColour & 0xFFFFFF); };
    for (int y = 0; y < height; ++y)
    {
        int runStart = -1;
        for (int x = 0; x <= width; ++x)
        {
            const bool shape = x < width && inShape(at(x, y));
            if (shape)
            {
                if (runStart < 0)
                    runStart = x;
                const unsigned int p = at(x, y);
                const bool edge = x == 0 || y == 0 || x == width - 1 || y == height - 1 || p != at(x - 1, y) ||
                                  p != at(x + 1, y) || p != at(x, y - 1) || p != at(x, y + 1);
                if (edge)
                    mEdgePoints.emplace_back(static_cast<int16_t>(x), static_cast<int16_t>(y));
            }
            else if (runStart >= 0)
            {
                // A run of shape pixels is the same area as its 1 x 1 squares.
                mShape |= URect(runStart, y, x, y + 1);
                runStart = -1;
            }
        }
    }
}

bool UEroseGenerator::OnGenerate(const URect& rect, URegion& clip, URegion&)
{
    if (mShape.IsEmpty())
        Scan();
    URegion shape(mShape);
    shape.Offset(rect.Left(), rect.Top());
    clip = shape;
    return true;
}
