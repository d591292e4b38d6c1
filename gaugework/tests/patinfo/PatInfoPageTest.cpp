// The patient-information page: the handler's page of the current report
// (groups by type list and sub type, the fields filled), the page that
// report applications build themselves, the parsed layout read once per
// run, and the header values the handler reads and saves.

#include "PatInfoDumps.h"
#include "PatInfoFixture.h"

#include "FileTestSupport.h"
#include "MeasRecorder.h"
#include "NLSTranslate.h"
#include "ScopedAssertRecorder.h"
#include "UAvgGACalcManager.h"
#include "UMeasDataHandlerFactory.h"
#include "UPatInfoHandler.h"
#include "UPatInfoInterfaceForApp.h"
#include "UReportDataHandleInterface.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

namespace
{
using patinfo_dump::CheckedLayout;
using patinfo_dump::DumpPage;

// Key and translation alternate, each ended by a zero byte; the literal's own terminator ends the
// last one. The length must therefore come from sizeof, as strlen would stop after "Name". For
// example "AUA" becomes "MoyAU" and "EDD#02" becomes "Terme US", and the page joins the two as
// "Terme US(MoyAU)".
constexpr char kPageTranslations[] = "Name\0Nom\0EDD#01\0Terme\0EDD#02\0Terme US\0AUA\0MoyAU\0CUA\0CompU\0"
                                     "Select Fetus\0Foetus";

// Prepares translations, a layout path and a filled patient record, but no template binding and no
// open report. Each test adds those itself, because several of them check what happens when one is
// absent. A handler has to be made after the report is opened: one made earlier ignores reads and
// saves.
class PatInfoPageTest : public patinfo_test::PatInfoFixture
{
protected:
    void SetUp() override
    {
        // m_report and m_pLive are inherited, so the base set-up comes before the lines that fill
        // them.
        PatInfoFixture::SetUp();
        NLSSetup(kPageTranslations, sizeof(kPageTranslations));
        m_strLayout = CheckedLayout("layout-page.xml");
        // The trailing byte 0x1A has to reach the page as a superscript two: the expected dump
        // shows "23.4kg/m" followed by the UTF-8 bytes C2 B2.
        m_report.strBMI = "23.4kg/m\x1A";
        m_pLive->SavePatientInfo(patinfo_test::FilledRecord());
    }

    // A page handler made through the factory over the current report.
    std::unique_ptr<UReportDataHandleInterface> MakeHandler()
    {
        // The factory returns a raw pointer; the unique_ptr takes it over, so the handler is freed
        // when the caller drops it.
        return std::unique_ptr<UReportDataHandleInterface>(
            UMeasDataHandlerFactory::GetInstance()->CreateDataHandler(7));
    }
    // Makes a new handler on each call, so two equal results in one test cannot come from data
    // held inside a handler. When the handler adds no table the dump is an empty string, which the
    // tests use as the sign of an empty page.
    std::string HandlerPage()
    {
        SPatInfoPageData page;
        MakeHandler()->GetPatInfo(page);
        return DumpPage(page);
    }

