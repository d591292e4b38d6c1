// The measurement data cache over a working database saved through the
// store's interface (sqlite3 reads the rows behind it back from a saved
// store file), its questions, the find definitions and display flags asked
// of fake framework objects, and a rebuild racing the questions.

#include "DBGUID.h"
#include "MeasDefFixture.h"
#include "ReportStoreSupport.h"
#include "ScopedAssertRecorder.h"
#include "UDBInterface.h"
#include "UEFWDefManager.h"
#include "UMeasDataCachePool.h"
#include "UMeasDataInfo.h"
#include "UMeasQualifier.h"
#include "UMeasRecords.h"
#include "UObject.h"
#include "UReportTemplate.h"

#include <gtest/gtest.h>

#include <atomic>
#include <map>
#include <memory>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace
{
// Items 5 and 6 are ordinary: the cache holds their rows of sequence 0 and up and leaves out final
// values, which are stored under a negative sequence.
constexpr int32_t kCacheItem = 5;
constexpr int32_t kCacheOtherItem = 6;
constexpr int32_t kCacheFL = 6751;
constexpr int32_t kCacheACc = 114884;
// These two also answer the fetal-weight questions, which look at final values as well. One has a
// row at sequence 0 and the other only a final one, so the two kinds of question can be told
// apart.
constexpr int32_t kCacheEFW = 100034;
constexpr int32_t kCacheEFW2 = 112434;
// The one item here whose final value is cached with its ordinary rows.
constexpr int32_t kCacheAllSequences = 112358;
// Answered from the patient record and not from measurement rows, so no test saves a row for it.
constexpr int32_t kCachePatientItem = 113310;

// The text is built by the qualifier class itself, so it has the form the cache later parses. The
// check is an EXPECT because a fatal assertion cannot be used in a function that returns a value.
std::string ShellText(int n_shell)
{
    UMeasQualifier qualifier;
    EXPECT_TRUE(qualifier.SetValueByCategory(QUAL_SHELL, n_shell));
    return qualifier.GetQualifier();
}

// The obstetric formula service as the display flags ask it.
class FakeObFormulaService : public UObject
{
public:
    // Constructing the object is enough for the pool's messages to reach it; the tests never hand
    // it over. Once it is destroyed the messages are answered with 0 again.
    FakeObFormulaService() : UObject(nullptr, 2475) {}
    void HandleSyncMessage(UMessage* p_msg) override
    {
        if (p_msg->Message != 26427)
            return;
        // The item id travels in LParam. Recording it keeps the order of the questions, which the
        // display test compares exactly.
        asked.push_back(static_cast<int32_t>(p_msg->LParam));
        // A result of 0 hides the item and 1 shows it.
        p_msg->Result = hidden.count(static_cast<int32_t>(p_msg->LParam)) != 0 ? 0 : 1;
    }
    std::vector<int32_t> asked;
    // Must be filled before UpdateObFormulaCache runs, because the pool asks then and keeps the
    // answers.
    std::set<int32_t> hidden;
};

// The measurement definition service as the find definitions ask it.
class FakeFindDefinitionService : public UObject
{
public:
    FakeFindDefinitionService() : UObject(nullptr, 2478) {}
    void HandleSyncMessage(UMessage* p_msg) override
    {
        // LParam holds an address here. What it points to depends on the message: the template id
        // as a C string for 26437, a UGUID for the other three. The detour through intptr_t keeps
        // the full width of the pointer.
        const void* p_payload = reinterpret_cast<const void*>(static_cast<intptr_t>(p_msg->LParam));
        // Zero is set first and reads as a null pointer on the other side, so an unknown id or
        // message is answered as "not found" without further code.
        p_msg->Result = 0;
        switch (p_msg->Message)
        {
        case 26437:
        {
            // The result points at the vector inside the map. Map nodes do not move when other
            // entries are added, so only a change to this entry affects what the caller sees.
            auto it = templateGroups.find(static_cast<const char*>(p_payload));
            if (it != templateGroups.end())
                p_msg->Result = Address(&it->second);
            break;
        }
        case 26439:
        {
            auto it = groupItems.find(*static_cast<const UGUID*>(p_payload));
            if (it != groupItems.end())
                p_msg->Result = Address(&it->second);
            break;
        }
        case 26441:
            // The address handed out points into the vector, and a later push_back may move its
            // elements. The tests therefore add all groups and items before they let the pool
            // rebuild.
            for (UMeasFindGroupDef& group : groups)
                if (group.m_Data.guidId == *static_cast<const UGUID*>(p_payload))
                    p_msg->Result = Address(&group);
            break;
        case 26442:
            for (UMeasFindItemDef& item : items)
                if (item.m_Data.guidId == *static_cast<const UGUID*>(p_payload))
                    p_msg->Result = Address(&item);
            break;
        default:
            break;
        }
    }
    // Turns a pointer into the integer type of Result; it is the reverse of the conversion applied
    // to LParam above.
    static long long Address(const void* p) { return static_cast<long long>(reinterpret_cast<intptr_t>(p)); }

    std::map<std::string, std::vector<UGUID>> templateGroups;
    std::map<UGUID, std::vector<UGUID>> groupItems;
    std::vector<UMeasFindGroupDef> groups;
    std::vector<UMeasFindItemDef> items;
};

class MeasDataCachePoolTest : public meas_test::MeasDefFixture
{
protected:
    void SetUp() override
    {
        MeasDefFixture::SetUp();
        AddRows("report/report-items.sql");
        ASSERT_NE(Manager(), nullptr);
    }

    // A database with the test's rows; the patient record carries a value
    // unless told otherwise.
    std::unique_ptr<UDBMeasManage> MakeStore(bool b_patient_value = true)
    {
        UMeasPatientInfoDataDef info;
        // 8 makes the patient item report data and -1 makes it report none, as the test with the
        // empty stores shows.
        info.m_nRAP = b_patient_value ? 8 : -1;
        return std::make_unique<UDBMeasManage>(info);
    }

    // Saves ten rows, seven at sequence 0 or above and three final ones at -2. Several tests
    // depend on these numbers and on which qualifier goes with which item, so a new row here can
    // change their expectations.
    void FillStore(UDBMeasManage& db)
    {
        using report_test::SaveValue;
        ASSERT_TRUE(SaveValue(db, kCacheItem, "Loc=Left", 0, 1.0F));
        ASSERT_TRUE(SaveValue(db, kCacheItem, "Loc=Right", 0, 2.0F));
        ASSERT_TRUE(SaveValue(db, kCacheItem, "Loc=Left", 1, 3.0F));
        ASSERT_TRUE(SaveValue(db, kCacheItem, "Loc=Left", -2, 9.0F)); // a final value
        // The only row with a shell qualifier, which is why the shell set of a pool built from
        // this store is exactly {12}.
        ASSERT_TRUE(SaveValue(db, kCacheOtherItem, ShellText(12), 0, 4.0F));
        ASSERT_TRUE(SaveValue(db, kCacheEFW, "Fetus=A", 0, 900.0F));
        // This item has a final value only: HasResultData must say no for it while
        // HasEFWResultData says yes.
        ASSERT_TRUE(SaveValue(db, kCacheEFW2, "Fetus=B", -2, 950.0F));
        ASSERT_TRUE(SaveValue(db, kCacheAllSequences, "", 0, 0.5F));
        ASSERT_TRUE(SaveValue(db, kCacheAllSequences, "", -2, 0.6F));
        ASSERT_TRUE(SaveValue(db, kCacheFL, "Fetus=A", 0, 5.0F));
    }

    // The stores the racing rebuilds switch between, behind their
    // interfaces: the filled one, and one that shares item 5 under
    // "Loc=Left" with it and differs in the rest (no shells, no right side,
    // no patient value).
    void OpenRaceStores()
    {
        m_pFirstStore = MakeStore();
        FillStore(*m_pFirstStore);
        m_pSecondStore = MakeStore(false);
        ASSERT_TRUE(report_test::SaveValue(*m_pSecondStore, kCacheItem, "Loc=Left", 0, 7.0F));
        ASSERT_TRUE(report_test::SaveValue(*m_pSecondStore, 9, "Loc=Left", 0, 7.0F));
        // The interfaces point at the stores made above, so both stores must be complete first and
        // must outlive them.
        m_pFirst = std::make_unique<UDBInterface>(m_pFirstStore.get());
        m_pSecond = std::make_unique<UDBInterface>(m_pSecondStore.get());
    }

    // Members are destroyed in reverse order, so with the stores declared first the interfaces are
    // gone before the stores they point to.
    std::unique_ptr<UDBMeasManage> m_pFirstStore;
    std::unique_ptr<UDBMeasManage> m_pSecondStore;
    std::unique_ptr<UDBInterface> m_pFirst;
    std::unique_ptr<UDBInterface> m_pSecond;
};

const UMeasQualifier kLeft("Loc=Left");
const UMeasQualifier kRight("Loc=Right");
const UMeasQualifier kFetusA("Fetus=A");
const UMeasQualifier kFetusB("Fetus=B");
// An empty qualifier asks for rows whose text is empty, while a null pointer asks for rows with
// any text. The qualifiers are constants so that the case tables can hold their addresses.
const UMeasQualifier kNoQualifier("");
} // namespace

