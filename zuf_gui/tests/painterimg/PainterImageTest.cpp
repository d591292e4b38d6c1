// The painter's image operations, compared pixel for pixel with the image
// scenes of make_painter_refs.py, which draws them from their descriptions
// and the shared source-picture formula; and the checks that keep every
// operation inside its images.

#include "ImgUiInfo.h"
#include "PasteImgResize.h"
#include "UBufferDevice.h"
#include "UDevExport.h"
#include "UIconLib.h"
#include "UImage.h"
#include "UImageDevice.h"
#include "UImgUiInfoLib.h"
#include "UPainter.h"
#include "UPoint.h"
#include "URect.h"
#include "URegion.h"
#include "UZoomImageLib.h"

#include "FileTestSupport.h"
#include "ReferenceImage.h"
#include "ScopedAssertRecorder.h"
#include "ScopedClipRectPool.h"
#include "ScopedGuiConfigRoot.h"
#include "ScopedLayoutKeys.h"
#include "SkinPngFile.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace
{
// Every scene is drawn on one canvas of this size. Check hands the same numbers to the reference
// comparison, and the script test at the end expects each stored picture to hold W * H = 1920
// pixels, so a change here needs new references.
constexpr int W = 48, H = 40;

// The source pictures of the scenes: the script's img_source.
std::vector<uint32_t> ImgSource(int seed, int w, int h, const std::string& mode)
{
    // Indexed by (x + 2 * y) % 8, so the pattern moves by two columns per row: (3, 0) and (1, 1)
    // both get 128. Opaque, translucent and empty pixels therefore meet in both directions.
    static const uint32_t kAlphas[] = {255, 255, 255, 128, 0, 255, 64, 255};
    std::vector<uint32_t> pixels;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
        {
            // The mask wraps each channel to a byte instead of clamping it: seed 1 at x = 10 gives
            // 40 + 230 = 270, which becomes 14.
            const uint32_t r = static_cast<uint32_t>(seed * 40 + x * 23) & 255;
            const uint32_t g = static_cast<uint32_t>(y * 31 + seed * 7) & 255;
            const uint32_t b = static_cast<uint32_t>(x * y * 5 + 60) & 255;
            const uint32_t a = mode == "opaque" ? 255 : kAlphas[(x + 2 * y) % 8];
            uint32_t p = a << 24 | r << 16 | g << 8 | b;
            if (mode == "keyed")
            {
                // Three of the seven remainders put in the same key colour under alphas 0, 128 and
                // 255; for example x = 0, 1 and 4 in row 0 give k = 0, 3 and 5. A scene can so
                // tell a key compared on 24 bits from one compared on all 32. The other pixels
                // keep the mixed colours and alphas.
                const int k = (x * 3 + y) % 7;
                p = k == 0 ? 0x00FF00FFu : k == 3 ? 0x80FF00FFu : k == 5 ? 0xFFFF00FFu : p;
            }
            pixels.push_back(p);
        }
    return pixels;
}

// The same seed, size and mode give the same pixels as a direct ImgSource call, so a test can
// build the picture here and work out the expected pixels there.
UImage ImgPicture(int seed, int w, int h, const std::string& mode, IMG_RGB_FORMAT format)
{
    const std::vector<uint32_t> pixels = ImgSource(seed, w, h, mode);
    return UImage(w, h, pixels.data(), format, 0);
}

// Unites the rectangles in turn, starting from an empty region. The scenes leave gaps between some
// of them, such as columns 20 and 21, where the background has to survive the drawing.
URegion ImgRegion(std::initializer_list<URect> rects)
{
    URegion region;
    for (const URect& r : rects)
        region |= r;
    return region;
}

// The end corner of the valid area is also recorded as the image size, so a skin whose valid area
// stops before the picture's edge carries the smaller size. The bands come in the order left,
// right, top, bottom.
ImgUiInfo ImgInfo(int sx, int sy, int ex, int ey, int l, int r, int t, int b)
{
    ImgUiInfo info;
    info.mImgValidStartPosi = UPoint(static_cast<int16_t>(sx), static_cast<int16_t>(sy));
    info.mImgValidEndPosi = UPoint(static_cast<int16_t>(ex), static_cast<int16_t>(ey));
    info.mLeftWidth = l;
    info.mRightWidth = r;
    info.mTopHeight = t;
    info.mBottomHeight = b;
    info.mImgWidth = ex;
    info.mImgHeight = ey;
    return info;
}

// Gives each test a freshly painted canvas and a device that draws on it. The tests build their
// own region and painter, since the clip and the origin differ from scene to scene.
class PainterImageTest : public ::testing::Test
{
protected:
    PainterImageTest()
    {
        // The script's img_background.
        uint32_t* px = m_Image.Data();
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x)
                px[y * W + x] = x < 6 ? 0u : ((x / 6 + y / 5) % 2 ? 0xFF204060u : 0xFFE0C0A0u);
    }
    // Expects a difference of 0 and lets the test go on after a mismatch. W and H are passed
    // whatever the image's own size, so only canvas-sized images may be given.
    void Check(const std::string& name, const UImage& image)
    {
        EXPECT_EQ(DiffWithReference("painter", "make_painter_refs.py", name, image.Data(), W, H), 0)
            << "see " << TEST_BINARY_DIR << "/" << name << ".{actual,expected,diff}.png";
    }
    // Returns a copy, so a snapshot taken before a call stays unchanged while the canvas is drawn
    // on.
    std::vector<uint32_t> Pixels() const
    {
        const UImage& image = m_Image;
        return std::vector<uint32_t>(image.Data(), image.Data() + W * H);
    }

    // Member order matters: the pool is built before the image and the device and destroyed after
    // them, and the device, which holds a pointer to the image, goes before the image does.
    // Regions made in a test body also live and end within the pool's lifetime.
    ScopedClipRectPool m_Pool{4096};
    UImage m_Image{W, H, nullptr, 0};
    UImageDevice m_Device{&m_Image};
};

