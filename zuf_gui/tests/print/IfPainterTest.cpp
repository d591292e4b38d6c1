// The page painters: ink saving and text enhancement against ink_model.py,
// the printer painter's calls on a recording print device, and the screen
// painter's line widths and lines.

#include "UIfPrinterPainter.h"
#include "UIfScreenPainter.h"
#include "UReportImageProcess.h"

#include "UDIB.h"
#include "UImage.h"
#include "UImageDevice.h"
#include "UImageProcess.h"
#include "UPainter.h"
#include "UPhotoFactory.h"
#include "UPhotoFile.h"
#include "URegion.h"

#include "FakePrintDevice.h"
#include "FileTestSupport.h"
#include "ReferenceImage.h"
#include "RunProgram.h"
#include "ScopedAssertRecorder.h"
#include "ScopedClipRectPool.h"
#include "ScopedFreshPictures.h"
#include "ScopedLargeBufPools.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace
{
// A 24-bit picture of w x h pixels whose colour comes from (x, y).
template <typename Colour>
UDIB InkPicture(int w, int h, Colour colour)
{
    // Rows go top to bottom with no padding between them, three bytes per pixel in the order blue,
    // green, red. InkPixel relies on the same layout.
    std::vector<unsigned char> bgr;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
        {
            // The colour is 0xRRGGBB, so 0x643C32 is stored as the bytes 32 3C 64.
            const uint32_t c = colour(x, y);
            bgr.insert(bgr.end(), {static_cast<unsigned char>(c & 0xFF), static_cast<unsigned char>(c >> 8 & 0xFF),
                                   static_cast<unsigned char>(c >> 16 & 0xFF)});
        }
    // The constructor takes the height before the width, the reverse of this helper's own
    // parameters.
    return UDIB(h, w, 24, bgr.data());
}

// Reads one pixel back as 0xRRGGBB, the form that InkPicture takes. The caller must pass a 24-bit
// picture and a position inside it, since nothing is checked here.
uint32_t InkPixel(const UDIB& dib, int x, int y)
{
    const unsigned char* p = dib.GetConstImageData() + (static_cast<size_t>(y) * dib.Width() + x) * 3;
    return static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[1]) << 8 | p[0];
}

std::string InkBytes(const UDIB& dib)
{
    // The length is passed explicitly because black pixels are zero bytes, which would end a C
    // string early.
    return std::string(reinterpret_cast<const char*>(dib.GetConstImageData()), static_cast<size_t>(dib.GetImageLen()));
}

// The number of pixels that differ from the expected bytes (all of them when
// the sizes differ).
int InkDiffering(const UDIB& dib, const std::string& expected)
{
    const std::string actual = InkBytes(dib);
    if (actual.size() != expected.size())
        return static_cast<int>(actual.size() / 3);
    int differing = 0;
    // Steps by whole pixels, so a pixel with two wrong channels counts once, and the bound keeps
    // the last step from reading a partial triple.
    for (size_t i = 0; i + 2 < actual.size(); i += 3)
        differing += actual.compare(i, 3, expected, i, 3) != 0;
    return differing;
}

// A varied echo picture with annotation strokes: grey levels on both sides
// of the thresholds, pure and nearly pure key colours, bright pixels next
// to them.
uint32_t InkScene(int x, int y)
{
    // The strokes are tested in order and the first match wins: at x = 11 the pixel is pure red in
    // row 5, pure green in row 9 and 0xF50A00 in the other rows.
    if (y == 5 && x > 2 && x < 30)
        return 0xFF0000;
    if (y == 9 && x > 4)
        return 0x00FF00;
    if (x == 11)
        return 0xF50A00;
    if (x == 17 && y > 12)
        return 0x26A211;
    // The background mixes three kinds of pixel. Where x + y is a multiple of 5 the channels sum
    // to 210, where x * y is a multiple of 7 they sum to 170, and the rest vary with v. At (1, 1),
    // v is 42 and the channels are 42, 126 and 213.
    const uint32_t v = static_cast<uint32_t>((x * 13 + y * 29) % 256);
    return (x + y) % 5 == 0 ? 0x643C32 : (x * y) % 7 == 0 ? 0x3C3C32 : v << 16 | (v * 3 % 256) << 8 | (255 - v);
}