TEST_F(MeasDataCachePoolTest, ARebuildHoldsTheStoredRowsAndAnswersTheEdgeList)
{
    auto p_db = MakeStore();
    FillStore(*p_db);
    UDBInterface query(p_db.get());
    UMeasDataCachePool pool;
    EXPECT_FALSE(pool.HasMeasData());
    pool.UpdateDataCache(&query);
    EXPECT_TRUE(pool.HasMeasData());

    // Every row with a sequence of 0 and up is cached, found by item,
    // sequence and qualifier text.
    const std::string str_rows = report_test::QuerySavedStore(*p_db, m_folder,
                                                              "SELECT ItemId, MeasSequence, Qualifier FROM MeasData "
                                                              "WHERE MeasSequence >= 0 ORDER BY rowid;");
    std::istringstream rows(str_rows);
    std::string str_line;
    int n_rows = 0;
    while (std::getline(rows, str_line))
    {
        std::istringstream fields(str_line);
        std::string str_item;
        std::string str_sequence;
        std::string str_qualifier;
        std::getline(fields, str_item, '|');
        std::getline(fields, str_sequence, '|');
        // The qualifier is the last column, so it is read to the end of the line; that also works
        // when it is empty.
        std::getline(fields, str_qualifier);
        // Item, sequence and the exact text together name a record. The sequence is needed because
        // item 5 has "Loc=Left" at both 0 and 1.
        const UMeasDBData* p_row = pool.GetMeasDataByIndex(std::stoi(str_item), std::stoi(str_sequence), str_qualifier);
        ASSERT_NE(p_row, nullptr) << str_line;
        EXPECT_EQ(p_row->GetQualifier(), str_qualifier);
        const UMeasQualifier qualifier(str_qualifier);
        EXPECT_TRUE(pool.HasResultData(std::stoi(str_item), &qualifier)) << str_line;
        ++n_rows;
    }
    // Ten saved rows less the three at -2. The count also proves that the loop ran, since an empty
    // query result would otherwise pass every check inside it.
    EXPECT_EQ(n_rows, 7);

    struct Case
    {
        int32_t nItem;
        const UMeasQualifier* pQualifier;
        bool bHas;
    };
    const UMeasQualifier other("Loc=Other");
    // The item with only a final value answers no even without a qualifier. The patient item
    // answers yes for "Fetus=A" too, although no row carries that pair, because its qualifier is
    // not compared.
    const Case cases[] = {{kCacheItem, nullptr, true},       {kCacheItem, &kRight, true},
                          {kCacheItem, &kLeft, true},        {kCacheItem, &kFetusA, false},
                          {kCacheEFW2, nullptr, false},      {kCacheEFW, &kFetusA, true},
                          {kCacheAllSequences, &kNoQualifier, true}, {777, nullptr, false},
                          {kCachePatientItem, nullptr, true}, {kCachePatientItem, &kFetusA, true}};
    for (const Case& c : cases)
        EXPECT_EQ(pool.HasResultData(c.nItem, c.pQualifier), c.bHas) << c.nItem;

    // The fetal weights are asked over every sequence, apart from the rest.
    EXPECT_TRUE(pool.HasEFWResultData(kCacheEFW2, &kFetusB));
    EXPECT_TRUE(pool.HasEFWResultData(kCacheEFW, nullptr));
    // The qualifier counts here as well: this item's only row is for "Fetus=A".
    EXPECT_FALSE(pool.HasEFWResultData(kCacheEFW, &kFetusB));
    EXPECT_FALSE(pool.HasEFWResultData(kCacheItem, nullptr));

    // The final value of an ordinary item is not cached; the item read with
    // every sequence has its final value too, and its sequence-0 row twice.
    EXPECT_EQ(pool.GetMeasDataByIndex(kCacheItem, -2, "Loc=Left"), nullptr);
    ASSERT_NE(pool.GetMeasDataByIndex(kCacheAllSequences, -2, ""), nullptr);
    EXPECT_FLOAT_EQ(pool.GetMeasDataByIndex(kCacheAllSequences, -2, "")->GetFloatValue(), 0.6F);
    EXPECT_EQ(pool.GetMeasDataByIndex(kCacheItem, 0, "Loc=Other"), nullptr);
    EXPECT_EQ(pool.GetMeasDataByIndex(888, 0, ""), nullptr);
    // The same item and text at sequence 1 must give the value 3, not the 1 stored at sequence 0.
    const UMeasDBData* p_second = pool.GetMeasDataByIndex(kCacheItem, 1, "Loc=Left");
    ASSERT_NE(p_second, nullptr);
    EXPECT_FLOAT_EQ(p_second->GetFloatValue(), 3.0F);

    EXPECT_EQ(pool.GetValidShellQualSet(), std::set<int32_t>{12});
}

