// The automatic follicle count: one ruler pass sorted per follicle, the
// table sent to the result view with its columns from the setting, a second
// pass with fewer follicles, the ovary from the side qualifier, at most 20
// follicles, the frame picture and the follicles stored in one transaction
// (a failed save keeps the old results), and the frame record round trip.

#include "SpecialCtlHarness.h"

#include "UDBMeasManage.h"
#include "UDataBaseDataStrategy.h"
#include "UFrmControllerData.h"
#include "UMeasDBData.h"
#include "UMeasKeenFLCController.h"
#include "UMeasKeenFLCSettingDataMng.h"

#include <memory>
#include <string>
#include <vector>

using namespace special_test;

namespace
{
constexpr int32_t kFlcOp = 171300;
constexpr int32_t kNumber = 132152;
constexpr int32_t kPicture = 132151;
// The ids do not follow the column order: D2 and D3 are numbered below D1, so none can be worked
// out from another.
constexpr int32_t kD1 = 131855;
constexpr int32_t kD2 = 131853;
constexpr int32_t kD3 = 131854;
constexpr int32_t kVol = 131856;
// NaN compares unequal even to itself, so a missing size has to be detected with isnan.
const float kNone = std::numeric_limits<float>::quiet_NaN();
// Every size column shown: bits 2 to 5.
constexpr int32_t kAllColumns = 0x3C;

// The result view (object 2495): what it was told, and a copy of every
// table.
class FakeResultView : public UObject
{
public:
    FakeResultView() : UObject(nullptr, UMeasKeenFLCController::s_nResultViewId) {}
    // Pairs of WParam and LParam. For a table (WParam 0) the LParam is a pointer, so 0 is noted in
    // its place to keep the entries comparable.
    std::vector<std::pair<int, long long>> vecCalls;
    std::vector<UMeasKeenFLCController::ResultTable> vecTables;
    void HandleSyncMessage(UMessage* p_msg) override
    {
        if (p_msg->Message != UMeasKeenFLCController::s_nMsgResultView)
            return;
        vecCalls.emplace_back(p_msg->WParam, p_msg->WParam == 0 ? 0 : p_msg->LParam);
        // Copied at once, since the pointer is only good while the message is being handled. A
        // later table may move the stored ones, so references into vecTables do not outlast the
        // next pass.
        if (p_msg->WParam == 0)
            vecTables.push_back(
                *reinterpret_cast<const UMeasKeenFLCController::ResultTable*>(static_cast<intptr_t>(p_msg->LParam)));
    }
};

// A database strategy over the same store whose saves fail from the n-th
// on (0: never); its copies count together.
class FailingSaveStrategy : public UDataBaseDataStrategy
{
public:
    explicit FailingSaveStrategy(std::shared_ptr<int> p_left) : m_pLeft(std::move(p_left)) {}
    // Copying the strategy copies the shared pointer, not the number, so the original and its
    // clones count down the same value and the test can set it from outside.
    UDataStrategyBase* Clone() const override { return new FailingSaveStrategy(*this); }
    bool SaveData(UUnivMeasData* p_data, bool b_recalculate, std::vector<int32_t>* p_affected) override
    {
        // With 3 in the counter, two saves go through (3 to 2, 2 to 1) and the third reaches 0 and
        // returns false. At 0 the first condition fails, so later saves pass to the base class
        // again.
        if (*m_pLeft > 0 && --*m_pLeft == 0)
            return false;
        return UDataBaseDataStrategy::SaveData(p_data, b_recalculate, p_affected);
    }

private:
    std::shared_ptr<int> m_pLeft;
};

// One follicle as the ruler reports it: number, sizes (NaN for a missing
// one) and colour.
struct Follicle
{
    float fNumber;
    // In the order D1, D2, D3, Vol; the index plus 1 is the output type sent by Pass.
    float fSizes[4];
    uint32_t nColour;
};

class KeenFLCControllerTest : public SpecialCtlHarness
{
protected:
    void SetUp() override
    {
        SpecialCtlHarness::SetUp();
        m_pView = std::make_unique<FakeResultView>();
        // Set before a test builds its controller. Deleting a controller resets the setting, so a
        // test that builds several has to set it again for each.
        UMeasKeenFLCSettingDataMng::GetInst()->SetSettingData(kAllColumns);
        // Side 1 is the left ovary and 2 the right, as the table titles show.
        UMeasParamMng::GetInstance()->SetMeasSide(1);
    }
    void TearDown() override
    {
        UMeasKeenFLCSettingDataMng::GetInst()->SetSettingData(-1);
        m_pView.reset();
        SpecialCtlHarness::TearDown();
    }
    // Without a strategy of its own the controller saves through the fixture's. The caller deletes
    // the controller.
    UMeasKeenFLCController* MakeFlc(UDataStrategyBase* p_save = nullptr)
    {
        return new UMeasKeenFLCController(m_pParent.get(), kGroupId, kFlcOp, "Help", kChannel, nullptr,
                                          p_save != nullptr ? p_save : &m_saveStrategy, true,
                                          static_cast<CALCITEMMEASMETHOD>(1));
    }
    // The outputs of the follicles in ruler order: number, sizes, colour.
    static void Pass(UMeasKeenFLCController* p, const std::vector<Follicle>& vec_follicles, int32_t n_unit = 3001)
    {
        // The ruler's outputs form one flat list: a follicle begins with its number (type 0),
        // followed by the sizes (types 1 to 4) and the colour (type 5). The controller has to find
        // the follicle boundaries from this order.
        std::vector<UMeasControllerResult> results;
        auto add = [&](int16_t n_type, UMeasValue* p_value, int32_t n_out_unit) {
            UMeasControllerResult& r = results.emplace_back();
            r.m_nRulerId = kRulerId;
            r.m_nOutputItem = n_type;
            r.m_bHasValue = true;
            r.m_nUnit = n_out_unit;
            r.m_pValue = p_value;
        };
        for (const Follicle& f : vec_follicles)
        {
            add(0, new UFloatMeasValue(f.fNumber), 13000);
            // A missing size is left out of the list altogether, not sent as an output without a
            // value. Only sizes carry n_unit; number and colour keep 13000.
            for (int i = 0; i < 4; ++i)
                if (!std::isnan(f.fSizes[i]))
                    add(static_cast<int16_t>(i + 1), new UFloatMeasValue(f.fSizes[i]), n_unit);
            add(5, new UUnSignedIntMeasValue(f.nColour), 13000);
        }
        // The count travels in WParam and the address in LParam. The list dies when Pass returns,
        // so the controller must take what it needs during the request. The count has to fit 16
        // bits; 23 full follicles make 138 outputs.
        Ask(p, UMeasStepController::s_nReqRulerResult, static_cast<int16_t>(results.size()), Addr(results.data()));
    }
    // The stored rows of an item for an ovary.
    std::vector<UMeasDBData> Stored(int32_t n_item, int n_location)
    {
        UMeasQualifier qualifier;
        std::vector<UMeasDBData> vec_all;
        UDBInterface db(UMeasDataManager::Instance()->GetCurMeasDB());
        // Reads the current database directly, so the checks do not depend on what the controller
        // believes it has stored.
        db.GetDataListById(n_item, &vec_all);
        std::vector<UMeasDBData> vec_rows;
        for (const UMeasDBData& row : vec_all)
        {
            UMeasQualifier q(row.GetQualifier());
            // The location is part of the qualifier text and can be read only after parsing.
            q.ParseQualifierString();
            if (q.GetLocationQualifier() == n_location)
                vec_rows.push_back(row);
        }
        return vec_rows;
    }
    // A row's texts.
    static std::vector<std::string> Texts(const UMeasKeenFLCController::ResultRow& row)
    {
        std::vector<std::string> vec_texts;
        for (const auto& cell : row.vecCells)
            vec_texts.push_back(cell.strText);
        return vec_texts;
    }

