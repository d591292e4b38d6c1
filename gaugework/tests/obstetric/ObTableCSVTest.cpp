// OB table files: the line functions, export and import of the user's GA
// and growth tables, every message of a broken file, line ends, a
// byte-order mark, the row limits and the order of the rows.

#include "FileTestSupport.h"
#include "ObDefinitionsTestSupport.h"
#include "ScopedAssertRecorder.h"
#include "ScopedNlsTable.h"
#include "UAbstractSelectionPromptStrategy.h"
#include "UCustomObTable.h"
#include "UFGTable.h"
#include "UFile.h"
#include "UGATable.h"
#include "UMeasCSVToolKit.h"
#include "UOBTableExporter.h"
#include "UOBTableImporter.h"
#include "USelectionPromptManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using ob_test::ObDefinitionsTest;

namespace
{
// The sign is two bytes in a double-byte encoding, not UTF-8. The importer matches these bytes
// exactly: EveryBrokenFileGetsItsMessage feeds it the UTF-8 form of the same sign and expects
// error 9.
const std::string kPM = "\xA1\xC0"; // the plus-minus sign of the SD labels

// Records the messages the importer shows; the default strategy is back
// once it goes.
class MessageRecorder : public UAbstractSelectionPromptStrategy
{
public:
    // The vector is borrowed, so it has to outlive this strategy for as long as the strategy is
    // installed.
    explicit MessageRecorder(std::vector<std::string>* p_calls) : m_pCalls(p_calls) {}
    void RunMessagePrompt(const char* text, const char* caption) override
    {
        // Text and caption are joined with a bar so that one string comparison checks both, as in
        // "Invalid row num.|Warning".
        m_pCalls->push_back(std::string(text) + "|" + caption);
    }
    // Confirmations get a fixed answer and, like the warning and error prompts below, leave no
    // trace in the list. An empty list therefore proves only that RunMessagePrompt was not called.
    bool RunConfirm(const char*, const char*, const char*, const char*) override { return false; }
    int RunConfirmEx(const char*, const char*, const char*, const char*, const char*) override { return 0; }
    void RunWarningPrompt(const char*) override {}
    void RunErrorPrompt(const char*) override {}

private:
    std::vector<std::string>* m_pCalls;
};

// Installs the recorder in the shared prompt manager for the lifetime of this object. The list is
// constructed before the constructor body hands out its address, and the destructor body resets
// the strategy before the list is destroyed, so the manager is not left with a recorder writing to
// a dead vector.
class ScopedMessages
{
public:
    ScopedMessages() { USelectionPromptManager::Instance()->SetSelectionPromptStrategy(new MessageRecorder(&calls)); }
    ~ScopedMessages() { USelectionPromptManager::Instance()->SetSelectionPromptStrategy(nullptr); }
    std::vector<std::string> calls;
};

// A GA file as the writer lays it out, with its parts replaceable.
struct GAFileParts
{
    // The trailing comma keeps the line at five columns. Growth files name an SD Unit in that
    // place, GA files leave it blank.
    std::string head = "Table Type,Author Name,SD Type,Meas Value Unit,";
    std::string values = "GA,Smith," + kPM + "1SD,mm,";
    std::string line3 = ",,,,";
    // The number has to agree with the rows below when a test replaces either one: a larger number
    // makes the importer read past the last row, which it tolerates.
    std::string count = "Row Num,3,,,";
    std::string rowHead = "No.,Meas Value,SD(-),GA,SD(+)";
    std::vector<std::string> rows = {"1,20.00,7,90,14", "2,30.50,8,110,9", "3,40.00,10,130,12"};
    std::string eol = "\n";

    // Joins the five leading lines and the rows, and ends each of them, the last row included,
    // with eol. Setting eol to CR LF changes the whole file at once.
    std::string Text() const
    {
        std::string text = head + eol + values + eol + line3 + eol + count + eol + rowHead + eol;
        for (const std::string& row : rows)
            text += row + eol;
        return text;
    }
};

// The growth counterpart of GAFileParts. It has a fifth column for the SD unit, and its rows lead
// with the GA followed by the low, mean and high values. Line ends and the blank third line are
// fixed, since no test varies them here.
struct FGFileParts
{
    std::string head = "Table Type,Author Name,SD Type,Meas Value Unit,SD Unit";
    std::string values = "FG,Jones,3%~97%,mm,cm";
    std::string count = "Row Num,2,,,";
    std::string rowHead = "No.,GA,Min,Meas Value,Max";
    std::vector<std::string> rows = {"1,100,10.50,12.00,13.50", "2,120,14.00,16.25,18.00"};

