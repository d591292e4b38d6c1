// Pictures and dot sequences from SVG files and colour images, and the
// picture loading of the rotating and zooming helper.

#include "U2DVectorRenderBase.h"
#include "U2DVectorRenderBuffer.h"
#include "U2DVectorRenderContext.h"
#include "U2DVectorScene.h"
#include "U2DVectorSvgParser.h"
#include "UColorImage2DotSequenceLoader.h"
#include "UImage.h"
#include "URotateAndZoomImage.h"
#include "USVGLoader.h"

#include "ScopedAssertRecorder.h"
#include "ScopedLargeBufPools.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace
{
// The loaders hand over a raw array that the caller must release. The default deleter of this
// pointer type would call plain delete, which does not match an array.
struct LoaderSequenceDeleter
{
    void operator()(int16_t* sequence) const { delete[] sequence; }
};
using LoaderSequence = std::unique_ptr<int16_t, LoaderSequenceDeleter>;

// Copies a sequence into a vector that can be compared whole. Element 0 is the number of dots,
// elements 1 to 7 complete the header, and the dots follow from element 8 with dotSize values
// each: 6 dots of 2 values give 8 + 12 = 20 elements. The sequence must not be null, and dotSize
// must fit the loader that made it, since too large a value reads past the end of the array.
std::vector<int16_t> LoaderValues(const int16_t* sequence, size_t dotSize)
{
    const size_t count = static_cast<size_t>(sequence[0]);
    return std::vector<int16_t>(sequence, sequence + 8 + count * dotSize);
}

// Tests take stored inputs through Data and make their own through Write, which notes each path so
// that TearDown can delete it. The pools are a member and so live through the test body and
// TearDown.
class VectorLoaderTest : public ::testing::Test
{
protected:
    std::string Data(const char* name) const { return std::string(TEST_DATA_DIR) + "/vector/" + name; }

    // An SVG file made by the test.
    std::string Write(const char* name, const std::string& text)
    {
        const std::filesystem::path dir = std::filesystem::path(TEST_BINARY_DIR) / "svg_loader";
        // Directories that exist already are no error, so each call can ask for them.
        std::filesystem::create_directories(dir);
        const std::string path = (dir / name).string();
        // The stream is a temporary and closes at the end of this statement, so the text is in the
        // file before a loader opens the returned path.
        std::ofstream(path) << text;
        m_Files.push_back(path);
        return path;
    }
    void TearDown() override
    {
        // The result of the removal is ignored, so a path noted twice does no harm: the second
        // removal finds nothing.
        for (const std::string& path : m_Files)
            std::remove(path.c_str());
    }

    ScopedLargeBufPools m_Pools;
    std::vector<std::string> m_Files;
};

// Shortest distance from a point to the outline of a closed polygon. The point is projected onto
// each edge and the position t is held within the edge, so beyond a corner the corner itself
// counts. For (25, 8) and the edge from (30, 14) to (30, 2), t is 72 / 144 = 0.5 and the distance
// 5. Neighbouring vertices must differ, as an edge without length would divide by zero.
double LoaderEdgeDistance(const std::vector<std::pair<double, double>>& poly, double px, double py)
{
    double best = 1e9;
    // j runs one vertex behind i and starts at the last one, so the first edge taken is the one
    // that closes the polygon.
    for (size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++)
    {
        const double ax = poly[j].first, ay = poly[j].second, vx = poly[i].first - ax, vy = poly[i].second - ay;
        const double t = std::clamp(((px - ax) * vx + (py - ay) * vy) / (vx * vx + vy * vy), 0.0, 1.0);
        best = std::min(best, std::hypot(px - ax - t * vx, py - ay - t * vy));
    }
    return best;
}

// The picture as the loader made it before it drew into the picture itself
// and before its reduction stepped its columns and summed inner pixels
// without clamping: drawn into a buffer of its own, copied into a picture,
// each destination byte summed with a division per sample and every
// neighbour clamped.
std::vector<uint32_t> LoaderOldPicture(const char* path, int width, int height, double scaleX, double scaleY,
                                       bool& made)
{
    // Tells a file that cannot be parsed from a drawing that is merely blank. It turns true at the
    // very end, and the caller expects a null image from the loader exactly when it stays false.
    made = false;
    U2DVectorScene scene;
    U2DVectorSvgParser parser(&scene);
    if (!parser.ParseFile(path))
        return {};
    // The scene is drawn at twice the size and then reduced, so the transforms below take the
    // factor 2 as well. A rectangle from 1 to 5 at scale 2 covers 4 to 20 in this buffer and 2 to
    // 10 in the result.
    const int bw = 2 * width, bh = 2 * height;
    std::vector<uint32_t> pixels(static_cast<size_t>(bw) * bh, 0);
    U2DVectorRenderBuffer buffer(pixels.data(), bw, bh);
    U2DVectorRenderBase pen(&buffer);
    U2DVectorRenderContext context(&pen);
    for (size_t i = 0; i < scene.AttributesCount(); ++i)
        scene.AttributesAt(i)->transform.Scale(2 * scaleX, 2 * scaleY);
    for (size_t i = 0; i < scene.PathCount(); ++i)
        context.RenderPath(*scene.PathAt(i), *scene.AttributesAt(i));
    const UImage big(bw, bh, pixels.data(), IMG_RGB_ALPHA, bw);
    const auto* src = reinterpret_cast<const unsigned char*>(big.Data());
    std::vector<uint32_t> out(static_cast<size_t>(width) * height);
    auto* dst = reinterpret_cast<unsigned char*>(out.data());
    // Reads one byte of a pixel. Just x is clamped, because the callers pass rows that lie inside
    // the buffer. With a width of 48, the last column has x0 = 94 and asks for x0 + 2 = 96, which
    // becomes 95; the first column asks for -1, which becomes 0.
    auto at = [&](int x, int y, int c) { return int(src[(size_t(y) * bw + std::clamp(x, 0, bw - 1)) * 4 + c]); };
    for (int64_t i = 0; i < height; ++i)
    {
        // As bh is twice the height, y0 is 2 * i and the second row read is the one above it: row
        // 3 of the result uses rows 6 and 5. Row 0 has nothing above and uses itself twice. The
        // 64-bit index keeps the product from overflowing an int.
        const int y0 = static_cast<int>(i * bh / height), above = y0 > 0 ? y0 - 1 : y0;
        for (int64_t j = 0; j < width; ++j)
        {
            const int x0 = static_cast<int>(j * bw / width);
            // The weights are 5 + 10 + 10 + 5 = 30 for the row and 1 + 2 + 2 + 1 = 6 for the one
            // above, 36 in all, so an even area keeps its value. Alpha is reduced like the colour
            // bytes, and the division drops the fraction. An exact comparison depends on both.
            for (int c = 0; c < 4; ++c)
                *dst++ = static_cast<unsigned char>(
                    (5 * at(x0 - 1, y0, c) + 10 * at(x0, y0, c) + 10 * at(x0 + 1, y0, c) + 5 * at(x0 + 2, y0, c) +
                     at(x0 - 1, above, c) + 2 * at(x0, above, c) + 2 * at(x0 + 1, above, c) + at(x0 + 2, above, c)) /
                    36);
        }
    }
    made = true;
    return out;
}

// Icons of curves, arcs and strokes in colours with their own alpha, as the
// vector benchmark draws them.
std::string LoaderRandomIcon(unsigned seed)
{
    // A seed gives the same icon again with the same standard library. Other libraries may draw
    // other shapes, which does no harm, since both ways of drawing read the one file written from
    // this text.
    std::mt19937 random(seed);
    // Coordinates from -4 to 52 let shapes cross all four sides of the 48 by 48 picture, so
    // clipping is exercised too.
    std::uniform_int_distribution<int> c(-4, 52), r(1, 12), colour(0, 0xFFFFFF), alpha(0, 255);
    std::string text = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"48\" height=\"48\">\n";
    char fill[16];
    // About one coordinate in three gets a half added to its digits, so vertices also fall between
    // whole units.
    auto n = [&] { return std::to_string(c(random)) + (random() % 3 == 0 ? ".5" : ""); };
    for (int i = 0; i < 24; ++i)
    {
        // Alpha needs two digits and the colour six, so the text takes 10 bytes with its '#' and
        // terminator and fits the 16.
        std::snprintf(fill, sizeof fill, "#%02X%06X", alpha(random), colour(random));
        // The index varies the path: odd ones set the large flag of the arc, and every third one
        // is a stroke, 8 of the 24. Radii of 1 to 12 are often too short for the distance between
        // the ends, which brings in enlarged and degenerate arcs.
        text += "<path d=\"M" + n() + ' ' + n() + " Q " + n() + ' ' + n() + ' ' + n() + ' ' + n() + " C " + n() +
                ' ' + n() + ' ' + n() + ' ' + n() + ' ' + n() + ' ' + n() + " A " + std::to_string(r(random)) + ' ' +
                std::to_string(r(random)) + " 0 " + std::to_string(i % 2) + " 1 " + n() + ' ' + n() + " l -3 4 Z\" " +
                (i % 3 == 2 ? "stroke" : "fill") + "=\"" + fill + "\"/>\n";
    }
    return text + "</svg>\n";
}
} // namespace

