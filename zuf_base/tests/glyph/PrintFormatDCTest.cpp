/*
 * Checks UPrintFormatDC against a fake printer that counts openings and records font and measuring
 * requests. CreateDC opens the device and reads its resolution; measures are then converted from
 * device dots to 1200 units per inch. The state from the first CreateDC, success or failure, lasts
 * until ReleaseDC, and copies take it over.
 */
#include "FakePrintDevice.h"
#include "ScopedAssertRecorder.h"

#include "UPrintFormatDC.h"

#include <gtest/gtest.h>

namespace
{
UFontAttribute PrintFormatFont(const char* name, int size, bool bold, bool italic, bool underline, bool strikeout)
{
    return UFontAttribute(name, size, bold, italic, underline, strikeout, false);
}

class PrintFormatDCTest : public ::testing::Test
{
protected:
    // The order matters: the context takes the address of the device and the format takes both, so
    // each must be constructed before its user.
    FakePrintDC device;
    FakePrintContext context{&device};
    UPrintFormatDC format{&device, &context};
};

TEST_F(PrintFormatDCTest, TheFirstCreateDCOpensThePrinterUntilReleaseDC)
{
    EXPECT_TRUE(format.CreateDC());
    EXPECT_TRUE(format.CreateDC());
    format.RealseDC(); // the formatter's end of run leaves it open
    EXPECT_TRUE(format.CreateDC());
    EXPECT_EQ(device.opens, 1);
    EXPECT_TRUE(device.open);

    // Unlike RealseDC above, this call closes the device and forgets that it was created, so the
    // next CreateDC opens it anew.
    format.ReleaseDC();
    EXPECT_EQ(device.closes, 1);
    EXPECT_FALSE(device.open);
    EXPECT_TRUE(format.CreateDC());
    EXPECT_EQ(device.opens, 2);
}

TEST_F(PrintFormatDCTest, APrinterThatDoesNotOpenKeepsAnsweringFalseAtSixHundredDpi)
{
    device.opens_succeed = false;
    context.dpiX = context.dpiY = 300;
    EXPECT_FALSE(format.CreateDC());
    device.opens_succeed = true;
    // The failure is remembered: the device would open now, but it is not asked again, and the
    // count stays at one.
    EXPECT_FALSE(format.CreateDC());
    EXPECT_EQ(device.opens, 1);

    // The resolution was not read: 600 x 600.
    context.extentWidth = 300;
    context.extentHeight = 50;
    long width = 0;
    long height = 0;
    // Measuring works without an open printer. At 600 dpi the factor is 1200 / 600 = 2, so 300
    // dots become 600; the context's 300 dpi would have given 1200.
    EXPECT_TRUE(format.ReturnStringSize("abc", 3, width, height));
    EXPECT_EQ(width, 600);
    EXPECT_EQ(height, 100);

    // Clears the remembered failure. The next CreateDC succeeds and reads 300 dpi, which doubles
    // both results.
    format.ReleaseDC();
    EXPECT_TRUE(format.CreateDC());
    EXPECT_TRUE(format.ReturnStringSize("abc", 3, width, height));
    EXPECT_EQ(width, 1200);
    EXPECT_EQ(height, 200);
}

TEST_F(PrintFormatDCTest, MeasuresConvertToTwelveHundredthsOfAnInch)
{
    struct Case
    {
        int dpiX, dpiY;
        int extentWidth, extentHeight;
        long width, height;
    } cases[] = {
        {600, 600, 300, 50, 600, 100},
        {300, 150, 300, 50, 1200, 400},
        // Truncated toward zero: 1200 / 7 is 171.43, 2 x 1200 / 9 is 266.7.
        {7, 9, 1, 2, 171, 266},
    };
    for (const Case& c : cases)
    {
        FakePrintDC d;
        FakePrintContext ctx(&d);
        ctx.dpiX = c.dpiX;
        ctx.dpiY = c.dpiY;
        ctx.extentWidth = c.extentWidth;
        ctx.extentHeight = c.extentHeight;
        // The character metrics get the same numbers as the string extent, so one pair of expected
        // values serves both measures.
        ctx.metrics.aveCharWidth = c.extentWidth;
        ctx.metrics.height = c.extentHeight;
        UPrintFormatDC f(&d, &ctx);
        ASSERT_TRUE(f.CreateDC());
        long width = 0;
        long height = 0;
        EXPECT_TRUE(f.ReturnStringSize("x\xD6\xD0", 3, width, height));
        EXPECT_EQ(width, c.width) << c.dpiX;
        EXPECT_EQ(height, c.height) << c.dpiY;
        // The text reaches the context in a single request, with its bytes above 0x7F unchanged.
        EXPECT_EQ(ctx.extents, std::vector<std::string>{"x\xD6\xD0"});
        int charWidth = 0;
        int charHeight = 0;
        EXPECT_TRUE(f.ReturnCharSize(charWidth, charHeight));
        EXPECT_EQ(charWidth, c.width) << c.dpiX;
        EXPECT_EQ(charHeight, c.height) << c.dpiY;
    }
}

TEST_F(PrintFormatDCTest, FailedMeasuresAnswerMinusOneOrZero)
{
    ASSERT_TRUE(format.CreateDC());
    context.extents_succeed = false;
    context.metrics_succeed = false;
    // Starts at 5 so that the failure values are seen to be written: -1 for strings, 0 for
    // characters.
    long width = 5;
    long height = 5;
    EXPECT_FALSE(format.ReturnStringSize("a", 1, width, height));
    EXPECT_EQ(width, -1);
    EXPECT_EQ(height, -1);
    int charWidth = 5;
    int charHeight = 5;
    EXPECT_FALSE(format.ReturnCharSize(charWidth, charHeight));
    EXPECT_EQ(charWidth, 0);
    EXPECT_EQ(charHeight, 0);
}

TEST_F(PrintFormatDCTest, FontsAreMadeCurrentOnThePrinter)
{
    // The two fonts have opposite styles, so a mix-up would show in every flag. SetFont itself
    // asks the printer for nothing; only the two Use calls leave a request.
    EXPECT_TRUE(format.SetFont(PrintFormatFont("Asc", 9, true, false, true, false), PrintFormatFont("Ext", 11, false, true, false, true)));
    EXPECT_TRUE(format.UseAscFont());
    EXPECT_TRUE(format.UseExtFont());
    ASSERT_EQ(context.fonts.size(), 2u);
    const FakeFontRequest& asc = context.fonts[0];
    EXPECT_EQ(asc.face, "Asc");
    EXPECT_EQ(asc.size, 9.0);
    EXPECT_EQ(asc.bold, 1);
    EXPECT_FALSE(asc.italic);
    EXPECT_TRUE(asc.underline);
    EXPECT_FALSE(asc.strikeout);
    const FakeFontRequest& ext = context.fonts[1];
    EXPECT_EQ(ext.face, "Ext");
    EXPECT_EQ(ext.size, 11.0);
    EXPECT_EQ(ext.bold, 0);
    EXPECT_TRUE(ext.italic);
    EXPECT_FALSE(ext.underline);
    EXPECT_TRUE(ext.strikeout);

    context.fonts_succeed = false;
    EXPECT_FALSE(format.UseAscFont());
    EXPECT_FALSE(format.UseExtFont());
}

TEST_F(PrintFormatDCTest, CopiesShareTheDeviceAndKeepFontsAndFlags)
{
    // Set before the printer is opened: CreateDC must leave the chosen fonts alone, since the copy
    // is expected to use them.
    format.SetFont(PrintFormatFont("Asc", 9, false, false, false, false), PrintFormatFont("Ext", 11, false, false, false, false));
    ASSERT_TRUE(format.CreateDC());
    UPrintFormatDC copy(format);
    EXPECT_TRUE(copy.CreateDC()); // already created: no second opening
    EXPECT_EQ(device.opens, 1);
    copy.UseExtFont();
    ASSERT_EQ(context.fonts.size(), 1u);
    EXPECT_EQ(context.fonts[0].face, "Ext");
}

TEST(PrintFormatDCMissingDeviceTest, IsReportedAndMeasuresNothing)
{
    // Must exist before the format, because the missing device is reported by the constructor. The
    // later calls fail or do nothing, without a device to reach.
    ScopedAssertRecorder asserts;
    UPrintFormatDC format(nullptr, nullptr);
    EXPECT_EQ(asserts.Reported(), std::vector<std::string>{"m_printDC && m_printContext"});
    EXPECT_FALSE(format.CreateDC());
    EXPECT_FALSE(format.UseAscFont());
    long width = 0;
    long height = 0;
    EXPECT_FALSE(format.ReturnStringSize("a", 1, width, height));
    format.ReleaseDC();
}

TEST(PrintFormatDCResolutionTest, AnOpenPrinterWithoutAResolutionKeepsThePreviousOne)
{
    FakePrintDC device;
    FakePrintContext context(&device);
    context.dpiX = -1;
    context.dpiY = 0;
    context.extentWidth = 300;
    context.extentHeight = 60;
    UPrintFormatDC format(&device, &context);
    ScopedAssertRecorder asserts;
    // Opening still counts as a success. Neither -1 nor 0 can serve as a divisor, so the initial
    // 600 dpi stays: 300 becomes 600 and 60 becomes 120. The two bad values together give one
    // report.
    EXPECT_TRUE(format.CreateDC());
    EXPECT_EQ(asserts.Count(), 1u);
    long width = 0;
    long height = 0;
    EXPECT_TRUE(format.ReturnStringSize("a", 1, width, height));
    EXPECT_EQ(width, 600);
    EXPECT_EQ(height, 120);
}
} // namespace