    // Path of the layout file, bound to the template keys by the tests that need a page.
    std::string m_strLayout;
};

// The groups of the obstetric report: every group naming "common" or "OB"
// without a sub type (the groups of other sub types and without a type
// are left out; the matching group without rows enters as it stands).
const char* const kObReportPage =
    "table cond=2 type=common sub= flag=0 mode=0 extra=0 left=3\n"
    "  row height=20 width=500 top=1 cond=4 bottom=2\n"
    "    [Nom:] value=[Doe,Jane,Q] type=TITLE width=30 ro=0 has=1 item=-1 kind=-1 edit=0\n"
    "    [Nom] value=[Doe,Jane,Q] type=TITLEX width=31 ro=0 has=1 item=-1 kind=-1 edit=0\n"
    "    [Location] value=[] type= width=0 ro=0 has=1 item=-1 kind=-1 edit=0\n"
    "  row height=18 width=0 top=0 cond=-1 bottom=0\n"
    "    [BMI] value=[23.4kg/m\xC2\xB2] type= width=0 ro=0 has=1 item=-1 kind=-1 edit=0\n"
    "    [PPSA Coefficient] value=[0.12ng/ml\xC2\xB2] type= width=0 ro=0 has=1 item=-1 kind=-1 edit=0\n"
    "    [Foetus] value=[Fetus B] type= width=0 ro=0 has=0 item=89 kind=90 edit=0 options=Fetus A|Fetus B\n"
    "    [MoyAU] value=[] type= width=0 ro=0 has=1 item=38037 kind=81 edit=82 options=CompU|MoyAU\n"
    "    [Terme US(MoyAU)] value=[] type= width=0 ro=0 has=1 item=38043 kind=83 edit=84\n"
    "table cond=-1 type=OB sub= flag=0 mode=0 extra=0 left=2.5\n"
    "  row height=0 width=0 top=0 cond=-1 bottom=0\n"
    "    [Terme(LMP)] value=[2025/10/17] type= width=0 ro=0 has=1 item=-1 kind=-1 edit=0\n"
    "    [LMP] value=[2025/01/10] type= width=0 ro=0 has=1 item=-1 kind=-1 edit=0\n"
    "    [error!!!] value=[110] type= width=0 ro=1 has=1 item=101 kind=101 edit=0\n"
    "table cond=-1 type=common sub=QAS flag=0 mode=0 extra=0 left=2.5\n"
    "  row height=0 width=0 top=0 cond=-1 bottom=0\n"
    "    [Print Date] value=[2025/06/15] type= width=0 ro=0 has=1 item=-1 kind=-1 edit=0\n"
    "    [Print Time] value=[ 09:41:05] type= width=0 ro=0 has=1 item=-1 kind=-1 edit=0\n"
    "table cond=-1 type= sub= flag=0 mode=0 extra=0 left=2.5\n";
} // namespace

// Compares the whole dump, so a change in order, caption, default or selector number shows up. The
// captions differ from the layout's keys: "PPSA" turns into "PPSA Coefficient", "Fetus" into
// "Foetus" and "USEDD" into "Terme US(MoyAU)".
TEST_F(PatInfoPageTest, HandlerPageOfTheObstetricReport)
{
    BindKeys({{"PATIENTINFO_TEMPLATE_V2", m_strLayout}});
    OpenReport(2);
    EXPECT_EQ(HandlerPage(), kObReportPage);
}

// The display module selects which sub type of the OB group enters: QAS for module 4, STE for
// module 5, the plain one for module 1. A named sub-report removes the OB groups, while common/QAS
// stays in each case.
TEST_F(PatInfoPageTest, GroupsBySubReportAndDisplayModule)
{
    BindKeys({{"PATIENTINFO_TEMPLATE_V2", m_strLayout}});
    UReportDataManagerV2* p_report = OpenReport(2);
    struct ModuleCase
    {
        int nModule;
        const char* szSubReport;
        // One "type/subtype|" entry per table, in page order. A table with neither gives "/|", so
        // it still shows up in the comparison.
        const char* szTables;
    };
    // The types and sub types of the tables that enter the page (the group
    // without rows has no sub type: it is refused before its rows count).
    const ModuleCase cases[] = {
        {4, "", "common/|OB/QAS|common/QAS|"},
        {5, "", "common/|OB/STE|common/QAS|"},
        {1, "", "common/|OB/|common/QAS|/|"},
        {4, "QASCurve", "common/|common/QAS|"},
        {1, "GYN", "common/|common/QAS|"},
    };
    for (const ModuleCase& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.nModule) + " " + c.szSubReport);
        // The report object is shared by all cases, so both settings are written in each round,
        // before the handler is made; otherwise a case would inherit the choice of the previous
        // one.
        p_report->SetCurDisplayReport(c.nModule);
        p_report->SetSubRptType(c.szSubReport);
        SPatInfoPageData page;
        MakeHandler()->GetPatInfo(page);
        std::string str_tables;
        for (const SPatInfoTableData& table : page.m_vtTableData)
            str_tables += table.m_strType + "/" + table.m_strSubType + "|";
        EXPECT_EQ(str_tables, c.szTables);
    }
}

// The elastography metric selector appears in the sub-report of module 5.
TEST_F(PatInfoPageTest, ElastographyMetricSelectorOfModuleFive)
{
    BindKeys({{"PATIENTINFO_TEMPLATE_V2", m_strLayout}});
    OpenReport(2)->SetCurDisplayReport(5);
    SPatInfoPageData page;
    MakeHandler()->GetPatInfo(page);
    // Guards the unchecked index 1 below. Table 0 is the common group and table 1 the OB/STE
    // group, as in the module 5 case of the previous test.
    ASSERT_GE(page.m_vtTableData.size(), 2U);
    const SPatInfoColumnData& metric = page.m_vtTableData[1].m_vtRowData.at(0).m_vtColumnData.at(0);
    EXPECT_EQ(metric.m_strCaption, "E Metric:");
    EXPECT_EQ(metric.m_strValue, "E");
    EXPECT_EQ(metric.m_nItemId, 91);
    EXPECT_EQ(metric.m_nValueKind, 91);
    // The options stand in the order of the metric indices 0, 1 and 2 that
    // UMeasPatientTools::GetMetricFlag uses.
    EXPECT_EQ(metric.m_vtOptions, (std::vector<std::string>{"E", "Cs", "G"}));
}