TEST_F(VectorLoaderTest, FilledShapesMatchCairoAwayFromEdges)
{
    std::unique_ptr<UImage> image(USVGLoader::LoadImage(Data("shapes.svg").c_str(), 48, 48, 1.0, 1.0));
    ASSERT_TRUE(image);
    ASSERT_EQ(image->Width(), 48);
    ASSERT_EQ(image->Height(), 48);
    std::ifstream in(Data("shapes.expected"), std::ios::binary);
    std::vector<uint32_t> expected(48 * 48);
    // The file holds bare 32-bit pixels, 48 * 48 * 4 = 9216 bytes. A shorter file makes the read
    // fail, which the next line catches before anything is compared.
    in.read(reinterpret_cast<char*>(expected.data()), static_cast<std::streamsize>(expected.size() * 4));
    ASSERT_TRUE(in);
    // The outlines in pixel units, used just to find the pixels near an edge. They are not read
    // from the SVG file, so a change to the drawing has to be repeated here.
    const std::vector<std::vector<std::pair<double, double>>> shapes = {
        {{4, 4}, {40, 8}, {20, 30}},
        {{10, 44}, {26, 20}, {44, 44}, {27, 34}},
        {{30, 2}, {44, 2}, {44, 14}, {30, 14}},
    };
    const uint32_t* pixels = static_cast<const UImage&>(*image).Data();
    int compared = 0, coloured = 0;
    for (int y = 0; y < 48; ++y)
        for (int x = 0; x < 48; ++x)
        {
            // Distances are taken from the pixel's centre, hence the 0.5. Two renderers may blend
            // a partly covered pixel differently, so anything closer than 2 pixels to an edge is
            // left out and the rest must match exactly.
            bool nearEdge = false;
            for (const auto& shape : shapes)
                nearEdge = nearEdge || LoaderEdgeDistance(shape, x + 0.5, y + 0.5) < 2.0;
            if (nearEdge)
                continue;
            ++compared;
            const uint32_t got = pixels[y * 48 + x], want = expected[static_cast<size_t>(y) * 48 + x];
            coloured += want != 0;
            EXPECT_EQ(got, want) << "at " << x << "," << y;
        }
    // These bounds keep the test from passing on nothing: of 2304 pixels, more than 1000 must have
    // been compared and more than 300 of those must be coloured.
    EXPECT_GT(compared, 1000);
    EXPECT_GT(coloured, 300);
}