TEST_F(PainterImageTest, BlocksAreCopiedPerRegionRectangleOrBlendedAroundTheKey)
{
    URegion region = ImgRegion({URect(0, 0, 20, 40), URect(22, 0, 48, 40)});
    UPainter p(&m_Device, &m_Device, &region, 2, 1);
    const std::vector<uint32_t> mixed = ImgSource(1, 12, 9, "mixed");
    const std::vector<uint32_t> keyed = ImgSource(2, 12, 9, "keyed");
    const std::vector<uint32_t> wide = ImgSource(3, 30, 8, "opaque");
    p.CopyPicture(3, 2, 12, 9, mixed.data(), 0);
    // With the origin (2, 1) this block starts at column 18 and ends before column 30, so it runs
    // across the gap at 20 and 21. The first block, at columns 5 to 16, stays inside one
    // rectangle.
    p.CopyPicture(16, 2, 12, 9, keyed.data(), 0x00FF00FFu);
    p.CopyPicture(3, 20, 30, 8, wide.data(), 0);
    Check("img_copy_block", m_Image);
}

TEST_F(PainterImageTest, AlphaImagesCopyOpaqueRunsAndBlendTheRest)
{
    // The first two rectangles touch at column 12, where the seam must not show. Below row 20 the
    // third starts at column 14, which leaves a gap two columns wide that the 40 pixel wide
    // picture crosses.
    URegion region = ImgRegion({URect(0, 0, 12, 40), URect(12, 0, 48, 20), URect(14, 20, 48, 40)});
    UPainter p(&m_Device, &m_Device, &region, 1, 2);
    const UImage mixed = ImgPicture(4, 14, 9, "mixed", IMG_RGB_ALPHA);
    const UImage keyed = ImgPicture(5, 14, 9, "keyed", IMG_RGB_ALPHA);
    const UImage opaque = ImgPicture(6, 40, 6, "opaque", IMG_RGB_ALPHA);
    p.CopyPicture(4, 3, &mixed, 0u);
    // 0x00FF00FF and 0x80FF00FF are both the key: only 24 bits count.
    p.CopyPicture(24, 14, &keyed, 0x00FF00FFu);
    p.CopyPicture(2, 26, &opaque, 0u);
    Check("img_copy_alpha", m_Image);
}

TEST_F(PainterImageTest, PartsOfImages)
{
    URegion region = ImgRegion({URect(0, 0, 24, 40), URect(26, 0, 48, 40)});
    UPainter p(&m_Device, &m_Device, &region, 1, 1);
    const UImage alpha = ImgPicture(7, 12, 9, "mixed", IMG_RGB_ALPHA);
    const UImage plain = ImgPicture(8, 14, 10, "mixed", IMG_RGB_OPAQUE);
    p.CopyPicture(5, 4, &alpha, URect(2, 1, 9, 7));
    // A 9 by 6 part that lands at (21, 11) and crosses the gap at columns 24 and 25. Its picture
    // has mixed alphas but the opaque format, unlike the first one, so both formats are covered
    // for parts.
    p.CopyPicture(20, 10, &plain, URect(3, 2, 12, 8));
    Check("img_copy_part", m_Image);
}

