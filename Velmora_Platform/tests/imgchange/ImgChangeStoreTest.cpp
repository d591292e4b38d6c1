// What the image-change handler stores in the working measurement store:
// shear-wave groups by exam category and free index, QAS and QIMT series,
// LST rows with the LISA parameter, and the LST clearing. Every store is
// written to a file and read back with the sqlite3 program.

#include "ImgChangeWorld.h"

#include "ExamModeTestHost.h"
#include "ExamModeTestManager.h"
#include "ExamModeXmlFiles.h"
#include "ScriptedDefinitionSuite.h"
#include "SqliteFileTestSupport.h"
#include "UDBMeasManage.h"
#include "UExamModeConfigMng.h"
#include "UExamModeDef.h"
#include "UExamModeProvider.h"
#include "UExamModeService.h"
#include "UMeasBasicUtils.h"
#include "UMeasDBDefines.h"
#include "UMeasDBTransfer.h"
#include "UMeasDataManager.h"
#include "UMeasDefManagerEx.h"
#include "UPresetConfig.h"
#include "UPresetVersion.h"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

using namespace imgchange_test;

namespace
{
// A working store whose elastography table refuses the rows of one
// storage index.
class RefusingStore : public UDBMeasManage
{
public:
    explicit RefusingStore(int32_t n_refused) : UDBMeasManage(UMeasPatientInfoDataDef()), m_nRefused(n_refused) {}
    // Refusal happens per item: for the refused index the && stops before the base call, so no row
    // is written and the caller sees false. Every other index goes through the real save.
    bool SaveSTQItemData(UElasSpcMeasItemData& item) override
    {
        return item.DataNo != m_nRefused && UDBMeasManage::SaveSTQItemData(item);
    }

private:
    int32_t m_nRefused;
};

// A shear-wave group of the image side: depth d, filed under report type
// 2 and lesion 3 (its exam category and index are the handler's to set).
UElasSpcMeasGroupData Group(float f_depth)
{
    // The depth is the one value that differs between groups, so it serves as the mark by which a
    // test recognises which group ended up at which index.
    UElasSpcMeasGroupData g;
    g.m_nCategory = ELAS_REPORT_STQ;
    // Exam category and index start at -1. Keep fills them in for groups saved directly; for
    // groups handed to the image side, rows found under a real category and index show that the
    // handler set both.
    g.m_nModeType = -1;
    g.m_nDataNo = -1;
    g.m_nLesion = 3;
    g.m_fValue = f_depth;
    g.m_aSize[0] = 10.0F;
    g.m_aSize[1] = 5.0F;
    g.m_aE[0] = 12.0F;
    g.m_bCalc = true;
    return g;
}

// Apart from index and depth all values are fixed, so two calls with the same arguments give equal
// rows. The LST test relies on this when it compares the handler's store with one filled by hand.
UElasRptResultData LSTRow(int32_t n_data_no, float f_depth)
{
    UElasRptResultData r;
    r.m_nCategory = ELAS_REPORT_LST;
    r.m_nDataNo = n_data_no;
    r.m_fDepth = f_depth;
    r.m_fSize1 = 2.0F;
    r.m_fSize2 = 1.5F;
    r.m_fEValue = 6.25F;
    r.m_fCsValue = 1.25F;
    r.m_fAttenuation = 0.5F;
    r.m_bCalc = true;
    r.m_bRowValid = true;
    return r;
}

std::vector<std::string> Lines(const std::string& str_text)
{
    std::vector<std::string> vec_lines;
    std::istringstream in(str_text);
    // getline drops the final line break, so no extra empty entry appears at the end. Empty output
    // gives no lines at all, while a row whose value is empty text still counts as one line;
    // AppValue depends on that difference.
    for (std::string line; std::getline(in, line);)
        vec_lines.push_back(line);
    return vec_lines;
}

// Runs single change kinds on image 1 against a working store that a test can swap or remove
// halfway. Results are read from an SQL query on a file saved from the store, not from the store's
// own getters, so a wrong row cannot hide behind a matching wrong read.
class ImgChangeStoreTest : public ImgChangeWorld
{
protected:
    // The definitions are loaded once for the whole suite. AppValue needs them to turn an item's
    // unique name into the ItemId of its rows.
    static void SetUpTestSuite() { meas_test::ScriptedDefinitionSuite::Start("definition/elasto-items.sql"); }
    static void TearDownTestSuite() { meas_test::ScriptedDefinitionSuite::Stop(); }

