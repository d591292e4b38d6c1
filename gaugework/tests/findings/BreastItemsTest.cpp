// Breast analysis items: captions and allowed values, the stored texts of
// every kind of save (read with sqlite3 from MeasAnalysis), the reads with
// and without the edited mark, clearing a mass, and the report rows named
// by temporary ids.

#include "FindingsFixture.h"

#include "NLSTranslate.h"
#include "ScopedAssertRecorder.h"
#include "UBreastAnalysisItemV2.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace
{
using findings_test::BreastQualifier;

// These numbers come back as the ItemId column in the rows that AnalysisRows returns, so 9044 here
// is the 9044 in the expected texts.
constexpr auto kShape = static_cast<BREAST_ANAYLSIS_ITEM>(9044);
constexpr auto kMargin = static_cast<BREAST_ANAYLSIS_ITEM>(9046);
constexpr auto kSkin = static_cast<BREAST_ANAYLSIS_ITEM>(9054);
constexpr auto kCalc = static_cast<BREAST_ANAYLSIS_ITEM>(9061);
constexpr auto kDistortion = static_cast<BREAST_ANAYLSIS_ITEM>(9052);
constexpr auto kLeft = QUAL_LOC_LEFT;
constexpr auto kMass2 = static_cast<QUAL_MASSNO_ENUM>(2);

// Holds the value in the upper 16 bits and the edited mark in the lower ones: Packed(22, 1) is 22
// * 65536 + 1 = 1441793. The multiplication also serves the value -1, where Packed(-1, 1) is
// -65535.
int Packed(int n_value, int n_mark) { return n_value * 65536 + n_mark; }
// Builds the temporary id of a report row: RowId(9060, 2, 3) is -9060203. The side must stay below
// 10 and the mass below 100, or they carry into the digits to their left. The minus sign keeps
// these ids apart from plain positive ones such as 9101.
int RowId(int n_item, int n_side, int n_mass) { return -(n_item * 1000 + n_side * 100 + n_mass); }

// Gives a list as one comparable text, such as "{26,30}". An empty list becomes "{}", so it still
// shows up in the joined texts of the read test.
std::string ListText(const std::vector<int>& vec_values)
{
    std::string str_text;
    for (size_t i = 0; i < vec_values.size(); ++i)
        str_text += (i > 0 ? "," : "") + std::to_string(vec_values[i]);
    return "{" + str_text + "}";
}

class BreastItemsTest : public findings_test::FindingsFixture
{
};
} // namespace

TEST_F(BreastItemsTest, CaptionsAndAllowedValues)
{
    // Source texts and translations alternate, each ended by a zero byte. sizeof is needed for the
    // length because strlen would stop after "Round"; it also counts the last terminator, which
    // ends "Masse".
    static const char kTable[] = "Round\0Rund\0Calcifications Location\0Verkalkungsort\0Mass\0Masse";
    NLSSetup(kTable, sizeof(kTable));
    EXPECT_EQ(GetAnalysisItemName(kShape), "Shape");
    // The two leading spaces are not part of the table's entry, so the lookup has to use the bare
    // caption and the indent has to survive translation.
    EXPECT_EQ(GetAnalysisItemName(static_cast<BREAST_ANAYLSIS_ITEM>(9050)), "  Verkalkungsort");
    EXPECT_EQ(GetAnalysisItemName(static_cast<BREAST_ANAYLSIS_ITEM>(9063)), "");
    EXPECT_EQ(GetAnalysisRptItemName(static_cast<BREAST_ANALYSIS_RPTITEM>(9118)), "Masse");
    EXPECT_EQ(GetAnalysisRptItemName(static_cast<BREAST_ANALYSIS_RPTITEM>(9119)), "");
    struct ValueCase
    {
        int nCode;
        const char* szCaption;
    };
    // Plain and packed codes must give the same caption, so 22 and Packed(22, 1) are both "Rund",
    // while "Oval" has no table entry and stays as it is. The codes without a caption, among them
    // 106 just after the last captioned one here, give an empty text.
    const ValueCase values[] = {{22, "Rund"}, {Packed(22, 1), "Rund"}, {Packed(9, 1), "Oval"}, {-1, ""},
                                {73, ""},     {80, ""},               {105, "Vessels in rim"}, {106, ""},
                                {10000, ""},  {-2, ""}};
    for (const ValueCase& c : values)
        EXPECT_EQ(GetAnalysisItemValueName(static_cast<BREAST_ANAYLSIS_VALUE>(c.nCode)), c.szCaption) << c.nCode;

    auto allowed = [](int n_item) {
        std::vector<int> vec;
        for (BREAST_ANAYLSIS_VALUE e : GetBreastAnaylsisItemAvaiableValues(static_cast<BREAST_ANAYLSIS_ITEM>(n_item)))
            vec.push_back(e);
        return ListText(vec);
    };
    // Order and gaps count, as the whole text is compared: -1 comes first and 67 is not offered.
    // An item without a choice of values, like 9030 below, gives an empty list.
    EXPECT_EQ(allowed(9060), "{-1,63,64,65,66,68,69,70,71,72}");
    EXPECT_EQ(allowed(9056), "{-1,53,58,59}");
    EXPECT_EQ(allowed(9062), "{-1,103,104,105}");
    EXPECT_EQ(allowed(9030), "{}");
}