// A question finds a stored text only when every byte agrees: texts of
// each length a question compares differently (short, one word, two words,
// longer), asked as stored and with one byte changed at the start, in the
// middle and at the end.
TEST_F(MeasDataCachePoolTest, AQuestionMatchesOnlyTheWholeStoredText)
{
    const std::vector<std::string> texts = {"L",        "Loc",          "Fetus",          "Fetus=A",
                                            "Loc=Left", "Loc=Right",    "Loc=Left;Fe=A",  "Fetus=A;Loc=Left",
                                            "Fetus=A;Loc=Right", "Fetus=B;Loc=Right;Sh=12"};
    auto p_db = MakeStore();
    for (const std::string& str_text : texts)
        ASSERT_TRUE(report_test::SaveValue(*p_db, kCacheItem, str_text, 0, 1.0F)) << str_text;
    UDBInterface query(p_db.get());
    UMeasDataCachePool pool;
    pool.UpdateDataCache(&query);
    // Used to make sure that a changed text is not by chance another stored one, in which case the
    // expected "no" would be wrong.
    const std::set<std::string> stored(texts.begin(), texts.end());
    for (const std::string& str_text : texts)
    {
        const UMeasQualifier asked(str_text);
        EXPECT_TRUE(pool.HasResultData(kCacheItem, &asked)) << str_text;
        // For "Loc=Left" the changed positions are 0, 4 and 7. For "L" all three are 0, which only
        // repeats the check. size() - 1 needs a text that is not empty, and the list has none that
        // is.
        for (const std::size_t n_at : {std::size_t{0}, str_text.size() / 2, str_text.size() - 1})
        {
            std::string str_changed = str_text;
            // Swapping '#' for '%' guarantees a real change even if the byte is already '#'. The
            // length stays the same, so only a comparison of the bytes can tell the texts apart.
            str_changed[n_at] = str_changed[n_at] == '#' ? '%' : '#';
            ASSERT_EQ(stored.count(str_changed), 0U);
            const UMeasQualifier changed(str_changed);
            EXPECT_FALSE(pool.HasResultData(kCacheItem, &changed)) << str_changed;
        }
    }
    const UMeasQualifier none("");
    EXPECT_FALSE(pool.HasResultData(kCacheItem, &none)) << "no empty text is stored";
}

TEST_F(MeasDataCachePoolTest, ANullFacadeKeepsTheRecordsAndAnEmptyStoreStillReportsThePatient)
{
    auto p_db = MakeStore();
    FillStore(*p_db);
    UDBInterface query(p_db.get());
    UMeasDataCachePool pool;
    pool.UpdateDataCache(&query);
    ASSERT_TRUE(pool.HasResultData(kCachePatientItem, nullptr));
    // A null interface leaves the rows alone but drops the patient's answer, so the two halves of
    // a rebuild are visible separately.
    pool.UpdateDataCache(nullptr);
    EXPECT_TRUE(pool.HasResultData(kCacheItem, nullptr)) << "the old records remain";
    EXPECT_FALSE(pool.HasResultData(kCachePatientItem, nullptr));

    // A facade without a store empties the records and reads no patient.
    {
        ScopedAssertRecorder asserts;
        UDBInterface no_store(nullptr);
        // The pool is filled again first; otherwise the empty result below could be left over from
        // an earlier step instead of coming from the interface without a store.
        pool.UpdateDataCache(&query);
        ASSERT_TRUE(pool.HasMeasData());
        pool.UpdateDataCache(&no_store);
        EXPECT_FALSE(pool.HasMeasData());
        EXPECT_FALSE(pool.HasResultData(kCachePatientItem, nullptr));
        EXPECT_EQ(pool.GetMeasDataByIndex(kCacheItem, 0, "Loc=Left"), nullptr);
    }

    // One pool serves both rounds, true first. In the second round the earlier yes for the patient
    // item must therefore be replaced, not just left unset.
    for (bool b_patient : {true, false})
    {
        auto p_empty = MakeStore(b_patient);
        UDBInterface empty_query(p_empty.get());
        pool.UpdateDataCache(&empty_query);
        EXPECT_FALSE(pool.HasMeasData());
        EXPECT_FALSE(pool.HasResultData(kCacheItem, nullptr));
        EXPECT_TRUE(pool.GetValidShellQualSet().empty());
        EXPECT_EQ(pool.HasResultData(kCachePatientItem, nullptr), b_patient);
    }
}

