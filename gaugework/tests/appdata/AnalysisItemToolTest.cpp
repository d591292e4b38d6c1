// The breast and thyroid lexicon tables: their contents, the display texts
// of stored breast values, and translation when the tables are first built.

#include "ScopedAssertRecorder.h"
#include "ScopedNlsTable.h"
#include "UBreastAnalysisItemTool.h"
#include "UThyroidAnalysisItemTool.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace
{
// An NLS block of (source, translation) pairs, each text zero-terminated.
std::string LexiconNlsBlock(const std::vector<std::pair<std::string, std::string>>& vec_pairs)
{
    // The pair ("Shape", "Form") becomes Shape, a zero, Form, a zero: 5 + 1 + 4 + 1 = 11 bytes.
    // The block has zeros inside, so its length must be taken from size() and not from a search
    // for the first zero.
    std::string str_block;
    for (const auto& [str_source, str_translation] : vec_pairs)
    {
        str_block += str_source;
        str_block.push_back('\0');
        str_block += str_translation;
        str_block.push_back('\0');
    }
    return str_block;
}
} // namespace

// Pins the sizes of the breast tables and samples their entries. An id can have a name without
// having an item or a title, so the three tables are checked separately.
TEST(BreastAnalysisItemToolTest, TablesHoldTheLexiconEntriesTitlesAndNames)
{
    ScopedNlsTable nls;
    const UBreastAnalysisItemTool* p_tool = UBreastAnalysisItemTool::GetInstance();
    ASSERT_EQ(p_tool, UBreastAnalysisItemTool::GetInstance());
    const auto& items = p_tool->GetItems();
    EXPECT_EQ(items.size(), 37u);
    int n_birads = 0;
    // Each entry repeats its key as nId, and the two must agree. The loop also counts the ids from
    // 9030 on; with 23 of those, 14 of the 37 items lie below.
    for (const auto& [n_id, item] : items)
    {
        EXPECT_EQ(item.nId, n_id);
        n_birads += n_id >= 9030 ? 1 : 0;
    }
    EXPECT_EQ(n_birads, 23);
    // These ids have a name but no item entry, so looking them up among the items must find
    // nothing.
    for (int32_t n_id : {9033, 9037, 9039, 9048, 9050, 9051, 9057, 9058, 9061, 9062, 9063})
    {
        EXPECT_EQ(items.count(n_id), 0u) << n_id;
        EXPECT_EQ(p_tool->GetNames().count(n_id), 1u) << n_id;
    }
    EXPECT_EQ(p_tool->GetNames().size(), 53u);
    EXPECT_EQ(p_tool->GetTitles().size(), 22u);

    // The caption and the name of an item are separate texts and may differ, as here. An item may
    // also have no value captions at all and still have an entry.
    const UAnalysisItemDesc& mass = items.at(9034);
    EXPECT_EQ(mass.strCaption, "Mass in || on skin");
    EXPECT_EQ(mass.strName, "Mass");
    EXPECT_TRUE(mass.vecValues.empty());
    EXPECT_EQ(items.at(9036).strName, "Lymphnodes");
    EXPECT_EQ(items.at(9047).vecValues,
              (std::vector<std::string>{"Anechoic", "Hyperechoic", "Complex cystic and solid", "Hypoechoic",
                                        "Isoechoic", "Heterogeneous"}));
    EXPECT_EQ(items.at(9006).vecValues.front(), "No#02");
    EXPECT_EQ(items.at(9013).strName, "Assessment");

    EXPECT_STREQ(p_tool->GetTitle(9113), "Associated features");
    // The number of a mass is its id less 9101: 9102 gives Mass1 and 9111 gives Mass10.
    EXPECT_STREQ(p_tool->GetTitle(9102), "Mass1");
    EXPECT_STREQ(p_tool->GetTitle(9111), "Mass10");
    // An id without a title yields a null pointer, not an empty text, even though 9050 is present
    // among the names with an empty name.
    EXPECT_EQ(p_tool->GetTitle(9050), nullptr);
    EXPECT_EQ(p_tool->GetNames().at(9050), "");
    EXPECT_EQ(p_tool->GetNames().at(9115), "Speical Case Lymph");
    EXPECT_EQ(p_tool->GetNames().at(9111), "Mass10");
}