TEST_F(PainterImageTest, NearestNeighbourFills)
{
    URegion region = ImgRegion({URect(0, 0, 30, 40), URect(32, 0, 48, 40)});
    UPainter p(&m_Device, &m_Device, &region, 2, 2);
    const UImage two = ImgPicture(9, 2, 2, "mixed", IMG_RGB_ALPHA);
    const UImage ten = ImgPicture(10, 10, 8, "mixed", IMG_RGB_ALPHA);
    const UImage keyed = ImgPicture(11, 10, 8, "keyed", IMG_RGB_ALPHA);
    const UImage shrink = ImgPicture(12, 12, 9, "opaque", IMG_RGB_OPAQUE);
    // The four fills cover different ratios: an exact doubling, an uneven enlargement from 7 by 6
    // to 32 by 17, a keyed enlargement, and a reduction from 12 by 9 to 5 by 4.
    p.FillRectangle(URect(0, 0, 4, 4), &two, URect(0, 0, 2, 2));
    p.FillRectangle(URect(8, 3, 40, 20), &ten, URect(1, 1, 8, 7));
    // Here the key is compared on all 32 bits: only 0xFFFF00FF is left out.
    p.FillRectangle(URect(8, 22, 40, 38), &keyed, URect(0, 0, 10, 8), 0xFFFF00FFu);
    p.FillRectangle(URect(0, 30, 5, 34), &shrink, URect(0, 0, 12, 9));
    Check("img_fill_scaled", m_Image);
}

TEST_F(PainterImageTest, StretchBltScalesImageToImage)
{
    const UImage small = ImgPicture(13, 10, 8, "mixed", IMG_RGB_ALPHA);
    const UImage large = ImgPicture(14, 20, 16, "mixed", IMG_RGB_ALPHA);
    // A static call that takes no painter, so neither a region nor an origin applies and the
    // target rectangle is given in image coordinates. The first call enlarges 8 by 6 to 37 by 26,
    // the second halves 20 by 16.
    UPainter::StretchBlt(&small, &m_Image, URect(1, 1, 9, 7), URect(3, 4, 40, 30));
    UPainter::StretchBlt(&large, &m_Image, URect(0, 0, 20, 16), URect(30, 30, 40, 38));
    Check("img_stretch_blt", m_Image);
}

TEST_F(PainterImageTest, FanningTilesFromTheTopLeftCorner)
{
    URegion region(URect(0, 0, W, H));
    UPainter p(&m_Device, &m_Device, &region, 3, 2);
    const UImage ten = ImgPicture(15, 10, 10, "mixed", IMG_RGB_ALPHA);
    const UImage odd = ImgPicture(16, 7, 6, "mixed", IMG_RGB_OPAQUE);
    // 25 by 15 is not a multiple of the 10 by 10 tile, so the last column and the last row of
    // tiles are cut to 5 pixels. The second area, 35 by 18, takes exactly five by three tiles of 7
    // by 6.
    p.Fanning(URect(0, 0, 25, 15), &ten);
    p.Fanning(URect(5, 20, 40, 38), &odd);
    Check("img_fanning", m_Image);
}

// Skin images in an icon folder with their nine-grid information.
class PainterSkinTest : public PainterImageTest
{
protected:
    // The configuration text uses the path of m_Dir, so m_Dir has to be declared before m_Root.
    // The zoom folder then lies inside the temporary folder.
    PainterSkinTest() : m_Root("[CONFIG]\nZoomImageSavePath=" + m_Dir.Path() + "/zoom\n")
    {
        WriteSkinPng(m_Dir / "SkinNine.png", ImgSource(17, 12, 10, "mixed"), 12, 10, true);
        WriteSkinPng(m_Dir / "SkinFlat.png", ImgSource(18, 12, 10, "opaque"), 12, 10, false);
        WriteSkinPng(m_Dir / "SkinBadBands.png", ImgSource(19, 8, 6, "mixed"), 8, 6, true);
        WriteSkinPng(m_Dir / "SkinDot.png", ImgSource(20, 1, 1, "opaque"), 1, 1, true);
        UIconLib::Instance()->AddIconFilesDir(UString(m_Dir.Path().c_str()));
        UImgUiInfoLib* infos = UImgUiInfoLib::Instance();
        // The names are the file names without their extension, and PaintScene asks for the skins
        // by the same names. This valid area is 10 by 8, and the bands 3 + 2 and 2 + 3 leave a
        // middle part to stretch both ways.
        infos->InsertImgUiInfo("SkinNine", ImgInfo(1, 1, 11, 9, 3, 2, 2, 3));
        infos->InsertImgUiInfo("SkinFlat", ImgInfo(0, 0, 12, 10, 4, 3, 2, 3));
        // The side bands add up to 9, more than the image width of 8 and also more than the width
        // of 7 that PaintScene asks for, which is what raises the two reports of BadBandReports.
        infos->InsertImgUiInfo("SkinBadBands", ImgInfo(0, 0, 8, 6, 5, 4, 1, 1));
        infos->InsertImgUiInfo("SkinDot", ImgInfo(0, 0, 1, 1, 0, 0, 0, 0));
    }
    // The libraries are shared instances that outlive a test, so without this the next test would
    // find these skins and cached pictures. The body runs before the members are destroyed, so the
    // temporary folder is still there.
    ~PainterSkinTest() override
    {
        UZoomImageLib::Release();
        UIconLib::Instance()->ResetForTesting();
        UImgUiInfoLib::Release();
    }
    // Both the uncached and the cached test paint through here, which lets them share one
    // reference picture and one list of reports. The cached test also repeats two of the sizes
    // when it asks the cache.
    void PaintScene(UPainter& p)
    {
        const UPoint nineAt(4, 3), flatAt(8, 25), badAt(40, 26), dotAt(30, 30);
        p.PaintImg(40, 20, "SkinNine", &nineAt);
        p.PaintImg(30, 12, "SkinFlat", &flatAt);
        p.PaintImg(7, 9, "SkinBadBands", &badAt);
        p.PaintImg(3, 2, "SkinDot", &dotAt);
    }
    // The texts must match the reported conditions character for character, in this order, for one
    // run of PaintScene. Returning a reference to one static list lets a caller take begin() and
    // end() from two separate calls.
    static const std::vector<std::string>& BadBandReports()
    {
        static const std::vector<std::string> reports = {
            "(left_w+right_w)<=(img_valid_end_posi.x-img_valid_start_posi.x)", "(left_w+right_w)<=target_width"};
        return reports;
    }

