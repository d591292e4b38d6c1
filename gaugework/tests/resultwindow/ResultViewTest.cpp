// The result view: layout kinds, position keys, saving and restoring the
// window position, the back application, preset previews and the factory.

#include "ResultWindowFixture.h"
#include "ScopedScreenSizes.h"

#include "UAssignedResultWindow.h"
#include "UGraphGroup.h"
#include "UGraphResultWindow.h"
#include "UMeasFactoryImp.h"
#include "UMeasLayer.h"
#include "UMeasLayerUIProxy.h"
#include "UMessage.h"
#include "UResultViewImp.h"
#include "UResultWndFontSizeParam.h"

using namespace result_window_test;

namespace
{
// Drives a result view, registered under id 2476, mostly by synchronous messages, and checks the
// positions, colours and presets it holds and what it writes to the accessor. Images and stored
// values are prepared before the view is made, because it reads the stored positions when it is
// created. The view makes its windows later, in ShowWindows or when a message needs them. Saving
// goes to the accessor, whose list of written records shows what was stored.
class ResultViewTest : public ResultWindowTest
{
protected:
    void TearDown() override
    {
        // The view goes before the base fixture is torn down, because its destructor still
        // withdraws its proxy from the accessor.
        m_pView.reset();
        ResultWindowTest::TearDown();
    }
    UResultViewImp* MakeView(bool b_back = false)
    {
        // The new view is built before the assignment destroys the old one, so for a moment both
        // would hold id 2476. A test that needs a second view resets m_pView first.
        m_pView = std::make_unique<UResultViewImp>(nullptr, 2476, 0, 0, b_back);
        return m_pView.get();
    }
    // The call is synchronous, so a pointer passed in n_lparam may refer to the caller's locals.
    long long Send(int n_msg, short n_wparam = 0, long long n_lparam = 0)
    {
        UObject sender(nullptr, 0);
        return sender.SendSyncMessage(2476, n_msg, n_wparam, n_lparam);
    }
    // Replaces the image list, numbering the images from 1. The first number of the layout pair is
    // stored as columns, the second as rows.
    void SetImages(const std::vector<int>& types, int n_first, int n_second)
    {
        m_pImg->vecImgs.clear();
        for (size_t i = 0; i < types.size(); ++i)
            m_pImg->vecImgs.push_back(meas_test::FakeMeasImgInterface::MakeImg(static_cast<int>(i + 1), types[i]));
        m_pImg->nLayoutCols = n_first;
        m_pImg->nLayoutRows = n_second;
    }

