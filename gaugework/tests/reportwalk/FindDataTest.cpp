// Findings of a template: the breast lesion and thyroid nodule analysis
// trees with their coded ids, the free find groups per side, and the fetus
// score of obstetric templates.

#include "ReportWalkSupport.h"
#include "UBreastAnalysisItemV2.h"
#include "UDBData.h"
#include "UDataBase.h"
#include "UThyroidAnalysisItemV2.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
using reportmgr_test::MakeTemplate;
using report_walk_test::kWalkRoot;

const UGUID kFindGroupA("10000000-0000-0000-0000-0000000000A1");
const UGUID kFindGroupB("10000000-0000-0000-0000-0000000000B1");
const UGUID kFindSided("20000000-0000-0000-0000-0000000000A1");
const UGUID kFindPlain("20000000-0000-0000-0000-0000000000A2");
const UGUID kFindBlank("20000000-0000-0000-0000-0000000000B2");

class FindDataTest : public report_walk_test::ReportWalkFixture
{
protected:
    void TearDown() override
    {
        // The find definitions are process-wide: none are left behind.
        UMeasDataCachePool::GetInstance()->UpdateRptTemplateFindDef({});
        ReportWalkFixture::TearDown();
    }

    UDBInterface* Store() { return m_pManager->GetDBInterface(); }

    std::string WalkFindings(UReportTemplate report_template)
    {
        Open(report_template);
        MakeParser()->Parse(m_pManager->GetCurReportTemplate(), true);
        const std::string str_stream = m_pObserver->Stream();
        return str_stream.substr(0, str_stream.rfind("id=8056 "));
    }

    // Two find groups: a sided and a plain item, and one whose only item is
    // blank.
    void DefineFindGroups(const char* sz_template)
    {
        for (const auto& [id, sz_caption] : {std::pair{kFindGroupA, "Plaque"}, std::pair{kFindGroupB, "Nothing"}})
        {
            UMeasFindGroupDef group;
            group.m_Data.guidId = id;
            group.m_Data.strCaption = sz_caption;
            m_service.groups.push_back(group);
        }
        struct Item
        {
            UGUID id;
            const char* szCaption;
            bool bSided;
        };
        for (const Item& i : {Item{kFindSided, "Echo", true}, Item{kFindPlain, "Shape", false},
                              Item{kFindBlank, "Blank", false}})
        {
            UMeasFindItemDef item;
            item.m_Data.guidId = i.id;
            item.m_Data.strCaption = i.szCaption;
            item.m_Data.bHasLeftRight = i.bSided;
            m_service.items.push_back(item);
        }
        m_service.templateGroups[sz_template] = {kFindGroupA, kFindGroupB};
        m_service.groupItems[kFindGroupA] = {kFindSided, kFindPlain};
        m_service.groupItems[kFindGroupB] = {kFindBlank};
    }

    void SaveFindText(const UGUID& id, const char* sz_text, const char* sz_qualifier = "")
    {
        UDBStrData text;
        text.SetValue(sz_text);
        UMeasQualifier qualifier(sz_qualifier);
        qualifier.ParseQualifierString();
        ASSERT_TRUE(Store()->SaveStrFindValue(text, id, &qualifier));
    }
};
} // namespace

// A breast template without stored analysis sends no screen type and no
// side group; lesion 3 of the left breast gives the left side group alone,
// holding the lesions group with that one lesion.
TEST_F(FindDataTest, BreastLesionOfTheLeftBreastOnly)
{
    UReportTemplate breast = MakeTemplate("BREAST", 1, 1, kWalkRoot);
    breast.SetBreastAnalysisFlags(1);
    EXPECT_EQ(WalkFindings(breast), "");

    m_pObserver->Clear();
    Open(breast);
    const auto e_left = static_cast<QUAL_LOC_ENUM>(1);
    const auto e_lesion = static_cast<QUAL_MASSNO_ENUM>(3);
    ASSERT_TRUE(UBreastAnalysisItemV2::SaveAnalysisItemToDB(static_cast<BREAST_ANAYLSIS_ITEM>(9060), Store(), e_left,
                                                            e_lesion, 4, false));
    ASSERT_TRUE(UBreastAnalysisItemV2::SaveAnalysisItemToDB(static_cast<BREAST_ANAYLSIS_ITEM>(9044), Store(), e_left,
                                                            e_lesion, 2, false));
    const std::string str_stream = WalkFindings(breast);
    report_dump::ExpectGolden(str_stream, "report/walk/breast-lesion3-left.txt");
    // The coded ids, worked out from the id rules: the lesion group of
    // lesion n on side s, and the item a of that lesion.
    const int32_t n = 3;
    const int32_t s = 1;
    const int32_t n_lesion_group = -(100 * (10 * (9101 + n) + s)) - n;
    EXPECT_NE(str_stream.find("id=" + std::to_string(n_lesion_group) + " "), std::string::npos);
    for (int32_t a : {9060, 9044})
        EXPECT_NE(str_stream.find("id=" + std::to_string(-(1000 * a) - 100 * s - n) + " "), std::string::npos) << a;
}