    ScopedTempDir m_Dir;
    ScopedGuiConfigRoot m_Root;
    ScopedLayoutKeys m_Keys;
};

TEST_F(PainterSkinTest, NineGridSkinsWithoutTheZoomCache)
{
    ScopedAssertRecorder asserts;
    m_Keys.Set("UsedZoomImageLib", "0");
    URegion region(URect(0, 0, W, H));
    UPainter p(&m_Device, &m_Device, &region, 1, 1);
    PaintScene(p);
    Check("img_paint_nine", m_Image);
    EXPECT_EQ(asserts.Reported(), BadBandReports());
}

TEST_F(PainterSkinTest, NineGridSkinsThroughTheZoomCacheDrawTheSame)
{
    ScopedAssertRecorder asserts;
    m_Keys.Set("UsedZoomImageLib", "1");
    const UImage background = m_Image;
    // The first pass starts with nothing of this test in the cache, the second finds what the
    // first one left. Both must give the picture of the uncached test.
    for (int pass = 0; pass < 2; ++pass)
    {
        SCOPED_TRACE(pass);
        // Without the restored background the second pass would blend over the first one's pixels,
        // and could pass without drawing anything.
        m_Image = background;
        m_Image.Data();
        UImageDevice device(&m_Image);
        URegion region(URect(0, 0, W, H));
        UPainter p(&device, &device, &region, 1, 1);
        PaintScene(p);
        Check("img_paint_nine", m_Image);
    }
    UImage* cached = nullptr;
    // Equal pixels alone would not show that the cache was used; finding the skins under their
    // painted sizes does.
    EXPECT_TRUE(UZoomImageLib::Instance()->InquireFile("SkinNine", 40, 20, cached));
    EXPECT_TRUE(UZoomImageLib::Instance()->InquireFile("SkinFlat", 30, 12, cached));
    // The bad bands must be reported in each pass, so four reports are expected in all.
    std::vector<std::string> twice = BadBandReports();
    twice.insert(twice.end(), BadBandReports().begin(), BadBandReports().end());
    EXPECT_EQ(asserts.Reported(), twice);
}

TEST_F(PainterSkinTest, NothingIsDrawnWithoutATargetOrAName)
{
    ScopedAssertRecorder asserts;
    URegion region(URect(0, 0, W, H));
    UPainter p(&m_Device, &m_Device, &region, 1, 1);
    const std::vector<uint32_t> before = Pixels();
    p.PaintImg(0, 10, "SkinNine", nullptr);
    p.PaintImg(10, -1, "SkinNine", nullptr);
    // Checked here, between the two pairs of calls: an empty or negative size is passed over
    // silently, while a missing name is reported.
    EXPECT_TRUE(asserts.Reported().empty());
    p.PaintImg(10, 10, "", nullptr);
    p.PaintImg(10, 10, nullptr, nullptr);
    EXPECT_EQ(asserts.Reported(), std::vector<std::string>(2, "img_name && '\\0'!=(*img_name)"));
    EXPECT_EQ(Pixels(), before);
}