    std::string Text() const
    {
        std::string text = head + "\n" + values + "\n,,,,\n" + count + "\n" + rowHead + "\n";
        for (const std::string& row : rows)
            text += row + "\n";
        return text;
    }
};

// Takes the limits from the first and last row, so the rows must be non-empty and ascending by
// measured value: rows of 20, 30.5 and 40 give limits of 20 and 40. The vector ends with this
// function, so the tests depend on the table holding its own copy of the rows.
std::unique_ptr<UObTable> MakeGATable(USDType e_sd, std::vector<UGATableItem> rows)
{
    UOBTableInfo info;
    info.eValueUnit = 3002;
    info.eSDType = e_sd;
    info.nItemNum = static_cast<int32_t>(rows.size());
    info.fLowLimit = rows.front().fMeasValue;
    info.fHighLimit = rows.back().fMeasValue;
    info.nMeasId = ob_test::kBPDId;
    return std::make_unique<UGATable>(info, rows.data());
}

// Value unit and SD unit are set apart, because a growth file stores both. The limits stay at
// their defaults here; the ones GrowthTablesExportAndReadBack checks are worked out on import.
std::unique_ptr<UObTable> MakeFGTable(USDType e_sd, UnitType e_unit, UnitType e_sd_unit, std::vector<UFGTableItem> rows)
{
    UOBTableInfo info;
    info.eValueUnit = e_unit;
    info.eSDUnit = e_sd_unit;
    info.eSDType = e_sd;
    info.nItemNum = static_cast<int32_t>(rows.size());
    info.nMeasId = ob_test::kBPDId;
    return std::make_unique<UFGTable>(info, rows.data());
}

// Gives each test its own folder, translation table and message list. The folder belongs to the
// base class, so it is still there while the members below are torn down.
class ObTableCSVTest : public ObDefinitionsTest
{
protected:
    // Calls with the default name write to the same path, so each import in a test replaces the
    // file of the one before.
    std::string Write(const std::string& str_text, const std::string& str_name = "table.csv")
    {
        const std::string str_path = m_folder.File(str_name);
        WriteWholeFile(str_path, str_text);
        return str_path;
    }
    // Runs text through the real file path of the importer and takes ownership of the raw pointer
    // it returns. A null result means the file was refused; m_messages then tells why.
    std::unique_ptr<UCustomObTable> Import(const std::string& str_text, bool b_ga = true,
                                           int32_t n_item = ob_test::kBPDId)
    {
        // The string returned by Write lives until the end of this full expression, so the pointer
        // from c_str stays valid during the import.
        return std::unique_ptr<UCustomObTable>(
            UOBTableImporter::GetInstance()->ImportCustomObTable(Write(str_text).c_str(), n_item, b_ga));
    }
    ScopedNlsTable m_nls;
    ScopedMessages m_messages;
};
} // namespace

TEST(MeasCSVToolKitTest, SplitsLinesIntoColumns)
{
    struct Case
    {
        std::string line;
        std::vector<std::pair<int32_t, std::string>> columns;
    };
    // A comma closes a column but does not open one: "a,b," has two columns and ",,,," four, not
    // five. Whatever follows the last comma counts once it has a character, even a blank, which is
    // why the fifth case has a third, empty column. Only spaces are trimmed; the tabs around z
    // stay.
    const std::vector<Case> cases = {
        {"", {}},
        {"a", {{0, "a"}}},
        {"a,b,", {{0, "a"}, {1, "b"}}},
        {",,,,", {{0, ""}, {1, ""}, {2, ""}, {3, ""}}},
        {"  x y , \t z\t ,  ", {{0, "x y"}, {1, "\t z\t"}, {2, ""}}},
        {",only", {{0, ""}, {1, "only"}}},
    };
    for (const Case& c : cases)
    {
        // The leftover entry shows that the map is emptied first and not merged into. Without
        // that, columns of a longer line would leak into the next one.
        UMeasCSVToolKit::ColumnMap map_columns = {{7, "stale"}};
        UMeasCSVToolKit::ResolveLineData(c.line, map_columns);
        const std::vector<std::pair<int32_t, std::string>> got(map_columns.begin(), map_columns.end());
        EXPECT_EQ(got, c.columns) << "[" << c.line << "]";
    }
    // A map without columns counts as blank too, while a field holding "0" does not. The
    // importer's skipping of comma-only lines is tested in RowCountLimitsAndBlankLines.
    EXPECT_TRUE(UMeasCSVToolKit::IsAllMapStringBlank({}));
    EXPECT_TRUE(UMeasCSVToolKit::IsAllMapStringBlank({{0, ""}, {3, ""}}));
    EXPECT_FALSE(UMeasCSVToolKit::IsAllMapStringBlank({{0, ""}, {3, "0"}}));
    // Trimming stops at the first character that is not a space, so the tabs shield the blanks
    // inside them.
    std::string text = "  \t a b \t  ";
    UMeasCSVToolKit::TrimSpace(text);
    EXPECT_EQ(text, "\t a b \t");
    text = "    ";
    UMeasCSVToolKit::TrimSpace(text);
    EXPECT_EQ(text, "");
}

