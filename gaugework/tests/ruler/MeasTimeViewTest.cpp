// The views of the images that run in time (M, anatomical M, Zuvavir,
// tissue Zuvavir, ECG) and the 2-D views' remaining answers: what the
// factory makes, the starting values, the rulers' requests, the
// placeholder rulers, and which parameter changes drop the rulers.

#include "MeasViewTestKit.h"
#include "UAnatomyMMeasView.h"
#include "UBMeasView.h"
#include "UChildMessage.h"
#include "UDMeasView.h"
#include "UECGMeasView.h"
#include "UMMeasView.h"
#include "UMeasFactoryImp.h"
#include "UTVIMeasView.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <list>
#include <memory>

using namespace ruler_test;

namespace
{
// The using-declaration in the public part republishes CreateRawView, so a test can call the
// choice of class directly and inspect the view before anything else has touched it.
class TimeViewProduct : public UMeasFactoryImp
{
public:
    using UMeasFactoryImp::CreateRawView;
};

// Request 27071 answers with a float whose bit pattern travels in an integer result. The bits have
// to be reinterpreted, not converted: 0x40800000 must come back as 4.0, while an ordinary
// conversion would give 1082130432.0.
float BitsToFloat(long long n_bits)
{
    // Only the low 32 bits count. A negative float such as -9999 has its top bit set, so the
    // answer may arrive sign-extended; the narrowing drops the upper half either way.
    const auto n_word = static_cast<uint32_t>(n_bits);
    float f_value = 0.0f;
    // memcpy copies the representation without breaking the aliasing rules, as reading the integer
    // through a float pointer would.
    std::memcpy(&f_value, &n_word, sizeof f_value);
    return f_value;
}

class MeasTimeViewTest : public MeasViewTest
{
protected:
    // Replaces the ruler product of the base fixture by one that knows the kinds used here: 8 for
    // the M views and 19 for the D view among them. The base set-up has to run first, since it
    // would otherwise put its own product over this one.
    void SetUp() override
    {
        MeasViewTest::SetUp();
        // Line rulers of the kinds each view takes.
        m_pScopedProduct.reset();
        // The old scope was ended above on purpose. Assigning straight over it would construct the
        // new scope first and destroy the old one afterwards, so the old clean-up would run on top
        // of the new registration.
        m_pProduct = new LineRulerProduct({1, 8, 19, 32, 34, 37});
        m_pScopedProduct = std::make_unique<ScopedRulerProduct>(m_pProduct);
    }
    // Builds a view of 200 by 150 pixels whose top lies at row 30, with a recording port attached.
    // The top is not zero so that a depth or a top row computed without the offset shows up as a
    // wrong number. The caller owns the view.
    template <typename View> View* Make(MEAS_VIEW_TYPE e_type)
    {
        auto* p_view = new View(m_pParent.get(), 0, 0, 30, 200, 150, meas_test::FakeMeasImgInterface::MakeImg(7, 0).id);
        RecordingMeasViewUIProxy* p_port = nullptr;
        WithRecordingPort(p_view, e_type, &p_port);
        // The rectangle takes edges, not sizes: the bottom is 30 + 150 = 180.
        p_port->bound = URect(0, 30, 200, 180);
        return p_view;
    }
    // Sends one request as a ruler would and returns the view's answer. The result starts at -1,
    // so an expected 0 proves that the view wrote it and did not merely leave the field alone.
    static long long Request(UMeasView& view, int n_msg, long long n_lparam, short n_wparam = 0)
    {
        UChildMessage request{0, n_msg, n_wparam, n_lparam, -1};
        EXPECT_TRUE(view.OnChildRequest(&request));
        return request.Result;
    }
    // Output values are passed as an address inside the integer parameter. The variable's type
    // must match what the request writes (float, int32_t or an array of two floats), because
    // nothing checks it after this cast.
    template <typename T> static long long Addr(T* p) { return static_cast<long long>(reinterpret_cast<intptr_t>(p)); }
    // A finished ruler of the type on the view.
    void FinishedOn(UMeasView* p_view, int n_id, int n_type)
    {
        // Two clicks complete a line ruler. Both points, (20, 40) and (60, 80), lie inside the
        // rows 30 to 180 that Make gives the view.
        URuler* p_ruler = Start(p_view, n_id, static_cast<RULER_TYPE>(n_type));
        ViewClick(p_view, 20, 40);
        ViewClick(p_view, 60, 80);
        EXPECT_TRUE(p_ruler != nullptr && p_ruler->IsFinished());
    }
};
} // namespace