// Each operation whose rectangle or size would reach outside an image is
// reported and draws nothing.
// The point-by-point blending that pictures with alpha were drawn with
// before rows were blended whole, kept as the model: every pixel of the box
// inside the region, opaque pixels copied (opaqueRuns, or keyed without a
// transparency), the key skipped, the rest handed one by one to the
// device's export as WritePoint with the pixel's alpha does. Returns the
// last pixel handed to the export or copied as a keyed picture's opaque
// point (the pen and the export's colour keep it), or nothing.
struct OldBlendCall
{
    int x, y;
    const UImage* img;
    URect part; // the whole image when empty
    // At most one is set by the test below. With both false every pixel goes through the export,
    // opaque ones too, as for a part of an image.
    bool opaqueRuns, keyed;
    unsigned int key;
    // Scales the alpha of the blended pixels; a value within a millionth of 1 counts as no
    // transparency.
    float factor;
};

std::optional<uint32_t> OldBlendPicture(UImageDevice& device, const URegion& region, int startX, int startY,
                                        const OldBlendCall& c)
{
    UDevExport* exp = device.GetExport();
    std::optional<uint32_t> last;
    // A fatal gtest assertion cannot be used in a function that returns a value, hence the
    // expectation followed by an early return.
    EXPECT_NE(exp, nullptr);
    if (exp == nullptr)
        return last;
    exp->SetRegion(&region);
    exp->SetCanvas(&device);
    const bool transparent = !(c.factor >= 0.999999f && c.factor <= 1.000001f);
    // An empty part stands for the whole image, so a caller that means a part has to give one at
    // least a pixel wide.
    const bool whole = c.part.Width() <= 0;
    const int w = whole ? c.img->Width() : c.part.Width(), h = whole ? c.img->Height() : c.part.Height();
    const int left = whole ? 0 : c.part.Left(), top = whole ? 0 : c.part.Top();
    for (int row = 0; row < h; ++row)
        for (int col = 0; col < w; ++col)
        {
            const int ax = c.x + startX + col, ay = c.y + startY + row;
            if (!region.PtInRegion(ax, ay))
                continue;
            // The row step is the width of the whole image, also when only a part is drawn.
            const uint32_t pixel = c.img->Data()[(top + row) * c.img->Width() + left + col];
            // The comparison holds exactly when the alpha byte is 255. The key test masks the
            // alpha away, so only the colour decides.
            const bool opaque = pixel > 0xFEFFFFFFu, isKey = ((pixel ^ c.key) & 0xFFFFFFu) == 0;
            // This comes before the transparency is looked at, so opaque pixels are copied at full
            // strength even with a factor of 0.5. It also leaves last alone: such copies do not
            // change the expected pen.
            if (c.opaqueRuns && opaque)
            {
                device.PutPixel(ax, ay, pixel);
                continue;
            }
            // Unlike the copy above, this one is recorded in last. With a transparency the opaque
            // pixel falls through and is blended instead.
            if (c.keyed && !transparent && opaque && !isKey)
            {
                device.PutPixel(ax, ay, pixel);
                last = pixel;
                continue;
            }
            if (c.keyed && isKey)
                continue;
            int lightness = static_cast<int>(pixel >> 24);
            // The cast cuts off the fraction: 255 at 0.5 gives 127, and at 0.73 gives 186.
            if (transparent)
                lightness = static_cast<int>(static_cast<float>(lightness) * c.factor);
            exp->SetFrontColor(pixel);
            exp->Accept(static_cast<int16_t>(ax), static_cast<int16_t>(ay), lightness, false);
            // Recorded even when the lightness is 0, so a pixel that leaves no visible trace still
            // decides the expected pen colour.
            last = pixel;
        }
    return last;
}