TEST_F(MeasDataCachePoolTest, StudiesAndOperationsHaveDataWhenOneOfTheirResultsHas)
{
    auto p_db = MakeStore();
    UDBInterface query(p_db.get());
    UMeasDataCachePool pool;
    pool.UpdateDataCache(&query);
    EXPECT_FALSE(pool.HasDataOfStudy(8100, nullptr));
    EXPECT_FALSE(pool.HasDataOfOp(3690, nullptr));

    FillStore(*p_db);
    // The rows saved since the last rebuild are not seen until the cache is rebuilt, even though
    // the interface still points at the same store.
    pool.UpdateDataCache(&query);
    struct Case
    {
        int32_t nId;
        const UMeasQualifier* pQualifier;
        bool bStudy;
        bool bOp;
    };
    // A study or operation answers through its results, and the qualifier is applied to them: 8101
    // has data for "Fetus=A" and none for "Fetus=B". An id asked as the wrong kind has nothing, so
    // 3690 is no only as a study. 6751 has a stored row as an item, yet both questions say no.
    const Case cases[] = {{8101, nullptr, true, false},  {8100, nullptr, true, false}, {8101, &kFetusA, true, false},
                          {8101, &kFetusB, false, false}, {8102, nullptr, false, false}, {3690, nullptr, false, true},
                          {3690, &kFetusA, false, true},  {3690, &kLeft, false, false}, {6751, nullptr, false, false},
                          {424242, nullptr, false, false}};
    for (const Case& c : cases)
    {
        EXPECT_EQ(pool.HasDataOfStudy(c.nId, c.pQualifier), c.bStudy) << c.nId;
        EXPECT_EQ(pool.HasDataOfOp(c.nId, c.pQualifier), c.bOp) << c.nId;
    }

    // A single row for this item is enough to turn study 8102, which had no data in the table
    // above, into one that has.
    ASSERT_TRUE(report_test::SaveValue(*p_db, kCacheACc, "", 0, 30.0F));
    pool.UpdateDataCache(&query);
    EXPECT_TRUE(pool.HasDataOfStudy(8102, nullptr));
}

TEST_F(MeasDataCachePoolTest, DisplayFlagsComeFromTheFormulaService)
{
    UMeasDataCachePool pool;
    EXPECT_TRUE(pool.IsEFWHCcACcItemDisp(kCacheEFW)) << "no flag before the first rebuild";
    {
        // The inner scope ends the service's life early, so the questions after it can be answered
        // only from the flags the pool has kept.
        FakeObFormulaService service;
        service.hidden = {kCacheACc, kCacheEFW2};
        pool.UpdateObFormulaCache();
        // Exactly four items are asked about, each once and in this order; for any other item the
        // pool has no flag and shows it.
        EXPECT_EQ(service.asked, (std::vector<int32_t>{110559, kCacheACc, kCacheEFW, kCacheEFW2}));
    }
    struct Case
    {
        int32_t nItem;
        bool bShown;
    };
    const Case cases[] = {{110559, true}, {kCacheACc, false}, {kCacheEFW, true}, {kCacheEFW2, false}, {7, true}};
    for (const Case& c : cases)
        EXPECT_EQ(pool.IsEFWHCcACcItemDisp(c.nItem), c.bShown) << c.nItem;

    // Without the service every message answers 0: all four are hidden.
    pool.UpdateObFormulaCache();
    // This item was shown a moment ago, so the refresh replaces old flags rather than adding only
    // missing ones.
    EXPECT_FALSE(pool.IsEFWHCcACcItemDisp(110559));
    // Item 7 is never asked about, so a missing service cannot hide it.
    EXPECT_TRUE(pool.IsEFWHCcACcItemDisp(7));
}

