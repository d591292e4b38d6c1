/*
 * Checks the fixed-size header of a preset file: the values each kind of header starts with, its
 * byte layout, and how texts and region lists are cut to their fields. A header without a law of
 * its own takes it from the host through UPresetConfig, so most tests install a ScopedPresetHost
 * first. GetData and SetData convert between the header object and the raw record, in which a text
 * may fill its field without a terminator.
 */
#include "PresetTestHost.h"
#include "ScopedAssertRecorder.h"
#include "UPresetHeader.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace
{
struct HeaderCase
{
    const char* what;
    // Held by value, so the derived headers in the table are sliced to this base. Whatever is
    // checked here has to live in the base class.
    UPresetHeader header;
    int type;
    const char* title;
};

TEST(PresetHeaderTest, EveryKindHasItsTypeTitleAndTheHostsLaw)
{
    ScopedPresetHost host;
    // The host's law is in place before the headers are built, so those given no law of their own
    // show 7.
    host.Interface().m_nLaw = 7;
    const HeaderCase cases[] = {
        {"default", UPresetHeader(), 6, ""},
        {"all", UPresetAllHeader(), 0, "$All$"},
        {"module", UPresetModuleHeader("Measure"), 1, "Measure"},
        {"region", UPresetRegionHeader("Measure"), 2, "Measure"},
        {"empty region", UPresetRegionHeader(), 2, ""},
        {"exam modes", UPresetExamModeHeader(), 3, "$ExamMode$"},
        {"probes", UPresetProbeHeader(), 4, "$Probe$"},
        {"scenes", UPresetSceneHeader(), 5, "$Scene$"},
    };
    for (const HeaderCase& c : cases)
    {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.header.GetSize(), 1081);
        EXPECT_EQ(c.header.GetVersion(), 1);
        EXPECT_EQ(c.header.GetType(), c.type);
        EXPECT_EQ(c.header.GetTitle(), c.title);
        EXPECT_EQ(c.header.GetLaw(), 7);
        EXPECT_TRUE(c.header.GetRegionList().empty());
    }
    // A law of zero or more is kept as given, here 3 and 0, while -1 asks for the host's law. Zero
    // is therefore a real value and not a sign for a missing one.
    EXPECT_EQ(UPresetAllHeader(3).GetLaw(), 3);
    EXPECT_EQ(UPresetAllHeader(-1).GetLaw(), 7);
    EXPECT_EQ(UPresetHeader(1, "x", 0).GetLaw(), 0);
}

TEST(PresetHeaderTest, WithoutHostTheLawIsZeroAndTheGapIsReported)
{
    ScopedAssertRecorder asserts;
    // Drops a configuration that an earlier test may have left, since its host would supply a law.
    // The second call below does the same for the tests that follow.
    UPresetConfig::UnInstance();
    EXPECT_EQ(UPresetAllHeader().GetLaw(), 0);
    EXPECT_GE(asserts.Count(), 1u);
    UPresetConfig::UnInstance();
}

TEST(PresetHeaderTest, DataLaysOutTheFileBytes)
{
    ScopedPresetHost host;
    UPresetRegionHeader header("Cardiac");
    // Four different byte values, so a wrong byte order or a shortened field would show in the
    // comparison below.
    header.SetLaw(0x01020304);
    header.SetRegionList({"RegionA", "RegionB"});
    const UPresetHeaderData data = header.GetData();
    unsigned char bytes[sizeof(data)];
    std::memcpy(bytes, &data, sizeof(data));
    // Four little-endian 32-bit numbers: size 1081 is 0x0439 and gives 39 04 00 00, then come
    // version 1, type 2 and the law with its lowest byte first.
    const unsigned char head[] = {0x39, 0x04, 0, 0, 1, 0, 0, 0, 2, 0, 0, 0, 4, 3, 2, 1};
    EXPECT_EQ(0, std::memcmp(bytes, head, sizeof(head)));
    EXPECT_EQ(std::string(reinterpret_cast<char*>(bytes + 16)), "Cardiac");
    // The title takes 32 bytes from offset 16, so region slot i starts at 48 + 32 * i: 48, 80, and
    // 112 for the first unused one.
    EXPECT_EQ(std::string(reinterpret_cast<char*>(bytes + 48)), "RegionA");
    EXPECT_EQ(std::string(reinterpret_cast<char*>(bytes + 80)), "RegionB");
    EXPECT_EQ(bytes[112], 0);
}