// Pictures of every size up to wider than the image, pixel by pixel or in
// runs of one alpha (so that whole groups of eight blended at once are
// opaque, empty or translucent), over transparent, opaque and translucent
// pixels, at offsets and in clips, leave the pixels, the pen and the
// export's colour of the point-by-point blending.
TEST_F(PainterImageTest, BlendedPicturesMatchPointByPointBlending)
{
    // The fixed seed makes a failing round repeat in the same build. Adding, removing or moving a
    // pick changes every case after it.
    std::mt19937 random(20261220u);
    auto pick = [&random](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random); };
    // Alphas weighted to the edges 0 and 255 and their neighbours.
    const uint32_t kEdgeAlphas[] = {0, 1, 254, 255, 255, 0};
    constexpr unsigned int kNoColour = 0xFF5A5A5Au;
    for (int round = 0; round < 600; ++round)
    {
        SCOPED_TRACE(round);
        // The tests apply in this order, so round 15 is 1 wide although it also fits the second
        // one. Widths of 8 to 60 give room for whole groups of eight; the remaining ones are odd,
        // from 1 to 25, and always leave a remainder.
        const int iw = round % 5 == 0 ? 1 : round % 4 == 3 ? pick(8, W + 12) : 1 + 2 * pick(0, 12);
        const int ih = round % 7 == 0 ? 1 : 1 + 2 * pick(0, 8);
        // Every third round has no key. The others give the key a random top byte, which must make
        // no difference because only its colour counts.
        const unsigned int key = round % 3 == 0 ? 0u : static_cast<unsigned int>(pick(0, 255)) << 24 | 0x00FF00FFu;
        std::vector<uint32_t> source(static_cast<size_t>(iw) * ih);
        const bool runs = round % 2 == 1;
        uint32_t runAlpha = 0;
        for (size_t i = 0; i < source.size(); ++i)
        {
            // In the odd rounds the alpha is drawn anew for about one pixel in ten, so runs are
            // some ten pixels long and may continue into the next row. In the even rounds every
            // pixel gets its own.
            if (!runs || pick(0, 9) == 0)
                runAlpha = pick(0, 2) == 0 ? kEdgeAlphas[pick(0, 5)] : static_cast<uint32_t>(pick(0, 255));
            // About one pixel in six takes the key's colour, whatever its alpha; in rounds without
            // a key that colour is black.
            const uint32_t colour = pick(0, 5) == 0 ? (key & 0xFFFFFFu) : static_cast<uint32_t>(pick(0, 0xFFFFFF));
            source[i] = runAlpha << 24 | colour;
        }
        const UImage img(iw, ih, source.data(), IMG_RGB_ALPHA, 0);
        // A background of transparent, opaque and translucent pixels.
        std::vector<uint32_t> background(static_cast<size_t>(W) * H);
        for (uint32_t& px : background)
            px = pick(0, 3) == 0 ? 0u : static_cast<uint32_t>(kEdgeAlphas[pick(0, 5)] << 24) | pick(0, 0xFFFFFF);
        // Half the rounds use one rectangle, which the pen check at the end needs. In the other
        // half the second rectangle can reach eight columns past the canvas, so the region alone
        // does not keep points inside the image.
        URegion region = pick(0, 1) == 0 ? ImgRegion({URect(0, 0, W, H)})
                                          : ImgRegion({URect(pick(0, 10), pick(0, 10), pick(12, W), pick(12, H)),
                                                       URect(pick(20, 30), pick(0, 20), pick(32, W + 8), H)});
        const int startX = pick(-4, 4), startY = pick(-4, 4);
        // Together with the origin this puts pictures partly or wholly outside the canvas on each
        // side.
        const int x = pick(-iw, W), y = pick(-ih, H);
        const float factors[] = {1.0f, 0.5f, 0.0f, 0.73f};
        const float factor = factors[pick(0, 3)];
        const int kind = pick(0, 2); // 0 opaque runs, 1 keyed, 2 a part blended whole
        URect part;
        if (kind == 2)
        {
            const int l = pick(0, iw - 1), t = pick(0, ih - 1);
            // Right and bottom are picked from at least one past left and top, so the part is
            // never empty and is not mistaken by the model for the whole image.
            part = URect(l, t, pick(l + 1, iw), pick(t + 1, ih));
        }
        const bool keyed = kind == 1 && key != 0;
        // A keyed round whose key is 0 is modelled as opaque runs, because the painter is then
        // given the key 0, the same call as for kind 0.
        const OldBlendCall call{x, y, &img, part, kind == 0 || (kind == 1 && key == 0), keyed, keyed ? key : 0u,
                                factor};

        // The model has an image and a device of its own, so its drawing and its colour settings
        // do not reach the painter's side.
        UImage modelImage(W, H, background.data(), IMG_RGB_ALPHA, 0);
        UImageDevice modelDevice(&modelImage);
        const std::optional<uint32_t> last = OldBlendPicture(modelDevice, region, startX, startY, call);

        std::memcpy(m_Image.Data(), background.data(), background.size() * sizeof(uint32_t));
        // m_Device lives through all rounds, so the colour left by the round before has to be
        // replaced. This one then shows whether the painter touched it.
        m_Device.GetExport()->SetFrontColor(kNoColour);
        UPainter p(&m_Device, &m_Device, &region, startX, startY);
        p.SetPenColor(kNoColour);
        // Left unset at 1, so those rounds also cover the painter's initial state.
        if (factor != 1.0f)
            p.SetTransparencyFactor(factor);
        if (kind == 2)
            p.CopyPicture(x, y, &img, part);
        else
            p.CopyPicture(x, y, &img, call.key);
        ASSERT_EQ(Pixels(), std::vector<uint32_t>(modelImage.Data(), modelImage.Data() + W * H));
        // The model walks the box row by row: the painter walks the region's
        // rectangles so, and the last point is the same, when there is one.
        if (region.Count() == 1)
        {
            // The pen and the export differ only for a last pixel of 0: the pen becomes 0, the
            // export 0xFF000000. Otherwise both force the alpha to 255, so 0x80123456 is expected
            // as 0xFF123456. If no point was handed over, both keep the colour set before the
            // call.
            const uint32_t pen = last.has_value() ? (*last == 0 ? 0u : *last | 0xFF000000u) : kNoColour;
            EXPECT_EQ(p.GetPenColor(), pen);
            EXPECT_EQ(m_Device.GetExport()->GetFrontColor(), last.has_value() ? *last | 0xFF000000u : kNoColour);
        }
    }
}