TEST_F(MeasDataCachePoolTest, FindDefinitionsAreCachedPerTemplateWithTheirItems)
{
    FakeFindDefinitionService service;
    // The helpers append to the service's vectors, which may move the elements. They are called
    // only before the pool first asks for definitions.
    auto make_group = [&](const UGUID& id, const char* sz_caption) {
        UMeasFindGroupDef group;
        group.m_Data.guidId = id;
        group.m_Data.strCaption = sz_caption;
        service.groups.push_back(group);
    };
    auto make_item = [&](const UGUID& id, const char* sz_caption, bool b_fetus, bool b_side) {
        UMeasFindItemDef item;
        item.m_Data.guidId = id;
        item.m_Data.strCaption = sz_caption;
        item.m_Data.bHasMultiFetus = b_fetus;
        item.m_Data.bHasLeftRight = b_side;
        service.items.push_back(item);
    };
    // Each default-built UGUID gets a value of its own, so these six can serve as separate map
    // keys.
    const UGUID liver_group;
    const UGUID empty_group;
    const UGUID unknown_group;
    const UGUID echo;
    const UGUID size;
    const UGUID unknown_item;
    make_group(liver_group, "Liver");
    make_group(empty_group, "Empty");
    make_item(echo, "Echo", false, true);
    make_item(size, "Size", true, false);
    // The middle id has no definition behind it. It must be skipped without ending the list, which
    // leaves Echo and Size in this order.
    service.groupItems[liver_group] = {echo, unknown_item, size};
    service.groupItems[empty_group] = {unknown_item};
    // Three kinds of group in one template: one without a definition, one whose only item is
    // unknown, and one with usable items. Only the last may remain.
    service.templateGroups["Abdomen"] = {unknown_group, empty_group, liver_group};
    service.templateGroups["Hollow"] = {empty_group};
    service.templateGroups["Second"] = {empty_group};

    UReportTemplate abdomen;
    abdomen.SetId("Abdomen");
    UReportTemplate hollow;
    hollow.SetId("Hollow");
    UReportTemplate none;
    none.SetId("Unknown");
    UMeasDataCachePool pool;
    // The null entry must be skipped and must not stop the templates after it from being read.
    pool.UpdateRptTemplateFindDef({&hollow, nullptr, &abdomen, &none});

    URptFindItemInfo info;
    pool.GetFindDefByRptId("Abdomen", info);
    EXPECT_TRUE(info.m_Id.IsNull());
    // The outermost entry only holds the groups; its id is null. It has level 1 just like the
    // groups below it, and the items have level 2, so the level alone does not tell the first two
    // apart.
    EXPECT_EQ(info.m_nLevel, 1);
    ASSERT_EQ(info.m_vecChildren.size(), 1U) << "groups without items are left out";
    const URptFindItemInfo& group = info.m_vecChildren[0];
    EXPECT_EQ(group.m_Id, liver_group);
    EXPECT_EQ(group.m_strCaption, "Liver");
    EXPECT_EQ(group.m_nLevel, 1);
    ASSERT_EQ(group.m_vecChildren.size(), 2U);
    EXPECT_EQ(group.m_vecChildren[0].m_strCaption, "Echo");
    EXPECT_TRUE(group.m_vecChildren[0].m_bHasLeftRight);
    EXPECT_FALSE(group.m_vecChildren[0].m_bHasMultiFetus);
    EXPECT_EQ(group.m_vecChildren[1].m_Id, size);
    EXPECT_TRUE(group.m_vecChildren[1].m_bHasMultiFetus);
    EXPECT_EQ(group.m_vecChildren[1].m_nLevel, 2);

    for (const char* sz_id : {"Hollow", "Unknown"})
    {
        // Both ids lead to no entry: "Hollow" has only a group without items and "Unknown" has no
        // groups. The caller's object is then left as it was, so a caller that reuses one keeps
        // the old content.
        URptFindItemInfo untouched;
        untouched.m_strCaption = "kept";
        pool.GetFindDefByRptId(sz_id, untouched);
        EXPECT_EQ(untouched.m_strCaption, "kept") << sz_id;
        EXPECT_TRUE(untouched.m_vecChildren.empty()) << sz_id;
    }

    // The first template of an id wins; a rebuild replaces everything.
    service.templateGroups["Abdomen2"] = {liver_group};
    UReportTemplate first;
    first.SetId("Abdomen2");
    service.groupItems[liver_group] = {size};
    UReportTemplate again;
    again.SetId("Abdomen2");
    pool.UpdateRptTemplateFindDef({&first});
    // The group's items change between the rebuilds, so the second rebuild has to ask the service
    // again rather than reuse what it knows.
    service.groupItems[liver_group] = {echo};
    pool.UpdateRptTemplateFindDef({&first, &again});
    URptFindItemInfo second;
    pool.GetFindDefByRptId("Abdomen2", second);
    ASSERT_EQ(second.m_vecChildren.size(), 1U);
    // Two templates share the id in this rebuild. One group with one item shows that the second
    // template is not appended to the first.
    EXPECT_EQ(second.m_vecChildren[0].m_vecChildren.size(), 1U);
    URptFindItemInfo gone;
    // "Abdomen" was cached by the first rebuild but is not in the latest list, so nothing may be
    // left of it.
    pool.GetFindDefByRptId("Abdomen", gone);
    EXPECT_TRUE(gone.m_vecChildren.empty());
}

TEST_F(MeasDataCachePoolTest, CopiesAndMovesCarryEveryPartAndTheSingletonIsOne)
{
    auto p_db = MakeStore();
    FillStore(*p_db);
    UDBInterface query(p_db.get());
    UMeasDataCachePool pool;
    pool.UpdateDataCache(&query);
    UMeasDataCachePool copy(pool);
    EXPECT_TRUE(copy.HasResultData(kCacheItem, &kRight));
    EXPECT_TRUE(copy.HasResultData(kCachePatientItem, nullptr));
    // Different addresses show that the copy has records of its own. They stay usable when the
    // source pool is rebuilt and frees its records.
    EXPECT_NE(copy.GetMeasDataByIndex(kCacheItem, 0, "Loc=Left"), pool.GetMeasDataByIndex(kCacheItem, 0, "Loc=Left"));
    UMeasDataCachePool moved(std::move(copy));
    EXPECT_TRUE(moved.HasResultData(kCacheItem, &kRight));
    UMeasDataCachePool assigned;
    assigned = moved;
    EXPECT_EQ(assigned.GetValidShellQualSet(), std::set<int32_t>{12});
    UMeasDataCachePool empty;
    // Moving an empty pool over a filled one must drop the old content, not merge with it.
    assigned = std::move(empty);
    EXPECT_FALSE(assigned.HasMeasData());
    EXPECT_EQ(UMeasDataCachePool::GetInstance(), UMeasDataCachePool::GetInstance());
}

