// The 2-D family of measurement views: which changes of their image keep
// or drop the rulers, and the image values they answer the rulers with.

#include "MeasViewTestKit.h"
#include "UAurelMSCQAMeasView.h"
#include "UBMeasView.h"
#include "UEIMeasView.h"
#include "UChildMessage.h"
#include "UExtImgMeasView.h"
#include "UMeasFactoryImp.h"
#include "UVolumeMeasView.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace ruler_test;

namespace
{
// Chooses the C++ class of the view. It is independent of the MEAS_VIEW_TYPE the view is told, so
// a wide or volume view may still run as type B.
enum class Kind
{
    B,
    Wide,
    Volume,
    Elastography
};

const char* KindName(Kind e_kind)
{
    // Without a default branch a compiler can warn when a new kind is not listed. The return below
    // the switch is reached only by a value outside the enumeration.
    switch (e_kind)
    {
    case Kind::B: return "B";
    case Kind::Wide: return "wide";
    case Kind::Volume: return "volume";
    case Kind::Elastography: return "elastography";
    }
    return "?";
}

class MeasViewKindTest : public MeasViewTest
{
protected:
    // All the kinds derive from UBMeasView, so one pointer type serves every test. The caller owns
    // the view. A new kind needs a case in the switch, or a null view would be passed on to the
    // port helper.
    UBMeasView* Make(Kind e_kind, MEAS_VIEW_TYPE e_type = MEAS_VIEW_B, RecordingMeasViewUIProxy** pp_port = nullptr)
    {
        const UGUID img = meas_test::FakeMeasImgInterface::MakeImg(7, 0).id;
        UBMeasView* p_view = nullptr;
        switch (e_kind)
        {
        case Kind::B: p_view = new UBMeasView(m_pParent.get(), 0, 0, 0, 200, 150, img); break;
        case Kind::Wide: p_view = new UExtImgMeasView(m_pParent.get(), 0, 0, 0, 200, 150, img); break;
        case Kind::Volume: p_view = new UVolumeMeasView(m_pParent.get(), 0, 0, 0, 200, 150, img); break;
        case Kind::Elastography: p_view = new UEIMeasView(m_pParent.get(), 0, 0, 0, 200, 150, img); break;
        }
        return WithRecordingPort(p_view, e_type, pp_port);
    }
    // The preset result of -1 makes an untouched answer visible, since none of the tests expects
    // that value.
    static long long Request(UMeasView& view, int n_msg, long long n_lparam, short n_wparam = 0)
    {
        UChildMessage request{0, n_msg, n_wparam, n_lparam, -1};
        EXPECT_TRUE(view.OnChildRequest(&request));
        return request.Result;
    }
    template <typename T> static long long Addr(T* p) { return static_cast<long long>(reinterpret_cast<intptr_t>(p)); }
};
} // namespace