// The layout is read once per run: a second handler uses the parsed tree
// even after the file is gone, until the power-off message.
TEST_F(PatInfoPageTest, LayoutIsReadOncePerRun)
{
    // Works on a copy because the file is deleted below, and the layout behind m_strLayout is
    // needed by other tests.
    const std::string str_copy = m_folder.File("page.xml");
    std::filesystem::copy_file(m_strLayout, str_copy);
    BindKeys({{"PATIENTINFO_TEMPLATE_V2", str_copy}});
    OpenReport(2);
    const std::string str_first = HandlerPage();
    EXPECT_EQ(str_first, kObReportPage);
    std::filesystem::remove(str_copy);
    // This call makes a second handler after the file has been removed, so the equal page can only
    // come from the tree kept in the shared cache.
    EXPECT_EQ(HandlerPage(), str_first);
    UObject sender;
    // The message drops the shared cache, after which GetInstance gives null. The next handler has
    // to read the layout again, finds no file and leaves the page empty.
    sender.PublishMessage(UPatInfoParserCache::s_nMsgPowerOff, 0, 0);
    EXPECT_EQ(UPatInfoParserCache::GetInstance(), nullptr);
    EXPECT_EQ(HandlerPage(), "");
}

TEST_F(PatInfoPageTest, WithoutReportLayoutOrPathThePageIsEmpty)
{
    BindKeys({{"PATIENTINFO_TEMPLATE_V2", m_strLayout}});
    EXPECT_EQ(HandlerPage(), "") << "no current report";
    // Asking for a page without a current report must not even create the parser cache.
    EXPECT_EQ(UPatInfoParserCache::GetInstance(), nullptr);
    OpenReport(2);
    // Binding an empty set replaces the earlier binding, so the report is now open but no key
    // names a layout.
    BindKeys({});
    EXPECT_EQ(HandlerPage(), "") << "no layout named";
    BindKeys({{"PATIENTINFO_TEMPLATE_V2", std::string(TEST_DATA_DIR) + "/patinfo/layout-malformed.xml"}});
    EXPECT_EQ(HandlerPage(), "") << "a broken layout";
}

// HC 40 and FL 70 stand for 110 and 170 days in the test tables, which average to 140 days, or
// "20w0d". The due date is the exam date plus the rest of the cycle: 2025/04/20 plus 280 - 140
// days gives 2025/09/07.
TEST_F(PatInfoPageTest, HeaderValuesByKind)
{
    BindKeys({});
    SaveBiometry(patinfo_test::kHC, 40.0F, 2);
    SaveBiometry(patinfo_test::kFL, 70.0F, 2);
    OpenReport(2);
    std::unique_ptr<UReportDataHandleInterface> p_handler = MakeHandler();
    struct KindCase
    {
        // Kinds 81 to 84 select the method, the gestational age, the caption of the due date and
        // the due date itself. Their neighbours 80 and 85 are unknown to the handler and must
        // leave the caller's text alone.
        int nKind;
        const char* szValue;
    };
    // The exam is stored (series 5): its EDD counts from the exam date.
    const KindCase cases[] = {{81, "MoyAU"}, {82, "20w0d"}, {83, "Terme US(MoyAU):"}, {84, "2025/09/07"},
                              {85, "kept"},  {80, "kept"}};
    for (const KindCase& c : cases)
    {
        // Set anew for each case, so that an untouched text can be told from one written as empty
        // or left over from the case before.
        std::string str_value = "kept";
        p_handler->GetPatInfoItemValue("x", c.nKind, "y", str_value);
        EXPECT_EQ(str_value, c.szValue) << c.nKind;
    }
    // The handler made earlier is used again: the method is looked up at each request, so the
    // change shows without a new handler.
    UAvgGACalcManager::GetInstance()->SetUAType(UOB_UA_CUA);
    std::string str_method;
    p_handler->GetPatInfoItemValue("", 81, "", str_method);
    EXPECT_EQ(str_method, "CompU");
}