TEST_F(VectorLoaderTest, ColoursWithoutAlphaGiveNoDots)
{
    const std::string shape = "<svg><rect x='2' y='2' width='8' height='8' fill='%'/></svg>";
    // Each call works on a fresh copy of the template and puts the colour in place of its single
    // '%'.
    auto svg = [&](const char* name, const char* colour) {
        std::string text = shape;
        text.replace(text.find('%'), 1, colour);
        return Write(name, text);
    };
    // Six digits leave the alpha byte at 0, whereas eight digits begin with it. The picture
    // therefore has coloured pixels, yet none of them counts as a dot.
    const std::string six = svg("six.svg", "#FF8000");
    std::unique_ptr<UImage> image(USVGLoader::LoadImage(six.c_str(), 12, 12, 1, 1));
    ASSERT_TRUE(image);
    bool drawn = false;
    for (int i = 0; i < 144; ++i)
    {
        const uint32_t p = static_cast<const UImage&>(*image).Data()[i];
        EXPECT_EQ(p >> 24, 0u);
        drawn = drawn || p != 0;
    }
    EXPECT_TRUE(drawn);
    // No dots is not a failure: the result is still an array with its header, and just the count
    // is 0.
    LoaderSequence none(USVGLoader::LoadShortArray(six.c_str(), 12, 12, 1, 1));
    ASSERT_TRUE(none);
    EXPECT_EQ(none.get()[0], 0);
    EXPECT_EQ(none.get()[1], 2);

    LoaderSequence dots(USVGLoader::LoadShortArray(svg("eight.svg", "#FFFF8000").c_str(), 12, 12, 1, 1));
    ASSERT_TRUE(dots);
    // The rectangle covers 8 by 8 pixels. The bound leaves room for a ring one pixel wide to be
    // lost at its edges, and 6 * 6 = 36 remain.
    EXPECT_GE(dots.get()[0], 36);
    const std::vector<int16_t> header(dots.get() + 1, dots.get() + 8);
    EXPECT_EQ(header, (std::vector<int16_t>{2, 0x00FF, static_cast<int16_t>(0xFFFF), 0, 0, 12, 12}));
    // A pixel inside: the full colour, low then high half.
    bool inside = false;
    for (int i = 0; i < dots.get()[0]; ++i)
    {
        // A dot takes four values: x, y, and the colour as two halves. 0xFFFF8000 is stored as
        // 0x8000 and then 0xFFFF. The casts below are needed because these halves are negative as
        // int16_t and would never equal the positive constants.
        const int16_t* dot = dots.get() + 8 + 4 * i;
        if (dot[0] == 6 && dot[1] == 6)
            inside = dot[2] == static_cast<int16_t>(0x8000) && dot[3] == static_cast<int16_t>(0xFFFF);
    }
    EXPECT_TRUE(inside);

    // Black is never a dot, whatever its alpha.
    const std::string black = svg("black.svg", "#FF000000");
    std::unique_ptr<UImage> blackImage(USVGLoader::LoadImage(black.c_str(), 12, 12, 1, 1));
    ASSERT_TRUE(blackImage);
    // Shows that the black pixel does reach the picture, so the missing dot is the work of the
    // step that picks dots and not of the drawing.
    EXPECT_EQ(static_cast<const UImage&>(*blackImage).Data()[6 * 12 + 6], 0xFF000000u);
    LoaderSequence blackDots(USVGLoader::LoadShortArray(black.c_str(), 12, 12, 1, 1));
    ASSERT_TRUE(blackDots);
    EXPECT_EQ(blackDots.get()[0], 0);
}