    void SetUp() override
    {
        ImgChangeWorld::SetUp();
        // The working stores here compute no dependent items, and their
        // files carry no report filter.
        m_tolerated.insert("m_pCalculatorCreator");
        m_tolerated.insert("m_pFilter != nullptr");
        // Each test starts with an empty store, registered before the layer is opened; tests that
        // need another one replace it later.
        UseStore(new UDBMeasManage(UMeasPatientInfoDataDef()));
        AddImg(1, 0, URect(0, 0, 200, 150));
        Open();
    }
    void TearDown() override
    {
        // The holder is a singleton that outlives the fixture, so the store is taken out before
        // the base class dismantles the world and cannot reach the next test.
        UMeasDataManager::Instance()->RegisterMeasDB(nullptr);
        StopExamModes();
        ImgChangeWorld::TearDown();
    }

    // The store becomes the current one (the holder owns it).
    UDBMeasManage* UseStore(UDBMeasManage* p_store)
    {
        UMeasDataManager::Instance()->RegisterMeasDB(p_store);
        // A borrowed pointer kept in step with the registered store, because the query helpers
        // read through it.
        m_pStore = p_store;
        return p_store;
    }
    void NoStore()
    {
        UMeasDataManager::Instance()->RegisterMeasDB(nullptr);
        // After this Query on the current store, Rows, AppValue and STQDepths must not be called
        // until UseStore sets a store again, since they dereference m_pStore.
        m_pStore = nullptr;
    }

    // The exam-mode service with the one exam mode, which is then the
    // current one.
    void UseExamMode(const char* sz_name)
    {
        // Stopping first makes repeated calls possible, as in the loop over cases, where one exam
        // mode follows another within a single test.
        StopExamModes();
        m_pHost = new ExamHostInterface(m_folder.Path(), nullptr);
        UPresetConfig* p_config = UPresetConfig::Instance();
        p_config->SetInterface(m_pHost);
        p_config->SetInitFactory(new FakeInitFactory(&m_counts));
        // The interface registered so far is remembered before it is replaced, so that
        // StopExamModes can put it back for other tests.
        m_pPreviousMatrix = UExamModeConfigMng::GetInstance()->GetInterface();
        UExamModeConfigMng::GetInstance()->RegisteInterface(&m_matrix);
        UExamMode2Probe place;
        // The map entry and the listed entry carry the identifier made from the same name, so the
        // single mode is both placed and listed.
        place.SetData(GenerateStdGUID(sz_name), 1, 0);
        m_matrix.m_vecMap = {place};
        m_matrix.m_vecListed = {GenerateStdGUID(sz_name)};
        // Both XML files are written and their paths given to the host before the service is made
        // and initialised.
        m_pHost->m_strAppFieldFile = WriteCheckedXml(m_folder.File("appfield.xml"), kAppFields);
        m_pHost->m_strExamModeFile =
            WriteCheckedXml(m_folder.File("exammode.xml"), ExamModes({Mode(sz_name, "ABD_APP_FIELD", "Mode")}));
        m_pService = std::make_unique<UExamModeService>(nullptr, EXAM_MODE_SERVICE_ID, EXAM_MODE_SERVICE_TYPE);
        UPresetVersion version("ExamMode");
        version.Set(3);
        ASSERT_TRUE(m_pService->InitVersion(version));
        ASSERT_TRUE(m_pService->Initialize());
        m_pServiceManager = std::make_unique<ExamModeTestManager>(m_pService.get());
        // Checks the precondition of the storage tests: the provider must already answer the
        // requested mode, otherwise a missing group could be blamed on the handler when only the
        // set-up failed.
        UExamModeDef current;
        UExamModeProvider().GetCurExamMode(current);
        ASSERT_EQ(current.GetSourceExamMode(), sz_name);
        // Set last. StopExamModes acts only while this is set and clears it, so calling that
        // twice, or without any exam mode, does nothing.
        m_bExamModes = true;
    }
    void StopExamModes()
    {
        if (!m_bExamModes)
            return;
        // The manager was built on the raw pointer of the service and therefore goes first, then
        // the service, and only then the configuration singleton and the replaced interface.
        m_pServiceManager.reset();
        m_pService.reset();
        UPresetConfig::UnInstance();
        UExamModeConfigMng::GetInstance()->RegisteInterface(m_pPreviousMatrix);
        m_bExamModes = false;
    }

