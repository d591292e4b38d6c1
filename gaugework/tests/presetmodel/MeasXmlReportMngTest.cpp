// The report template files: the list file and one template file per id,
// read into templates (their report studies built into the definition
// graph), written back, exported, imported with new ids and remapped
// measurement ids. Every written file is checked by xmllint.

#include "FileTestSupport.h"
#include "MeasPresetServiceHost.h"
#include "RunProgram.h"
#include "ScopedNlsTable.h"
#include "UMeasPackDefEx.h"
#include "UPersistDAGData.h"
#include "UReportTemplate.h"

#include <gtest/gtest.h>

#include <csignal>
#include <sys/resource.h>

#include <memory>
#include <set>

using namespace preset_test;
namespace fs = std::filesystem;

namespace
{

// Creates the parent folders first, because an output stream does not create directories. The
// stream is a temporary, so it is flushed and closed when the statement ends and the manager can
// read the file straight after the call.
void WriteReportText(const std::string& str_file, const std::string& str_text)
{
    fs::create_directories(fs::path(str_file).parent_path());
    std::ofstream(str_file) << str_text;
}

// Every XML file under the folder, each well-formed by xmllint's verdict.
void ExpectWellFormed(const std::string& str_folder)
{
    // Counts the XML files so that the check at the end fails for a folder without one; otherwise
    // a write that produced nothing would pass as well-formed.
    int n_files = 0;
    for (const auto& entry : fs::recursive_directory_iterator(str_folder))
        if (entry.is_regular_file() && entry.path().extension() == ".xml")
        {
            ++n_files;
            EXPECT_EQ(RunProgram({"xmllint", "--noout", "--nonet", entry.path().string()}), 0) << entry.path();
        }
    EXPECT_GT(n_files, 0);
}

// An attribute of the first element of that name in a file, as xmllint
// reads it ("" when there is none).
std::string XPath(const std::string& str_file, const std::string& str_path)
{
    // The exit code of xmllint is not looked at, so a missing file, a missing attribute and an
    // empty attribute can all come back as "". Tests that must tell them apart ask for count() as
    // well.
    std::string str_out;
    RunProgram({"xmllint", "--nonet", "--xpath", "string(" + str_path + ")", str_file}, str_out);
    // Drops the one newline that xmllint puts after its output, so that results compare equal to
    // the plain attribute value.
    if (!str_out.empty() && str_out.back() == '\n')
        str_out.pop_back();
    return str_out;
}

// Ids and captions go into the attributes unescaped, so callers must pass text without markup
// characters. Every list ends in an element of another name, which a reader has to skip; an empty
// argument therefore gives a valid list with no templates.
std::string ListFile(const std::vector<std::pair<std::string, std::string>>& vec_entries)
{
    std::string str_xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<ReportTemplateList>";
    for (const auto& [str_id, str_caption] : vec_entries)
        str_xml += "<ReportTemplate Id=\"" + str_id + "\" Caption=\"" + str_caption + "\"/>";
    return str_xml + "<Other Id=\"ignored\"/></ReportTemplateList>\n";
}

// The attributes are pasted in as raw text, which lets a test leave one out, leave it empty or
// give it a malformed value. The content goes inside the ReportTemplate element, where the study
// tree belongs.
std::string TemplateXml(const std::string& str_attributes, const std::string& str_content = "")
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<MeasReportPreset><ReportTemplate " + str_attributes + ">" +
           str_content + "</ReportTemplate></MeasReportPreset>\n";
}

// The ids of a graph node's children, in order.
std::vector<int32_t> ChildIds(UPersistDAGData* p_node)
{
    // Positions without data are skipped, so the size of the result counts only children that have
    // a node behind them.
    std::vector<int32_t> vec_ids;
    UPersistDAGData::ChildIterator it(p_node);
    while (it.Next())
        if (it.CurrentData() != nullptr)
            vec_ids.push_back(it.CurrentData()->GetNodeId());
    return vec_ids;
}

// Each test gets a started preset service and an empty report folder. Templates handed out by the
// manager belong to the test; going through Load or LoadXml registers them for deletion in
// TearDown, even when an ASSERT leaves the test early.
class MeasXmlReportMngTest : public MeasPresetServiceTest
{
protected:
    void SetUp() override
    {
        MeasPresetServiceTest::SetUp();
        // ExtraRows is virtual and is called here rather than in a constructor, so the override of
        // a derived fixture is reached and its rows are there when the service starts.
        Start(ExtraRows());
        m_strFolder = m_host.File("reports/Meas/");
        fs::create_directories(m_strFolder);
    }
    void TearDown() override
    {
        // The templates go before the base class tears down the service they were read through.
        for (UReportTemplate* p_template : m_vecOwned)
            delete p_template;
        MeasPresetServiceTest::TearDown();
    }
    // Null passes through unchanged and is not stored, so a test can wrap a load that is expected
    // to fail and still compare the result. A template may be registered only once, since TearDown
    // deletes every entry.
    UReportTemplate* Own(UReportTemplate* p_template)
    {
        if (p_template != nullptr)
            m_vecOwned.push_back(p_template);
        return p_template;
    }
    // The manager's return value is not passed on; callers judge the load by the number of
    // templates they get back.
    std::vector<UReportTemplate*> Load(const std::string& str_folder)
    {
        std::vector<UReportTemplate*> vec_loaded;
        Mng()->GetReportTemplateList(str_folder, vec_loaded);
        for (UReportTemplate* p_template : vec_loaded)
            Own(p_template);
        return vec_loaded;
    }
    // Every call overwrites the same file, so only the latest text is on disk. The result is null
    // when the manager makes no template of the text.
    UReportTemplate* LoadXml(const std::string& str_xml)
    {
        const std::string str_file = m_host.File("one/MeasReport.xml");
        WriteReportText(str_file, str_xml);
        return Own(Mng()->LoadOneReportTemplate(str_file));
    }
    static UMeasXmlReportMng* Mng() { return UMeasXmlReportMng::GetInstance(); }
    // SQL rows added to the definition data before the service starts; none by default.
    virtual std::string ExtraRows() { return {}; }