// Each save's text under the side and mass; a mass or side out of range is
// left out of the key.
TEST_F(BreastItemsTest, SavesStoreTheirTexts)
{
    using UB = UBreastAnalysisItemV2;
    UDBInterface* p_db = m_pDB;
    // Shape is stored packed: 22 with the mark gives 1441793, and the -1 of the next save gives
    // -65535.
    ASSERT_TRUE(UB::SaveAnalysisItemToDB(kShape, p_db, kLeft, kMass2, 22, true));
    ASSERT_TRUE(UB::SaveAnalysisItemToDB(kShape, p_db, QUAL_LOC_RIGHT, kMass2, -1, true));
    // An empty margin list with the mark set still leaves a row, holding just the mark as "1".
    // With values, each element carries the mark: 26 and 30 become 1703937 and 1966081.
    ASSERT_TRUE(UB::SaveAnalysisItemToDB(kMargin, p_db, kLeft, kMass2, std::vector<int>{}, true));
    ASSERT_TRUE(UB::SaveAnalysisItemToDB(kMargin, p_db, QUAL_LOC_RIGHT, kMass2, std::vector<int>{26, 30}, true));
    // Without the mark argument the margin values are stored unpacked, as "26;30".
    ASSERT_TRUE(UB::SaveAnalysisItemToDB(kMargin, p_db, kLeft, static_cast<QUAL_MASSNO_ENUM>(3),
                                         std::vector<int>{26, 30}));
    // A false mark still means the packed form: 100 * 65536 + 0 = 6553600.
    ASSERT_TRUE(UB::SaveAnalysisItemToDB(kCalc, p_db, kLeft, kMass2, std::vector<int>{100}, false));
    // Skin and distortion are stored as plain numbers even when the mark is passed as true, so the
    // mark leaves no trace in their rows.
    ASSERT_TRUE(UB::SaveAnalysisItemToDB(kSkin, p_db, kLeft, kMass2, std::vector<int>{50, 51}, true));
    ASSERT_TRUE(UB::SaveAnalysisItemToDB(kDistortion, p_db, kLeft, kMass2, 48, true));
    // Mass 13 is out of range, so this goes under "Loc=Left" alone and does not touch the row of
    // mass 2. Side 3 in the next save likewise leaves just "MassNo=2".
    ASSERT_TRUE(UB::SaveAnalysisItemToDB(kDistortion, p_db, kLeft, static_cast<QUAL_MASSNO_ENUM>(13), 49));
    ASSERT_TRUE(UB::SaveAnalysisItemToDB(kDistortion, p_db, static_cast<QUAL_LOC_ENUM>(3), kMass2, 52,
                                         BreastAnalysisItem()));
    ASSERT_TRUE(UB::SaveAnalysisItemToDB(kSkin, p_db, QUAL_LOC_RIGHT, kMass2, std::vector<int>{51},
                                         BreastAnalysisItemList()));
    // Rows are sorted by item and then qualifier, so the order of the saves above does not show
    // here.
    EXPECT_EQ(AnalysisRows(), "9044|Loc=Left;MassNo=2|1441793\n"
                              "9044|Loc=Right;MassNo=2|-65535\n"
                              "9046|Loc=Left;MassNo=2|1\n"
                              "9046|Loc=Left;MassNo=3|26;30\n"
                              "9046|Loc=Right;MassNo=2|1703937;1966081\n"
                              "9052|Loc=Left|49\n"
                              "9052|Loc=Left;MassNo=2|48\n"
                              "9052|MassNo=2|52\n"
                              "9054|Loc=Left;MassNo=2|50;51\n"
                              "9054|Loc=Right;MassNo=2|51\n"
                              "9061|Loc=Left;MassNo=2|6553600\n");
    // An empty list removes the item.
    ASSERT_TRUE(UB::SaveAnalysisItemToDB(kSkin, p_db, kLeft, kMass2, std::vector<int>{}, false));
    // The preset text tells the two reads apart: GetItemFromDB leaves its output alone when there
    // is no row, while GetItemNameStrFromDB empties it.
    std::string str_text = "kept";
    EXPECT_FALSE(UB::GetItemFromDB(kSkin, p_db, kLeft, kMass2, str_text));
    EXPECT_EQ(str_text, "kept");
    EXPECT_FALSE(UB::GetItemNameStrFromDB(kSkin, p_db, kLeft, kMass2, str_text));
    EXPECT_EQ(str_text, "");
}

