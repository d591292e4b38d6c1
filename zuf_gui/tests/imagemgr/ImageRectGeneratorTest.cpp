// The clip shape of skin-image widgets: the rectangle minus the corner
// cut-outs of the image's UI information, compared pixel by pixel with a
// map drawn from the corner cells alone.

#include "ImgUiInfo.h"
#include "UIconLib.h"
#include "UImageRectGenerator.h"
#include "UImgUiInfoLib.h"

#include "FileTestSupport.h"
#include "ScopedAssertRecorder.h"
#include "ScopedClipRectPool.h"
#include "SkinPngFile.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace
{
using ImgMgrCells = std::set<std::pair<int, int>>;

void ImgMgrWritePng(const std::string& path, int width, int height, bool alpha)
{
    std::vector<uint32_t> pixels(static_cast<size_t>(width) * height);
    for (size_t i = 0; i < pixels.size(); ++i)
        pixels[i] = 0xFF204060u + static_cast<uint32_t>(i);
    WriteSkinPng(path, pixels, width, height, alpha);
}

URegion ImgMgrRegion(const ImgMgrCells& cells)
{
    URegion region;
    for (const auto& [x, y] : cells)
        region |= URect(x, y, x + 1, y + 1);
    return region;
}

// The bounds of a cell set: a corner's bounding rectangle.
URect ImgMgrBounds(const ImgMgrCells& cells)
{
    int left = 1 << 20, top = 1 << 20, right = -(1 << 20), bottom = -(1 << 20);
    for (const auto& [x, y] : cells)
    {
        left = std::min(left, x);
        top = std::min(top, y);
        right = std::max(right, x + 1);
        bottom = std::max(bottom, y + 1);
    }
    return URect(left, top, right, bottom);
}

// Corner cells: an L at the top left, a diagonal step at the top right, a
// single pixel at the bottom left, a 2 x 2 block at the bottom right (in
// a cell whose box does not start at 0, to show the box is what counts).
const ImgMgrCells kTopLeft = {{0, 0}, {1, 0}, {2, 0}, {0, 1}, {0, 2}};
const ImgMgrCells kTopRight = {{0, 0}, {1, 0}, {1, 1}};
const ImgMgrCells kBottomLeft = {{0, 0}};
const ImgMgrCells kBottomRight = {{2, 3}, {3, 3}, {2, 4}, {3, 4}};

class ImageRectGeneratorTest : public ::testing::Test
{
protected:
    ImageRectGeneratorTest()
    {
        ImgMgrWritePng(m_Dir / "Opaque.png", 20, 12, false);
        ImgMgrWritePng(m_Dir / "Alpha.png", 20, 12, true);
        ImgMgrWritePng(m_Dir / "Plain.png", 20, 12, true);
        UIconLib::Instance()->AddIconFilesDir(UString(m_Dir.Path().c_str()));
        ImgUiInfo info;
        info.mTopLeftRgn = ImgMgrRegion(kTopLeft);
        info.mTopRightRgn = ImgMgrRegion(kTopRight);
        info.mBottomLeftRgn = ImgMgrRegion(kBottomLeft);
        info.mBottomRightRgn = ImgMgrRegion(kBottomRight);
        info.mImgValidStartPosi = UPoint(2, 1);
        info.mImgValidEndPosi = UPoint(18, 11);
        info.mImgWidth = 20;
        info.mImgHeight = 12;
        UImgUiInfoLib::Instance()->InsertImgUiInfo("Opaque", info);
        UImgUiInfoLib::Instance()->InsertImgUiInfo("Alpha", info);
        ImgUiInfo plain;
        plain.mImgValidStartPosi = UPoint(2, 1);
        plain.mImgValidEndPosi = UPoint(18, 11);
        UImgUiInfoLib::Instance()->InsertImgUiInfo("Plain", plain);
    }
    ~ImageRectGeneratorTest() override
    {
        UIconLib::Instance()->ResetForTesting();
        UImgUiInfoLib::Release();
    }

    // Whether (x, y) lies in the cells placed with their origin at (dx, dy).
    static bool InCells(const ImgMgrCells& cells, int x, int y, int dx, int dy)
    {
        return cells.count({x - dx, y - dy}) != 0;
    }

    // The map of the shape: inside `area`, outside every placed corner.
    struct Placement
    {
        URect area;
        std::pair<int, int> tl, tr, bl, br;
    };
    static void ExpectShape(const URegion& shape, const Placement& p, const URect& probe)
    {
        int wrong = 0;
        for (int y = probe.Top(); y < probe.Bottom(); ++y)
            for (int x = probe.Left(); x < probe.Right(); ++x)
            {
                const bool expected = p.area.PtInRect(x, y) && !InCells(kTopLeft, x, y, p.tl.first, p.tl.second) &&
                                      !InCells(kTopRight, x, y, p.tr.first, p.tr.second) &&
                                      !InCells(kBottomLeft, x, y, p.bl.first, p.bl.second) &&
                                      !InCells(kBottomRight, x, y, p.br.first, p.br.second);
                if (shape.PtInRegion(x, y) != expected && ++wrong <= 5)
                    ADD_FAILURE() << "pixel (" << x << ", " << y << ") expected " << expected;
            }
        EXPECT_EQ(wrong, 0);
    }

    ScopedClipRectPool m_Pool{8192};
    ScopedTempDir m_Dir;
};

TEST_F(ImageRectGeneratorTest, WholeShapePutsTheCutOutsInTheRectanglesCorners)
{
    const URect rect(5, 7, 45, 37);
    UImageRectGenerator generator;
    generator.Init("Opaque");
    URegion shape, cover;
    ASSERT_TRUE(generator.Generate(rect, shape, cover));
    const URect tr = ImgMgrBounds(kTopRight), bl = ImgMgrBounds(kBottomLeft), br = ImgMgrBounds(kBottomRight);
    const Placement p{rect,
                      {5, 7},
                      {45 + tr.Left() - tr.Right(), 7},
                      {5, 37 + bl.Top() - bl.Bottom()},
                      {45 + br.Left() - br.Right(), 37 + br.Top() - br.Bottom()}};
    ExpectShape(shape, p, URect(0, 0, 50, 45));
    EXPECT_TRUE(cover.RectAllInRegion(rect));
    EXPECT_EQ(cover.GetBoundRect(), rect);
}

TEST_F(ImageRectGeneratorTest, SolidShapeKeepsTheUsedPartStretchedByTheSizeDifference)
{
    // Image 20 x 12 with its used part (2, 1)-(18, 11); the rectangle is
    // 10 wider and 4 taller than the image.
    const URect rect(5, 7, 35, 23);
    UImageRectGenerator generator;
    generator.Init("Alpha");
    URegion shape, cover;
    ASSERT_TRUE(generator.Generate(rect, shape, cover));
    const int right = 18 + 10 + 5, bottom = 11 + 4 + 7;
    const URect tr = ImgMgrBounds(kTopRight), bl = ImgMgrBounds(kBottomLeft), br = ImgMgrBounds(kBottomRight);
    const Placement p{URect(2 + 5, 1 + 7, right, bottom),
                      {2 + 5, 1 + 7},
                      {right + tr.Left() - tr.Right(), 1 + 7},
                      {2 + 5, bottom + bl.Top() - bl.Bottom()},
                      {right + br.Left() - br.Right(), bottom + br.Top() - br.Bottom()}};
    ExpectShape(shape, p, URect(0, 0, 40, 30));
    EXPECT_EQ(cover.GetBoundRect(), rect);
}

TEST_F(ImageRectGeneratorTest, EmptyCornersGiveTheRectangleOrTheCentre)
{
    UImageRectGenerator generator;
    generator.Init("Plain");
    URegion shape, cover;
    ASSERT_TRUE(generator.Generate(URect(0, 0, 20, 12), shape, cover));
    EXPECT_EQ(shape.Count(), 1);
    EXPECT_EQ(shape.GetBoundRect(), URect(2, 1, 18, 11));
}

TEST_F(ImageRectGeneratorTest, CopiesKeepTheName)
{
    UImageRectGenerator original;
    original.Init("Opaque");
    UImageRectGenerator copy(original);
    UImageRectGenerator moved(std::move(original));
    URegion a, b, c;
    ASSERT_TRUE(copy.Generate(URect(0, 0, 30, 20), a, c));
    ASSERT_TRUE(moved.Generate(URect(0, 0, 30, 20), b, c));
    EXPECT_EQ(a.Xor(b).IsEmpty(), true);
    copy.Init(nullptr);
    EXPECT_FALSE(copy.Generate(URect(0, 0, 30, 20), a, c));
}

// One generator taken from name to name (as the widgets share one) gives
// each name's shape as a fresh generator does, and sees an entry replaced
// in the library at its next shape.
TEST_F(ImageRectGeneratorTest, OneGeneratorForManyNamesGivesEachNamesShape)
{
    const URect rect(5, 7, 45, 37);
    UImageRectGenerator shared;
    for (const char* name : {"Opaque", "Alpha", "Opaque", "Opaque", static_cast<const char*>(nullptr), "Plain",
                             "NoSuchImage", "Alpha"})
    {
        SCOPED_TRACE(name != nullptr ? name : "null");
        UImageRectGenerator fresh;
        fresh.Init(name);
        shared.Init(name);
        URegion freshShape, freshCover, sharedShape, sharedCover;
        const bool made = fresh.Generate(rect, freshShape, freshCover);
        ASSERT_EQ(shared.Generate(rect, sharedShape, sharedCover), made);
        EXPECT_TRUE(sharedShape.Xor(freshShape).IsEmpty());
        EXPECT_TRUE(sharedCover.Xor(freshCover).IsEmpty());
    }
    // The Opaque entry loses its corners: the next shape is the rectangle.
    shared.Init("Opaque");
    URegion before, cover;
    ASSERT_TRUE(shared.Generate(rect, before, cover));
    EXPECT_GT(before.Count(), 1);
    ImgUiInfo plain;
    plain.mImgValidEndPosi = UPoint(20, 12);
    UImgUiInfoLib::Instance()->InsertImgUiInfo("Opaque", plain);
    URegion after;
    ASSERT_TRUE(shared.Generate(rect, after, cover));
    EXPECT_EQ(after.Count(), 1);
    EXPECT_EQ(after.GetBoundRect(), rect);
}

// What cannot give a shape leaves the shape as it was.
TEST_F(ImageRectGeneratorTest, FailuresLeaveTheShapeUnchanged)
{
    ScopedAssertRecorder asserts;
    const URect before(1, 2, 3, 4);
    const struct
    {
        const char* name;
        URect rect;
        std::vector<std::string> reports;
    } cases[] = {
        {"", URect(0, 0, 30, 20), {}},
        {"NoSuchImage", URect(0, 0, 30, 20), {}},
        // Too narrow for the used part of an alpha image.
        {"Alpha", URect(0, 0, 3, 20), {"rcCenter.left<=rcCenter.right && rcCenter.top<=rcCenter.bottom"}},
    };
    for (const auto& c : cases)
    {
        asserts.Clear();
        UImageRectGenerator generator;
        generator.Init(c.name);
        URegion shape(before), cover;
        EXPECT_FALSE(generator.Generate(c.rect, shape, cover)) << c.name;
        EXPECT_EQ(shape.GetBoundRect(), before) << c.name;
        EXPECT_EQ(shape.Count(), 1) << c.name;
        EXPECT_EQ(asserts.Reported(), c.reports) << c.name;
    }
}
} // namespace
