// The disk space display and its pie: the warning level against the used
// percentage, the process-wide last value, the pie's angles and pixels
// against cairo, and the tool button that carries the display.

#include "RecordingParentTest.h"
#include "PaintedPixels.h"
#include "ReferenceImage.h"
#include "ScopedClipRectPool.h"
#include "ScopedLayoutKeys.h"
#include "UButtonWithPtn.h"
#include "UColorInfoFile.h"
#include "UDisplayDiskSpace.h"
#include "UDisplayDiskSpaceToolButton.h"
#include "UDisplayDiskSpaceToolButtonSpec.h"
#include "UEnvironmentConfig.h"
#include "UGraphObject.h"
#include "UImage.h"
#include "UImageDevice.h"
#include "UMessage.h"
#include "UPainter.h"
#include "UPieGraph.h"
#include "URegion.h"
#include "UStrStrMap.h"

#include "FileTestSupport.h"
#include "ScopedAssertRecorder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace
{
// These two must equal the colour strings that ScopedDiskColours writes into the colour map, since
// sectors and painted pixels are compared with them.
constexpr unsigned kUsedColour = 0xFFC02020u;
constexpr unsigned kFreeColour = 0xFF20A040u;

// Colour keys of the colour file for the scope; every key is put back after.
class ScopedDiskColours
{
public:
    ScopedDiskColours()
    {
        // This is the live map of the process-wide colour file, not a copy, so every change made
        // here is seen by other tests until the destructor puts the old values back.
        UStrStrMap& map = UColorInfoFile::GetInstance()->GetAllValue();
        const UStringArray keys = map.GetKeySet();
        for (int i = 0; i < keys.size(); ++i)
        {
            std::string value;
            map.GetValue(keys[i], value);
            m_Saved.emplace(keys[i], value);
        }
        map.SetKeyAndValue("DisplayDiskSpace_Used_Color", "0xFFC02020");
        map.SetKeyAndValue("DisplayDiskSpace_UnUsed_Color", "0xFF20A040");
    }
    ~ScopedDiskColours()
    {
        UStrStrMap& map = UColorInfoFile::GetInstance()->GetAllValue();
        // The map is emptied before the saved values are written. Writing alone would leave behind
        // the two disk colours if the file had not held them before.
        map.Clear();
        for (const auto& [key, value] : m_Saved)
            map.SetKeyAndValue(key.c_str(), value.c_str());
    }
    // A copy would restore the map a second time, at a moment when other code may already have
    // changed it, so copying is ruled out.
    ScopedDiskColours(const ScopedDiskColours&) = delete;
    ScopedDiskColours& operator=(const ScopedDiskColours&) = delete;

private:
    std::map<std::string, std::string> m_Saved;
};

// An envconfig.ini of one line (or none), bound for the scope, with the
// display's process-wide state forgotten at both ends.
class ScopedDiskWarning
{
public:
    explicit ScopedDiskWarning(const std::string& line)
    {
        // The file is written before it is bound. With an empty line it still has its section
        // header, so the key is what is absent and not the file.
        WriteWholeFile(m_Dir / "envconfig.ini", "[CONFIG]\r\n" + line);
        UEnvironmentConfig::GetInstance()->ResetForTesting();
        UEnvironmentConfig::GetInstance()->BindProfileFile((m_Dir / "envconfig.ini").c_str());
        // The display keeps its last percentage and warning level for the whole process; without
        // this reset a case would be judged by the level of the one before.
        UDisplayDiskSpace::ResetProcessStateForTesting();
    }
    ~ScopedDiskWarning()
    {
        UEnvironmentConfig::GetInstance()->ResetForTesting();
        UDisplayDiskSpace::ResetProcessStateForTesting();
    }
    ScopedDiskWarning(const ScopedDiskWarning&) = delete;
    ScopedDiskWarning& operator=(const ScopedDiskWarning&) = delete;

private:
    // As a member, the directory outlives the destructor's body, so the configuration lets go of
    // the file before the directory goes.
    ScopedTempDir m_Dir;
};

// LParam carries a different thing for each message: a percentage, a show flag, or the address of
// a text. The message is handled before this returns, so a pointer needs to live only for the
// call.
void SendToDisplay(UDisplayDiskSpace& display, int id, long long lParam)
{
    UMessage msg{};
    msg.Message = id;
    msg.LParam = lParam;
    display.HandleSyncMessage(&msg);
}

float SectorValue(const UPieGraph& pie, int id)
{
    // An id without a sector makes at() throw, which fails the test instead of giving a made-up 0.
    return pie.GetSectors().at(id).value;
}

// Reaches the button maker, which the tool bar calls.
class DiskSpecAccess : public UDisplayDiskSpaceToolButtonSpec
{
public:
    // The given spec is copied into this derived class, because OnCreateButton is reached from
    // within the class and not through the base object.
    explicit DiskSpecAccess(const UDisplayDiskSpaceToolButtonSpec& spec) : UDisplayDiskSpaceToolButtonSpec(spec) {}
    UToolButton* Make(int width, int height) { return OnCreateButton(width, height); }
};

} // namespace