TEST_F(BreastItemsTest, ReadsWithAndWithoutTheMark)
{
    using UB = UBreastAnalysisItemV2;
    struct ReadCase
    {
        BREAST_ANAYLSIS_ITEM eItem;
        const char* szStored;
        // list read: result and list; list with mark: result, list, mark;
        // single with mark: result, value, mark; first element: result, value
        const char* szReads;
    };
    // The marked list read unpacks margins, so the plain "26;30" turns into {0,0} (26 / 65536 is
    // 0), and "1" is a mark with no values. For shape it succeeds with an empty list. The single
    // read unpacks shape only, 1441793 giving 22 and mark 1. When splitting, empty parts are
    // skipped, "x" reads as 0, and a number too large for an int is held at 2147483647. An empty
    // stored text counts as no value in all the reads.
    const ReadCase cases[] = {
        {kShape, "1441793", "1 {1441793} | 1 {} 0 | 1 22 1 | 1 1441793"},
        {kShape, "-65535", "1 {-65535} | 1 {} 0 | 1 -1 1 | 1 -65535"},
        {kMargin, "1", "1 {1} | 1 {} 1 | 0 -7 0 | 1 1"},
        {kMargin, "26;30", "1 {26,30} | 1 {0,0} 0 | 1 26 0 | 1 26"},
        {kMargin, "1703937;1966080", "1 {1703937,1966080} | 1 {26,30} 1 | 1 1703937 0 | 1 1703937"},
        {kSkin, "50;51", "1 {50,51} | 1 {50,51} 0 | 1 50 0 | 1 50"},
        {kSkin, ";;27;x;", "1 {27,0} | 1 {27,0} 0 | 1 27 0 | 1 27"},
        {kSkin, "", "0 {} | 0 {} 0 | 0 -7 0 | 0 -7"},
        {kSkin, "99999999999", "1 {2147483647} | 1 {2147483647} 0 | 1 2147483647 0 | 1 2147483647"},
    };
    for (const ReadCase& c : cases)
    {
        SCOPED_TRACE(std::string(c.szStored) + " of " + std::to_string(c.eItem));
        // The qualifier must name the same side and mass as kLeft and kMass2 below. Cases of one
        // item share a row, so each store replaces the text of the case before.
        Store(c.eItem, BreastQualifier(1, 2), c.szStored);
        std::vector<int> vec_plain;
        const bool b_plain = UB::GetAnalysisItemFromDB(c.eItem, m_pDB, kLeft, kMass2, vec_plain);
        std::vector<int> vec_marked;
        bool b_list_mark = false;
        const bool b_marked = UB::GetAnalysisItemFromDB(c.eItem, m_pDB, kLeft, kMass2, vec_marked, b_list_mark);
        // -7 shows whether a failed read wrote to the value. The mark starts as true for the
        // opposite reason: the failing cases expect 0, so the read must clear it even when it
        // finds nothing.
        int n_single = -7;
        bool b_single_mark = true;
        const bool b_single = UB::GetAnalysisItemFromDB(c.eItem, m_pDB, kLeft, kMass2, n_single, b_single_mark);
        int n_first = -7;
        // The empty BreastAnalysisItem picks the overload that returns the first element as
        // stored, without unpacking: 1441793 here where the read above gives 22.
        const bool b_first = UB::GetAnalysisItemFromDB(c.eItem, m_pDB, kLeft, kMass2, n_first, BreastAnalysisItem());
        const std::string str_reads = std::to_string(b_plain) + " " + ListText(vec_plain) + " | " +
                                      std::to_string(b_marked) + " " + ListText(vec_marked) + " " +
                                      std::to_string(b_list_mark) + " | " + std::to_string(b_single) + " " +
                                      std::to_string(n_single) + " " + std::to_string(b_single_mark) + " | " +
                                      std::to_string(b_first) + " " + std::to_string(n_first);
        EXPECT_EQ(str_reads, c.szReads);
        std::vector<int> vec_tagged;
        // The tagged list overload must agree with the plain one in result and contents, for the
        // failing case too.
        EXPECT_EQ(UB::GetAnalysisItemFromDB(c.eItem, m_pDB, kLeft, kMass2, vec_tagged, BreastAnalysisItemList()),
                  b_plain);
        EXPECT_EQ(vec_tagged, vec_plain);
    }
    // The loop left -65535 in this row, so a value with a caption is stored again. Its name must
    // be found from the packed form and then translated.
    Store(kShape, BreastQualifier(1, 2), std::to_string(Packed(22, 1)));
    static const char kTable[] = "Round\0Rund";
    NLSSetup(kTable, sizeof(kTable));
    std::string str_names;
    EXPECT_TRUE(UB::GetItemNameStrFromDB(kShape, m_pDB, kLeft, kMass2, str_names));
    EXPECT_EQ(str_names, "Rund");
}

