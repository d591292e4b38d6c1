// The analysis find data: the find page built from the preset service's
// find tables, the fetus score group and the private record that frees it.

#include "ReportMgrSupport.h"
#include "UAnalyzeDataPrivate.h"
#include "UAnalyzeParser.h"
#include "UDBInterface.h"
#include "UDBMeasManage.h"
#include "UFindDataHolder.h"
#include "UFindGroupDef.h"
#include "UFindItemDef.h"
#include "UFindPageData.h"
#include "UObMeasDefToolV2.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
using reportmgr_test::FakeReportPresetService;
using reportmgr_test::MakeTemplate;
using reportmgr_test::ReportNlsTable;

// Each holder below asks the preset service by these identifiers, so they link the template, group
// and item tables that SetUp fills.
const UGUID kFindHolderGroup("10000000-0000-0000-0000-000000000001");
const UGUID kFindHolderEmptyGroup("10000000-0000-0000-0000-000000000002");
const UGUID kFindHolderSided("20000000-0000-0000-0000-000000000001");
const UGUID kFindHolderFetal("20000000-0000-0000-0000-000000000002");
// No group and no item is stored under this identifier, yet SetUp lists it among the groups and
// among the items. Building a page therefore has to step over a reference that resolves to nothing
// in both places.
const UGUID kFindHolderMissing("20000000-0000-0000-0000-0000000000FF");

class FindDataHolderTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // One local record is stored twice. push_back copies it, so a field that is not set again
        // carries over: the second group keeps region 8.
        UMeasFindGroupDef group;
        group.m_Data.guidId = kFindHolderGroup;
        group.m_Data.nRegion = 8;
        group.m_Data.strCaption = "Plaque";
        m_service.groups.push_back(group);
        group.m_Data.guidId = kFindHolderEmptyGroup;
        group.m_Data.strCaption = "Nothing";
        m_service.groups.push_back(group);

        // The same reuse applies here: "Heart" keeps region 8, bHasMultiFetus true and bCanEdit
        // false from "Echo". Changing a flag for the first item changes the second one too unless
        // it is set again.
        UMeasFindItemDef item;
        item.m_Data.guidId = kFindHolderSided;
        item.m_Data.nRegion = 8;
        item.m_Data.strCaption = "Echo";
        item.m_Data.bHasLeftRight = true;
        item.m_Data.bHasMultiFetus = true;
        item.m_Data.bCanEdit = false;
        // The doubled and the trailing line break are deliberate. Cutting gives Hypo, Iso, an
        // empty piece, Hyper and another empty piece, and only the three filled ones may reach the
        // page.
        item.m_Data.strValue = "Hypo\nIso\n\nHyper\n";
        m_service.items.push_back(item);
        item.m_Data.guidId = kFindHolderFetal;
        item.m_Data.strCaption = "Heart";
        item.m_Data.bHasLeftRight = false;
        item.m_Data.strValue = "Normal";
        m_service.items.push_back(item);

        // Three groups are listed but one survives: the missing one has no definition, and the
        // empty one has no entry in groupItems and so no items to show.
        m_service.templateGroups["PV"] = {kFindHolderGroup, kFindHolderMissing, kFindHolderEmptyGroup};
        m_service.groupItems[kFindHolderGroup] = {kFindHolderSided, kFindHolderMissing, kFindHolderFetal};
        // An entry with an empty list differs from no entry at all. "OBT" is known to the service
        // without groups, while the name "Unknown" used below has no entry.
        m_service.templateGroups["OBT"] = {};
    }

    static std::vector<std::string> FindHolderCaptions(const UFindGroupDef* p_group)
    {
        std::vector<std::string> vec;
        for (const UFindItemDef* p : p_group->GetItems())
            vec.push_back(p->GetCaption());
        return vec;
    }

    // The tests never pass this object to a holder, yet the page content comes from its tables.
    // gtest builds a new fixture for each test, so entries added in one test do not reach another.
    FakeReportPresetService m_service;
};
} // namespace

