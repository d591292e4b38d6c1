// The measurement layer's view set, ruler placement and image-change
// notifications over a scripted image side: which images get views and of
// which kind, their order, the merged and anatomical M views, which view a
// new ruler goes to, and which changes drop which rulers.

#include "FakeQAImgInterface.h"
#include "MeasViewTestKit.h"
#include "MeasRecorder.h"
#include "UBMeasView.h"
#include "UDMeasView.h"
#include "UMMeasView.h"
#include "UMeasFactory.h"
#include "UMeasFactoryImpBase.h"
#include "UMeasLayer.h"
#include "UMeasParamMng.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

using namespace ruler_test;

namespace
{
// Makes the layer's views of their real classes with recording ports at
// the views' rectangles, and notes the ports by view.
class SetViewProduct : public UMeasFactoryImpBase
{
public:
    // Where the cursor is: a port holds it when its rectangle does.
    UPoint* pCursor = nullptr;

    // Both result-view creators return null, so entering measurement raises one report for each of
    // the two views. Measure() takes those reports, otherwise TearDown would fail the test.
    UMeasResultView* CreateMeasResultViewProcess(UObject*) override { return nullptr; }
    UResultView* CreateResultView(UObject*, int, int, int, bool) override { return nullptr; }
    // How many ports their views have deleted: a view deletes its port
    // with itself, so a count that rises tells a replaced view from one
    // changed in place (the allocator may well put the new view at the old
    // address).
    int nPortsDeleted = 0;

    // The layer passes a corner and a size, while the port keeps edges: x 20 with w 11 becomes a
    // rectangle from 20 to 31.
    UMeasViewUIProxy* CreateViewUIProxy(UObject*, int x, int y, int w, int h) override
    {
        // The port holds pointers to the fixture's cursor and to this object's counter, so both
        // must outlive every port. TearDown keeps to that by destroying the layer, and its views
        // with it, before the factory is withdrawn.
        auto* p_port = new CursorPort(pCursor, &nPortsDeleted);
        p_port->bound = URect(x, y, x + w, y + h);
        m_pLast = p_port;
        return p_port;
    }

    // The cursor is held by address, not copied, so one assignment to the fixture's m_cursor moves
    // it for all ports already made.
    class CursorPort : public RecordingMeasViewUIProxy
    {
    public:
        CursorPort(UPoint* p_cursor, int* p_deleted) : m_pCursor(p_cursor), m_pDeleted(p_deleted) {}
        ~CursorPort() override { ++*m_pDeleted; }
        bool CursorPosiInView() override
        {
            // Without a cursor the port answers that the mouse is elsewhere. The rectangle is read
            // at each call, so a port whose bound is changed later answers for the new place.
            return m_pCursor != nullptr && bound.PtInRect(m_pCursor->GetX(), m_pCursor->GetY());
        }
        bool CursorInView() override { return CursorPosiInView(); }

    private:
        UPoint* m_pCursor;
        int* m_pDeleted;
    };

    RecordingMeasViewUIProxy* m_pLast = nullptr;
};

// The messages posted to the receiver and still in the mailbox.
int PostedTo(int n_receiver, int n_message)
{
    // Messages are only looked at and stay in the mailbox, so a repeated call counts the same ones
    // again. Messages sent synchronously are not found here; recorders such as m_pManager show
    // those.
    int n_count = 0;
    for (int i = 0; i < UMail::TheMailBox.Count(); ++i)
    {
        const UMessage& m = UMail::TheMailBox[i];
        n_count += m.ReceiverId() == n_receiver && m.Message == n_message ? 1 : 0;
    }
    return n_count;
}

// A layer that can be built and destroyed per test. It registers under the usual layer id, so the
// tests can reach it with SendSyncMessage as well as by direct calls.
class SetLayer : public UMeasLayer
{
public:
    SetLayer() : UMeasLayer(nullptr, UMeasLayer::s_nLayerId) {}
    ~SetLayer() override
    {
        // The slot views go first, then the two views spanning several images. Deleting a null
        // pointer does nothing, so a layer that never merged takes the same path.
        OnClearAllView();
        delete m_pMergedView;
        delete m_pAnatomyMView;
        // The base destructor runs after this body, so the pointers are cleared to keep it from
        // meeting views that are already deleted.
        m_pMergedView = nullptr;
        m_pAnatomyMView = nullptr;
    }
};

// Sets up one layer over a scripted image side. A test adds images with AddImg, has the layer read
// them by a refresh or by Measure(), then changes the script and tells the layer through its
// notifications. Changing the script alone does not reach the views.
class MeasViewSetTest : public MainTaskTest
{
protected:
    void SetUp() override
    {
        MainTaskTest::SetUp();
        // The parameter manager is a singleton that outlives the test, so its result window state
        // is saved here and put back in TearDown.
        m_bResultWin = UMeasParamMng::GetInstance()->GetResultWinState();
        m_pNls = std::make_unique<ScopedNlsTable>();
        m_pAsserts = std::make_unique<ScopedAssertRecorder>();
        m_pImg = std::make_unique<meas_test::ScopedImgInterface>();
        m_pMouse = std::make_unique<meas_test::MeasRecorder>(0x100100A);
        // Stands in as receiver 2471, the one to which the layer posts 26118 and sends 26622 in
        // the tests below.
        m_pManager = std::make_unique<meas_test::MeasRecorder>(2471);
        // Only ruler types listed here come from the test product, so a test that wants another
        // type must add it to this list.
        m_pRulers = new LineRulerProduct({1, 8, 19, 32, 34, 130});
        m_pScopedRulers = std::make_unique<ScopedRulerProduct>(m_pRulers);
        m_pViews = new SetViewProduct;
        m_pViews->pCursor = &m_cursor;
        // The view factory has to be in place before the layer makes its first view, or the views
        // would not get recording ports.
        UMeasFactory::Instance()->SetProductFactory(m_pViews);
        // Made last, when the images, the message receivers and both factories it may call on
        // already exist.
        m_pLayer = std::make_unique<SetLayer>();
    }
    void TearDown() override
    {
        // The layer goes first because deleting its views deletes their ports, and each port still
        // writes to the counter in m_pViews.
        m_pLayer.reset();
        UMeasFactory::Instance()->SetProductFactory(nullptr);
        // Any report that a test did not take with TakeReports fails it here, including one raised
        // while the layer was being destroyed. The check must therefore come after the layer's
        // reset and before the recorder's.
        EXPECT_EQ(m_pAsserts->Reported(), std::vector<std::string>{});
        m_pScopedRulers.reset();
        m_pManager.reset();
        m_pMouse.reset();
        m_pImg.reset();
        m_pAsserts.reset();
        m_pNls.reset();
        UMeasParamMng::GetInstance()->SetResultWinState(m_bResultWin);
        MainTaskTest::TearDown();
    }