    // The current store written to a file and the SQL's output on it.
    std::string Query(const std::string& str_sql) { return Query(*m_pStore, str_sql); }
    std::string Query(UDBMeasManage& store, const std::string& str_sql)
    {
        // Each query gets a file of its own through the counter, so a result reflects the store at
        // that moment and never an earlier snapshot.
        const std::string str_file = m_folder.File("store-" + std::to_string(++m_nFiles) + ".db");
        EXPECT_TRUE(UMeasDBTransfer::SaveMeasData(&store, str_file.c_str()));
        const CliResult result = RunSqliteCli(str_file, str_sql);
        EXPECT_EQ(result.status, 0) << result.output;
        return result.output;
    }
    // "index|depth" of every stored shear-wave group of category c.
    std::vector<std::string> STQDepths(int n_category)
    {
        // ModeType holds the exam category, and Lesion=3 matches what Group files. A group of
        // depth 21 at index 2 reads "2|21.0". Ordering by DataNo means that, when all indices from
        // 0 are present, the position in the result equals the index.
        return Lines(Query("SELECT printf('%d|%.1f', DataNo, Value) FROM ElasSpecialRptData WHERE Id=1 AND Category=" +
                           std::to_string(ELAS_REPORT_STQ) + " AND ModeType=" + std::to_string(n_category) +
                           " AND Lesion=3 ORDER BY DataNo;"));
    }
    // Groups kept before the batch, at the indices in that order.
    void Keep(const std::vector<int32_t>& vec_indices, int n_category)
    {
        for (int32_t n_index : vec_indices)
        {
            // Kept groups have depth 1.0, which no batch group uses, so a line ending in "|1.0"
            // means the slot was left untouched.
            UElasSpcMeasGroupData g = Group(1.0F);
            g.m_nModeType = n_category;
            g.m_nDataNo = n_index;
            ASSERT_TRUE(m_pStore->SaveSTQGroupData(g));
        }
    }
    // The value of an application item under the qualifier, as read back.
    std::string AppValue(const char* sz_item, const std::string& str_qualifier)
    {
        const int32_t n_item = UMeasDefManagerEx::GetInstance()->GetIdByUniqueName(sz_item);
        EXPECT_GT(n_item, 0) << sz_item;
        const std::vector<std::string> lines = Lines(Query("SELECT Value FROM MeasData WHERE ItemId=" +
                                                          std::to_string(n_item) + " AND Qualifier='" +
                                                          str_qualifier + "';"));
        // Anything but exactly one row becomes a text such as "<0 rows>" or "<2 rows>". Tests
        // compare with the first to prove absence, and a duplicate shows up in the failure
        // message.
        return lines.size() == 1 ? lines.front() : "<" + std::to_string(lines.size()) + " rows>";
    }
    std::vector<float> AppArray(const char* sz_item, const std::string& str_qualifier)
    {
        std::vector<float> values;
        const std::string str_text = AppValue(sz_item, str_qualifier);
        // The series is stored as text in a single row; an empty series must parse too and gives
        // an empty vector.
        EXPECT_TRUE(UMeasBasicUtils::GetFloatArrFromStr(str_text, values)) << str_text;
        return values;
    }
    int Rows(const std::string& str_where)
    {
        // The argument is everything after FROM, so it may be a bare table name or a table with a
        // WHERE clause.
        return std::stoi(Query("SELECT COUNT(*) FROM " + str_where + ";"));
    }
    Journal RunKind(int n_kind)
    {
        AppImgChangeBatch batch;
        batch[Id(1)].insert(static_cast<AppInterestedImgChange>(n_kind));
        return Run(batch);
    }

    // Declared before the other members and so destroyed after them, which keeps the files in
    // place until the service and its manager are gone.
    TempFolder m_folder;
    int m_nFiles = 0;
    UDBMeasManage* m_pStore = nullptr;
    bool m_bExamModes = false;
    PresetHostCounts m_counts;
    ExamHostInterface* m_pHost = nullptr;
    FakeReleaseMatrix m_matrix;
    UExamModeConfigInterface* m_pPreviousMatrix = nullptr;
    std::unique_ptr<UExamModeService> m_pService;
    // Declared after the service, so that even without StopExamModes it is destroyed before the
    // service it points to.
    std::unique_ptr<ExamModeTestManager> m_pServiceManager;
};
} // namespace