TEST_F(VectorLoaderTest, ScaleAndUnusableArguments)
{
    const std::string path = Write("scaled.svg", "<svg><rect x='1' y='1' width='4' height='4' fill='#FFFFFFFF'/></svg>");
    std::unique_ptr<UImage> scaled(USVGLoader::LoadImage(path.c_str(), 16, 16, 2.0, 2.0));
    ASSERT_TRUE(scaled);
    const uint32_t* p = static_cast<const UImage&>(*scaled).Data();
    EXPECT_EQ(p[5 * 16 + 5], 0xFFFFFFFFu); // inside (2..10) once doubled
    EXPECT_EQ(p[13 * 16 + 13], 0u);

    const std::string empty = Write("empty.svg", "<doc/>");
    std::unique_ptr<UImage> blank(USVGLoader::LoadImage(empty.c_str(), 4, 4, 1, 1));
    ASSERT_TRUE(blank);
    // A file without an svg element still loads and gives a blank picture. Null is kept for the
    // cases below.
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(static_cast<const UImage&>(*blank).Data()[i], 0u);

    ScopedAssertRecorder quiet;
    struct Case
    {
        // Zero, negative and too large sizes, in either direction. 16384 by 4 is refused although
        // it has just 65,536 pixels, so the limit applies to a side and not to the area.
        int w, h;
    } sizes[] = {{0, 4}, {4, 0}, {-3, 4}, {4, -1}, {16384, 4}, {4, 40000}};
    for (const Case& c : sizes)
    {
        EXPECT_EQ(USVGLoader::LoadImage(path.c_str(), c.w, c.h, 1, 1), nullptr) << c.w << "x" << c.h;
        EXPECT_EQ(USVGLoader::LoadShortArray(path.c_str(), c.w, c.h, 1, 1), nullptr) << c.w << "x" << c.h;
    }
    const std::string missing = (std::filesystem::path(TEST_BINARY_DIR) / "no_such.svg").string();
    EXPECT_EQ(USVGLoader::LoadImage(missing.c_str(), 4, 4, 1, 1), nullptr);
    EXPECT_EQ(USVGLoader::LoadShortArray(missing.c_str(), 4, 4, 1, 1), nullptr);
    EXPECT_EQ(USVGLoader::SVG_TRANS_COLOR, 0u);
}

