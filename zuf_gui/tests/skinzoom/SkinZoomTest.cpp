// Nine-grid stretching and rotated, zoomed pictures against the reference
// pictures of make_skinzoom_refs.py, plus image information that does not
// fit its picture and the picture writer.

#include "FileTestSupport.h"
#include "ReferenceImage.h"
#include "ScopedAssertRecorder.h"
#include "ScopedLargeBufPools.h"

#include "ImgUiInfo.h"
#include "U9GridsZoom.h"
#include "UDIB.h"
#include "UImage.h"
#include "UPhotoFactory.h"
#include "UPhotoFile.h"
#include "URect.h"
#include "URotateAndZoomImage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace
{
constexpr const char* kArea = "skinzoom";
constexpr const char* kScript = "make_skinzoom_refs.py";

UImage LoadSource(const std::string& name, int width, int height, IMG_RGB_FORMAT format)
{
    const std::vector<uint32_t> words = ReadArgb(GuiFixture(std::string(kArea) + "/" + name + ".argb"));
    EXPECT_EQ(words.size(), static_cast<size_t>(width) * height) << name;
    if (words.size() != static_cast<size_t>(width) * height)
        return UImage();
    return UImage(width, height, words.data(), format, width);
}

int Diff(const std::string& name, const UImage& image)
{
    return DiffWithReference(kArea, kScript, name, image.Data(), image.Width(), image.Height());
}

ImgUiInfo Info(int x, int y, int right, int bottom, int l, int r, int t, int b)
{
    ImgUiInfo info;
    info.mImgValidStartPosi.SetPoint(static_cast<int16_t>(x), static_cast<int16_t>(y));
    info.mImgValidEndPosi.SetPoint(static_cast<int16_t>(right), static_cast<int16_t>(bottom));
    info.mLeftWidth = l;
    info.mRightWidth = r;
    info.mTopHeight = t;
    info.mBottomHeight = b;
    return info;
}

bool SamePixels(const UImage& a, const UImage& b)
{
    return a.Width() == b.Width() && a.Height() == b.Height() &&
           std::equal(a.Data(), a.Data() + static_cast<size_t>(a.Width()) * a.Height(), b.Data());
}

// Images take their pixels through the large buffer pools; pictures this
// small come from the heap, where ASan sees every read past them.
class NineGridsZoom : public ::testing::Test
{
protected:
    ScopedLargeBufPools pools;
};
using RotateAndZoomImage = NineGridsZoom;

struct GridCase
{
    const char* name;
    const char* source;
    int srcW, srcH;
    IMG_RGB_FORMAT format;
    int x, y, right, bottom;
    int l, r, t, b;
    int dw, dh;
};

// The same table as the script's.
const GridCase kGridCases[] = {
    {"grid_stretch_100x20", "src_opaque_30x20", 30, 20, IMG_RGB_OPAQUE, 0, 0, 30, 20, 5, 5, 5, 5, 100, 20},
    {"grid_stretch_both", "src_opaque_30x20", 30, 20, IMG_RGB_OPAQUE, 0, 0, 30, 20, 4, 6, 3, 7, 77, 45},
    {"grid_shrink", "src_opaque_30x20", 30, 20, IMG_RGB_OPAQUE, 0, 0, 30, 20, 4, 4, 3, 3, 20, 12},
    {"grid_no_centre", "src_opaque_30x20", 30, 20, IMG_RGB_OPAQUE, 0, 0, 30, 20, 15, 15, 10, 10, 60, 40},
    {"grid_region", "src_opaque_40x30", 40, 30, IMG_RGB_OPAQUE, 4, 3, 36, 27, 6, 6, 5, 5, 80, 50},
    {"grid_region_same_size", "src_opaque_40x30", 40, 30, IMG_RGB_OPAQUE, 4, 3, 36, 27, 6, 6, 5, 5, 40, 30},
    {"grid_alpha_moved", "src_alpha_30x20", 30, 20, IMG_RGB_ALPHA, 0, 0, 30, 20, 5, 5, 5, 5, 50, 30},
    {"grid_alpha_region_moved", "src_alpha_40x30", 40, 30, IMG_RGB_ALPHA, 2, 1, 38, 29, 7, 5, 4, 6, 64, 41},
    {"grid_alpha_smaller", "src_alpha_30x20", 30, 20, IMG_RGB_ALPHA, 0, 0, 30, 20, 5, 5, 5, 5, 24, 16},
    {"grid_record_too_large", "src_opaque_30x20", 30, 20, IMG_RGB_OPAQUE, -5, -4, 60, 50, 40, 12, 30, 9, 90, 70},
    {"grid_borders_too_wide", "src_alpha_30x20", 30, 20, IMG_RGB_ALPHA, 0, 0, 30, 20, 50, 45, 25, -3, 70, 35},
};
} // namespace