// The image area: all but a band on the right and a notch at the top.
uint32_t InkMask(int x, int y)
{
    // Black marks the image area and white the rest. In a 40 x 30 picture the band is columns 34
    // to 39. A 3 x 2 picture lies wholly in the notch and so has no image area, and a 7 x 1
    // picture has just the pixel at x = 6.
    return x >= 34 || (y < 3 && x < 6) ? 0xFFFFFF : 0;
}

class ReportImageProcessTest : public ::testing::Test
{
protected:
    // Runs the Python model on headerless pixel files and returns the bytes it wrote. The width
    // and height go on the command line because the files don't carry them. A failing script is
    // recorded as a test failure, but the function still goes on to read the output.
    std::string Model(const char* mode, const UDIB& picture, const UDIB& mask)
    {
        const std::string in = m_Dir / "in.bgr", area = m_Dir / "mask.bgr", out = m_Dir / "out.bgr";
        WriteWholeFile(in, InkBytes(picture));
        WriteWholeFile(area, InkBytes(mask));
        EXPECT_EQ(RunProgram({"/usr/bin/python3", GuiFixture("print/ink_model.py"), mode,
                              std::to_string(picture.Width()), std::to_string(picture.Height()), in, area, out}),
                  0);
        return ReadWholeFile(out);
    }

    // Members are built in this order and destroyed in reverse, so the pools exist before the
    // image process and outlive it.
    ScopedLargeBufPools m_Pools;
    ScopedAssertRecorder m_Asserts;
    ScopedTempDir m_Dir;
    UReportImageProcess m_Process;
};
} // namespace

TEST_F(ReportImageProcessTest, BothRulesMatchTheModelPixelForPixel)
{
    // The two small sizes reach the edges: they have hardly any room inside a frame, and their
    // masks are almost entirely or entirely white.
    for (const auto& [w, h] : {std::pair{40, 30}, std::pair{3, 2}, std::pair{7, 1}})
    {
        SCOPED_TRACE(std::to_string(w) + " x " + std::to_string(h));
        const UDIB mask = InkPicture(w, h, InkMask);
        UDIB saved = InkPicture(w, h, InkScene);
        UDIB enhanced = saved;
        // The model has to see the pictures before the next two calls, because SaveInk and
        // EnhanceText change them in place.
        const std::string ink = Model("saveink", saved, mask), text = Model("enhance", enhanced, mask);
        m_Process.SaveInk(saved, mask);
        m_Process.EnhanceText(enhanced, mask);
        EXPECT_EQ(InkDiffering(saved, ink), 0);
        EXPECT_EQ(InkDiffering(enhanced, text), 0);
    }
    EXPECT_EQ(m_Asserts.Count(), 0u);
}

