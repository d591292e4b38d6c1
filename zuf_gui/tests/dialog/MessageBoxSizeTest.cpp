// The message box rectangle: the text wrapped with the painter's own
// TextCut at the minimum and then the maximum width, the limits of the
// layout keys, and the box centred on the screen with its frame.

#include "ScopedAssertRecorder.h"
#include "ScopedGuiFonts.h"
#include "ScopedLayoutKeys.h"
#include "ScopedScreenSizes.h"
#include "UFontDescriptor.h"
#include "UMessageBoxSizeAdaptor.h"
#include "UPainter.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
// Each text is measured on a fixed screen with a fixed font, so the expected rectangles can be
// worked out from the keys and the painter's own wrapping.
class MessageBoxSizeTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(ScopedGuiFonts::Install(ScopedGuiFonts::Sans(14), &m_Font));
        // Two sets of limits, picked by the adaptor's touch flag. They differ in every value, so
        // using the wrong set shows in the result.
        m_Keys.Set("GeneralDlgTextMinWidth", "200");
        m_Keys.Set("GeneralDlgTextMaxWidth", "500");
        m_Keys.Set("GeneralDlgTextMinHeight", "40");
        m_Keys.Set("GeneralDlgTextMaxHeight", "120");
        m_Keys.Set("GeneralTouchDlgTextMinWidth", "300");
        m_Keys.Set("GeneralTouchDlgTextMaxWidth", "600");
        m_Keys.Set("GeneralTouchDlgTextMinHeight", "60");
        m_Keys.Set("GeneralTouchDlgTextMaxHeight", "200");
    }
    // The wrapped size the box starts from.
    std::string Cut(int width, const char* text, int& w, int& h)
    {
        // Hands back the wrapped text; its size comes out through w and h.
        return UPainter::TextCut(width, w, h, text, &m_Font, false);
    }
    // The expected box for a text area: a frame adds 30 to each dimension. An area of 200 x 40
    // becomes 230 x 70 at (1280 - 230) / 2 = 525 and (1024 - 70) / 2 = 477.
    static URect Centred(int width, int height)
    {
        const int x = (1280 - width - 30) / 2;
        const int y = (1024 - height - 30) / 2;
        return URect(x, y, x + width + 30, y + height + 30);
    }

    ScopedGuiFonts m_Fonts;
    ScopedLayoutKeys m_Keys;
    // Has to agree with the screen size written into Centred.
    ScopedScreenSizes m_Screen{1280, 1024};
    UFontDescriptor m_Font;
};

void ExpectRect(const URect& got, const URect& want)
{
    EXPECT_EQ(got.Left(), want.Left());
    EXPECT_EQ(got.Top(), want.Top());
    EXPECT_EQ(got.Width(), want.Width());
    EXPECT_EQ(got.Height(), want.Height());
}
} // namespace

TEST_F(MessageBoxSizeTest, AShortTextGetsTheMinimumBoxCentred)
{
    for (bool touch : {false, true})
    {
        SCOPED_TRACE(touch);
        ExpectRect(UMessageBoxSizeAdaptor::Adaptive("Saved.", &m_Font, touch),
                   touch ? Centred(300, 60) : Centred(200, 40));
    }
}

TEST_F(MessageBoxSizeTest, ATextOverTheMinimumHeightTakesItsWrappedSize)
{
    const char* text = "The exam could not be archived because the disc is full. Insert another disc.";
    int w = 0;
    int h = 0;
    // Wrapped at the minimum width, the first width tried.
    const std::string wrapped = Cut(200, text, w, h);
    ASSERT_NE(wrapped, text);
    // These checks keep the text in the middle range: 10 more than its wrapped height lies above
    // the minimum of 40 and within the maximum of 120, so neither limit applies.
    ASSERT_GT(h + 10, 40);
    ASSERT_LE(h + 10, 120);
    // The width is that of the wrapped lines, not the 200 they were wrapped at.
    ExpectRect(UMessageBoxSizeAdaptor::Adaptive(text, &m_Font, false), Centred(w, h + 10));
}

TEST_F(MessageBoxSizeTest, ATextOverTheMaximumHeightIsCutAtTheMaximum)
{
    std::string text;
    for (int i = 0; i < 40; ++i)
        text += "Another line of a very long report text. ";
    int w = 0;
    int h = 0;
    // Even at the maximum width the text is too high, so both dimensions end at their limits,
    // whatever the wrapping measured.
    Cut(500, text.c_str(), w, h);
    ASSERT_GT(h + 10, 120);
    ExpectRect(UMessageBoxSizeAdaptor::Adaptive(text.c_str(), &m_Font, false), Centred(500, 120));
}

TEST_F(MessageBoxSizeTest, ANullTextIsReportedAndMeasuredAsEmpty)
{
    ScopedAssertRecorder asserts;
    // A null text still gives a usable rectangle, the minimum one, besides the single report
    // checked below.
    ExpectRect(UMessageBoxSizeAdaptor::Adaptive(nullptr, &m_Font, false), Centred(200, 40));
    EXPECT_EQ(asserts.Reported(), (std::vector<std::string>{"text"}));
}
