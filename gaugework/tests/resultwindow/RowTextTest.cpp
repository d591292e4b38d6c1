// The texts a group panel writes into its rows: names from the item text
// and its qualifier terms, value texts by value type with units, digits,
// status marks and valid ranges, and the extra rows of obstetric items.

#include "ResultWindowFixture.h"
#include "ScriptedDefinitionSuite.h"
#include "TextTableRows.h"

#include "NLSTranslate.h"
#include "UAssignedResultWindow.h"
#include "UButton.h"
#include "UCheckListValue.h"
#include "UColorChangableWidget.h"
#include "UMeasThyroidQualModify.h"
#include "UOBDataValue.h"
#include "UResultGroupPanel.h"
#include "UResultRow.h"
#include "UStrConvertor.h"

#include <cstdlib>
#include <limits>
#include <sstream>

using namespace result_window_test;

namespace
{
// The obstetric formula service as the fetal-weight rows ask it.
class FakeObFormulaService : public UObject
{
public:
    FakeObFormulaService() : UObject(nullptr, 2475) {}
    void HandleSyncMessage(UMessage* p_msg) override
    {
        // Message 26425 asks for the mode in which fetal weights are shown. Other messages leave
        // the result untouched.
        if (p_msg->Message == 26425)
            p_msg->Result = nMode;
    }
    // In the cases below, 0 gives fetal weights in kilograms and 1 gives them in pounds and
    // ounces.
    int nMode = 0;
};

class RowTextTest : public ResultWindowTest
{
protected:
    // The rows look items up in the definitions, which are loaded once for the whole suite and not
    // for each test.
    static void SetUpTestSuite() { meas_test::ScriptedDefinitionSuite::Start("definition/resultwindow-items.sql"); }
    static void TearDownTestSuite() { meas_test::ScriptedDefinitionSuite::Stop(); }

    void SetUp() override
    {
        ResultWindowTest::SetUp();
        m_pWindow = new UAssignedResultWindow(m_pScreen->GetSysLayer(), 0, 0);
        // The panel is made directly for group id 9 and not by the window's handling of published
        // groups, so the fixture owns it and deletes it, before the window it was built on.
        m_pPanel = new UAssignedResultGroupPanel(m_pWindow, 9);
    }
    void TearDown() override
    {
        delete m_pPanel;
        delete m_pWindow;
        // The translation table and the registered thyroid ids are global. If they stayed, a later
        // test would get translated captions or an added "Lobe" in its names.
        NLSResetForTesting();
        UMeasThyroidQualModify::ResetForTesting();
        ResultWindowTest::TearDown();
    }

    // Shows the one item in the panel, as a published group does.
    std::vector<UResultRow*> Show(const UMeasResultItem& item)
    {
        // The group has the id the panel was built for and holds just this item. The pointers
        // returned are the panel's own rows, so the caller must not delete them.
        UMeasResultGroup group = Group(9, 0);
        group.m_vecItem.push_back(item);
        m_pPanel->ApplyGroup(group);
        return m_pPanel->Rows();
    }
    static std::string Name(const UResultRow* p_row)
    {
        const char* sz = p_row->GetNameLabel()->GetCaption();
        // A label without text may return null. It is turned into an empty string, so the tests
        // treat "no caption" and "empty caption" alike.
        return sz != nullptr ? sz : "";
    }
    static std::string Value(const UResultRow* p_row)
    {
        const char* sz = p_row->GetValueLabel()->GetCaption();
        return sz != nullptr ? sz : "";
    }

