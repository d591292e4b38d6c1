// Emergency-medicine definitions: the template id table and its names, the
// findings and studies of each template, and the report record that holds
// at most what it can.

#include "ScopedAssertRecorder.h"
#include "ScopedNlsTable.h"
#include "UEMDefine.h"
#include "UEMDefinePool.h"
#include "UEMReportData.h"
#include "UReportTemplate.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace
{
// Collects the ids in stored order, so one vector comparison checks count, order and content
// together. Values are left out. Each item is dereferenced unchecked, which relies on GetItem
// being non-null below GetCount().
std::vector<int32_t> Ids(const UEMReportData& data)
{
    std::vector<int32_t> ids;
    for (int32_t i = 0; i < data.GetCount(); ++i)
        ids.push_back(data.GetItem(i)->nId);
    return ids;
}

// Both ends are included: Range(2001, 2007) gives seven ids. A first above last gives an empty
// vector.
std::vector<int32_t> Range(int32_t first, int32_t last)
{
    std::vector<int32_t> ids;
    for (int32_t n = first; n <= last; ++n)
        ids.push_back(n);
    return ids;
}

UReportTemplate Template(const char* id)
{
    UReportTemplate t;
    t.SetId(id);
    return t;
}

// The pool is shared by the whole process, so it is released before and after each test and none
// starts from a pool another has used. The table member is built before SetUp and destroyed after
// TearDown, so it outlives both releases.
class EMDefineTest : public ::testing::Test
{
protected:
    void SetUp() override { UEMDefinePool::ReleaseInstance(); }
    void TearDown() override { UEMDefinePool::ReleaseInstance(); }
    ScopedNlsTable m_Nls;
};
} // namespace

TEST_F(EMDefineTest, TemplateIdsAndNames)
{
    // Joining id and name lets one comparison cover the whole table, so a missing, extra or
    // reordered row fails.
    std::vector<std::string> pairs;
    for (const UEMDefine::IdName& row : UEMDefine::MAP_ID_NAME)
        pairs.push_back(std::string(row.szId) + "=" + row.szName);
    EXPECT_EQ(pairs, (std::vector<std::string>{
                         "EM_FAST=EM FAST Ultrasound Report", "EM_ABD=EM ABD Ultrasound Report",
                         "EM_SF=EM Superficial Ultrasound Report", "EM_VAS=EM VAS Ultrasound Report",
                         "EM_OB=EM OB Ultrasound Report"}));
    EXPECT_STREQ(UEMDefine::OB_ID, "EM_OB");

    // Key and translation alternate, each ended by a NUL. The literal adds one more NUL, which the
    // minus one drops: 25 + 17 = 42 bytes are passed.
    static const char block[] = "EM VAS Ultrasound Report\0Notfall Gefaesse\0";
    NLSSetup(block, sizeof(block) - 1);
    struct Case
    {
        const char* id;
        bool em;
        const char* name;
    };
    // EM_VAS alone has a translation here; the other known ids fall back to their table name. Ids
    // match exactly, so a change of case or a trailing blank makes an id unknown, as do empty and
    // null.
    const Case cases[] = {
        {"EM_FAST", true, "EM FAST Ultrasound Report"},
        {"EM_VAS", true, "Notfall Gefaesse"},
        {"EM_OB", true, "EM OB Ultrasound Report"},
        {"em_fast", false, nullptr},
        {"EM_FAST ", false, nullptr},
        {"SEReportTemplate", false, nullptr},
        {"IMTReportTemplate", false, nullptr},
        {"", false, nullptr},
        {nullptr, false, nullptr},
    };
    for (const Case& c : cases)
    {
        // A std::string must not be built from a null pointer, so the null case gets a label of
        // its own.
        const std::string label = c.id != nullptr ? c.id : "(null)";
        EXPECT_EQ(UEMDefine::IsEMRptTemplateId(c.id), c.em) << label;
        if (c.name == nullptr)
            EXPECT_EQ(UEMDefine::GetNameById(c.id), nullptr) << label;
        else
            EXPECT_STREQ(UEMDefine::GetNameById(c.id), c.name) << label;
    }
}