TEST_F(ReportImageProcessTest, TheThresholdsKeyColoursAndFrame)
{
    // Column 2 of a 5 x 6 picture is inside the frame; row 4 of 6 is the
    // frame row, row 5 is not.
    const struct
    {
        const char* name;
        uint32_t colour, saveInk, enhanced;
    } cases[] = {
        {"sum 210", 0x643C32, 0x000000, 0xFFFFFF},
        {"sum 170", 0x3C3C32, 0xFFFFFF, 0x3C3C32},
        {"sum 200", 0x646400, 0x000000, 0x646400},
        {"pure red", 0xFF0000, 0xFF0000, 0xFF0000},
        {"within 10 of red", 0xF50A00, 0xF50A00, 0xF50A00},
        {"within 2 of a default key", 0xA40E1B, 0xA40E1B, 0xA40E1B},
        {"3 from a default key, sum 200", 0xA30C19, 0x000000, 0xA30C19},
        {"3 from a default key, sum 201", 0xA30C1A, 0x000000, 0xFFFFFF},
    };
    // Together the cases fix the limits. EnhanceText leaves a sum of 200 alone and turns 201
    // white, while SaveInk turns 170 white and 200 black. Colours close enough to a key colour are
    // kept by both rules: 0xA40E1B sums to 205 and still stays.
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        // A mask of zeros puts every pixel in the image area, so the position matters only for the
        // frame.
        const UDIB mask = InkPicture(5, 6, [](int, int) { return 0u; });
        UDIB ink = InkPicture(5, 6, [&](int, int) { return c.colour; });
        UDIB text = ink;
        m_Process.SaveInk(ink, mask);
        m_Process.EnhanceText(text, mask);
        EXPECT_EQ(InkPixel(ink, 2, 2), c.saveInk);
        EXPECT_EQ(InkPixel(text, 2, 2), c.enhanced);
        EXPECT_EQ(InkPixel(ink, 2, 5), c.saveInk) << "the last row is no frame";
        // The OR of the four pixels is zero only if each is black, so one check covers the left
        // and right columns, the frame row and the top row.
        for (const UDIB* d : {&ink, &text})
            EXPECT_EQ(InkPixel(*d, 0, 5) | InkPixel(*d, 4, 5) | InkPixel(*d, 2, 4) | InkPixel(*d, 2, 0), 0u);
    }
    // A bright pixel beside pure green stays; alone it turns white.
    const UDIB mask = InkPicture(5, 6, [](int, int) { return 0u; });
    // The green pixel is at (3, 2), so (2, 2) touches it and (1, 2) is two columns away. Both have
    // a sum of 600, far above the limit, which leaves the neighbour as the sole difference.
    UDIB beside = InkPicture(5, 6, [](int x, int y) { return x == 3 && y == 2 ? 0x00FF00u : 0xC8C8C8u; });
    m_Process.EnhanceText(beside, mask);
    EXPECT_EQ(InkPixel(beside, 2, 2), 0xC8C8C8u);
    EXPECT_EQ(InkPixel(beside, 1, 2), 0xFFFFFFu);
    // Outside the image area only the frame changes.
    const UDIB none = InkPicture(5, 6, [](int, int) { return 0x010101u; });
    UDIB outside = InkPicture(5, 6, [](int, int) { return 0x643C32u; });
    m_Process.SaveInk(outside, none);
    EXPECT_EQ(InkPixel(outside, 2, 2), 0x643C32u);
    EXPECT_EQ(InkPixel(outside, 2, 4), 0u);
}

TEST_F(ReportImageProcessTest, MasksThatCannotBeReadAtThePicturesPositionsChangeNothing)
{
    // Columns 1 to 5 are not black, so even a frame drawn without any other change would show up
    // in the comparison.
    const UDIB original = InkPicture(6, 4, [](int x, int) { return x * 40u; });
    const UDIB smaller = InkPicture(3, 4, [](int, int) { return 0u; });
    const UDIB empty;
    // One mask has the right height but half the width, the other is default-constructed and has
    // no pixels.
    for (const UDIB* mask : {&smaller, &empty})
    {
        UDIB ink = original, text = original;
        m_Process.SaveInk(ink, *mask);
        m_Process.EnhanceText(text, *mask);
        EXPECT_EQ(InkBytes(ink), InkBytes(original));
        EXPECT_EQ(InkBytes(text), InkBytes(original));
    }
    // A picture of another depth is reported and left alone.
    std::vector<unsigned char> argb(6 * 4 * 4, 0x80);
    UDIB deep(4, 6, 32, argb.data());
    const UDIB mask = InkPicture(6, 4, [](int, int) { return 0u; });
    m_Process.SaveInk(deep, mask);
    // The recorder has been running since the start of the test, so a list with this single entry
    // also shows that the unusable masks above raised no assertion.
    EXPECT_EQ(m_Asserts.Reported(), std::vector<std::string>{"24 == bitCount"});
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(deep.GetConstImageData()), argb.size()),
              std::string(argb.begin(), argb.end()));
}

namespace
{
class IfPrinterPainterTest : public ::testing::Test
{
protected:
    // The base state for each test: printing has started and the painter has its device and
    // context, so the tests can draw at once.
    IfPrinterPainterTest()
    {
        m_Device.StartPrint(nullptr);
        m_Painter.SetDevice(&m_Device, &m_Context);
    }
    // Saves the picture (and its mask, when given) as PNG files.
    std::string Save(const std::string& name, const UDIB& picture, const UDIB* mask)
    {
        const std::string path = m_Dir / name;
        // The mask's name is the picture's full name plus ".msk", as in echo.png.msk. Without a
        // mask no such file is written, which is how a test gets a picture that has none.
        for (const auto& [file, dib] : {std::pair{path, &picture}, std::pair{path + ".msk", mask}})
        {
            if (dib == nullptr)
                continue;
            UPhotoFile* photo = UPhotoFactory::Instance()->GetPhoto(file.c_str());
            EXPECT_NE(photo, nullptr);
            if (photo != nullptr)
            {
                EXPECT_TRUE(photo->Save(file.c_str(), *dib));
            }
            // Each GetPhoto is paired with a release before the next file is handled.
            UPhotoFactory::Instance()->ReleasePhoto(photo);
        }
        return path;
    }