TEST(FindHolderSplitTest, PiecesAreCutTranslatedAndEmptyOnesSkipped)
{
    // Only "Iso" has a translation, so the other pieces show that a text without one comes back
    // unchanged.
    ReportNlsTable nls({{"Iso", "Isoechoic"}});
    // Only the given separator cuts. With "\n" the text "a\r\nb" gives "a\r" and "b", so the
    // carriage return stays on the first piece.
    const std::vector<std::pair<std::string, std::vector<std::string>>> cases = {
        {"", {}},
        {"\n\n", {}},
        {"a", {"a"}},
        {"a\n\nIso", {"a", "Isoechoic"}},
        {"\na\n", {"a"}},
        {"a\r\nb", {"a\r", "b"}},
    };
    for (const auto& c : cases)
    {
        // The list starts with an entry because the split has to append to what the caller passes,
        // not replace it.
        std::vector<std::string> vec{"kept"};
        SplitFindItemValues(c.first, "\n", vec);
        std::vector<std::string> expected{"kept"};
        expected.insert(expected.end(), c.second.begin(), c.second.end());
        EXPECT_EQ(vec, expected) << c.first;
    }
}

TEST(FindHolderScoreItemsTest, FetusScoreItemsInReportOrder)
{
    // Unlike the split above, this call replaces the content: 1, 2 and 3 must be gone. The order
    // is fixed and not numeric, with 8048 in fifth place.
    std::vector<int> vec{1, 2, 3};
    UObMeasDefToolV2::FillFetusScoreItem(vec);
    EXPECT_EQ(vec, (std::vector<int>{8049, 8050, 8051, 8052, 8048, 8054}));
}

TEST_F(FindDataHolderTest, SidedAndPerFetusItemsOfAGeneralTemplate)
{
    ReportNlsTable nls({{"Right", "R"}, {"Left", "L"}, {"Hyper", "Hyperechoic"}});
    UReportTemplate pv_template = MakeTemplate("PV", 8, 8, -1);
    // The third argument is the current fetus; the next test passes -1 there to show the
    // difference.
    UFindDataHolder holder(nullptr, &pv_template, 2, 2);
    UFindPageData* p_page = holder.GetFindPageData();
    ASSERT_NE(p_page, nullptr);
    ASSERT_EQ(p_page->GetGroups().size(), 1U);
    const UFindGroupDef* p_group = p_page->GetGroups()[0];
    EXPECT_EQ(p_group->GetId(), kFindHolderGroup);
    EXPECT_EQ(p_group->GetCaption(), "Plaque");
    // The sided definition is expanded into two items, right before left, each with the translated
    // side in its caption. "Echo" is also per fetus, but the side takes the tag; only "Heart",
    // which has no sides, gets "hasfetus".
    EXPECT_EQ(FindHolderCaptions(p_group), (std::vector<std::string>{"Echo(R)", "Echo(L)", "Heart"}));
    const std::vector<std::string> tags = {"right", "left", "hasfetus"};
    for (size_t i = 0; i < p_group->GetItems().size(); ++i)
    {
        const UFindItemDef* p_item = p_group->GetItems()[i];
        EXPECT_EQ(p_item->GetTag(), tags[i]);
        EXPECT_EQ(p_item->GetAppRegion(), 8);
        // After the expansion the side and fetus flags are off on the page's items, so the tag
        // alone tells them apart.
        EXPECT_FALSE(p_item->HasLeftRight());
        EXPECT_FALSE(p_item->HasMultiFetus());
        // The service's items have bCanEdit false, and that does not switch off input on the page.
        EXPECT_TRUE(p_item->CanInput());
    }
    EXPECT_EQ(p_group->GetItems()[0]->GetId(), kFindHolderSided);
    EXPECT_EQ(p_group->GetItems()[1]->GetValues(), (std::vector<std::string>{"Hypo", "Iso", "Hyperechoic"}));
    EXPECT_EQ(p_group->GetItems()[2]->GetValues(), (std::vector<std::string>{"Normal"}));
    // Asked again: the same page, not built again.
    EXPECT_EQ(holder.GetFindPageData(), p_page);
    // A second build into the same page would make this 2.
    EXPECT_EQ(p_page->GetGroups().size(), 1U);
}

TEST_F(FindDataHolderTest, PerFetusItemWithoutAFetusHasNoTag)
{
    UReportTemplate pv_template = MakeTemplate("PV", 8, 8, -1);
    UFindDataHolder holder(nullptr, &pv_template, -1, 1);
    // Index 2 is "Heart", since the two sides of "Echo" take 0 and 1. The group pointer is used
    // only while the holder is alive.
    const UFindGroupDef* p_group = holder.GetFindPageData()->GetGroups().at(0);
    EXPECT_EQ(p_group->GetItems().at(2)->GetTag(), "");
}