TEST_F(PainterImageTest, OutOfImageRequestsAreReportedAndDrawNothing)
{
    URegion region(URect(0, 0, W, H));
    UPainter p(&m_Device, &m_Device, &region, 0, 0);
    const UImage alpha = ImgPicture(21, 6, 5, "mixed", IMG_RGB_ALPHA);
    const UImage plain = ImgPicture(22, 6, 5, "opaque", IMG_RGB_OPAQUE);
    const UImage empty(0, 0, nullptr, IMG_RGB_ALPHA, 0);
    UImage target = ImgPicture(23, 6, 5, "opaque", IMG_RGB_OPAQUE);
    const std::string tooLarge = "src_img->Width()>= src_rect.Width() && src_img->Height()>=src_rect.Height() && "
                                 "dst_img->Width()>= dst_rect.Width() && dst_img->Height()>=dst_rect.Height()";
    const struct
    {
        const char* what;
        std::function<void()> call;
        // An empty list means that the request has to be turned down without any report.
        std::vector<std::string> reports;
    } cases[] = {
        {"part too wide", [&] { p.CopyPicture(1, 1, &alpha, URect(0, 0, 7, 5)); },
         {"img->Width() >= src_rect.right"}},
        {"part too tall", [&] { p.CopyPicture(1, 1, &plain, URect(2, 0, 6, 6)); },
         {"img->Height() >= src_rect.bottom"}},
        {"part before the image", [&] { p.CopyPicture(1, 1, &plain, URect(-2, 0, 3, 3)); }, {}},
        {"null image", [&] { p.CopyPicture(1, 1, static_cast<const UImage*>(nullptr), 0u); }, {"img"}},
        {"scaled part outside", [&] { p.FillRectangle(URect(0, 0, 10, 10), &alpha, URect(3, 0, 9, 5)); },
         {"src_in_img"}},
        {"keyed scaled part outside", [&] { p.FillRectangle(URect(0, 0, 10, 10), &alpha, URect(0, 0, 6, 8), 1u); },
         {"src_in_img"}},
        {"empty tile", [&] { p.Fanning(URect(0, 0, 20, 20), &empty); }, {}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        // A recorder for each case keeps its reports apart from those of the others.
        ScopedAssertRecorder asserts;
        const std::vector<uint32_t> before = Pixels();
        c.call();
        EXPECT_EQ(asserts.Reported(), c.reports);
        EXPECT_EQ(Pixels(), before);
    }

    ScopedAssertRecorder asserts;
    const UImage targetBefore = target;
    // The source rectangle is 7 wide in an image of 6; in the next call the target rectangle is 9
    // high in an image of 5. Each breaks one half of the same condition, so the same text is
    // expected twice.
    UPainter::StretchBlt(&alpha, &target, URect(0, 0, 7, 5), URect(0, 0, 6, 5));
    UPainter::StretchBlt(&alpha, &target, URect(0, 0, 6, 5), URect(0, 0, 6, 9));
    EXPECT_EQ(asserts.Reported(), std::vector<std::string>(2, tooLarge));
    // Of the right size but moved off the image: nothing either.
    UPainter::StretchBlt(&alpha, &target, URect(1, 0, 7, 5), URect(0, 0, 6, 5));
    EXPECT_EQ(std::memcmp(static_cast<const UImage&>(target).Data(), targetBefore.Data(), 6 * 5 * 4), 0);
}

TEST(PasteImgResizeTest, MapsRowsAndColumnsByTheIntegerQuotient)
{
    ScopedClipRectPool pool{64};
    const UImage src = ImgPicture(24, 5, 4, "mixed", IMG_RGB_ALPHA);
    const std::vector<uint32_t> s = ImgSource(24, 5, 4, "mixed");
    const struct
    {
        // The cases are an uneven enlargement, a reduction in height only, a single source column
        // at the right edge, and an exact doubling of the whole picture.
        int dstX, dstY, dstW, dstH, srcX, srcY, srcW, srcH;
    } cases[] = {{1, 2, 9, 7, 1, 0, 3, 4}, {0, 0, 4, 2, 0, 1, 4, 3}, {2, 1, 2, 5, 4, 0, 1, 4}, {0, 0, 10, 8, 0, 0, 5, 4}};
    for (const auto& c : cases)
    {
        // The target is larger than any filled block, so writes outside the block show up. The
        // marker's alpha is 0xDE, which no source pixel has, so a copied pixel cannot pass for an
        // untouched one.
        std::vector<uint32_t> dst(12 * 10, 0xDEADBEEFu);
        PasteImgResize(dst.data(), c.dstX, c.dstY, 12, c.dstW, c.dstH, &src, c.srcX, c.srcY, 5, c.srcW, c.srcH);
        for (int y = 0; y < 10; ++y)
            for (int x = 0; x < 12; ++x)
            {
                const int i = y - c.dstY, j = x - c.dstX;
                uint32_t want = 0xDEADBEEFu;
                // The product is formed before the division. In the first case row i = 2 reads
                // source row 2 * 4 / 7 = 1, and column j = 8 reads source column 1 + 8 * 3 / 9 =
                // 3. The 5 is the source's row length.
                if (i >= 0 && i < c.dstH && j >= 0 && j < c.dstW)
                    want = s[static_cast<size_t>((c.srcY + i * c.srcH / c.dstH) * 5 + c.srcX + j * c.srcW / c.dstW)];
                ASSERT_EQ(dst[static_cast<size_t>(y * 12 + x)], want) << x << "," << y;
            }
    }
}

TEST(PasteImgResizeTest, BadArgumentsAreReportedAndWriteNothing)
{
    ScopedClipRectPool pool{64};
    const UImage src = ImgPicture(25, 5, 4, "mixed", IMG_RGB_ALPHA);
    const std::string sizes = "0<dst_fill_width&&0<dst_fill_height&&0<src_fill_width&&src_fill_height";
    std::vector<uint32_t> dst(8 * 8, 7u);
    const struct
    {
        const char* what;
        // The lambdas capture by reference; they are called while src and dst are still alive, and
        // all of them share the one dst.
        std::function<void()> call;
        std::vector<std::string> reports;
    } cases[] = {
        {"null target", [&] { PasteImgResize(nullptr, 0, 0, 8, 4, 4, &src, 0, 0, 5, 5, 4); }, {"p_color"}},
        {"null source", [&] { PasteImgResize(dst.data(), 0, 0, 8, 4, 4, nullptr, 0, 0, 5, 5, 4); }, {"p_src_img"}},
        {"zero target stride", [&] { PasteImgResize(dst.data(), 0, 0, 0, 4, 4, &src, 0, 0, 5, 5, 4); }, {}},
        {"negative source stride", [&] { PasteImgResize(dst.data(), 0, 0, 8, 4, 4, &src, 0, 0, -5, 5, 4); }, {}},
        {"zero fill width", [&] { PasteImgResize(dst.data(), 0, 0, 8, 0, 4, &src, 0, 0, 5, 5, 4); }, {sizes}},
        {"zero source fill height", [&] { PasteImgResize(dst.data(), 0, 0, 8, 4, 4, &src, 0, 0, 5, 5, 0); },
         {sizes}},
        {"negative source width", [&] { PasteImgResize(dst.data(), 0, 0, 8, 4, 4, &src, 0, 0, 5, -1, 4); },
         {sizes}},
        {"source block past the image", [&] { PasteImgResize(dst.data(), 0, 0, 8, 4, 4, &src, 2, 1, 5, 4, 4); },
         {"src_block_in_img"}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        ScopedAssertRecorder asserts;
        c.call();
        EXPECT_EQ(asserts.Reported(), c.reports);
        // Compared after every case, so a stray write is found in the case that made it. In the
        // last case the sizes are positive, but the block needs columns up to 2 + 4 = 6 of 5 and
        // rows up to 1 + 4 = 5 of 4.
        EXPECT_EQ(dst, std::vector<uint32_t>(8 * 8, 7u));
    }
}

TEST(PainterImageScriptTest, StoredReferencesAreWhatTheScriptDraws)
{
    ScopedTempDir dir;
    // Runs the script into an empty temporary folder, leaving the stored references untouched. A
    // failed run ends the test here, since there would be nothing to compare.
    ASSERT_EQ(RunProgram({"/usr/bin/python3", GuiFixture("painter/make_painter_refs.py"), dir.Path()}), 0);
    // These are the names the tests above pass to Check; a new scene has to be added here as well,
    // or its stored picture is not compared with the script.
    for (const char* name : {"img_copy_block", "img_copy_alpha", "img_copy_part", "img_fill_scaled",
                             "img_stretch_blt", "img_fanning", "img_paint_nine"})
    {
        SCOPED_TRACE(name);
        const auto fresh = ReadArgb(dir.Path() + "/" + name + ".argb");
        // Needed besides the comparison below, because two empty results would also be equal.
        EXPECT_EQ(fresh.size(), static_cast<size_t>(W * H));
        EXPECT_TRUE(fresh == ReadArgb(GuiFixture(std::string("painter/") + name + ".argb")));
    }
}
} // namespace