TEST_F(MeasDataCachePoolTest, RebuildsAndQuestionsMayRunAtOnce)
{
    // A fatal assertion inside the helper leaves only the helper, so this wrapper is needed to
    // stop the test before it uses stores that were not filled.
    ASSERT_NO_FATAL_FAILURE(OpenRaceStores());
    UDBInterface& first = *m_pFirst;
    UDBInterface& second = *m_pSecond;
    UMeasDataCachePool pool;
    // The first rebuild is finished before the thread starts, because the asker counts an empty
    // pool as wrong from its first question on.
    pool.UpdateDataCache(&first);

    constexpr int kRebuilds = 40;
    std::atomic<bool> b_done{false};
    std::atomic<int> n_questions{0};
    std::atomic<int> n_wrong{0};
    // The thread only counts what is wrong; the count is checked on the test's own thread after
    // the join.
    std::thread asker([&] {
        while (!b_done.load())
        {
            // Whichever store was read last, these hold.
            if (!pool.HasResultData(kCacheItem, &kLeft) || !pool.HasMeasData() ||
                pool.GetMeasDataByIndex(kCacheItem, 0, "Loc=Left") == nullptr)
                ++n_wrong;
            // Each answer comes from one whole rebuild: the shells of the
            // first store, or none.
            const std::set<int32_t> set_shells = pool.GetValidShellQualSet();
            // Both answers are correct, depending on the store read last. Any other set would mix
            // two rebuilds or come from a half-built one.
            if (!set_shells.empty() && set_shells != std::set<int32_t>{12})
                ++n_wrong;
            ++n_questions;
        }
    });
    // Even steps read the second store and odd steps the first. The last step is 39, so the pool
    // ends on the first store, which the final check for "Loc=Right" relies on.
    for (int i = 0; i < kRebuilds; ++i)
        pool.UpdateDataCache(i % 2 == 0 ? &second : &first);
    // The asker asks at least once more after the last rebuild.
    const int n_before = n_questions.load();
    // One question may already be under way when the count is read, and it may have started before
    // the last rebuild ended. Waiting for two more guarantees that one ran wholly after it.
    while (n_questions.load() < n_before + 2)
        std::this_thread::yield();
    // The flag must be set before the join, as the asker's loop ends only when it sees it.
    b_done = true;
    asker.join();
    EXPECT_EQ(n_wrong.load(), 0);
    EXPECT_TRUE(pool.HasResultData(kCacheItem, &kRight)) << "the last rebuild read the first store";
}

TEST_F(MeasDataCachePoolTest, ManyAskersCopiesAndRebuildsMayRunAtOnce)
{
    // As above, with several askers sharing the lock and a thread that
    // copies the pool and assigns it over another (both locks at once)
    // while rebuilds replace the records: a reader let in beside a writer
    // reads freed lists, and a lost wake-up hangs the test.
    ASSERT_NO_FATAL_FAILURE(OpenRaceStores());
    // References into the fixture: the interfaces and their stores live until the test object is
    // destroyed, long after the threads are joined.
    UDBInterface& first = *m_pFirst;
    UDBInterface& second = *m_pSecond;
    UMeasDataCachePool pool;
    pool.UpdateDataCache(&first);

    constexpr int kAskers = 3;
    constexpr int kRebuilds = 30;
    std::atomic<bool> b_done{false};
    std::atomic<int> n_rounds{0};
    std::atomic<int> n_wrong{0};
    // A record of the shared pool is not read: the next rebuild frees it.
    const auto holds_item = [](const UMeasDataCachePool& asked) {
        // Item 5 under "Loc=Left" is in both stores, so this holds after any rebuild. Two
        // questions in a row may see different stores, which is why nothing that differs between
        // them is asked here.
        return asked.HasResultData(kCacheItem, &kLeft) && asked.HasResultData(kCacheItem, nullptr) &&
               asked.GetMeasDataByIndex(kCacheItem, 0, "Loc=Left") != nullptr;
    };
    std::vector<std::thread> vec_threads;
    for (int n = 0; n < kAskers; ++n)
    {
        vec_threads.emplace_back([&] {
            while (!b_done.load())
            {
                // Item 100005 is in neither store, so a yes would mean that the lookup read
                // something other than the records of a finished rebuild.
                if (!holds_item(pool) || pool.HasResultData(kCacheItem + 100000, nullptr))
                    ++n_wrong;
                const std::set<int32_t> set_shells = pool.GetValidShellQualSet();
                if (!set_shells.empty() && set_shells != std::set<int32_t>{12})
                    ++n_wrong;
                ++n_rounds;
            }
        });
    }
    vec_threads.emplace_back([&] {
        // The target outlives the rounds, so from the second round on each assignment has to
        // replace records that the pool already holds.
        UMeasDataCachePool assigned;
        while (!b_done.load())
        {
            // A record of this local copy may be read, unlike one of the shared pool: no other
            // thread rebuilds the copy, and it lives until the end of the round.
            const UMeasDataCachePool copy(pool);
            assigned = pool;
            const UMeasDBData* p_row = copy.GetMeasDataByIndex(kCacheItem, 0, "Loc=Left");
            if (!holds_item(copy) || !holds_item(assigned) || p_row == nullptr || p_row->GetItemId() != kCacheItem)
                ++n_wrong;
            ++n_rounds;
        }
    });
    // Thirty rebuilds, the last at step 29, which is odd and so reads the first store again.
    for (int i = 0; i < kRebuilds; ++i)
    {
        pool.UpdateDataCache(i % 2 == 0 ? &second : &first);
        std::this_thread::yield();
    }
    const int n_before = n_rounds.load();
    // Eight more rounds are awaited, two for each of the four threads on average. The counter is
    // shared, so this shows that work goes on after the last rebuild but not that each thread took
    // part.
    while (n_rounds.load() < n_before + 2 * (kAskers + 1))
        std::this_thread::yield();
    b_done = true;
    for (std::thread& thread : vec_threads)
        thread.join();
    EXPECT_EQ(n_wrong.load(), 0);
    EXPECT_TRUE(pool.HasResultData(kCacheItem, &kRight)) << "the last rebuild read the first store";
}