TEST_F(VectorLoaderTest, ImageDotsInScanOrderWithoutTransparentPixels)
{
    const std::vector<uint32_t> opaque(6, 0xFF102030);
    UImage image(3, 2, opaque.data(), IMG_RGB_ALPHA, 3);
    LoaderSequence single(UColorImage2DotSequenceLoader::LoadSingleColorData(&image, 0));
    ASSERT_TRUE(single);
    // Dots run along each row before the next row starts. Single-colour dots hold x and y alone,
    // and element 1 of the header is 1 here where sequences with colours have 2.
    EXPECT_EQ(LoaderValues(single.get(), 2),
              (std::vector<int16_t>{6, 1, 0x00FF, static_cast<int16_t>(0xFFFF), 0, 0, 3, 2, //
                                    0, 0, 1, 0, 2, 0, 0, 1, 1, 1, 2, 1}));

    // The transparent colour is compared without its alpha; alpha 0 is
    // transparent too.
    const std::vector<uint32_t> mixed = {0x1000FF00, 0xFF00FF01, 0x00123456, 0x80FFFFFF};
    UImage mixedImage(2, 2, mixed.data(), IMG_RGB_ALPHA, 2);
    LoaderSequence kept(UColorImage2DotSequenceLoader::LoadSingleColorData(&mixedImage, 0xFF00FF00));
    ASSERT_TRUE(kept);
    // (0, 0) equals the transparent colour apart from its alpha and is dropped; (1, 0) differs
    // from it by one in the lowest byte and stays; (0, 1) has alpha 0 and is dropped. That leaves
    // (1, 0) and (1, 1).
    EXPECT_EQ(LoaderValues(kept.get(), 2),
              (std::vector<int16_t>{2, 1, 0x00FF, static_cast<int16_t>(0xFFFF), 0, 0, 2, 2, 1, 0, 1, 1}));

    LoaderSequence coloured(UColorImage2DotSequenceLoader::NewLoad(&mixedImage, 0, 0x00123456));
    ASSERT_TRUE(coloured);
    // The given colour replaces that of the pixel, but the alpha stays the pixel's own: 0x1000FF00
    // with the colour 0x00123456 becomes 0x10123456, stored as 0x3456 and 0x1012.
    EXPECT_EQ(LoaderValues(coloured.get(), 4),
              (std::vector<int16_t>{3, 2, 0x00FF, static_cast<int16_t>(0xFFFF), 0, 0, 2, 2, //
                                    0, 0, 0x3456, 0x1012,                                    //
                                    1, 0, 0x3456, static_cast<int16_t>(0xFF12),              //
                                    1, 1, 0x3456, static_cast<int16_t>(0x8012)}));

    EXPECT_EQ(UColorImage2DotSequenceLoader::LoadSingleColorData(nullptr, 0), nullptr);
    EXPECT_EQ(UColorImage2DotSequenceLoader::NewLoad(nullptr, 0, 0), nullptr);
}