    // The first star reaches the scoped holder and the second the fake interface inside it.
    meas_test::FakeMeasImgInterface& Fake() { return **m_pImg; }
    // An image of the type at the rectangle, frozen and active.
    meas_test::FakeImg& AddImg(int n_number, int n_type, const URect& bound)
    {
        meas_test::FakeImg img = meas_test::FakeMeasImgInterface::MakeImg(n_number, n_type);
        img.bound = bound;
        Fake().vecImgs.push_back(img);
        // The reference points into a vector, so the next AddImg may invalidate it. Use it only in
        // the same statement, and call Img() to change an image later.
        return Fake().vecImgs.back();
    }
    meas_test::FakeImg& Img(int n_number)
    {
        // The id follows from the number alone, so type 0 serves here to find an image of any
        // type.
        for (meas_test::FakeImg& img : Fake().vecImgs)
            if (img.id == meas_test::FakeMeasImgInterface::MakeImg(n_number, 0).id)
                return img;
        ADD_FAILURE() << "no image " << n_number;
        return Fake().vecImgs.front();
    }
    UGUID Id(int n_number) { return meas_test::FakeMeasImgInterface::MakeImg(n_number, 0).id; }
    std::vector<int> SlotTypes()
    {
        // Empty slots are skipped, so the result gives the kinds in slot order but not the slot
        // numbers. An empty result means that no slot holds a view.
        std::vector<int> types;
        for (int i = 0; i < UMeasLayer::WIN_NUM; ++i)
            if (UMeasView* p_view = m_pLayer->GetViewInSlot(i))
                types.push_back(static_cast<int>(p_view->GetMeasViewType()));
        return types;
    }
    // Entering measurement; the product makes no result views.
    void Measure()
    {
        // The message is handled before the call returns, so the views exist and the two reports
        // are waiting on the next line.
        m_pLayer->SendSyncMessage(UMeasLayer::s_nLayerId, 5429, 0, 0);
        TakeReports({"m_pResultView", "m_pMeasResultView"});
    }
    void TakeReports(const std::vector<std::string>& expected)
    {
        // The whole list is compared, order included, and then emptied. Each expected report has
        // to be taken before the next step that reports, or the two lists run together.
        EXPECT_EQ(m_pAsserts->Reported(), expected);
        m_pAsserts->Clear();
    }
    // A finished line ruler of the type on the view; the calculator
    // factory's report for the test type is taken.
    URuler* Finished(UMeasView* p_view, int n_label, int n_type = 1)
    {
        URulerInfo info;
        info.m_nRulerId = n_label;
        info.m_eRulerType = static_cast<RULER_TYPE>(n_type);
        info.m_vecOutputItem = {meas_test::LineTestCalculator::s_nLength};
        // Drawn with the cursor on the view.
        const URect bound = p_view->GetBoundRect();
        // Saved because the cursor is shared by every port; a test that placed it for a later
        // Start() finds it unmoved after this helper.
        const UPoint cursor = m_cursor;
        // One pixel inside the top left corner is enough for the port to hold the cursor: for a
        // view starting at 100,0 it is put at 101,1.
        m_cursor = UPoint(static_cast<int16_t>(bound.Left() + 1), static_cast<int16_t>(bound.Top() + 1));
        EXPECT_TRUE(p_view->CreateRuler(info));
        TakeReports(CalculatorReports(n_type));
        // Fetched before the clicks, so the check and the returned pointer do not depend on the
        // ruler still being the active one once it is finished.
        URuler* p_ruler = p_view->GetActiveRuler();
        // The two clicks are the ends of the line. On a view starting at 100,0 they fall at 105,5
        // and 125,25.
        for (const int n_step : {5, 25})
        {
            UMessage msg = RulerMouse(bound.Left() + n_step, bound.Top() + n_step);
            p_view->OnMouseLBDown(&msg);
        }
        EXPECT_TRUE(p_ruler != nullptr && p_ruler->IsFinished());
        m_cursor = cursor;
        return p_ruler;
    }
    int RulersOn(UMeasView* p_view)
    {
        int n = 0;
        // The ruler list is shared by all views, so a view's own rulers are picked out by their
        // parent.
        for (URuler* p_ruler : UMeasView::GetRulerList())
            n += p_ruler->Parent() == p_view ? 1 : 0;
        return n;
    }
    // A ruler request through message 26267, as a controller sends it.
    bool Start(int n_label, int n_type)
    {
        URulerInfo info;
        info.m_nRulerId = n_label;
        info.m_eRulerType = static_cast<RULER_TYPE>(n_type);
        info.m_vecOutputItem = {meas_test::LineTestCalculator::s_nLength};
        // The address of the local info travels as an integer in the last parameter. That works
        // only because the message is synchronous: info is gone once this function returns. A
        // non-zero answer means the request was taken, not that a ruler was made.
        return m_pLayer->SendSyncMessage(UMeasLayer::s_nLayerId, 26267, 0,
                                         static_cast<long long>(reinterpret_cast<intptr_t>(&info))) != 0;
    }

