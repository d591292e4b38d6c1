// The touch-panel look and file tools: the 3-D rules and icons centred on
// buttons painted pixel for pixel against Pillow, the page buttons' texts
// and pictures from the skin, and the folder and file checks.

#include "UTouchPadButton.h"
#include "UTouchPadTool.h"

#include "NLSTranslate.h"
#include "UButtonUIDelegate.h"
#include "UButtonWithPtn.h"
#include "UIconLib.h"
#include "UImage.h"
#include "UImageDevice.h"
#include "UPageTab.h"
#include "UPainter.h"
#include "URegion.h"
#include "UDrvSymbol.h"

#include "DelegateOracle.h"
#include "FileTestSupport.h"
#include "KernelTestSupport.h"
#include "ReferenceImage.h"
#include "RunProgram.h"
#include "ScopedAssertRecorder.h"
#include "ScopedClipRectPool.h"
#include "ScopedGuiConfigRoot.h"
#include "ScopedLayoutKeys.h"
#include "ScopedNlsTable.h"
#include "ScopedWorkingDir.h"
#include "SkinPngFile.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace
{
// Checks the touch-pad tools by comparing pixels, button state and folders on disk with values
// worked out apart from the tool. For the painting tests, ToolPaint draws into a small image over
// a known backdrop, ToolReference has a Python script draw the same case, and ToolDiff compares
// the two. The script therefore has to use the same canvas size, backdrop and icon formulas as the
// functions here. The other tests call a tool once or twice and read back captions, picture names,
// sizes, folders or the recorded assertion text. Helper objects whose names begin with Scoped hold
// the global state of a test, so their order of declaration matters.
constexpr int kToolCanvasW = 64;
constexpr int kToolCanvasH = 40;

// The backdrop and icon formulas that touchpad_refs.py shares.
uint32_t ToolBackdrop(int x, int y)
{
    // The backdrop differs from pixel to pixel, so a rule or icon that is off by one shows up in
    // the comparison. At (10, 4) red is 50 and green 36, which gives 0xFF322440. The masks keep
    // each channel in its byte: at x = 52 the product 260 wraps to 4 instead of spilling into the
    // alpha bits.
    return 0xFF000040u | ((x * 5u) & 0xFFu) << 16 | ((y * 9u) & 0xFFu) << 8;
}

// Blue is 0x90 here and 0x40 in the backdrop, so an icon pixel can't be mistaken for a backdrop
// pixel whatever the other channels hold. Pixel (1, 1) has red 53 and green 89, thus 0xFF355990.
std::vector<uint32_t> ToolIconPixels(int w, int h)
{
    // The widening to size_t comes before the multiplication, so the product is not formed in int.
    std::vector<uint32_t> px(static_cast<size_t>(w) * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            px[static_cast<size_t>(y) * w + x] =
                0xFF000090u | ((40u + x * 13u) & 0xFFu) << 16 | ((60u + y * 29u) & 0xFFu) << 8;
    return px;
}

// A canvas with the backdrop, painted through a painter whose origin is
// the given point; its pixels after paint ran.
std::vector<uint32_t> ToolPaint(int ox, int oy, const std::function<void(UPainter*)>& paint)
{
    // The backdrop goes straight into the image memory before a painter exists, so whatever paint
    // leaves untouched still shows it.
    UImage image(kToolCanvasW, kToolCanvasH, nullptr, 0);
    uint32_t* px = image.Data();
    for (int y = 0; y < kToolCanvasH; ++y)
        for (int x = 0; x < kToolCanvasW; ++x)
            px[y * kToolCanvasW + x] = ToolBackdrop(x, y);
    UImageDevice device(&image);
    URegion full(URect(0, 0, kToolCanvasW, kToolCanvasH));
    // The region covers the whole canvas and not just the button's rectangle. An icon wider than
    // its button can then be seen where it sticks out.
    UPainter painter(&device, &device, &full, ox, oy, &full);
    paint(&painter);
    const UImage& done = image;
    // The pixels are copied out here because the image ends with this function.
    return std::vector<uint32_t>(done.Data(), done.Data() + kToolCanvasW * kToolCanvasH);
}

// The reference of one case, made by the script; empty when it failed.
std::vector<uint32_t> ToolReference(const std::string& name, const std::vector<std::string>& args)
{
    const std::string out = std::string(TEST_BINARY_DIR) + "/" + name + ".reference.argb";
    std::vector<std::string> command = {"/usr/bin/python3", GuiFixture("touchpad/touchpad_refs.py")};
    command.insert(command.end(), args.begin(), args.end());
    // The output path goes in behind the mode word: index 0 is the interpreter, 1 the script and 2
    // the first of args. The script is thus called as "rule", output, 64, 40 and so on. args must
    // hold at least the mode word, or the position would lie past the end.
    command.insert(command.begin() + 3, out);
    // An empty vector stands for a failed run. Callers assert on it before comparing, so a script
    // that fails is not reported as a picture difference.
    if (RunProgram(command) != 0)
        return {};
    return ReadArgb(out);
}

// Both pictures are taken to have the canvas size, 64 * 40 = 2560 pixels. The result is 0 when
// they agree.
int ToolDiff(const std::string& name, const std::vector<uint32_t>& actual, const std::vector<uint32_t>& expected)
{
    return DiffPictures("touchpad", "touchpad_refs.py", name, actual, expected, kToolCanvasW, kToolCanvasH);
}

// Paints only a button's picture of its state, as the button delegate
// places it.
class ToolPictureDelegate : public UButtonUIDelegate
{
public:
    void PaintEvent(UGraphObject* target) override { PaintPicture(dynamic_cast<UButton*>(target)); }
};

class TouchPadToolTest : public MainTaskTest
{
protected:
    ScopedClipRectPool pool{16384};
    ScopedLayoutKeys keys;
};

// The five-line and the three-line rule, at a painter origin off the
// corner, against Pillow's lines.
TEST_F(TouchPadToolTest, RulesArePaintedLineForLine)
{
    // Three different colours, so lines painted in the wrong order or with the wrong key differ
    // from the reference.
    keys.Set("BORDER_3D_LIGHT_LINE", "0xFFF0E0D0");
    keys.Set("BORDER_3D_SHADOW_LINE2", "0xFF806040");
    keys.Set("BORDER_3D_SHADOW_LINE", "0xFF102030");
    // The second case gives its ends in reverse, x1 = 10 and x2 = 3, to show that the tool accepts
    // them either way round.
    struct Case
    {
        const char* name;
        bool five;
        int ox, oy, x1, x2, y;
    } const cases[] = {
        {"rule_five", true, 4, 3, 2, 50, 12},
        {"rule_three", false, 0, 5, 10, 3, 20},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const std::vector<uint32_t> actual = ToolPaint(c.ox, c.oy, [&](UPainter* p) {
            if (c.five)
                UTouchPadTool::PaintTouchPadPage3DHLine(p, c.x1, c.x2, c.y);
            else
                UTouchPadTool::PaintTouchPadPage3DHLine2(p, c.x1, c.x2, c.y);
        });
        // The script gets the ends in ascending order, 3 and 10 for the reversed case, and the
        // origin separately from the coordinates. For rule_five, y = 12 with an origin of 3 means
        // canvas row 15.
        std::vector<std::string> args = {"rule",
                                         std::to_string(kToolCanvasW),
                                         std::to_string(kToolCanvasH),
                                         std::to_string(c.ox),
                                         std::to_string(c.oy),
                                         std::to_string(std::min(c.x1, c.x2)),
                                         std::to_string(std::max(c.x1, c.x2)),
                                         std::to_string(c.y),
                                         "0xFFF0E0D0"};
        // The second shadow colour belongs to the five-line rule alone and stands between the
        // light and the shadow colour, so the push order is part of the script's arguments.
        if (c.five)
            args.push_back("0xFF806040");
        args.push_back("0xFF102030");
        const std::vector<uint32_t> expected = ToolReference(c.name, args);
        ASSERT_FALSE(expected.empty());
        EXPECT_EQ(ToolDiff(c.name, actual, expected), 0) << "see " << TEST_BINARY_DIR << "/" << c.name << ".*.png";
    }
}

// Icons centred by the tool and by the button's state icons: narrower,
// of odd difference, and wider than the button (which starts left of it).
TEST_F(TouchPadToolTest, IconsAreCentredOnTheButton)
{
    ScopedTempDir skin;
    // The icon library is shared by the whole process. It is reset first, so directories added
    // earlier can't supply a picture, and again at the end, because the temporary folder goes away
    // with the test.
    UIconLib::Instance()->ResetForTesting();
    UIconLib::Instance()->AddIconFilesDir(UString(skin.Path().c_str()));
    struct Case
    {
        const char* name;
        bool byState;
        int buttonW, buttonH, iconW, iconH;
    } const cases[] = {
        {"icon_tool_narrow", false, 30, 20, 8, 6},
        {"icon_tool_wide", false, 30, 20, 40, 10},
        {"icon_state_odd", true, 30, 21, 9, 8},
        {"icon_state_wide", true, 24, 16, 31, 5},
    };
    constexpr int kX = 12, kY = 7;
    ToolPictureDelegate del;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The picture is written before the button asks for it by name, since centring needs its
        // size. Each case has a name of its own, so no case can pick up another's picture.
        WriteSkinPng(skin / (std::string(c.name) + "_Normal.png"), ToolIconPixels(c.iconW, c.iconH), c.iconW,
                     c.iconH, false);
        UTouchPadButton button(nullptr, 0, kX, kY, c.buttonW, c.buttonH);
        if (c.byState)
        {
            // The two ways name the same kind of file differently. The button joins a base name
            // and a suffix, "icon_state_odd" and "_Normal", while the tool below is given the
            // joined name.
            button.SetIcoFileName(c.name);
            EXPECT_TRUE(button.AddIcoByState(UWidget::STATE_NORMAL, "_Normal"));
        }
        else
        {
            UTouchPadTool::SetTouchPadButtonIcon(&button, (std::string(c.name) + "_Normal").c_str(),
                                                 UWidget::STATE_NORMAL);
        }
        // Integer division cuts towards zero, also for icons that are too wide. The margins are
        // (30 - 8) / 2 = 11, (30 - 40) / 2 = -5, (30 - 9) / 2 = 10 and (24 - 31) / 2 = -3, not -4.
        EXPECT_EQ(button.GetIconLeftMargin(UWidget::STATE_NORMAL), (c.buttonW - c.iconW) / 2);
        // The painter's origin is the button's position, so the margin counts from there: the icon
        // of icon_tool_wide starts at canvas column 12 - 5 = 7.
        const std::vector<uint32_t> actual = ToolPaint(kX, kY, [&](UPainter* p) { del.Paint(p, &button); });
        const std::vector<uint32_t> expected =
            ToolReference(c.name, {"icon", std::to_string(kToolCanvasW), std::to_string(kToolCanvasH),
                                   std::to_string(kX), std::to_string(kY), std::to_string(c.buttonW),
                                   std::to_string(c.buttonH), std::to_string(c.iconW), std::to_string(c.iconH)});
        ASSERT_FALSE(expected.empty());
        EXPECT_EQ(ToolDiff(c.name, actual, expected), 0) << "see " << TEST_BINARY_DIR << "/" << c.name << ".*.png";
    }
    UIconLib::Instance()->ResetForTesting();
}

TEST_F(TouchPadToolTest, NullButtonIsReported)
{
    ScopedAssertRecorder asserts;
    UTouchPadTool::SetTouchPadButtonIcon(nullptr, "any", UWidget::STATE_NORMAL);
    // The recorder holds the text of the asserted expression, so renaming the tool's parameter
    // changes the expected string as well.
    EXPECT_EQ(asserts.Reported(), std::vector<std::string>{"target"});
}

// The page buttons take the translated texts and the pictures the image
// information names, the normal one also for selected and mouse over.
TEST_F(TouchPadToolTest, PageButtonsTakeTheirTextsAndPictures)
{
    ScopedNlsTable nls;
    // Keys and texts alternate, each ended by a zero byte. The length has to come from sizeof,
    // because strlen would stop after the first key.
    static const char kTable[] = "Next Page#1\0Weiter\0Prev Page\0Zurueck\0";
    NLSSetup(kTable, sizeof kTable);
    // The configuration leads to the picture names in two steps: ImageInfo names the ini file,
    // which is then written into the data folder. Both must be in place before a button is set up.
    ScopedGuiConfigRoot root("[CONFIG]\nImageInfo=%ZufGuiDataDir%/imageinfo.ini\n");
    root.WriteData("imageinfo.ini", "[TouchPad]\n"
                                    "TouchPadNextButton_Normal_Key=next_n\n"
                                    "TouchPadNextButton_Disabled_Key=next_d\n"
                                    "TouchPadNextButton_Sink_Key=next_s\n"
                                    "TouchPadPrevButton_Normal_Key=prev_n\n"
                                    "TouchPadPrevButton_Disabled_Key=prev_d\n"
                                    "TouchPadPrevButton_Sink_Key=prev_s\n");
    struct Case
    {
        bool next;
        const char* caption;
        const char* normal;
        const char* disabled;
        const char* sink;
    } const cases[] = {
        {true, "Weiter", "next_n", "next_d", "next_s"},
        {false, "Zurueck", "prev_n", "prev_d", "prev_s"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.caption);
        DelegateStateOf<UButtonWithPtn> button(nullptr, 0, short(0), short(0), short(40), short(20));
        if (c.next)
            UTouchPadTool::SetNextTouchPadButtonImgNext(&button);
        else
            UTouchPadTool::SetNextTouchPadButtonImgPre(&button);
        EXPECT_STREQ(button.GetCaption(), c.caption);
        // The last row expects no picture at all for the active state, so a setter that filled in
        // every state would fail here.
        const std::pair<UWidget::UWidgetState, const char*> states[] = {
            {UWidget::STATE_NORMAL, c.normal},   {UWidget::STATE_DISABLE, c.disabled},
            {UWidget::STATE_SINK, c.sink},       {UWidget::STATE_SELECTED, c.normal},
            {UWidget::STATE_FLOAT, c.normal},    {UWidget::STATE_ACTIVE, nullptr},
        };
        for (const auto& [state, name] : states)
        {
            button.Force(state);
            if (name == nullptr)
                EXPECT_EQ(button.GetPasteImgName(), nullptr) << state;
            else
                EXPECT_STREQ(button.GetPasteImgName(), name) << state;
        }
    }
}

TEST_F(TouchPadToolTest, TabSizeSetsTheNormalAndTheCurrentSize)
{
    UPageTab tab("tab", Orientation_North);
    // Width and height differ, so exchanged arguments would be noticed.
    UTouchPadTool::SetTabSize(&tab, 77, 33);
    EXPECT_EQ(tab.GetNormalWidth(), 77);
    EXPECT_EQ(tab.GetWidth(), 77);
    EXPECT_EQ(tab.GetNormalHeight(), 33);
    EXPECT_EQ(tab.GetHeight(), 33);
}

// Folders of a file path are made when missing, with their parents, and a
// folder that is there is left as it is; a path with no folder part does
// nothing.
TEST_F(TouchPadToolTest, FolderOfAFilePathIsMade)
{
    ScopedTempDir dir;
    const std::string file = dir / "a/b/c/file.txt";
    UTouchPadTool::ExamAndMakeDir(file.c_str());
    EXPECT_TRUE(std::filesystem::is_directory(dir / "a/b/c"));
    // The last part of the path is taken as a file name: no file is made, and no folder of that
    // name either.
    EXPECT_FALSE(std::filesystem::exists(file));

    // A file inside the existing folder shows whether the second call emptied or replaced it.
    WriteWholeFile(dir / "a/b/c/kept.txt", "kept");
    UTouchPadTool::ExamAndMakeDir(file.c_str());
    EXPECT_EQ(ReadWholeFile(dir / "a/b/c/kept.txt"), "kept");

    // A bare file name is relative to the working directory, so that is moved into the temporary
    // folder. Being declared after dir, this object is destroyed first, which ends the change of
    // directory before the folder goes.
    ScopedWorkingDir here(dir.Path());
    UTouchPadTool::ExamAndMakeDir("plain.txt");
    // The one entry is the folder "a" from the first call, so "plain.txt" has added nothing.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), {}), 1);

    ScopedAssertRecorder asserts;
    UTouchPadTool::ExamAndMakeDir(nullptr);
    EXPECT_EQ(asserts.Reported(), std::vector<std::string>{"path"});
}

// A Windows path splits at its last backslash: the folder of D:\a\b\file.txt
// is D:\a\b, made below the folder the drive letter stands for.
TEST_F(TouchPadToolTest, BackslashPathMakesTheFolderOnItsDrive)
{
    ScopedTempDir dir;
    ScopedDriveTable drives;
    ASSERT_TRUE(UBasicFileFunc::MapDrive('D', dir.Path().c_str()));
    UTouchPadTool::ExamAndMakeDir("D:\\a\\b\\file.txt");
    EXPECT_TRUE(std::filesystem::is_directory(dir / "a/b"));
    EXPECT_FALSE(std::filesystem::exists(dir / "a/b/file.txt"));
    // The second file shares the folder made for the first, so this call meets one that exists.
    UTouchPadTool::ExamAndMakeDir("D:\\a\\b\\other.txt");
    EXPECT_TRUE(std::filesystem::is_directory(dir / "a/b"));
}

TEST_F(TouchPadToolTest, FileExistence)
{
    ScopedTempDir dir;
    WriteWholeFile(dir / "there.txt", "x");
    // A null path is a plain "no" here, whereas ExamAndMakeDir reports one.
    EXPECT_FALSE(UTouchPadTool::ExamFileExist(nullptr));
    EXPECT_FALSE(UTouchPadTool::ExamFileExist((dir / "missing.txt").c_str()));
    EXPECT_TRUE(UTouchPadTool::ExamFileExist((dir / "there.txt").c_str()));
}
} // namespace
