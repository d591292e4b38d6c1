// The image-change handler of measurement over the real layer: the phases
// of a batch, the edge cases of their order, and what happens without a
// layer or an image side.

#include "ImgChangeWorld.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

using namespace imgchange_test;

namespace
{
AppImgChangeBatch Batch(std::initializer_list<std::pair<int, std::vector<int>>> entries)
{
    AppImgChangeBatch batch;
    for (const auto& [n_image, kinds] : entries)
    {
        std::set<AppInterestedImgChange>& set = batch[Id(n_image)];
        for (int n_kind : kinds)
            set.insert(static_cast<AppInterestedImgChange>(n_kind));
    }
    return batch;
}

// Where the entry stands in the journal; -1 when it is not there.
int Position(const Journal& journal, const std::string& str_entry, int n_from = 0)
{
    for (size_t i = static_cast<size_t>(n_from); i < journal.size(); ++i)
    {
        if (journal[i] == str_entry)
            return static_cast<int>(i);
    }
    return -1;
}

int Count(const Journal& journal, const std::string& str_entry)
{
    return static_cast<int>(std::count(journal.begin(), journal.end(), str_entry));
}

const std::string kClosing = Pub(16777275);
const std::string kNoOverlays = "overlays plain: keen:";

// A B image (1), a Zuvavir image (2) and an image of type 4 (3), side by
// side, each with its view.
class ImgChangePhasesTest : public ImgChangeWorld
{
protected:
    void ThreeImages()
    {
        AddImg(1, 0, URect(0, 0, 200, 150));
        AddImg(2, 2, URect(200, 0, 400, 150));
        AddImg(3, 4, URect(400, 0, 600, 150));
    }
};
} // namespace

TEST_F(ImgChangePhasesTest, AnEmptyBatchDoesNothingAtAll)
{
    ThreeImages();
    Open();
    EXPECT_EQ(Run({}), (Journal{kNoOverlays}));
}

