#pragma once

// What the measurement view tests stand a view on: a recording port of the
// view, a parent layer that notes the view's requests, and a ruler product
// factory that builds the tests' line ruler with a recording port for the
// ruler types it is given.

#include "RulerTestKit.h"
#include "UChildMessage.h"
#include "UMeasView.h"
#include "UMeasViewUIProxy.h"
#include "URulerFactory.h"
#include "URulerFactoryImpBase.h"

#include <set>
#include <string>
#include <vector>

namespace ruler_test
{
// Draws nothing: keeps the cursor and the view's rectangle, answers the
// measurement region from that rectangle, and notes every cursor shape.
class RecordingMeasViewUIProxy : public UMeasViewUIProxy
{
public:
    URect bound{0, 0, 200, 150};
    UPoint cursor{50, 50};
    bool bCursorIn = true;
    bool bMouseTransparent = false;
    std::vector<std::string> vecCalls;

    bool OnChildRequest(UChildMessage* p_request) override
    {
        if (p_request->Message != 27056)
            return false;
        *meas_test::RulerViewParam<URect>(p_request->LParam) = bound;
        return true;
    }
    const URect& GetViewBound() override { return bound; }
    UPoint GetViewPosi() override { return UPoint(int16_t(bound.Left()), int16_t(bound.Top())); }
    UPoint GetCursorPosi() override { return cursor; }
    bool CursorPosiInView() override { return bCursorIn; }
    bool CursorInView() override { return bCursorIn; }
    void ChangeViewSize(const URect& rect) override
    {
        vecCalls.push_back("size");
        bound = rect;
    }
    void ShowView() override { vecCalls.push_back("show"); }
    void SetViewMouseTransparent(bool b_transparent) override { bMouseTransparent = b_transparent; }
    void SetViewCursorType(ENUMCURSORSTRATEGYTYPE e_type, UOutliner*) override
    {
        vecCalls.push_back("strategy " + std::to_string(int(e_type)));
    }
    void SetViewCursorType(CursorList e_type) override { vecCalls.push_back("cursor " + std::to_string(int(e_type))); }
    CursorList GetViewCursorType() override { return CursorList(0); }
    void PopViewToTop() override { vecCalls.push_back("top"); }
    void PushViewToBottom() override { vecCalls.push_back("bottom"); }
};

// Gives the view a recording port of its own and its kind.
template <typename View>
View* WithRecordingPort(View* p_view, MEAS_VIEW_TYPE e_type, RecordingMeasViewUIProxy** pp_port = nullptr)
{
    auto* p_port = new RecordingMeasViewUIProxy();
    p_view->SetUIProxy(p_port);
    p_port->SetMeasView(p_view);
    p_view->InitMeasViewType(e_type);
    if (pp_port != nullptr)
        *pp_port = p_port;
    return p_view;
}

// The view's parent: notes the child requests that reach it.
class RequestNotingLayer : public UObject
{
public:
    RequestNotingLayer() : UObject(nullptr, 0) {}
    std::vector<ViewRequest> vecRequests;
    long long nHoldCursor = 0;

    void HandleChildRequest(UChildMessage* p_req) override
    {
        vecRequests.push_back({p_req->Message, p_req->WParam, p_req->LParam});
        if (p_req->Message == 26182 && p_req->WParam == 18)
            p_req->Result = nHoldCursor;
    }
};

// Builds TestLineRuler for the listed types; every other type goes to the
// base, which builds nothing.
class LineRulerProduct : public URulerFactoryImpBase
{
public:
    explicit LineRulerProduct(std::set<int> types, int* p_deleted = nullptr)
        : m_types(std::move(types)), m_pDeleted(p_deleted)
    {
    }
    ~LineRulerProduct() override
    {
        if (m_pDeleted != nullptr)
            ++*m_pDeleted;
    }

    meas_test::RecordingRulerUIProxy* pLastPort = nullptr;
    int nPortsMade = 0;
    // A watch for each port made, kept by the product.
    std::vector<std::unique_ptr<meas_test::PortWatch>> watches;