namespace
{
// One stored row as sqlite3 prints it from a saved store file.
struct CacheModelRow
{
    // The fields follow the column order of the query in the random test; the parser fills them by
    // position, so the two must be changed together.
    int32_t nItem = 0;
    std::string strQualifier;
    int32_t nSequence = 0;
    std::string strValue;
    int32_t nValueType = 0;
    int32_t nUnit = 0;
    int32_t nValid = 0;
    int32_t nEdit = 0;
    int32_t nScanMode = 0;
    std::string strControl;
};

// Splits each line at '|'. A line with a wrong number of columns fails the test and is skipped, so
// the fixed indices below never reach past the end.
std::vector<CacheModelRow> ParseCacheModelRows(const std::string& str_output)
{
    std::vector<CacheModelRow> vec_rows;
    std::istringstream lines(str_output);
    std::string str_line;
    while (std::getline(lines, str_line))
    {
        std::vector<std::string> vec_fields;
        std::istringstream fields(str_line);
        std::string str_field;
        while (std::getline(fields, str_field, '|'))
            vec_fields.push_back(str_field);
        // std::getline gives no field after a trailing separator. A row with an empty ControlUID
        // ends in '|' and would come out as nine fields, so the empty tenth is added here.
        if (!str_line.empty() && str_line.back() == '|')
            vec_fields.emplace_back();
        EXPECT_EQ(vec_fields.size(), 10U) << str_line;
        if (vec_fields.size() != 10)
            continue;
        CacheModelRow row;
        row.nItem = std::stoi(vec_fields[0]);
        row.strQualifier = vec_fields[1];
        row.nSequence = std::stoi(vec_fields[2]);
        row.strValue = vec_fields[3];
        row.nValueType = std::stoi(vec_fields[4]);
        row.nUnit = std::stoi(vec_fields[5]);
        row.nValid = std::stoi(vec_fields[6]);
        row.nEdit = std::stoi(vec_fields[7]);
        row.nScanMode = std::stoi(vec_fields[8]);
        row.strControl = vec_fields[9];
        vec_rows.push_back(row);
    }
    return vec_rows;
}

// Asks the library's own table of ids, so the expected answers follow it when items are added or
// removed.
bool IsCacheModelEFW(int32_t n_item)
{
    return std::find(std::begin(UEFWDefManager::m_sEFWItemId), std::end(UEFWDefManager::m_sEFWItemId), n_item) !=
           std::end(UEFWDefManager::m_sEFWItemId);
}
} // namespace