TEST_F(FindDataHolderTest, PagesOfTemplatesWithoutFindTables)
{
    ReportNlsTable nls({{"FHR", "Heart rate"}});
    struct Case
    {
        const char* szId;
        int32_t nHeader;
        size_t nGroups;
    };
    // A template the service has no find list for gets nothing, not even the
    // score group; an empty list still gets it on an obstetric template.
    const std::vector<Case> cases = {{"Unknown", 1, 0}, {"Unknown", 7, 0}, {"OBT", 7, 1}, {"OBT", 12, 1}, {"OBT", 15, 0}};
    for (const Case& c : cases)
    {
        UReportTemplate t = MakeTemplate(c.szId, 7, c.nHeader, -1);
        UFindDataHolder holder(nullptr, &t, 1, 1);
        UFindPageData* p_page = holder.GetFindPageData();
        // This has to be an ASSERT, because the code below indexes the first group.
        ASSERT_EQ(p_page->GetGroups().size(), c.nGroups) << c.szId << " " << c.nHeader;
        if (c.nGroups == 0)
            continue;
        const UFindGroupDef* p_score = p_page->GetGroups()[0];
        // Kind 1 marks the score group; a group made by default has kind 0.
        EXPECT_EQ(p_score->GetGroupKind(), 1);
        EXPECT_EQ(p_score->GetCaption(), "Fetus Score");
        ASSERT_EQ(p_score->GetItems().size(), 6U);
        const std::vector<int32_t> ids = {8049, 8050, 8051, 8052, 8048, 8054};
        for (size_t i = 0; i < ids.size(); ++i)
        {
            const UFindItemDef* p_item = p_score->GetItems()[i];
            EXPECT_EQ(p_item->GetItemId(), ids[i]);
            EXPECT_EQ(p_item->GetTag(), "hasfetus");
            EXPECT_FALSE(p_item->CanInput());
            // The five scored items offer the same three choices, while the total, 8054, offers
            // none.
            EXPECT_EQ(p_item->GetValues(),
                      ids[i] == 8054 ? std::vector<std::string>{} : (std::vector<std::string>{"", "0", "2"}));
        }
        EXPECT_EQ(p_score->GetItems()[0]->GetCaption(), "Heart rate");
        EXPECT_EQ(p_score->GetItems()[5]->GetCaption(), "Total Score");
    }
}

TEST_F(FindDataHolderTest, WithoutATemplateThePageStaysEmpty)
{
    UFindDataHolder holder(nullptr, nullptr, 1, 1);
    // The page itself still exists without a template, so callers may use it without a null check.
    EXPECT_TRUE(holder.GetFindPageData()->GetGroups().empty());
}

TEST_F(FindDataHolderTest, PrivateRecordFreesWhatItOwns)
{
    UReportTemplate pv_template = MakeTemplate("PV", 8, 8, -1);
    // The store is declared outside the inner block because the record's interface points at it
    // and must be gone first. The braces matter as well: with parentheses the line would declare a
    // function.
    UDBMeasManage live{UMeasPatientInfoDataDef()};
    {
        UAnalyzeDataPrivate record({1, 2, 3, 4, 5}, UGUID("30000000-0000-0000-0000-000000000001"), 6, "text");
        // The three objects are made with new because the record deletes them when the block ends.
        // The test must not delete them itself or put stack objects here.
        record.m_pParser = new UAnalyzeParser(std::string());
        record.m_pDBInterface = new UDBInterface(&live);
        record.m_pFindHolder = new UFindDataHolder(record.m_pDBInterface, &pv_template, 1, 1);
        // Asking for the page fills the holder, so the record frees a built page and not just an
        // empty holder.
        ASSERT_EQ(record.m_pFindHolder->GetFindPageData()->GetGroups().size(), 1U);
        EXPECT_EQ(record.m_arrArgs[4], 5);
        EXPECT_EQ(record.m_nLastArg, 6);
    }
    // The template belongs to the manager and outlives the record.
    EXPECT_STREQ(pv_template.GetId(), "PV");
    // A record made without arguments must start with null pointers, or its destructor would free
    // garbage.
    UAnalyzeDataPrivate handler_record;
    EXPECT_TRUE(handler_record.m_uid.IsNull());
    EXPECT_EQ(handler_record.m_arrArgs[0], 0);
    EXPECT_EQ(handler_record.m_pFindHolder, nullptr);
}
