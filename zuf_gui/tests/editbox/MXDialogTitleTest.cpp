#include "UIconLib.h"
#include "UImage.h"
#include "UImageDevice.h"
#include "UMXDialogTitleUIDelegate.h"
#include "UMXDialogtTitle.h"
#include "UPainter.h"
#include "URegion.h"

#include "../edittext/EditTestSupport.h"

#include <functional>
#include <vector>

namespace
{
constexpr int kTitleW = 160, kTitleH = 30;
constexpr unsigned kTitleBackground = 0xFF202020u;

class MXDialogTitleTest : public EditInputTest
{
protected:
    std::vector<uint32_t> TitlePaint(const std::function<void(UPainter&)>& paint)
    {
        UImage image(kTitleW, kTitleH, nullptr, 0);
        for (int i = 0; i < kTitleW * kTitleH; ++i)
        {
            image.Data()[i] = kTitleBackground;
        }
        {
            UImageDevice device(&image);
            URegion region(URect(0, 0, kTitleW, kTitleH));
            UPainter painter(&device, &device, &region, 0, 0, &region);
            painter.SetFont(&m_Font);
            paint(painter);
        }
        return std::vector<uint32_t>(image.Data(), image.Data() + kTitleW * kTitleH);
    }
};
} // namespace

// A full-screen title without a logo picture: no logo, no second title, but
// the rule and the caption at the left margin, also when centring is asked.
TEST_F(MXDialogTitleTest, AFullScreenTitleWithoutALogoDrawsTheRuleAndTheCaptionAtTheMargin)
{
    m_Keys.Set("DlgTitleCapLeftMargin", "11");
    m_Keys.Set("DIALOG_TITLE_ALIGN_HCENTER", "1");
    m_Keys.Set("DlgSecondTitleRightMargin", "4");
    UIconLib::Instance()->ResetForTesting();
    struct Case
    {
        const char* name;
        bool fullScreen;
        const char* caption;
    };
    const Case cases[] = {
        {"full screen", true, "Title"},
        {"centred", false, "Title"},
        {"no caption", true, ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        UMXDialogTitleUIDelegate del;
        UMXDialogtTitle title(nullptr, 0, 0, 0, kTitleW, kTitleH);
        EXPECT_TRUE(title.GetTransparentToParent());
        title.SetTextFont(&m_Font);
        title.SetCaption(c.caption);
        title.SetBeFullScr(c.fullScreen);
        title.SetSecondTitle("Second");
        const std::vector<uint32_t> actual = TitlePaint([&](UPainter& p) { del.Paint(&p, &title); });
        const int x = c.fullScreen ? 11 : (kTitleW - m_Font.GetStringDim("Title").width) / 2;
        const std::vector<uint32_t> expected = TitlePaint([&](UPainter& p) {
            p.SetPenColor(UMXDialogTitleUIDelegate::kRuleColour);
            p.WriteHLine(3, kTitleW - 6, kTitleH - 1);
            if (*c.caption != '\0')
            {
                p.SetPenColor(del.GetFontColor(&title));
                p.WriteString(x, 9, title.UserAreaWidth(), c.caption);
            }
        });
        EXPECT_EQ(actual, expected);
        // The rule runs along the bottom from x 3 to x width - 6.
        EXPECT_EQ(actual[(kTitleH - 1) * kTitleW + 2], kTitleBackground);
        EXPECT_EQ(actual[(kTitleH - 1) * kTitleW + 3], UMXDialogTitleUIDelegate::kRuleColour);
        EXPECT_EQ(actual[(kTitleH - 1) * kTitleW + kTitleW - 6], UMXDialogTitleUIDelegate::kRuleColour);
        EXPECT_EQ(actual[(kTitleH - 1) * kTitleW + kTitleW - 5], kTitleBackground);
    }
}