    std::string m_strFolder;
    // Owning pointers, deleted in TearDown. Templates that a test builds on the stack must not be
    // put here.
    std::vector<UReportTemplate*> m_vecOwned;
};
} // namespace

// Saves two templates, checks the files with xmllint, then reads them back. "T-b" is listed before
// "T-a" on purpose, so a list sorted by id anywhere on the way would fail the order checks.
TEST_F(MeasXmlReportMngTest, WrittenListReadsBackInOrderWithNewRootStudies)
{
    UReportTemplate first;
    first.SetId("T-b");
    first.SetName("Second & <odd>");
    first.SetAppRegion(1000000000); // too wide for the file: written empty
    first.SetPatInfoHeaderType(4);
    first.SetObAnalysisFlags(1);
    first.SetCommentVisible(false);
    first.SetQASDataVisible(true);
    first.SetImageCountPerRow(3);
    first.SetHtmlReportTemplate(true);
    first.SetComment("note");
    first.SetCustomReportTemplate("custom.rtf");
    // The two modes share one attribute in the file: STEQ times 256 plus STQ. Here 1 * 256 + 2
    // gives the 258 expected below.
    first.SetSTEQModeType(1);
    first.SetSTQModeType(2);
    // An arbitrary study id that must not survive the round trip, because reading gives each
    // template a new root study.
    first.SetRptStudyId(424242);
    UReportTemplate second;
    second.SetId("T-a");
    second.SetName("First");
    second.SetAppRegion(3);
    second.SetPVFlags(1);
    second.SetIMTDataVisible(true);

    ASSERT_TRUE(Mng()->SetReportTemplateList(m_strFolder, {&first, &second}));
    ExpectWellFormed(m_strFolder);
    const std::string str_file = UMeasXmlReportMng::TemplateFile(m_strFolder, "T-b");
    EXPECT_EQ(str_file, m_strFolder + "T-b/MeasReport/MeasReport.xml");
    EXPECT_EQ(XPath(str_file, "/MeasReportPreset/ReportTemplate/@ElasSpcRptMode"), "258");
    // The count shows that the attribute is present; the next check shows that it is empty. The
    // text alone could not tell an empty attribute from a missing one.
    EXPECT_EQ(XPath(str_file, "count(/MeasReportPreset/ReportTemplate/@AppRegion)"), "1");
    EXPECT_EQ(XPath(str_file, "/MeasReportPreset/ReportTemplate/@AppRegion"), "");
    EXPECT_EQ(XPath(str_file, "/MeasReportPreset/ReportTemplate/@USImgNum"), "3");
    EXPECT_EQ(XPath(str_file, "/MeasReportPreset/ReportTemplate/@HtmlReportTemplate"), "1");
    // The ampersand and angle brackets come back as plain characters, so they were escaped in the
    // list file.
    EXPECT_EQ(XPath(m_strFolder + "ReportList.xml", "/ReportTemplateList/ReportTemplate[1]/@Caption"),
              "Second & <odd>");

    std::vector<UReportTemplate*> vec_back = Load(m_strFolder);
    ASSERT_EQ(vec_back.size(), 2u);
    EXPECT_STREQ(vec_back[0]->GetId(), "T-b");
    EXPECT_STREQ(vec_back[1]->GetId(), "T-a");
    const UReportTemplate& b = *vec_back[0];
    EXPECT_STREQ(b.GetStoredName(), "Second & <odd>");
    // The empty attribute reads as 0, so the region of 1000000000 is lost in the round trip rather
    // than cut to some other number.
    EXPECT_EQ(static_cast<int>(b.GetAppRegion()), 0);
    EXPECT_EQ(static_cast<int>(b.GetPatInfoHeaderType()), 4);
    EXPECT_TRUE(b.ObAnalysisVisible());
    EXPECT_FALSE(b.CommentVisible());
    EXPECT_TRUE(b.QASDataVisible());
    EXPECT_FALSE(b.IMTDataVisible());
    EXPECT_EQ(b.GetImageNumPerRow(), 3);
    EXPECT_FALSE(b.IsHtmlReportTemplate());  // not read
    EXPECT_EQ(b.GetComment(), "note");
    EXPECT_EQ(b.GetCustomReportTemplate(), "custom.rtf");
    EXPECT_EQ(static_cast<int>(b.GetSTEQModeType()), 1);
    EXPECT_EQ(static_cast<int>(b.GetSTQModeType()), 2);
    const UReportTemplate& a = *vec_back[1];
    EXPECT_EQ(static_cast<int>(a.GetAppRegion()), 3);
    EXPECT_TRUE(a.PvAnalysisVisible());
    EXPECT_TRUE(a.IMTDataVisible());
    EXPECT_EQ(a.GetImageNumPerRow(), 2); // the default written back
    // Each read draws a new root study and puts it into the graph.
    EXPECT_NE(b.GetRptStudyId(), 424242);
    EXPECT_NE(a.GetRptStudyId(), b.GetRptStudyId());
    // The template had no study content, yet its root study is found in the definition manager by
    // the drawn id and carries the template's name as its caption.
    auto* p_root = dynamic_cast<UMeasRptStudyDefCustom*>(
        UMeasDefManagerEx::GetInstance()->GetReportStudyDef(a.GetRptStudyId()));
    ASSERT_NE(p_root, nullptr);
    EXPECT_STREQ(p_root->GetCaption(), "First");
}