    bool m_bResultWin = false;
    // Starts outside every image the tests add, so no view has the mouse until a test moves the
    // cursor.
    UPoint m_cursor{-1, -1};
    std::unique_ptr<ScopedNlsTable> m_pNls;
    std::unique_ptr<ScopedAssertRecorder> m_pAsserts;
    std::unique_ptr<meas_test::ScopedImgInterface> m_pImg;
    std::unique_ptr<meas_test::MeasRecorder> m_pMouse;
    std::unique_ptr<meas_test::MeasRecorder> m_pManager;
    LineRulerProduct* m_pRulers = nullptr;
    std::unique_ptr<ScopedRulerProduct> m_pScopedRulers;
    SetViewProduct* m_pViews = nullptr;
    // Declared last, so that it is also destroyed first among the members, in keeping with the
    // order in TearDown.
    std::unique_ptr<SetLayer> m_pLayer;
};
} // namespace

TEST_F(MeasViewSetTest, AnImageTenPixelsWideGetsNoViewElevenDo)
{
    AddImg(1, 0, URect(0, 0, 10, 100));
    AddImg(2, 0, URect(20, 0, 31, 100));
    // The result tells whether the set changed: true here because image 2 gets a view, false below
    // for the same images.
    EXPECT_TRUE(m_pLayer->UpdateMeasView(true));
    EXPECT_EQ(m_pLayer->FindMatchedMeasView(Id(1)), nullptr);
    ASSERT_NE(m_pLayer->FindMatchedMeasView(Id(2)), nullptr);
    EXPECT_EQ(m_pLayer->FindMatchedMeasView(Id(2))->GetBoundRect(), URect(20, 0, 31, 100));
    // Nothing new the second time.
    EXPECT_FALSE(m_pLayer->UpdateMeasView(true));
}

TEST_F(MeasViewSetTest, ViewsAreMadeOnlyWhileMeasuringUnlessForcedAndOnlyForMeasurableImages)
{
    AddImg(1, 0, URect(0, 0, 100, 100));
    // Image 2 is ruled out by its flag and image 3 by its type, although both are large enough for
    // a view.
    AddImg(2, 0, URect(100, 0, 200, 100)).bSupportMeas = false;
    AddImg(3, 9, URect(200, 0, 300, 100));
    // Measurement has not been entered, so an unforced refresh makes nothing even for image 1.
    m_pLayer->UpdateMeasView(false);
    EXPECT_TRUE(SlotTypes().empty());
    m_pLayer->OnImageShow(Id(1), false);
    EXPECT_TRUE(SlotTypes().empty());
    // The second argument forces the view, as it does in UpdateMeasView; the same call with false
    // just above made none.
    m_pLayer->OnImageShow(Id(1), true);
    EXPECT_EQ(SlotTypes(), std::vector<int>{MEAS_VIEW_B});
    Measure();
    EXPECT_EQ(SlotTypes(), std::vector<int>{MEAS_VIEW_B});
    EXPECT_EQ(m_pLayer->FindMatchedMeasView(Id(2)), nullptr);
    EXPECT_EQ(m_pLayer->FindMatchedMeasView(Id(3)), nullptr);
}

TEST_F(MeasViewSetTest, ViewsAreOrderedByKindWhateverTheImageOrder)
{
    AddImg(1, 6, URect(0, 0, 100, 50));    // ECG
    AddImg(2, 2, URect(0, 50, 100, 100));  // Zuvavir
    AddImg(3, 5, URect(100, 0, 200, 50));  // tissue Zuvavir
    AddImg(4, 1, URect(100, 50, 200, 100)); // M
    // A two-dimensional image with colour mode 1 counts as a colour view, so it is sorted apart
    // from image 6, which has no mode set.
    AddImg(5, 0, URect(200, 0, 300, 100)).nColourMode = 1;
    AddImg(6, 0, URect(300, 0, 400, 100));
    Fake().bVolumeOn = false;
    AddImg(7, 3, URect(400, 0, 500, 100)); // wide
    m_pLayer->UpdateMeasView(true);
    // By image number the expected order is 6, 4, 5, 2, 7, 3, 1. The wide image gives kind 4 and
    // the ECG, added first, comes last as kind 9.
    EXPECT_EQ(SlotTypes(), (std::vector<int>{MEAS_VIEW_B, MEAS_VIEW_M, MEAS_VIEW_C, MEAS_VIEW_D, 4, MEAS_VIEW_TVI, 9}));
    EXPECT_NE(dynamic_cast<UDMeasView*>(m_pLayer->FindMatchedMeasView(Id(2))), nullptr);
    EXPECT_NE(dynamic_cast<UMMeasView*>(m_pLayer->FindMatchedMeasView(Id(4))), nullptr);
    // One entry for each slot, so the array is large enough even if all views were of the
    // requested kind.
    int a_index[UMeasLayer::WIN_NUM] = {};
    EXPECT_EQ(m_pLayer->GetAssignedTypeViewIndex(MEAS_VIEW_B, a_index), 1);
    EXPECT_EQ(a_index[0], 0);
}