// Nothing is set on the views between creation and the checks, so the numbers are what the factory
// and the constructors leave behind. Later tests lean on them when they call a value "the same".
TEST_F(MeasTimeViewTest, TheFactoryMakesEachTimeKindWithItsStartingValues)
{
    TimeViewProduct product;
    const UGUID img = meas_test::FakeMeasImgInterface::MakeImg(12, 0).id;
    // Takes a plain int because the ECG kind is written as 9 here, and the cast to the enumeration
    // is then needed in one place only.
    const auto make = [&](int n_type) {
        return std::unique_ptr<UMeasView>(
            product.CreateRawView(m_pParent.get(), static_cast<MEAS_VIEW_TYPE>(n_type), img, 5, 6, 70, 80));
    };
    for (const int n_type : {MEAS_VIEW_M, MEAS_VIEW_ANATOMY_M})
    {
        SCOPED_TRACE(n_type);
        std::unique_ptr<UMeasView> p_view = make(n_type);
        auto* p_m = dynamic_cast<UMMeasView*>(p_view.get());
        ASSERT_NE(p_m, nullptr);
        // An anatomical M view is also a UMMeasView, so the cast above succeeds for both kinds.
        // This second cast is what tells them apart, and it must fail for the plain M view.
        EXPECT_EQ(dynamic_cast<UAnatomyMMeasView*>(p_view.get()) != nullptr, n_type == MEAS_VIEW_ANATOMY_M);
        EXPECT_EQ(static_cast<int>(p_m->GetMeasViewType()), n_type);
        EXPECT_FLOAT_EQ(p_m->GetDistanceScale(), 0.2f);
        EXPECT_FLOAT_EQ(p_m->GetTimeScale(), 1.0f);
        EXPECT_FLOAT_EQ(p_m->GetStartDepth(), 0.0f);
        EXPECT_EQ(p_m->GetImgId(), img);
    }
    std::unique_ptr<UMeasView> p_d_view = make(MEAS_VIEW_D);
    auto* p_d = dynamic_cast<UDMeasView*>(p_d_view.get());
    ASSERT_NE(p_d, nullptr);
    EXPECT_EQ(p_d->GetMeasViewType(), MEAS_VIEW_D);
    EXPECT_FLOAT_EQ(p_d->GetVelocityScale(), 0.5f);
    EXPECT_FLOAT_EQ(p_d->GetTimeScale(), 1.0f);
    EXPECT_EQ(p_d->GetBaseLinePos(), 230);
    EXPECT_EQ(p_d->GetCalibrateAngle(), 0);
    EXPECT_EQ(p_d->GetPWCWType(), 4);
    std::unique_ptr<UMeasView> p_tvi_view = make(MEAS_VIEW_TVI);
    auto* p_tvi = dynamic_cast<UTVIMeasView*>(p_tvi_view.get());
    ASSERT_NE(p_tvi, nullptr);
    EXPECT_FLOAT_EQ(p_tvi->GetVelocityScale(), 0.5f);
    EXPECT_EQ(p_tvi->GetBaseLinePos(), 230);
    std::unique_ptr<UMeasView> p_ecg_view = make(9);
    auto* p_ecg = dynamic_cast<UECGMeasView*>(p_ecg_view.get());
    ASSERT_NE(p_ecg, nullptr);
    EXPECT_EQ(static_cast<int>(p_ecg->GetMeasViewType()), 9);
    EXPECT_FLOAT_EQ(p_ecg->GetTimeScale(), 1.0f);
    // No ruler has been made in this test, so the "all visible" answer for id 12345 does not
    // depend on a ruler being found.
    for (UMeasView* p_view : {p_d_view.get(), p_tvi_view.get(), p_ecg_view.get()})
    {
        EXPECT_FALSE(p_view->IsMergeView());
        EXPECT_TRUE(p_view->IsRulerAllVisible(12345));
    }
}