// Both readers take the longest number at the start of the field and ignore the rest; a field
// without one reads as 0. They part ways on fractions and exponents: "1.5e2" is 150 as a fraction
// but 1 as an integer, which stops at the point. Words such as inf and nan and hexadecimal digits
// are not numbers here. Integers out of range are held at plus or minus 2147483647, so the lower
// bound is one above the smallest 32-bit value.
TEST(MeasCSVToolKitTest, ReadsNumbersAtTheStartOfAField)
{
    struct Case
    {
        const char* field;
        double fraction;
        int32_t integer;
    };
    const Case cases[] = {
        {"12.50", 12.5, 12},      {"  -3.25xyz", -3.25, -3}, {"+7", 7.0, 7},         {"1.5e2", 150.0, 1},
        {"2E-1 days", 0.2, 2},    {"1e", 1.0, 1},            {".5", 0.5, 0},         {"5.", 5.0, 5},
        {"abc", 0.0, 0},          {"", 0.0, 0},              {"inf", 0.0, 0},        {"nan", 0.0, 0},
        {"0x1A", 0.0, 0},         {"-", 0.0, 0},             {"99999999999", 99999999999.0, 2147483647},
        {"-99999999999", -99999999999.0, -2147483647},
    };
    for (const Case& c : cases)
    {
        EXPECT_DOUBLE_EQ(UMeasCSVToolKit::ReadFraction(c.field), c.fraction) << c.field;
        EXPECT_EQ(UMeasCSVToolKit::ReadInteger(c.field), c.integer) << c.field;
    }
}

TEST(MeasCSVToolKitTest, ReadsAndWritesLines)
{
    TempFolder folder;
    const std::string path = folder.File("lines.csv");
    {
        UFile file;
        ASSERT_TRUE(file.Open(path.c_str(), 0x0001 | 0x0300));
        // The last argument is the number of columns, and commas stand between columns only: four
        // columns give three commas, so the line is "a,,c,". Column 9 lies outside the width and
        // is dropped. The empty lines below have five columns, hence four commas, and are written
        // twice.
        EXPECT_TRUE(UMeasCSVToolKit::WriteOneLine(file, {{0, "a"}, {2, "c"}, {9, "ignored"}}, 4));
        EXPECT_TRUE(UMeasCSVToolKit::WriteEmptyLine(file, 5, 2));
        EXPECT_TRUE(UMeasCSVToolKit::WriteOneLine(file, {}, 1));
        file.Close();
    }
    EXPECT_EQ(ReadWholeFile(path), "a,,c,\n,,,,\n,,,,\n\n");

    // Covers the line ends in one file: CR LF, a CR in the middle of a line, an empty line and a
    // last line without an end. Every CR is dropped, so "tw", CR, "o" reads as "two".
    WriteWholeFile(path, "one\r\ntw\ro\r\n\nlast");
    UFile file;
    ASSERT_TRUE(file.Open(path.c_str(), 0));
    std::string line;
    std::vector<std::string> lines;
    // An empty line has to return true, or reading would stop at the blank line and never reach
    // "last". Only the end of the file returns false, and it clears the string as well.
    while (UMeasCSVToolKit::ReadOneLine(file, line))
        lines.push_back(line);
    EXPECT_EQ(lines, (std::vector<std::string>{"one", "two", "", "last"}));
    EXPECT_EQ(line, "");
}

TEST_F(ObTableCSVTest, GATablesExportAndReadBack)
{
    UCustomObTable bundle(ob_test::kBPDId, "OB.BPD_GA_Smith", "Smith");
    // The unique_ptr is a temporary that destroys its table at the end of the statement, while the
    // export further down still reads the rows. The test therefore depends on the bundle keeping a
    // copy.
    bundle.AddTable(MakeGATable(SD_TYPE_1SD, {{20.0f, 7, 90, 14}, {30.5f, 8, 110, 9}, {40.0f, 10, 130, 12}}).get());
    bundle.AddTable(MakeGATable(SD_TYPE_3_97, {{21.0f, 5, 91, 6}}).get());
    const std::string path = m_folder.File("ga.csv");
    ASSERT_TRUE(UOBTableExporter::GetInstance()->ExportCustomObTable(&bundle, path.c_str(), true));
    // The tables follow one another without a separator, each with its own five leading lines and
    // with row numbers starting again at 1.
    const std::string expected = "Table Type,Author Name,SD Type,Meas Value Unit,\n"
                                 "GA,Smith," + kPM + "1SD,mm,\n"
                                 ",,,,\n"
                                 "Row Num,3,,,\n"
                                 "No.,Meas Value,SD(-),GA,SD(+)\n"
                                 "1,20.00,7,90,14\n"
                                 "2,30.50,8,110,9\n"
                                 "3,40.00,10,130,12\n"
                                 "Table Type,Author Name,SD Type,Meas Value Unit,\n"
                                 "GA,Smith,3%~97%,mm,\n"
                                 ",,,,\n"
                                 "Row Num,1,,,\n"
                                 "No.,Meas Value,SD(-),GA,SD(+)\n"
                                 "1,21.00,5,91,6\n";
    EXPECT_EQ(ReadWholeFile(path), expected);
    // The count covers the whole test folder, of which this test writes only ga.csv. It has to
    // change if the fixture starts to put other files there.
    EXPECT_EQ(FileCountIn(m_folder.Path()), 3) << "no temporary file stays behind";

    std::unique_ptr<UCustomObTable> p_read(
        UOBTableImporter::GetInstance()->ImportCustomObTable(path.c_str(), ob_test::kBPDId, true));
    ASSERT_NE(p_read, nullptr);
    EXPECT_TRUE(m_messages.calls.empty());
    // The id is not stored in the file. The importer builds it from the item's name, the table
    // kind and the author: "OB.BPD", "_GA_" and "Smith".
    EXPECT_EQ(p_read->GetAuthorId(), "OB.BPD_GA_Smith");
    EXPECT_STREQ(p_read->GetAuthorName(), "Smith");
    EXPECT_EQ(p_read->GetMeasId(), ob_test::kBPDId);
    EXPECT_EQ(p_read->GetDefaultSDType(UObTableItem::GA_TABLE), SD_TYPE_1SD);
    // A kind of table the bundle does not hold has no default SD type, which reads as -1.
    EXPECT_EQ(p_read->GetDefaultSDType(UObTableItem::FG_TABLE), -1);
    EXPECT_EQ(p_read->GetTable(UObTableItem::GA_TABLE, SD_TYPE_3_97), nullptr) << "only the first block is read";
    const UObTable* p_table = p_read->GetTable(UObTableItem::GA_TABLE, SD_TYPE_1SD);
    ASSERT_NE(p_table, nullptr);
    const UOBTableInfo& info = p_table->GetOBTableInfo();
    EXPECT_EQ(info.nItemNum, 3);
    // The file carries no limits; they come from the measured values of the first and last rows.
    EXPECT_FLOAT_EQ(info.fLowLimit, 20.0f);
    EXPECT_FLOAT_EQ(info.fHighLimit, 40.0f);
    EXPECT_EQ(info.eValueUnit, 3002);
    EXPECT_EQ(info.eSDUnit, 21000);
    EXPECT_EQ(info.eGAUnit, 21000);
    EXPECT_EQ(info.strAuthorId, "OB.BPD_GA_Smith");
    EXPECT_EQ(info.nMeasId, ob_test::kBPDId);
    const UGATable* p_ga = dynamic_cast<const UGATable*>(p_table);
    ASSERT_NE(p_ga, nullptr);
    const UGATableItem* rows = p_ga->GetTableItem();
    EXPECT_FLOAT_EQ(rows[1].fMeasValue, 30.5f);
    EXPECT_EQ(rows[1].nSdMinus, 8);
    EXPECT_EQ(rows[1].nGA, 110);
    EXPECT_EQ(rows[1].nSdPlus, 9);
    EXPECT_EQ(rows[2].nGA, 130);
}