    std::unique_ptr<FakeResultView> m_pView;
};
} // namespace

TEST_F(KeenFLCControllerTest, AFollicleMissingAShownColumnHasNoRowButIsSaved)
{
    UMeasKeenFLCController* p = MakeFlc();
    EXPECT_STREQ(p->GetControllerName(), "UMeasKeenFLCController");
    EXPECT_EQ(p->GetChannel(), 0);
    Pass(p, {{101, {1.1F, 1.2F, 1.3F, 1.4F}, 0xFF0000}, {102, {2.1F, 2.2F, kNone, 2.4F}, 0x00FF00},
             {103, {3.1F, 3.2F, 3.3F, 3.4F}, 0x0000FF}});
    const auto* p_left = p->GetCurResult(1);
    ASSERT_NE(p_left, nullptr);
    ASSERT_EQ(p_left->size(), 3U);
    EXPECT_EQ(p_left->at(1).color, 0x00FF00);
    EXPECT_EQ(p_left->at(1).results.size(), 4U) << "number, D1, D2, Vol";
    // An ovary without follicles gives an empty list, whereas a location other than 1 or 2 gives
    // null.
    EXPECT_TRUE(p->GetCurResult(2)->empty());
    EXPECT_EQ(p->GetCurResult(3), nullptr);
    EXPECT_EQ(p->GetFollicleList(), (std::vector<int>{0, 1, 2}));

    ASSERT_EQ(m_pView->vecTables.size(), 1U);
    const UMeasKeenFLCController::ResultTable& table = m_pView->vecTables.back();
    // Title, header and two rows. The follicle without D3 gets no row, although it stays in the
    // results.
    ASSERT_EQ(table.size(), 4U);
    EXPECT_EQ(Texts(table[0]), (std::vector<std::string>{"Lt Ovary"}));
    EXPECT_EQ(Texts(table[1]), (std::vector<std::string>{"", "D1\ncm", "D2\ncm", "D3\ncm", "Vol\ncm"}));
    // The key is the number given by the ruler; the first cell shows the follicle's position,
    // counted from 1.
    EXPECT_EQ(table[2].nKey, 101);
    EXPECT_EQ(table[2].nFlags, 257);
    EXPECT_EQ(Texts(table[2]), (std::vector<std::string>{"1", "1.10", "1.20", "1.30", "1.40"}));
    EXPECT_EQ(table[2].vecCells[0].nColor, 0xFF0000);
    // Only the number cell carries the follicle's colour; size cells hold -1.
    EXPECT_EQ(table[2].vecCells[1].nColor, -1);
    // The third follicle keeps its number 3.
    EXPECT_EQ(table[3].nKey, 103);
    EXPECT_EQ(Texts(table[3]), (std::vector<std::string>{"3", "3.10", "3.20", "3.30", "3.40"}));
    EXPECT_EQ(table[3].vecCells[0].nColor, 0x0000FF);
    // Shown when the result window is on.
    ASSERT_GE(m_pView->vecCalls.size(), 2U);
    EXPECT_EQ(m_pView->vecCalls.back(),
              (std::pair<int, long long>{2, UMeasParamMng::GetInstance()->GetResultWinState() ? 1 : 0}));

    // SaveResult returns the path of the picture it replaces, which is empty the first time.
    EXPECT_EQ(p->SaveResult("/exam/flc1.png"), "");
    EXPECT_EQ(Stored(kD1, 1).size(), 3U);
    // One fewer than D1, because the second follicle has no D3 to store.
    EXPECT_EQ(Stored(kD3, 1).size(), 2U);
    EXPECT_EQ(Stored(kNumber, 1).size(), 3U);
    ASSERT_EQ(Stored(kPicture, 1).size(), 1U);
    EXPECT_EQ(Stored(kPicture, 1).front().GetValueStr(), "/exam/flc1.png");
    // A second save of the same ovary replaces the picture.
    EXPECT_EQ(p->SaveResult("/exam/flc2.png"), "/exam/flc1.png");
    ASSERT_EQ(Stored(kPicture, 1).size(), 1U);
    EXPECT_EQ(Stored(kPicture, 1).front().GetValueStr(), "/exam/flc2.png");
    // Still 3 and not 6: saving again replaces the stored follicles of this ovary.
    EXPECT_EQ(Stored(kD1, 1).size(), 3U);
    delete p;
    // The controller gives the setting back and closes the view.
    EXPECT_EQ(m_pView->vecCalls.back(), (std::pair<int, long long>{1, 0}));
    // Back to the host's choice.
    UMeasKeenFLCSettingDataMng* p_setting = UMeasKeenFLCSettingDataMng::GetInst();
    p_setting->SetSettingData(-1);
    const int32_t n_host = p_setting->GetSettingData();
    // If the host's setting happened to equal the test's, the last check could not tell whether it
    // had been given back.
    ASSERT_NE(n_host, kAllColumns);
    p_setting->SetSettingData(kAllColumns);
    // Built and destroyed at once, as only the effect of the destructor on the setting is wanted.
    delete MakeFlc();
    EXPECT_EQ(p_setting->GetSettingData(), n_host);
}