TEST_F(MeasViewSetTest, AColourModeTurnsTheBViewIntoAColourViewAtTheNextRefresh)
{
    struct Case
    {
        const char* szName;
        int nMode;
        bool bLive;
        int nType;
        bool bSameView;
    };
    // Modes 1 and 3 make a colour view while mode 2 leaves the view as it is. A live image has its
    // view changed in place; a frozen one has it replaced.
    const Case cases[] = {{"mode 1, live", 1, true, MEAS_VIEW_C, true},
                          {"mode 3, live", 3, true, MEAS_VIEW_C, true},
                          {"mode 2, live", 2, true, MEAS_VIEW_B, true},
                          {"mode 1, frozen", 1, false, MEAS_VIEW_C, false}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.szName);
        AddImg(1, 0, URect(0, 0, 100, 100)).bImgRealTime = c.bLive;
        m_pLayer->PrepareMeasView(true);
        UMeasView* p_before = m_pLayer->FindMatchedMeasView(Id(1));
        ASSERT_NE(p_before, nullptr);
        EXPECT_EQ(p_before->GetMeasViewType(), MEAS_VIEW_B);
        // Taken after the first refresh, so only ports deleted by the second one count. If the
        // number stands still, the view was kept.
        const int n_deleted = m_pViews->nPortsDeleted;
        Img(1).nColourMode = c.nMode;
        m_pLayer->PrepareMeasView(true);
        UMeasView* p_after = m_pLayer->FindMatchedMeasView(Id(1));
        ASSERT_NE(p_after, nullptr);
        EXPECT_EQ(static_cast<int>(p_after->GetMeasViewType()), c.nType);
        EXPECT_EQ(m_pViews->nPortsDeleted == n_deleted, c.bSameView);
        // Views and images both go, so the next case begins with a new B view and not with the
        // colour view of this one.
        m_pLayer->OnClearAllView();
        Fake().vecImgs.clear();
    }
}

TEST_F(MeasViewSetTest, AnMViewKeepsItsRulersOverAScaleChangeWithinTheTolerance)
{
    AddImg(1, 1, URect(0, 0, 200, 150));
    // Set before the view is made, so that the view starts out with 0.1 and the later scales are
    // compared with that.
    Fake().fMDistanceScale = 0.1f;
    m_pLayer->PrepareMeasView(true);
    UMeasView* p_view = m_pLayer->FindMatchedMeasView(Id(1));
    ASSERT_NE(p_view, nullptr);
    Finished(p_view, 61, 8);
    // A difference of 9e-7 is far above the spacing of floats near 0.1, so the scale really
    // changes, yet it counts as unchanged for both the refresh and the notification.
    Fake().fMDistanceScale = 0.1f + 9e-7f;
    m_pLayer->PrepareMeasView(true);
    m_pLayer->OnImgDistanceScaleChanged(Id(1));
    EXPECT_EQ(RulersOn(p_view), 1);
    // A change of 0.1 is well beyond the tolerance: the ruler goes, and the same view takes over
    // the new scale.
    Fake().fMDistanceScale = 0.2f;
    m_pLayer->OnImgDistanceScaleChanged(Id(1));
    EXPECT_EQ(RulersOn(p_view), 0);
    EXPECT_FLOAT_EQ(dynamic_cast<UMMeasView*>(p_view)->GetDistanceScale(), 0.2f);
}

TEST_F(MeasViewSetTest, TwoMergedBImagesGetAViewSpanningThemAsHighAsTheLeftOne)
{
    // The first image lies on the right, so the test tells position from list order. Left, top and
    // bottom of the merged view come from image 2 and the right edge from image 1, which gives 0,
    // 20, 200, 150.
    AddImg(1, 0, URect(100, 10, 200, 90));
    AddImg(2, 0, URect(0, 20, 100, 150));
    Fake().bBImagesMerged = true;
    m_pLayer->PrepareMeasView(true);
    UMeasView* p_merged = m_pLayer->GetMergedView();
    ASSERT_NE(p_merged, nullptr);
    EXPECT_TRUE(m_pLayer->IsMerged());
    EXPECT_TRUE(p_merged->IsMergeView());
    EXPECT_EQ(p_merged->GetBoundRect(), URect(0, 20, 200, 150));
    // The main id is that of the left image and the second id that of the right one, whichever was
    // added first.
    EXPECT_EQ(p_merged->GetImgId(), Id(2));
    EXPECT_EQ(dynamic_cast<UBMeasView*>(p_merged)->GetSecondImgId(), Id(1));
    EXPECT_TRUE(p_merged->IsImgActive());
    UGUID first;
    UGUID second;
    // The layer writes the ids through these two pointers and returns how many images are merged.
    // Here they come in the order the images were added, not from left to right.
    UGUID* pp_ids[2] = {&first, &second};
    EXPECT_EQ(m_pLayer->SendSyncMessage(UMeasLayer::s_nLayerId, 26174, 0,
                                        static_cast<long long>(reinterpret_cast<intptr_t>(pp_ids))),
              2);
    EXPECT_EQ(first, Id(1));
    EXPECT_EQ(second, Id(2));

    // The same layout keeps the merged view; one image gone ends merging.
    m_pLayer->OnAnyImageChanged();
    EXPECT_EQ(m_pLayer->GetMergedView(), p_merged);
    // Hiding tells the layer to let go of the view; the image must also leave the scripted list,
    // or the next refresh would find two B images again.
    m_pLayer->OnImageHide(Id(1));
    Fake().vecImgs.erase(Fake().vecImgs.begin());
    m_pLayer->OnAnyImageChanged();
    EXPECT_EQ(m_pLayer->GetMergedView(), nullptr);
    EXPECT_FALSE(m_pLayer->IsMerged());
}

TEST_F(MeasViewSetTest, AnAutomaticEFInLayoutTwoMergesEvenUnmergedBImages)
{
    AddImg(1, 0, URect(0, 0, 100, 100));
    AddImg(2, 0, URect(100, 0, 200, 100));
    m_pLayer->PrepareMeasView(true);
    EXPECT_EQ(m_pLayer->GetMergedView(), nullptr);
    Fake().bEnterAutoEF = true;
    // The merged flag stays unset throughout, so it is the running automatic EF together with this
    // layout that merges the pair.
    Fake().nAutoEFLayout = 2;
    m_pLayer->OnAnyImageChanged();
    ASSERT_NE(m_pLayer->GetMergedView(), nullptr);
    EXPECT_EQ(m_pLayer->GetMergedView()->GetBoundRect(), URect(0, 0, 200, 100));
}