// Feeds stored values through GetItemValueText, where numbers stand for positions in the item's
// caption list and the separators are kept: "2;0" gives caption 2, the semicolon, then caption 0.
TEST(BreastAnalysisItemToolTest, StoredValueTextsBecomeTheirCaptions)
{
    ScopedNlsTable nls;
    ScopedAssertRecorder asserts;
    const UBreastAnalysisItemTool* p_tool = UBreastAnalysisItemTool::GetInstance();
    // 1020 + 1 + 3 = 1024 characters, one more than the row of z below. This text must come back
    // with its newline intact, while the short text for the same item 9013 has its newlines turned
    // into spaces.
    const std::string str_long = std::string(1020, 'x') + "\nyyy";
    struct Case
    {
        int32_t nItem;
        std::string strStored;
        std::string strShown;
    };
    // In the form "0(2,3)" the numbers inside the brackets index the same list as the one before
    // them: for item 9004 that is Uniform, then Anechoic and Isoechoic. Item 9010 shows both
    // captions for "1," just as it does for "0,1".
    const Case cases[] = {
        {9001, "2;0", "Smooth;Sharp"},
        {9001, "3", "Spiculated,angulated"},
        {9004, "0(2,3)", "Uniform(Anechoic,Isoechoic)"},
        {9004, "5", "Hypoechoic"},
        {9005, "1;2", "Enhancement;Shadowing"},
        {9005, "3", "Side shadow"},
        {9006, "2(1)", "Abundant(Little)"},
        {9006, "0", "No#02"},
        {9010, "0", "Macrocalcifications"},
        {9010, "1", "Microcalcifications"},
        {9010, "0,1", "Macrocalcifications,Microcalcifications"},
        {9010, "1,", "Macrocalcifications,Microcalcifications"},
        {9013, "two\nlines\n", "two lines "},
        {9013, std::string(1023, 'z'), std::string(1023, 'z')},
        {9013, str_long, str_long},
        {9044, "2", "Irregular"},
        {9060, "abc", "Soft"},
        // Indexes beyond the captions show as empty captions.
        {9044, "3", ""},
        {9044, "-1", ""},
        {9031, "0", ""},
        {9001, "1;7", "Indistinct;"},
        {9006, "9(1)", "(Little)"},
        {9004, "1(0,40)", "Nonuniform(Uniform,)"},
    };
    for (const Case& c : cases)
    {
        // Names the failing row; the stored text is cut to 20 characters to keep the long rows out
        // of the message.
        SCOPED_TRACE(std::to_string(c.nItem) + " " + c.strStored.substr(0, 20));
        std::string str_text = c.strStored;
        // The text is replaced in place, so the call works on a copy of the stored value.
        p_tool->GetItemValueText(c.nItem, str_text);
        EXPECT_EQ(str_text, c.strShown);
    }
    // An index outside the captions is thus not reported as an error. This has to be checked
    // before the next call, which does cause a report.
    EXPECT_EQ(asserts.Count(), 0u);

    // An item without an entry is reported and its text left alone.
    std::string str_text = "2";
    p_tool->GetItemValueText(9033, str_text);
    EXPECT_EQ(str_text, "2");
    // Comparing the whole list shows that there was exactly one report.
    EXPECT_EQ(asserts.Reported(), std::vector<std::string>{"pItem"});
}