// Clearing a mass removes its items 9044 to 9062 from the open exam's
// store; the special cases, the percentage 9063 and other masses stay.
TEST_F(BreastItemsTest, ClearingAMassKeepsEverythingElse)
{
    // 9043 and 9063 lie just outside the cleared range, 9044 and 9062 are its two ends.
    for (int n_item : {9030, 9043, 9044, 9052, 9062, 9063})
        Store(n_item, BreastQualifier(1, 2), "48");
    Store(9044, BreastQualifier(1, 3), "48");
    Store(9044, BreastQualifier(2, 2), "48");
    // The call takes no interface, so it works on the store that SetUp registered with
    // UMeasDataManager, the same one that Store writes to.
    EXPECT_TRUE(UBreastAnalysisItemV2::ClearAllAnalysisItemFromDB(kLeft, kMass2));
    EXPECT_EQ(AnalysisRows(), "9030|Loc=Left;MassNo=2|48\n"
                              "9043|Loc=Left;MassNo=2|48\n"
                              "9044|Loc=Left;MassNo=3|48\n"
                              "9044|Loc=Right;MassNo=2|48\n"
                              "9063|Loc=Left;MassNo=2|48\n");
}

// The mass caption is the translated "Mass%d" with its "%d" replaced by
// the number: a translation is never a format.
TEST_F(BreastItemsTest, ReportRowNames)
{
    struct NameCase
    {
        const char* szTranslation;
        int nId;
        const char* szName;
    };
    // Just the first "%d" is replaced, so "%d-%d" gives "5-%d", and a translation without one is
    // used as it stands, with no number added. The last two cases use positive ids, which are not
    // decoded as rows: 9101 has a caption of its own, while 9060 gives nothing although its row
    // ids do.
    const NameCase cases[] = {
        {"Mass%d", RowId(9060, 2, 3), "Mass3"},
        {"Masse %d", RowId(9060, 1, 12), "Masse 12"},
        {"Masse %s %n %d", RowId(9060, 1, 4), "Masse %s %n 4"},
        {"%d-%d", RowId(9060, 1, 5), "5-%d"},
        {"Knoten", RowId(9060, 1, 6), "Knoten"},
        {"Mass%d", RowId(9117, 0, 0), ""},
        {"Mass%d", RowId(9116, 1, 1), "Assessment Category"},
        {"Mass%d", RowId(9044, 1, 1), "Shape"},
        {"Mass%d", 9101, "Left Breast#01"},
        {"Mass%d", 9060, ""},
    };
    for (const NameCase& c : cases)
    {
        // The zero bytes are appended as characters because a literal converted to std::string
        // would end at the first one. size() then counts both terminators.
        const std::string str_block = std::string("Mass%d") + '\0' + c.szTranslation + '\0';
        NLSSetup(str_block.data(), static_cast<unsigned>(str_block.size()));
        EXPECT_EQ(UBreastAnalysisItemV2::GetRptItemName(c.nId), c.szName) << c.szTranslation << " " << c.nId;
        // Each case needs its own translation of the same source text, so the table is reset
        // before the next one is set up and while str_block still exists.
        NLSResetForTesting();
    }
    const std::string str_block = std::string("Mass%d") + '\0' + "Lesion %s%s%s%d" + '\0';
    NLSSetup(str_block.data(), static_cast<unsigned>(str_block.size()));
    // Here the item and the mass number arrive separately instead of inside a row id. The number
    // appears in the mass caption alone; the two items below ignore the 7.
    EXPECT_EQ(UBreastAnalysisItemV2::GetRptItemNameFromDBItem(9060, 7), "Lesion %s%s%s7");
    EXPECT_EQ(UBreastAnalysisItemV2::GetRptItemNameFromDBItem(9112, 7), "Analysis of Mass(es):");
    EXPECT_EQ(UBreastAnalysisItemV2::GetRptItemNameFromDBItem(9046, 7), "Margin");
}