// Setting a value again is not the same for all kinds: a volume view drops its rulers even when a
// flip, offset or rotation is unchanged, while the others keep them. A scale within the tolerance,
// 5e-7 off, keeps them everywhere.
TEST_F(MeasViewKindTest, UnchangedValuesKeepRulersExceptOnAVolumeChangedOnesDropThemOnWideAndVolume)
{
    struct Case
    {
        const char* szName;
        std::function<void(UBMeasView&)> fnChange;
        bool bKeptB;
        bool bKeptWide;
        bool bKeptVolume;
    };
    // The starting values are 0.2 cm per pixel, no flip, no shift, no turn.
    // The test lines carry no image coordinates, so a B view's follow drops
    // them as well; the kinds differ where the value stays the same.
    const std::vector<Case> cases = {
        {"same flip", [](UBMeasView& v) { v.SetHRevFlag(false); }, true, true, false},
        {"same vertical flip", [](UBMeasView& v) { v.SetVRevFlag(false); }, true, true, false},
        {"same offset", [](UBMeasView& v) { v.SetHOffset(0); }, true, true, false},
        {"same rotation", [](UBMeasView& v) { v.SetRotation(0); }, true, true, false},
        {"scale within tolerance", [](UBMeasView& v) { v.SetDistanceScale(0.2f + 5e-7f); }, true, true, true},
        {"changed flip", [](UBMeasView& v) { v.SetHRevFlag(true); }, false, false, false},
        {"changed offset", [](UBMeasView& v) { v.SetVOffset(3); }, false, false, false},
        {"changed scale", [](UBMeasView& v) { v.SetDistanceScale(0.25f); }, false, false, false},
        {"changed rotation", [](UBMeasView& v) { v.SetRotation(90); }, false, false, false},
        {"volume parameters", [](UBMeasView& v) { v.OnVolumeImgParamChanged(); }, false, false, false},
    };
    // Elastography is left out because it follows rules of its own, which have a separate test.
    for (const Kind e_kind : {Kind::B, Kind::Wide, Kind::Volume})
    {
        for (const Case& c : cases)
        {
            SCOPED_TRACE(std::string(KindName(e_kind)) + ": " + c.szName);
            // A new view for every row, so that a value changed in one row cannot turn the "same"
            // value of the next into a change.
            UBMeasView* p_view = Make(e_kind);
            Finished(p_view, 40, 20, 30);
            c.fnChange(*p_view);
            const bool b_kept = e_kind == Kind::B ? c.bKeptB : e_kind == Kind::Wide ? c.bKeptWide : c.bKeptVolume;
            // State 2 is that of a finished ruler, so the comparison fails both for a ruler that
            // was dropped and for one left unfinished.
            EXPECT_EQ(UMeasView::GetRulerState(40) == 2, b_kept);
            // Deleted by hand and not by a smart pointer, so that the check below sees the shared
            // list after the view has gone.
            delete p_view;
            EXPECT_TRUE(UMeasView::GetRulerList().empty());
        }
    }
}

// Whatever happens to the rulers, the new value itself must be stored. Each number differs from
// its starting value, and a negative offset is among them.
TEST_F(MeasViewKindTest, ChangedValuesAreStoredByEveryKind)
{
    for (const Kind e_kind : {Kind::B, Kind::Wide, Kind::Volume, Kind::Elastography})
    {
        SCOPED_TRACE(KindName(e_kind));
        std::unique_ptr<UBMeasView> p_view(Make(e_kind));
        p_view->SetHRevFlag(true);
        p_view->SetVRevFlag(true);
        p_view->SetHOffset(-5);
        p_view->SetVOffset(6);
        p_view->SetRotation(270);
        p_view->SetDistanceScale(0.125f);
        EXPECT_TRUE(p_view->GetHRevFlag());
        EXPECT_TRUE(p_view->GetVRevFlag());
        EXPECT_EQ(p_view->GetHOffset(), -5);
        EXPECT_EQ(p_view->GetVOffset(), 6);
        EXPECT_EQ(p_view->GetRotation(), 270);
        EXPECT_FLOAT_EQ(p_view->GetDistanceScale(), 0.125f);
    }
}

TEST_F(MeasViewKindTest, AWideViewResizedDropsItsRulersAndResizesItsPort)
{
    RecordingMeasViewUIProxy* p_port = nullptr;
    std::unique_ptr<UBMeasView> p_view(Make(Kind::Wide, MEAS_VIEW_B, &p_port));
    Finished(p_view.get(), 41, 20, 30);
    // The arguments are left, top, width and height, while the port's rectangle holds edges: 10 +
    // 300 = 310 and 20 + 100 = 120.
    p_view->ChangeSize(p_view->GetImgId(), 10, 20, 300, 100);
    EXPECT_EQ(UMeasView::GetRulerState(41) == 2, false);
    EXPECT_TRUE(UMeasView::GetRulerList().empty());
    EXPECT_EQ(p_port->bound, URect(10, 20, 310, 120));
}