TEST_F(VectorLoaderTest, DotCountStopsAtTheLimit)
{
    // 40,000 opaque pixels are more than the int16_t count in element 0 can express.
    const std::vector<uint32_t> opaque(200 * 200, 0xFF102030);
    UImage image(200, 200, opaque.data(), IMG_RGB_ALPHA, 200);
    struct Case
    {
        const char* report;
        size_t dotSize;
        // Lambdas without captures convert to this pointer type, so both loaders go through the
        // same checks with their own dot size and report text.
        int16_t* (*load)(const UImage&);
    } cases[] = {
        {"index/COUNT_OF_SINGLE_COLOR_BIT < SHORT_MAX_VALUE", 2,
         [](const UImage& i) { return UColorImage2DotSequenceLoader::LoadSingleColorData(&i, 0); }},
        {"index/COUNT_OF_MULTI_COLOR_BIT < SHORT_MAX_VALUE", 4,
         [](const UImage& i) { return UColorImage2DotSequenceLoader::NewLoad(&i, 0, 0x00ABCDEF); }},
    };
    for (const Case& c : cases)
    {
        // A recorder for each case, so the list compared at the end holds the reports of that case
        // alone.
        ScopedAssertRecorder asserts;
        LoaderSequence sequence(c.load(image));
        ASSERT_TRUE(sequence);
        EXPECT_EQ(sequence.get()[0], 32766);
        // The last dot kept is pixel 32765 in scan order.
        const int16_t* last = sequence.get() + 8 + (32766 - 1) * c.dotSize;
        // 32765 is 163 * 200 + 165, so the last dot lies at (165, 163).
        EXPECT_EQ(last[0], 32765 % 200);
        EXPECT_EQ(last[1], 32765 / 200);
        // One report, although 7,234 pixels are left over: the limit is not reported again for
        // each of them.
        EXPECT_EQ(asserts.Reported(), std::vector<std::string>{c.report});
    }

    // An SVG drawing of more dots than fit: the same limit.
    const std::string path = Write("full.svg", "<svg><rect x='-1' y='-1' width='300' height='300' fill='#FFFFFFFF'/></svg>");
    ScopedAssertRecorder asserts;
    // 190 * 190 gives 36,100 pixels, again above the limit, and the rectangle reaches beyond the
    // picture on all sides, so no pixel at the border is partly covered.
    LoaderSequence full(USVGLoader::LoadShortArray(path.c_str(), 190, 190, 1, 1));
    ASSERT_TRUE(full);
    EXPECT_EQ(full.get()[0], 32766);
    EXPECT_EQ(asserts.Reported(), std::vector<std::string>{"index/COUNT_OF_BIT < SHORT_MAX_VALUE"});
}

namespace
{
// The using declaration makes LoadData public here, so that a test can call it on an object that
// has no image.
class LoaderRotator : public URotateAndZoomImage
{
public:
    using URotateAndZoomImage::LoadData;
};
} // namespace