TEST_F(BreastItemsTest, PresenceOnlyRows)
{
    for (int n_item : {9031, 9032, 9033, 9034, 9035, 9036, 9040, 9042, 9043, 9052, 9053, 9055})
        EXPECT_TRUE(UBreastAnalysisItemV2::IsCheckRptItem(RowId(n_item, 1, 1))) << n_item;
    // 9052 is refused here although RowId(9052, 1, 1) is accepted above: the check wants an
    // encoded row id, not a bare item number.
    for (int n_id : {RowId(9041, 1, 1), RowId(9044, 1, 1), 9052, 0})
        EXPECT_FALSE(UBreastAnalysisItemV2::IsCheckRptItem(n_id)) << n_id;
}

TEST_F(BreastItemsTest, ReportRowValuesShowTheCategoryOfASubcategory)
{
    // One row is packed and the other plain, and both must resolve to captions. 68 is a
    // subcategory, so its text is the parent category, two spaces and its own caption, while 65
    // gives a single caption.
    Store(9060, BreastQualifier(2, 3), std::to_string(Packed(68, 1)));
    Store(9060, BreastQualifier(2, 4), "65");
    Store(9046, BreastQualifier(1, 0), "26;30");
    Store(9046, "Loc=Left", "27");
    const std::string str_4a = "Category 4: Suspicious  Category 4A: Low suspicion for malignancy";
    EXPECT_EQ(UBreastAnalysisItemV2::GetRptItemValue(RowId(9060, 2, 3), m_pDB), str_4a);
    EXPECT_EQ(UBreastAnalysisItemV2::GetRptItemValue(RowId(9060, 2, 4), m_pDB), "Category 2: Benign");
    EXPECT_EQ(UBreastAnalysisItemV2::GetRptItemValue(RowId(9046, 1, 0), m_pDB), "Indistinct");
    // No row is stored for this side and mass, and a missing row gives an empty text, as a null
    // interface does below.
    EXPECT_EQ(UBreastAnalysisItemV2::GetRptItemValue(RowId(9046, 2, 9), m_pDB), "");
    EXPECT_EQ(UBreastAnalysisItemV2::GetRptItemValue(RowId(9060, 2, 3), nullptr), "");
    EXPECT_EQ(UBreastAnalysisItemV2::GetRptItemValue(9113, m_pDB), "Associated features");

    // Names the right side and mass 3, the row stored first above, so this read must give the same
    // text as the one by row id. There is no 9044 row under it, hence the empty result.
    UMeasQualifier qualifier(BreastQualifier(2, 3));
    qualifier.ParseQualifierString();
    EXPECT_EQ(UBreastAnalysisItemV2::GetRptItemValueFromDBItem(9060, m_pDB, &qualifier), str_4a);
    EXPECT_EQ(UBreastAnalysisItemV2::GetRptItemValueFromDBItem(9044, m_pDB, &qualifier), "");
    EXPECT_EQ(UBreastAnalysisItemV2::GetRptItemValueFromDBItem(9060, nullptr, &qualifier), "");
    EXPECT_EQ(UBreastAnalysisItemV2::GetRptItemValueFromDBItem(9060, m_pDB, nullptr), "");
}