TEST_F(ObTableCSVTest, GrowthTablesExportAndReadBack)
{
    UCustomObTable bundle(ob_test::kBPDId, "OB.BPD_FG_Jones", "Jones");
    // Values in millimetres with an SD unit in centimetres: two different units show that neither
    // the writer nor the reader mixes up the two columns.
    bundle.AddTable(MakeFGTable(SD_TYPE_2SD, 3002, 3001, {{100, 10.5f, 12.0f, 13.5f}, {120, 14.0f, 16.25f, 18.0f}}).get());
    const std::string path = m_folder.File("fg.csv");
    ASSERT_TRUE(UOBTableExporter::GetInstance()->ExportCustomObTable(&bundle, path.c_str(), false));
    EXPECT_EQ(ReadWholeFile(path), "Table Type,Author Name,SD Type,Meas Value Unit,SD Unit\n"
                                   "FG,Jones," + kPM + "2SD,mm,cm\n"
                                   ",,,,\n"
                                   "Row Num,2,,,\n"
                                   "No.,GA,Min,Meas Value,Max\n"
                                   "1,100,10.50,12.00,13.50\n"
                                   "2,120,14.00,16.25,18.00\n");
    std::unique_ptr<UCustomObTable> p_read(
        UOBTableImporter::GetInstance()->ImportCustomObTable(path.c_str(), ob_test::kBPDId, false));
    ASSERT_NE(p_read, nullptr);
    EXPECT_EQ(p_read->GetAuthorId(), "OB.BPD_FG_Jones");
    EXPECT_EQ(p_read->GetDefaultSDType(UObTableItem::FG_TABLE), SD_TYPE_2SD);
    const UObTable* p_table = p_read->GetTable(UObTableItem::FG_TABLE, SD_TYPE_2SD);
    ASSERT_NE(p_table, nullptr);
    EXPECT_EQ(p_table->GetSDUnitType(), 3001);
    // The limits come from the mean column, 12.00 to 16.25, and not from the outer Min and Max
    // values of 10.50 and 18.00.
    EXPECT_FLOAT_EQ(p_table->GetLowLimit(), 12.0f);
    EXPECT_FLOAT_EQ(p_table->GetHighLimit(), 16.25f);
    EXPECT_EQ(p_table->GetGA(1), 120);
    // For a growth table the SD accessors return the low and high values themselves, not distances
    // from the mean: 14.0 here, not 16.25 - 14.0 = 2.25.
    EXPECT_FLOAT_EQ(p_table->GetSdMinus(1), 14.0f);
    EXPECT_FLOAT_EQ(p_table->GetMeasValue(1), 16.25f);
    EXPECT_FLOAT_EQ(p_table->GetSdPlus(1), 18.0f);
    // The GA tables of a growth-only bundle: an empty file, and true.
    const std::string empty_path = m_folder.File("none.csv");
    EXPECT_TRUE(UOBTableExporter::GetInstance()->ExportCustomObTable(&bundle, empty_path.c_str(), true));
    EXPECT_EQ(ReadWholeFile(empty_path), "");
    EXPECT_EQ(UOBTableImporter::GetInstance()->ImportCustomObTable(empty_path.c_str(), ob_test::kBPDId, true), nullptr);
    // The empty file fails at the first header the importer looks for, with a single message. The
    // successful growth import above added none to the list.
    EXPECT_EQ(m_messages.calls, (std::vector<std::string>{"Can not find table type column.|Warning"}));
}