TEST_F(KeenFLCControllerTest, TheSettingChoosesTheColumnsAndOneColumnGivesNoRows)
{
    const struct
    {
        // Bit 2 shows D1, bit 3 D3, bit 4 D2 and bit 5 Vol, so the bits for D2 and D3 are swapped
        // against the column order. With 0 only the number column remains, and then the table
        // stops after title and header.
        int32_t nSetting;
        std::vector<std::string> header;
        std::vector<std::string> firstRow;
    } cases[] = {{0, {""}, {}},
                 {1 << 4, {"", "D2\ncm"}, {"1", "1.20"}},
                 {(1 << 2) | (1 << 5), {"", "D1\ncm", "Vol\ncm"}, {"1", "1.10", "1.40"}},
                 {1 << 3, {"", "D3\ncm"}, {"1", "1.30"}}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.nSetting);
        // Needed in each round, since deleting the previous controller handed the setting back to
        // the host.
        UMeasKeenFLCSettingDataMng::GetInst()->SetSettingData(c.nSetting);
        UMeasKeenFLCController* p = MakeFlc();
        Pass(p, {{101, {1.1F, 1.2F, 1.3F, 1.4F}, 7}});
        const UMeasKeenFLCController::ResultTable& table = m_pView->vecTables.back();
        EXPECT_EQ(Texts(table[1]), c.header);
        if (c.firstRow.empty())
            EXPECT_EQ(table.size(), 2U);
        else
        {
            ASSERT_EQ(table.size(), 3U);
            EXPECT_EQ(Texts(table[2]), c.firstRow);
        }
        delete p;
    }
}