TEST_F(ImgChangeStoreTest, ExamCategoriesFollowTheTableExactly)
{
    const std::vector<std::pair<const char*, int>> rows = {
        {"ADULT_ABD_EXAM", 1},   {"PED_ABD_EXAM", 1},     {"ABD_PENETR_EXAM", 1}, {"EM_FAST_EXAM", 12},
        {"THY_EXAM", 2},         {"BREAST_EXAM", 3},      {"MSK_EXAM", 5},        {"CAROTID_EXAM", 6},
        {"UP_EXT_ART_EXAM", 7},  {"LO_EXT_ART_EXAM", 8},  {"UP_EXT_VEI_EXAM", 9}, {"LO_EXT_VEI_EXAM", 10},
        {"PROSTATE_EXAM", 4},    {"GYN_EXAM", 14},        {"PELVIC_EXAM", 15},    {"SUPER_EXAM", 16},
        {"EM_SUPERFI_EXAM", 17}, {"EM_ABD_EXAM", 18},     {"EM_VASCU_EXAM", 19},  {"TESTICLE_EXAM", 20}};
    for (const auto& [sz_name, n_category] : rows)
        EXPECT_EQ(UMeasImgParamChangeHandler::STQExamCategory(sz_name), n_category) << sz_name;
    // Matching is exact: wrong case, a trailing blank or carriage return, an empty name and a mere
    // prefix all give -1, as does a real exam mode that has no row.
    for (const char* sz_other : {"IMT_EXAM", "adult_abd_exam", "ADULT_ABD_EXAM ", "THY_EXAM\r", "", "THY"})
        EXPECT_EQ(UMeasImgParamChangeHandler::STQExamCategory(sz_other), -1) << sz_other;
}

TEST_F(ImgChangeStoreTest, ShearWaveGroupsTakeTheFreeIndicesAndTheExamCategory)
{
    UseExamMode("THY_EXAM");
    // THY_EXAM maps to category 2. With 0 and 1 taken, the three new groups must get the lowest
    // free indices 2, 3 and 4 in the order delivered.
    Keep({0, 1}, 2);
    Img().vecSTQGroups = {Group(21.0F), Group(22.0F), Group(23.0F)};
    const Journal journal = RunKind(52);
    EXPECT_EQ(STQDepths(2), (std::vector<std::string>{"0|1.0", "1|1.0", "2|21.0", "3|22.0", "4|23.0"}));
    // The notice is posted, so it comes after the closing publication; its 1 says that all groups
    // were stored.
    EXPECT_EQ(Messages(journal), (Journal{Pub(16777275), Posted(2473, 26287, 1)}));
    EXPECT_GE(std::find(journal.begin(), journal.end(), "q GetSTQData 1 #1") - journal.begin(), 0);
}

TEST_F(ImgChangeStoreTest, WhenTheFreeIndicesRunOutTheKeptOnesAreReusedInTheStoresOrder)
{
    UseExamMode("ADULT_ABD_EXAM");
    std::vector<int32_t> vec_kept;
    // Indices run from 0 to 199. Keeping 0 to 198 leaves only 199 free, so the first group takes
    // 199 and the other two must overwrite kept ones, here 0 and 1.
    for (int32_t i = 0; i <= 198; ++i)
        vec_kept.push_back(i);
    Keep(vec_kept, 1);
    Img().vecSTQGroups = {Group(31.0F), Group(32.0F), Group(33.0F)};
    RunKind(53);
    const std::vector<std::string> depths = STQDepths(1);
    // Still 200 rows: reuse replaces a group and does not add a second one at the same index.
    ASSERT_EQ(depths.size(), 200U);
    EXPECT_EQ(depths[199], "199|31.0");
    EXPECT_EQ(depths[0], "0|32.0");
    EXPECT_EQ(depths[1], "1|33.0");
    EXPECT_EQ(depths[2], "2|1.0");
    // 53 posts no notice.
    EXPECT_EQ(UMail::TheMailBox.Count(), 0);
}