TEST_F(MeasViewSetTest, AnAnatomicalMLayoutGetsOneViewOverItsMImages)
{
    // The images are added out of vertical order. The spanning view takes its top and its id from
    // image 2 at 0 and its bottom from image 3 at 240.
    AddImg(1, 1, URect(0, 100, 200, 160));
    AddImg(2, 1, URect(0, 0, 200, 60));
    AddImg(3, 1, URect(0, 200, 200, 240));
    Fake().bAMOn = true;
    m_pLayer->PrepareMeasView(true);
    UMeasView* p_anatomy = m_pLayer->GetAnatomyMView();
    ASSERT_NE(p_anatomy, nullptr);
    EXPECT_EQ(static_cast<int>(p_anatomy->GetMeasViewType()), MEAS_VIEW_ANATOMY_M);
    EXPECT_EQ(p_anatomy->GetBoundRect(), URect(0, 0, 200, 240));
    EXPECT_EQ(p_anatomy->GetImgId(), Id(2));
    int n_top = -1;
    int n_second = -1;
    int n_third = -1;
    // The three results are slot numbers from top to bottom, hence images 2, 1, 3. They are used
    // with GetViewInSlot, not as positions in the image list.
    ASSERT_TRUE(m_pLayer->GetAnatomyMViewOrder(n_top, n_second, n_third));
    EXPECT_EQ(m_pLayer->GetViewInSlot(n_top)->GetImgId(), Id(2));
    EXPECT_EQ(m_pLayer->GetViewInSlot(n_second)->GetImgId(), Id(1));
    EXPECT_EQ(m_pLayer->GetViewInSlot(n_third)->GetImgId(), Id(3));
    Fake().bAMOn = false;
    m_pLayer->OnAnyImageChanged();
    EXPECT_EQ(m_pLayer->GetAnatomyMView(), nullptr);
}

TEST_F(MeasViewSetTest, OutsideMeasurementARulerRequestIsTakenAndNothingIsMade)
{
    AddImg(1, 0, URect(0, 0, 200, 150));
    // The view exists but Measure() was never called. Start() answers true all the same, and no
    // calculator report has to be taken because no ruler is created.
    m_pLayer->PrepareMeasView(true);
    m_cursor = UPoint(50, 50);
    EXPECT_TRUE(Start(11, 1));
    EXPECT_TRUE(UMeasView::GetRulerList().empty());
}

TEST_F(MeasViewSetTest, AClickedRulerGoesToTheViewUnderTheCursorEvenWhenAnotherImageIsActive)
{
    AddImg(1, 0, URect(0, 0, 100, 150));
    AddImg(2, 0, URect(100, 0, 200, 150)).bActive = false;
    Measure();
    // Inside image 2 only, which is the inactive one, so the parent checked below can only come
    // from the cursor.
    m_cursor = UPoint(150, 60);
    EXPECT_TRUE(Start(12, 1));
    TakeReports(CalculatorReports(1));
    ASSERT_NE(m_pLayer->OnFindRuler(12), nullptr);
    EXPECT_EQ(m_pLayer->OnFindRuler(12)->Parent(), m_pLayer->FindMatchedMeasView(Id(2)));
    // Off every image nothing has the mouse: no ruler.
    m_pLayer->RemoveAllRuler();
    m_cursor = UPoint(300, 300);
    // The request fails before any ruler is created, so there is no calculator report to take
    // here.
    EXPECT_FALSE(Start(13, 1));
    EXPECT_EQ(m_pLayer->OnFindRuler(13), nullptr);
}

TEST_F(MeasViewSetTest, AnAutomaticStartWithTwoActiveBViewsPlacesTheRulerOnTheLeftOne)
{
    AddImg(1, 0, URect(100, 0, 200, 150));
    AddImg(2, 0, URect(0, 0, 100, 150));
    Measure();
    // Message 26176 with 1 announces an automatic start and with 0 withdraws it; 26177 reads
    // whether one is pending.
    m_pLayer->SendSyncMessage(UMeasLayer::s_nLayerId, 26176, 0, 1);
    // The cursor is placed by the start; the test port holds it where it
    // was, off the images, so only the automatic types start.
    EXPECT_FALSE(Start(14, 1));
    UMeasView* p_left = m_pLayer->FindMatchedMeasView(Id(2));
    // Without ruler information no view can be chosen: the call reports the missing argument and
    // returns null.
    EXPECT_EQ(m_pLayer->SelectPropViewForMeas(nullptr, false), nullptr);
    TakeReports({"pRulerInfo"});
    // Announced again, so that the next request does not depend on whether the refused one used up
    // the first announcement.
    m_pLayer->SendSyncMessage(UMeasLayer::s_nLayerId, 26176, 0, 1);
    // Type 130 starts although no port holds the cursor, where type 1 was refused above. It goes
    // to image 2, the left one, although image 1 was added first.
    EXPECT_TRUE(Start(15, 130));
    TakeReports(CalculatorReports(130));
    ASSERT_NE(m_pLayer->OnFindRuler(15), nullptr);
    EXPECT_EQ(m_pLayer->OnFindRuler(15)->Parent(), p_left);
    // The start is used up.
    EXPECT_EQ(m_pLayer->SendSyncMessage(UMeasLayer::s_nLayerId, 26177, 0, 0), 0);
}