TEST_F(KeenFLCControllerTest, ASecondPassWithFewerFolliclesDropsTheVanishedRows)
{
    UMeasKeenFLCController* p = MakeFlc();
    Pass(p, {{101, {1.1F, 1.2F, 1.3F, 1.4F}, 1}, {102, {2.1F, 2.2F, 2.3F, 2.4F}, 2}, {103, {3.1F, 3.2F, 3.3F, 3.4F}, 3}});
    // Title and header plus three rows.
    EXPECT_EQ(m_pView->vecTables.back().size(), 5U);
    Pass(p, {{104, {4.1F, 4.2F, 4.3F, 4.4F}, 4}});
    const UMeasKeenFLCController::ResultTable& table = m_pView->vecTables.back();
    // A pass replaces the previous one and does not add to it: title, header and the single new
    // follicle.
    ASSERT_EQ(table.size(), 3U);
    EXPECT_EQ(table[2].nKey, 104);
    EXPECT_EQ(p->GetCurResult(1)->size(), 1U);
    // Values in mm are shown in the column's cm.
    Pass(p, {{105, {12.3F, 4.0F, 5.0F, 6.0F}, 5}}, 3002);
    // The unit 3002 is mm, so 12.3 becomes 1.23. The table is fetched afresh because this pass
    // appended another one to the list.
    EXPECT_EQ(Texts(m_pView->vecTables.back()[2]), (std::vector<std::string>{"1", "1.23", "0.40", "0.50", "0.60"}));
    delete p;
}

TEST_F(KeenFLCControllerTest, WithoutItsOwnOvaryTheSideQualifierDecides)
{
    UMeasParamMng::GetInstance()->SetMeasSide(2);
    UMeasKeenFLCController* p = MakeFlc();
    // The side is taken over when the controller is built, before a pass has arrived.
    EXPECT_EQ(p->GetCurLocType(), 2);
    Pass(p, {{101, {1.1F, 1.2F, 1.3F, 1.4F}, 1}});
    EXPECT_EQ(Texts(m_pView->vecTables.back()[0]), (std::vector<std::string>{"Rt Ovary"}));
    EXPECT_EQ(p->GetCurResult(2)->size(), 1U);
    EXPECT_TRUE(p->GetCurResult(1)->empty());
    p->SaveResult("/exam/right.png");
    EXPECT_EQ(Stored(kPicture, 2).size(), 1U);
    EXPECT_EQ(Stored(kD1, 2).size(), 1U);
    // The save must leave nothing under the left ovary.
    EXPECT_TRUE(Stored(kD1, 1).empty());
    delete p;
}