// Attribute forms of the template file, one case per row.
TEST_F(MeasXmlReportMngTest, AttributeFormsAreReadAsTheFileFormatSays)
{
    // Expected values for one attribute string. The flag is set by exactly "1", not by "true",
    // "01" or " 1". Numbers take leading blanks and stop at the first other character, so " -5abc"
    // is -5 and "abc" is 0. In these rows image counts from 1 to 4 are kept, while 5, 0, -3, text,
    // an empty value or no attribute give 2.
    struct Case
    {
        const char* szAttributes;
        bool bOb;
        int nRegion;
        int nSteq, nStq;
        int nImagesPerRow;
    } cases[] = {
        {"Id=\"x\" ObAnalysis=\"1\" AppRegion=\"12\" USImgNum=\"1\"", true, 12, 0, 0, 1},
        {"Id=\"x\" ObAnalysis=\"true\" AppRegion=\" -5abc\" USImgNum=\"4\"", false, -5, 0, 0, 4},
        {"Id=\"x\" ObAnalysis=\"01\" AppRegion=\"abc\" USImgNum=\" 3x\"", false, 0, 0, 0, 3},
        {"Id=\"x\" ObAnalysis=\" 1\" ElasSpcRptMode=\"258\" USImgNum=\"5\"", false, 0, 1, 2, 2},
        {"Id=\"x\" ElasSpcRptMode=\"66049\" USImgNum=\"0\"", false, 0, 2, 1, 2}, // (66049 / 256) mod 256 = 2
        {"Id=\"x\" ElasSpcRptMode=\"\" USImgNum=\"-3\"", false, 0, 0, 0, 2},
        {"Id=\"x\" USImgNum=\"many\"", false, 0, 0, 0, 2},
        {"Id=\"x\" USImgNum=\"\"", false, 0, 0, 0, 2},
        {"Id=\"x\"", false, 0, 0, 0, 2},
    };
    // Each check prints the attribute string, which identifies the failing row. For 66049 the low
    // byte gives STQ 1, and 66049 / 256 = 258, whose low byte gives STEQ 2.
    for (const Case& c : cases)
    {
        UReportTemplate* p_template = LoadXml(TemplateXml(c.szAttributes));
        ASSERT_NE(p_template, nullptr) << c.szAttributes;
        EXPECT_EQ(p_template->ObAnalysisVisible(), c.bOb) << c.szAttributes;
        EXPECT_EQ(static_cast<int>(p_template->GetAppRegion()), c.nRegion) << c.szAttributes;
        EXPECT_EQ(static_cast<int>(p_template->GetSTEQModeType()), c.nSteq) << c.szAttributes;
        EXPECT_EQ(static_cast<int>(p_template->GetSTQModeType()), c.nStq) << c.szAttributes;
        EXPECT_EQ(p_template->GetImageNumPerRow(), c.nImagesPerRow) << c.szAttributes;
    }
    // Damaged and empty files give no template.
    for (const char* sz_xml : {"", "<MeasReportPreset>", "<MeasReportPreset/>", "<?xml version=\"1.0\"?><a><b/>"})
        EXPECT_EQ(LoadXml(sz_xml), nullptr) << sz_xml;
    EXPECT_EQ(Mng()->LoadOneReportTemplate(m_host.File("missing.xml")), nullptr);
}

TEST_F(MeasXmlReportMngTest, TemplateWithoutIdGetsANewOneAndItsFolder)
{
    UReportTemplate* p_template = LoadXml(TemplateXml("Caption=\"No id\""));
    ASSERT_NE(p_template, nullptr);
    // The generated id must be usable as a folder name too, since saving puts the template file
    // into a folder of that name and enters the same id in the list.
    const std::string str_id = p_template->GetId();
    ASSERT_FALSE(str_id.empty());
    EXPECT_LE(str_id.size(), 64u);
    ASSERT_TRUE(Mng()->SetReportTemplateList(m_strFolder, {p_template}));
    EXPECT_TRUE(fs::is_regular_file(UMeasXmlReportMng::TemplateFile(m_strFolder, str_id)));
    EXPECT_EQ(XPath(m_strFolder + "ReportList.xml", "/ReportTemplateList/ReportTemplate/@Id"), str_id);
}