TEST_F(MeasViewSetTest, AutomaticPWMarksGoToTheRightmostSpectrumWhenTheProgramWantsIt)
{
    AddImg(1, 2, URect(0, 0, 100, 150));
    // The rightmost spectrum is made inactive, so the two rules give different answers: the active
    // image 1 as usual, image 2 when the program asks for the right.
    AddImg(2, 2, URect(100, 0, 200, 150)).bActive = false;
    Measure();
    for (const bool b_right : {false, true})
    {
        SCOPED_TRACE(b_right ? "to the right" : "as usual");
        Fake().bPWRulerToRight = b_right;
        m_pLayer->SendSyncMessage(UMeasLayer::s_nLayerId, 26176, 0, 1);
        URulerInfo info;
        info.m_eRulerType = static_cast<RULER_TYPE>(34);
        // Only the choice of view is asked for. No ruler is created, so nothing has to be taken or
        // removed between the passes.
        UMeasView* p_target = m_pLayer->SelectPropViewForMeas(&info, false);
        EXPECT_EQ(p_target, m_pLayer->FindMatchedMeasView(Id(b_right ? 2 : 1)));
        // Withdrawn so that both passes begin without a pending start.
        m_pLayer->SendSyncMessage(UMeasLayer::s_nLayerId, 26176, 0, 0);
    }
}

TEST_F(MeasViewSetTest, TheCursorGoesToTheCentreOfTheMergedViewsActiveImageAndStaysWithoutOne)
{
    AddImg(1, 0, URect(0, 0, 100, 150));
    AddImg(2, 0, URect(100, 0, 200, 150));
    Fake().bBImagesMerged = true;
    Measure();
    UMeasView* p_merged = m_pLayer->GetMergedView();
    ASSERT_NE(p_merged, nullptr);
    auto* p_port = dynamic_cast<RecordingMeasViewUIProxy*>(p_merged->GetUIProxy());
    ASSERT_NE(p_port, nullptr);
    // The port is captured by reference and its calls are counted anew each time. The count is
    // cumulative, so 1 at the end means the second request added nothing.
    const auto cursor_calls = [&] {
        return std::count(p_port->vecCalls.begin(), p_port->vecCalls.end(), std::string("cursor 15"));
    };
    m_pLayer->SendSyncMessage(UMeasLayer::s_nLayerId, 26164, 0, 1);
    EXPECT_EQ(cursor_calls(), 1);
    // With no single image active there is nothing to centre on: the
    // cursor stays and no view is read.
    Img(1).bActive = false;
    Img(2).bActive = false;
    // The flags were changed on the scripted side only; the layer learns of them through one
    // notification for each image.
    m_pLayer->OnImgActiveChanged(Id(1));
    m_pLayer->OnImgActiveChanged(Id(2));
    m_pLayer->SendSyncMessage(UMeasLayer::s_nLayerId, 26164, 0, 1);
    EXPECT_EQ(cursor_calls(), 1);
}

TEST_F(MeasViewSetTest, AFlipOffsetOrRotationOfOneImageWipesTheMergedViewOnly)
{
    AddImg(1, 0, URect(0, 0, 100, 150));
    AddImg(2, 0, URect(100, 0, 200, 150));
    AddImg(3, 1, URect(0, 150, 200, 300));
    Fake().bBImagesMerged = true;
    m_pLayer->PrepareMeasView(true);
    // Three images: not merged by the program's flag alone.
    EXPECT_EQ(m_pLayer->GetMergedView(), nullptr);
    // With the M image gone only the two B images are left, and the flag set earlier now merges
    // them at the next change.
    Fake().vecImgs.pop_back();
    m_pLayer->OnImageHide(Id(3));
    m_pLayer->OnAnyImageChanged();
    UMeasView* p_merged = m_pLayer->GetMergedView();
    ASSERT_NE(p_merged, nullptr);
    // The single views live on beside the merged one, so rulers can be put on either and told
    // apart by their parent.
    UMeasView* p_single = m_pLayer->FindMatchedMeasView(Id(1));
    using Change = void (UMeasLayer::*)(const UGUID&);
    // The notifications share one signature, so a table of member pointers runs them all through
    // the same check. The name tells which one failed.
    const std::pair<const char*, Change> changes[] = {{"flip", &UMeasLayer::OnImageHRevChanged},
                                                      {"vertical flip", &UMeasLayer::OnImageVRevChanged},
                                                      {"offset", &UMeasLayer::OnBImgHOffset},
                                                      {"vertical offset", &UMeasLayer::OnBImgVOffset},
                                                      {"rotation", &UMeasLayer::OnBImgRotation}};
    for (const auto& [sz_name, change] : changes)
    {
        SCOPED_TRACE(sz_name);
        Finished(p_merged, 71);
        Finished(p_single, 72);
        (m_pLayer.get()->*change)(Id(2));
        // Each change is reported for image 2, while the surviving ruler is on the view of image
        // 1.
        EXPECT_EQ(RulersOn(p_merged), 0);
        EXPECT_EQ(RulersOn(p_single), 1);
        // Removes the ruler left on the single view; without this the second pass would count 2
        // there instead of 1.
        m_pLayer->RemoveAllRuler();
    }
}

