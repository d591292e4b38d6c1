// The elastography and intima-media panels: their header rows, the metric
// filter and rebuild of the elastography panel, the result-method captions
// of the intima-media panel, and the header staying first.

#include "ResultWindowFixture.h"
#include "ScriptedDefinitionSuite.h"

#include "NLSTranslate.h"
#include "UAssignedResultWindow.h"
#include "UColorChangableWidget.h"
#include "UIMTResultPanel.h"
#include "UResultGroupPanel.h"
#include "UResultGroupPanelFactory.h"
#include "UResultRow.h"
#include "USWEIResultPanel.h"

#include <memory>

using namespace result_window_test;

namespace
{
constexpr int32_t kImtOp = 3952;
constexpr int32_t kRatioOp = 3953;
constexpr int32_t kElasOp = 3954;
// With this operation the header names Cs whatever metric the image has.
constexpr int32_t kRacOp = 3955;
// Shear-wave items of the E, Cs and G metrics.
constexpr int32_t kItemE = 115355;
constexpr int32_t kItemCs = 115737;
constexpr int32_t kItemG = 115739;

class SpecialPanelTest : public ResultWindowTest
{
protected:
    static void SetUpTestSuite() { meas_test::ScriptedDefinitionSuite::Start("definition/resultwindow-items.sql"); }
    static void TearDownTestSuite() { meas_test::ScriptedDefinitionSuite::Stop(); }

    void SetUp() override
    {
        ResultWindowTest::SetUp();
        m_pWindow = new UAssignedResultWindow(m_pScreen->GetSysLayer(), 0, 0);
    }
    void TearDown() override
    {
        // The panel was built on the window and must go first. Left to the smart pointer's own
        // destructor, it would outlive the window, which is deleted on the next line.
        m_pPanel.reset();
        delete m_pWindow;
        NLSResetForTesting();
        ResultWindowTest::TearDown();
    }

    template <typename Panel>
    Panel* Make(int32_t n_op)
    {
        // The panel of an earlier call is deleted here, so pointers to it or to its rows are no
        // longer valid. If the factory returns another type, the test fails and the result is
        // null, which is why callers check it before use.
        m_pPanel.reset(UResultGroupPanelFactory::CreateGroupPanel(m_pWindow, 9, n_op));
        auto* p_panel = dynamic_cast<Panel*>(m_pPanel.get());
        EXPECT_NE(p_panel, nullptr);
        return p_panel;
    }
    static UMeasResultGroup GroupOf(int32_t n_op, const std::vector<UMeasResultItem>& items,
                                    const std::vector<int32_t>& order = {})
    {
        UMeasResultGroup group = Group(9, 0, n_op);
        group.m_vecItem = items;
        // The list gives the order in which items should be sorted. It is empty by default.
        group.m_vecResultList = order;
        return group;
    }
    static UMeasResultItem Item(int32_t n_op, int32_t n_item, const char* sz_name = "Item",
                                std::vector<UMeasResultItemProperty> terms = {})
    {
        UMeasResultItem item = FloatItem(n_op, n_item, 1.0f);
        // The unit of the defined items.
        item.m_nUnit = 3001;
        item.SetName(sz_name);
        item.m_vecProperty = std::move(terms);
        return item;
    }
    std::vector<std::string> Keys() const
    {
        std::vector<std::string> keys;
        // A key is the operation id and the item id joined by an underscore, such as 3954_999. The
        // header row has the key 0_0.
        for (UResultRow* p_row : m_pPanel->Rows())
            keys.push_back(p_row->GetKey());
        return keys;
    }
    static std::string Name(const UResultRow* p_row)
    {
        const char* sz = p_row->GetNameLabel()->GetCaption();
        return sz != nullptr ? sz : "";
    }
    static std::string Value(const UResultRow* p_row)
    {
        const char* sz = p_row->GetValueLabel()->GetCaption();
        return sz != nullptr ? sz : "";
    }
    static void PublishMetricChange()
    {
        UObject sender(nullptr, 0);
        // The message carries no metric. A panel that reacts has to read it from the image, so
        // tests set nSWEIElasType first.
        sender.PublishMessage(5482, 0, 0);
    }