TEST_F(ObTableCSVTest, ExportRefusesWhatCannotBeReadBack)
{
    const std::string path = m_folder.File("kept.csv");
    // Contents that a refused export must leave alone; the comparison further down shows that the
    // target is not truncated before the bundle is checked.
    WriteWholeFile(path, "earlier export\n");
    {
        ScopedAssertRecorder asserts;
        EXPECT_FALSE(UOBTableExporter::GetInstance()->ExportCustomObTable(nullptr, path.c_str(), true));
        EXPECT_EQ(asserts.Reported(), (std::vector<std::string>{"NULL != p_table"}));
    }
    // The format has no quoting, so the comma in the name would split it into two fields and push
    // the SD type and unit one column to the right.
    UCustomObTable bundle(ob_test::kBPDId, "OB.BPD_GA_Smith, Jr", "Smith, Jr");
    bundle.AddTable(MakeGATable(SD_TYPE_NONE, {{20.0f, 0, 90, 0}}).get());
    EXPECT_FALSE(UOBTableExporter::GetInstance()->ExportCustomObTable(&bundle, path.c_str(), true));
    EXPECT_EQ(ReadWholeFile(path), "earlier export\n");
    const std::string new_path = m_folder.File("new.csv");
    EXPECT_FALSE(UOBTableExporter::GetInstance()->ExportCustomObTable(&bundle, new_path.c_str(), true));
    // A refusal must not leave an empty or partial file behind either.
    EXPECT_FALSE(FileExists(new_path));
    // A folder that does not exist.
    bundle.SetAuthorName("Smith Jr");
    EXPECT_FALSE(UOBTableExporter::GetInstance()->ExportCustomObTable(
        &bundle, m_folder.File("missing/t.csv").c_str(), true));
    // The same bundle and path now succeed with only the author name changed, so the comma was the
    // reason for the refusals above. This time the earlier contents are replaced.
    EXPECT_TRUE(UOBTableExporter::GetInstance()->ExportCustomObTable(&bundle, path.c_str(), true));
    EXPECT_NE(ReadWholeFile(path).find("GA,Smith Jr,None,mm,"), std::string::npos);
}

TEST_F(ObTableCSVTest, LabelsOfTheWriter)
{
    // SD types outside 0 to 5 fall back to "None", which the importer accepts. Units the format
    // does not know become an empty string, which the importer refuses as a value unit with error
    // 10.
    struct Case
    {
        int32_t value;
        std::string label;
    };
    for (const Case& c : {Case{0, "None"}, Case{1, kPM + "1SD"}, Case{2, kPM + "2SD"}, Case{3, "3%~97%"},
                          Case{4, "5%~95%"}, Case{5, "10%~90%"}, Case{6, "None"}, Case{-1, "None"}})
        EXPECT_EQ(UOBTableExporter::GetSDTypeString(c.value), c.label) << c.value;
    for (const Case& c : {Case{3002, "mm"}, Case{3001, "cm"}, Case{8001, "g"}, Case{8000, "kg"}, Case{2002, "cm2"},
                          Case{2003, "mm2"}, Case{13000, ""}, Case{3000, ""}, Case{21000, ""}})
        EXPECT_EQ(UOBTableExporter::GetUnitTypeString(c.value), c.label) << c.value;
}