TEST_F(VectorLoaderTest, RotatorCanvasAndMissingInputs)
{
    struct Case
    {
        // The canvas is a square of twice the longer side after zooming. 10 by 30 at 2.6 and 0.5
        // gives 26 and 15, so 52. 7 at 0.33 gives 2.31 and a side of 4, the fraction being
        // dropped.
        int w, h;
        double zx, zy;
        int side;
    } cases[] = {{100, 40, 1.0, 1.0, 200}, {10, 30, 1.0, 1.0, 60}, {10, 30, 2.6, 0.5, 52}, {7, 7, 0.33, 0.33, 4}};
    for (const Case& c : cases)
    {
        const std::vector<unsigned int> pixels(static_cast<size_t>(c.w) * c.h, 0xFF808080);
        const UImage image(c.w, c.h, pixels.data(), IMG_RGB_ALPHA, c.w);
        URotateAndZoomImage rotator;
        // The zoom is set before the image is loaded, and the canvas that results already includes
        // it.
        rotator.SetZoom(c.zx, c.zy);
        rotator.LoadImage(&image);
        EXPECT_EQ(rotator.GetCanvasWidth(), c.side) << c.w << "x" << c.h;
        EXPECT_EQ(rotator.GetCanvasHeight(), c.side) << c.w << "x" << c.h;
    }

    ScopedAssertRecorder asserts;
    LoaderRotator rotator;
    rotator.LoadImage(nullptr);
    EXPECT_EQ(rotator.GetCanvasWidth(), 0);
    int x = 3, y = 3;
    EXPECT_EQ(rotator.GetNewImage(x, y).Width(), 0);
    const unsigned int pixel = 0xFFFFFFFF;
    // Pixel data without an image before it is refused with a report of its own, and the rotator
    // stays empty.
    rotator.LoadData(&pixel);
    EXPECT_EQ(rotator.GetNewImage(x, y).Width(), 0);
    EXPECT_EQ(asserts.Reported(), (std::vector<std::string>{"img", "mPicData"}));
}

// Every fixture, the fuzz inputs and random icons, at sizes that reduce by
// two and by odd scales, give the same picture pixel for pixel as the
// loader's former way of drawing and reducing.
TEST_F(VectorLoaderTest, PicturesMatchTheFormerDrawingPixelForPixel)
{
    // The directories are read without their subdirectories, and a missing one throws, which fails
    // the test instead of quietly shortening the list.
    std::vector<std::string> files;
    for (const std::filesystem::path& dir : {std::filesystem::path(Data("svg")), std::filesystem::path(Data("")),
                                            std::filesystem::path(TEST_DATA_DIR) / "../../fuzz/corpus/SvgReaderFuzz"})
        for (const auto& entry : std::filesystem::directory_iterator(dir))
            if (entry.path().extension() == ".svg")
                files.push_back(entry.path().string());
    // Counted before the random icons join, so that these cannot make up for missing fixtures in
    // the check below.
    const size_t fixtures = files.size();
    for (unsigned seed = 1; seed <= 6; ++seed)
        files.push_back(Write(("random" + std::to_string(seed) + ".svg").c_str(), LoaderRandomIcon(seed)));
    ASSERT_GE(fixtures, 20u);
    struct Size
    {
        int width, height;
        double scaleX, scaleY;
    };
    const Size sizes[] = {{48, 48, 1.0, 1.0}, {31, 17, 0.7, 1.3}, {5, 3, 0.1, 0.1}, {64, 40, 1.5, 0.9}};
    ScopedAssertRecorder asserts; // the malformed inputs report their numbers
    int drawn = 0;
    for (const std::string& file : files)
        for (const Size& size : sizes)
        {
            bool made = false;
            const std::vector<uint32_t> old =
                LoaderOldPicture(file.c_str(), size.width, size.height, size.scaleX, size.scaleY, made);
            std::unique_ptr<UImage> image(
                USVGLoader::LoadImage(file.c_str(), size.width, size.height, size.scaleX, size.scaleY));
            // Both ways have to agree on failure too: a file that one of them refuses and the
            // other draws ends the test.
            ASSERT_EQ(image != nullptr, made) << file;
            if (!image)
                continue;
            ASSERT_EQ(image->Width(), size.width);
            ASSERT_EQ(image->Height(), size.height);
            // The copy takes as many pixels as the reference has, so the size checks above must
            // come first and must stop the test: with a smaller image this would read past its
            // data.
            const std::vector<uint32_t> now(image->Data(), image->Data() + old.size());
            ASSERT_EQ(now, old) << file << " at " << size.width << "x" << size.height;
            drawn += std::any_of(now.begin(), now.end(), [](uint32_t p) { return p != 0; }) ? 1 : 0;
        }
    // Most pictures draw something, so that equal pictures are not empty.
    EXPECT_GT(drawn, static_cast<int>(files.size()));
}