// The study content builds the report studies into the graph: items, ops
// and report studies by id, custom items only with their own GUID, and the
// elastography flags from the ids.
TEST_F(MeasXmlReportMngTest, StudyContentIsBuiltIntoTheGraph)
{
    // Seven items and one inner study stand under the top study. 999999 and 116322 are not
    // attached, nor is the custom item with the wrong GUID, which leaves four items and the study.
    // In the inner study the StdStudySubItem 7001 is not attached either.
    UReportTemplate* p_template = LoadXml(TemplateXml(
        "Id=\"S\" Caption=\"Studies\"",
        "<ReportTopStudy Caption=\"Top\" Type=\"62\">"
        "<StdMeasItem Id=\"6001\" Caption=\"x\" Type=\"20\"/>"
        "<StdMeasItem Id=\"3001\"/>"
        "<StdMeasItem Id=\"8001\"/>"
        "<StdMeasItem Id=\"999999\"/>"
        "<StdMeasItem Id=\"116322\"/>"
        "<CustomMeasItem Id=\"100000001\" Guid=\"{0F1E2D3C-0000-0000-0000-000100000001}\"/>"
        "<CustomMeasItem Id=\"10000030\" Guid=\"{wrong}\"/>"
        "<StudyItem Caption=\"Inner\"><StdMeasItem Id=\"6002\"/><StdStudySubItem Id=\"7001\"/></StudyItem>"
        "</ReportTopStudy>"));
    ASSERT_NE(p_template, nullptr);
    EXPECT_TRUE(p_template->HasElasSTEData());
    EXPECT_FALSE(p_template->HasStrainData());
    UMeasDefManagerEx* p_manager = UMeasDefManagerEx::GetInstance();
    auto* p_top = dynamic_cast<UMeasRptStudyDefCustom*>(p_manager->GetReportStudyDef(p_template->GetRptStudyId()));
    ASSERT_NE(p_top, nullptr);
    // The top study takes its caption from the ReportTopStudy element, not from the template,
    // whose caption is "Studies".
    EXPECT_STREQ(p_top->GetCaption(), "Top");
    const std::vector<int32_t> vec_top = ChildIds(p_top);
    ASSERT_EQ(vec_top.size(), 5u);
    // Only the first four ids can be compared with fixed values. The fifth is the inner study,
    // whose id is drawn during reading, so it is looked up and checked by caption and children.
    EXPECT_EQ(std::vector<int32_t>(vec_top.begin(), vec_top.begin() + 4),
              (std::vector<int32_t>{6001, 3001, 8001, 100000001}));
    auto* p_inner = dynamic_cast<UMeasRptStudyDefCustom*>(p_manager->GetReportStudyDef(vec_top[4]));
    ASSERT_NE(p_inner, nullptr);
    EXPECT_STREQ(p_inner->GetCaption(), "Inner");
    EXPECT_EQ(ChildIds(p_inner), std::vector<int32_t>{6002});

    // Written back, the studies and items come out in the same order; the
    // sub-item walk covers measured and calculated items and studies, so the
    // op attached by id is not written.
    const std::string str_file = m_host.File("again/MeasReport.xml");
    fs::create_directories(fs::path(str_file).parent_path());
    ASSERT_TRUE(Mng()->SaveOneReportTemplate(p_template, str_file, true));
    EXPECT_EQ(RunProgram({"xmllint", "--noout", "--nonet", str_file}), 0);
    // RootStudy holds the template's caption, while the caption of the top study stays on its own
    // element.
    EXPECT_EQ(XPath(str_file, "/MeasReportPreset/ReportTemplate/@RootStudy"), "Studies");
    // The path counts direct children only, so 6002 in the inner study does not add to it. Of the
    // four attached items 3001 is the op that is left out, which leaves 6001, 8001 and 100000001.
    EXPECT_EQ(XPath(str_file, "count(//ReportTopStudy/StdMeasItem)"), "3");
    EXPECT_EQ(XPath(str_file, "//ReportTopStudy/StdMeasItem[1]/@Id"), "6001");
    EXPECT_EQ(XPath(str_file, "//ReportTopStudy/StdMeasItem[2]/@Id"), "8001");
    // The custom item was read from a CustomMeasItem element but is written as a StdMeasItem.
    EXPECT_EQ(XPath(str_file, "//ReportTopStudy/StdMeasItem[3]/@Id"), "100000001");
    EXPECT_EQ(XPath(str_file, "//ReportTopStudy/StdMeasItem[1]/@Type"), "20");
    EXPECT_EQ(XPath(str_file, "//ReportTopStudy/StudyItem/@Caption"), "Inner");
    EXPECT_EQ(XPath(str_file, "//ReportTopStudy/StudyItem/StdMeasItem/@Id"), "6002");
    // A report study written with its sub-items lists them.
    EXPECT_EQ(XPath(str_file, "//StdMeasItem[@Id='8001']/StdStudySubItem[1]/@Id"), "6001");
}