TEST_F(ObTableCSVTest, EveryBrokenFileGetsItsMessage)
{
    // One damaged file and the error code it must give; the flag chooses whether it is imported as
    // a GA or as a growth table.
    struct Case
    {
        int32_t code;
        bool ga;
        std::string text;
    };
    std::vector<Case> cases;
    // Each case starts from a file that imports and changes one part, so the code it gets can only
    // come from that change.
    auto ga = [&](int32_t code, auto change) {
        GAFileParts parts;
        change(parts);
        cases.push_back({code, true, parts.Text()});
    };
    auto fg = [&](int32_t code, auto change) {
        FGFileParts parts;
        change(parts);
        cases.push_back({code, false, parts.Text()});
    };
    ga(2, [](GAFileParts& p) { p.head = "Type,Author Name,SD Type,Meas Value Unit,"; });
    // The importer does not skip a byte-order mark. The three bytes become part of the first
    // header, which then no longer matches "Table Type".
    ga(2, [](GAFileParts& p) { p.head = "\xEF\xBB\xBFTable Type,Author Name,SD Type,Meas Value Unit,"; });
    ga(3, [](GAFileParts& p) { p.head = "Table Type,Author,SD Type,Meas Value Unit,"; });
    ga(4, [](GAFileParts& p) { p.head = "Table Type,Author Name,SDType,Meas Value Unit,"; });
    ga(5, [](GAFileParts& p) { p.head = "Table Type,Author Name,SD Type,Unit,"; });
    // The SD Unit header must be present in a growth file, although its value may be blank, as
    // UnitsAuthorIdsAndMissingFiles shows.
    fg(6, [](FGFileParts& p) { p.head = "Table Type,Author Name,SD Type,Meas Value Unit"; });
    ga(7, [](GAFileParts& p) { p.values = "FG,Smith," + kPM + "1SD,mm,"; });
    ga(7, [](GAFileParts& p) { p.values = ""; });
    fg(7, [](FGFileParts& p) { p.values = "GA,Jones,3%~97%,mm,cm"; });
    // An author made of spaces and a tab counts as missing, so the importer trims tabs from this
    // field beyond what the line splitter does.
    ga(8, [](GAFileParts& p) { p.values = "GA, \t ," + kPM + "1SD,mm,"; });
    // Columns missing from the end act like blank ones. The SD type and the unit are missing as
    // well, but the author is checked first, so its code is the one reported.
    ga(8, [](GAFileParts& p) { p.values = "GA"; });
    ga(9, [](GAFileParts& p) { p.values = "GA,Smith,+1SD,mm,"; });
    // The literal is split because a hexadecimal escape takes every hex digit that follows: in one
    // piece, the 1 of "1SD" would become part of the second byte's escape.
    ga(9, [](GAFileParts& p) { p.values = "GA,Smith,\xC2\xB1" "1SD,mm,"; });
    // Labels are matched with their case, so only "None" is accepted.
    ga(9, [](GAFileParts& p) { p.values = "GA,Smith,none,mm,"; });
    // Grams are a unit the format knows, but they do not fit an item measured as a length. The
    // next cases cover an unknown, a blank and a missing unit, all with the same code.
    ga(10, [](GAFileParts& p) { p.values = "GA,Smith,None,g,"; });
    ga(10, [](GAFileParts& p) { p.values = "GA,Smith,None,inch,"; });
    ga(10, [](GAFileParts& p) { p.values = "GA,Smith,None,,"; });
    ga(10, [](GAFileParts& p) { p.values = "GA,Smith,None"; });
    fg(11, [](FGFileParts& p) { p.values = "FG,Jones,3%~97%,mm,kg"; });
    ga(12, [](GAFileParts& p) { p.count = "Row Num,,,,"; });
    ga(12, [](GAFileParts& p) { p.count = "Row Num"; });
    ga(12, [](GAFileParts& p) { p.count = "Row Num,0,,,"; });
    // One above the largest row count accepted; RowCountLimitsAndBlankLines imports 320 rows.
    ga(12, [](GAFileParts& p) { p.count = "Row Num,321,,,"; });
    ga(12, [](GAFileParts& p) { p.count = "Row Num,-3,,,"; });
    ga(13, [](GAFileParts& p) { p.rowHead = "No.,Meas Value,SD(-),Age,SD(+)"; });
    fg(14, [](FGFileParts& p) { p.rowHead = "No.,GA,Low,Meas Value,Max"; });
    ga(15, [](GAFileParts& p) { p.rowHead = "No.,Value,SD(-),GA,SD(+)"; });
    fg(16, [](FGFileParts& p) { p.rowHead = "No.,GA,Min,Meas Value,"; });
    ga(17, [](GAFileParts& p) { p.rowHead = "No.,Meas Value,SD-,GA,SD(+)"; });
    ga(18, [](GAFileParts& p) { p.rowHead = "No.,Meas Value,SD(-),GA"; });
    // Rows out of order would break the search of every later lookup.
    ga(12, [](GAFileParts& p) { p.rows = {"1,20.00,7,90,14", "2,40.00,8,110,9", "3,30.00,10,130,12"}; });
    // Growth tables are ordered by GA, GA tables by measured value. In both cases only that column
    // steps down while the others still rise, and the code is the one for a bad row count.
    fg(12, [](FGFileParts& p) { p.rows = {"1,120,10.50,12.00,13.50", "2,100,14.00,16.25,18.00"}; });

    for (const Case& c : cases)
    {
        // The list lives as long as the test, so it is emptied before each case. The comparison
        // below then also proves that import stops at the first error with exactly one message.
        m_messages.calls.clear();
        EXPECT_EQ(Import(c.text, c.ga), nullptr) << c.code << "\n" << c.text;
        const std::string expected = std::string(UOBTableImporter::GetErrorText(c.code)) + "|Warning";
        EXPECT_EQ(m_messages.calls, std::vector<std::string>{expected}) << c.text;
    }
    EXPECT_EQ(UOBTableImporter::GetErrorText(0), nullptr);
    EXPECT_EQ(UOBTableImporter::GetErrorText(12), std::string("Invalid row num."));
    EXPECT_EQ(UOBTableImporter::GetErrorText(18), std::string("Can not find sd plus column."));
}

TEST_F(ObTableCSVTest, MessagesAreTranslated)
{
    // The block holds pairs of original and translation, each ended by a zero byte. The length
    // leaves out the extra zero the compiler adds to the literal. Static storage keeps the text
    // alive until after the fixture's members are destroyed.
    static const char block[] = "Invalid row num.\0Zeilenzahl ungueltig.\0Warning\0Warnung\0";
    NLSSetup(block, sizeof(block) - 1);
    GAFileParts parts;
    parts.count = "Row Num,0,,,";
    EXPECT_EQ(Import(parts.Text()), nullptr);
    // Text and caption are looked up separately, so both must appear in the block.
    EXPECT_EQ(m_messages.calls, (std::vector<std::string>{"Zeilenzahl ungueltig.|Warnung"}));
}

