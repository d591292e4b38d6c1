/*
 * Runs the label configuration parser on the shipped XML file, on small files written to a
 * temporary folder, and on no file at all. ParseStyle fills the process-wide UParamLabelStyle,
 * while ParseMode hands a title and items back through its arguments. A ScopedAssertRecorder
 * collects the conditions the parser reports as failed, so the tests check the reports along with
 * the results. Because the style is shared, the tests use a fixture that puts it back afterwards.
 */
#include "FileTestSupport.h"
#include "ScopedAssertRecorder.h"
#include "UParamGroupConfigParser.h"
#include "UParamLabelStyle.h"

#include <gtest/gtest.h>

namespace {
using Strings = std::vector<std::string>;

// Two levels above the test data folder lies the one that holds resources: from /a/tests/data the
// path becomes /a/resources.
const std::string kShipped = std::filesystem::path(TEST_DATA_DIR).parent_path().parent_path().string() +
                             "/resources/ParamGroupConfig.xml";

// Restores the process-wide style after a test that fills it.
struct StyleKept : ::testing::Test {
    // GoogleTest builds a new fixture for each test, so this copy is taken before the test body
    // can change the style.
    UParamLabelStyle saved = UParamLabelStyle::Instance();
    // TearDown runs even when a failed ASSERT leaves the body early, so the style is still
    // restored.
    void TearDown() override { UParamLabelStyle::Instance() = saved; }
};

// Flattens an item to one string so that a mismatch prints readably. A static item without special
// update gives "Opacity,1,0,s-,O"; a "u" in place of the dash marks special update.
std::string Row(const UParamItem& i)
{
    return i.key + "," + std::to_string(i.row) + "," + std::to_string(i.col) + "," + (i.is_static ? "s" : "-") +
           (i.is_special_update ? "u" : "-") + "," + i.title;
}

TEST_F(StyleKept, TheShippedFileGivesBothModesAndTheStyle)
{
    UParamGroupConfigParser parser(kShipped.c_str());
    ScopedAssertRecorder asserts;
    ASSERT_TRUE(parser.ParseStyle());
    EXPECT_EQ(UParamLabelStyle::Instance().title_param_separator, " ");
    EXPECT_EQ(UParamLabelStyle::Instance().title_height, 18);
    EXPECT_EQ(UParamLabelStyle::Instance().fg_color, 16777215u);
    std::string title;
    std::vector<UParamItem> items;
    ASSERT_TRUE(parser.ParseMode("FinegrainHarmonic", title, items));
    EXPECT_EQ(title, "SR VAVE");
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(Row(items[1]), "Opacity,1,0,s-,O");
    // The same variables go in again: the title is replaced, while the items grow from three to
    // nine.
    ASSERT_TRUE(parser.ParseMode("FinegrainTissue", title, items));
    EXPECT_EQ(title, "Tissue");
    EXPECT_EQ(items.size(), 9u); // appended
    EXPECT_EQ(asserts.Count(), 0u);
}

TEST_F(StyleKept, ConfigurationFiles)
{
    struct Case {
        const char* label;
        std::string xml;
        const char* mode;
        bool found;
        std::string title;
        Strings items;
        Strings asserts;
    };
    // Opens the root element without closing it, so each case that uses it supplies the closing
    // tag.
    const std::string head = R"(<ParamLabelGroup title_param_separator=":" top="1" left="1" right="1" row_gap="1"
        group_gap="1" fg_color="1" bg_color="1" hightlight_fg_color="1" highlight_bg_color="1" mousein_bd_color="1"
        unit_fg_color="1" unit_bg_color="1" title_color="1" title_height="1" param_height="1" sparator_color_fg="1"
        sparator_color_bg="1">)";
    // A flag that is "YES", "maybe" or absent reads as true, and "No" as false. A missing row
    // gives -1 with a report, a missing title an empty string without one. The first of two equal
    // mode names wins, and names must match exactly, including case and blanks. A wrong root name
    // is reported but the mode is still read, whereas XML that is not well-formed yields nothing.
    const Case cases[] = {
        {"good", head + R"(<Mode name="A" title="T"><Param key="Depth" row="2" col="3" is_static="YES"
            is_special_update="No" title="D"/><Other/><Param key="Gain" row="4" col="0" is_static="maybe"/></Mode>
            </ParamLabelGroup>)", "A", true, "T", {"Depth,2,3,s-,D", "Gain,4,0,su,"}, {}},
        {"missing row", head + R"(<Mode name="A" title="T"><Param key="Depth" col="3"/></Mode></ParamLabelGroup>)",
         "A", true, "T", {"Depth,-1,3,su,"}, {"false"}},
        {"first of two modes", head + R"(<Mode name="A" title="one"><Param key="X" row="0" col="0"/></Mode>
            <Mode name="A" title="two"><Param key="Y" row="0" col="0"/></Mode></ParamLabelGroup>)",
         "A", true, "one", {"X,0,0,su,"}, {}},
        {"lower-case mode", head + R"(<mode name="A" title="T"/></ParamLabelGroup>)", "A", false, "kept", {},
         {"find"}},
        {"trailing blank", head + R"(<Mode name="A " title="T"/></ParamLabelGroup>)", "A", false, "kept", {},
         {"find"}},
        {"other root name", R"(<ParamLabelGroupX><Mode name="A" title="T"/></ParamLabelGroupX>)", "A", true, "T", {},
         {"root_name == \"ParamLabelGroup\""}},
        {"not well-formed", head + R"(<Mode name="A" title="T"></ParamLabelGroup>)", "A", false, "kept", {},
         {"result"}},
    };
    for (const Case& c : cases) {
        ScopedTempDir dir;
        WriteWholeFile(dir / "labels.xml", c.xml);
        UParamGroupConfigParser parser((dir / "labels.xml").c_str());
        ScopedAssertRecorder asserts;
        // The preset value shows that a failed ParseMode leaves the caller's title untouched.
        std::string title = "kept";
        std::vector<UParamItem> items;
        EXPECT_EQ(parser.ParseMode(c.mode, title, items), c.found) << c.label;
        EXPECT_EQ(title, c.title) << c.label;
        Strings rows;
        for (const UParamItem& i : items)
            rows.push_back(Row(i));
        EXPECT_EQ(rows, c.items) << c.label;
        EXPECT_EQ(asserts.Reported(), c.asserts) << c.label;
    }
}