// Saving the method sets the report's pending choice and has the
// measurement manager recalculate the store for it.
TEST_F(PatInfoPageTest, SavedAveragingMethodReachesTheMeasurementManager)
{
    BindKeys({});
    UReportDataManagerV2* p_report = OpenReport(2);
    std::unique_ptr<UReportDataHandleInterface> p_handler = MakeHandler();
    // Has to exist before the first save, since it records the messages that a save sends to the
    // measurement manager.
    meas_test::MeasRecorder manager(2471, 1);
    UAvgGACalcManager* p_avg = UAvgGACalcManager::GetInstance();
    struct SaveCase
    {
        const char* szValue;
        int32_t nMethod;
        size_t nAsserts;
    };
    // The saved text is compared with the translated names. "CUA" is only the translation key, so
    // it counts as unknown like the empty text: both fall back to AUA and report one assert.
    const SaveCase cases[] = {{"CompU", UOB_UA_CUA, 0}, {"MoyAU", UOB_UA_AUA, 0}, {"CUA", UOB_UA_AUA, 1},
                              {"", UOB_UA_AUA, 1}};
    for (const SaveCase& c : cases)
    {
        SCOPED_TRACE(c.szValue);
        // Lives inside the loop so that each case counts its asserts from zero.
        ScopedAssertRecorder asserts;
        // Starting from NONE makes a resulting AUA the work of this save and not a leftover of the
        // previous case.
        p_avg->SetUAType(UOB_UA_NONE);
        manager.vecMessages.clear();
        p_handler->SavePatInfoItemValue("key", 81, "extra", c.szValue);
        EXPECT_EQ(p_avg->GetPendingUAType(), c.nMethod);
        EXPECT_EQ(asserts.Count(), c.nAsserts);
        // The message carries the address of the report's measurement store as a 64-bit number, so
        // the expected value is built from the pointer in the same way.
        const int64_t n_store = static_cast<int64_t>(reinterpret_cast<intptr_t>(p_report->GetDBMeasManage()));
        // Exactly one message is expected, also for the texts that fall back to AUA.
        EXPECT_EQ(manager.vecMessages, (std::vector<meas_test::RecordedMessage>{{26314, 0, n_store}}));
    }
    manager.vecMessages.clear();
    p_avg->SetUAType(UOB_UA_NONE);
    // Kind 82 can be read but not saved: even a valid method name changes no choice and sends no
    // message.
    p_handler->SavePatInfoItemValue("key", 82, "extra", "CompU");
    EXPECT_EQ(p_avg->GetPendingUAType(), UOB_UA_NONE);
    EXPECT_TRUE(manager.vecMessages.empty());
}

// Made while no report is current, the handler changes nothing.
TEST_F(PatInfoPageTest, HandlerWithoutReportDoesNothing)
{
    std::unique_ptr<UReportDataHandleInterface> p_handler = MakeHandler();
    meas_test::MeasRecorder manager(2471, 1);
    UAvgGACalcManager::GetInstance()->SetUAType(UOB_UA_NONE);
    p_handler->SavePatInfoItemValue("", 81, "", "CompU");
    // With a report open, "CompU" would have set UOB_UA_CUA, so an unchanged NONE shows that the
    // save was ignored.
    EXPECT_EQ(UAvgGACalcManager::GetInstance()->GetPendingUAType(), UOB_UA_NONE);
    EXPECT_TRUE(manager.vecMessages.empty());
    std::string str_value = "kept";
    p_handler->GetPatInfoItemValue("", 81, "", str_value);
    EXPECT_EQ(str_value, "kept");
}