// Every stretch matches the nearest-neighbour reference: corners kept,
// edges stretched one way, the centre both ways, grids without area in the
// source or the target skipped, and a record that reaches past its picture
// clipped to it (under ASan a read outside would end the run).
TEST_F(NineGridsZoom, StretchesMatchTheReferences)
{
    for (const GridCase& c : kGridCases)
    {
        SCOPED_TRACE(c.name);
        const UImage source = LoadSource(c.source, c.srcW, c.srcH, c.format);
        UImage target(c.dw, c.dh, nullptr, c.dw);
        bool zoomed = false;
        U9GridsZoom::Zoom(Info(c.x, c.y, c.right, c.bottom, c.l, c.r, c.t, c.b), &source, &target, zoomed);
        EXPECT_TRUE(zoomed);
        EXPECT_EQ(Diff(c.name, target), 0) << "see " << TEST_BINARY_DIR << "/" << c.name << ".{actual,expected,diff}.png";
    }
}

// The 30 x 20 picture with 5-pixel borders at 100 x 20: the corners are the
// source's own pixels and the top edge's 90 pixels sample its 20.
TEST_F(NineGridsZoom, CornersKeptAndTopEdgeStretchedAcross)
{
    const UImage source = LoadSource("src_opaque_30x20", 30, 20, IMG_RGB_OPAQUE);
    UImage target(100, 20, nullptr, 100);
    bool zoomed = false;
    U9GridsZoom::Zoom(Info(0, 0, 30, 20, 5, 5, 5, 5), &source, &target, zoomed);
    ASSERT_TRUE(zoomed);
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 5; ++x)
        {
            EXPECT_EQ(*target.GetAddr(x, y), *source.GetAddr(x, y));
            EXPECT_EQ(*target.GetAddr(95 + x, 15 + y), *source.GetAddr(25 + x, 15 + y));
        }
    for (int j = 0; j < 90; ++j)
        EXPECT_EQ(*target.GetAddr(5 + j, 2), *source.GetAddr(5 + j * 20 / 90, 2)) << j;
}

// No stretch: a target of the source's size with a region over the whole
// picture becomes a copy, for either alpha meaning; an opaque picture whose
// region starts elsewhere, or any change of size, needs the stretch.
TEST_F(NineGridsZoom, WhenAStretchIsNeeded)
{
    struct Case
    {
        IMG_RGB_FORMAT format;
        int x, y, right, bottom, dw, dh;
        bool need;
    };
    const Case cases[] = {
        {IMG_RGB_OPAQUE, 0, 0, 30, 20, 30, 20, false}, {IMG_RGB_ALPHA, 0, 0, 30, 20, 30, 20, false},
        {IMG_RGB_OPAQUE, 1, 0, 30, 20, 30, 20, true},  {IMG_RGB_OPAQUE, 0, 0, 29, 20, 30, 20, true},
        {IMG_RGB_OPAQUE, 0, 0, 30, 19, 30, 20, true},  {IMG_RGB_ALPHA, 1, 1, 29, 19, 30, 20, false},
        {IMG_RGB_ALPHA, 0, 0, 30, 20, 31, 20, true},   {IMG_RGB_OPAQUE, 0, 0, 30, 20, 30, 21, true},
        {IMG_RGB_UNKNOWN, 0, 0, 30, 20, 30, 20, false}, {IMG_RGB_UNKNOWN, 0, 2, 30, 20, 30, 20, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.format << " " << c.x << "," << c.y << "," << c.right << ","
                                        << c.bottom << " -> " << c.dw << "x" << c.dh);
        const UImage source = LoadSource("src_opaque_30x20", 30, 20, c.format);
        UImage target(c.dw, c.dh, nullptr, c.dw);
        const ImgUiInfo info = Info(c.x, c.y, c.right, c.bottom, 5, 5, 5, 5);
        EXPECT_EQ(U9GridsZoom::InquireIsNeedZoom(info, &source, &target), c.need);
        bool zoomed = !c.need;
        U9GridsZoom::Zoom(info, &source, &target, zoomed);
        EXPECT_EQ(zoomed, c.need);
        if (!c.need)
        {
            EXPECT_TRUE(SamePixels(target, source));
        }
    }
}