class DiskSpaceTest : public RecordingParentTest
{
protected:
    void SetUp() override
    {
        RecordingParentTest::SetUp();
        // The recording parent answers 1 when a child asks whether its parent is visible, since
        // the tests below rely on IsVisible of the display's children.
        m_pParent->m_Answers[REQ_PARENT_VISIBLE] = 1;
        m_Keys.Set("ZUF_DISPLAY_DISK_SPACE_X_MARGIN", "3");
        m_Keys.Set("ZUF_DISPLAY_DISK_SPACE_Y_MARGIN", "2");
    }

    // Members are destroyed in reverse order, so the colours are put back first and the clip
    // rectangle pool goes last.
    ScopedClipRectPool m_Pool{4096};
    ScopedLayoutKeys m_Keys;
    ScopedDiskColours m_Colours;
};

TEST_F(DiskSpaceTest, ANewDisplayHoldsAHiddenPieAndFullButton)
{
    ScopedDiskWarning warning("PatDiskStartWarning=0.1\r\n");
    UDisplayDiskSpace display(m_pParent.get(), 5, 0, 0, 40, 30);
    UPieGraph* pie = display.GetPieGraph();
    // The pie fills the display less its margins of 3 and 2 on each side: 40 - 6 = 34 wide and 30
    // - 4 = 26 high.
    EXPECT_EQ(pie->GetPosi()->GetX(), 3);
    EXPECT_EQ(pie->GetPosi()->GetY(), 2);
    EXPECT_EQ(pie->GetWidth(), 34);
    EXPECT_EQ(pie->GetHeight(), 26);
    EXPECT_EQ(pie->GetSectors().at(UDisplayDiskSpace::SECTOR_USED).colour, kUsedColour);
    EXPECT_EQ(pie->GetSectors().at(UDisplayDiskSpace::SECTOR_FREE).colour, kFreeColour);
    // The full button: a square of the shorter side, centred along the longer.
    UButtonWithPtn* full = display.GetFullButton();
    // The side is the shorter 30, so (40 - 30) / 2 = 5 is left on either side.
    EXPECT_EQ(full->GetPosi()->GetX(), 5);
    EXPECT_EQ(full->GetPosi()->GetY(), 0);
    EXPECT_EQ(full->GetWidth(), 30);
    EXPECT_EQ(full->GetHeight(), 30);
    for (UWidget* child : {static_cast<UWidget*>(pie), static_cast<UWidget*>(full)})
    {
        // Until a percentage arrives neither child may be seen, not even when the display itself
        // is shown.
        EXPECT_FALSE(child->GetCanBeVisible());
        EXPECT_TRUE(child->GetTransparentToParent());
    }
    EXPECT_STREQ(display.GetPasteImgName(), "LCD_SystemState_HardDisk_Normal");
}