// A value code alone determines both the result item and the text, so the expected list is indexed
// by the code: code 8 is the ninth row, item 105 with "Wider-than-tall".
TEST(ThyroidAnalysisItemToolTest, ValueCodesGiveTheirResultItemCodeAndText)
{
    ScopedNlsTable nls;
    const UThyroidAnalysisItemTool* p_tool = UThyroidAnalysisItemTool::GetInstance();
    // The item codes do not rise with the value codes: the two rows of 105 are codes 8 and 9,
    // ahead of 103 and 104.
    const std::vector<std::pair<int32_t, std::string>> expected = {
        {101, "Cystic or almost completely cystic"},
        {101, "Spongiform"},
        {101, "Mixed cystic and solid"},
        {101, "Solid or almost completely solid"},
        {102, "Anechoic"},
        {102, "Hyperechoic or isoechoic"},
        {102, "Hypoechoic"},
        {102, "Very hypoechoic"},
        {105, "Wider-than-tall"},
        {105, "Taller-than-wide"},
        {103, "Smooth"},
        {103, "Ill-defined"},
        {103, "Lobulated or irregular"},
        {103, "Extra-thyroidal extension"},
        {104, "None or large comet-tail artifacts"},
        {104, "Macrocalcifications"},
        {104, "Peripheral (rim) calcifications"},
        {104, "Punctate echogenic foci"},
    };
    for (int32_t n_code = 0; n_code < 18; ++n_code)
        EXPECT_EQ(p_tool->GetValueInfo(n_code), expected[static_cast<size_t>(n_code)]) << n_code;
    // One below the range, one above it, and 9550, which is an item id and not a value code.
    // Unknown codes give item -1 with an empty text.
    for (int32_t n_code : {-1, 18, 9550})
        EXPECT_EQ(p_tool->GetValueInfo(n_code), UThyroidAnalysisItemTool::ValueInfo(-1, "")) << n_code;
    EXPECT_EQ(p_tool->GetValueTexts().size(), 18u);
}

// Pins the thyroid tables, in which the names cover both the items and the titles.
TEST(ThyroidAnalysisItemToolTest, TablesHoldTheLexiconItemsTitlesAndNames)
{
    ScopedNlsTable nls;
    const UThyroidAnalysisItemTool* p_tool = UThyroidAnalysisItemTool::GetInstance();
    const auto& items = p_tool->GetItems();
    ASSERT_EQ(items.size(), 5u);
    // The category has no entry among the items, although it has an item constant like the others.
    EXPECT_EQ(items.count(THYROID_ANAYLSIS_CATEGORY), 0u);
    const UAnalysisItemDesc& foci = items.at(THYROID_ANAYLSIS_ECHOGENIC_FOCI);
    EXPECT_EQ(foci.strCaption, "Echogenic Foci");
    EXPECT_EQ(foci.strName, "Echogenic Foci");
    EXPECT_EQ(foci.vecValues.size(), 4u);
    EXPECT_EQ(items.at(THYROID_ANAYLSIS_SHAPE).vecValues,
              (std::vector<std::string>{"Wider-than-tall", "Taller-than-wide"}));
    EXPECT_EQ(p_tool->GetNames().at(9550), "Composition");
    EXPECT_EQ(p_tool->GetNames().at(9500), "Left Thyroid");
    // The number of a nodule is its id less 9502: 9512 gives NODULE10 and 9503 gives NODULE1.
    EXPECT_EQ(p_tool->GetNames().at(9512), "NODULE10");
    // One name for each of the 5 items and one for each of the 16 titles.
    EXPECT_EQ(p_tool->GetNames().size(), 5u + 16u);
    EXPECT_EQ(p_tool->GetTitles().size(), 16u);
    // The title text carries the suffix "#02", which the matching names do without, as "Left
    // Thyroid" for 9500 shows.
    EXPECT_EQ(p_tool->GetTitles().at(9501), "Right Thyroid#02");
    EXPECT_EQ(p_tool->GetTitles().at(9503), "NODULE1");
    EXPECT_EQ(p_tool->GetTitles().at(9515), "Nodule");
    EXPECT_EQ(p_tool->GetTitles().count(9550), 0u);
}