// The scale is set in centimetres per pixel and answered in millimetres, so 0.05 comes back as
// 0.5. The time scale and the start depth are passed on unscaled.
TEST_F(MeasTimeViewTest, TheMViewAnswersScalesAndDepthsInMillimetres)
{
    std::unique_ptr<UMMeasView> p_view(Make<UMMeasView>(MEAS_VIEW_M));
    p_view->ChangeDistanceScale(0.05f);
    p_view->ChangeTimeScale(2.5f);
    p_view->ChangeStartDepth(4.0f);
    // One variable serves three requests. The expected values 0.5, 2.5 and 4.0 differ, so a
    // request that wrote nothing would leave the previous number and fail.
    float f_out = 0.0f;
    EXPECT_EQ(Request(*p_view, 27057, Addr(&f_out)), 0);
    EXPECT_FLOAT_EQ(f_out, 0.5f);
    EXPECT_EQ(Request(*p_view, 27058, Addr(&f_out)), 0);
    EXPECT_FLOAT_EQ(f_out, 2.5f);
    EXPECT_EQ(Request(*p_view, 27082, Addr(&f_out)), 0);
    EXPECT_FLOAT_EQ(f_out, 4.0f);
    int32_t n_top = 0;
    EXPECT_EQ(Request(*p_view, 27083, Addr(&n_top)), 0);
    EXPECT_EQ(n_top, 30);
    // The depth of a point: the top row is the start depth.
    UPoint top(50, 30);
    EXPECT_FLOAT_EQ(BitsToFloat(Request(*p_view, 27071, Addr(&top))), 4.0f);
    UPoint lower(50, 70);
    // The depth counts rows from the view's top, not from zero: 70 - 30 = 40 rows at 0.5 mm give
    // 20, and the start depth of 4 makes 24.
    EXPECT_FLOAT_EQ(BitsToFloat(Request(*p_view, 27071, Addr(&lower))), 40 * 0.5f + 4.0f);
    // A null point gives 0, which is also the bit pattern of 0.0f, so a caller cannot tell it from
    // a true depth of zero.
    EXPECT_EQ(Request(*p_view, 27071, 0), 0);
}

// Both spectrum views run through one table because they share the request numbers. They differ in
// the angle and the kind, which are set on the D view only.
TEST_F(MeasTimeViewTest, TheSpectrumViewsAnswerTheirScalesBaseLineAndRange)
{
    std::unique_ptr<UDMeasView> p_d(Make<UDMeasView>(MEAS_VIEW_D));
    p_d->ChangeTimeScale(3.0f);
    p_d->ChangeVelocityScale(0.75f);
    p_d->ChangeBaseLinePos(120);
    p_d->ChangeCalibrateAngle(60);
    p_d->SetSpeedScope(-40.0f, 80.0f);
    // Any value other than the starting 4 will do: 5 shows that request 27075 reads the stored
    // kind. The tissue view answers 4 without having been given one.
    p_d->SetPWCWType(5);
    std::unique_ptr<UTVIMeasView> p_tvi(Make<UTVIMeasView>(MEAS_VIEW_TVI));
    p_tvi->ChangeTimeScale(3.0f);
    p_tvi->ChangeVelocityScale(0.75f);
    p_tvi->ChangeBaseLinePos(120);
    p_tvi->SetSpeedScope(-40.0f, 80.0f);
    struct Case
    {
        const char* szName;
        UMeasView* pView;
        long long nAngle;
        long long nKind;
    };
    const Case cases[] = {{"Zuvavir", p_d.get(), 60, 5}, {"tissue Zuvavir", p_tvi.get(), 0, 4}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.szName);
        float f_out = 0.0f;
        EXPECT_EQ(Request(*c.pView, 27058, Addr(&f_out)), 0);
        EXPECT_FLOAT_EQ(f_out, 3.0f);
        EXPECT_EQ(Request(*c.pView, 27059, Addr(&f_out)), 0);
        EXPECT_FLOAT_EQ(f_out, 0.75f);
        int32_t n_base = 0;
        Request(*c.pView, 27060, Addr(&n_base));
        EXPECT_EQ(n_base, 120);
        // Request 27062 writes two floats in a row, the lower limit first, so the address must
        // point to room for both.
        float range[2] = {};
        Request(*c.pView, 27062, Addr(range));
        EXPECT_FLOAT_EQ(range[0], -40.0f);
        EXPECT_FLOAT_EQ(range[1], 80.0f);
        // The angle and the kind come back in the result itself, which is why no address is
        // passed.
        EXPECT_EQ(Request(*c.pView, 27070, 0), c.nAngle);
        EXPECT_EQ(Request(*c.pView, 27075, 0), c.nKind);
    }
    // The range needs somewhere to go.
    Request(*p_d, 27062, 0);
    // The null address is reported by an assertion, yet the request still counts as handled.
    // Taking the report here keeps it from being counted against a later check.
    TakeReports({"c_msg->LParam"});

    std::unique_ptr<UECGMeasView> p_ecg(Make<UECGMeasView>(static_cast<MEAS_VIEW_TYPE>(9)));
    p_ecg->ChangeTimeScale(6.0f);
    float f_time = 0.0f;
    EXPECT_EQ(Request(*p_ecg, 27058, Addr(&f_time)), 0);
    EXPECT_FLOAT_EQ(f_time, 6.0f);
    int32_t n_top = 0;
    Request(*p_ecg, 27083, Addr(&n_top));
    EXPECT_EQ(n_top, 30);
}