// With a warning level of 0.1 the pie shows while less than 90 % is used.
TEST_F(DiskSpaceTest, TheWarningLevelChoosesThePieOrTheFullButton)
{
    // The limit is 100 * (1 - level), and reaching it already switches to the full button: 0.1
    // gives 90, so 89 shows the pie and 90 the button; 0.25 gives 75. Without a level the limit is
    // 100 and the missing key is reported.
    const struct
    {
        const char* line;
        int used;
        bool pie;
        std::vector<std::string> reports;
    } cases[] = {
        {"PatDiskStartWarning=0.1\r\n", 89, true, {}},
        {"PatDiskStartWarning=0.1\r\n", 90, false, {}},
        {"PatDiskStartWarning=0.25\r\n", 74, true, {}},
        {"PatDiskStartWarning=0.25\r\n", 75, false, {}},
        // No level: the full button only once the disk is full.
        {"", 99, true, {"sz_disk_check"}},
        {"", 100, false, {"sz_disk_check"}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::string(c.line) + std::to_string(c.used));
        // Each case needs fresh process state, as the level is read once and a repeated percentage
        // would be skipped. The recorder comes after it and before the display, so it sees the
        // report about the missing key.
        ScopedDiskWarning warning(c.line);
        ScopedAssertRecorder asserts;
        UDisplayDiskSpace display(m_pParent.get(), 5, 0, 0, 40, 30);
        display.Show();
        SendToDisplay(display, UDisplayDiskSpace::MSG_USED_PERCENT, c.used);
        UWidget* shown = c.pie ? static_cast<UWidget*>(display.GetPieGraph())
                               : static_cast<UWidget*>(display.GetFullButton());
        UWidget* other = c.pie ? static_cast<UWidget*>(display.GetFullButton())
                               : static_cast<UWidget*>(display.GetPieGraph());
        EXPECT_TRUE(shown->IsVisible());
        // Both flags are checked: the child has to be shown now and also be allowed to show later,
        // when the display is hidden and shown again.
        EXPECT_TRUE(shown->GetCanBeVisible());
        EXPECT_FALSE(other->IsVisible());
        EXPECT_FALSE(other->GetCanBeVisible());
        EXPECT_TRUE(display.GetCanBeVisible());
        // The two sectors are kept as percentages that add up to 100, whichever child is on show.
        EXPECT_EQ(SectorValue(*display.GetPieGraph(), UDisplayDiskSpace::SECTOR_USED), c.used);
        EXPECT_EQ(SectorValue(*display.GetPieGraph(), UDisplayDiskSpace::SECTOR_FREE), 100 - c.used);
        EXPECT_EQ(asserts.Reported(), c.reports);
    }
}

// The last percentage is the process's: a repeat changes nothing, whichever
// display it reaches; the level is read once.
TEST_F(DiskSpaceTest, TheSamePercentageTwiceDoesNothingTheSecondTime)
{
    ScopedDiskWarning warning("PatDiskStartWarning=0.1\r\n");
    UDisplayDiskSpace display(m_pParent.get(), 5, 0, 0, 40, 30);
    display.Show();
    // The first message sets the process-wide last value to 50 and reads the level, and the rest
    // of the test builds on both.
    SendToDisplay(display, UDisplayDiskSpace::MSG_USED_PERCENT, 50);
    ASSERT_TRUE(display.GetPieGraph()->IsVisible());
    // Hidden by hand: a second 50 % would show it again if it were applied.
    display.GetPieGraph()->Hide();
    SendToDisplay(display, UDisplayDiskSpace::MSG_USED_PERCENT, 50);
    EXPECT_FALSE(display.GetPieGraph()->IsVisible());

    UDisplayDiskSpace second(m_pParent.get(), 6, 0, 40, 40, 30);
    second.Show();
    SendToDisplay(second, UDisplayDiskSpace::MSG_USED_PERCENT, 50);
    EXPECT_FALSE(second.GetPieGraph()->GetCanBeVisible());
    // The 1 is the value the sector had from construction, so the 50 was dropped before it reached
    // this display's pie.
    EXPECT_EQ(SectorValue(*second.GetPieGraph(), UDisplayDiskSpace::SECTOR_USED), 1.0f);

    // The level was read with the first message: a new file changes nothing.
    UEnvironmentConfig::GetInstance()->ResetForTesting();
    // 89 differs from the last value, so this message is applied, and it reaches the second
    // display although the first one took the earlier value.
    SendToDisplay(second, UDisplayDiskSpace::MSG_USED_PERCENT, 89);
    EXPECT_TRUE(second.GetPieGraph()->IsVisible());
}

TEST_F(DiskSpaceTest, APercentageOutsideTheDiskIsReportedAndBounded)
{
    ScopedDiskWarning warning("PatDiskStartWarning=0.1\r\n");
    UDisplayDiskSpace display(m_pParent.get(), 5, 0, 0, 40, 30);
    display.Show();
    ScopedAssertRecorder asserts;
    SendToDisplay(display, UDisplayDiskSpace::MSG_USED_PERCENT, 130);
    EXPECT_EQ(asserts.Reported(), std::vector<std::string>{"used>=0 && used<=100"});
    // The free share is held at 0 instead of becoming 100 - 130 = -30. The value is above the
    // limit of 90, so the full button shows.
    EXPECT_EQ(SectorValue(*display.GetPieGraph(), UDisplayDiskSpace::SECTOR_FREE), 0.0f);
    EXPECT_TRUE(display.GetFullButton()->IsVisible());
}