// The page a report application builds: every group in layout order, the
// whole type text, no sub type or margin, captions as the layout's keys
// (no report data manager fills them).
TEST_F(PatInfoPageTest, ApplicationPageKeepsTheLayoutKeys)
{
    BindKeys({{"PATIENTINFO_TEMPLATE", m_strLayout}, {"PATIENTINFO_TEMPLATE_V2", m_strLayout}});
    OpenReport(2);
    // Unlike the handler's page, type texts such as "||GYN||OB" stay unsplit, values are empty and
    // item, kind and edit keep their defaults.
    const char* const k_page =
        "table cond=2 type=common|OB sub= flag=0 mode=0 extra=0 left=0\n"
        "  row height=20 width=500 top=1 cond=4 bottom=2\n"
        "    [PatientName:] value=[] type=TITLE width=30 ro=0 has=1 item=-1 kind=-1 edit=0\n"
        "    [PatientName] value=[] type=TITLEX width=31 ro=0 has=1 item=-1 kind=-1 edit=0\n"
        "    [Location] value=[] type= width=0 ro=0 has=1 item=-1 kind=-1 edit=0\n"
        "  row height=18 width=0 top=0 cond=-1 bottom=0\n"
        "    [BMI] value=[] type= width=0 ro=0 has=1 item=-1 kind=-1 edit=0\n"
        "    [PPSA] value=[] type= width=0 ro=0 has=1 item=-1 kind=-1 edit=0\n"
        "    [Fetus] value=[] type= width=0 ro=0 has=1 item=-1 kind=-1 edit=0\n"
        "    [CUA/AUA] value=[] type= width=0 ro=0 has=1 item=-1 kind=-1 edit=0\n"
        "    [USEDD] value=[] type= width=0 ro=0 has=1 item=-1 kind=-1 edit=0\n"
        "table cond=-1 type=OB sub= flag=0 mode=0 extra=0 left=0\n"
        "  row height=0 width=0 top=0 cond=-1 bottom=0\n"
        "    [ClinicalEDD] value=[] type= width=0 ro=0 has=1 item=-1 kind=-1 edit=0\n"
        "    [LMP] value=[] type= width=0 ro=0 has=1 item=-1 kind=-1 edit=0\n"
        "    [BPLH] value=[] type= width=0 ro=0 has=1 item=-1 kind=-1 edit=0\n"
        "table cond=-1 type=||GYN||OB sub= flag=0 mode=0 extra=0 left=0\n"
        "  row height=0 width=0 top=0 cond=-1 bottom=0\n"
        "    [USGaMethodValue] value=[] type= width=0 ro=0 has=1 item=-1 kind=-1 edit=0\n"
        "table cond=-1 type=OB sub= flag=0 mode=0 extra=0 left=0\n"
        "  row height=0 width=0 top=0 cond=-1 bottom=0\n"
        "    [ElasMetric] value=[] type= width=0 ro=0 has=1 item=-1 kind=-1 edit=0\n"
        "table cond=-1 type=common sub= flag=0 mode=0 extra=0 left=0\n"
        "  row height=0 width=0 top=0 cond=-1 bottom=0\n"
        "    [Print Date] value=[] type= width=0 ro=0 has=1 item=-1 kind=-1 edit=0\n"
        "    [Print Time] value=[] type= width=0 ro=0 has=1 item=-1 kind=-1 edit=0\n"
        "table cond=-1 type= sub= flag=0 mode=0 extra=0 left=0\n"
        "  row height=0 width=0 top=0 cond=-1 bottom=0\n"
        "    [Gender] value=[] type= width=0 ro=0 has=1 item=-1 kind=-1 edit=0\n"
        "table cond=-1 type=OB sub= flag=0 mode=0 extra=0 left=0\n";
    UPatInfoInterfaceForApp plain;
    EXPECT_EQ(DumpPage(plain.GetPatInfo()), k_page);
    // The constructor arguments must not influence the page: it equals that of the
    // default-constructed object.
    UPatInfoInterfaceForApp with_keys(1, 2, 5, 2, 2, UGUID(0), "exam", 5);
    EXPECT_EQ(DumpPage(with_keys.GetPatInfo()), k_page);

    // A second parse appends; copies own what they hold.
    with_keys.ParseTemplate(m_strLayout);
    EXPECT_EQ(DumpPage(with_keys.GetPatInfo()), std::string(k_page) + k_page);
    auto p_copy = std::make_unique<UPatInfoInterfaceForApp>(with_keys);
    UPatInfoInterfaceForApp assigned;
    assigned = *p_copy;
    UPatInfoInterfaceForApp& same = assigned;
    // Assigning an object to itself must leave its pages intact, which an assignment that clears
    // the target before copying would break.
    assigned = same;
    // The source is destroyed before the dump below, so pages shared with it instead of copied
    // would be read after their release.
    p_copy.reset();
    // A layout file that cannot be found adds nothing and also leaves the tables already parsed in
    // place.
    assigned.ParseTemplate(std::string(TEST_DATA_DIR) + "/patinfo/layout-missing.xml");
    EXPECT_EQ(DumpPage(assigned.GetPatInfo()), std::string(k_page) + k_page);
}