TEST_F(EMDefineTest, EntriesAndFindingsOfEachTemplate)
{
    struct Case
    {
        const char* id;
        // Entries are what GetDataEx lists and may be study ids; findings are what GetData lists,
        // with the studies resolved. The two differ for EM_VAS alone: its two studies become the
        // 24 findings 2400 to 2423.
        std::vector<int32_t> entries;
        std::vector<int32_t> findings;
    };
    const Case cases[] = {
        {"EM_FAST", Range(2001, 2007), Range(2001, 2007)},
        {"EM_OB", Range(2100, 2109), Range(2100, 2109)},
        {"EM_ABD", Range(2200, 2207), Range(2200, 2207)},
        {"EM_SF", Range(2300, 2302), Range(2300, 2302)},
        {"EM_VAS", {2901, 2902}, Range(2400, 2423)},
        {"IVFReportTemplate", {}, {}},
        {"em_ob", {}, {}},
    };
    for (const Case& c : cases)
    {
        const UReportTemplate t = Template(c.id);
        UEMReportData data;
        data.Append(1); // whatever was there goes
        // The second call fills the same record again, so it too must replace what it finds: for
        // EM_VAS two entries give way to 24 findings, not 26 items.
        UEMDefine::GetDataEx(&t, data);
        EXPECT_EQ(Ids(data), c.entries) << c.id;
        UEMDefine::GetData(&t, data);
        EXPECT_EQ(Ids(data), c.findings) << c.id;
        for (int32_t i = 0; i < data.GetCount(); ++i)
            EXPECT_EQ(data.GetItem(i)->nValue, 0) << c.id;
    }
    UEMReportData data;
    data.Append(5);
    // Without a template the record is emptied, not left with the 5.
    UEMDefine::GetData(nullptr, data);
    EXPECT_EQ(data.GetCount(), 0);
}

TEST_F(EMDefineTest, EveryEntryHasADefinition)
{
    UEMDefinePool* p_pool = UEMDefinePool::GetInstance();
    EXPECT_EQ(p_pool, UEMDefinePool::GetInstance());
    std::set<int32_t> ids;
    for (const UEMDefineData& data : p_pool->GetDefine())
    {
        // insert reports false for an id already in the set, so a duplicate definition fails here.
        EXPECT_TRUE(ids.insert(data.nId).second) << data.nId;
        EXPECT_FALSE(data.strCaption.empty()) << data.nId;
        EXPECT_GE(data.vecOption.size(), 2u) << data.nId;
    }
    for (const UEMDefine::IdName& row : UEMDefine::MAP_ID_NAME)
    {
        for (int32_t n_id : p_pool->GetTemplateEntries(row.szId))
        {
            // An entry is either a study or a finding. One that is no study must be defined
            // itself; a study must lead to at least one finding, each of them defined.
            const UEMStudyDefineData* p_study = p_pool->FindStudy(n_id);
            if (p_study == nullptr)
            {
                EXPECT_NE(p_pool->FindDefine(n_id), nullptr) << row.szId << " " << n_id;
                continue;
            }
            EXPECT_FALSE(p_study->vecFinding.empty());
            for (int32_t n_finding : p_study->vecFinding)
                EXPECT_NE(p_pool->FindDefine(n_finding), nullptr) << n_finding;
        }
    }
    EXPECT_EQ(p_pool->FindDefine(2999), nullptr);
    // 2001 is a finding, and the study lookup does not answer for findings.
    EXPECT_EQ(p_pool->FindStudy(2001), nullptr);
    EXPECT_TRUE(p_pool->GetTemplateEntries(nullptr).empty());
    // Stops the test on a wrong size, since the next line indexes the second study.
    ASSERT_EQ(p_pool->GetEMStudyList().size(), 2u);
    EXPECT_EQ(p_pool->GetEMStudyList()[1].vecFinding, Range(2412, 2423));
    // The per-fetus obstetric findings.
    for (int32_t n = UEMDefinePool::s_nObFetusFindingFirst; n <= UEMDefinePool::s_nObFetusFindingLast; ++n)
        EXPECT_NE(p_pool->FindDefine(n), nullptr) << n;
}