TEST_F(DiskSpaceTest, TipAndShowMessages)
{
    ScopedDiskWarning warning("PatDiskStartWarning=0.1\r\n");
    UDisplayDiskSpace display(m_pParent.get(), 5, 0, 0, 40, 30);
    // The text is kept in a named string because just its address travels in the message.
    const std::string tip = "Free: 12 GB";
    SendToDisplay(display, UDisplayDiskSpace::MSG_SET_TIP, reinterpret_cast<long long>(tip.c_str()));
    // Both children get the tip, since either one may be on show when the user asks for it.
    EXPECT_STREQ(display.GetPieGraph()->TipText(), "Free: 12 GB");
    EXPECT_STREQ(display.GetFullButton()->TipText(), "Free: 12 GB");

    SendToDisplay(display, UDisplayDiskSpace::MSG_SHOW, 0);
    EXPECT_FALSE(display.IsVisible());
    EXPECT_FALSE(display.GetCanBeVisible());
    SendToDisplay(display, UDisplayDiskSpace::MSG_SHOW, 1);
    EXPECT_TRUE(display.IsVisible());
    EXPECT_TRUE(display.GetCanBeVisible());
    // A value of 2 hides the display just as 0 does, so the parameter is not read as a plain
    // non-zero flag.
    SendToDisplay(display, UDisplayDiskSpace::MSG_SHOW, 2);
    EXPECT_FALSE(display.IsVisible());
}

TEST_F(DiskSpaceTest, SectorsCoverTheirShareFromAngleZero)
{
    UPieGraph pie(m_pParent.get(), 1, 0, 0, 40, 30);
    // The radius is half the shorter side less one pixel, 30 / 2 - 1 = 14, which keeps the
    // circle's edge inside the widget.
    EXPECT_EQ(pie.GetRadius(), 14);
    EXPECT_EQ(pie.GetCenterX(), 20);
    EXPECT_EQ(pie.GetCenterY(), 15);
    pie.AddSector(1, 75, kUsedColour);
    pie.AddSector(2, 25, kFreeColour);
    // A second sector of a known id keeps the first.
    pie.AddSector(1, 10, kFreeColour);
    // The repeated id changes neither the colour nor the value: the angles below still come from
    // 75 and 25, not from 10.
    EXPECT_EQ(pie.GetSectors().at(1).colour, kUsedColour);
    // The start values are outside the possible angles, so an angle that is never written would be
    // noticed.
    double start = -1;
    double end = -1;
    ASSERT_TRUE(pie.SectorAngles(1, start, end));
    EXPECT_DOUBLE_EQ(start, 0);
    // A sector spans its share of the sum of all values: 75 of 100 is three quarters of a full
    // turn, 1.5 pi. The next sector begins where this one ends, and the last closes the circle at
    // 2 pi.
    EXPECT_NEAR(end, 1.5 * 3.14159265, 1e-6);
    ASSERT_TRUE(pie.SectorAngles(2, start, end));
    EXPECT_NEAR(start, 1.5 * 3.14159265, 1e-6);
    EXPECT_NEAR(end, 2 * 3.14159265, 1e-6);

    ScopedAssertRecorder asserts;
    // Setting the value of an unknown id is reported and does not add a sector, so AddSector has
    // to come first.
    pie.SetSectorValue(3, 5);
    EXPECT_EQ(asserts.Reported(), std::vector<std::string>{"false"});
    EXPECT_EQ(pie.GetSectors().size(), 2u);
}

TEST_F(DiskSpaceTest, AThreePixelPieReportsItsRadiusAndDrawsNothing)
{
    // The radius is checked in the constructor, so the recorder must be in place before the pie.
    ScopedAssertRecorder asserts;
    UPieGraph pie(nullptr, 1, 0, 0, 3, 9);
    // Half of 3 truncates to 1, and less the one pixel nothing is left.
    EXPECT_EQ(pie.GetRadius(), 0);
    EXPECT_EQ(asserts.Reported(), std::vector<std::string>{"mRadius>0"});
    // A sector with a value is added so that the empty picture comes from the radius and not from
    // a lack of sectors.
    pie.AddSector(1, 1, kUsedColour);
    for (uint32_t p : PaintedPixels(pie, 3, 9))
        EXPECT_EQ(p, 0u);
}