// Filling one grid: empty rectangles fill nothing; a source rectangle past
// the picture, or a stride that would run past its pixels, reads nothing
// outside it.
TEST_F(NineGridsZoom, FillImgGuardsItsRectangles)
{
    const UImage source = LoadSource("src_opaque_30x20", 30, 20, IMG_RGB_OPAQUE);
    std::vector<unsigned int> target(10 * 10, 0);
    EXPECT_FALSE(U9GridsZoom::FillImg(target.data(), URect(0, 0, 0, 5), URect(0, 0, 5, 5), &source, 10, 30));
    EXPECT_FALSE(U9GridsZoom::FillImg(target.data(), URect(0, 0, 5, 5), URect(3, 3, 3, 8), &source, 10, 30));
    EXPECT_FALSE(U9GridsZoom::Fill9Grids(target.data(), 10, URect(0, 0, 5, 5), URect(3, 3, 8, 3), &source));
    EXPECT_TRUE(std::all_of(target.begin(), target.end(), [](unsigned int p) { return p == 0; }));
    EXPECT_FALSE(U9GridsZoom::FillImg(target.data(), URect(0, 0, 5, 5), URect(0, 0, 5, 5), &source, 10, 200));
    EXPECT_FALSE(U9GridsZoom::FillImg(target.data(), URect(0, 0, 5, 5), URect(40, 0, 50, 5), &source, 10, 30));

    // Only the part inside the picture is sampled: (25, 15) to (30, 20).
    ASSERT_TRUE(U9GridsZoom::Fill9Grids(target.data(), 10, URect(0, 0, 10, 10), URect(25, 15, 45, 35), &source));
    for (int i = 0; i < 10; ++i)
        for (int j = 0; j < 10; ++j)
            EXPECT_EQ(target[i * 10 + j], *source.GetAddr(25 + j * 5 / 10, 15 + i * 5 / 10)) << i << "," << j;
}

TEST_F(NineGridsZoom, SaveFileWritesThePictureWithItsAlpha)
{
    const std::filesystem::path dir = std::filesystem::path(TEST_BINARY_DIR) / "save9grid";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    const UImage source = LoadSource("src_alpha_30x20", 30, 20, IMG_RGB_ALPHA);
    const std::string png = (dir / "skin.png").string();
    ASSERT_TRUE(U9GridsZoom::SaveFile(&source, png.c_str()));

    UPhotoFile* photo = UPhotoFactory::Instance()->GetPhoto(png.c_str());
    ASSERT_NE(photo, nullptr);
    ASSERT_TRUE(photo->Load(png.c_str()));
    const UImage back(*photo->GetDIB());
    UPhotoFactory::Instance()->ReleasePhoto(photo);
    EXPECT_TRUE(SamePixels(back, source));

    ScopedAssertRecorder asserts;
    const std::string unknown = (dir / "skin.nocoder").string();
    EXPECT_FALSE(U9GridsZoom::SaveFile(&source, unknown.c_str()));
    EXPECT_EQ(asserts.Reported(), std::vector<std::string>{"p_ph_file"});
    EXPECT_FALSE(std::filesystem::exists(unknown));
    std::filesystem::remove_all(dir);
}

namespace
{
struct RotateCase
{
    const char* name;
    const char* source;
    int srcW, srcH;
    IMG_RGB_FORMAT format;
    double angle, zx, zy;
};

const RotateCase kRotateCases[] = {
    {"rotate_30_zoom15_opaque", "src_opaque_40x30", 40, 30, IMG_RGB_OPAQUE, 30.0, 1.5, 1.5},
    {"rotate_30_zoom15_alpha", "src_alpha_40x30", 40, 30, IMG_RGB_ALPHA, 30.0, 1.5, 1.5},
    {"rotate_0_zoom1_alpha", "src_alpha_30x20", 30, 20, IMG_RGB_ALPHA, 0.0, 1.0, 1.0},
    {"rotate_minus120_zoom_2x05", "src_opaque_30x20", 30, 20, IMG_RGB_OPAQUE, -120.0, 2.0, 0.5},
};

// x, y, width, height of the reference crop.
std::vector<int> ReadPos(const std::string& name)
{
    std::ifstream in(GuiFixture(std::string(kArea) + "/" + name + ".pos"));
    std::vector<int> values(4, 0);
    for (int& v : values)
        in >> v;
    return values;
}
} // namespace