    ScopedLargeBufPools m_Pools;
    ScopedTempDir m_Dir;
    ScopedFreshPictures m_Pictures;
    FakePrintDC m_Device;
    // The context points at the device, so the device is declared before it.
    FakePrintContext m_Context{&m_Device};
    UIfPrinterPainter m_Painter;
};
} // namespace

TEST_F(IfPrinterPainterTest, UltrasoundPicturesGetTheirModeThenTheAdjustment)
{
    const UDIB mask = InkPicture(40, 30, InkMask);
    const UDIB scene = InkPicture(40, 30, InkScene);
    const std::string withMask = Save("echo.png", scene, &mask);
    const std::string without = Save("plain.png", scene, nullptr);
    // The expected pictures are computed with the painter's own image process, so both sides use
    // the same settings. This test covers which steps run and in what order; the rules themselves
    // are checked against the model above.
    const UReportImageProcess& process = UIfPrinterPainter::ImageProcess();
    // Ink saving is tried before text enhancement, both need a mask, and the adjustment comes
    // last. Other picture types return unchanged.
    auto expected = [&](bool ink, bool text, bool masked, bool ultrasound) {
        UDIB d = scene;
        if (!ultrasound)
            return InkBytes(d);
        if (masked && ink)
            process.SaveInk(d, mask);
        else if (masked && text)
            process.EnhanceText(d, mask);
        UImageProcess::Adjust(30, -20, 40, d);
        return InkBytes(d);
    };
    const struct
    {
        const char* name;
        bool ink, text;
        const char* type;
        bool mask;
        bool ultrasound;
    } cases[] = {
        {"ink saving", true, false, "ultrasound image", true, true},
        {"text enhancement", false, true, "dicom image", true, true},
        {"ink saving wins over text enhancement", true, true, "stressecho image", true, true},
        {"no mask: only the adjustment", true, false, "ultrasound image", false, true},
        {"neither mode: only the adjustment", false, false, "ultrasound image", true, true},
        {"another type is printed as it is", true, true, "photo", true, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The device keeps collecting pictures, so the list is emptied to let each case expect
        // exactly one.
        m_Device.pictures.clear();
        m_Painter.SetImageSettings(30, -20, 40, c.ink, c.text);
        // A 40 x 30 picture is drawn into an 80 x 60 box. The device must still receive the bitmap
        // at its original size, because the comparison below is with the unscaled bytes.
        m_Painter.DrawImageFile(7, 8, 80, 60, 0, 0, c.mask ? withMask : without, c.type);
        ASSERT_EQ(m_Device.pictures.size(), 1u);
        const FakePrintDC::Picture& p = m_Device.pictures[0];
        EXPECT_EQ((std::vector<int>{p.x, p.y, p.width, p.height, p.sourceX, p.sourceY}),
                  (std::vector<int>{7, 8, 80, 60, 0, 0}));
        // Comparing inside EXPECT_TRUE keeps a failure from printing two strings of 3600 raw
        // bytes.
        EXPECT_TRUE(InkBytes(p.bitmap) == expected(c.ink, c.text, c.mask, c.ultrasound));
    }
    // A missing picture draws nothing.
    m_Device.pictures.clear();
    m_Painter.DrawImageFile(0, 0, 10, 10, 0, 0, m_Dir / "missing.png", "ultrasound image");
    EXPECT_TRUE(m_Device.pictures.empty());
}

TEST_F(IfPrinterPainterTest, AMaskOfAnotherSizeIsNotUsedButTheAdjustmentRuns)
{
    const UDIB scene = InkPicture(40, 30, InkScene);
    // Same height, half the width, and black throughout. If it were used, ink saving would at
    // least draw its frame, and the result would differ from a plain adjustment.
    const UDIB small = InkPicture(20, 30, [](int, int) { return 0u; });
    const std::string path = Save("odd.png", scene, &small);
    m_Painter.SetImageSettings(-40, 10, 0, true, false);
    m_Painter.DrawImageFile(0, 0, 40, 30, 0, 0, path, "ultrasound image");
    ASSERT_EQ(m_Device.pictures.size(), 1u);
    UDIB adjusted = scene;
    UImageProcess::Adjust(-40, 10, 0, adjusted);
    EXPECT_EQ(InkDiffering(m_Device.pictures[0].bitmap, InkBytes(adjusted)), 0);
}

TEST_F(IfPrinterPainterTest, TextLinesFontsAndBitmapsGoToTheDeviceAndContext)
{
    // The font, pen and alignment are set before the drawing calls. The checks below read them
    // from the context, while text, lines and pictures are read from the device.
    m_Painter.SetFont("DejaVu Sans", 10.5, true, true, false, true);
    m_Painter.SetPenColor(0xFF123456u);
    m_Painter.SetLineWidth(0.35f);
    m_Painter.SetTextAlign(24);
    const std::u16string text = u"Ab \u4E2D";
    m_Painter.DrawText(5, 6, text.c_str(), static_cast<int>(text.size()));
    m_Painter.DrawLine(1, 2, 3, 4);
    UDIB plain = InkPicture(4, 3, [](int x, int) { return x * 50u; });
    // The copy is what gets drawn; plain stays untouched as the reference.
    UDIB copy = plain;
    m_Painter.SetImageSettings(80, 0, 0, false, false);
    m_Painter.DrawBitmap(9, 9, 8, 6, 1, 2, &copy, "photo");
    m_Painter.DrawBitmap(0, 0, 4, 3, 0, 0, &copy, "ultrasound image");
    // A null bitmap must add nothing, so the expected calls hold two pictures for three DrawBitmap
    // calls.
    m_Painter.DrawBitmap(0, 0, 4, 3, 0, 0, nullptr, "ultrasound image");
    ASSERT_EQ(m_Context.fonts.size(), 1u);
    EXPECT_EQ(m_Context.fonts[0].face, "DejaVu Sans");
    EXPECT_DOUBLE_EQ(m_Context.fonts[0].size, 10.5);
    EXPECT_EQ(m_Context.fonts[0].bold, 1);
    EXPECT_TRUE(m_Context.fonts[0].italic);
    EXPECT_TRUE(m_Context.fonts[0].strikeout);
    // The painter takes the colour with alpha, and the context receives it without.
    EXPECT_EQ(m_Context.penColor, 0x123456);
    EXPECT_FLOAT_EQ(m_Context.penWidth, 0.35f);
    EXPECT_EQ(m_Context.textAlign, 24);
    EXPECT_EQ(m_Device.calls, (std::vector<std::string>{"text 5 6", "moveto 1 2", "lineto 3 4", "picture 9 9 8 6",
                                                        "picture 0 0 4 3"}));
    EXPECT_EQ(m_Device.texts[0].text, text);
    EXPECT_EQ(m_Device.pictures[0].sourceX + m_Device.pictures[0].sourceY, 3);
    EXPECT_EQ(InkDiffering(m_Device.pictures[0].bitmap, InkBytes(plain)), 0);
    // Adjust works in place, so the unadjusted "photo" has to be compared before this line and the
    // ultrasound picture after it.
    UImageProcess::Adjust(80, 0, 0, plain);
    EXPECT_EQ(InkDiffering(m_Device.pictures[1].bitmap, InkBytes(plain)), 0);
}

namespace
{
class IfScreenPainterTest : public ::testing::Test
{
protected:
    // Copies the 32-bit pixels row by row, so (x, y) is at y * 40 + x. The copy doesn't follow
    // later drawing.
    std::vector<uint32_t> Pixels() const { return std::vector<uint32_t>(m_Image.Data(), m_Image.Data() + 40 * 30); }

    ScopedLargeBufPools m_Pools;
    ScopedClipRectPool m_Pool{1024};
    // The order matters from here on: the device holds the image's address, and the painter gets
    // those of the device and the region.
    UImage m_Image{40, 30, nullptr, 0};
    UImageDevice m_Device{&m_Image};
    URegion m_Region{URect(0, 0, 40, 30)};
    UPainter m_Screen{&m_Device, &m_Device, &m_Region, 0, 0};
};
} // namespace

TEST_F(IfScreenPainterTest, LineWidthsFollowTheResolution)
{
    UIfScreenPainter painter(&m_Screen);
    const struct
    {
        int dpi;
        float mm;
        int pixels;
    } cases[] = {{96, 0.35277778f, 1}, {300, 0.35277778f, 4}, {96, 0.0f, 0}, {96, -1.0f, 0},
                 {96, 0.000002f, 1}, {96, 26.0f, 98}, {600, 1.0f, 23}};
    // The width is mm * dpi / 25.4 cut down to whole pixels, not rounded: 1 mm at 600 dpi is 23.6
    // and gives 23. A positive width gives at least 1, as 0.000002 mm shows, while zero and
    // negative widths give 0.
    for (const auto& c : cases)
    {
        painter.SetResolution(c.dpi);
        painter.SetLineWidth(c.mm);
        EXPECT_EQ(painter.GetLineWidthPixels(), c.pixels) << c.dpi << " " << c.mm;
    }
}

TEST_F(IfScreenPainterTest, LinesAreRepeatedOncePerPixelOfWidth)
{
    UIfScreenPainter painter(&m_Screen);
    // At 192 dpi the width is 2.67 pixels, which is cut to 2.
    painter.SetResolution(96 * 2);
    painter.SetLineWidth(0.35277778f);
    ASSERT_EQ(painter.GetLineWidthPixels(), 2);
    painter.SetPenColor(0xFF102030u);
    painter.DrawLine(10, 5, 10, 20);
    painter.DrawLine(20, 3, 30, 3);
    // With width 0 nothing is drawn, so the loop below expects row 25 to stay empty.
    painter.SetLineWidth(0);
    painter.DrawLine(0, 25, 39, 25);
    const std::vector<uint32_t> pixels = Pixels();
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 40; ++x)
        {
            // Both end points belong to the line. The extra pixel of width goes to the right of a
            // vertical line and below a horizontal one, not evenly to both sides.
            const bool vertical = (x == 10 || x == 11) && y >= 5 && y <= 20;
            const bool horizontal = x >= 20 && x <= 30 && (y == 3 || y == 4);
            EXPECT_EQ(pixels[y * 40 + x], vertical || horizontal ? 0xFF102030u : 0u) << x << "," << y;
        }
}