TEST_F(KeenFLCControllerTest, AtMostTwentyFolliclesAreTaken)
{
    UMeasKeenFLCController* p = MakeFlc();
    std::vector<Follicle> vec_follicles;
    for (int i = 0; i < 23; ++i)
        vec_follicles.push_back({static_cast<float>(200 + i), {1.0F, 2.0F, 3.0F, 4.0F}, static_cast<uint32_t>(i)});
    Pass(p, vec_follicles);
    EXPECT_EQ(p->GetCurResult(1)->size(), 20U);
    EXPECT_EQ(p->GetFollicleList().size(), 20U);
    const UMeasKeenFLCController::ResultTable& table = m_pView->vecTables.back();
    ASSERT_EQ(table.size(), 22U);
    // The first twenty are kept in ruler order: numbers 200 to 219 stay and 220 to 222 are
    // dropped. With title and header that makes 22 table rows.
    EXPECT_EQ(table.back().nKey, 219);
    EXPECT_EQ(table.back().vecCells[0].strText, "20");
    delete p;
}

TEST_F(KeenFLCControllerTest, AFailedSaveKeepsTheStoredResults)
{
    // A counter of 0 lets the first save succeed, so that there are stored results to protect.
    auto p_left = std::make_shared<int>(0);
    FailingSaveStrategy save(p_left);
    save.SetDataSource(UMeasDataManager::Instance()->GetCurMeasDB());
    UMeasKeenFLCController* p = MakeFlc(&save);
    Pass(p, {{101, {1.1F, 1.2F, 1.3F, 1.4F}, 1}, {102, {2.1F, 2.2F, 2.3F, 2.4F}, 2}});
    EXPECT_EQ(p->SaveResult("/exam/first.png"), "");
    EXPECT_EQ(Stored(kD1, 1).size(), 2U);
    Pass(p, {{103, {3.1F, 3.2F, 3.3F, 3.4F}, 3}});
    // The third record of the new pass cannot be stored.
    *p_left = 3;
    // The return value is the old path here and also after the later success, so it does not
    // reveal the failure. The stored rows and picture do: two records had already gone through and
    // must be undone.
    EXPECT_EQ(p->SaveResult("/exam/second.png"), "/exam/first.png");
    EXPECT_EQ(Stored(kD1, 1).size(), 2U) << "the old follicles stay";
    ASSERT_EQ(Stored(kPicture, 1).size(), 1U);
    EXPECT_EQ(Stored(kPicture, 1).front().GetValueStr(), "/exam/first.png");
    *p_left = 0;
    // No new pass is sent before this retry, so the controller must have kept its results through
    // the failed save. The one new follicle then takes the place of the two old ones.
    EXPECT_EQ(p->SaveResult("/exam/second.png"), "/exam/first.png");
    EXPECT_EQ(Stored(kD1, 1).size(), 1U);
    delete p;
}

TEST_F(KeenFLCControllerTest, TheFrameRecordKeepsTheOvaryAndTheViewPosition)
{
    UMeasKeenFLCController* p = MakeFlc();
    UFrmControllerData data;
    p->Save(data);
    // The extension text holds the ovary as a number, here 1 for the left. Saving also sends the
    // view call 5, which the fake only records, so no position gets into the record.
    EXPECT_EQ(data.m_strExtendInfo, "1");
    EXPECT_EQ(m_pView->vecCalls.back().first, 5);
    delete p;
    // Cleared so that the loop below does not see calls made for the first controller.
    m_pView->vecCalls.clear();
    UMeasParamMng::GetInstance()->SetMeasSide(1);
    data.m_strExtendInfo = "2";
    UMeasKeenFLCController* p_loaded = MakeFlc();
    p_loaded->Load(data);
    // The side is set to 1, so the 2 can only come from the record: a loaded ovary takes
    // precedence over the side qualifier.
    EXPECT_EQ(p_loaded->GetCurLocType(), 2);
    // Without a stored position nothing is restored.
    for (const auto& call : m_pView->vecCalls)
        EXPECT_NE(call.first, 6);
    data.m_nResultWinX = 30;
    data.m_nResultWinY = 40;
    p_loaded->Load(data);
    EXPECT_EQ(m_pView->vecCalls.back().first, 6);
    // The ruler's visibility reaches the view.
    Ask(p_loaded, UMeasKeenFLCController::s_nReqRulerVisible, 0, 1);
    // The flag from the request's LParam is passed on as the view's show call 2, the same call
    // that a pass ends with.
    EXPECT_EQ(m_pView->vecCalls.back(), (std::pair<int, long long>{2, 1}));
    delete p_loaded;
}