    UAssignedResultWindow* m_pWindow = nullptr;
    std::unique_ptr<UResultGroupPanel> m_pPanel;
};

TEST_F(SpecialPanelTest, TheFactoryPicksThePanelByOperation)
{
    EXPECT_NE(Make<UIMTResultPanel>(kImtOp), nullptr);
    EXPECT_NE(Make<USWEIResultPanel>(kRatioOp), nullptr);
    EXPECT_NE(Make<USWEIResultPanel>(kElasOp), nullptr);
    m_pPanel.reset(UResultGroupPanelFactory::CreateGroupPanel(m_pWindow, 9, 3951));
    // The null results for both special types are what shows that operation 3951 gets the ordinary
    // panel.
    EXPECT_EQ(dynamic_cast<USWEIResultPanel*>(m_pPanel.get()), nullptr);
    EXPECT_EQ(dynamic_cast<UIMTResultPanel*>(m_pPanel.get()), nullptr);
    EXPECT_NE(dynamic_cast<UAssignedResultGroupPanel*>(m_pPanel.get()), nullptr);
}

TEST_F(SpecialPanelTest, TheElastographyHeaderNamesTheMetric)
{
    const struct
    {
        int32_t nOp;
        int nMetric;
        const char* szHeader;
    } cases[] = {
        {kElasOp, 0, "Elas. Metric:E"}, {kElasOp, 1, "Elas. Metric:Cs"}, {kElasOp, 2, "Elas. Metric:G"},
        {kElasOp, 5, "Elas. Metric:"},  {kRacOp, 0, "Elas. Metric:Cs"},  {kRacOp, 2, "Elas. Metric:Cs"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.szHeader);
        // The panel takes over the image's metric when it is created, so the value is set before
        // Make.
        m_pImg->nSWEIElasType = c.nMetric;
        auto* p_panel = Make<USWEIResultPanel>(c.nOp);
        ASSERT_NE(p_panel, nullptr);
        // The panel keeps the image's metric even where the header does not name it: 5 has no name
        // and leaves the header open, and kRacOp shows Cs with 0 and 2 stored.
        EXPECT_EQ(p_panel->GetMetric(), c.nMetric);
        ASSERT_EQ(Keys(), std::vector<std::string>{"0_0"});
        EXPECT_EQ(Name(p_panel->GetHeaderRow()), c.szHeader);
    }

    // A valid item's metric property becomes the panel's.
    m_pImg->nSWEIElasType = 0;
    auto* p_panel = Make<USWEIResultPanel>(kElasOp);
    ASSERT_NE(p_panel, nullptr);
    // The image says 0, but property 8 of the item says 2, and the item wins: the metric becomes 2
    // and the header G.
    p_panel->ApplyGroup(GroupOf(kElasOp, {Item(kElasOp, 999, "Item", {{8, 2}})}));
    EXPECT_EQ(p_panel->GetMetric(), 2);
    EXPECT_EQ(Name(p_panel->GetHeaderRow()), "Elas. Metric:G");
}

TEST_F(SpecialPanelTest, RowsOfAnotherMetricAreHidden)
{
    m_pImg->nSWEIElasType = 0;
    auto* p_panel = Make<USWEIResultPanel>(kElasOp);
    ASSERT_NE(p_panel, nullptr);
    const UMeasResultGroup group = GroupOf(
        kElasOp, {Item(kElasOp, kItemE), Item(kElasOp, kItemCs), Item(kElasOp, kItemG), Item(kElasOp, 999)});
    p_panel->ApplyGroup(group);
    // Rows of another metric are missing from Rows() and not merely invisible. Item 999 belongs to
    // none of the three metrics and is shown under both settings tested here.
    EXPECT_EQ(Keys(), (std::vector<std::string>{"0_0", "3954_115355", "3954_999"}));

    m_pImg->nSWEIElasType = 2;
    // A new panel is made because one built for this operation does not follow a later change of
    // the image's metric.
    p_panel = Make<USWEIResultPanel>(kElasOp);
    ASSERT_NE(p_panel, nullptr);
    p_panel->ApplyGroup(group);
    EXPECT_EQ(Keys(), (std::vector<std::string>{"0_0", "3954_115739", "3954_999"}));
}

TEST_F(SpecialPanelTest, KPaReadsAsMetresPerSecondUnderTheSpeedMetric)
{
    const struct
    {
        int nMetric;
        float fValue;
        const char* szText;
    } cases[] = {
        {1, 12.5f, "12.50 m/s"}, {0, 12.5f, "12.50 kPa"}, {2, 12.5f, "12.50 kPa"},
        {1, 1e15f, " kPa"},      {1, -3.25f, "-3.25 m/s"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.szText);
        m_pImg->nSWEIElasType = c.nMetric;
        auto* p_panel = Make<USWEIResultPanel>(kElasOp);
        ASSERT_NE(p_panel, nullptr);
        UMeasResultItem item = Item(kElasOp, 999);
        // The item comes from FloatItem, so its value is taken to be a float value and is changed
        // in place. Unit 4004, written as kPa, then replaces the unit set by Item.
        static_cast<UFloatMeasValue*>(item.m_pValue)->SetValue(c.fValue);
        item.m_nUnit = 4004;
        p_panel->ApplyGroup(GroupOf(kElasOp, {item}));
        ASSERT_EQ(p_panel->Rows().size(), 2u);
        // Row 0 is the header. Under metric 1 the unit changes to m/s but the number does not:
        // 12.5 stays 12.50. For 1e15 no number is written and the unit stays kPa.
        EXPECT_EQ(Value(p_panel->Rows()[1]), c.szText);
    }
}

TEST_F(SpecialPanelTest, ARatioPanelEmptiesItselfWhenTheImagesMetricChanges)
{
    m_pImg->nSWEIElasType = 0;
    auto* p_panel = Make<USWEIResultPanel>(kRatioOp);
    ASSERT_NE(p_panel, nullptr);
    p_panel->ApplyGroup(GroupOf(kRatioOp, {Item(kRatioOp, 998), Item(kRatioOp, 999)}));
    ASSERT_EQ(Keys().size(), 3u);

    // A message without an actual change of metric must leave the header and both item rows in
    // place and must not ask for a refill.
    PublishMetricChange();
    EXPECT_EQ(Keys().size(), 3u);
    EXPECT_FALSE(p_panel->IsRefillMarked());

    m_pImg->nSWEIElasType = 1;
    PublishMetricChange();
    // The item rows go at once, while the message is handled, and the header already names the new
    // metric. The refill mark tells the owner that the group has to be applied again.
    EXPECT_EQ(Keys(), std::vector<std::string>{"0_0"});
    EXPECT_EQ(p_panel->GetMetric(), 1);
    EXPECT_EQ(Name(p_panel->GetHeaderRow()), "Elas. Metric:Cs");
    EXPECT_TRUE(p_panel->IsRefillMarked());

    // Plain elastography panels and rewritten groups keep their rows.
    for (int32_t n_op : {kElasOp, int32_t{-122}})
    {
        SCOPED_TRACE(n_op);
        m_pImg->nSWEIElasType = 0;
        p_panel = Make<USWEIResultPanel>(kElasOp);
        ASSERT_NE(p_panel, nullptr);
        // In the second round the panel was made for kElasOp but the applied group carries
        // operation -122. Both rounds keep the header and the item row, and the metric stays 0
        // although the image now has 2.
        p_panel->ApplyGroup(GroupOf(n_op, {Item(n_op, 999)}));
        m_pImg->nSWEIElasType = 2;
        PublishMetricChange();
        EXPECT_EQ(Keys().size(), 2u);
        EXPECT_EQ(p_panel->GetMetric(), 0);
    }
}

TEST_F(SpecialPanelTest, TheHeaderRowStaysFirstUnderEverySortAndCleanUp)
{
    for (int32_t n_op : {kImtOp, kElasOp})
    {
        SCOPED_TRACE(n_op);
        if (n_op == kImtOp)
            Make<UIMTResultPanel>(n_op);
        else
            Make<USWEIResultPanel>(n_op);
        // The lists cover no order, a complete one, one that leaves out an item, and one with a
        // negative entry. They are applied to the same panel in turn, so each sort starts from the
        // rows the one before left behind.
        const std::vector<std::vector<int32_t>> orders = {{}, {998, 997, 999}, {999, 998}, {-997}};
        for (const std::vector<int32_t>& order : orders)
        {
            m_pPanel->ApplyGroup(GroupOf(n_op, {Item(n_op, 997), Item(n_op, 998), Item(n_op, 999)}, order));
            ASSERT_EQ(Keys().size(), 4u);
            EXPECT_EQ(Keys()[0], "0_0");
        }
        // This looks at the result of the last list, {-997}: item 997 stands directly under the
        // header.
        EXPECT_EQ(m_pPanel->Rows()[1]->GetItemId(), 997);
        // Rows of items that went are cleaned up; the header is not.
        m_pPanel->ApplyGroup(GroupOf(n_op, {Item(n_op, 998)}, {998}));
        EXPECT_EQ(Keys(), (std::vector<std::string>{"0_0", std::to_string(n_op) + "_998"}));
        // An empty group removes the last item row, but the panel is not empty afterwards: code
        // that counts rows has to allow for the header.
        m_pPanel->ApplyGroup(GroupOf(n_op, {}));
        EXPECT_EQ(Keys(), std::vector<std::string>{"0_0"});
    }
}

TEST_F(SpecialPanelTest, TheIMTHeaderNamesSideOperationAndQualifiers)
{
    const struct
    {
        const char* szLabel;
        std::vector<UMeasResultItemProperty> terms;
        const char* szHeader;
        std::vector<std::string> reports;
    } cases[] = {
        {"left, angle and wall", {{1, 1}, {4, 1}, {3, 1}}, "Lt IMT 60 Near ", {}},
        {"right, later angle wins", {{1, 2}, {4, 1}, {4, 10}}, "Rt IMT Anterior ", {}},
        {"no terms", {}, "IMT ", {}},
        {"unknown side", {{1, 3}}, " IMT ", {"false"}},
        {"other category", {{2, 1}, {1, 1}}, "Lt IMT ", {"false"}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.szLabel);
        auto* p_panel = Make<UIMTResultPanel>(kImtOp);
        ASSERT_NE(p_panel, nullptr);
        p_panel->ApplyGroup(GroupOf(kImtOp, {Item(kImtOp, 6501, "Item", c.terms)}));
        EXPECT_EQ(Name(p_panel->GetHeaderRow()), c.szHeader);
        EXPECT_EQ(p_panel->GetOpId(), kImtOp);
        // The unknown side and the term of another category raise one report each, and the header
        // is still built from the rest.
        TakeReports(c.reports);
    }
}

TEST_F(SpecialPanelTest, IMTRowsAreCaptionedByTheirResultMethod)
{
    auto* p_panel = Make<UIMTResultPanel>(kImtOp);
    ASSERT_NE(p_panel, nullptr);
    UMeasResultItem fixed = Item(kImtOp, 6599, "Assigned name");
    // The marked item keeps the name it was given. The unmarked items 6505 and 6598 lose theirs
    // and get an empty caption, while 6504 shows its own name, "Pts".
    fixed.m_bMarked = true;
    p_panel->ApplyGroup(GroupOf(kImtOp,
                                {Item(kImtOp, 6501), Item(kImtOp, 6502), Item(kImtOp, 6503), Item(kImtOp, 6504, "Pts"),
                                 Item(kImtOp, 6505), Item(kImtOp, 6598), fixed},
                                {6501, 6502, 6503, 6504, 6505, 6598, 6599}));
    std::vector<std::string> names;
    for (UResultRow* p_row : p_panel->Rows())
        names.push_back(Name(p_row));
    // The header's name goes first, so that the list holds just the seven items in the order of
    // the result list.
    names.erase(names.begin());
    EXPECT_EQ(names, (std::vector<std::string>{"Result Window Max", "Result Window Mean", "Result Window Std", "Pts",
                                               "", "", "Assigned name"}));
}

// A translated side caption longer than its part is cut at 31 characters.
TEST_F(SpecialPanelTest, ALongSideCaptionIsCut)
{
    const std::string str_caption(40, 's');
    // The key is "Lt", the untranslated side caption. The block is 2 + 1 + 40 + 1 = 44 characters
    // long, and its size is passed because it contains zeros.
    std::string str_block = std::string("Lt") + '\0' + str_caption + '\0';
    NLSSetup(str_block.data(), static_cast<unsigned>(str_block.size()));
    auto* p_panel = Make<UIMTResultPanel>(kImtOp);
    ASSERT_NE(p_panel, nullptr);
    p_panel->ApplyGroup(GroupOf(kImtOp, {Item(kImtOp, 6501, "Item", {{1, 1}})}));
    // Just the side part is cut, from 40 to 31 characters. The blank and the operation name follow
    // undamaged, and the cut raises one report.
    EXPECT_EQ(Name(p_panel->GetHeaderRow()), std::string(31, 's') + " IMT ");
    TakeReports({"src_len + dst_len < (n_len -1)"});
}
} // namespace