    URulerUIProxy* CreateRulerUIProxy(UMeasView*, const URulerInfo&) override
    {
        ++nPortsMade;
        watches.push_back(std::make_unique<meas_test::PortWatch>());
        pLastPort = new meas_test::RecordingRulerUIProxy(watches.back().get());
        return pLastPort;
    }
    URuler* CreateRawRuler(UMeasView* p_view, const URulerInfo& info, URulerUIProxy* p_port) override
    {
        if (m_types.count(int(info.m_eRulerType)) == 0)
            return URulerFactoryImpBase::CreateRawRuler(p_view, info, p_port);
        return new TestLineRuler(p_view, info, p_port);
    }

private:
    std::set<int> m_types;
    int* m_pDeleted;
};

// Puts the ruler factory's product back for the scope.
class ScopedRulerProduct
{
public:
    explicit ScopedRulerProduct(URulerFactoryImpBase* p_product) { URulerFactory::Instance()->SetProductFactory(p_product); }
    ~ScopedRulerProduct() { URulerFactory::Instance()->SetProductFactory(nullptr); }
    ScopedRulerProduct(const ScopedRulerProduct&) = delete;
    ScopedRulerProduct& operator=(const ScopedRulerProduct&) = delete;
};

// A B view under the noting layer, with its recording port, and the line
// product for types 1 and 22.
class MeasViewTest : public RulerTest
{
protected:
    void SetUp() override
    {
        RulerTest::SetUp();
        m_pProduct = new LineRulerProduct({1, 22, 30, 33, 91, 93});
        m_pScopedProduct = std::make_unique<ScopedRulerProduct>(m_pProduct);
        m_pParent = std::make_unique<RequestNotingLayer>();
        m_pMeasView = MakeView(m_pParent.get(), MEAS_VIEW_B, &m_pViewPort);
    }
    void TearDown() override
    {
        m_pParent.reset();
        m_pScopedProduct.reset();
        RulerTest::TearDown();
    }

    static UMeasView* MakeView(UObject* p_parent, MEAS_VIEW_TYPE e_type, RecordingMeasViewUIProxy** pp_port)
    {
        return WithRecordingPort(
            new UMeasView(p_parent, 0, 0, 0, 200, 150, meas_test::FakeMeasImgInterface::MakeImg(7, 0).id), e_type,
            pp_port);
    }

    // A line ruler through the view, with the calculator factory's report
    // for a type without a calculator taken.
    URuler* Start(UMeasView* p_view, int n_id, RULER_TYPE e_type = static_cast<RULER_TYPE>(1))
    {
        URulerInfo info = m_info;
        info.m_nRulerId = n_id;
        info.m_eRulerType = e_type;
        const bool b_made = p_view->CreateRuler(info);
        EXPECT_TRUE(b_made);
        TakeReports(CalculatorReports(e_type));
        return b_made ? p_view->GetActiveRuler() : nullptr;
    }
    void TakeReports(const std::vector<std::string>& expected)
    {
        EXPECT_EQ(m_pAsserts->Reported(), expected);
        m_pAsserts->Clear();
    }
    void ViewClick(UMeasView* p_view, int x, int y)
    {
        UMessage msg = RulerMouse(x, y);
        p_view->OnMouseLBDown(&msg);
    }
    // A finished line from (x, y) to (x + 30, y + 20).
    URuler* Finished(UMeasView* p_view, int n_id, int x, int y)
    {
        URuler* p_ruler = Start(p_view, n_id);
        ViewClick(p_view, x, y);
        ViewClick(p_view, x + 30, y + 20);
        EXPECT_TRUE(p_ruler != nullptr && p_ruler->IsFinished());
        return p_ruler;
    }

    LineRulerProduct* m_pProduct = nullptr;
    std::unique_ptr<ScopedRulerProduct> m_pScopedProduct;
    std::unique_ptr<RequestNotingLayer> m_pParent;
    UMeasView* m_pMeasView = nullptr;
    RecordingMeasViewUIProxy* m_pViewPort = nullptr;
};
} // namespace ruler_test
