// The designer documents (report definition, custom item definition,
// report preset) and the standard definition lists, over the definition
// fixture plus tests/data/export/export.sql. Every document must pass
// xmllint and print, through tests/data/export/canon.py, the same element
// tree as the hand-written expected document beside it; the lists are
// compared byte for byte with the expected files there.

#include "FileTestSupport.h"
#include "KilledChild.h"
#include "MeasDefFixture.h"
#include "NLSTranslate.h"
#include "RunProgram.h"
#include "ScopedAssertRecorder.h"
#include "ScopedGbkCodePage.h"
#include "ScopedNlsTable.h"
#include "UBaseMeasOpDef.h"
#include "UMeasDefManagerEx.h"
#include "UMeasDefXmlFormater.h"
#include "UMeasOptionManager.h"
#include "UMeasPresetInfoAccessor.h"
#include "UMeasStudyDBService.h"
#include "UMessage.h"
#include "UObject.h"
#include "UReportTemplate.h"
#include "UserLocaleSupport.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace
{
namespace fs = std::filesystem;
using Formater = UMeasDefXmlFormater;

std::string ExportData(const std::string& str_name) { return std::string(TEST_DATA_DIR) + "/export/" + str_name; }

// Reads the bytes unchanged. A file that cannot be opened gives an empty string and no error, so a
// comparison of two ReadFile results means something only when at least one side is known to hold
// text.
std::string ReadFile(const std::string& str_path)
{
    std::ifstream in(str_path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Replaces an earlier file of that name. The folder must exist already: a stream that fails to
// open drops the text without a word.
void WriteFile(const std::string& str_path, const std::string& str_text)
{
    std::ofstream out(str_path, std::ios::binary);
    out << str_text;
}

bool XmllintAccepts(const std::string& str_path)
{
    // Only the exit status counts: xmllint returns 0 for a well-formed document and another value
    // for a missing or broken one.
    return run_program_detail::Run({"xmllint", "--noout", str_path}, nullptr) == 0;
}

// The element tree of a document as canon.py prints it; empty when the
// document cannot be parsed.
std::string Canonical(const std::string& str_path)
{
    std::string str_out;
    if (run_program_detail::Run({"python3", ExportData("canon.py"), str_path}, &str_out) != 0)
        return std::string();
    return str_out;
}

// The names come back as a set, so the order in which the folder is read does not matter. A folder
// that is missing gives an empty set, because the error code overload yields an end iterator where
// the other one would throw.
std::set<std::string> FilesIn(const std::string& str_folder)
{
    std::set<std::string> set_names;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(str_folder, ec))
        set_names.insert(entry.path().filename().string());
    return set_names;
}

// A template copy that counts its deletion.
class CountedTemplate : public UReportTemplate
{
public:
    // The counter belongs to the caller and must outlive each copy, since the destructor writes
    // through the pointer.
    explicit CountedTemplate(int* p_deleted) : m_pDeleted(p_deleted) {}
    ~CountedTemplate() override { ++*m_pDeleted; }

private:
    int* m_pDeleted;
};

// One template to hand out. The flags are added up in nFlags, so 1 | 4 | 64 = 69 sets the PV
// flags, shows the comment and makes it an HTML template, and leaves the other four off.
struct TemplateRow
{
    const char* szId;
    const char* szName;
    int32_t nStudy;
    int32_t nFlags; // 1 PV, 2 OB, 4 comment, 8 symptom, 16 diagnosis, 32 breast, 64 HTML
    int32_t nHeader;
    int32_t nRegion;
};

// Object 2478 handing out copies of its templates (26394).
class FakeTemplateService : public UObject
{
public:
    // Constructing a local of this class is all a test does to offer the service; the formater is
    // given no pointer to it.
    FakeTemplateService() : UObject(nullptr, UMeasDefManagerEx::s_nPresetServiceId) {}
    std::vector<TemplateRow> vecRows;
    int nMade = 0;
    int nDeleted = 0;

    // LParam carries the address of the caller's vector. The copies are appended to it and belong
    // to the caller from then on, so a test compares nMade with nDeleted to see whether the
    // formater gave each one back. Other messages pass without effect.
    void HandleSyncMessage(UMessage* p_msg) override
    {
        if (p_msg->Message != UMeasStudyDBService::MSG_GET_TEMPLATES)
            return;
        auto* p_list = reinterpret_cast<std::vector<UReportTemplate*>*>(static_cast<intptr_t>(p_msg->LParam));
        for (const TemplateRow& row : vecRows)
        {
            auto* p_template = new CountedTemplate(&nDeleted);
            p_template->SetId(row.szId);
            p_template->SetName(row.szName);
            p_template->SetRptStudyId(row.nStudy);
            // The PV, OB and breast settings are numbers and not switches, so a set bit chooses a
            // fixed nonzero value and a clear bit 0. For nFlags 58 (2 + 8 + 16 + 32) this gives PV
            // 0, OB 5 and breast 2.
            p_template->SetPVFlags(row.nFlags & 1 ? 3 : 0);
            p_template->SetObAnalysisFlags(row.nFlags & 2 ? 5 : 0);
            p_template->SetCommentVisible((row.nFlags & 4) != 0);
            p_template->SetUltraSympVisible((row.nFlags & 8) != 0);
            p_template->SetUltraDiagnoseVisible((row.nFlags & 16) != 0);
            p_template->SetBreastAnalysisFlags(row.nFlags & 32 ? 2 : 0);
            p_template->SetHtmlReportTemplate((row.nFlags & 64) != 0);
            p_template->SetPatInfoHeaderType(row.nHeader);
            p_template->SetAppRegion(row.nRegion);
            p_template->SetImageCountPerRow(3);
            p_template->SetAnatomyImageCountPerRow(2);
            p_template->SetAnatomyImageSize(1);
            p_template->SetComment("Normal study.");
            // The HTML bit decides two things together: the HTML switch above and the file name
            // here, which stays empty for the other templates.
            p_template->SetCustomReportTemplate(row.nFlags & 64 ? "liver.html" : "");
            p_list->push_back(p_template);
            ++nMade;
        }
    }
};

// The host hides one operation from the option set.
class HidingAccessor : public UMeasPresetInfoAccessor
{
public:
    explicit HidingAccessor(int32_t n_hidden) : m_nHidden(n_hidden) {}
    // Hides by node id, so one operation is affected wherever it is used; a null operation counts
    // as usable.
    bool IsOpItemUsable(UBaseMeasOpDef* p_op) override { return p_op == nullptr || p_op->GetNodeId() != m_nHidden; }

private:
    int32_t m_nHidden;
};

class DefXmlFormaterTest : public meas_test::MeasDefFixture
{
protected:
    // Runs once for the suite and not per test. StdDefListTest inherits it and so works on the
    // same definitions.
    static void SetUpTestSuite() { MakeSuiteDefinitions({"export/export.sql"}); }

    // The base set-up has to come first, since the folder and the key binding are built on it. The
    // report folder is only named here, not created: tests that plant an earlier file create it
    // themselves, and NoLocationWritesNothing relies on its absence. The search for node 8100
    // stops a test early when the export rows are not loaded.
    void SetUp() override
    {
        MeasDefFixture::SetUp();
        m_strReportDir = m_folder.File("report") + "/";
        BindKeys({{"TEMP_REPORT_PATH", m_strReportDir}});
        ASSERT_NE(UMeasDefManagerEx::GetInstance()->SearchNode(8100), nullptr);
    }

    // Checks a written document against its expected tree.
    static void ExpectTree(const std::string& str_path, const std::string& str_expected)
    {
        // A failed ASSERT leaves only this helper, and the calling test goes on.
        ASSERT_TRUE(fs::exists(str_path)) << str_path;
        EXPECT_TRUE(XmllintAccepts(str_path)) << str_path;
        const std::string str_want = Canonical(ExportData(str_expected));
        // Canonical returns an empty string for a document it cannot parse. Without this check, an
        // unreadable expected file and an unreadable written one would compare as equal.
        ASSERT_FALSE(str_want.empty()) << str_expected;
        EXPECT_EQ(Canonical(str_path), str_want) << str_expected;
    }

    std::string m_strReportDir;
    ScopedAssertRecorder m_asserts;
    ScopedGbkCodePage m_codePage;
    ScopedNlsTable m_nls;
};

// ---- report definition and custom definition ------------------------------

TEST_F(DefXmlFormaterTest, ReportDefinitionIsTheExpectedTree)
{
    std::string str_path;
    ASSERT_TRUE(Formater::FormatReportDef(str_path));
    EXPECT_EQ(str_path, m_strReportDir + "MeasRptDef.xml");
    ExpectTree(str_path, "report-def.xml");
}

TEST_F(DefXmlFormaterTest, ReportDefinitionReplacesAnEarlierFile)
{
    fs::create_directories(m_strReportDir);
    // The planted file has another root element, so the tree comparison fails if it survives or if
    // the new text is merely added to it.
    WriteFile(m_strReportDir + "MeasRptDef.xml", "<stale/>");
    std::string str_path;
    ASSERT_TRUE(Formater::FormatReportDef(str_path));
    ExpectTree(str_path, "report-def.xml");
}

TEST_F(DefXmlFormaterTest, CustomDefinitionWritesEachItemOnceWithItsGuid)
{
    std::string str_path;
    ASSERT_TRUE(Formater::FormatCustomMeasDef(str_path));
    EXPECT_EQ(str_path, m_strReportDir + "CustomMeasRptDef.xml");
    ExpectTree(str_path, "custom-def.xml");
}

TEST_F(DefXmlFormaterTest, NoCustomPackageLeavesPathAndFileAlone)
{
    fs::create_directories(m_strReportDir);
    const std::string str_old = m_strReportDir + "CustomMeasRptDef.xml";
    WriteFile(str_old, "<old/>");
    // The location is bound and its folder exists, so the missing package is the one reason left
    // for the false result below.
    ASSERT_TRUE(UMeasDefManagerEx::GetInstance()->RemovePackDef(UMeasDefManagerEx::s_nCustomTopPackId));
    ASSERT_EQ(UMeasDefManagerEx::GetInstance()->SearchNode(UMeasDefManagerEx::s_nCustomTopPackId), nullptr);
    std::string str_path = "untouched";
    EXPECT_FALSE(Formater::FormatCustomMeasDef(str_path));
    EXPECT_EQ(str_path, "untouched");
    EXPECT_EQ(ReadFile(str_old), "<old/>");
}

// ---- report preset -----------------------------------------------------------

TEST_F(DefXmlFormaterTest, ReportPresetIsTheExpectedTreeAndTheCopiesGo)
{
    FakeTemplateService service;
    // The rows differ in the study they name as well as in their flags: 9100, 8101, 4242 and 3001.
    // All four copies have to be deleted, whatever the formater makes of their study.
    service.vecRows = {{"Tpl-Custom", "Liver Tpl", 9100, 1 | 4 | 64, 2, 9},
                       {"EM_OB", "Stored OB", 8101, 2 | 8 | 16 | 32, 1, 3},
                       {"Tpl-None", "No Study", 4242, 0, 0, 0},
                       {"Tpl-Op", "Op Study", 3001, 0, 0, 0}};
    std::string str_path;
    ASSERT_TRUE(Formater::FormatReportPreset(str_path));
    EXPECT_EQ(str_path, m_strReportDir + "MeasRptPreset.xml");
    ExpectTree(str_path, "report-preset.xml");
    EXPECT_EQ(service.nMade, 4);
    EXPECT_EQ(service.nDeleted, 4);
}

TEST_F(DefXmlFormaterTest, ReportPresetWithoutTemplatesWritesTheRoot)
{
    FakeTemplateService service;
    std::string str_path;
    ASSERT_TRUE(Formater::FormatReportPreset(str_path));
    ASSERT_TRUE(XmllintAccepts(str_path));
    // canon.py prints one line for an element without attributes or children, so this single line
    // shows that nothing stands below the root.
    EXPECT_EQ(Canonical(str_path), "MeasReportPreset\n");
}

// The emergency-medicine name is the table's own; the other templates' and
// the regions' names are translated.
TEST_F(DefXmlFormaterTest, TranslatedNamesButTheEmergencyMedicineOne)
{
    // The block is a run of pairs, text then translation, each closed by a zero byte, as in
    // "General", 0, "Allgemein", 0. The zero is pushed separately because append stops at the end
    // of the C string. The pairs for "EM OB Ultrasound Report" and "Stored OB" are there to be
    // passed over: translating either would change the caption expected below.
    std::string str_block;
    for (const char* sz_text : {"EM OB Ultrasound Report", "EM-OB-translated", "Stored OB", "Stored-translated",
                                "Liver Tpl", "Leber", "General", "Allgemein"})
        str_block.append(sz_text).push_back('\0');
    NLSSetup(str_block.data(), static_cast<unsigned>(str_block.size()));
    FakeTemplateService service;
    service.vecRows = {{"EM_OB", "Stored OB", 4242, 0, 0, 0}, {"Tpl-Custom", "Liver Tpl", 4242, 0, 0, 0}};
    std::string str_path;
    ASSERT_TRUE(Formater::FormatReportPreset(str_path));
    const std::string str_preset = Canonical(str_path);
    EXPECT_NE(str_preset.find("Caption=\"EM OB Ultrasound Report\""), std::string::npos) << str_preset;
    EXPECT_NE(str_preset.find("Caption=\"Leber\""), std::string::npos) << str_preset;
    // The path is overwritten here, so the last check reads the report definition and no longer
    // the preset.
    ASSERT_TRUE(Formater::FormatReportDef(str_path));
    EXPECT_NE(Canonical(str_path).find("Caption=\"Allgemein\""), std::string::npos);
}

// ---- what every document shares ----------------------------------------------

using DocumentWriter = bool (*)(std::string&);
// The three writers share one signature, so the tests below put each through the same steps. A
// further document needs only a row in the table, with the file name it writes.
struct DocumentCase
{
    const char* szName;
    DocumentWriter pWrite;
    const char* szFile;
};
const DocumentCase kDocuments[] = {{"report definition", &Formater::FormatReportDef, "MeasRptDef.xml"},
                                   {"custom definition", &Formater::FormatCustomMeasDef, "CustomMeasRptDef.xml"},
                                   {"report preset", &Formater::FormatReportPreset, "MeasRptPreset.xml"}};

TEST_F(DefXmlFormaterTest, LocationWithoutTrailingSlashGetsOne)
{
    // Nothing creates this folder beforehand, so the writers have to make it as well as add the
    // slash.
    const std::string str_folder = m_folder.File("plain");
    BindKeys({{"TEMP_REPORT_PATH", str_folder}});
    FakeTemplateService service;
    for (const DocumentCase& doc : kDocuments)
    {
        std::string str_path;
        EXPECT_TRUE(doc.pWrite(str_path)) << doc.szName;
        EXPECT_EQ(str_path, str_folder + "/" + doc.szFile) << doc.szName;
        EXPECT_TRUE(XmllintAccepts(str_path)) << doc.szName;
    }
}

TEST_F(DefXmlFormaterTest, NoLocationWritesNothing)
{
    BindKeys({});
    FakeTemplateService service;
    service.vecRows = {{"Tpl-None", "No Study", 4242, 0, 0, 0}};
    for (const DocumentCase& doc : kDocuments)
    {
        std::string str_path = "untouched";
        EXPECT_FALSE(doc.pWrite(str_path)) << doc.szName;
        EXPECT_EQ(str_path, "untouched") << doc.szName;
    }
    // Equality is enough here: the preset writer may give up before it asks for templates (0 and
    // 0) or after it (1 and 1), as long as no copy is left over.
    EXPECT_EQ(service.nMade, service.nDeleted);
    EXPECT_FALSE(fs::exists(m_strReportDir));
}

// A location below a plain file cannot be written: false, and the earlier
// file beside it stays as it was.
TEST_F(DefXmlFormaterTest, FailedWriteIsFalseAndLeavesNoFile)
{
    const std::string str_blocker = m_folder.File("blocker");
    WriteFile(str_blocker, "a file, not a folder");
    BindKeys({{"TEMP_REPORT_PATH", str_blocker + "/report/"}});
    FakeTemplateService service;
    service.vecRows = {{"Tpl-None", "No Study", 4242, 0, 0, 0}};
    for (const DocumentCase& doc : kDocuments)
    {
        std::string str_path;
        EXPECT_FALSE(doc.pWrite(str_path)) << doc.szName;
        // The path starts empty and an empty path does not exist, so this holds whether or not a
        // failing writer fills it in.
        EXPECT_FALSE(fs::exists(str_path)) << doc.szName;
    }
    // One row and three writers, yet one copy: the preset alone asks the service. Its copy must be
    // deleted on the failing path too.
    EXPECT_EQ(service.nMade, 1);
    EXPECT_EQ(service.nDeleted, 1);
    EXPECT_EQ(ReadFile(str_blocker), "a file, not a folder");
}

// The writer is killed at points moving through the rewrite of the report
// definition: afterwards the file is absent (the earlier one is removed
// before the build) or a whole document.
TEST_F(DefXmlFormaterTest, KilledRewriteLeavesNoHalfDocument)
{
    std::string str_path;
    ASSERT_TRUE(Formater::FormatReportDef(str_path));
    // The bytes of an undisturbed run are the measure for the loop, which also requires that two
    // runs over the same definitions write identical files.
    const std::string str_whole = ReadFile(str_path);
    for (long n_spin : {0L, 2000L, 20000L, 200000L, 2000000L, 20000000L})
    {
        // The child's own path string is lost with it, so the checks use the path from the first
        // run. A round that leaves no file makes the next one start without an earlier document.
        kill_test::RunAndKill({}, [] {
            std::string str_out;
            return Formater::FormatReportDef(str_out);
        }, 1, n_spin);
        if (!fs::exists(str_path))
            continue;
        EXPECT_TRUE(XmllintAccepts(str_path)) << n_spin;
        EXPECT_EQ(ReadFile(str_path), str_whole) << n_spin;
    }
    // Looked at once, after the last round: no temporary file from any of the six runs may remain.
    for (const auto& entry : fs::directory_iterator(m_strReportDir))
        EXPECT_EQ(entry.path().filename().string().find(".tmp"), std::string::npos) << entry.path();
}
// ---- standard definition lists ---------------------------------------------

class StdDefListTest : public DefXmlFormaterTest
{
protected:
    void SetUp() override
    {
        DefXmlFormaterTest::SetUp();
        m_strLists = m_folder.File("lists");
        // Unlike the report folder, this one must exist beforehand, because FormatStdMeasDef
        // refuses a missing folder.
        fs::create_directories(m_strLists);
    }
    void TearDown() override
    {
        std::error_code ec;
        // Entries of a folder without write permission cannot be deleted, so the rights are
        // restored before the base class cleans up. The error code keeps a missing folder from
        // throwing.
        fs::permissions(m_strLists, fs::perms::owner_all, ec);
        DefXmlFormaterTest::TearDown();
    }
    std::string m_strLists;
    // The lists are written in the user's code page, so it is pinned here; otherwise the byte
    // comparison would depend on the machine's locale.
    meas_test::ScopedUserDefaultLocale m_user{"C.UTF-8", std::string()};
};

// The example layout (measurements, then the calculations and the
// sub-studies after separators, sub-studies indented without separators),
// a D-mode-only package, no file for the package with empty studies, the
// later of two equal names, the hidden operation 3103 still listed and the
// 21 auto-calculation captions.
TEST_F(StdDefListTest, ListsAreTheExpectedFiles)
{
    UMeasPresetInfoAccessorMng::Instance()->RegisterAccessor(new HidingAccessor(3103));
    // Proves that the option set really hides 3103. Without that, finding it in the list would
    // show nothing.
    ASSERT_FALSE(UMeasOptionManager::GetInstance()->IsOpItemUsable(UMeasDefManagerEx::GetInstance()->GetOpItemById(3103)));
    EXPECT_TRUE(Formater::FormatStdMeasDef(m_strLists));
    const std::set<std::string> set_expected = {"Abdomen Std.csv", "General Std.csv", "Same Name.csv", "AutoCalc.csv"};
    // Comparing the whole set also catches a file too many, such as one for the package with empty
    // studies.
    EXPECT_EQ(FilesIn(m_strLists), set_expected);
    for (const std::string& str_name : set_expected)
        EXPECT_EQ(ReadFile(m_strLists + "/" + str_name), ReadFile(ExportData("lists/" + str_name))) << str_name;
    // Regions without a package of their id are reported, not listed.
    EXPECT_GT(std::count(m_asserts.Reported().begin(), m_asserts.Reported().end(), "pPackDef"), 0);
}

TEST_F(StdDefListTest, ListsReplaceEarlierFiles)
{
    // The old text is the longer one, so a write that did not cut the file first would leave its
    // tail behind. The folder is passed with a trailing slash here and without one in the test
    // above; both forms must work.
    WriteFile(m_strLists + "/Same Name.csv", "an older and much longer list than the new one\n");
    EXPECT_TRUE(Formater::FormatStdMeasDef(m_strLists + "/"));
    EXPECT_EQ(ReadFile(m_strLists + "/Same Name.csv"), ReadFile(ExportData("lists/Same Name.csv")));
}

TEST_F(StdDefListTest, StudyLinesIndentByDepth)
{
    // The first entry shows that lines are appended and the vector is not cleared. Each level is
    // four spaces: depth 1 puts four before "Cortex", and the line below it, one level deeper,
    // gets eight.
    std::vector<std::string> vec_lines = {"kept"};
    EXPECT_TRUE(Formater::ParserMeasStdStudy(UMeasDefManagerEx::GetInstance()->GetStudyDef(2102), vec_lines, 1));
    const std::vector<std::string> vec_expected = {"kept", "    Elas", "    Ratio", "    Cortex", "        ABD Liver"};
    EXPECT_EQ(vec_lines, vec_expected);
}

// Folders the lists cannot go into: each is false and leaves no file.
TEST_F(StdDefListTest, UnwritableFoldersAreFalse)
{
    const std::string str_missing = m_folder.File("missing");
    const std::string str_read_only = m_folder.File("read-only");
    fs::create_directories(str_read_only);
    // Read and execute rights keep the folder open to listing, which FilesIn needs, while the
    // missing write right bars new files.
    fs::permissions(str_read_only, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                       fs::perms::others_read);
    std::string str_long = m_folder.File("long");
    // Each round adds 41 characters, so the length ends between 300 and 340. Every single name
    // stays short enough for the file system, so the folder can be created and its total length is
    // what sets this case apart.
    while (str_long.size() < 300)
        str_long += "/" + std::string(40, 'd');
    fs::create_directories(str_long);
    ASSERT_GE(str_long.size(), 300u);
    struct FolderCase
    {
        const char* szName;
        std::string strFolder;
    };
    for (const FolderCase& folder : {FolderCase{"missing", str_missing}, FolderCase{"read-only", str_read_only},
                                     FolderCase{"300 characters", str_long}})
    {
        EXPECT_FALSE(Formater::FormatStdMeasDef(folder.strFolder)) << folder.szName;
        // For the missing folder this holds through the empty set FilesIn returns; the check after
        // the loop tells whether the folder was created.
        EXPECT_TRUE(FilesIn(folder.strFolder).empty()) << folder.szName;
    }
    EXPECT_FALSE(fs::exists(str_missing));
    fs::permissions(str_read_only, fs::perms::owner_all);
}

// A GBK caption of the framework's code page: UTF-8 in the XML, and in the
// lists the user's code page, here GBK.
TEST_F(StdDefListTest, CaptionInTheUsersCodePage)
{
    TempFolder locales;
    // The locale is built on the spot, so the test does not need it installed and is skipped where
    // it cannot be made.
    if (!meas_test::BuildGbkLocale(locales.Path()))
        GTEST_SKIP() << "localedef cannot make zh_CN.GBK here";
    {
        // Overrides the fixture's C.UTF-8 for this block only; the report definition further down
        // is written after it has ended.
        const meas_test::ScopedUserDefaultLocale user("zh_CN.GBK", locales.Path());
        EXPECT_TRUE(Formater::FormatStdMeasDef(m_strLists));
    }
    const std::string str_list = ReadFile(m_strLists + "/General Std.csv");
    // The last line is the caption in GBK, two bytes a character. The XML is searched for the same
    // caption in UTF-8, at three bytes a character, so both outputs must convert from one source
    // text.
    EXPECT_EQ(str_list, std::string("B-Mode\n  \nM-Mode\n  \nD-Mode\nElas\n\xCC\xA5\xB6\xF9\n"));
    std::string str_path;
    ASSERT_TRUE(Formater::FormatReportDef(str_path));
    EXPECT_NE(ReadFile(str_path).find("\xE8\x83\x8E\xE5\x84\xBF"), std::string::npos);
}
} // namespace