TEST_F(MeasViewSetTest, NotificationsForAnImageWithoutAViewChangeNothing)
{
    AddImg(1, 1, URect(0, 0, 200, 150));
    m_pLayer->PrepareMeasView(true);
    UMeasView* p_view = m_pLayer->FindMatchedMeasView(Id(1));
    ASSERT_NE(p_view, nullptr);
    Finished(p_view, 81, 8);
    // Five pixels wide is too small for a view, and no refresh follows anyway, so the layer finds
    // none for this id.
    AddImg(2, 2, URect(0, 0, 5, 5));
    // Both scales differ from what the view of image 1 holds, so a notification that reached it by
    // mistake would show as a lost ruler or a new scale.
    Fake().fMDistanceScale = 0.7f;
    Fake().fMTimeScale = 3.0f;
    using Change = void (UMeasLayer::*)(const UGUID&);
    const Change changes[] = {&UMeasLayer::OnImageBoundChanged,      &UMeasLayer::OnImageFrameChanged,
                              &UMeasLayer::OnBImgShapeChanged,       &UMeasLayer::OnBImgTrapeziumChanged,
                              &UMeasLayer::OnMImgDepthChanged,       &UMeasLayer::OnMImgTimeScaleChanged,
                              &UMeasLayer::OnMImgStartDepthChanged,  &UMeasLayer::OnDImgTimeScaleChanged,
                              &UMeasLayer::OnDImgVelocityScaleChanged, &UMeasLayer::OnDImgBaseLinePosChanged,
                              &UMeasLayer::OnDImgSampleGateChanged,  &UMeasLayer::OnTVIImgTimeScaleChanged,
                              &UMeasLayer::OnTVIImgBaseLinePosChanged, &UMeasLayer::OnImgContentChanged,
                              &UMeasLayer::OnImgDistanceScaleChanged, &UMeasLayer::OnVolumeImgParamChanged,
                              &UMeasLayer::OnBCImgSpeedScopeChanged, &UMeasLayer::OnBImgDepthChanged};
    for (const Change change : changes)
        (m_pLayer.get()->*change)(Id(2));
    EXPECT_EQ(RulersOn(p_view), 1);
    // Still the scale read when the view was made, not 0.7.
    EXPECT_FLOAT_EQ(dynamic_cast<UMMeasView*>(p_view)->GetDistanceScale(), 0.0f);

    // The image's own view does change.
    m_pLayer->OnMImgTimeScaleChanged(Id(1));
    EXPECT_EQ(RulersOn(p_view), 0);
    EXPECT_FLOAT_EQ(dynamic_cast<UMMeasView*>(p_view)->GetTimeScale(), 3.0f);
}

TEST_F(MeasViewSetTest, ACalibrationChangeAlwaysEndsMeasuringAndAScaleChangeDropsSpectrumRulers)
{
    AddImg(1, 2, URect(0, 0, 200, 150));
    m_pLayer->PrepareMeasView(true);
    UMeasView* p_view = m_pLayer->FindMatchedMeasView(Id(1));
    ASSERT_NE(p_view, nullptr);
    Finished(p_view, 91, 19);
    m_pLayer->OnDImgCalibrateAngleChanged(Id(1));
    // The message is posted, so it waits in the mailbox and is counted there instead of in the
    // manager's recorder. The new angle by itself leaves the ruler in place.
    EXPECT_EQ(PostedTo(2471, 26118), 1);
    EXPECT_EQ(RulersOn(p_view), 1);
    Fake().fDTimeScale = 2.0f;
    m_pLayer->OnDImgTimeScaleChanged(Id(1));
    EXPECT_EQ(RulersOn(p_view), 0);
    EXPECT_FLOAT_EQ(dynamic_cast<UDMeasView*>(p_view)->GetTimeScale(), 2.0f);
    // The M notifications report a view of another kind and go on.
    m_pLayer->OnMImgDepthChanged(Id(1));
    // The recorded text is the condition that failed. The view is a spectrum, so the M
    // notification reports it, and the report must be taken before TearDown.
    TakeReports({"meas_view->GetDependOnImageType() == MEAS_VIEW_M"});
}

TEST_F(MeasViewSetTest, WhileAnAutomaticEFRunsAFrameChangeLeavesTheViewsToIt)
{
    AddImg(1, 0, URect(0, 0, 100, 150));
    AddImg(2, 0, URect(100, 0, 200, 150));
    AddImg(3, 1, URect(0, 150, 200, 300));
    // The automatic EF's second layout merges the two B images.
    Fake().bEnterAutoEF = true;
    Fake().nAutoEFLayout = 2;
    m_pLayer->PrepareMeasView(true);
    UMeasView* p_merged = m_pLayer->GetMergedView();
    ASSERT_NE(p_merged, nullptr);
    UMeasView* p_m = m_pLayer->FindMatchedMeasView(Id(3));
    ASSERT_NE(p_m, nullptr);
    Finished(p_m, 101, 8);
    // Type 130 is the automatic EF ruler that has to survive; the plain line of type 1 on the same
    // view has to go.
    Finished(p_merged, 102, 130);
    Finished(p_merged, 103, 1);
    m_pLayer->OnImageFrameChanged(Id(3));
    // The merged view loses all but the automatic EF; the M view, which
    // follows no frames, keeps its ruler; the manager says how to redraw.
    EXPECT_EQ(RulersOn(p_merged), 1);
    EXPECT_NE(m_pLayer->OnFindRuler(102), nullptr);
    EXPECT_EQ(RulersOn(p_m), 1);
    // Exactly one message for the frame change. The count must still be 1 after the second change,
    // which runs without the automatic EF and sends none.
    EXPECT_EQ(m_pManager->Of(26622).size(), 1u);
    // Without the automatic EF the M view drops its rulers on a new frame.
    Fake().bEnterAutoEF = false;
    m_pLayer->OnImageFrameChanged(Id(3));
    EXPECT_EQ(RulersOn(p_m), 0);
    EXPECT_EQ(m_pManager->Of(26622).size(), 1u);
}