TEST_F(MeasXmlReportMngTest, ExportKeepsTheAskedIdsInIdOrder)
{
    // The list order c, a, b, d differs from id order, and the export below asks for c before a.
    // Only sorting by id can give the expected a, c.
    WriteReportText(m_strFolder + "ReportList.xml", ListFile({{"c", "C"}, {"a", "A"}, {"b", "B"}, {"d", "D"}}));
    for (const char* sz_id : {"a", "b", "c"})
        WriteReportText(UMeasXmlReportMng::TemplateFile(m_strFolder, sz_id), TemplateXml(std::string("Id=\"") + sz_id + "\""));
    const std::string str_dst = m_host.File("export/");
    // The destination starts with a list and a leftover folder, so the test can see that the
    // export clears what was there.
    WriteReportText(str_dst + "ReportList.xml", ListFile({}));
    WriteReportText(str_dst + "stale/file.txt", "old");

    // "d" has no folder and "zz" is not listed: both are left out.
    ASSERT_TRUE(Mng()->ExportTemplateList(m_strFolder, str_dst, {"c", "a", "d", "zz"}));
    ExpectWellFormed(str_dst);
    UMeasXmlReportMng::IdCaptionList vec_list;
    ASSERT_TRUE(Mng()->GetReportListLite(str_dst, vec_list));
    EXPECT_EQ(vec_list, (UMeasXmlReportMng::IdCaptionList{{"a", "A"}, {"c", "C"}}));
    EXPECT_TRUE(fs::is_regular_file(UMeasXmlReportMng::TemplateFile(str_dst, "c")));
    EXPECT_FALSE(fs::exists(str_dst + "b"));
    EXPECT_FALSE(fs::exists(str_dst + "stale")); // the destination was emptied

    // No match is not an error: the export succeeds and leaves a valid list without entries. A
    // source folder without a list does fail, as the last check shows.
    ASSERT_TRUE(Mng()->ExportTemplateList(m_strFolder, str_dst, {"zz"}));
    // Emptied so that entries from the previous read cannot be mistaken for the result of the next
    // one.
    vec_list.clear();
    ASSERT_TRUE(Mng()->GetReportListLite(str_dst, vec_list));
    EXPECT_TRUE(vec_list.empty());
    EXPECT_FALSE(Mng()->ExportTemplateList(m_host.File("nothing/"), str_dst, {"a"}));
}

TEST_F(MeasXmlReportMngTest, ImportReplacesTemplatesOfTheSameCaption)
{
    ScopedNlsTable nls;
    // The table is pairs of zero-terminated strings, text and translation. sizeof also counts the
    // literal's own closing zero, so the block ends in two zeros.
    static const char block[] = "Heart\0Herz\0";
    NLSSetup(block, sizeof(block));
    const std::string str_src = m_host.File("import/");
    // "Cap1" matches by its plain text. "Heart" matches the imported "Herz" only through the
    // translation table, so captions are compared as translated. "Keep" and "Other" have no
    // partner.
    WriteReportText(m_strFolder + "ReportList.xml", ListFile({{"old1", "Cap1"}, {"keep", "Keep"}, {"old2", "Heart"}}));
    WriteReportText(str_src + "ReportList.xml", ListFile({{"new1", "Cap1"}, {"new2", "Herz"}, {"new3", "Other"}}));
    for (const char* sz_id : {"old1", "keep", "old2"})
        WriteReportText(UMeasXmlReportMng::TemplateFile(m_strFolder, sz_id), TemplateXml(std::string("Id=\"") + sz_id + "\""));
    for (const char* sz_id : {"new1", "new2", "new3"})
        WriteReportText(UMeasXmlReportMng::TemplateFile(str_src, sz_id), TemplateXml(std::string("Id=\"") + sz_id + "\""));

    std::map<std::string, std::string> map_ids;
    ASSERT_TRUE(Mng()->ImportTemplateList(str_src, m_strFolder, map_ids));
    // The map leads from each replaced id to the id that took its place. A template that was kept
    // or newly added has no entry.
    EXPECT_EQ(map_ids, (std::map<std::string, std::string>{{"old1", "new1"}, {"old2", "new2"}}));
    EXPECT_FALSE(fs::exists(m_strFolder + "old1"));
    EXPECT_FALSE(fs::exists(m_strFolder + "old2"));
    EXPECT_TRUE(fs::is_regular_file(UMeasXmlReportMng::TemplateFile(m_strFolder, "new3")));
    UMeasXmlReportMng::IdCaptionList vec_list;
    ASSERT_TRUE(Mng()->GetReportListLite(m_strFolder, vec_list));
    // The untouched entry stays first and the imported ones follow it, so a replacement does not
    // take the list position of the template it replaces.
    EXPECT_EQ(vec_list, (UMeasXmlReportMng::IdCaptionList{{"keep", "Keep"}, {"new1", "Cap1"}, {"new2", "Herz"},
                                                          {"new3", "Other"}}));
    ExpectWellFormed(m_strFolder);
    std::map<std::string, std::string> map_none;
    EXPECT_FALSE(Mng()->ImportTemplateList(m_host.File("nothing/"), m_strFolder, map_none));
}

