// Menu entries' pixels against Pillow references: the separator's two
// lines and the icon placement of a command entry.
#include "MenuEntryTestSupport.h"

#include "UImage.h"
#include "UImageDevice.h"
#include "UMenuCmdItem.h"
#include "UMenuSeparator.h"
#include "UPainter.h"

#include "ReferenceImage.h"
#include "RunProgram.h"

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
        return std::vector<uint32_t>(image.Data(), image.Data() + w * h);
    }
    std::vector<uint32_t> Reference(std::vector<std::string> args, const std::string& name)
    {
        const std::string out = m_Dir.Path() + "/" + name + ".argb";
        args.insert(args.begin(), {"/usr/bin/python3", Script()});
        args.push_back(out);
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
        const std::vector<uint32_t> actual = PaintInto(c.width, c.height, [&](UPainter& p) { entry.PaintIcon(&p); });
        const std::vector<uint32_t> expected =
            Reference({"cmdicon", std::to_string(c.width), std::to_string(c.height), "4"},
                      "cmdicon_" + std::to_string(c.width));
        EXPECT_EQ(0, DiffPictures("menuentries", "entry_refs.py", "cmdicon", actual, expected, c.width, c.height))
            << c.width;
    }
}