// A list whose text would not fit a stored value is refused whole, and the
// stored one kept; a missing query interface is reported.
TEST_F(BreastItemsTest, TooLongListsAndMissingStoresStoreNothing)
{
    ScopedAssertRecorder asserts;
    // A good value goes in first, so that the refused save can be seen to leave it in place.
    ASSERT_TRUE(UBreastAnalysisItemV2::SaveAnalysisItemToDB(kSkin, m_pDB, kLeft, kMass2, std::vector<int>{50}));
    // Each value takes eight characters, so the text would need 300 * 8 + 299 = 2699, far more
    // than the 1023 that fit.
    const std::vector<int> vec_long(300, -1234567);
    EXPECT_FALSE(UBreastAnalysisItemV2::SaveAnalysisItemToDB(kSkin, m_pDB, kLeft, kMass2, vec_long));
    EXPECT_FALSE(UBreastAnalysisItemV2::SaveAnalysisItemToDB(kMargin, m_pDB, kLeft, kMass2, vec_long, true));
    EXPECT_EQ(Stored(9054, BreastQualifier(1, 2)), "50");
    EXPECT_EQ(Stored(9046, BreastQualifier(1, 2)), "(none)");
    // One report for each of the two refused saves.
    EXPECT_EQ(asserts.Count(), 2U);
    // 128 values of seven characters and their separators fit exactly.
    const std::vector<int> vec_fits(128, 1234567);
    EXPECT_TRUE(UBreastAnalysisItemV2::SaveAnalysisItemToDB(kSkin, m_pDB, kLeft, kMass2, vec_fits));
    // Separators stand between the values and not after the last: 128 * 7 + 127 = 1023.
    EXPECT_EQ(Stored(9054, BreastQualifier(1, 2)).size(), 1023U);

    // Drops the two reports counted above, so the final comparison sees those of the null
    // interface calls alone, one from the read and one from the save.
    asserts.Clear();
    std::string str_text = "kept";
    EXPECT_FALSE(UBreastAnalysisItemV2::GetItemFromDB(kShape, nullptr, kLeft, kMass2, str_text));
    EXPECT_FALSE(UBreastAnalysisItemV2::SaveAnalysisItemToDB(kShape, nullptr, kLeft, kMass2, 22, true));
    EXPECT_EQ(str_text, "kept");
    EXPECT_EQ(asserts.Reported(), std::vector<std::string>(2, "pDataHandler != NULL"));
}