TEST_F(MeasXmlReportMngTest, ResetReportIdMovesTemplatesAndRemapsMeasurementIds)
{
    // The id 6001 stands in four places: directly in the top study, in an inner study, on a custom
    // item and nested inside another item. A remap must change the first two and leave the last
    // two.
    const std::string str_content = "<ReportTopStudy Caption=\"Top\"><StdMeasItem Id=\"6001\"/>"
                                    "<StudyItem Caption=\"In\"><StdMeasItem Id=\"6001\"/><StdMeasItem Id=\"3001\"/>"
                                    "</StudyItem><CustomMeasItem Id=\"6001\" Guid=\"g\"/>"
                                    "<StdMeasItem Id=\"8001\"><StdMeasItem Id=\"6001\"/></StdMeasItem>"
                                    "</ReportTopStudy>";
    WriteReportText(m_strFolder + "ReportList.xml",
              ListFile({{"IMTReportTemplate", "IMT"}, {"EM_ABD", "EM"}, {"mine", "Mine"}, {"Fluid_Management", "F"}}));
    for (const char* sz_id : {"IMTReportTemplate", "EM_ABD", "mine", "Fluid_Management"})
        WriteReportText(UMeasXmlReportMng::TemplateFile(m_strFolder, sz_id),
                  TemplateXml(std::string("Id=\"") + sz_id + "\"", str_content));
    // A file the manager knows nothing about; it must turn up in the new folder, which shows that
    // the whole folder moves and not just the template file.
    WriteReportText(m_strFolder + "mine/extra.txt", "kept");

    const std::map<int32_t, int32_t> map_meas = {{6001, 6101}};
    std::map<std::string, std::string> map_ids;
    ASSERT_TRUE(Mng()->ResetReportId(m_strFolder, map_ids, map_meas));
    // Of the four listed templates only "mine" gets a new id; the other three keep theirs and so
    // have no entry in the map.
    ASSERT_EQ(map_ids.size(), 1u);
    const std::string str_new = map_ids.at("mine");
    EXPECT_NE(str_new, "mine");
    EXPECT_FALSE(fs::exists(m_strFolder + "mine"));
    EXPECT_EQ(ReadWholeFile(m_strFolder + str_new + "/extra.txt"), "kept");
    const std::string str_file = UMeasXmlReportMng::TemplateFile(m_strFolder, str_new);
    // The new id has to agree in three places: the folder name, the Id attribute in the template
    // file and the list entry checked further down.
    EXPECT_EQ(XPath(str_file, "/MeasReportPreset/ReportTemplate/@Id"), str_new);
    EXPECT_EQ(XPath(str_file, "//ReportTopStudy/StdMeasItem[1]/@Id"), "6101");
    EXPECT_EQ(XPath(str_file, "//StudyItem/StdMeasItem[1]/@Id"), "6101");
    EXPECT_EQ(XPath(str_file, "//StudyItem/StdMeasItem[2]/@Id"), "3001");
    EXPECT_EQ(XPath(str_file, "//CustomMeasItem/@Id"), "6001");          // custom ids stay
    EXPECT_EQ(XPath(str_file, "//StdMeasItem/StdMeasItem/@Id"), "6001"); // inside an item: not entered
    // Kept ids keep their folders and their measurement ids.
    EXPECT_EQ(XPath(UMeasXmlReportMng::TemplateFile(m_strFolder, "EM_ABD"), "//ReportTopStudy/StdMeasItem[1]/@Id"),
              "6001");
    EXPECT_TRUE(fs::exists(m_strFolder + "IMTReportTemplate"));
    UMeasXmlReportMng::IdCaptionList vec_list;
    ASSERT_TRUE(Mng()->GetReportListLite(m_strFolder, vec_list));
    // The entry keeps its position and caption; only the id changes.
    EXPECT_EQ(vec_list[2], (std::pair<std::string, std::string>{str_new, "Mine"}));
    ExpectWellFormed(m_strFolder);

    // The measurement id walk does "Fluid_Management" too, but not the IMT one.
    ASSERT_TRUE(Mng()->ResetMeasIdInReport(m_strFolder, {{6001, 6201}, {3001, 3101}}));
    EXPECT_EQ(XPath(UMeasXmlReportMng::TemplateFile(m_strFolder, "Fluid_Management"),
                    "//StudyItem/StdMeasItem[2]/@Id"),
              "3101");
    EXPECT_EQ(XPath(UMeasXmlReportMng::TemplateFile(m_strFolder, "IMTReportTemplate"),
                    "//StudyItem/StdMeasItem[2]/@Id"),
              "3001");
    EXPECT_EQ(XPath(str_file, "//StudyItem/StdMeasItem[2]/@Id"), "3101");
}

TEST_F(MeasXmlReportMngTest, ResetReportIdStopsAtAMissingTemplateFile)
{
    // The list names a template that has no file. Both id walks must report failure, and the first
    // must leave the list exactly as it was, with no new id entered for a template that could not
    // be changed.
    WriteReportText(m_strFolder + "ReportList.xml", ListFile({{"gone", "Gone"}}));
    const std::string str_list = ReadWholeFile(m_strFolder + "ReportList.xml");
    std::map<std::string, std::string> map_ids;
    EXPECT_FALSE(Mng()->ResetReportId(m_strFolder, map_ids, {}));
    EXPECT_EQ(ReadWholeFile(m_strFolder + "ReportList.xml"), str_list);
    EXPECT_FALSE(Mng()->ResetMeasIdInReport(m_strFolder, {{1, 2}}));
    EXPECT_FALSE(Mng()->ResetReportId(m_host.File("nothing/"), map_ids, {}));
}