TEST_F(MeasViewKindTest, AColourViewAnswersItsVelocitiesABViewReportsAndStillFillsThem)
{
    for (const MEAS_VIEW_TYPE e_type : {MEAS_VIEW_C, MEAS_VIEW_B})
    {
        SCOPED_TRACE(e_type == MEAS_VIEW_C ? "colour" : "B");
        // The view starts as a colour view in both rounds, so the velocities are set on the kind
        // they belong to. Only afterwards is it told its final kind.
        std::unique_ptr<UBMeasView> p_view(Make(Kind::B, MEAS_VIEW_C));
        p_view->SetColorVelScope(-31.5f, 42.25f);
        p_view->InitMeasViewType(e_type);
        float range[2] = {0, 0};
        Request(*p_view, 27062, Addr(range));
        EXPECT_FLOAT_EQ(range[0], -31.5f);
        EXPECT_FLOAT_EQ(range[1], 42.25f);
        // The B view raises an assertion about its kind but still writes both limits. The report
        // has to be taken, and the colour view must raise none.
        TakeReports(e_type == MEAS_VIEW_C ? std::vector<std::string>{}
                                          : std::vector<std::string>{"MEAS_VIEW_C == m_eViewType"});
    }
}

TEST_F(MeasViewKindTest, TheRulersReadScaleDepthRotationAndImagesFromTheView)
{
    std::unique_ptr<UBMeasView> p_view(Make(Kind::B));
    p_view->SetDistanceScale(0.05f);
    p_view->SetRotation(90);
    p_view->SetDepth(16.5f);

    float f_mm = 0;
    EXPECT_EQ(Request(*p_view, 27057, Addr(&f_mm)), 0);
    EXPECT_FLOAT_EQ(f_mm, 0.5f); // millimetres per pixel
    float f_depth = 0;
    Request(*p_view, 27068, Addr(&f_depth));
    EXPECT_FLOAT_EQ(f_depth, 16.5f);
    EXPECT_EQ(Request(*p_view, 27074, 0), 90);

    // The second image only when asked and merged.
    const UGUID second = meas_test::FakeMeasImgInterface::MakeImg(9, 0).id;
    const UGUID* p_second = nullptr;
    // The result is the address of the view's own image id. The second image goes through a
    // pointer to a pointer and needs two things at once: parameter 1 and a merged view. Here the
    // view is not merged yet.
    EXPECT_EQ(Request(*p_view, 27077, Addr(&p_second), 1), Addr(p_view->GetImgIdPtr()));
    EXPECT_EQ(p_second, nullptr);
    p_view->SetMerge(true, second);
    EXPECT_TRUE(p_view->IsMergeView());
    // Merged, but asked with parameter 0, so the second image must still be held back.
    Request(*p_view, 27077, Addr(&p_second), 0);
    EXPECT_EQ(p_second, nullptr);
    Request(*p_view, 27077, Addr(&p_second), 1);
    ASSERT_NE(p_second, nullptr);
    EXPECT_EQ(*p_second, second);

    // The colour profile area hangs from the view's top right corner.
    URect area;
    Request(*p_view, 27086, Addr(&area));
    // The area is 110 wide and 88 high. Its right edge at 160 lies 40 pixels inside the 200 pixel
    // width of the view, and its top 2 pixels down.
    EXPECT_EQ(area, URect(50, 2, 160, 90));
}

// A volume view stands for the family here. The placeholders 38 and 42 become 1 and 12, and kinds
// that are already definite, such as 1 and 8, pass unchanged.
TEST_F(MeasViewKindTest, PlaceholderRulersBecomeTheTwoDimensionalOnes)
{
    std::unique_ptr<UBMeasView> p_view(Make(Kind::Volume));
    const std::pair<int, int> cases[] = {{38, 1}, {42, 12}, {1, 1}, {8, 8}};
    for (const auto& [n_in, n_out] : cases)
    {
        URulerInfo info;
        info.m_eRulerType = static_cast<RULER_TYPE>(n_in);
        p_view->PreprocessRulerInfo(info);
        EXPECT_EQ(static_cast<int>(info.m_eRulerType), n_out) << n_in;
    }
}

namespace
{
// The registered product, with its class table open to the test.
class OpenViewProduct : public UMeasFactoryImp
{
public:
    using UMeasFactoryImp::CreateRawView;
};
} // namespace