// The tables take the language active at their first use: a fresh process
// installs a table first and checks which texts went through it.
TEST(AnalysisItemToolTranslationTest, TranslatedTextsFollowTheLanguageOfFirstUse)
{
    const std::string str_saved_style = GTEST_FLAG_GET(death_test_style);
    // The threadsafe style starts the test program anew for the child, so the tables are not yet
    // built there. A plain fork would inherit tables that earlier tests had already filled.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // Runs in the child process only. A failed expectation there would not reach the parent's
    // results, so the checks are gathered into one flag that becomes the exit code.
    const auto check = [] {
        const std::string str_block = LexiconNlsBlock({
            {"Associated features", "Begleitbefunde"},
            {"Shape", "Form"},
            {"No#02", "Nein"},
            {"Abundant", "Reichlich"},
            {"Vascularity", "Vaskularisation"},
            {"Macrocalcifications", "Makrokalk"},
            {"Microcalcifications", "Mikrokalk"},
            {"Mass3", "Herd3"},
            {"Wider-than-tall", "Breiter als hoch"},
            {"Composition", "Zusammensetzung"},
            {"Left Thyroid#02", "Linker Lappen"},
            {"NODULE2", "KNOTEN2"},
        });
        // Must come before the first GetInstance of either tool, because the tables take their
        // texts when they are built.
        NLSSetup(str_block.data(), static_cast<unsigned>(str_block.size()));
        const UBreastAnalysisItemTool* p_breast = UBreastAnalysisItemTool::GetInstance();
        const UThyroidAnalysisItemTool* p_thyroid = UThyroidAnalysisItemTool::GetInstance();
        // Caption 2 is "Abundant" and caption 0 is "No#02", so the expected text is
        // "Reichlich(Nein)". The lookup uses the source text with its suffix.
        std::string str_vascularity = "2(0)";
        p_breast->GetItemValueText(9006, str_vascularity);
        std::string str_calcifications = "0,1";
        p_breast->GetItemValueText(9010, str_calcifications);
        // Several checks come in pairs: a text that must be translated next to one that must stay
        // as it is, although the block holds a translation for it. Titles are translated while
        // names keep the source text, and value code 8 is translated while the caption list of
        // item 9552 is not.
        const bool b_ok =
            std::string(p_breast->GetTitle(9113)) == "Begleitbefunde" && std::string(p_breast->GetTitle(9104)) == "Herd3" &&
            p_breast->GetNames().at(9104) == "Mass3" &&
            // The second group is translated, the BI-RADS group is not.
            p_breast->GetItems().at(9000).strCaption == "Form" && p_breast->GetItems().at(9000).strName == "Shape" &&
            p_breast->GetItems().at(9044).strCaption == "Shape" &&
            p_breast->GetItems().at(9056).strCaption == "Vascularity" &&
            p_breast->GetItems().at(9006).strCaption == "Vaskularisation" &&
            str_vascularity == "Reichlich(Nein)" && str_calcifications == "Makrokalk,Mikrokalk" &&
            p_thyroid->GetValueInfo(8) == UThyroidAnalysisItemTool::ValueInfo(105, "Breiter als hoch") &&
            p_thyroid->GetItems().at(9552).vecValues.front() == "Wider-than-tall" &&
            p_thyroid->GetItems().at(9550).strCaption == "Composition" &&
            p_thyroid->GetTitles().at(9500) == "Linker Lappen" && p_thyroid->GetNames().at(9500) == "Left Thyroid" &&
            p_thyroid->GetTitles().at(9504) == "KNOTEN2" && p_thyroid->GetNames().at(9504) == "NODULE2";
        NLSResetForTesting();
        // Ends the child at once, without running static destructors, so that nothing but the flag
        // decides the exit code.
        std::_Exit(b_ok ? 0 : 1);
    };
    EXPECT_EXIT(check(), ::testing::ExitedWithCode(0), "");
    // The style is a global flag of the test program, so it is put back for the tests that follow.
    GTEST_FLAG_SET(death_test_style, str_saved_style);
}