TEST_F(ImgChangeStoreTest, ReusedIndicesFollowTheOrderTheStoreAnswers)
{
    UseExamMode("ADULT_ABD_EXAM");
    // All 200 indices are taken, saved from 199 down to 0, so insertion order and index order
    // differ and the test does not have to assume which one the store answers in.
    std::vector<int32_t> vec_kept;
    for (int32_t i = 199; i >= 0; --i)
        vec_kept.push_back(i);
    Keep(vec_kept, 1);
    std::vector<UElasSpcMeasItemData> vec_order;
    // Read before the batch, because the handler overwrites in this order and the test needs it as
    // it stood beforehand.
    m_pStore->GetElasSpcRptDataById(ELAS_REPORT_STQ, 1, 1, 3, -1, vec_order);
    ASSERT_EQ(vec_order.size(), 200U);
    Img().vecSTQGroups = {Group(41.0F), Group(42.0F)};
    RunKind(53);
    const std::vector<std::string> depths = STQDepths(1);
    ASSERT_EQ(depths.size(), 200U);
    // Valid because all 200 indices are present and STQDepths sorts by index, so position and
    // index coincide.
    const auto at = [&](int32_t n_index) { return depths[static_cast<size_t>(n_index)]; };
    EXPECT_EQ(at(vec_order[0].DataNo), std::to_string(vec_order[0].DataNo) + "|41.0");
    EXPECT_EQ(at(vec_order[1].DataNo), std::to_string(vec_order[1].DataNo) + "|42.0");
    EXPECT_EQ(at(vec_order[2].DataNo), std::to_string(vec_order[2].DataNo) + "|1.0");
}

TEST_F(ImgChangeStoreTest, TheFirstRefusedGroupStopsTheRestAndTheNoticeSaysSo)
{
    UseExamMode("GYN_EXAM");
    // The store is replaced before Keep, so the kept groups land in it; their indices 0 and 1 are
    // not the refused one.
    UseStore(new RefusingStore(3));
    Keep({0, 1}, 14);
    Img().vecSTQGroups = {Group(51.0F), Group(52.0F), Group(53.0F)};
    const Journal journal = RunKind(52);
    // 2 is stored, 3 refused, 4 (which would be taken) never tried.
    EXPECT_EQ(STQDepths(14), (std::vector<std::string>{"0|1.0", "1|1.0", "2|51.0"}));
    // The notice carries 0 although one group was stored: it reports success only when the whole
    // set went in.
    EXPECT_EQ(Messages(journal), (Journal{Pub(16777275), Posted(2473, 26287, 0)}));
}

TEST_F(ImgChangeStoreTest, ShearWaveGroupsAreNotStoredWithoutAStoreAnExamModeOfTheTableOrGroups)
{
    struct Case
    {
        const char* szName;
        // Null means that the exam-mode service is not running at all, unlike a mode that runs but
        // has no category.
        const char* szExamMode;
        bool bStore;
        bool bAnswer;
        size_t nGroups;
    };
    // Each row breaks one single condition and leaves the others fulfilled, so a stored group
    // points to the check that failed.
    const Case cases[] = {{"exam mode outside the table", "IMT_EXAM", true, true, 2},
                          {"no exam mode service", nullptr, true, true, 2},
                          {"no current store", "THY_EXAM", false, true, 2},
                          {"the image side answers false", "THY_EXAM", true, false, 2},
                          {"no groups", "THY_EXAM", true, true, 0}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.szName);
        // Service and store carry over from the previous round, so both are set up or removed
        // explicitly for each case.
        if (c.szExamMode != nullptr)
            UseExamMode(c.szExamMode);
        else
            StopExamModes();
        if (c.bStore)
            UseStore(new UDBMeasManage(UMeasPatientInfoDataDef()));
        else
            NoStore();
        Img().bSTQAnswer = c.bAnswer;
        Img().vecSTQGroups.assign(c.nGroups, Group(61.0F));
        const Journal journal = RunKind(52);
        // When nothing can be stored, kind 52 posts no notice at all, not even one with 0; only
        // the closing publication remains.
        EXPECT_EQ(Messages(journal), (Journal{Pub(16777275)}));
        // Without the service the exam-mode model reports its absence.
        const std::vector<std::string> reports = TakeReports();
        // In this table only the case without a service qualifies, and it must give exactly one
        // report; the other cases must give none.
        if (c.szExamMode == nullptr && c.bAnswer && c.nGroups > 0)
        {
            EXPECT_EQ(reports, std::vector<std::string>{"m_pExamModeService != nullptr"});
        }
        else
        {
            EXPECT_EQ(reports, std::vector<std::string>{});
        }
        if (c.bStore)
        {
            EXPECT_EQ(Rows("ElasSpecialRptData"), 0);
        }
    }
}