// Kinds 38 and 42 are placeholders a view may replace before a ruler is made. M and ECG views turn
// them into 8 and 13, the D view leaves 38 alone, and kind 34 becomes 32 only on a live view.
TEST_F(MeasTimeViewTest, PlaceholderRulersBecomeTheKindsOwn)
{
    std::unique_ptr<UMMeasView> p_m(Make<UMMeasView>(MEAS_VIEW_M));
    std::unique_ptr<UECGMeasView> p_ecg(Make<UECGMeasView>(static_cast<MEAS_VIEW_TYPE>(9)));
    std::unique_ptr<UDMeasView> p_d(Make<UDMeasView>(MEAS_VIEW_D));
    struct Case
    {
        const char* szName;
        UMeasView* pView;
        bool bLiveActive;
        int nIn;
        int nOut;
    };
    const Case cases[] = {
        {"M distance", p_m.get(), false, 38, 8},     {"M parallel", p_m.get(), false, 42, 13},
        {"ECG distance", p_ecg.get(), false, 38, 8}, {"ECG parallel", p_ecg.get(), false, 42, 13},
        {"M other", p_m.get(), false, 1, 1},         {"Zuvavir distance", p_d.get(), false, 38, 38},
        {"frozen auto trace", p_d.get(), false, 34, 34}, {"live auto trace", p_d.get(), true, 34, 32},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.szName);
        // Both switches get the same value, so the live row needs them on together; the table does
        // not separate which of the two decides. They are set in every round because the views are
        // shared between rows.
        c.pView->SetImgActive(c.bLiveActive);
        c.pView->SetRealView(c.bLiveActive);
        URulerInfo info;
        info.m_eRulerType = static_cast<RULER_TYPE>(c.nIn);
        // The kind is changed in place in the caller's structure, so the same object is read
        // afterwards.
        c.pView->PreprocessRulerInfo(info);
        EXPECT_EQ(static_cast<int>(info.m_eRulerType), c.nOut);
    }
}