// A thyroid template (by its translated name) with nodule data in the
// isthmus only: one lobe group.
TEST_F(FindDataTest, ThyroidNoduleInTheIsthmusOnly)
{
    UReportTemplate thyroid = MakeTemplate("THY", 1, 1, kWalkRoot);
    thyroid.SetName("Thyroid");
    Open(thyroid);
    const auto e_isthmus = static_cast<QUAL_POSITION_PROPERTY_ENUM>(30);
    const auto e_nodule = static_cast<QUAL_MASSNO_ENUM>(1);
    ASSERT_TRUE(UThyroidAnalysisItemV2::SaveAnalysisItemToDB(static_cast<THYROID_ANAYLSIS_ITEM>(9555), Store(),
                                                             e_isthmus, e_nodule, std::vector<int>{3 << 16}, false));
    ASSERT_TRUE(UThyroidAnalysisItemV2::SaveAnalysisItemToDB(static_cast<THYROID_ANAYLSIS_ITEM>(9550), Store(),
                                                             e_isthmus, e_nodule, std::vector<int>{1}, false));
    const std::string str_stream = WalkFindings(thyroid);
    report_dump::ExpectGolden(str_stream, "report/walk/thyroid-isthmus.txt");
    const int32_t n = 1;
    const int32_t t = 2;
    EXPECT_NE(str_stream.find("id=" + std::to_string(-n - 1000 * (9502 + n) - 100 * t) + " "), std::string::npos);
    EXPECT_NE(str_stream.find("id=" + std::to_string(-(1000 * 9550) - 100 * t - n) + " "), std::string::npos);
}

// A sided find item shows the sides that have text; a group whose items
// are all blank is not sent.
TEST_F(FindDataTest, FindItemsPerSide)
{
    struct Case
    {
        bool bLeft;
        bool bRight;
        const char* szGolden;
    };
    const Case cases[] = {{true, false, "report/walk/find-left.txt"},
                          {true, true, "report/walk/find-both.txt"},
                          {false, false, "report/walk/find-plain.txt"}};
    DefineFindGroups("FIND");
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.szGolden);
        m_pObserver->Clear();
        UReportTemplate find = MakeTemplate("FIND", 1, 1, kWalkRoot);
        Open(find);
        UReportTemplate* p_current = m_pManager->GetCurReportTemplate();
        UMeasDataCachePool::GetInstance()->UpdateRptTemplateFindDef({p_current});
        SaveFindText(kFindSided, c.bLeft ? "Hypo" : "", "Loc=Left");
        SaveFindText(kFindSided, c.bRight ? "Iso" : "", "Loc=Right");
        SaveFindText(kFindPlain, "Round");
        SaveFindText(kFindBlank, "   ");
        MakeParser()->Parse(p_current, true);
        const std::string str_stream = m_pObserver->Stream();
        report_dump::ExpectGolden(str_stream.substr(0, str_stream.rfind("id=8056 ")), c.szGolden);
    }
}

// An obstetric template without find groups still sends the fetus score of
// the current fetus, when there is one.
TEST_F(FindDataTest, FetusScoreOfAnObstetricTemplate)
{
    UReportTemplate ob = MakeTemplate("OBT", 7, 7, kWalkRoot);
    EXPECT_EQ(WalkFindings(ob), "");
    m_pObserver->Clear();
    Open(ob);
    ASSERT_TRUE(Store()->GetDataSource()->SaveAnalysisData("2", "8049", "Fetus=A"));
    ASSERT_TRUE(Store()->GetDataSource()->SaveAnalysisData("0", "8052", "Fetus=A"));
    ASSERT_TRUE(Store()->GetDataSource()->SaveAnalysisData("2", "8049", "Fetus=B"));
    report_dump::ExpectGolden(WalkFindings(ob), "report/walk/fetus-score.txt");
}