TEST_F(StyleKept, StyleAttributesAndTheirDefaults)
{
    ScopedTempDir dir;
    WriteWholeFile(dir / "s.xml", R"(<ParamLabelGroup version="2" top="-3" align_left="NO" param_font="Sans"/>)");
    UParamGroupConfigParser parser((dir / "s.xml").c_str());
    ScopedAssertRecorder asserts;
    ASSERT_TRUE(parser.ParseStyle());
    const UParamLabelStyle& s = UParamLabelStyle::Instance();
    EXPECT_EQ(s.version, "2");
    EXPECT_EQ(s.top, -3);
    EXPECT_EQ(s.left, -1); // absent integer: reported, -1
    EXPECT_FALSE(s.align_left);
    EXPECT_EQ(s.param_font, "Sans");
    // An absent string attribute becomes empty without a report, which is why the count below
    // covers integers only.
    EXPECT_EQ(s.title_param_separator, "");
    EXPECT_EQ(asserts.Count(), 16u); // the seventeen integer attributes but "top"
}

TEST_F(StyleKept, NoFileMakesEveryReadFail)
{
    // Set up ahead of both parsers, so that a report made during construction would be recorded
    // too.
    ScopedAssertRecorder asserts;
    UParamGroupConfigParser none(nullptr);
    EXPECT_FALSE(none.ParseStyle());
    UParamGroupConfigParser missing("/nonexistent/labels.xml");
    std::string title = "kept";
    std::vector<UParamItem> items;
    EXPECT_FALSE(missing.ParseMode("A", title, items));
    EXPECT_EQ(title, "kept");
    // The null path fails its own check before any reading, while the missing file gives the same
    // "result" report as XML that is not well-formed.
    EXPECT_EQ(asserts.Reported(), (Strings{"mFullPathName && strlen(mFullPathName) > 0", "result"}));
}
} // namespace