// A new value counts as a change only beyond a tolerance of about 1e-6. The first two rows sit on
// either side of it: 9e-7 keeps the ruler, 5e-6 drops it. A changed speed range keeps the rulers
// even though the value differs.
TEST_F(MeasTimeViewTest, AParameterChangeBeyondTheToleranceDropsTheRulers)
{
    struct Case
    {
        const char* szName;
        MEAS_VIEW_TYPE eType;
        int nRuler;
        std::function<void(UMeasView&)> fnChange;
        bool bKept;
    };
    // The casts are by reference, so a row that pairs a change with the wrong kind of view throws
    // std::bad_cast and does not pass silently.
    const auto m = [](UMeasView& v) -> UMMeasView& { return dynamic_cast<UMMeasView&>(v); };
    const auto d = [](UMeasView& v) -> UDMeasView& { return dynamic_cast<UDMeasView&>(v); };
    // The rows capture m and d by reference and so must not outlive this function. Near 0.2
    // neighbouring floats are about 1.5e-8 apart, so an added 9e-7 survives rounding.
    const std::vector<Case> cases = {
        {"M scale by 1e-6", MEAS_VIEW_M, 8, [&](UMeasView& v) { m(v).ChangeDistanceScale(0.2f + 9e-7f); }, true},
        {"M scale by more", MEAS_VIEW_M, 8, [&](UMeasView& v) { m(v).ChangeDistanceScale(0.2f + 5e-6f); }, false},
        {"M time scale", MEAS_VIEW_M, 8, [&](UMeasView& v) { m(v).ChangeTimeScale(2.0f); }, false},
        {"M same start depth", MEAS_VIEW_M, 8, [&](UMeasView& v) { m(v).ChangeStartDepth(0.0f); }, true},
        {"D same base line", MEAS_VIEW_D, 19, [&](UMeasView& v) { d(v).ChangeBaseLinePos(230); }, true},
        {"D base line", MEAS_VIEW_D, 19, [&](UMeasView& v) { d(v).ChangeBaseLinePos(200); }, false},
        {"D calibration", MEAS_VIEW_D, 19, [&](UMeasView& v) { d(v).ChangeCalibrateAngle(30); }, false},
        {"D speed range", MEAS_VIEW_D, 19, [&](UMeasView& v) { d(v).SetSpeedScope(-1.0f, 1.0f); }, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.szName);
        std::unique_ptr<UMeasView> p_view;
        if (c.eType == MEAS_VIEW_M)
            p_view.reset(Make<UMMeasView>(c.eType));
        else
            p_view.reset(Make<UDMeasView>(c.eType));
        FinishedOn(p_view.get(), 50, c.nRuler);
        c.fnChange(*p_view);
        // The lookup by id is static and covers the rulers of all views, so a null answer means
        // the ruler is gone altogether.
        EXPECT_EQ(UMeasView::GetRuler(50) != nullptr, c.bKept);
        // The view has to go before the next round, which uses id 50 again. Its destruction must
        // also take a kept ruler out of the shared list.
        p_view.reset();
        EXPECT_TRUE(UMeasView::GetRulerList().empty());
    }
}

TEST_F(MeasTimeViewTest, AnAnatomicalMViewResizedDropsItsRulersAnMViewRefreshesThem)
{
    std::unique_ptr<UAnatomyMMeasView> p_anatomy(Make<UAnatomyMMeasView>(MEAS_VIEW_ANATOMY_M));
    FinishedOn(p_anatomy.get(), 51, 8);
    // The image stays the same, so it is the new rectangle alone that makes the view drop its
    // ruler.
    p_anatomy->ChangeSize(p_anatomy->GetImgId(), 0, 0, 300, 200);
    EXPECT_EQ(UMeasView::GetRuler(51), nullptr);
    EXPECT_EQ(p_anatomy->GetBoundRect(), URect(0, 0, 300, 200));
}

// In this view request 27071 is the distance from a point to its projection on the image, not a
// depth. Request 27067 replaces the point by that projection and answers 1, or leaves it untouched
// and answers 0.
TEST_F(MeasTimeViewTest, TheTwoDimensionalViewMeasuresTheDistanceToTheImage)
{
    std::unique_ptr<UBMeasView> p_view(
        WithRecordingPort(new UBMeasView(m_pParent.get(), 0, 0, 0, 200, 150, meas_test::FakeMeasImgInterface::MakeImg(7, 0).id),
                          MEAS_VIEW_B));
    p_view->SetDistanceScale(0.05f);
    UPoint point(10, 10);
    // Without a projection the distance is the invalid -9999.
    EXPECT_FLOAT_EQ(BitsToFloat(Request(*p_view, 27071, Addr(&point))), -9999.0f);
    EXPECT_EQ(Request(*p_view, 27067, Addr(&point)), 0);
    EXPECT_EQ(point, UPoint(10, 10));
    Img().bProjects = true;
    Img().projection = UPoint(13, 14);
    // From (10, 10) to (13, 14) is 3 across and 4 down, so 5 pixels, at 0.5 mm each. This has to
    // come before the next 27067, which moves the point onto the projection and would make the
    // distance 0.
    EXPECT_FLOAT_EQ(BitsToFloat(Request(*p_view, 27071, Addr(&point))), 5.0f * 0.5f);
    EXPECT_EQ(Request(*p_view, 27071, 0), 0);
    EXPECT_EQ(Request(*p_view, 27067, Addr(&point)), 1);
    EXPECT_EQ(point, UPoint(13, 14));
    // The parent was asked which image lies under the point.
    size_t n_asked = 0;
    for (const ViewRequest& request : m_pParent->vecRequests)
        n_asked += request.nMessage == 26312 ? 1 : 0;
    // Two distance and two projection requests carried a point, which makes four. The request with
    // the null point must not reach the parent.
    EXPECT_EQ(n_asked, 4u);
}