TEST_F(IfScreenPainterTest, BitmapsOfTheBoxSizeAreCopiedOthersZoomed)
{
    UIfScreenPainter painter(&m_Screen);
    // Each of the 24 pixels gets its own colour, so a shifted or swapped copy can't pass. No
    // channel overflows: the last pixel, at (5, 3), is 0x105080.
    UDIB exact = InkPicture(6, 4, [](int x, int y) { return 0x102030u + x * 0x10 + y * 0x1000; });
    painter.DrawBitmap(2, 3, 6, 4, 0, 0, &exact, "photo");
    // A null bitmap leaves its box alone, which the check of pixel 0 below confirms.
    painter.DrawBitmap(0, 0, 5, 5, 0, 0, nullptr, "photo");
    const std::vector<uint32_t> pixels = Pixels();
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 6; ++x)
            EXPECT_EQ(pixels[(y + 3) * 40 + x + 2], 0xFF000000u | (0x102030u + x * 0x10 + y * 0x1000));
    EXPECT_EQ(pixels[0], 0u);
    // Twice the size: a zoomed copy fills the box.
    UDIB uniform = InkPicture(5, 5, [](int, int) { return 0x808080u; });
    painter.DrawBitmap(20, 10, 10, 10, 0, 0, &uniform, "photo");
    const std::vector<uint32_t> zoomed = Pixels();
    EXPECT_EQ(zoomed[10 * 40 + 20], 0xFF808080u);
    EXPECT_EQ(zoomed[19 * 40 + 29], 0xFF808080u);
    EXPECT_EQ(zoomed[20 * 40 + 30], 0u);
}