TEST_F(MeasXmlReportMngTest, CopyDirAndCheckItemFile)
{
    const std::string str_src = m_host.File("copy-src");
    const std::string str_dst = m_host.File("copy-dst");
    WriteReportText(str_src + "/a.txt", "A");
    WriteReportText(str_src + "/sub/deep/b.txt", "B");
    // The destination is the first argument and the source the second.
    EXPECT_FALSE(Mng()->CopyDir(str_dst, str_src)); // the destination must exist
    fs::create_directories(str_dst);
    ASSERT_TRUE(Mng()->CopyDir(str_dst, str_src));
    // The contents of the source land directly in the destination, not in a subfolder named after
    // the source; nested folders are created on the way.
    EXPECT_EQ(ReadWholeFile(str_dst + "/a.txt"), "A");
    EXPECT_EQ(ReadWholeFile(str_dst + "/sub/deep/b.txt"), "B");
    EXPECT_FALSE(Mng()->CopyDir(str_dst, m_host.File("no-such")));

    const std::string str_config = m_host.File("config/check.xml");
    fs::create_directories(fs::path(str_config).parent_path());
    // The configuration file is written without any template loaded; the checks pin the number of
    // check items and, by position, one attribute name and one caption.
    ASSERT_TRUE(Mng()->SaveReportConfigInfo(str_config));
    EXPECT_EQ(RunProgram({"xmllint", "--noout", "--nonet", str_config}), 0);
    EXPECT_EQ(XPath(str_config, "count(/MeasReportConfig/CheckItems/CheckItem)"), "3");
    EXPECT_EQ(XPath(str_config, "/MeasReportConfig/CheckItems/CheckItem[3]/@attrname"), "QASData");
    EXPECT_EQ(XPath(str_config, "/MeasReportConfig/CheckItems/CheckItem[2]/@caption"), "RIMT");
}

// A write cut short by the file size limit leaves every earlier file whole
// and no temporary behind.
TEST_F(MeasXmlReportMngTest, FailedWriteLeavesThePreviousFiles)
{
    UReportTemplate one;
    one.SetId("one");
    one.SetName("One");
    // A first save without a limit gives the state that the failed save must leave untouched.
    ASSERT_TRUE(Mng()->SetReportTemplateList(m_strFolder, {&one}));
    const std::string str_list = ReadWholeFile(m_strFolder + "ReportList.xml");
    const std::string str_one = ReadWholeFile(UMeasXmlReportMng::TemplateFile(m_strFolder, "one"));
    ASSERT_FALSE(str_one.empty());

    // With a caption of 4096 characters each template file and the list are larger than the 1024
    // bytes allowed below, so none of them can be written in full.
    one.SetName(std::string(4096, 'x').c_str());
    UReportTemplate two;
    two.SetId("two");
    two.SetName(std::string(4096, 'y').c_str());
    // Starts as true so that the check for failure can only pass on a value the manager returned.
    bool b_written = true;
    {
        struct rlimit old_limit = {};
        ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old_limit), 0);
        // By default SIGXFSZ ends the process when a write passes the limit. While it is ignored
        // the write fails with an error instead, and that is the path under test.
        void (*p_old_handler)(int) = std::signal(SIGXFSZ, SIG_IGN);
        struct rlimit limit = old_limit;
        // Only the soft limit is lowered. The hard limit stays, so the old value can be set again
        // without special rights.
        limit.rlim_cur = 1024;
        ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limit), 0);
        // The result is stored and checked later, because the limit applies to the whole process
        // and to programs it starts. Nothing that might write a file should run before the limit
        // and the signal handler are back in place.
        b_written = Mng()->SetReportTemplateList(m_strFolder, {&one, &two});
        setrlimit(RLIMIT_FSIZE, &old_limit);
        std::signal(SIGXFSZ, p_old_handler);
    }
    EXPECT_FALSE(b_written);
    EXPECT_EQ(ReadWholeFile(m_strFolder + "ReportList.xml"), str_list);
    EXPECT_EQ(ReadWholeFile(UMeasXmlReportMng::TemplateFile(m_strFolder, "one")), str_one);
    // Only the file is checked, not the folder: a failed save may leave an empty folder behind,
    // but no partly written template.
    EXPECT_FALSE(fs::exists(UMeasXmlReportMng::TemplateFile(m_strFolder, "two")));
    // Nor is a temporary file of the failed write ("<name>~" and 8 hex digits).
    for (const auto& entry : fs::recursive_directory_iterator(m_strFolder))
        EXPECT_EQ(entry.path().filename().string().find('~'), std::string::npos) << entry.path();
}