TEST_F(MeasViewKindTest, TheFactoryMakesTheViewClassOfEachTwoDimensionalType)
{
    struct Case
    {
        int nType;
        const char* szClass;
        int nReported; // the kind the view tells at first
    };
    // The type given and the type reported mostly agree. Type 10 is the exception: its view
    // reports itself as a B view at first.
    const Case cases[] = {{MEAS_VIEW_B, "B", 0},     {MEAS_VIEW_C, "B", 2},       {4, "wide", 4},
                          {5, "volume", 5},          {7, "elastography", 7},      {10, "vessel QA", MEAS_VIEW_B}};
    OpenViewProduct product;
    const UGUID img = meas_test::FakeMeasImgInterface::MakeImg(12, 0).id;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.nType);
        std::unique_ptr<UMeasView> p_view(
            product.CreateRawView(m_pParent.get(), static_cast<MEAS_VIEW_TYPE>(c.nType), img, 5, 6, 7, 8));
        ASSERT_NE(p_view, nullptr);
        EXPECT_EQ(static_cast<int>(p_view->GetMeasViewType()), c.nReported);
        EXPECT_EQ(p_view->Parent(), m_pParent.get());
        EXPECT_EQ(p_view->GetImgId(), img);
        // The order of the casts matters. Every one of these classes is also a UBMeasView, so the
        // general class has to be tried last, or each view would be named "B".
        const char* sz_class = dynamic_cast<UAurelMSCQAMeasView*>(p_view.get()) != nullptr ? "vessel QA"
                               : dynamic_cast<UEIMeasView*>(p_view.get()) != nullptr       ? "elastography"
                               : dynamic_cast<UVolumeMeasView*>(p_view.get()) != nullptr  ? "volume"
                               : dynamic_cast<UExtImgMeasView*>(p_view.get()) != nullptr ? "wide"
                               : dynamic_cast<UBMeasView*>(p_view.get()) != nullptr      ? "B"
                                                                                          : "base";
        EXPECT_STREQ(sz_class, c.szClass);
        auto* p_b = dynamic_cast<UBMeasView*>(p_view.get());
        ASSERT_NE(p_b, nullptr);
        EXPECT_FLOAT_EQ(p_b->GetDistanceScale(), 0.2f);
        EXPECT_FLOAT_EQ(p_b->GetDepth(), 10.0f);
        EXPECT_EQ(p_b->GetRotation(), 0);
        EXPECT_FALSE(p_b->IsMergeView());
    }
    // A kind without a class yet gives nothing.
    EXPECT_EQ(product.CreateRawView(m_pParent.get(), static_cast<MEAS_VIEW_TYPE>(11), img, 0, 0, 10, 10), nullptr);
    // The unknown type 11 yields null and raises an assertion, which is taken here.
    TakeReports({"false"});
}

// Unlike the volume view, this one keeps its rulers when a flip is set to the value it already
// has.
TEST_F(MeasViewKindTest, AnElastographyViewDropsItsRulersOnlyOnAChangedSideFlip)
{
    struct Case
    {
        const char* szName;
        std::function<void(UBMeasView&)> fnChange;
        bool bKept;
    };
    const std::vector<Case> cases = {
        {"same side flip", [](UBMeasView& v) { v.SetHRevFlag(false); }, true},
        {"same vertical flip", [](UBMeasView& v) { v.SetVRevFlag(false); }, true},
        {"changed side flip", [](UBMeasView& v) { v.SetHRevFlag(true); }, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.szName);
        // The view is destroyed at the end of each round, which frees ruler id 43 for the next.
        std::unique_ptr<UBMeasView> p_view(Make(Kind::Elastography));
        Finished(p_view.get(), 43, 20, 30);
        c.fnChange(*p_view);
        EXPECT_EQ(UMeasView::GetRulerState(43) == 2, c.bKept);
        // The flag ends up set in just the row where the ruler is dropped, so one column of the
        // table serves both checks. A new row in which the two differ would need a column of its
        // own.
        EXPECT_EQ(p_view->GetHRevFlag(), !c.bKept);
    }
}