TEST(PresetHeaderTest, TextsAreCutToTheirFieldsAndListsToThirtyTwoSlots)
{
    ScopedPresetHost host;
    const std::string long_name(40, 'n');
    UPresetHeader header(1, std::string(40, 't'), 0);
    // A text of 32 characters fills its field and leaves no room for a terminator, so reading it
    // back must stop at the field width.
    EXPECT_EQ(header.GetTitle(), std::string(32, 't'));

    std::vector<std::string> names(40, "r");
    // Forty names are offered for 32 slots; the last eight are dropped.
    names[0] = long_name;
    header.SetRegionList(names);
    const std::vector<std::string> got = header.GetRegionList();
    ASSERT_EQ(got.size(), 32u);
    EXPECT_EQ(got[0], std::string(32, 'n'));
    EXPECT_EQ(got[31], "r");

    // A shorter list leaves the later slots as they were.
    header.SetRegionList({"a"});
    EXPECT_EQ(header.GetRegionList().size(), 32u);
    EXPECT_EQ(header.GetRegionList()[0], "a");
}

TEST(PresetHeaderTest, SetDataStopsAtTheFirstEmptySlotAndBoundsUnterminatedTexts)
{
    ScopedPresetHost host;
    UPresetHeaderData data;
    std::memset(&data, 'x', sizeof(data)); // no terminator anywhere
    // The numbers are set after the fill, which would otherwise leave them as runs of the letter
    // x.
    data.nSize = 1081;
    data.nVersion = 1;
    data.nType = 2;
    data.nLaw = 9;
    // Slot 1 ends the list although slots 2 and up still hold text, so one region is read.
    std::memset(data.szRegions[1], 0, sizeof(data.szRegions[1]));
    UPresetHeader header;
    header.SetData(data);
    EXPECT_EQ(header.GetTitle(), std::string(32, 'x'));
    ASSERT_EQ(header.GetRegionList().size(), 1u);
    EXPECT_EQ(header.GetRegionList()[0], std::string(32, 'x'));
    EXPECT_EQ(header.GetLaw(), 9);

    // Slot 0 empty: no list, whatever later slots hold.
    std::memset(data.szRegions[0], 0, sizeof(data.szRegions[0]));
    UPresetHeader second;
    second.SetData(data);
    EXPECT_TRUE(second.GetRegionList().empty());
    // Slots behind the first empty one are not taken over, so the text in slot 2 of the input does
    // not reappear in the output.
    EXPECT_EQ(second.GetData().szRegions[2][0], 0);
}

TEST(PresetHeaderTest, EqualityComparesSizeVersionTypeAndTitleOnly)
{
    ScopedPresetHost host;
    // Two headers of the same kind that differ in their law still count as equal.
    UPresetAllHeader expected;
    UPresetAllHeader other_law(5);
    EXPECT_TRUE(expected == other_law);

    UPresetRegionHeader with_regions("M");
    with_regions.SetRegionList({"A"});
    EXPECT_TRUE(with_regions == UPresetRegionHeader("M"));
    // This pair differs in the title alone, the next one in the type alone.
    EXPECT_FALSE(UPresetModuleHeader("M") == UPresetModuleHeader("N"));
    EXPECT_FALSE(UPresetModuleHeader("M") == UPresetRegionHeader("M"));

    UPresetAllHeader newer;
    newer.SetVersion(2);
    EXPECT_FALSE(newer == expected);
    UPresetAllHeader bigger;
    bigger.SetSize(1082);
    EXPECT_FALSE(bigger == expected);

    // Copies carry the regions too.
    UPresetHeader copy = with_regions;
    EXPECT_EQ(copy.GetRegionList(), std::vector<std::string>{"A"});
}
} // namespace