TEST_F(ImgChangeStoreTest, QASStoresBothSeriesUnderTheLocationEachWithItsOwnCount)
{
    auto& side = Img();
    // True files the series under Loc=Left; the next test uses false and reads Loc=Right.
    side.bQASLocation = true;
    // The samples beyond the count are 9.0, so a handler that copied the whole buffer would show
    // them in the stored series.
    side.qasDisp = {true, 0.5, 0.125, {0.25, 0.5, 0.75, 9.0, 9.0, 9.0}, 3};
    side.qasDiam = {true, 4.5, 0.25, {4.0, 4.25, 4.5, 4.75, 5.0, 9.0}, 5};
    side.dQASLength = 12.5;
    const Journal journal = RunKind(180);
    // The diameter series is offered the whole buffer, not the
    // displacement's 3.
    EXPECT_EQ(side.qasDisp.nOffered, 6);
    EXPECT_EQ(side.qasDiam.nOffered, 6);
    // The location is asked first and the length last, after both series have been queried.
    EXPECT_EQ(Only(journal, {"q GetBImgQAS"}),
              (Journal{"q GetBImgQASLocation #1", "q GetBImgQASDispResult 6 #1", "q GetBImgQASDiamResult 6 #1",
                       "q GetBImgQASROILength #1"}));
    EXPECT_EQ(AppArray("B.GEN.QAS.Disp.Array", "Loc=Left"), (std::vector<float>{0.25F, 0.5F, 0.75F}));
    EXPECT_EQ(AppArray("B.GEN.QAS.Diam.Array", "Loc=Left"), (std::vector<float>{4.0F, 4.25F, 4.5F, 4.75F, 5.0F}));
    EXPECT_FLOAT_EQ(std::stof(AppValue("B.GEN.QAS.Disp.Mean", "Loc=Left")), 0.5F);
    EXPECT_FLOAT_EQ(std::stof(AppValue("B.GEN.QAS.Disp.Std", "Loc=Left")), 0.125F);
    EXPECT_FLOAT_EQ(std::stof(AppValue("B.GEN.QAS.Diam.Mean", "Loc=Left")), 4.5F);
    EXPECT_FLOAT_EQ(std::stof(AppValue("B.GEN.QAS.Diam.ROI.Length", "Loc=Left")), 12.5F);
}

TEST_F(ImgChangeStoreTest, QASCountsAreEachSeriesOwnAndNeverAboveTheBuffer)
{
    struct Case
    {
        const char* szName;
        bool bDisp;
        int nDispCount;
        bool bDiam;
        int nDiamCount;
        size_t nDispStored; // 99: no row
        size_t nDiamStored;
    };
    // The buffer holds 6 samples, so counts of 9 and 40 both store 6, and -3 stores none. A series
    // that answers false leaves no row, whereas one that answers true with 0 samples leaves a row
    // with an empty array.
    const Case cases[] = {{"diameter only, right", false, 0, true, 4, 99, 4},
                          {"a first query that finds nothing leaves 0", false, 0, true, 6, 99, 6},
                          {"displacement of 0 samples, diameter of 2", true, 0, true, 2, 0, 2},
                          {"counts above the buffer are cut", true, 9, true, 40, 6, 6},
                          {"a negative count stores no sample", true, -3, false, 0, 0, 99}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.szName);
        // A new store per case, so that rows of the previous one cannot satisfy or spoil the check
        // for absence.
        UseStore(new UDBMeasManage(UMeasPatientInfoDataDef()));
        auto& side = Img();
        side.bQASLocation = false;
        side.qasDisp = {c.bDisp, 1.0, 0.5, {1, 2, 3, 4, 5, 6}, c.nDispCount};
        side.qasDiam = {c.bDiam, 2.0, 0.5, {7, 8, 9, 10, 11, 12}, c.nDiamCount};
        RunKind(180);
        EXPECT_EQ(side.qasDiam.nOffered, 6);
        if (c.nDispStored == 99)
        {
            EXPECT_EQ(AppValue("B.GEN.QAS.Disp.Array", "Loc=Right"), "<0 rows>");
        }
        else
        {
            EXPECT_EQ(AppArray("B.GEN.QAS.Disp.Array", "Loc=Right").size(), c.nDispStored);
        }
        if (c.nDiamStored == 99)
        {
            EXPECT_EQ(AppValue("B.GEN.QAS.Diam.Array", "Loc=Right"), "<0 rows>");
        }
        else
        {
            // The expected series is the first nDiamStored samples, which also shows that the
            // displacement's values 1 to 6 did not slip into it.
            const std::vector<float> diam = {7, 8, 9, 10, 11, 12};
            EXPECT_EQ(AppArray("B.GEN.QAS.Diam.Array", "Loc=Right"),
                      std::vector<float>(diam.begin(), diam.begin() + static_cast<long>(c.nDiamStored)));
        }
    }
}