// Turned and zoomed pictures, transparent and opaque, match cairo's drawing
// of the same rectangle and transform in straight alpha, with the same
// covered rectangle and position; nothing is cut off however the picture
// turns.
TEST_F(RotateAndZoomImage, MatchesCairoInStraightAlpha)
{
    for (const RotateCase& c : kRotateCases)
    {
        SCOPED_TRACE(c.name);
        const UImage source = LoadSource(c.source, c.srcW, c.srcH, c.format);
        URotateAndZoomImage rotator;
        rotator.SetRotateAngle(c.angle);
        rotator.SetZoom(c.zx, c.zy);
        rotator.LoadImage(source);
        int x = 99, y = 99;
        const UImage result = rotator.GetNewImage(x, y);
        const std::vector<int> pos = ReadPos(c.name);
        EXPECT_EQ(std::vector<int>({x, y, result.Width(), result.Height()}), pos);
        EXPECT_EQ(Diff(c.name, result), 0) << "see " << TEST_BINARY_DIR << "/" << c.name << ".{actual,expected,diff}.png";
    }
}

// Angle 0 and zoom 1 give the opaque picture itself at (0, 0); the object
// can be asked again, and after a new zoom the canvas grows to hold it.
TEST_F(RotateAndZoomImage, IdentityGivesTheSourceAndZoomCanChangeAfterLoading)
{
    const UImage source = LoadSource("src_opaque_40x30", 40, 30, IMG_RGB_OPAQUE);
    URotateAndZoomImage rotator;
    rotator.LoadImage(source);
    for (int round = 0; round < 2; ++round)
    {
        int x = 5, y = 5;
        const UImage result = rotator.GetNewImage(x, y);
        EXPECT_EQ(x, 0);
        EXPECT_EQ(y, 0);
        EXPECT_TRUE(SamePixels(result, source));
    }

    const int before = rotator.GetCanvasWidth();
    rotator.SetZoom(4.0, 4.0);
    rotator.SetRotateAngle(90.0);
    int x = 0, y = 0;
    const UImage big = rotator.GetNewImage(x, y);
    EXPECT_GT(rotator.GetCanvasWidth(), before);
    // Turned a quarter clockwise about its top-left corner: it lies to the
    // left of that corner, 120 wide and 160 high.
    EXPECT_EQ(big.Width(), 120);
    EXPECT_EQ(big.Height(), 160);
    EXPECT_EQ(x, -120);
    EXPECT_EQ(y, 0);
}

// Nothing loaded, a zoom of 0 and a fully transparent picture all give an
// empty image at (0, 0).
TEST_F(RotateAndZoomImage, NothingCoveredGivesAnEmptyImage)
{
    URotateAndZoomImage unloaded;
    int x = 7, y = 7;
    EXPECT_EQ(unloaded.GetNewImage(x, y).Width(), 0);
    EXPECT_EQ(x, 0);
    EXPECT_EQ(y, 0);

    std::vector<unsigned int> clear(16 * 16, 0);
    URotateAndZoomImage transparent;
    transparent.SetRotateAngle(45);
    transparent.LoadImage(UImage(16, 16, clear.data(), IMG_RGB_ALPHA, 16));
    x = y = 7;
    const UImage none = transparent.GetNewImage(x, y);
    EXPECT_EQ(none.Width(), 0);
    EXPECT_EQ(none.Height(), 0);
    EXPECT_EQ(x, 0);
    EXPECT_EQ(y, 0);

    ScopedAssertRecorder asserts;
    URotateAndZoomImage flat;
    flat.LoadImage(UImage(16, 16, clear.data(), IMG_RGB_OPAQUE, 16));
    flat.SetZoom(0.0, 1.0);
    x = y = 7;
    EXPECT_EQ(flat.GetNewImage(x, y).Width(), 0);
    EXPECT_EQ(x, 0);
    EXPECT_GE(asserts.Count(), 1u);
}
