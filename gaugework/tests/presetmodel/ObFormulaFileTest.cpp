// The custom table and formula file: the exact bytes an export writes
// against hand-written files, export then import giving the same record,
// tables read from files, the EFW twins, truncated, damaged and
// wrong-kind files, and the new tables and formulas made empty or copied.

#include "ObModelFixture.h"
#include "UFGMeasItemDataInterface.h"
#include "UFWMeasItemDataInterface.h"
#include "UGAMeasItemDataInterface.h"
#include "UObAddFormulaDataInterface.h"
#include "UOBPresetFileTool.h"
#include "UStringArray.h"
#include "UTextFileTool.h"
#include "ScopedAssertRecorder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

using namespace ob_model_test;

namespace
{
using Prompt = meas_test::ScopedRecordingPrompts::Prompt;

// Binary mode keeps each CR LF as it stands on disk, so a comparison of two results also checks
// the line ends. A file that cannot be opened and an empty file both give the empty string.
std::string FileBytes(const std::string& str_path)
{
    std::ifstream in(str_path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Binary mode writes the bytes untouched; text mode on Windows would turn each LF into CR LF and
// spoil the cases built around line ends. The stream is a temporary, so the file is flushed and
// closed when the statement ends and an import on the next line sees it whole.
void WriteBytes(const std::string& str_path, const std::string& str_bytes)
{
    std::ofstream(str_path, std::ios::binary | std::ios::trunc) << str_bytes;
}

std::string FileDataPath(const char* sz_name) { return std::string(TEST_DATA_DIR) + "/presetmodel/" + sz_name; }

// What the model posted to the page, taken from the mailbox. Formula
// records are the page's: the holder frees them.
struct PostedObjects
{
    // Raw pointers, unlike the formulas: an imported table is counted by UCustomObTableAllocator,
    // so this holder only looks at them and must not delete them.
    std::vector<UCustomObTable*> vecTables;
    std::vector<std::unique_ptr<UCustomObFormulaInfo>> vecFormulas;

    // Empties the mailbox, so a second call returns only what was posted since the first. Messages
    // with other numbers are dropped. Each vector keeps the order of posting, which the tests rely
    // on when they index into it, but the order between a table and a formula is lost.
    static PostedObjects Take()
    {
        PostedObjects posted;
        UMessage m{};
        while (UMail::TheMailBox.Get(m))
        {
            // LParam carries the object's address as an integer, and the message number is the
            // sole sign of its type. A number put in the wrong branch would cast the address to
            // the wrong class.
            if (m.Message == 26466 || m.Message == 26456)
                posted.vecTables.push_back(reinterpret_cast<UCustomObTable*>(static_cast<std::intptr_t>(m.LParam)));
            else if (m.Message == 26467 || m.Message == 26468)
                posted.vecFormulas.emplace_back(
                    reinterpret_cast<UCustomObFormulaInfo*>(static_cast<std::intptr_t>(m.LParam)));
        }
        return posted;
    }
};

// The record that ga-formula.txt holds in written form. A change to a field that the export writes
// needs the same change in that file, or the byte comparison fails. Its three formulas use one,
// two and no variables, so each allowed count goes through the export and the import.
UCustomObFormulaInfo FileFormulaRecord()
{
    UCustomObFormulaInfo formula;
    formula.eTableType = UObTableItem::GA_TABLE;
    formula.nMeasItemId = kBPD;
    formula.strAuthorId = "BPD_GA_Mine";
    formula.strAuthorName = "My GA Formula";
    formula.eCalcUnitType = 21001;
    formula.eSDType = SD_TYPE_1SD;
    formula.eSDUnitType = 21000;
    // The values are the variable count, the two item ids, their two units and the expression.
    // With one variable the second id and unit are only fillers, here -1 and 0.
    formula.calcFormula = {1, kBPD, -1, 3002, 0, "M0*0.5+10"};
    formula.upperFormula = {2, kBPD, 38038, 3002, 21000, "M0+M1*0"};
    formula.lowerFormula = {};
    return formula;
}

// Ids and units beyond the variable count are not compared, because they carry no meaning and need
// not survive the file. For a count of 1 the first id and unit must match while the filler -1 and
// 0 may differ; for a count of 0 only the count and the expression matter.
bool SameFormula(const UCustomObFormula& a, const UCustomObFormula& b)
{
    return a.m_nVariableNum == b.m_nVariableNum && a.strExpression == b.strExpression &&
           (a.m_nVariableNum < 1 || (a.nItemId1 == b.nItemId1 && a.eUnit1 == b.eUnit1)) &&
           (a.m_nVariableNum < 2 || (a.nItemId2 == b.nItemId2 && a.eUnit2 == b.eUnit2));
}
} // namespace

TEST_F(ObModelTest, FormulaFileHasTheExactLineLayoutAndReadsBackToTheSameRecord)
{
    StartOb();
    const UCustomObFormulaInfo formula = FileFormulaRecord();
    // The test makes no out/sub folder itself; the export is expected to provide the folders on
    // the way to the file.
    const std::string str_path = m_obHost.File("out/sub/formula.txt");
    UOBPresetFileTool::ExportFormula(UObTableItem::GA_TABLE, formula, str_path.c_str());
    EXPECT_EQ(FileBytes(str_path), FileBytes(FileDataPath("ga-formula.txt")));

    UGAMeasItemDataInterface model;
    UObAddFormulaDataInterface adder(&model, kBPD);
    ASSERT_TRUE(adder.ImportTableOrFormula(str_path.c_str()));
    // The import returns only success or failure. The record it read arrives through the mailbox,
    // so it has to be fetched from there.
    PostedObjects posted = PostedObjects::Take();
    ASSERT_EQ(posted.vecFormulas.size(), 1u);
    const UCustomObFormulaInfo& read = *posted.vecFormulas[0];
    EXPECT_EQ(read.eTableType, formula.eTableType);
    EXPECT_EQ(read.nMeasItemId, formula.nMeasItemId);
    // The author id is not carried over: the exported record had BPD_GA_Mine, the imported one has
    // none, while the author name survives.
    EXPECT_EQ(read.strAuthorId, "");
    EXPECT_EQ(read.strAuthorName, formula.strAuthorName);
    EXPECT_EQ(read.eCalcUnitType, formula.eCalcUnitType);
    EXPECT_EQ(read.eSDType, formula.eSDType);
    EXPECT_EQ(read.eSDUnitType, formula.eSDUnitType);
    EXPECT_TRUE(SameFormula(read.calcFormula, formula.calcFormula));
    EXPECT_TRUE(SameFormula(read.upperFormula, formula.upperFormula));
    EXPECT_TRUE(SameFormula(read.lowerFormula, formula.lowerFormula));
    EXPECT_TRUE(read.bNewAdded);
    EXPECT_TRUE(read.bImported);
    EXPECT_TRUE(m_prompts.Prompts().empty());

    // The type given to the export is written, not the record's; a type of
    // its own kind is reported and written as 2, which no page takes.
    ScopedAssertRecorder asserts;
    UOBPresetFileTool::ExportFormula(UObTableItem::UNDEF_TABLE, formula, str_path.c_str());
    EXPECT_EQ(asserts.Reported(), std::vector<std::string>{"false"});
    UStringArray lines;
    UTextFileTool::ReadFile(str_path.c_str(), lines);
    // Lines count from 0, so this is the table type, just below the line with the file's kind.
    EXPECT_STREQ(lines[1], "2");
    EXPECT_FALSE(adder.ImportTableOrFormula(str_path.c_str()));
    EXPECT_EQ(m_prompts.Prompts().back(), (Prompt{"error", "Failed! Formula not Matched!", ""}));

    // A name longer than the file keeps and an expression beyond 199
    // characters are cut; line ends inside a text are dropped.
    UCustomObFormulaInfo long_texts = formula;
    long_texts.strAuthorName = std::string(40, 'n') + "\r\n";
    long_texts.calcFormula.strExpression = std::string(250, '1');
    UOBPresetFileTool::ExportFormula(UObTableItem::GA_TABLE, long_texts, str_path.c_str());
    UStringArray long_lines;
    // The line count shows that the name still takes a single line. One more line there would
    // shift all the values below it, since the reader finds them by position.
    EXPECT_EQ(UTextFileTool::ReadFile(str_path.c_str(), long_lines), 20);
    // Of the 40 characters 32 are kept, the same limit the tests below find for table names and
    // for names given by hand.
    EXPECT_EQ(std::string(long_lines[3]), std::string(32, 'n'));
    EXPECT_EQ(std::string(long_lines[10]), std::string(199, '1'));

    // No folder can be made: nothing is written, nothing is shown.
    WriteBytes(m_obHost.File("plain"), "x");
    UOBPresetFileTool::ExportFormula(UObTableItem::GA_TABLE, formula, m_obHost.File("plain/formula.txt").c_str());
    EXPECT_FALSE(std::filesystem::exists(m_obHost.File("plain/formula.txt")));
}

TEST_F(ObModelTest, TableFilesBecomeRegisteredTablesOfTheItem)
{
    StartOb();
    // The allocator is one shared instance and may already hold tables, so the test compares with
    // this starting count and not with a fixed number.
    const size_t n_registered = UCustomObTableAllocator::Instance()->GetCount();
    UGAMeasItemDataInterface ga;
    UObAddFormulaDataInterface ga_adder(&ga, kBPD);
    ASSERT_TRUE(ga_adder.ImportTableOrFormula(FileDataPath("ga-table.txt").c_str()));
    UFGMeasItemDataInterface fg;
    UObAddFormulaDataInterface fg_adder(&fg, kBPD);
    ASSERT_TRUE(fg_adder.ImportTableOrFormula(FileDataPath("fg-table.txt").c_str()));
    PostedObjects posted = PostedObjects::Take();
    ASSERT_EQ(posted.vecTables.size(), 2u);
    EXPECT_EQ(UCustomObTableAllocator::Instance()->GetCount(), n_registered + 2);

    const UCustomObTable& ga_table = *posted.vecTables[0];
    EXPECT_EQ(ga_table.GetMeasId(), kBPD);
    EXPECT_EQ(ga_table.GetAuthorId(), "");
    EXPECT_STREQ(ga_table.GetAuthorName(), "A table name that is longer than");
    EXPECT_TRUE(ga_table.IsNewAdded());
    // The cast gives null both when there is no table for this type and SD type and when it is of
    // another class. The assertion after it therefore covers both before the rows are read.
    const auto* p_ga = dynamic_cast<const UGATable*>(ga_table.GetTable(UObTableItem::GA_TABLE, SD_TYPE_1SD));
    ASSERT_NE(p_ga, nullptr);
    ASSERT_EQ(p_ga->GetNumofTableItem(), 3);
    EXPECT_EQ(p_ga->GetAuthorId(), "");
    EXPECT_FLOAT_EQ(p_ga->GetLowLimit(), 20.5f);
    EXPECT_EQ(p_ga->GetValueUnitType(), 3002);
    // The values of a row are in the order of its four lines in the file: measured value, lower
    // SD, GA, upper SD.
    const UGATableItem expected_ga[] = {{20.5f, 3, 90, 4}, {50.25f, 5, 150, 6}, {80.0f, 7, 210, 8}};
    for (int i = 0; i < 3; ++i)
    {
        EXPECT_FLOAT_EQ(p_ga->GetTableItem()[i].fMeasValue, expected_ga[i].fMeasValue);
        EXPECT_EQ(p_ga->GetTableItem()[i].nSdMinus, expected_ga[i].nSdMinus);
        EXPECT_EQ(p_ga->GetTableItem()[i].nGA, expected_ga[i].nGA);
        EXPECT_EQ(p_ga->GetTableItem()[i].nSdPlus, expected_ga[i].nSdPlus);
    }

    // The growth table was imported second, so it is at index 1. It is filed under 2SD, where the
    // GA table above was under 1SD; asking for the wrong SD type would not find it.
    const auto* p_fg = dynamic_cast<const UFGTable*>(posted.vecTables[1]->GetTable(UObTableItem::FG_TABLE, SD_TYPE_2SD));
    ASSERT_NE(p_fg, nullptr);
    ASSERT_EQ(p_fg->GetNumofTableItem(), 2);
    EXPECT_EQ(p_fg->GetTableItem()[1].nGA, 180);
    EXPECT_FLOAT_EQ(p_fg->GetTableItem()[1].fHigh, 70.75f);
    EXPECT_EQ(p_fg->GetSDUnitType(), 3002);
}

// Items 100034 and 112434 take each other's files. The imported record gets the id of the item the
// adder was made for, and so do the variables inside its formulas that name the twin.
TEST_F(ObModelTest, EFWTwinsAcceptEachOthersFiles)
{
    StartOb();
    const std::string str_path = m_obHost.File("efw.txt");
    UCustomObFormulaInfo formula = FileFormulaRecord();
    formula.nMeasItemId = 112434;
    formula.calcFormula = {1, 112434, -1, 8001, 0, "M0/1000"};
    // The twin's id stands in the second place here and in the first place of calcFormula, so the
    // import has to replace it in both. The other variable, 38038, must stay as it is.
    formula.upperFormula = {2, 38038, 112434, 21000, 8001, "M1+M0*0"};
    UOBPresetFileTool::ExportFormula(UObTableItem::GA_TABLE, formula, str_path.c_str());
    UGAMeasItemDataInterface model;
    UObAddFormulaDataInterface adder(&model, 100034);
    ASSERT_TRUE(adder.ImportTableOrFormula(str_path.c_str()));
    std::string str_table = FileBytes(FileDataPath("ga-table.txt"));
    // The first 9101 in the file is its item line, so this replacement turns it into a table of
    // the twin.
    str_table.replace(str_table.find("9101"), 4, "112434");
    WriteBytes(m_obHost.File("efw-table.txt"), str_table);
    ASSERT_TRUE(adder.ImportTableOrFormula(m_obHost.File("efw-table.txt").c_str()));
    // The other way round too; another item is refused.
    UObAddFormulaDataInterface twin(&model, 112434);
    formula.nMeasItemId = 100034;
    UOBPresetFileTool::ExportFormula(UObTableItem::GA_TABLE, formula, str_path.c_str());
    ASSERT_TRUE(twin.ImportTableOrFormula(str_path.c_str()));
    UObAddFormulaDataInterface other(&model, kBPD);
    EXPECT_FALSE(other.ImportTableOrFormula(str_path.c_str()));

    PostedObjects posted = PostedObjects::Take();
    ASSERT_EQ(posted.vecFormulas.size(), 2u);
    // Imported through the adder for 100034 from a file that says 112434. The record at index 1
    // went the opposite way.
    const UCustomObFormulaInfo& read = *posted.vecFormulas[0];
    EXPECT_EQ(read.nMeasItemId, 100034);
    EXPECT_EQ(read.calcFormula.nItemId1, 100034);
    EXPECT_EQ(read.upperFormula.nItemId1, 38038);
    EXPECT_EQ(read.upperFormula.nItemId2, 100034);
    EXPECT_EQ(posted.vecFormulas[1]->nMeasItemId, 112434);
    ASSERT_EQ(posted.vecTables.size(), 1u);
    EXPECT_EQ(posted.vecTables[0]->GetMeasId(), 100034);
    // The id has to change in the custom table and also in the table it contains, as each keeps
    // its own.
    EXPECT_EQ(posted.vecTables[0]->GetTable(UObTableItem::GA_TABLE, SD_TYPE_1SD)->GetMeasId(), 100034);
    // The single prompt belongs to the refused BPD import, which shows that the three accepted
    // imports displayed nothing.
    EXPECT_EQ(m_prompts.Prompts(), std::vector<Prompt>{(Prompt{"error", "Failed! Formula not Matched!", ""})});
}

// Each file is refused with its message and nothing reaches the page.
TEST_F(ObModelTest, DamagedAndWrongKindFilesAreRefusedWithTheirMessage)
{
    StartOb();
    const std::string str_formula = FileBytes(FileDataPath("ga-formula.txt"));
    const std::string str_table = FileBytes(FileDataPath("ga-table.txt"));
    auto with_line = [](std::string str_file, int n_line, const std::string& str_text) {
        size_t n_at = 0;
        for (int i = 0; i < n_line; ++i)
            n_at = str_file.find("\r\n", n_at) + 2;
        const size_t n_end = str_file.find("\r\n", n_at);
        return str_file.replace(n_at, n_end - n_at, str_text);
    };
    std::string str_lf = str_formula;
    // Each find stops at a CR and only that one character is erased. The search then goes on from
    // the LF that moved into its place.
    for (size_t n = str_lf.find("\r\n"); n != std::string::npos; n = str_lf.find("\r\n", n))
        str_lf.erase(n, 1);
    // The prompt tells why a file was refused: the first line names no known kind, the contents
    // are damaged, or the file is sound but meant for another item or page. A formula on the
    // fetal-weight page counts as an error and not as a mismatch.
    const Prompt kInvalid{"message", "Invalid custom table or formula file!", "Warning"};
    const Prompt kTableError{"error", "Error custom table file!", ""};
    const Prompt kFormulaError{"error", "Error custom formula file!", ""};
    const Prompt kFormulaMismatch{"error", "Failed! Formula not Matched!", ""};
    const Prompt kTableMismatch{"message", "Failed! Table not Matched!", "Warning"};
    // The values index the pages array below, so both must keep the same order.
    enum Page
    {
        GA,
        FG,
        FW
    };
    const struct
    {
        const char* name;
        std::string bytes; // "-" for no file at all
        Page page;
        Prompt prompt;
    } cases[] = {
        {"missing file", "-", GA, kInvalid},
        {"empty file", "", GA, kInvalid},
        {"empty first line", "\r\nFORMULA\r\n", GA, kInvalid},
        {"kind in lower case", "table\r\n1\r\n", GA, kInvalid},
        {"kind with a blank", with_line(str_formula, 0, "FORMULA "), GA, kInvalid},
        {"lines ended by LF only", str_lf, GA, kInvalid},
        {"table type 2", with_line(str_table, 1, "2"), GA, kTableError},
        {"negative row count", with_line(str_table, 6, "-1"), GA, kTableError},
        {"SD type 9", with_line(str_table, 5, "9"), GA, kTableError},
        {"GA table on the growth page", str_table, FG, kTableMismatch},
        {"GA table on the fetal-weight page", str_table, FW, kTableMismatch},
        {"table of another item", with_line(str_table, 8, "9102"), GA, kTableMismatch},
        {"growth formula on the GA page", with_line(str_formula, 1, "0"), GA, kFormulaMismatch},
        {"GA formula on the growth page", str_formula, FG, kFormulaMismatch},
        {"any formula on the fetal-weight page", str_formula, FW, kFormulaError},
        {"formula of another item", with_line(str_formula, 2, "9102"), GA, kFormulaMismatch},
        {"three variables", with_line(str_formula, 7, "3"), GA, kFormulaError},
        {"negative variable count", with_line(str_formula, 11, "-1"), GA, kFormulaError},
        {"formula SD type 6", with_line(str_formula, 5, "6"), GA, kFormulaError},
    };
    UGAMeasItemDataInterface ga;
    UFGMeasItemDataInterface fg;
    UFWMeasItemDataInterface fw;
    UOBPresetDataInterface* pages[] = {&ga, &fg, &fw};
    const size_t n_registered = UCustomObTableAllocator::Instance()->GetCount();
    for (const auto& c : cases)
    {
        const std::string str_path = m_obHost.File("case.txt");
        // All cases share one path. Without the removal the case of a missing file could find a
        // file left from an earlier case or run.
        std::filesystem::remove(str_path);
        if (c.bytes != "-")
            WriteBytes(str_path, c.bytes);
        // Cleared for each case, because the comparison below takes the whole list and so demands
        // exactly one prompt.
        m_prompts.Clear();
        UObAddFormulaDataInterface adder(pages[c.page], kBPD);
        EXPECT_FALSE(adder.ImportTableOrFormula(str_path.c_str())) << c.name;
        EXPECT_EQ(m_prompts.Prompts(), std::vector<Prompt>{c.prompt}) << c.name;
        EXPECT_TRUE(UMail::TheMailBox.IsEmpty()) << c.name;
    }
    // A refused table must not stay behind in the allocator, even when the refusal comes after
    // part of the file was read.
    EXPECT_EQ(UCustomObTableAllocator::Instance()->GetCount(), n_registered);

    // A file with a UTF-8 mark is read as without one.
    m_prompts.Clear();
    // The mark stands directly before the word FORMULA. The first line has to match exactly, as
    // the case with a trailing blank shows, so the mark must be removed before the comparison.
    WriteBytes(m_obHost.File("mark.txt"), "\xEF\xBB\xBF" + str_formula);
    UObAddFormulaDataInterface adder(&ga, kBPD);
    EXPECT_TRUE(adder.ImportTableOrFormula(m_obHost.File("mark.txt").c_str()));
    EXPECT_EQ(PostedObjects::Take().vecFormulas.size(), 1u);
    EXPECT_TRUE(m_prompts.Prompts().empty());
}

// Lines a file lacks read as 0 or the empty text; rows that start past the
// end are not made. Nothing is read beyond the last line.
TEST_F(ObModelTest, TruncatedFilesReadWhatTheyHold)
{
    StartOb();
    UGAMeasItemDataInterface model;
    UObAddFormulaDataInterface adder(&model, kBPD);
    const std::string str_table = FileBytes(FileDataPath("ga-table.txt"));
    // Header, the first row whole and two lines of the second.
    size_t n_cut = 0;
    // The header takes 11 lines and each row 4, so 11 + 4 + 2 gives the 17 lines kept here.
    for (int i = 0; i < 17; ++i)
        n_cut = str_table.find("\r\n", n_cut) + 2;
    // Taking off 2 characters drops the final CR LF, so the last line ends with the file and must
    // still be read as a line.
    WriteBytes(m_obHost.File("short-table.txt"), str_table.substr(0, n_cut - 2));
    ASSERT_TRUE(adder.ImportTableOrFormula(m_obHost.File("short-table.txt").c_str()));
    // A header without its item: read as item 0, which is not this one.
    WriteBytes(m_obHost.File("header-only.txt"), "TABLE\r\n1\r\n20\r\n80");
    EXPECT_FALSE(adder.ImportTableOrFormula(m_obHost.File("header-only.txt").c_str()));

    const std::string str_formula = FileBytes(FileDataPath("ga-formula.txt"));
    n_cut = 0;
    // Ten lines, 0 to 9, end just before the expression of the first formula. Its variable count,
    // item and unit are there; the upper and lower formulas are missing altogether.
    for (int i = 0; i < 10; ++i)
        n_cut = str_formula.find("\r\n", n_cut) + 2;
    WriteBytes(m_obHost.File("short-formula.txt"), str_formula.substr(0, n_cut));
    ASSERT_TRUE(adder.ImportTableOrFormula(m_obHost.File("short-formula.txt").c_str()));
    // A row count far beyond the file makes only the rows present.
    std::string str_many = str_table;
    // The name is part of the search text so that only the row count line matches, but just the 5
    // characters of "\r\n3\r\n" are replaced and the name stays. The reader must stop at the end
    // of the lines and not trust the count to loop or to reserve memory.
    str_many.replace(str_many.find("\r\n3\r\nA table"), 5, "\r\n2000000000\r\n");
    WriteBytes(m_obHost.File("many-rows.txt"), str_many);
    ASSERT_TRUE(adder.ImportTableOrFormula(m_obHost.File("many-rows.txt").c_str()));

    PostedObjects posted = PostedObjects::Take();
    // The short table and the one with the huge count; the file with only a header was refused and
    // posted nothing.
    ASSERT_EQ(posted.vecTables.size(), 2u);
    const auto* p_short = dynamic_cast<const UGATable*>(posted.vecTables[0]->GetTable(UObTableItem::GA_TABLE, SD_TYPE_1SD));
    ASSERT_NE(p_short, nullptr);
    ASSERT_EQ(p_short->GetNumofTableItem(), 2);
    EXPECT_FLOAT_EQ(p_short->GetTableItem()[1].fMeasValue, 50.25f);
    EXPECT_EQ(p_short->GetTableItem()[1].nSdMinus, 5);
    // The second row starts within the file, so it is made, and its two missing lines read as 0.
    EXPECT_EQ(p_short->GetTableItem()[1].nGA, 0);
    EXPECT_EQ(p_short->GetTableItem()[1].nSdPlus, 0);
    EXPECT_EQ(posted.vecTables[1]->GetTable(UObTableItem::GA_TABLE, SD_TYPE_1SD)->GetNumofTableItem(), 3);

    ASSERT_EQ(posted.vecFormulas.size(), 1u);
    const UCustomObFormulaInfo& read = *posted.vecFormulas[0];
    EXPECT_EQ(read.calcFormula.m_nVariableNum, 1);
    EXPECT_EQ(read.calcFormula.eUnit1, 3002);
    EXPECT_EQ(read.calcFormula.strExpression, "");
    EXPECT_EQ(read.upperFormula.m_nVariableNum, 0);
    EXPECT_EQ(read.lowerFormula.m_nVariableNum, 0);
}

TEST_F(ObModelTest, EmptyAndCopiedTablesAndFormulasGoToThePage)
{
    StartOb();
    UFGMeasItemDataInterface fg;
    fg.LoadData();
    UObAddFormulaDataInterface adder(&fg, kBPD);
    // Without a source the new table is empty. The 40 characters exceed the name limit on purpose.
    adder.AddTable(nullptr, std::string(40, 't').c_str());
    adder.AddFormula("BPD_FG_Id", std::string(40, 'f').c_str());

    // From a built-in growth table: its tables, under the empty author id.
    ASSERT_TRUE(adder.CopyAnExistedTable(kBPDHadlock, "Copied"));
    // From a custom formula of the item.
    UCustomObFormulaInfo* p_formula = new UCustomObFormulaInfo();
    p_formula->eTableType = UObTableItem::FG_TABLE;
    p_formula->nMeasItemId = kBPD;
    p_formula->strAuthorId = "BPD_FG_Mine";
    p_formula->strAuthorName = "Mine";
    p_formula->calcFormula = {1, 38038, -1, 21000, 0, "M0*0.3"};
    fg.AddOneFormula(p_formula);
    // The id is given in lower case although the record has BPD_FG_Mine: the lookup ignores case.
    ASSERT_TRUE(adder.CopyAnExistedTable("bpd_fg_mine", "Formula copy"));
    // The id exists in the model, but its formula is for BPD, so an adder for another item must
    // not find it.
    UObAddFormulaDataInterface other_item(&fg, kHC);
    EXPECT_FALSE(other_item.CopyAnExistedTable("BPD_FG_Mine", "Nothing of this item"));
    // From a custom table the model holds but the calculator does not know.
    UCustomObTable* p_own = UCustomObTableAllocator::Instance()->AllocateOneTable(kBPD, "OB.BPD_Own", "Own");
    UOBTableInfo info;
    info.eSDType = SD_TYPE_3_97;
    // Must agree with the number of entries in rows, which is passed along with this information.
    info.nItemNum = 2;
    info.eValueUnit = 3002;
    const UFGTableItem rows[] = {{90, 1.0f, 2.0f, 3.0f}, {190, 4.0f, 5.0f, 6.0f}};
    const UFGTable own_table(info, rows);
    p_own->AddTable(&own_table, "OB.BPD_Own");
    // The source is marked as not new, so the flag checked on the copy further down must have been
    // set by the copying and not taken over.
    p_own->SetNewAddFlag(false);
    fg.AddOneTable(p_own);
    ASSERT_TRUE(adder.CopyAnExistedTable("ob.bpd_own", "Own copy"));
    // A custom id the model has no table of, and a built-in table of
    // another kind.
    EXPECT_FALSE(adder.CopyAnExistedTable("OB.BPD_Gone", "Gone"));
    // The two refusals so far, a formula of another item and an unknown custom id, return false
    // without a prompt. Only the built-in source without a growth table, tried next, shows one.
    EXPECT_TRUE(m_prompts.Prompts().empty());
    UObAddFormulaDataInterface fl(&fg, kFL);
    EXPECT_FALSE(fl.CopyAnExistedTable(kFLJeanty, "No growth table"));
    EXPECT_EQ(m_prompts.Prompts(), std::vector<Prompt>{(Prompt{"message", "Invalid Source Table", "Warning"})});

    PostedObjects posted = PostedObjects::Take();
    // The empty table, the Hadlock copy and the copy of the own table, in the order they were
    // made. Adding p_own to the model posts nothing.
    ASSERT_EQ(posted.vecTables.size(), 3u);
    EXPECT_EQ(std::string(posted.vecTables[0]->GetAuthorName()), std::string(32, 't'));
    EXPECT_TRUE(posted.vecTables[0]->IsNewAdded());
    EXPECT_FALSE(posted.vecTables[0]->HasAnyTable(UObTableItem::FG_TABLE));

    const UCustomObTable& copied = *posted.vecTables[1];
    EXPECT_STREQ(copied.GetAuthorName(), "Copied");
    EXPECT_EQ(copied.GetAuthorId(), "");
    const UObTable* p_copied = copied.GetTable(UObTableItem::FG_TABLE, SD_TYPE_2SD);
    ASSERT_NE(p_copied, nullptr);
    // The author id is cleared in the contained table as well as in the custom table around it, so
    // the copy cannot pass for its source.
    EXPECT_EQ(p_copied->GetAuthorId(), "");
    EXPECT_EQ(p_copied->GetNumofTableItem(), 2);

    const UCustomObTable& own_copy = *posted.vecTables[2];
    EXPECT_STREQ(own_copy.GetAuthorName(), "Own copy");
    EXPECT_EQ(own_copy.GetAuthorId(), "");
    EXPECT_TRUE(own_copy.IsNewAdded());
    ASSERT_NE(own_copy.GetTable(UObTableItem::FG_TABLE, SD_TYPE_3_97), nullptr);
    EXPECT_EQ(own_copy.GetTable(UObTableItem::FG_TABLE, SD_TYPE_3_97)->GetAuthorId(), "");

    ASSERT_EQ(posted.vecFormulas.size(), 2u);
    const UCustomObFormulaInfo& empty = *posted.vecFormulas[0];
    EXPECT_EQ(empty.eTableType, UObTableItem::UNDEF_TABLE);
    // A formula made by hand keeps the id it was given, while copied and imported ones get an
    // empty id.
    EXPECT_EQ(empty.strAuthorId, "BPD_FG_Id");
    EXPECT_EQ(empty.strAuthorName, std::string(32, 'f'));
    EXPECT_TRUE(empty.bNewAdded);
    EXPECT_FALSE(empty.bImported);
    const UCustomObFormulaInfo& formula_copy = *posted.vecFormulas[1];
    EXPECT_EQ(formula_copy.strAuthorName, "Formula copy");
    EXPECT_EQ(formula_copy.strAuthorId, "");
    EXPECT_EQ(formula_copy.calcFormula.strExpression, "M0*0.3");
    EXPECT_EQ(formula_copy.eTableType, UObTableItem::FG_TABLE);
    EXPECT_TRUE(formula_copy.bNewAdded);
    // A copy is flagged as imported just like a formula read from a file; the empty formula above
    // is only flagged as new.
    EXPECT_TRUE(formula_copy.bImported);

    int32_t ids[] = {5, 7, 5, 5};
    // Replaces 5 by 9 within the first 3 entries: the 7 is no match and stays, and the last 5 lies
    // beyond the count and must stay untouched.
    UObAddFormulaDataInterface::CorrectFormula(ids, 3, 9, 5);
    EXPECT_EQ(std::vector<int32_t>(std::begin(ids), std::end(ids)), (std::vector<int32_t>{9, 7, 9, 5}));
}