TEST_F(ImgChangeStoreTest, QASWithoutAStoreOrAResultStoresNothingAndAsksNoLength)
{
    auto& side = Img();
    side.qasDisp = {true, 1.0, 0.5, {1, 2, 3}, 3};
    NoStore();
    // The displacement would answer here, yet without a store the length query is not reached.
    EXPECT_EQ(Only(RunKind(180), {"q GetBImgQASROILength"}), Journal{});
    UseStore(new UDBMeasManage(UMeasPatientInfoDataDef()));
    side.qasDisp.bAnswer = false;
    EXPECT_EQ(Only(RunKind(180), {"q GetBImgQASROILength"}), Journal{});
    EXPECT_EQ(Rows("MeasData"), 0);
}

TEST_F(ImgChangeStoreTest, QIMTIsFiledBySide)
{
    struct Case
    {
        int nSide;
        const char* szQualifier;
    };
    // Only side 0 is left; every other tested value, including -1 and 2, is filed on the right.
    for (const Case& c : {Case{0, "Loc=Left"}, Case{1, "Loc=Right"}, Case{-1, "Loc=Right"}, Case{2, "Loc=Right"}})
    {
        SCOPED_TRACE(c.nSide);
        UseStore(new UDBMeasManage(UMeasPatientInfoDataDef()));
        auto& side = Img();
        side.qimt = {true, 0.75, 0.125, {0.5, 0.625, 0.75, 0.875}, 4};
        side.nQIMTSide = c.nSide;
        side.dQIMTLength = 10.0;
        const Journal journal = RunKind(179);
        // The layer asks with the whole buffer and no side.
        EXPECT_EQ(Only(journal, {"q GetBImgQIMT"}), (Journal{"q GetBImgQIMTMeasResult 6 -1 #1"}));
        EXPECT_EQ(AppArray("B.GEN.QIMT.Max.Array", c.szQualifier), (std::vector<float>{0.5F, 0.625F, 0.75F, 0.875F}));
        EXPECT_FLOAT_EQ(std::stof(AppValue("B.GEN.QIMT.Mean", c.szQualifier)), 0.75F);
        EXPECT_FLOAT_EQ(std::stof(AppValue("B.GEN.QIMT.Std", c.szQualifier)), 0.125F);
        EXPECT_FLOAT_EQ(std::stof(AppValue("B.GEN.QIMT.ROI.Length", c.szQualifier)), 10.0F);
        // The opposite qualifier must have no row, which rules out that the result was stored
        // under both sides.
        EXPECT_EQ(Rows(std::string("MeasData WHERE Qualifier='") +
                       (std::string(c.szQualifier) == "Loc=Left" ? "Loc=Right" : "Loc=Left") + "'"),
                  0);
    }
}