TEST_F(ObTableCSVTest, ReadsWhatOtherWritersMake)
{
    // CR LF line ends, blanks around values, tabs around the author, the
    // columns in another order with a header given twice (the later counts)
    // and a column the reader does not know.
    GAFileParts parts;
    parts.eol = "\r\n";
    // Author Name stands in columns 2 and 4. The values line has "ignored" in column 2 and the
    // real name in column 4, so taking the first match would give the wrong author.
    parts.head = "Meas Value Unit , SD Type,Author Name,Table Type,Author Name";
    parts.values = " mm ," + kPM + "2SD ,ignored, GA ,\t Dr Who \t";
    parts.count = "Row Num , 2 ";
    parts.rowHead = "GA,SD(+),Note,Meas Value,SD(-),No.";
    // Fields follow the order of the row header: in the first row GA 90, SD(+) 14, a note, value
    // 20.0 and SD(-) 7. That row ends before the "No." column, so the row number is not required.
    parts.rows = {"90 , 14,first, 20.0 ,7", " 110,9,,30.5,8,2"};
    std::unique_ptr<UCustomObTable> p_read = Import(parts.Text());
    ASSERT_NE(p_read, nullptr) << (m_messages.calls.empty() ? "" : m_messages.calls[0]);
    EXPECT_STREQ(p_read->GetAuthorName(), "Dr Who");
    EXPECT_EQ(p_read->GetAuthorId(), "OB.BPD_GA_Dr Who");
    const auto* p_ga = dynamic_cast<const UGATable*>(p_read->GetTable(UObTableItem::GA_TABLE, SD_TYPE_2SD));
    ASSERT_NE(p_ga, nullptr);
    ASSERT_EQ(p_ga->GetNumofTableItem(), 2);
    const UGATableItem* rows = p_ga->GetTableItem();
    EXPECT_FLOAT_EQ(rows[0].fMeasValue, 20.0f);
    EXPECT_EQ(rows[0].nSdMinus, 7);
    EXPECT_EQ(rows[0].nGA, 90);
    EXPECT_EQ(rows[0].nSdPlus, 14);
    EXPECT_FLOAT_EQ(rows[1].fMeasValue, 30.5f);
    EXPECT_EQ(rows[1].nSdMinus, 8);
    EXPECT_EQ(rows[1].nSdPlus, 9);
    EXPECT_TRUE(m_messages.calls.empty());
}

TEST_F(ObTableCSVTest, RowCountLimitsAndBlankLines)
{
    for (int32_t n_rows : {1, 320})
    {
        GAFileParts parts;
        parts.count = "Row Num," + std::to_string(n_rows) + ",,,";
        parts.rows.clear();
        // Row i holds the value 10.25 + i and the GA 70 + i, so both columns rise. With 320 rows
        // the last one has 329.25 and 389.
        for (int32_t i = 0; i < n_rows; ++i)
            parts.rows.push_back(std::to_string(i + 1) + "," + std::to_string(10 + i) + ".25,3," +
                                 std::to_string(70 + i) + ",4");
        std::unique_ptr<UCustomObTable> p_read = Import(parts.Text());
        ASSERT_NE(p_read, nullptr) << n_rows;
        const UObTable* p_table = p_read->GetTable(UObTableItem::GA_TABLE, SD_TYPE_1SD);
        ASSERT_NE(p_table, nullptr);
        EXPECT_EQ(p_table->GetNumofTableItem(), n_rows);
        EXPECT_FLOAT_EQ(p_table->GetHighLimit(), 10.25f + static_cast<float>(n_rows - 1));
        EXPECT_EQ(p_table->GetGA(n_rows - 1), 70 + n_rows - 1);
    }
    // N = 10 with two lines of four commas among them and two past the end
    // of the file: six rows.
    GAFileParts parts;
    parts.count = "Row Num,10,,,";
    parts.rows = {"1,10,1,70,1", ",,,,", "3,11,1,71,1", "4,12,1,72,1", ",,,,", "6,13,1,73,1", "7,14,1,74,1",
                  "8,15,1,75,1"};
    std::unique_ptr<UCustomObTable> p_read = Import(parts.Text());
    ASSERT_NE(p_read, nullptr);
    // The table's size is the number of rows found, not the number declared, so the declared count
    // acts as an upper bound on the lines read.
    EXPECT_EQ(p_read->GetTable(UObTableItem::GA_TABLE, SD_TYPE_1SD)->GetNumofTableItem(), 6);
    // Values that read as numbers only in part, missing columns as 0, and
    // values beyond 16 bits kept at the field's limit.
    parts.count = "Row Num,2,,,";
    // The first row reads as 12.5, -2 and 70, with 0 for the missing SD(+). In the second, the SD
    // fields are signed and the GA is unsigned: 40000 becomes 32767, 70000 becomes 65535 and
    // -40000 becomes -32768. Clamping matters, since plain narrowing would turn 70000 into 4464.
    parts.rows = {"1,12.5mm,-2x,70d", "2,13,40000,70000,-40000"};
    p_read = Import(parts.Text());
    ASSERT_NE(p_read, nullptr);
    const auto* p_ga = dynamic_cast<const UGATable*>(p_read->GetTable(UObTableItem::GA_TABLE, SD_TYPE_1SD));
    ASSERT_NE(p_ga, nullptr);
    const UGATableItem* rows = p_ga->GetTableItem();
    EXPECT_FLOAT_EQ(rows[0].fMeasValue, 12.5f);
    EXPECT_EQ(rows[0].nSdMinus, -2);
    EXPECT_EQ(rows[0].nGA, 70);
    EXPECT_EQ(rows[0].nSdPlus, 0);
    EXPECT_EQ(rows[1].nSdMinus, 32767);
    EXPECT_EQ(rows[1].nGA, 65535);
    EXPECT_EQ(rows[1].nSdPlus, -32768);
    // Equal neighbours do not break the search; only a step down does.
    parts.rows = {"1,20,1,70,1", "2,20,1,70,1"};
    EXPECT_NE(Import(parts.Text()), nullptr);
    EXPECT_TRUE(m_messages.calls.empty());
}