TEST_F(EMDefineTest, CaptionsAreTranslatedWhenHandedOut)
{
    UEMDefinePool* p_pool = UEMDefinePool::GetInstance();
    // Returns a copy that does not refer into the list. A missing id gives an empty definition, so
    // the comparison fails instead of reading a bad pointer.
    auto find = [](const std::vector<UEMDefineData>& list, int32_t id) {
        for (const UEMDefineData& data : list)
        {
            if (data.nId == id)
                return data;
        }
        return UEMDefineData{};
    };
    EXPECT_EQ(find(p_pool->GetDefine(), 2001).strCaption, "Pericardial Effusion");
    static const char block[] = "Pericardial Effusion\0Perikarderguss\0Positive\0Positiv\0Left Leg\0Linkes Bein\0";
    // The table is set after the pool has already handed out captions, and the pool is not
    // released in between, so the translation has to happen at each hand-out.
    NLSSetup(block, sizeof(block) - 1);
    const UEMDefineData data = find(p_pool->GetDefine(), 2001);
    EXPECT_EQ(data.strCaption, "Perikarderguss");
    // Options are translated one by one; those without an entry in the block keep their key.
    EXPECT_EQ(data.vecOption, (std::vector<std::string>{"Positiv", "Negative", "Indeterminate"}));
    EXPECT_EQ(p_pool->GetEMStudyList()[0].strCaption, "Linkes Bein");
    // The pool's own records keep the keys.
    EXPECT_EQ(p_pool->FindDefine(2001)->strCaption, "Pericardial Effusion");
}

TEST_F(EMDefineTest, SetDataCopiesAtMostWhatTheRecordHolds)
{
    std::vector<UEMItemData> items(UEMReportData::s_nMaxItems + 36);
    // Ids are distinct and values cycle through 0 to 3, so a shifted or mixed-up copy shows: item
    // 5 is {2005, 1}.
    for (size_t i = 0; i < items.size(); ++i)
        items[i] = {static_cast<int32_t>(2000 + i), static_cast<int32_t>(i % 4)};

    struct Case
    {
        int32_t count;
        int32_t kept;
        size_t reported;
    };
    // One report is made per oversized call, whether the excess is 1 or 36 items. A negative count
    // acts like zero and reports nothing.
    const Case cases[] = {
        {3, 3, 0},
        {UEMReportData::s_nMaxItems, UEMReportData::s_nMaxItems, 0},
        {UEMReportData::s_nMaxItems + 1, UEMReportData::s_nMaxItems, 1},
        {static_cast<int32_t>(items.size()), UEMReportData::s_nMaxItems, 1},
        {0, 0, 0},
        {-5, 0, 0},
    };
    for (const Case& c : cases)
    {
        UEMReportData data;
        // Gives the record old content, so that the cases with count 0 and -5 prove it is cleared.
        data.Append(1, 1);
        ScopedAssertRecorder asserts;
        data.SetData(items.data(), c.count);
        EXPECT_EQ(asserts.Count(), c.reported) << c.count;
        ASSERT_EQ(data.GetCount(), c.kept) << c.count;
        for (int32_t i = 0; i < c.kept; ++i)
        {
            EXPECT_EQ(data.GetItem(i)->nId, items[i].nId);
            EXPECT_EQ(data.GetItem(i)->nValue, items[i].nValue);
        }
        // The first index past the content gives null; for a full record that is also one past its
        // capacity.
        EXPECT_EQ(data.GetItem(c.kept), nullptr);
        EXPECT_EQ(data.GetItem(-1), nullptr);
    }

    UEMReportData data;
    data.Append(7);
    data.SetData(nullptr, 4);
    EXPECT_EQ(data.GetCount(), 0);

    // A record's contents into another, and into itself.
    UEMReportData source;
    source.SetData(items.data(), 10);
    UEMReportData target;
    target.SetData(source);
    EXPECT_EQ(Ids(target), Ids(source));
    // The source is the record's own storage. Wiping the items before copying would lose them; the
    // first four of ten must remain.
    target.SetData(target.GetItems(), 4);
    EXPECT_EQ(Ids(target), Range(2000, 2003));

    // Appending stops at the end of the record.
    UEMReportData full;
    full.SetData(items.data(), UEMReportData::s_nMaxItems);
    ScopedAssertRecorder asserts;
    // A full record refuses the item, reports once and keeps its count.
    EXPECT_FALSE(full.Append(1));
    EXPECT_EQ(asserts.Count(), 1u);
    EXPECT_EQ(full.GetCount(), UEMReportData::s_nMaxItems);
}