    std::unique_ptr<UResultViewImp> m_pView;
};

TEST_F(ResultViewTest, LayoutKindFollowsTheLayoutPairAndTheImageTypes)
{
    // In a 1 x 1 layout the images decide: two of one type give 4, differing types give 5, and one
    // or none gives 0. Otherwise the pair decides: 1 x 2 gives 4, 2 x 1 gives 5, 2 x 2 gives 8,
    // and pairs such as 3 x 1 or 0 x 0 give 0.
    struct Case
    {
        int first, second;
        std::vector<int> types;
        int kind;
    } cases[] = {
        {1, 1, {0, 0}, 4}, {1, 1, {0, 2}, 5}, {1, 1, {0}, 0},    {1, 1, {}, 0},      {1, 2, {0}, 4},
        {2, 1, {0, 0}, 5}, {2, 2, {0}, 8},    {3, 1, {0, 2}, 0}, {0, 0, {0, 2}, 0}, {1, 1, {2, 2, 0}, 5},
    };
    for (const Case& c : cases)
    {
        SetImages(c.types, c.first, c.second);
        EXPECT_EQ(UResultViewImp::ComputeLayoutKind(), c.kind) << c.first << "x" << c.second << " of " << c.types.size();
    }
    // With no interface registered the layout kind is 0 and the lack is reported. The fixture's
    // pointer is cleared along with it, and a new interface is registered before the test ends.
    UMeasImgInterfaceMng::GetInstance()->RegisterImgInterface(nullptr);
    m_pImg = nullptr;
    EXPECT_EQ(UResultViewImp::ComputeLayoutKind(), 0);
    TakeReports({"p_img_interface"});
    m_pImg = new DualModeImgInterface();
    UMeasImgInterfaceMng::GetInstance()->RegisterImgInterface(m_pImg);
}

TEST_F(ResultViewTest, PositionKeysFollowTheDualModeAndTheWindowKind)
{
    // Window kind 1 gets the first key of a pair and any other tested kind the second, so kind 0
    // in a vertical layout gives 204. When both directions are set, vertical wins.
    struct Case
    {
        bool vertical, horizontal;
        int kind, key;
    } cases[] = {
        {false, false, 1, 200}, {false, false, 2, 201}, {true, false, 1, 202}, {true, false, 2, 204},
        {false, true, 1, 203},  {false, true, 2, 205},  {true, true, 1, 202},  {true, true, 0, 204},
    };
    for (const Case& c : cases)
    {
        m_pImg->bVertical = c.vertical;
        m_pImg->bHorizontal = c.horizontal;
        EXPECT_EQ(UResultViewImp::PositionKey(c.kind), c.key) << c.vertical << c.horizontal << c.kind;
    }
}

TEST_F(ResultViewTest, PositionsAreReadAtCreationAndSavedPerLayoutOrElastographyKey)
{
    // A 2 x 2 layout is kind 8, so the position stored under 8 becomes the current one.
    SetImages({0}, 2, 2);
    m_pAccessor->mapPositions[8] = {120, 40};
    m_pAccessor->mapPositions[203] = {7, 9};
    UResultViewImp* p_view = MakeView();
    EXPECT_EQ(p_view->GetLayoutKind(), 8);
    EXPECT_EQ(p_view->GetCurrentPosition(), UPoint(120, 40));
    EXPECT_EQ(*p_view->GetKeyPosition(203), UPoint(7, 9));
    // A key the accessor has no position for reads as (0, 0), while 206 is not a position key at
    // all and gives null.
    EXPECT_EQ(*p_view->GetKeyPosition(200), UPoint(0, 0));
    EXPECT_EQ(p_view->GetKeyPosition(206), nullptr);

    // With LParam 0 the plain position is saved under the layout kind.
    Send(26344, 0, 0);
    ASSERT_EQ(m_pAccessor->vecWritten.size(), 1u);
    EXPECT_EQ(m_pAccessor->vecWritten[0].ImageMode, 8);
    EXPECT_EQ(m_pAccessor->vecWritten[0].Left, 120);
    EXPECT_EQ(m_pAccessor->vecWritten[0].Top, 40);

    // In elastography a kind goes under its dual-mode key.
    m_pImg->bElastoOn = true;
    m_pImg->bHorizontal = true;
    UPoint moved(-30, 55);
    // WParam carries the window kind and LParam the point. This changes only the position the view
    // holds; the accessor gets it with the save message that follows.
    Send(26326, 1, reinterpret_cast<long long>(&moved));
    EXPECT_EQ(*p_view->GetKeyPosition(203), moved);
    // LParam 1 names window kind 1, which in a horizontal layout is key 203.
    Send(26344, 0, 1);
    ASSERT_EQ(m_pAccessor->vecWritten.size(), 2u);
    EXPECT_EQ(m_pAccessor->vecWritten[1].ImageMode, 203);
    EXPECT_EQ(m_pAccessor->vecWritten[1].Left, -30);
    EXPECT_EQ(m_pAccessor->vecWritten[1].Top, 55);
    // Window kind 0 is the plain position.
    Send(26326, 0, reinterpret_cast<long long>(&moved));
    EXPECT_EQ(p_view->GetCurrentPosition(), moved);

    // A null point is reported and not followed.
    Send(26326, 1, 0);
    TakeReports({"p_posi"});
}

TEST_F(ResultViewTest, WithoutAnAccessorPositionsAreZeroAndNothingIsWritten)
{
    UMeasPresetInfoAccessorMng::Instance()->RegisterAccessor(nullptr);
    m_pAccessor = nullptr;
    SetImages({0}, 1, 2);
    UResultViewImp* p_view = MakeView();
    EXPECT_EQ(p_view->GetCurrentPosition(), UPoint(0, 0));
    p_view->ShowWindows();
    // With no accessor to supply a scope, the window may move over the whole 800 by 600 area.
    EXPECT_EQ(p_view->GetResultWindow()->GetMovingScope(), URect(0, 0, 800, 600));
    Send(26344, 0, 0);
    m_pAccessor = new ResultWindowAccessor();
    UMeasPresetInfoAccessorMng::Instance()->RegisterAccessor(m_pAccessor);
    EXPECT_TRUE(m_pAccessor->vecWritten.empty());
}

TEST_F(ResultViewTest, RestoringAPositionMovesTheWindowUnlessItIsZero)
{
    SetImages({0}, 1, 2);
    UResultViewImp* p_view = MakeView();
    p_view->ShowWindows();
    // The record holds kind, x and y. At position (0, 0) the whole record is ignored, its kind
    // too, so the view stays at kind 4 from the 1 x 2 layout; a null record changes nothing
    // either.
    int32_t zero[3] = {8, 0, 0};
    Send(26345, 0, reinterpret_cast<long long>(zero));
    EXPECT_EQ(p_view->GetLayoutKind(), 4);
    Send(26345, 0, 0);
    int32_t record[3] = {5, 300, 0x10064}; // y taken as 16 bits: 100
    Send(26345, 0, reinterpret_cast<long long>(record));
    EXPECT_EQ(p_view->GetLayoutKind(), 5);
    EXPECT_EQ(p_view->GetCurrentPosition(), UPoint(300, 100));
    UPoint corner;
    // The window's own corner is read too, since the view could hold the new position without
    // having moved the window.
    p_view->GetResultWindow()->GetTopLeft(corner);
    EXPECT_EQ(corner, UPoint(300, 100));
    int32_t kind = -1;
    // The query answers 1 and writes the kind through the pointer.
    EXPECT_EQ(Send(26341, 0, reinterpret_cast<long long>(&kind)), 1);
    EXPECT_EQ(kind, 5);
}

// A null target of the layout-kind query is not written through.
TEST_F(ResultViewTest, LayoutKindQueryWithANullTargetAnswersZero)
{
    UResultViewImp* p_view = MakeView();
    EXPECT_EQ(Send(26341, 0, 0), 0);
    int32_t kind = -1;
    EXPECT_EQ(Send(26341, 0, reinterpret_cast<long long>(&kind)), 0); // no window yet
    EXPECT_EQ(kind, -1);
    // Once there is a window, a null target alone still makes the answer 0, so both are needed for
    // a 1.
    p_view->ShowWindows();
    EXPECT_EQ(Send(26341, 0, 0), 0);
}

TEST_F(ResultViewTest, BackApplicationIsBlackAlwaysExpandedAndSavesNothing)
{
    // The stored state is collapsed and the colour type is set, so a view that took up either
    // would show it here.
    UMeasParamMng::GetInstance()->SetResultWinState(false);
    m_pAccessor->nBackColourType = 1;
    UResultViewImp* p_view = MakeView(true);
    p_view->ShowWindows();
    EXPECT_EQ(p_view->GetBackColour(), 0u);
    EXPECT_EQ(Send(26342, 0, 0), 0);
    EXPECT_TRUE(p_view->GetResultWindow()->IsExpanded());
    EXPECT_EQ(static_cast<uint32_t>(p_view->GetResultWindow()->GetBgColor()), 0u);
    Send(26344, 0, 0);
    EXPECT_TRUE(m_pAccessor->vecWritten.empty());

    // A normal application takes the colour type and the stored state.
    m_pView.reset();
    UResultViewImp* p_normal = MakeView(false);
    p_normal->ShowWindows();
    EXPECT_EQ(p_normal->GetBackColour(), 0x232323u);
    EXPECT_FALSE(p_normal->GetResultWindow()->IsExpanded());
    EXPECT_EQ(p_normal->GetGraphResultWindow()->GetSubWindowColour(), 0x232323u);
}

TEST_F(ResultViewTest, ANarrowScopeIsWidenedToTheScreenKeepingItsCorner)
{
    ScopedScreenSizes sizes(1024, 768);
    m_pAccessor->bScopeSet = true;
    // The 40 in third place is too narrow, so the third and fourth values become 1024 and 768,
    // while the corner (40, 30) stays.
    m_pAccessor->scope = URect(40, 30, 40, 500);
    UResultViewImp* p_view = MakeView();
    p_view->ShowWindows();
    EXPECT_EQ(p_view->GetResultWindow()->GetMovingScope(), URect(40, 30, 1024, 768));
    m_pAccessor->scope = URect(10, 20, 300, 400);
    // A scope changed in the accessor takes effect with this message; a wide enough one is taken
    // as it stands.
    Send(26321, 0, 0);
    EXPECT_EQ(p_view->GetResultWindow()->GetMovingScope(), URect(10, 20, 300, 400));
}

TEST_F(ResultViewTest, PreviewsSaveTheValuesInForceAndARestoreGoesBackOne)
{
    UResultViewImp* p_view = MakeView();
    EXPECT_EQ(m_pAccessor->pProxy, static_cast<UMeasPresetInfoProxy*>(p_view));
    // A copy, so that it still holds the starting values after the previews.
    const UResultWindowPresetValues start = p_view->GetCurrentPreset();
    EXPECT_EQ(start.nFontSizeConfig, 2);
    EXPECT_EQ(start.nRowHeight, 20);
    EXPECT_EQ(start.nActiveColor, 0xFFFF00u);

    UResultWndFontSizeParam first{3, 18, 20, 4, 30};
    UResultWndFontSizeParam second{4, 22, 24, 5, 34};
    // A preview first puts the values in force into the backup and then applies its own.
    Send(26330, 0, reinterpret_cast<long long>(&first));
    EXPECT_EQ(p_view->GetBackupPreset(), start);
    EXPECT_EQ(p_view->GetRstWinFontSizeConfig(), 3);
    // The backup holds one set only: this preview replaces the starting values in it with those of
    // the first preview.
    Send(26330, 0, reinterpret_cast<long long>(&second));
    int32_t n_row = 0;
    EXPECT_TRUE(p_view->GetRstWinRowHeight(n_row));
    EXPECT_EQ(n_row, 34);
    EXPECT_EQ(p_view->GetRstWinActiveColor(), 0xFFFF00u); // colours stay

    // The restore goes back to what the second preview replaced.
    Send(26330, 0, 0);
    EXPECT_EQ(p_view->GetRstWinFontSizeConfig(), 3);
    EXPECT_TRUE(p_view->GetRstWinRowHeight(n_row));
    EXPECT_EQ(n_row, 30);
    EXPECT_EQ(p_view->GetBackupPreset(), UResultWindowPresetValues::Empty());
    // A second restore has nothing left.
    Send(26330, 0, 0);
    EXPECT_EQ(p_view->GetRstWinFontSizeConfig(), 3);

    // The page's refresh reads the accessor again.
    m_pAccessor->nRowHeight = 0;
    Send(26329, 1, 0);
    // A stored row height of 0 counts as not set: the answer is false, and 0 is still written to
    // the target.
    EXPECT_FALSE(p_view->GetRstWinRowHeight(n_row));
    EXPECT_EQ(n_row, 0);
    EXPECT_EQ(p_view->GetRstWinFontSizeConfig(), 2);
}

TEST_F(ResultViewTest, DestructionWithdrawsTheProxyAndDeletesTheWindow)
{
    UResultViewImp* p_view = MakeView();
    p_view->ShowWindows();
    // The result window is registered under 2477 while it exists, so a lookup that finds nothing
    // shows that it was deleted.
    ASSERT_NE(UObject::GetDestObj(2477), nullptr);
    m_pView.reset();
    EXPECT_EQ(m_pAccessor->pProxy, nullptr);
    EXPECT_EQ(UObject::GetDestObj(2477), nullptr);
}

TEST_F(ResultViewTest, AWindowThatGoesIsForgottenAndMadeAgain)
{
    UResultViewImp* p_view = MakeView();
    p_view->ShowWindows();
    UObject sender(nullptr, 0);
    // The window itself gets the message, and the view must drop its pointer to it.
    sender.SendSyncMessage(2477, 26245, 0, 0);
    EXPECT_EQ(p_view->GetResultWindow(), nullptr);
    // The view makes a new window to handle this message. That window has the default back colour,
    // not the 0x123456 sent along.
    Send(26342, 1, 0x123456);
    ASSERT_NE(p_view->GetResultWindow(), nullptr);
    EXPECT_EQ(static_cast<uint32_t>(p_view->GetResultWindow()->GetBgColor()), UResultViewImp::s_nDefaultBackColour);
}

TEST_F(ResultViewTest, CopyAndCollectReachTheWindowsGroups)
{
    UResultViewImp* p_view = MakeView();
    p_view->ShowWindows();
    Publish(Group(7, 2));
    Publish(Group(9, 1));
    // The list starts with an id of its own to show that collecting adds to it and does not clear
    // it.
    std::vector<int32_t> ids{3};
    p_view->CollectGroupIds(ids, false);
    EXPECT_EQ(ids, (std::vector<int32_t>{3, 7, 9}));
    UMeasResultGroup copy;
    // The target names the wanted group by its id; the view fills in the rest.
    copy.m_nGroupId = 7;
    UMessage msg{};
    msg.Message = 26339;
    msg.LParam = reinterpret_cast<long long>(&copy);
    p_view->OnCopyResult(&msg);
    EXPECT_EQ(copy.m_vecItem.size(), 2u);
    EXPECT_EQ(copy.m_nMeasId, 500);

    p_view->GetGraphResultWindow()->GetGroup(1).m_nGroupId = 44;
    UMeasGraphResultGroup graph;
    graph.m_nGroupId = 44;
    graph.m_nMeasId = 0;
    p_view->GetGraphResultWindow()->GetGroup(1).m_nMeasId = 61;
    // WParam 1 turns the copy request to the graph window; the zeroed message above asked for the
    // ordinary results.
    msg.WParam = 1;
    msg.LParam = reinterpret_cast<long long>(&graph);
    p_view->OnCopyResult(&msg);
    EXPECT_EQ(graph.m_nMeasId, 61);
    std::vector<int32_t> graph_ids;
    p_view->CollectGroupIds(graph_ids, true);
    // The graph window's other group was not filled, and its id 0 is listed as well.
    EXPECT_EQ(graph_ids, (std::vector<int32_t>{0, 44}));
}

// A layer port whose graphics the result view hangs below.
class PortGroup : public UGraphGroup, public UMeasLayerUIProxy
{
public:
    // The port is a graph group as well as a proxy, so it can be the view's parent; the proxy
    // methods are empty because only creation is tested.
    PortGroup() : UGraphGroup(nullptr, 0, 0, 0) {}
    bool OnChildRequest(UChildMessage*) override { return false; }
    UPoint GetCurCursorPoint() override { return UPoint(0, 0); }
    void PopLayerToTop() override {}
    void PushLayerToBottom() override {}
    void ReAllocateMouse() override {}
};

TEST_F(ResultViewTest, TheFactoryParentsTheViewToTheLayersPort)
{
    UMeasFactoryImp factory;
    UMeasLayer layer(nullptr, 0);
    PortGroup port;
    layer.SetUIProxy(&port);
    UResultView* p_result = factory.CreateResultView(&layer, 2476, 0, 0, false);
    auto* p_imp = dynamic_cast<UResultViewImp*>(p_result);
    ASSERT_NE(p_imp, nullptr);
    // The parent is stored as a UObject, and the port has more than one base, so both sides are
    // compared as that type.
    EXPECT_EQ(p_imp->Parent(), static_cast<UObject*>(&port));
    EXPECT_EQ(p_imp->GetId(), 2476);
    // The view is deleted while its parent, the port, still exists.
    delete p_result;

    // A layer without a proxy still yields a view, only with no parent, and the last argument
    // makes it a back application.
    UMeasLayer bare(nullptr, 0);
    UResultView* p_orphan = factory.CreateResultView(&bare, 2476, 0, 0, true);
    ASSERT_NE(p_orphan, nullptr);
    EXPECT_EQ(dynamic_cast<UResultViewImp*>(p_orphan)->Parent(), nullptr);
    EXPECT_TRUE(dynamic_cast<UResultViewImp*>(p_orphan)->IsBackApplication());
    delete p_orphan;
    // The port is declared after the layer and so is destroyed before it; clearing the proxy keeps
    // the layer from holding a pointer to a port that is gone.
    layer.SetUIProxy(nullptr);
}
} // namespace