TEST_F(ImgChangePhasesTest, EdgeCasesOfThePhaseOrder)
{
    struct Case
    {
        const char* szName;
        std::function<void(ImgChangePhasesTest&)> setup;
        AppImgChangeBatch batch;
        // The messages of the journal, in order.
        Journal expected;
        // Entries that must not be in the whole journal.
        Journal absent;
    };
    const std::string kHide1 = Pub(5559, 0, "&#1");
    const std::vector<Case> cases = {
        {"an image with no kinds still closes the batch",
         [](ImgChangePhasesTest&) {},
         Batch({{1, {}}}),
         {kClosing},
         {}},
        {"{21, 36}: hidden, and the depth is not reported",
         [](ImgChangePhasesTest& t) { t.ImgEntry(1).bSupportMeas = false; },
         Batch({{1, {21, 36}}}),
         {kHide1, Sent(2486, 26225, 0, "&#1"), Sent(2486, 26220), kClosing},
         {"q GetBImgDepth #1"}},
        {"{20, 21}: the hidden procedure twice",
         [](ImgChangePhasesTest& t) { t.ImgEntry(1).bSupportMeas = false; },
         Batch({{1, {20, 21}}}),
         {kHide1, Sent(2486, 26225, 0, "&#1"), Sent(2486, 26220), kHide1, Sent(2486, 26225, 0, "&#1"),
          Sent(2486, 26220), kClosing},
         {}},
        {"43 on three frozen images: one strain update",
         [](ImgChangePhasesTest& t) { t.Img().bElastoOn = true; },
         Batch({{1, {43}}, {2, {43}}, {3, {43}}}),
         {Sent(2471, 26281), kClosing},
         {"q IsImgRealTime #2", "q IsImgRealTime #3"}},
        {"43 on a live image, then a frozen one: the frozen one counts",
         [](ImgChangePhasesTest& t) {
             t.Img().bElastoOn = true;
             t.ImgEntry(1).bImgRealTime = true;
         },
         Batch({{1, {43}}, {2, {43}}, {3, {43}}}),
         {Sent(2471, 26281), kClosing},
         {"q IsImgRealTime #3"}},
        {"{33}: the active ruler is cleared first, the scale row follows",
         [](ImgChangePhasesTest&) {},
         Batch({{1, {33}}}),
         {Sent(2469, 26162), Pub(5564, 0, "&#1"), kClosing},
         {}},
        {"{33} on an image of type 4: the type notice follows the scale",
         [](ImgChangePhasesTest&) {},
         Batch({{3, {33}}}),
         {Sent(2469, 26162), Pub(5564, 0, "&#3"), Sent(2485, 26207), kClosing},
         {}},
        {"1: rulers finished first, measurement mode left at the very end",
         [](ImgChangePhasesTest&) {},
         Batch({{1, {1}}}),
         {Sent(2469, 26161), kClosing, Sent(2471, 16781376, 0, "16777224")},
         {}},
        {"5: global support, the active change, then 26220",
         [](ImgChangePhasesTest& t) {
             t.Img().bHasPF = true;
             t.Img().bSWEIDual = true;
             t.Img().elastoImgs = {Id(1)};
             t.Img().sweiTypes[Id(1)] = 3;
         },
         Batch({{1, {5}}}),
         {Sent(2471, 26265, 0, "{FLC:0,PF:1}"), Pub(5482), Pub(5422, 0, "1"), Sent(2486, 26220), kClosing},
         {}},
        {"5 without a dual shear-wave image: no elastography publication",
         [](ImgChangePhasesTest& t) { t.Img().bHasFLC = true; },
         Batch({{1, {5}}}),
         {Sent(2471, 26265, 0, "{FLC:1,PF:0}"), Sent(2486, 26220), kClosing},
         {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.szName);
        Destroy();
        Build();
        ThreeImages();
        c.setup(*this);
        Open();
        const Journal journal = Run(c.batch);
        EXPECT_EQ(Messages(journal), c.expected);
        for (const std::string& entry : c.absent)
            EXPECT_EQ(Position(journal, entry), -1) << entry;
    }
}

TEST_F(ImgChangePhasesTest, TheHiddenImagesViewGoesAndTheHidingReadsNothingOfIt)
{
    ThreeImages();
    Open();
    ImgEntry(1).bSupportMeas = false;
    const Journal journal = Run(Batch({{1, {21, 36}}}));
    const int n_hide = Position(journal, Pub(5559, 0, "&#1"));
    const int n_gone = Position(journal, "view- [0,0,200,150]");
    ASSERT_GE(n_hide, 0);
    EXPECT_GT(n_gone, n_hide);
    EXPECT_EQ(m_pLayer->FindMatchedMeasView(Id(1)), nullptr);
    EXPECT_NE(m_pLayer->FindMatchedMeasView(Id(2)), nullptr);
}

TEST_F(ImgChangePhasesTest, TheDistanceScaleRowReachesTheLayerAfterThePublication)
{
    ThreeImages();
    Open();
    const Journal journal = Run(Batch({{1, {33}}}));
    EXPECT_EQ(journal.front(), Sent(2469, 26162));
    const int n_pub = Position(journal, Pub(5564, 0, "&#1"));
    const int n_scale = Position(journal, "q GetBImgDistanceScale #1");
    ASSERT_GE(n_pub, 0);
    EXPECT_GT(n_scale, n_pub);
    EXPECT_LT(n_scale, Position(journal, kClosing));
}

TEST_F(ImgChangePhasesTest, AFrameChangeOnAZuvavirImageOfNoWidthHidesItAndAttachesNothing)
{
    ThreeImages();
    Open();
    ASSERT_NE(m_pLayer->FindMatchedMeasView(Id(2)), nullptr);
    // The automatic calculation comes on and the image loses its width.
    ImgEntry(2).bAutoCalc = true;
    ImgEntry(2).bound = URect(300, 0, 300, 150);
    Img().boundRect = URect(300, 0, 300, 150);
    const Journal journal = Run(Batch({{2, {17}}}));
    EXPECT_EQ(Messages(journal), (Journal{Pub(5562, 0, "&#2"), Sent(2471, 26120), kClosing}));
    const int n_gone = Position(journal, "view- [200,0,400,150]");
    EXPECT_GE(n_gone, 0);
    EXPECT_EQ(Count(journal, "view+ [300,0,300,150]"), 0);
    EXPECT_EQ(Only(journal, {"view+"}), Journal{});
    EXPECT_EQ(journal.back(), kNoOverlays);
    EXPECT_EQ(m_pLayer->FindMatchedMeasView(Id(2)), nullptr);
}

TEST_F(ImgChangePhasesTest, AFrameChangeOnAZuvavirImageWithWidthAttachesTheOverlayToItsView)
{
    ThreeImages();
    Open();
    ImgEntry(2).bAutoCalc = true;
    const Journal journal = Run(Batch({{2, {17}}}));
    EXPECT_EQ(journal.back(), "overlays plain:#2 keen:");
    // The view stays as it was.
    EXPECT_EQ(Only(journal, {"view+", "view-"}), Journal{});
}

TEST_F(ImgChangePhasesTest, AFrameChangeThatCannotBeMeasuredStopsAfterSaying)
{
    ThreeImages();
    Open();
    Img().bCanEnterMeas = false;
    const Journal journal = Run(Batch({{1, {17}}}));
    EXPECT_EQ(Messages(journal), (Journal{Pub(5562, 0, "&#1"), Pub(5460, 0, "&#1"), kClosing}));
}

TEST_F(ImgChangePhasesTest, AFrameChangeOnAKeenPFImageTellsTheFrameStatesAfterTheBatch)
{
    ThreeImages();
    Open();
    Img().keenPFRestFrame[Id(1)] = 4;
    Img().keenPFValsState = {Id(1)};
    const Journal journal = Run(Batch({{1, {17}}}));
    EXPECT_EQ(Messages(journal), (Journal{Pub(5562, 0, "&#1"), Sent(2471, 26120), Sent(2471, 26622), kClosing,
                                          Posted(2486, 26217, 0, 1)}));
    // A background application hears it at once.
    Recorder(2471).answers[26622] = 1;
    const Journal back = Run(Batch({{1, {17}}}));
    EXPECT_EQ(Messages(back),
              (Journal{Pub(5562, 0, "&#1"), Sent(2471, 26120), Sent(2471, 26622), Sent(2486, 26217, 0, "1"),
                       kClosing}));
    // Neither frame number set: nothing about them.
    Img().keenPFRestFrame.clear();
    const Journal none = Run(Batch({{1, {17}}}));
    EXPECT_EQ(Messages(none), (Journal{Pub(5562, 0, "&#1"), Sent(2471, 26120), kClosing}));
}

TEST_F(ImgChangePhasesTest, PhasesOverABatchOfSeveralImages)
{
    ThreeImages();
    AddImg(4, 0, URect(0, 150, 200, 300));
    Open();
    ImgEntry(2).bSupportMeas = false;
    m_pLayer->nAutoEFActive = 1;
    // 1: depth and an automatic EF question; 2: hidden, its scale change
    // dropped; 3: Zuvavir re-trace, its depth dropped; 4: active change
    // and an automatic EF resume.
    const Journal journal = Run(Batch({{1, {10, 36}}, {2, {20, 25}}, {3, {7, 36}}, {4, {13, 18}}}));
    const Journal messages = Messages(journal);
    const Journal expected = {
        // Screening: 2 hidden; 3's re-trace shows every Zuvavir image (2).
        Pub(5559, 0, "&#2"), Sent(2486, 26225, 0, "&#2"), Sent(2486, 26220), Pub(5558, 0, "&#2"),
        Sent(2471, 26265, 0, "{FLC:0,PF:0}"),
        // Main pass: 1's depth (no message), 4's active change (none).
        // Automatic EF pass: 1's question, then 4's resume (posted).
        Sent(2469, 26197, 9), kClosing, Posted(2469, 26197, 0, 1), Posted(2469, 26199)};
    EXPECT_EQ(messages, expected);
    EXPECT_EQ(Count(journal, kClosing), 1);
    // 1's depth is read in the main pass, before the automatic EF pass.
    const int n_depth = Position(journal, "q GetBImgDepth #1");
    ASSERT_GE(n_depth, 0);
    EXPECT_LT(n_depth, Position(journal, Sent(2469, 26197, 9)));
    EXPECT_GT(n_depth, Position(journal, Sent(2471, 26265, 0, "{FLC:0,PF:0}")));
    // Neither 2's scale nor 3's depth is acted on.
    EXPECT_EQ(Position(journal, Pub(5564, 0, "&#2")), -1);
    EXPECT_EQ(Position(journal, "q GetBImgDepth #3"), -1);
}

TEST_F(ImgChangePhasesTest, TheAutomaticEFQuestionPostsTheAnswerAsAFlag)
{
    ThreeImages();
    Open();
    // The layer itself has no automatic EF ruler: 0.
    EXPECT_EQ(Messages(Run(Batch({{1, {10}}}))), (Journal{Sent(2469, 26197, 9), kClosing, Posted(2469, 26197)}));
    m_pLayer->nAutoEFActive = 7;
    EXPECT_EQ(Messages(Run(Batch({{1, {10}}}))),
              (Journal{Sent(2469, 26197, 9), kClosing, Posted(2469, 26197, 0, 1)}));
}

TEST_F(ImgChangePhasesTest, TheAutomaticEFPassRunsItsKindsInOrderAfterTheMainPass)
{
    ThreeImages();
    Open();
    const Journal journal = Run(Batch({{1, {14, 15, 16, 2}}}));
    EXPECT_EQ(Messages(journal),
              (Journal{Sent(2471, 26264), Sent(2471, 26269), Sent(2490, 26269), Sent(2491, 26269), Sent(2471, 26161),
                       Sent(2471, 16781376, 0, "16777224"), Sent(2469, 26202), kClosing, Posted(2469, 26198)}));
    // The automatic EF support is asked without a text buffer, unless the
    // images come from an automatic EF file.
    EXPECT_GE(Position(journal, "q IsSupportAutoEF null"), 0);
    Img().bAutoEFFrmFile = true;
    const Journal from_file = Run(Batch({{1, {14}}}));
    EXPECT_GE(Position(from_file, "q IsAutoEFFrmFile"), 0);
    EXPECT_EQ(Position(from_file, "q IsSupportAutoEF null"), -1);
}

TEST_F(ImgChangePhasesTest, KindsWithoutARowAreIgnored)
{
    ThreeImages();
    Open();
    const Journal journal = Run(Batch({{1, {0, 3, 4, 99, 1000, -5, 216}}}));
    EXPECT_EQ(Messages(journal), (Journal{kClosing}));
}

TEST_F(ImgChangePhasesTest, WithoutALayerTheAssertionIsReportedAndTheRestRuns)
{
    ThreeImages();
    Open();
    m_pLayer.reset();
    const Journal journal = Run(Batch({{1, {36, 23, 39}}, {2, {21}}}));
    EXPECT_EQ(Messages(journal),
              (Journal{Pub(5559, 0, "&#2"), Sent(2486, 26225, 0, "&#2"), Sent(2486, 26220), Pub(5561, 0, "&#1"),
                       Sent(2471, 26265, 0, "{FLC:0,PF:0}"), kClosing}));
    const std::vector<std::string> reports = TakeReports();
    EXPECT_FALSE(reports.empty());
    EXPECT_TRUE(std::all_of(reports.begin(), reports.end(), [](const std::string& r) { return r == "p_meas_layer"; }))
        << testing::PrintToString(reports);
}

TEST_F(ImgChangePhasesTest, WithoutAnImageSideOnlyWhatNeedsNoneRuns)
{
    // The layer keeps the image side it first finds: it is made after the
    // image side is gone.
    m_pLayer.reset();
    UMeasImgInterfaceMng::GetInstance()->RegisterImgInterface(nullptr);
    m_pImg = nullptr;
    m_pLayer = std::make_unique<JournalLayer>(&m_sink);
    const Journal journal = Run(Batch({{1, {7}}, {2, {5, 17, 22, 43, 44, 126}}}));
    EXPECT_EQ(Messages(journal), (Journal{Sent(2486, 26220), Pub(5562, 0, "&#2"), Pub(5460, 0, "&#2"),
                                          Pub(5558, 0, "&#2"), kClosing}));
    // The layer reports the missing image side; the handler goes on.
    for (const std::string& report : TakeReports())
        EXPECT_EQ(report, "m_pMeasImgInterface");
}