namespace
{
// Stored custom report studies on the ids that the report study counter
// hands out next: a top study 9000002 with the sub-study 9000003, and
// 9000004 that only the node type table names.
class MeasXmlReportMngStoredStudyTest : public MeasXmlReportMngTest
{
protected:
    // Called from the base SetUp, so the rows exist before the service starts. MeasDAG rows are
    // parent and child, with -1 above the top study. 9000004 has a type and a caption but no
    // MeasDAG row, so a search of the graph alone would take its id for free.
    std::string ExtraRows() override
    {
        return "INSERT INTO DAGNodeType VALUES(9000002,62,'');\n"
               "INSERT INTO DAGNodeType VALUES(9000003,62,'');\n"
               "INSERT INTO DAGNodeType VALUES(9000004,62,'');\n"
               "INSERT INTO MeasDAG VALUES(-1,9000002);\n"
               "INSERT INTO MeasDAG VALUES(9000002,9000003);\n"
               "INSERT INTO MeasDAG VALUES(9000003,6002);\n"
               "INSERT INTO ReportStudy VALUES(9000002,3,'Stored Top','','');\n"
               "INSERT INTO ReportStudy VALUES(9000003,3,'Stored Inner','','');\n"
               "INSERT INTO ReportStudy VALUES(9000004,3,'Stored Alone','','');\n";
    }
};

TEST_F(MeasXmlReportMngStoredStudyTest, ReadStudiesNeverTakeTheIdsOfStoredOnes)
{
    // Reads four studies, Top, A, B and C, with C two levels below Top; the plain template adds a
    // root of its own. Ids are thus drawn at several depths and across two loads.
    UReportTemplate* p_nested = LoadXml(TemplateXml(
        "Id=\"N\" Caption=\"Nested\"",
        "<ReportTopStudy Caption=\"Top\"><StdMeasItem Id=\"6001\"/>"
        "<StudyItem Caption=\"A\"><StdMeasItem Id=\"6002\"/></StudyItem>"
        "<StudyItem Caption=\"B\"><StudyItem Caption=\"C\"><StdMeasItem Id=\"7001\"/></StudyItem></StudyItem>"
        "</ReportTopStudy>"));
    ASSERT_NE(p_nested, nullptr);
    UReportTemplate* p_plain = LoadXml(TemplateXml("Id=\"P\" Caption=\"Plain\""));
    ASSERT_NE(p_plain, nullptr);

    UMeasDefManagerEx* p_manager = UMeasDefManagerEx::GetInstance();
    // Gives null both for an unknown id and for a definition of another type, so each result is
    // checked before use.
    auto study = [p_manager](int32_t n_id) {
        return dynamic_cast<UMeasRptStudyDefCustom*>(p_manager->GetReportStudyDef(n_id));
    };
    UMeasRptStudyDefCustom* p_top = study(p_nested->GetRptStudyId());
    ASSERT_NE(p_top, nullptr);
    EXPECT_STREQ(p_top->GetCaption(), "Top");
    const std::vector<int32_t> vec_top = ChildIds(p_top);
    ASSERT_EQ(vec_top.size(), 3u);
    EXPECT_EQ(vec_top[0], 6001);
    UMeasRptStudyDefCustom* p_a = study(vec_top[1]);
    UMeasRptStudyDefCustom* p_b = study(vec_top[2]);
    ASSERT_NE(p_a, nullptr);
    ASSERT_NE(p_b, nullptr);
    EXPECT_STREQ(p_a->GetCaption(), "A");
    EXPECT_EQ(ChildIds(p_a), std::vector<int32_t>{6002});
    EXPECT_STREQ(p_b->GetCaption(), "B");
    const std::vector<int32_t> vec_b = ChildIds(p_b);
    ASSERT_EQ(vec_b.size(), 1u);
    UMeasRptStudyDefCustom* p_c = study(vec_b[0]);
    ASSERT_NE(p_c, nullptr);
    EXPECT_STREQ(p_c->GetCaption(), "C");
    EXPECT_EQ(ChildIds(p_c), std::vector<int32_t>{7001});
    UMeasRptStudyDefCustom* p_root = study(p_plain->GetRptStudyId());
    ASSERT_NE(p_root, nullptr);
    EXPECT_STREQ(p_root->GetCaption(), "Plain");

    // Five ids drawn, none twice and none of a stored study.
    const std::set<int32_t> set_read = {p_nested->GetRptStudyId(), vec_top[1], vec_top[2], vec_b[0],
                                        p_plain->GetRptStudyId()};
    // A set drops duplicates, so five entries mean that all five drawn ids differ.
    EXPECT_EQ(set_read.size(), 5u);
    for (int32_t n_stored : {9000001, 9000002, 9000003, 9000004})
        EXPECT_EQ(set_read.count(n_stored), 0u) << n_stored;
    // The stored studies must also keep their own captions and children. A read study that had
    // taken one of their ids would show up here as a changed caption or child list.
    UMeasRptStudyDefCustom* p_stored_top = study(9000002);
    ASSERT_NE(p_stored_top, nullptr);
    EXPECT_STREQ(p_stored_top->GetCaption(), "Stored Top");
    EXPECT_EQ(ChildIds(p_stored_top), std::vector<int32_t>{9000003});
    UMeasRptStudyDefCustom* p_stored_inner = study(9000003);
    ASSERT_NE(p_stored_inner, nullptr);
    EXPECT_STREQ(p_stored_inner->GetCaption(), "Stored Inner");
    EXPECT_EQ(ChildIds(p_stored_inner), std::vector<int32_t>{6002});
}
} // namespace