TEST_F(ImgChangeStoreTest, QIMTCountsAreCutToTheBufferAndAnEmptyOneIsReported)
{
    auto& side = Img();
    side.nQIMTSide = 0;
    // The side claims 50 samples for a buffer of 6; the count is cut to 6 without any report.
    side.qimt = {true, 1.0, 0.5, {1, 2, 3, 4, 5, 6}, 50};
    RunKind(179);
    EXPECT_EQ(AppArray("B.GEN.QIMT.Max.Array", "Loc=Left"), (std::vector<float>{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(TakeReports(), std::vector<std::string>{});

    UseStore(new UDBMeasManage(UMeasPatientInfoDataDef()));
    side.qimt.nCount = 0;
    RunKind(179);
    EXPECT_EQ(TakeReports(), std::vector<std::string>{"d_QIMT_array && n_array_num >0"});
    // The set is stored all the same, with no sample.
    EXPECT_EQ(AppArray("B.GEN.QIMT.Max.Array", "Loc=Left"), std::vector<float>{});
    EXPECT_FLOAT_EQ(std::stof(AppValue("B.GEN.QIMT.Mean", "Loc=Left")), 1.0F);

    // Nothing found, or no store: nothing stored.
    UseStore(new UDBMeasManage(UMeasPatientInfoDataDef()));
    side.qimt.bAnswer = false;
    RunKind(179);
    EXPECT_EQ(Rows("MeasData"), 0);
    side.qimt.bAnswer = true;
    NoStore();
    RunKind(179);
    // The count is still 0. The run that found nothing and the run without a store together give
    // one report, so the missing store does not add one.
    EXPECT_EQ(TakeReports(), std::vector<std::string>{"d_QIMT_array && n_array_num >0"});
}

TEST_F(ImgChangeStoreTest, LSTRowsAreStoredInOrderWithTheLISAParameter)
{
    auto& side = Img();
    side.lstTable.m_vResults = {LSTRow(0, 3.5F), LSTRow(1, 4.25F)};
    // The lesion value is scaled by 10000 on its way to the store: 12345 becomes the 1.2345 passed
    // to SaveLSTTovraParam below.
    side.lstTable.m_nLesion = 12345;
    side.lstTable.m_nAttenuationMode = 2;
    RunKind(54);
    // Sorting by rowid compares insertion order as well as content, so the rows must be saved
    // before the parameter and in table order.
    const std::string str_sql = "SELECT Id, Category, DataNo, Value, Unit FROM ElasSpecialRptData ORDER BY rowid;";
    // The same calls made straight on a store of its own.
    UDBMeasManage expected_store{UMeasPatientInfoDataDef()};
    const UElasRptResultData a = LSTRow(0, 3.5F);
    const UElasRptResultData b = LSTRow(1, 4.25F);
    ASSERT_TRUE(expected_store.SaveLSTResultData(&a));
    ASSERT_TRUE(expected_store.SaveLSTResultData(&b));
    ASSERT_TRUE(expected_store.SaveLSTTovraParam(2, 1.2345F));
    const std::string str_expected = Query(expected_store, str_sql);
    EXPECT_FALSE(str_expected.empty());
    EXPECT_EQ(Query(str_sql), str_expected);
    // Guards the comparison above, which two equally wrong stores would also pass: the scaled
    // value must really be present.
    EXPECT_NE(str_expected.find("|1.2345|"), std::string::npos) << str_expected;
    // The attenuation mode is stored as a row of its own in the LST category, at index 0.
    EXPECT_EQ(Rows("ElasSpecialRptData WHERE Value='2' AND DataNo=0 AND Category=" + std::to_string(ELAS_REPORT_LST)),
              1);
}

TEST_F(ImgChangeStoreTest, AnEmptyLSTTableOrNoStoreStoresNothing)
{
    // The table is still empty here, so neither a result row nor a parameter row may be written.
    RunKind(54);
    EXPECT_EQ(Rows("ElasSpecialRptData"), 0);
    Img().lstTable.m_vResults = {LSTRow(0, 3.5F)};
    NoStore();
    const Journal journal = RunKind(54);
    EXPECT_EQ(Messages(journal), (Journal{Pub(16777275)}));
}

TEST_F(ImgChangeStoreTest, ClearingTheLSTDataLeavesTheShearWaveGroups)
{
    UseExamMode("THY_EXAM");
    Keep({0, 1}, 2);
    const UElasRptResultData row = LSTRow(0, 3.5F);
    ASSERT_TRUE(m_pStore->SaveLSTResultData(&row));
    // The parameter is saved as well because it shares the LST category; the clearing must remove
    // it along with the result row.
    ASSERT_TRUE(m_pStore->SaveLSTTovraParam(1, 0.5F));
    // Makes sure there is something to clear, since the zero expected afterwards would otherwise
    // prove nothing.
    ASSERT_GT(Rows("ElasSpecialRptData WHERE Category=" + std::to_string(ELAS_REPORT_LST)), 0);
    RunKind(55);
    EXPECT_EQ(Rows("ElasSpecialRptData WHERE Category=" + std::to_string(ELAS_REPORT_LST)), 0);
    // Both kinds of data share one table, so this shows that the deletion is limited to its
    // category.
    EXPECT_EQ(STQDepths(2), (std::vector<std::string>{"0|1.0", "1|1.0"}));
    // Without a store the layer still hears of the change.
    NoStore();
    EXPECT_EQ(Messages(RunKind(55)), (Journal{Pub(16777275)}));
}