TEST_F(ObTableCSVTest, UnitsAuthorIdsAndMissingFiles)
{
    // A growth table without an SD unit takes the value unit; a centimetre
    // file fits a millimetre item.
    FGFileParts parts;
    parts.values = "FG,Jones,None,cm,";
    std::unique_ptr<UCustomObTable> p_read = Import(parts.Text(), false);
    ASSERT_NE(p_read, nullptr);
    const UObTable* p_table = p_read->GetTable(UObTableItem::FG_TABLE, SD_TYPE_NONE);
    ASSERT_NE(p_table, nullptr);
    EXPECT_EQ(p_table->GetValueUnitType(), 3001);
    EXPECT_EQ(p_table->GetSDUnitType(), 3001);
    // The same line without its last comma: a missing SD unit column is treated like the blank one
    // above.
    parts.values = "FG,Jones,None,cm";
    p_read = Import(parts.Text(), false);
    ASSERT_NE(p_read, nullptr);
    EXPECT_EQ(p_read->GetTable(UObTableItem::FG_TABLE, SD_TYPE_NONE)->GetSDUnitType(), 3001);
    // Grams fit the weight item.
    parts.values = "FG,Jones,None,g,kg";
    p_read = Import(parts.Text(), false, ob_test::kWeightId);
    ASSERT_NE(p_read, nullptr);
    EXPECT_EQ(p_read->GetAuthorId(), "OB.EFW.Weight_FG_Jones");
    EXPECT_EQ(p_read->GetTable(UObTableItem::FG_TABLE, SD_TYPE_NONE)->GetSDUnitType(), 8000);
    // A user's item is known by its GUID.
    parts.values = "FG,Jones,None,cm,";
    p_read = Import(parts.Text(), false, 100000001);
    ASSERT_NE(p_read, nullptr);
    EXPECT_EQ(p_read->GetAuthorId(), "{0F1E2D3C-0000-0000-0000-000100000001}_FG_Jones");
    EXPECT_TRUE(m_messages.calls.empty());
    // An id that names no item: no unit fits it.
    EXPECT_EQ(Import(parts.Text(), false, 424242), nullptr);
    // The file itself is the one just accepted for the user's item, so the refusal comes from the
    // item id alone.
    EXPECT_EQ(m_messages.calls, (std::vector<std::string>{"Invalid meas value unit.|Warning"}));
    // Emptied so that the last check of this test covers only the imports from here on.
    m_messages.calls.clear();
    // The same file twice gives two bundles with one author id: the caller
    // tells them apart.
    std::unique_ptr<UCustomObTable> p_first = Import(GAFileParts().Text());
    std::unique_ptr<UCustomObTable> p_second = Import(GAFileParts().Text());
    ASSERT_NE(p_first, nullptr);
    ASSERT_NE(p_second, nullptr);
    EXPECT_EQ(p_first->GetAuthorId(), p_second->GetAuthorId());
    // A long author name: the bundle keeps 32 characters, the id all.
    GAFileParts long_name;
    const std::string name(40, 'n');
    long_name.values = "GA," + name + "," + kPM + "1SD,mm,";
    p_read = Import(long_name.Text());
    ASSERT_NE(p_read, nullptr);
    // The id is built from the name as read, before it is shortened. Two authors whose names share
    // the first 32 characters therefore show the same name but keep different ids.
    EXPECT_EQ(std::string(p_read->GetAuthorName()), name.substr(0, 32));
    EXPECT_EQ(p_read->GetAuthorId(), "OB.BPD_GA_" + name);
    // A file that cannot be opened: null without a message.
    EXPECT_EQ(UOBTableImporter::GetInstance()->ImportCustomObTable(m_folder.File("absent.csv").c_str(),
                                                                   ob_test::kBPDId, true),
              nullptr);
    // A null path is treated like a file that cannot be opened: no bundle and no message.
    EXPECT_EQ(UOBTableImporter::GetInstance()->ImportCustomObTable(nullptr, ob_test::kBPDId, true), nullptr);
    EXPECT_TRUE(m_messages.calls.empty());
}