TEST_F(DiskSpaceTest, ThePieMatchesCairoPixelForPixel)
{
    const struct
    {
        const char* name;
        int w, h;
        // Colour and value of each sector. The values need not add up to 100: 1, 2 and 3 make a
        // sixth, a third and a half of the circle. The last case has a sector of value 0 beside
        // one that takes the whole circle.
        std::vector<std::pair<unsigned, float>> sectors;
    } cases[] = {
        {"pie_75_25", 41, 31, {{kUsedColour, 75}, {kFreeColour, 25}}},
        {"pie_three", 30, 30, {{0xFF102030u, 1}, {0x80FFFFFFu, 2}, {0xFF0000FFu, 3}}},
        {"pie_whole", 20, 24, {{kUsedColour, 100}, {kFreeColour, 0}}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        UPieGraph pie(nullptr, 1, 0, 0, static_cast<short>(c.w), static_cast<short>(c.h));
        // The script gets the centre and radius from the pie itself, so the comparison is about
        // how the pie is drawn, not about how it is laid out. The last entry is the file the
        // script writes; it has index 7 and is read back below as args[7].
        std::vector<std::string> args{"/usr/bin/python3",
                                      GuiFixture("displaywidgets/pie_ref.py"),
                                      std::to_string(c.w),
                                      std::to_string(c.h),
                                      std::to_string(pie.GetCenterX()),
                                      std::to_string(pie.GetCenterY()),
                                      std::to_string(pie.GetRadius()),
                                      std::string(TEST_BINARY_DIR) + "/" + c.name + ".reference.argb"};
        // Ids count up from 1, because a repeated id would keep the earlier sector and drop the
        // new one. The same loop hands the sectors to the pie and the script, so both get them in
        // the same order.
        int id = 1;
        for (const auto& [colour, value] : c.sectors)
        {
            pie.AddSector(id++, value, colour);
            char text[32];
            // The form is eight hex digits, a colon and the value, such as FFC02020:75, which fits
            // easily into 32 characters.
            std::snprintf(text, sizeof(text), "%08X:%g", colour, value);
            args.emplace_back(text);
        }
        // Without a reference picture there is nothing to compare, so a failed run ends the whole
        // test before the file is read.
        ASSERT_EQ(RunProgram(args), 0);
        // The pixels lie row by row, so a point is found at y * width + x. The last check takes
        // one two pixels right of the centre, where cairo's angle zero points and the first sector
        // begins.
        const std::vector<uint32_t> actual = PaintedPixels(pie, c.w, c.h);
        EXPECT_EQ(DiffPictures("displaywidgets", "pie_ref.py", c.name, actual, ReadArgb(args[7]), c.w, c.h), 0);
        // The centre lies in the first sector's wedge (a chord segment of
        // the first sector would leave it empty).
        EXPECT_EQ(actual[pie.GetCenterY() * c.w + pie.GetCenterX() + 2], c.sectors[0].first);
    }
}

TEST_F(DiskSpaceTest, TheToolButtonSpecMakesAButtonCarryingTheDisplay)
{
    ScopedDiskWarning warning("PatDiskStartWarning=0.1\r\n");
    UDisplayDiskSpaceToolButtonSpec defaults;
    EXPECT_EQ(defaults.GetFuncId(), -10);
    EXPECT_EQ(defaults.GetId(), -1);

    UDisplayDiskSpaceToolButtonSpec spec(7, "Disk", "Disk space", 0x2B01);
    // Clone returns a new object that the caller owns, so it goes straight into a unique_ptr.
    std::unique_ptr<UAbstractToolButtonSpec> clone(spec.Clone());
    // The cast shows that the clone keeps its full type; a copy of just the base part would give
    // null here.
    auto* copy = dynamic_cast<UDisplayDiskSpaceToolButtonSpec*>(clone.get());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetFuncId(), 7);

    // The button is made from the clone and not from the first spec, so the id checked below also
    // proves that cloning carried it over.
    DiskSpecAccess access(*copy);
    std::unique_ptr<UToolButton> made(access.Make(48, 32));
    auto* button = dynamic_cast<UDisplayDiskSpaceToolButton*>(made.get());
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->GetId(), 0x2B01);
    EXPECT_EQ(button->GetWidth(), 48);
    UDisplayDiskSpace* display = button->GetDisplay();
    ASSERT_NE(display, nullptr);
    EXPECT_EQ(display->GetId(), UDisplayDiskSpaceToolButton::DISPLAY_ID);
    EXPECT_EQ(display->Parent(), static_cast<UObjectData*>(button));
    // The display fills the button completely, 48 by 32, with no margin of its own; the pie's
    // margins apply inside it.
    EXPECT_EQ(display->GetWidth(), 48);
    EXPECT_EQ(display->GetHeight(), 32);
    // Unlike the pie and the full button inside it, the display is not transparent to its parent.
    EXPECT_FALSE(display->GetTransparentToParent());
}