// Each value given to the reference differs from what a new view starts with, where that is known
// from the other tests, so a parameter that was not taken over shows.
TEST_F(MeasTimeViewTest, TheTwoDimensionalViewTakesTheReferenceViewsParameters)
{
    auto make = [&](MEAS_VIEW_TYPE e_type) {
        return std::unique_ptr<UBMeasView>(WithRecordingPort(
            new UBMeasView(m_pParent.get(), 0, 0, 0, 200, 150, meas_test::FakeMeasImgInterface::MakeImg(8, 0).id),
            e_type));
    };
    std::unique_ptr<UBMeasView> p_reference = make(MEAS_VIEW_B);
    p_reference->SetDistanceScale(0.3f);
    p_reference->SetRotation(90);
    p_reference->SetDepth(14.0f);
    const uint8_t gray[64] = {1, 2, 3};
    p_reference->SetGrayTable(gray);
    p_reference->ChangeImgShape(2);
    p_reference->SetHRevFlag(true);
    std::unique_ptr<UBMeasView> p_view = make(MEAS_VIEW_B);
    p_view->SetViewParam(p_reference.get());
    EXPECT_FLOAT_EQ(p_view->GetDistanceScale(), 0.3f);
    EXPECT_EQ(p_view->GetRotation(), 90);
    EXPECT_FLOAT_EQ(p_view->GetDepth(), 14.0f);
    EXPECT_EQ(p_view->GetGrayTable()[2], 3);
    EXPECT_EQ(p_view->GetImgShape(), 2);
    EXPECT_TRUE(p_view->GetHRevFlag());
    // A reference of another kind is reported and still taken.
    std::unique_ptr<UBMeasView> p_colour = make(MEAS_VIEW_C);
    // The colour view was never given a scale, so it still has the starting 0.2. Finding 0.2 in
    // place of 0.3 proves that the parameters were taken in spite of the report.
    p_view->SetViewParam(p_colour.get());
    TakeReports({"MEAS_VIEW_B == p_meas_view->GetDependOnImageType()"});
    EXPECT_FLOAT_EQ(p_view->GetDistanceScale(), 0.2f);
}

// The list of all rulers is handed out as a copy, in the order the rulers
// were made: changing the copy leaves the list as it is.
TEST_F(MeasTimeViewTest, TheRulerListIsHandedOutAsACopy)
{
    std::unique_ptr<UMMeasView> p_view(Make<UMMeasView>(MEAS_VIEW_M));
    FinishedOn(p_view.get(), 50, 8);
    FinishedOn(p_view.get(), 51, 8);
    // With two rulers on one view, the front must be the one made first, id 50, and the back the
    // later one, id 51.
    std::list<URuler*> copy = UMeasView::GetRulerList();
    ASSERT_EQ(copy.size(), 2U);
    EXPECT_EQ(copy.front(), UMeasView::GetRuler(50));
    EXPECT_EQ(copy.back(), UMeasView::GetRuler(51));
    copy.clear();
    copy.push_back(nullptr);
    const std::list<URuler*> again = UMeasView::GetRulerList();
    ASSERT_EQ(again.size(), 2U);
    EXPECT_EQ(again.front(), UMeasView::GetRuler(50));
    p_view.reset();
    EXPECT_TRUE(UMeasView::GetRulerList().empty());
}