TEST_F(MeasViewSetTest, ARulersShapesAreCopiedOntoTheRulerBeingPlacedOfTheSameType)
{
    AddImg(1, 0, URect(0, 0, 100, 150));
    AddImg(2, 0, URect(100, 0, 200, 150));
    AddImg(3, 2, URect(200, 0, 300, 150));
    m_pLayer->PrepareMeasView(true);
    UMeasView* p_left = m_pLayer->FindMatchedMeasView(Id(1));
    UMeasView* p_right = m_pLayer->FindMatchedMeasView(Id(2));
    Finished(p_left, 111);
    // The label of the source ruler goes in the third parameter and the target point, packed into
    // one number, in the last. The answer tells whether the shapes were copied.
    const auto copy = [&](int n_label, int x, int y) {
        return m_pLayer->SendSyncMessage(UMeasLayer::s_nLayerId, 26678, static_cast<short>(n_label),
                                         RulerPoint(x, y)) != 0;
    };
    // A ruler in progress on the right view.
    URulerInfo info;
    info.m_nRulerId = 112;
    info.m_eRulerType = static_cast<RULER_TYPE>(1);
    info.m_vecOutputItem = {meas_test::LineTestCalculator::s_nLength};
    m_cursor = UPoint(150, 60);
    ASSERT_TRUE(p_right->CreateRuler(info));
    TakeReports(CalculatorReports(1));
    // The drawer of this ruler records what is done to it, so an empty list proves that a refused
    // copy left it untouched.
    auto* p_dest = dynamic_cast<TestLineRuler*>(p_right->GetActiveRuler());
    ASSERT_NE(p_dest, nullptr);

    // The manager does not allow copying: nothing.
    EXPECT_FALSE(copy(111, 150, 60));
    EXPECT_TRUE(p_dest->Drawer()->vecCalls.empty());
    // The old recorder has to go before the new one takes the same id. Assigning make_unique
    // directly would construct the second while the first still exists.
    m_pManager.reset();
    m_pManager = std::make_unique<meas_test::MeasRecorder>(2471, 1);
    // An unknown label: nothing.
    EXPECT_FALSE(copy(999, 150, 60));
    EXPECT_TRUE(p_dest->Drawer()->vecCalls.empty());
    EXPECT_TRUE(copy(111, 150, 60));
    // The order matters: the shapes are loaded first, then the ruler is taken up again at the
    // target point and moved there.
    EXPECT_EQ(p_dest->Drawer()->vecCalls, (std::vector<std::string>{"load 2", "reactive 150,60", "move 150,60"}));
    EXPECT_FALSE(p_dest->IsCopying());

    // A ruler of another type is refused.
    p_right->RemoveCurRuler();
    info.m_nRulerId = 113;
    info.m_eRulerType = static_cast<RULER_TYPE>(19);
    m_cursor = UPoint(250, 60);
    // Image 3 is a spectrum, so a ruler of type 19 can be placed on it, while source 111 is of
    // type 1.
    UMeasView* p_spectrum = m_pLayer->FindMatchedMeasView(Id(3));
    ASSERT_TRUE(p_spectrum->CreateRuler(info));
    TakeReports(CalculatorReports(19));
    auto* p_other = dynamic_cast<TestLineRuler*>(p_spectrum->GetActiveRuler());
    ASSERT_NE(p_other, nullptr);
    EXPECT_FALSE(copy(111, 250, 60));
    EXPECT_TRUE(p_other->Drawer()->vecCalls.empty());
}

TEST_F(MeasViewSetTest, AVesselQualityAnalysisImageStartsAsATwoDimensionalViewAndTakesItsKind)
{
    // The program's side for this test answers the quality analysis; the
    // layer has not read the image side yet.
    auto* p_qa = new meas_test::FakeQAImgInterface;
    // The image is of type 0, like a plain B image; kind 10 comes from the interface that supplies
    // it.
    p_qa->vecImgs.push_back(meas_test::FakeMeasImgInterface::MakeImg(1, 0));
    p_qa->boundRect = URect(0, 0, 400, 300);
    // In millimetres; divided by 10 it gives the 0.008 centimetres per pixel expected of the view
    // below.
    p_qa->fMMPerPixel = 0.08f;
    // Takes the place of the interface set up by the fixture, and must do so before the layer's
    // first look at the images.
    UMeasImgInterfaceMng::GetInstance()->RegisterImgInterface(p_qa);
    EXPECT_EQ(m_pLayer->GetMeasViewType(Id(1)), 10);
    m_pLayer->PrepareMeasView(true);
    auto* p_view = dynamic_cast<UBMeasView*>(m_pLayer->FindMatchedMeasView(Id(1)));
    ASSERT_NE(p_view, nullptr);
    EXPECT_EQ(static_cast<int>(p_view->GetMeasViewType()), 10);
    // Millimetres per pixel from the analysis, kept in centimetres.
    EXPECT_FLOAT_EQ(p_view->GetDistanceScale(), 0.008f);
    // A second refresh keeps the view: its kind matches the image.
    m_pLayer->PrepareMeasView(true);
    EXPECT_EQ(m_pLayer->FindMatchedMeasView(Id(1)), p_view);
}

TEST_F(MeasViewSetTest, AWideImagesViewIsRefreshedOnlyForANewScaleAndThenLosesItsRulers)
{
    AddImg(1, 3, URect(0, 0, 300, 150));
    Fake().fWideDistanceScale = 0.1f;
    m_pLayer->PrepareMeasView(true);
    UMeasView* p_view = m_pLayer->FindMatchedMeasView(Id(1));
    ASSERT_NE(p_view, nullptr);
    EXPECT_EQ(static_cast<int>(p_view->GetMeasViewType()), 4);
    Finished(p_view, 121);
    m_pLayer->PrepareMeasView(true);
    EXPECT_EQ(RulersOn(p_view), 1);
    // A difference of 5e-7 is taken as no change, so the view is not refreshed and the ruler
    // stays.
    Fake().fWideDistanceScale = 0.1f + 5e-7f;
    m_pLayer->PrepareMeasView(true);
    EXPECT_EQ(RulersOn(p_view), 1);
    // A step of 0.02 is a new scale: the view stays in its slot, takes the value over and drops
    // the ruler measured with the old one.
    Fake().fWideDistanceScale = 0.12f;
    m_pLayer->PrepareMeasView(true);
    EXPECT_EQ(RulersOn(p_view), 0);
    EXPECT_EQ(m_pLayer->FindMatchedMeasView(Id(1)), p_view);
    EXPECT_FLOAT_EQ(dynamic_cast<UBMeasView*>(p_view)->GetDistanceScale(), 0.12f);
}