// Random saves and deletes over a few items, qualifiers and indices; after
// each batch the cache is rebuilt and every answer it gives is compared with
// the rows sqlite3 reads from the saved store: the first record of each item,
// sequence and qualifier with all its columns, the qualifier questions with
// and without a qualifier, the fetal-weight questions and the shells.
TEST_F(MeasDataCachePoolTest, EveryAnswerMatchesTheStoredRowsOverRandomChanges)
{
    auto p_db = MakeStore();
    UDBInterface query(p_db.get());
    UMeasDataCachePool pool;
    // Covers each treatment a row can get: ordinary items, the two fetal weights and the item read
    // with every sequence. Few items, texts and indices make repeated keys likely.
    const int32_t a_items[] = {kCacheItem, kCacheOtherItem, kCacheFL, kCacheEFW, kCacheEFW2, kCacheAllSequences};
    const std::vector<std::string> vec_texts = {"", "Loc=Left", "Loc=Right", "Fetus=A", ShellText(3), ShellText(12)};
    const int32_t a_indices[] = {-2, 0, 1, 2, 3};
    // The fixed seed makes a failure repeatable with the same standard library. Another library
    // may map the same random numbers to other picks, so no expectation is tied to a particular
    // sequence.
    std::mt19937 random(7311);
    // Gives an index from 0 to n_count - 1. n_count must be at least 1, since 0 would wrap around
    // to the largest value.
    auto pick = [&random](std::size_t n_count) {
        return static_cast<std::size_t>(std::uniform_int_distribution<std::size_t>(0, n_count - 1)(random));
    };
    // The store is not emptied between rounds, so each rebuild meets the rows left by earlier
    // batches as well as new and deleted ones.
    for (int n_round = 0; n_round < 6; ++n_round)
    {
        for (int n_step = 0; n_step < 25; ++n_step)
        {
            const int32_t n_item = a_items[pick(std::size(a_items))];
            const std::string& str_text = vec_texts[pick(vec_texts.size())];
            const int32_t n_index = a_indices[pick(std::size(a_indices))];
            // About one step in five deletes. The key may have no row at that moment, so deleting
            // something absent is covered too.
            if (pick(5) == 0)
            {
                UMeasDataInfo info;
                info.m_nItemId = n_item;
                info.m_strQualifier = str_text;
                info.m_nIndex = n_index;
                p_db->ClearDataItem(&info);
                continue;
            }
            // The value is a multiple of one eighth, from 0 to 124.875. A float holds these
            // exactly, so no rounding enters the stored number.
            UUnivMeasData data = meas_value_saver::ValueRecord(
                n_item, n_index, 3001 + static_cast<int32_t>(pick(3)), static_cast<float>(pick(1000)) / 8.0F,
                1 + static_cast<int32_t>(pick(3)), str_text);
            data.m_nScanMode = static_cast<int32_t>(pick(3));
            ASSERT_TRUE(p_db->SaveData(&data, false, nullptr));
        }
        pool.UpdateDataCache(&query);
        // The order by rowid matters: it is the order in which the cache is expected to keep its
        // records, and it decides which one counts as the first of a key.
        const std::vector<CacheModelRow> vec_rows = ParseCacheModelRows(report_test::QuerySavedStore(
            *p_db, m_folder,
            "SELECT ItemId, Qualifier, MeasSequence, Value, ValueType, Unit, Valid, Edit, ScanMode, ControlUID "
            "FROM MeasData ORDER BY rowid;"));

        // The records the cache holds per item, in the order it keeps them:
        // the rows of sequence 0 and up, then every row of the item read
        // with every sequence.
        std::map<int32_t, std::vector<CacheModelRow>> map_records;
        std::map<int32_t, std::set<std::string>> map_efw;
        for (const CacheModelRow& row : vec_rows)
        {
            if (row.nSequence >= 0)
                map_records[row.nItem].push_back(row);
            // Final values at -2 pass this limit, unlike the test above it. Only the texts are
            // kept, because the fetal-weight questions ask whether a row exists and not for its
            // content.
            if (IsCacheModelEFW(row.nItem) && row.nSequence >= -100)
                map_efw[row.nItem].insert(row.strQualifier);
        }
        // A second pass is needed because these rows follow all those of sequence 0 and up. A row
        // at sequence 0 is then in the list twice, at -2 once, and a lookup still finds the same
        // first record.
        for (const CacheModelRow& row : vec_rows)
            if (row.nItem == kCacheAllSequences && row.nSequence >= -100)
                map_records[row.nItem].push_back(row);
        std::set<int32_t> set_shells;
        // Shells are taken from the cached records and not from all rows. If shell 3 appears only
        // on a final value of item 5, it must be missing from the set.
        for (const auto& [n_item, vec_records] : map_records)
        {
            for (const CacheModelRow& row : vec_records)
            {
                UMeasQualifier parsed(row.strQualifier);
                // The text has to be parsed before a category can be read; -1 then means that it
                // names no shell.
                parsed.ParseQualifierString();
                if (parsed.GetValueByCategory(QUAL_SHELL) != -1)
                    set_shells.insert(parsed.GetValueByCategory(QUAL_SHELL));
            }
        }

        // An item gets an entry in the map only together with its first record, so an empty map
        // means no records and a missing key means no data.
        EXPECT_EQ(pool.HasMeasData(), !map_records.empty());
        // Items never stored, spread widely, have nothing.
        for (int32_t n_item = -50; n_item < 120000; n_item += 37)
        {
            // This item is answered from the patient record, which the model built from rows knows
            // nothing about.
            if (n_item == kCachePatientItem)
                continue;
            // The expected answer is looked up, not fixed to false, so the range or step may be
            // changed even if it then meets a stored item.
            EXPECT_EQ(pool.HasResultData(n_item, nullptr), map_records.count(n_item) != 0) << n_item;
            EXPECT_EQ(pool.HasEFWResultData(n_item, nullptr), map_efw.count(n_item) != 0) << n_item;
        }
        EXPECT_EQ(pool.GetValidShellQualSet(), set_shells);
        std::vector<std::string> vec_asked = vec_texts;
        vec_asked.emplace_back("Loc=Other");
        std::vector<int32_t> vec_items(std::begin(a_items), std::end(a_items));
        // An item and, above, a text that are never saved, so the questions also meet keys without
        // any record.
        vec_items.push_back(777);
        for (int32_t n_item : vec_items)
        {
            const auto it_records = map_records.find(n_item);
            const auto it_efw = map_efw.find(n_item);
            EXPECT_EQ(pool.HasResultData(n_item, nullptr), it_records != map_records.end()) << n_item;
            EXPECT_EQ(pool.HasEFWResultData(n_item, nullptr), it_efw != map_efw.end()) << n_item;
            for (const std::string& str_text : vec_asked)
            {
                const UMeasQualifier qualifier(str_text);
                // Without a sequence in the question, a match at any cached sequence is enough.
                // For ordinary items that still leaves out the final values.
                const bool b_has = it_records != map_records.end() &&
                                   std::any_of(it_records->second.begin(), it_records->second.end(),
                                               [&](const CacheModelRow& row) { return row.strQualifier == str_text; });
                EXPECT_EQ(pool.HasResultData(n_item, &qualifier), b_has) << n_item << " " << str_text;
                const bool b_efw = it_efw != map_efw.end() && it_efw->second.count(str_text) != 0;
                EXPECT_EQ(pool.HasEFWResultData(n_item, &qualifier), b_efw) << n_item << " " << str_text;
                // The range goes one step beyond the saved indices at both ends, so -3 and 4 must
                // find nothing, as must -1 in the middle.
                for (int32_t n_sequence = -3; n_sequence <= 4; ++n_sequence)
                {
                    // The first matching record wins and later ones are passed over, as the cache
                    // is expected to do when a key occurs more than once.
                    const CacheModelRow* p_expected = nullptr;
                    if (it_records != map_records.end())
                        for (const CacheModelRow& row : it_records->second)
                            if (p_expected == nullptr && row.nSequence == n_sequence && row.strQualifier == str_text)
                                p_expected = &row;
                    const UMeasDBData* p_row = pool.GetMeasDataByIndex(n_item, n_sequence, str_text);
                    // Fatal on purpose: if only one side is null, the comparisons below would read
                    // through a null pointer.
                    ASSERT_EQ(p_row != nullptr, p_expected != nullptr) << n_item << " " << n_sequence << " " << str_text;
                    if (p_row == nullptr)
                        continue;
                    EXPECT_EQ(p_row->GetItemId(), p_expected->nItem);
                    EXPECT_EQ(p_row->GetQualifier(), p_expected->strQualifier);
                    EXPECT_EQ(p_row->GetIndex(), p_expected->nSequence);
                    EXPECT_EQ(p_row->GetValueStr(), p_expected->strValue);
                    EXPECT_EQ(p_row->GetValueType(), p_expected->nValueType);
                    EXPECT_EQ(p_row->GetUnit(), p_expected->nUnit);
                    EXPECT_EQ(p_row->GetValidFlag(), p_expected->nValid);
                    EXPECT_EQ(p_row->GetEdited(), p_expected->nEdit);
                    EXPECT_EQ(p_row->GetScanMode(), p_expected->nScanMode);
                    // An empty column stands for the null id, which is UGUID(0); a default-built
                    // UGUID would be a new random one and never match. Other texts are converted
                    // back into an id before the comparison.
                    const UGUID expected_uid =
                        p_expected->strControl.empty() ? UGUID(0) : DBGUID().GetGUID(p_expected->strControl);
                    EXPECT_TRUE(p_row->GetGUID() == expected_uid) << p_expected->strControl;
                }
            }
        }
    }
}