    UAssignedResultWindow* m_pWindow = nullptr;
    UAssignedResultGroupPanel* m_pPanel = nullptr;
};

// Builds a value from the kind letter and text of a table row. The object is new and is handed to
// the item through SetValue. An unknown kind fails the test and gives null.
UMeasValue* ValueOfKind(const std::string& str_kind, const std::string& str_value)
{
    if (str_kind == "F")
        return new UFloatMeasValue(std::strtof(str_value.c_str(), nullptr));
    if (str_kind == "I")
        return new UIntMeasValue(std::atoi(str_value.c_str()));
    if (str_kind == "S")
        return new UStrMeasValue(str_value);
    if (str_kind == "H")
    {
        // This kind needs two numbers with a comma between them: "72,3" gives 72 and 3, the second
        // one narrowed to 16 bits.
        const size_t n_comma = str_value.find(',');
        return new UHRValueMeasValue(static_cast<int>(std::strtol(str_value.substr(0, n_comma).c_str(), nullptr, 10)),
                                     static_cast<int16_t>(std::atoi(str_value.substr(n_comma + 1).c_str())));
    }
    ADD_FAILURE() << "unknown kind " << str_kind;
    return nullptr;
}

// Reads blank-separated pairs of the form id:value, so "12:14 1:1" becomes {12, 14} and {1, 1} in
// that order. An empty text gives no terms.
std::vector<UMeasResultItemProperty> Terms(const std::string& str_terms)
{
    std::vector<UMeasResultItemProperty> terms;
    std::stringstream ss(str_terms);
    std::string str_term;
    while (ss >> str_term)
    {
        const size_t n_colon = str_term.find(':');
        terms.push_back({std::atoi(str_term.substr(0, n_colon).c_str()), std::atoi(str_term.substr(n_colon + 1).c_str())});
    }
    return terms;
}

// Splits at white space, so a report text given in the table must not contain a blank. An empty
// field means that no report is expected.
std::vector<std::string> Words(const std::string& str_text)
{
    std::vector<std::string> words;
    std::stringstream ss(str_text);
    std::string str_word;
    while (ss >> str_word)
        words.push_back(str_word);
    return words;
}

// The cases of the script's table (data/resultwindow/row_texts.py).
TEST_F(RowTextTest, SingleRowTextsFollowTheDisplayRules)
{
    const auto rows = text_table::ReadRows(std::string(TEST_DATA_DIR) + "/resultwindow/row-texts.tsv", 16);
    // Guards against a table that is empty or cut short, with which the loop would pass after
    // checking little or nothing.
    ASSERT_GE(rows.size(), 40u);
    for (const text_table::Row& row : rows)
    {
        SCOPED_TRACE(row.strLine);
        const std::vector<std::string>& f = row.vecFields;
        // Both settings have to be in place before Show, because the panel works out the texts
        // while it applies the group.
        m_pAccessor->bVelocityABS = f[11] == "1";
        m_pImg->nSWEIElasType = std::atoi(f[12].c_str());
        UMeasResultItem item;
        item.SetKey(3951, std::atoi(f[3].c_str()));
        item.m_bValid = true;
        item.SetValue(ValueOfKind(f[0], f[1]));
        item.m_nUnit = std::atoi(f[2].c_str());
        item.m_nValueRangeTag = std::atoi(f[4].c_str());
        item.m_validRange.m_nFlag = std::atoi(f[5].c_str());
        item.m_validRange.m_fMin = std::strtof(f[6].c_str(), nullptr);
        item.m_validRange.m_fMax = std::strtof(f[7].c_str(), nullptr);
        item.m_validRange.m_nUnit = std::atoi(f[8].c_str());
        item.m_vecProperty = Terms(f[9]);
        item.SetName(f[10].c_str());

        const std::vector<UResultRow*> shown = Show(item);
        ASSERT_EQ(shown.size(), 1u);
        // Fields 0 to 12 describe the item and the settings. The last three hold what is expected:
        // the name, the value text and the reports.
        EXPECT_EQ(Name(shown[0]), f[13]);
        EXPECT_EQ(Value(shown[0]), f[14]);
        TakeReports(Words(f[15]));
        // The next case starts from an empty panel.
        m_pPanel->ApplyGroup(Group(9, 0));
    }
}

TEST_F(RowTextTest, ListItemsNameOneRowPerPart)
{
    UMeasResultItem item;
    item.SetKey(3951, 999);
    item.m_bValid = true;
    // The commas split the name into one caption per row. The item is a single one, and the three
    // strings of its value do not appear in the value labels.
    item.SetName("Left,Mid,Right");
    item.SetValue(new UMultiStrMeasValue({"x", "y", "z"}));
    const std::vector<UResultRow*> rows = Show(item);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(Name(rows[0]), "Left");
    EXPECT_EQ(Name(rows[1]), "Mid");
    EXPECT_EQ(Name(rows[2]), "Right");
    for (UResultRow* p_row : rows)
        EXPECT_EQ(Value(p_row), "");
}

TEST_F(RowTextTest, ChecklistsAndDatesUseTheirTexts)
{
    UMeasResultItem item;
    item.SetKey(3951, 999);
    item.m_bValid = true;
    item.m_nUnit = 13000;
    item.SetName("Check");
    // The two flags are combined in one value, and their texts come out joined by a blank. Unit
    // 13000 adds no unit text.
    item.SetValue(new UCheckListValue(UCheckListValue::CHECKLIST_NA | UCheckListValue::CHECKLIST_SP));
    EXPECT_EQ(Value(Show(item)[0]), "NA Sp");

    item.SetValue(new UDateMeasValue(UDate(2024, 3, 5)));
    char sz_date[64] = {};
    // The expected text comes from the same converter, so the test does not fix the exact layout
    // of a date. The search for 2024 makes sure that the shared result is not empty and has a
    // four-digit year.
    UStrConvertor::BuildDate(UDate(2024, 3, 5), sz_date, DATE_STR_YEAR4, ULocale::SLASH_SEPARATOR);
    const std::string str_value = Value(Show(item)[0]);
    EXPECT_EQ(str_value, sz_date);
    EXPECT_NE(str_value.find("2024"), std::string::npos);
}

TEST_F(RowTextTest, ThyroidPositionsShowTheirLobesAndAnIMTItemOnlyItsText)
{
    UMeasResultItem item = FloatItem(3951, 999, 1.0f);
    item.SetName("Vol");
    // The side term stands second here but comes first in the name: {1, 1} gives "Lt", {12, 14}
    // gives "Right", and the item text follows.
    item.m_vecProperty = {{12, 14}, {1, 1}};
    EXPECT_EQ(Name(Show(item)[0]), "Lt Right Vol");

    // Registering the item id is what adds "Lobe" after the position. The terms and the item name
    // are the same as before.
    UMeasThyroidQualModify::RegisterThyroidId(999);
    m_pPanel->ApplyGroup(Group(9, 0));
    EXPECT_EQ(Name(Show(item)[0]), "Lt Right Lobe Vol");

    UMeasResultItem imt = FloatItem(3952, 998, 1.0f);
    imt.SetName("IMT");
    // For operation 3952 the terms stay out of the row name, although {1, 1} gave "Lt" for the
    // item above.
    imt.m_vecProperty = {{1, 1}, {0, 1}};
    m_pPanel->ApplyGroup(Group(9, 0));
    EXPECT_EQ(Name(Show(imt)[0]), "IMT");
}

TEST_F(RowTextTest, LabelsChangeOnlyWhenTheirTextsDifferIgnoringCase)
{
    UResultRow row(m_pPanel, 0, "3951_999");
    UResultGroupPanel::SetValueText(&row, "ABC");
    // The texts differ in case alone, so the label keeps "ABC". A change of nothing but capital
    // letters does not reach the screen.
    UResultGroupPanel::SetValueText(&row, "abc");
    EXPECT_EQ(Value(&row), "ABC");
    UResultGroupPanel::SetValueText(&row, "abd");
    EXPECT_EQ(Value(&row), "abd");
    // A null text leaves the label as it is and is reported; it does not clear the label.
    UResultGroupPanel::SetValueText(&row, nullptr);
    EXPECT_EQ(Value(&row), "abd");
    TakeReports({"p_value"});
}

// Texts longer than the old fixed buffers come out whole; names keep their
// 1023-character limit and qualifier parts their 31 characters.
TEST_F(RowTextTest, LongTextsAreKeptAndLongNamesAndPartsCut)
{
    const std::string str_long(300, 'v');
    UMeasResultItem item;
    item.SetKey(3951, 999);
    item.m_bValid = true;
    item.m_nUnit = 13000;
    item.SetName("Note");
    item.SetValue(new UStrMeasValue(str_long));
    item.m_nValueRangeTag = 1;
    // The range makes the value 1.00 cm to 2.00 cm, unit 3001 being written as cm. With the tag
    // set to 1, a star and the range in brackets follow the 300 characters.
    item.m_validRange = {1, false, 1.0f, 2.0f, 3001};
    EXPECT_EQ(Value(Show(item)[0]), str_long + "* (1.00 cm~2.00 cm)");

    // A translated caption of 40 characters.
    const std::string str_caption(40, 'q');
    // The block is a list of key and translation, each ended by a zero character. The zeros are
    // added as single characters and the size is passed along, since code that stops at the first
    // zero would see just "Far".
    std::string str_block = std::string("Far") + '\0' + str_caption + '\0';
    NLSSetup(str_block.data(), static_cast<unsigned>(str_block.size()));
    UMeasResultItem named = FloatItem(3951, 999, 1.0f);
    named.SetName("Dist");
    named.m_vecProperty = {{2, 1}};
    m_pPanel->ApplyGroup(Group(9, 0));
    // The part is cut to 31 of its 40 characters, with one report, and the item name still follows
    // in full.
    EXPECT_EQ(Name(Show(named)[0]), std::string(31, 'q') + " Dist");
    TakeReports({"src_len + dst_len < (n_len -1)"});

    UMeasResultItem huge = FloatItem(3951, 999, 1.0f);
    huge.SetName(std::string(1100, 'n').c_str());
    huge.m_vecProperty = {{1, 2}, {0, 1}};
    m_pPanel->ApplyGroup(Group(9, 0));
    const std::string str_name = Name(Show(huge)[0]);
    // "Rt " takes 3 of the 1023 characters, which leaves room for 1020 of the 1100 letters.
    EXPECT_EQ(str_name.size(), 1023u);
    EXPECT_EQ(str_name.substr(0, 4), "Rt n");
    // The base name was cut; the fetus part found no room.
    TakeReports({"src_len + dst_len < (NAME_LEN-1)", "src_len + dst_len < (NAME_LEN-1)"});
}

struct ObCase
{
    const char* szLabel;
    int32_t nItem;
    int32_t nUnit;
    float fInner;
    // The first number is the age in days: 40 is 5 * 7 + 5, shown as 5w5d. The second selects the
    // display: 0 shows the age, 1 shows OOR, and 2 hides the row.
    UOBGaData ga;
    bool bEdd;
    // The first number is the deviation in grams. The third selects the display: 0 shows it, 1
    // shows a question mark, and 2 hides the row.
    UOBSdData efwSd;
    UOBPercentData percent;
    int nMode;
    // Expected: main row's value and shown, SD row, GA row, EDD row.
    const char* szMain;
    bool bMainShown;
    const char* szSd; // null: hidden
    const char* szGaName;
    const char* szGa; // null: hidden
    const char* szEddName;
};

TEST_F(RowTextTest, ObstetricItemsFillTheirSdGaAndEddRows)
{
    // In "\x06" "0.12kg" the literal is split on purpose: a hex escape takes in the hex digits
    // that follow it, so in one piece the 0 would become part of the character. In pounds, 1500 g
    // is 52.9 oz, and 3 * 16 = 48 leaves 4.9 oz.
    const ObCase cases[] = {
        {"GA weeks and days", 999, 3001, 2.5f, {40, 0}, true, {0, 0, 2}, {0, 0, 1, 0}, 0, "2.50 cm", true, nullptr,
         "GA", "5w5d", "EDD"},
        {"GA out of range", 999, 3001, 2.5f, {40, 1}, true, {0, 0, 2}, {0, 0, 1, 0}, 0, "2.50 cm", true, nullptr,
         "GA", "OOR", "EDD"},
        {"GA hidden, EDD absent", 999, 3001, 2.5f, {40, 2}, false, {0, 0, 2}, {0, 0, 1, 0}, 0, "2.50 cm", true,
         nullptr, "", nullptr, nullptr},
        {"percentile", 999, 3001, 2.5f, {40, 2}, false, {0, 0, 2}, {45.0f, 0, 0, 0}, 0, "2.50 cm 45%", true, nullptr,
         "", nullptr, nullptr},
        {"percentile too small", 999, 3001, 2.5f, {40, 2}, false, {0, 0, 2}, {0.005f, 0, 0, 0}, 0, "2.50 cm", true,
         nullptr, "", nullptr, nullptr},
        {"fetal weight in grams", 100034, 8001, 1500.0f, {40, 2}, false, {120.0f, 0, 0}, {0, 0, 1, 0}, 0, "1.50kg",
         true, "\x06" "0.12kg", "", nullptr, nullptr},
        {"fetal weight, deviation unknown", 100034, 8001, 1500.0f, {40, 2}, false, {120.0f, 0, 1}, {0, 0, 1, 0}, 0,
         "1.50kg", true, "?", "", nullptr, nullptr},
        {"fetal weight in pounds", 100034, 8001, 1500.0f, {40, 2}, false, {120.0f, 0, 2}, {0, 0, 1, 0}, 1,
         "3lbs 4.9oz", true, nullptr, "", nullptr, nullptr},
        {"dog HD&BD", 120005, 3001, 2.5f, {40, 0}, true, {0, 0, 2}, {0, 0, 1, 0}, 0, "2.50 cm", false, nullptr,
         "GA(Dog HD&BD)", "5w5d", "EDD(Dog HD&BD)"},
    };
    FakeObFormulaService service;
    for (const ObCase& c : cases)
    {
        SCOPED_TRACE(c.szLabel);
        // The mode is set before the item is shown, because the panel asks the service for it
        // while filling the rows.
        service.nMode = c.nMode;
        UOBEddData edd;
        edd.date = UDate(2025, 1, 20);
        edd.bAbsent = !c.bEdd;
        auto* p_value = new UOBDataValue();
        const UFloatMeasValue inner(c.fInner);
        p_value->SetValue(&inner, c.ga, edd, UOBSdData{}, c.efwSd, c.percent);
        UMeasResultItem item;
        item.SetKey(3951, c.nItem);
        item.m_bValid = true;
        item.m_nUnit = c.nUnit;
        item.SetName("Ob");
        item.SetValue(p_value);

        m_pPanel->ApplyGroup(Group(9, 0));
        const std::vector<UResultRow*> rows = Show(item);
        // An obstetric item has four rows in a fixed order: value, SD, GA and EDD. Parts that do
        // not apply are hidden and not left out, so the indexes below hold for each case.
        ASSERT_EQ(rows.size(), 4u);
        EXPECT_EQ(Value(rows[0]), c.szMain);
        // For item 120005 the main row is hidden although its text is written. The GA and EDD rows
        // then carry the item's own label in their names.
        EXPECT_EQ(rows[0]->GetCanBeVisible(), c.bMainShown);
        EXPECT_EQ(rows[1]->GetCanBeVisible(), c.szSd != nullptr);
        if (c.szSd != nullptr)
        {
            EXPECT_EQ(Name(rows[1]), "SD");
            EXPECT_EQ(Value(rows[1]), c.szSd);
        }
        EXPECT_EQ(rows[2]->GetCanBeVisible(), c.szGa != nullptr);
        if (c.szGa != nullptr)
        {
            EXPECT_EQ(Name(rows[2]), c.szGaName);
            EXPECT_EQ(Value(rows[2]), c.szGa);
        }
        // The GA and EDD rows let the mouse through in the hidden cases too, so this is checked
        // outside the conditions.
        EXPECT_TRUE(rows[2]->GetMouseTransparent());
        EXPECT_EQ(rows[3]->GetCanBeVisible(), c.szEddName != nullptr);
        if (c.szEddName != nullptr)
        {
            EXPECT_EQ(Name(rows[3]), c.szEddName);
            EXPECT_NE(Value(rows[3]).find("2025"), std::string::npos);
        }
        EXPECT_TRUE(rows[3]->GetMouseTransparent());
    }
}

TEST_F(RowTextTest, TheFirstUnmarkedItemMakesTheTitleBarReachableForGood)
{
    UButton* p_title = m_pWindow->GetTitleBar();
    // A new window starts with a title bar that lets the mouse through. The test relies on this to
    // see the first change.
    ASSERT_TRUE(p_title->GetMouseTransparent());
    UMeasResultItem item = FloatItem(3951, 999, 1.0f);
    item.m_bTemporary = true;
    EXPECT_TRUE(Show(item)[0]->GetMouseTransparent());
    EXPECT_TRUE(p_title->GetMouseTransparent());
    EXPECT_TRUE(m_pPanel->GetMouseThroughState());

    // One item that is not temporary makes its row, the title bar and the panel reachable in the
    // same call.
    item.m_bTemporary = false;
    EXPECT_FALSE(Show(item)[0]->GetMouseTransparent());
    EXPECT_FALSE(p_title->GetMouseTransparent());
    EXPECT_FALSE(m_pPanel->GetMouseThroughState());

    // The way back does not exist for the panel: a temporary item shown later does not make it let
    // the mouse through again.
    item.m_bTemporary = true;
    Show(item);
    EXPECT_FALSE(m_pPanel->GetMouseThroughState());
}

TEST_F(RowTextTest, AnObstetricValueWithoutItsInnerValueIsReported)
{
    // SetValue is not called on this value, so it holds no inner measurement. The four rows are
    // made all the same, the main one stays empty, and one report is raised.
    auto* p_value = new UOBDataValue();
    UMeasResultItem item;
    item.SetKey(3951, 999);
    item.m_bValid = true;
    item.m_nUnit = 3001;
    item.SetName("Ob");
    item.SetValue(p_value);
    const std::vector<UResultRow*> rows = Show(item);
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(Value(rows[0]), "");
    TakeReports({"ob_value"});
}
} // namespace
