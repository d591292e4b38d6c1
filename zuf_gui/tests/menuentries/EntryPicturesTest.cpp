// Menu entries' pixels against Pillow references: the separator's two
// lines and the icon placement of a command entry.
#include "MenuEntryTestSupport.h"

#include "UImage.h"
#include "UImageDevice.h"
#include "UMenuCmdItem.h"
#include "UMenuSeparator.h"
#include "UMenuStaticItem.h"
#include "UMenuTitleUIDel.h"

#include "ScopedGuiFonts.h"

#include <sstream>
#include "UPainter.h"

#include "ReferenceImage.h"
#include "RunProgram.h"

// Paints entries into an image in memory and compares the pixels with pictures that a Python
// script draws in a child process. PaintInto() produces the actual pixels and Reference() runs the
// script and reads its file back, both as rows of 32-bit values. The separator and the icon are
// compared as whole pictures. For the title caption the script supplies only the background and a
// box, and every pixel that differs from the background has to lie in that box.
class EntryPicturesTest : public MenuEntryTest
{
protected:
    static std::string Script() { return GuiFixture("menuentries/entry_refs.py"); }
    template <class Draw>
    static std::vector<uint32_t> PaintInto(int w, int h, Draw draw)
    {
        UImage image(w, h, nullptr, 0);
        {
            UImageDevice device(&image);
            URegion full(URect(0, 0, w, h));
            UPainter painter(&device, &device, &full, 0, 0, &full);
            draw(painter);
        }
        // The copy is taken after the inner block has ended the painter and the device, while the
        // image still exists. It reads w * h values in one run, row after row.
        return std::vector<uint32_t>(image.Data(), image.Data() + w * h);
    }
    std::vector<uint32_t> Reference(std::vector<std::string> args, const std::string& name)
    {
        const std::string out = m_Dir.Path() + "/" + name + ".argb";
        // The interpreter and script go in front and the output path last: {"separator", "200",
        // "6"} becomes python3, the script, separator, 200, 6 and the path of separator_200.argb.
        args.insert(args.begin(), {"/usr/bin/python3", Script()});
        args.push_back(out);
        // A function that returns a value cannot use the ASSERT macros, so a failed script is
        // recorded here and the read below still runs.
        EXPECT_EQ(0, RunProgram(args));
        return ReadArgb(out);
    }

    ScopedTempDir m_Dir;
};

TEST_F(EntryPicturesTest, SeparatorLines)
{
    for (int width : {200, 37})
    {
        constexpr int H = 6;
        UMenuSeparator line(nullptr, -1);
        line.SetWidth(static_cast<short>(width));
        const std::vector<uint32_t> actual = PaintInto(width, H, [&](UPainter& p) { line.Paint(&p); });
        const std::vector<uint32_t> expected =
            Reference({"separator", std::to_string(width), std::to_string(H)}, "separator_" + std::to_string(width));
        EXPECT_EQ(0, DiffPictures("menuentries", "entry_refs.py", "separator", actual, expected, width, H)) << width;
    }
}

TEST_F(EntryPicturesTest, CommandEntryIconAtItsRightEnd)
{
    MenuEntryIconFolder icons;
    // The script writes the icon files before any entry is created. The assert on GetCurIcon()
    // below then ends the test if the entry found no icon to paint.
    ASSERT_EQ(0, RunProgram({"/usr/bin/python3", Script(), "icon", icons.Path()}));
    m_Del.Add(5, "Go");
    struct Case
    {
        short width;
        short height;
    };
    for (const Case& c : {Case{120, 24}, Case{61, 15}})
    {
        UMenuCmdItem entry(nullptr, -1, 5, true, "Go", &m_Del);
        entry.SetWidth(c.width);
        entry.SetHeight(c.height);
        ASSERT_NE(nullptr, entry.GetCurIcon());
        // Only the icon is painted, so the caption "Go" does not appear in the picture.
        const std::vector<uint32_t> actual = PaintInto(c.width, c.height, [&](UPainter& p) { entry.PaintIcon(&p); });
        const std::vector<uint32_t> expected =
            Reference({"cmdicon", std::to_string(c.width), std::to_string(c.height), "4"},
                      "cmdicon_" + std::to_string(c.width));
        EXPECT_EQ(0, DiffPictures("menuentries", "entry_refs.py", "cmdicon", actual, expected, c.width, c.height))
            << c.width;
    }
}

// The title painter: the paste image over the whole entry, the caption in
// the colour of the widget state from the indent "MenuTitleCaptionIndent",
// within the user area and the text row.
TEST_F(EntryPicturesTest, TitleCaption)
{
    ScopedGuiFonts fonts;
    UFontDescriptor font;
    ASSERT_TRUE(ScopedGuiFonts::Install(ScopedGuiFonts::Mono(12), &font));
    MenuEntryIconFolder icons;
    // A single pixel of 2A5B8C is stretched over the whole entry, and the script is given the same
    // colour for its background.
    icons.Add("TitleFill", 1, 1, 0xFF2A5B8Cu);
    m_Keys.Set("MenuTitleCaptionIndent", "6");
    // The key holds the colour as decimal text: 0xF0E0D0 is stored as "15786192".
    m_Keys.Set("MenuTitleFontColor_Normal", std::to_string(0xF0E0D0).c_str());
    // The reset follows the key settings, so that values kept from an earlier test cannot stand in
    // for them.
    UDelegateOnceValues::Instance()->ResetForTesting();
    constexpr int W = 120;
    constexpr int H = 30;
    UMenuStaticItem title(nullptr, -1, 0, 0, W, H);
    title.SetTextFont(&font);
    title.SetCaption("Mode B");
    title.SetPasteImgName("TitleFill", UWidget::STATE_NORMAL);
    UMenuTitleUIDel del;
    const std::vector<uint32_t> actual = PaintInto(W, H, [&](UPainter& p) { del.Paint(&p, &title); });
    const int top = title.GetTextPosi(UString("Mode B")).GetY();
    const std::string out = m_Dir.Path() + "/caption.argb";
    std::string box;
    ASSERT_EQ(0, RunProgram({"/usr/bin/python3", Script(), "caption", std::to_string(W), std::to_string(H), "6",
                             std::to_string(top), std::to_string(title.UserAreaWidth()),
                             std::to_string(font.MaxGlyphHeight()), "2A5B8C", out},
                            box));
    // If the script prints fewer than four numbers, the rest stay 0 and the box is empty, so any
    // caption pixel then fails the check.
    std::istringstream in(box);
    int left = 0, boxTop = 0, right = 0, bottom = 0;
    in >> left >> boxTop >> right >> bottom;
    const std::vector<uint32_t> background = ReadArgb(out);
    // The loop indexes both pictures with the same i, so a size mismatch has to stop the test
    // here.
    ASSERT_EQ(background.size(), actual.size());
    int inked = 0;
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x)
        {
            const size_t i = static_cast<size_t>(y * W + x);
            if (actual[i] == background[i])
                continue;
            ++inked;
            EXPECT_TRUE(x >= left && x < right && y >= boxTop && y < bottom) << x << "," << y;
        }
    // Without this count a painter that wrote no caption would pass, because the loop checks only
    // pixels that differ from the background.
    EXPECT_GT(inked, 20) << "the caption was written";
    EXPECT_EQ(0xF0E0D0u, del.GetFontColor(&title) & 0xFFFFFFu);
    title.SetEnable(false);
    EXPECT_EQ(0u, del.GetFontColor(&title)) << "the disabled key is not set";
}
