// The calculator, ruler and view factories: which types build what, the
// product factories they forward to, and what is left when nothing is
// built.

#include "MeasViewTestKit.h"
#include "ScopedClipRectPool.h"
#include "UAreaCrossDrawer.h"
#include "UBLineDrawer.h"
#include "UDistanceDrawer.h"
#include "UDistCrossDrawer.h"
#include "UDrawerDepth.h"
#include "UDrawerPoints.h"
#include "UMeasFactory.h"
#include "UMeasFactoryImp.h"
#include "UMeasFactoryImpBase.h"
#include "UMeasResultViewProcess.h"
#include "UNTBLineDrawer.h"
#include "UNTRulerLine.h"
#include "UPISADrawer.h"
#include "UResultView.h"
#include "URulerCalculatorFactory.h"
#include "UDrawerTrace.h"
#include "UEllipseDrawer.h"
#include "URectangleDrawer.h"
#include "URulerCPP.h"
#include "URulerCross.h"
#include "URulerEllipse.h"
#include "URulerTrace.h"
#include "UDrawerKeenTrace.h"
#include "URulerDepth.h"
#include "URulerDistance.h"
#include "URulerFactoryImp.h"
#include "URoundDrawer.h"
#include "URulerRound.h"
#include "URulerSpline.h"
#include "USplineDrawer.h"
#include "URulerLine.h"
#include "URulerPISA.h"
#include "URulerPoints.h"
#include "URulerResultCalculator.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <typeinfo>

using namespace ruler_test;

// Walks the type numbers from 0 to 200 and compares the factory with its own table. A type with a
// row must give the class that row creates, without a report. A type without one must give null
// and exactly one report. The table is the reference, so a new row is covered without a change
// here as long as its type is in that range.
TEST(RulerCalculatorFactoryTest, EveryTypeGivesItsRowsClassAndEveryOtherNothingWithOneReport)
{
    // Holds the addresses of the rows, not copies, so the storage behind Rows() has to outlive the
    // loop that fills the map.
    std::map<int, const URulerCalculatorFactory::Row*> rows;
    for (const URulerCalculatorFactory::Row& row : URulerCalculatorFactory::Rows())
    {
        // emplace refuses a key that is already there and returns false in second, which is how a
        // type listed twice is found.
        EXPECT_TRUE(rows.emplace(row.nRulerType, &row).second) << "type " << row.nRulerType << " has two rows";
        EXPECT_NE(row.pCreate, nullptr);
    }
    for (int n_type = 0; n_type <= 200; ++n_type)
    {
        SCOPED_TRACE(n_type);
        URulerInfo info;
        info.m_eRulerType = static_cast<RULER_TYPE>(n_type);
        // Made anew for each type, so a report caused by one number cannot be counted for the
        // next.
        ScopedAssertRecorder asserts;
        std::unique_ptr<URulerResultCalculator> calculator(URulerCalculatorFactory().CreateCalculator(&info));
        const auto it = rows.find(n_type);
        if (it == rows.end())
        {
            EXPECT_EQ(calculator, nullptr);
            EXPECT_EQ(asserts.Reported(), std::vector<std::string>{"false"});
            continue;
        }
        ASSERT_NE(calculator, nullptr);
        EXPECT_TRUE(asserts.Reported().empty());
        // Calls the row's create function directly, past the factory's lookup, to get an object of
        // the class to expect.
        std::unique_ptr<URulerResultCalculator> reference(it->second->pCreate(&info));
        ASSERT_NE(reference, nullptr);
        // typeid on a reference to a polymorphic object gives its dynamic class. On the pointers
        // it would give the same static type for both and the comparison would prove nothing.
        const URulerResultCalculator& made = *calculator;
        const URulerResultCalculator& registered = *reference;
        EXPECT_EQ(typeid(made), typeid(registered));
    }
}

TEST(RulerCalculatorFactoryTest, TheSharedClassesAndTheRulersThatNeverGetOne)
{
    const auto rows = URulerCalculatorFactory::Rows();
    // Looks only at the table and creates nothing, so no assertion can be reported in this test.
    auto has = [&](int n_type) {
        return std::any_of(rows.begin(), rows.end(), [&](const auto& row) { return row.nRulerType == n_type; });
    };
    // Abstract and key-in kinds, type 17 and everything above 188 have no
    // calculator whatever classes are built.
    for (int n_type : {0, 7, 17, 22, 23, 41, 44, 90, 106, 189, 250})
        EXPECT_FALSE(has(n_type)) << n_type;
    // Types sharing a class have their rows together or not at all.
    EXPECT_EQ(has(100), has(101));
    // Equality is asked for, not presence: two missing rows pass, and one missing row fails.
    EXPECT_EQ(has(1), has(115));
}

namespace
{
// A product factory that counts its deletion.
class CountedProduct : public URulerFactoryImp
{
public:
    // The counter belongs to the test and is written in the destructor, so it has to outlive the
    // factory object.
    explicit CountedProduct(int* p_deleted) : m_pDeleted(p_deleted) {}
    ~CountedProduct() override { ++*m_pDeleted; }

private:
    int* m_pDeleted;
};

// A view product that counts its deletion like CountedProduct, builds MEAS_VIEW_B as a plain
// UMeasView and remembers the port it made last. The test can thus compare the view's port with
// the one handed out.
class CountedViewProduct : public UMeasFactoryImp
{
public:
    explicit CountedViewProduct(int* p_deleted) : m_pDeleted(p_deleted) {}
    ~CountedViewProduct() override { ++*m_pDeleted; }

    // A B view of the base class, so that the pairing with the port shows.
    UMeasView* CreateRawView(UObject* p_layer, MEAS_VIEW_TYPE e_type, const UGUID& img, int x, int y, int w,
                             int h) override
    {
        // Every other type goes to the base class, so the handling of an undefined type is the
        // real one.
        if (e_type != MEAS_VIEW_B)
            return UMeasFactoryImp::CreateRawView(p_layer, e_type, img, x, y, w, h);
        auto* p_view = new UMeasView(p_layer, 0, int16_t(x), int16_t(y), int16_t(w), int16_t(h), img);
        // The constructor call above does not carry the view type, so it is set in a separate step
        // before the view is returned.
        p_view->InitMeasViewType(e_type);
        return p_view;
    }
    UMeasViewUIProxy* CreateViewUIProxy(UObject*, int x, int y, int w, int h) override
    {
        pPort = new RecordingMeasViewUIProxy();
        // URect takes its right and bottom edges, not a size, so the width and height are added to
        // the origin.
        pPort->bound = URect(x, y, x + w, y + h);
        return pPort;
    }

    // Null until a port is made and overwritten by each new one. This class does not delete it, so
    // the pointer must not be used after the port is gone.
    RecordingMeasViewUIProxy* pPort = nullptr;

private:
    int* m_pDeleted;
};
} // namespace

// Follows the counters through the life of two products. Setting the same pointer again must not
// delete it, since the factory would then hold a dead object. Setting another deletes the old one
// at once, and the end of the scope deletes whichever is set by then and leaves the factory empty.
TEST(RulerFactoryTest, TheSameProductIsKeptAnotherReplacesAndDeletesIt)
{
    int n_first = 0;
    int n_second = 0;
    auto* p_first = new CountedProduct(&n_first);
    {
        ScopedRulerProduct scope(p_first);
        // The product is given a second time on purpose, and the count must still be 0.
        URulerFactory::Instance()->SetProductFactory(p_first);
        EXPECT_EQ(n_first, 0);
        EXPECT_EQ(URulerFactory::Instance()->GetProductFactory(), p_first);
        URulerFactory::Instance()->SetProductFactory(new CountedProduct(&n_second));
        EXPECT_EQ(n_first, 1);
        EXPECT_EQ(n_second, 0);
    }
    // The scope was opened with the first product, yet it is the second that goes here, because
    // the first was already deleted on replacement.
    EXPECT_EQ(n_second, 1);
    EXPECT_EQ(URulerFactory::Instance()->GetProductFactory(), nullptr);
}

TEST(RulerFactoryTest, TheViewFactoryKeepsTheSameProductAndDeletesAReplacedOne)
{
    int n_first = 0;
    int n_second = 0;
    auto* p_first = new CountedViewProduct(&n_first);
    UMeasFactory::Instance()->SetProductFactory(p_first);
    UMeasFactory::Instance()->SetProductFactory(p_first);
    EXPECT_EQ(n_first, 0);
    UMeasFactory::Instance()->SetProductFactory(new CountedViewProduct(&n_second));
    EXPECT_EQ(n_first, 1);
    // Setting null deletes the current product. It has to happen inside the test, because the
    // product writes to n_second, which is a local.
    UMeasFactory::Instance()->SetProductFactory(nullptr);
    EXPECT_EQ(n_second, 1);
}

class RulerFactoryOnViewTest : public MeasViewTest
{
};

TEST_F(RulerFactoryOnViewTest, TypeZeroBuildsNothingSilentlyAnUnknownTypeIsReportedAndThePortGoes)
{
    struct Case
    {
        int nType;
        std::vector<std::string> reports;
    };
    // Type 0 is refused quietly, while 65 and 17 give one report each. All three return null.
    for (const Case& c : {Case{0, {}}, Case{65, {"false"}}, Case{17, {"false"}}})
    {
        SCOPED_TRACE(c.nType);
        URulerInfo info = m_info;
        info.m_eRulerType = static_cast<RULER_TYPE>(c.nType);
        // Emptied in each round so that index 0 below is the port made for this case.
        m_pProduct->watches.clear();
        EXPECT_EQ(URulerFactory::Instance()->CreateRuler(m_pMeasView, 0, info), nullptr);
        TakeReports(c.reports);
        // One port was made although no ruler came of it, so CreateRuler has to delete the port
        // itself when it returns null. Without that the port would leak, as the caller never sees
        // it.
        ASSERT_EQ(m_pProduct->watches.size(), 1u);
        EXPECT_TRUE(m_pProduct->watches[0]->bDeleted);
    }
}

TEST_F(RulerFactoryOnViewTest, ARulerWithoutACalculatorRowKeepsTheOneItHad)
{
    // A key-in kind, which never gets a calculator.
    URulerInfo info = m_info;
    info.m_eRulerType = static_cast<RULER_TYPE>(22);
    URuler* p_ruler = URulerFactory::Instance()->CreateRuler(m_pMeasView, 0, info);
    // The ruler is built all the same. The single report comes from the calculator factory, which
    // has no row for type 22.
    TakeReports({"false"});
    ASSERT_NE(p_ruler, nullptr);
    EXPECT_EQ(p_ruler->Parent(), m_pMeasView);
    EXPECT_EQ(p_ruler->GetUIProxy(), m_pProduct->pLastPort);
    // Not null despite the report: a failed lookup must leave the calculator the ruler already
    // had, not replace it with null.
    auto* p_own = p_ruler->GetRulerCalculator();
    ASSERT_NE(p_own, nullptr);
    // Asks a second time for the same ruler. It reports again, and the same pointer must still be
    // in place afterwards.
    URulerFactory::Instance()->GetProductFactory()->SetResultCalculatorForRuler(p_ruler);
    TakeReports({"false"});
    EXPECT_EQ(p_ruler->GetRulerCalculator(), p_own);
    // A null ruler has to be tolerated, so the call must return without touching it.
    URulerFactory::Instance()->GetProductFactory()->SetResultCalculatorForRuler(nullptr);
    delete p_ruler;
}

TEST_F(RulerFactoryOnViewTest, WithoutAProductNothingIsBuiltAndTheRegisteredOneHasNoPortsYet)
{
    URulerFactory::Instance()->SetProductFactory(nullptr);
    EXPECT_EQ(URulerFactory::Instance()->CreateRuler(m_pMeasView, 0, m_info), nullptr);
    // The report differs with the way in: the factory itself reports m_pProduct, while the view,
    // which looks for the product first, reports p_factory and returns false.
    TakeReports({"m_pProduct"});
    EXPECT_FALSE(m_pMeasView->CreateRuler(m_info));
    TakeReports({"p_factory"});
    // The base class makes no ruler port and returns null, so a product that is to build rulers
    // for a view has to override this method.
    EXPECT_EQ(URulerFactoryImp().CreateRulerUIProxy(m_pMeasView, m_info), nullptr);
}

TEST_F(RulerFactoryOnViewTest, AViewIsPairedWithAPortAtItsOwnPlaceAndShown)
{
    int n_deleted = 0;
    // The factory deletes this product when it is replaced or cleared. p_product is only borrowed
    // and is valid until null is set further down.
    auto* p_product = new CountedViewProduct(&n_deleted);
    UMeasFactory::Instance()->SetProductFactory(p_product);
    const UGUID img = meas_test::FakeMeasImgInterface::MakeImg(9, 0).id;
    UMeasView* p_view = UMeasFactory::Instance()->CreateMeasView(m_pParent.get(), MEAS_VIEW_B, img, 30, 40, 120, 90);
    ASSERT_NE(p_view, nullptr);
    EXPECT_EQ(p_view->Parent(), m_pParent.get());
    EXPECT_EQ(p_view->GetImgId(), img);
    ASSERT_EQ(p_view->GetUIProxy(), p_product->pPort);
    // View and port point at each other, and both directions are checked because each is set
    // separately.
    EXPECT_EQ(p_product->pPort->GetMeasView(), p_view);
    // Origin (30, 40) with size 120 by 90 gives the right edge 30 + 120 = 150 and the bottom edge
    // 40 + 90 = 130.
    EXPECT_EQ(p_product->pPort->bound, URect(30, 40, 150, 130));
    EXPECT_EQ(p_product->pPort->vecCalls, std::vector<std::string>{"show"});

    EXPECT_EQ(UMeasFactory::Instance()->CreateMeasView(m_pParent.get(), UNDEF_MEAS_VIEW, img, 0, 0, 10, 10), nullptr);
    TakeReports({"false"});
    // The result view stands alone when the parent is no layer with a port;
    // showing it takes region space.
    ScopedClipRectPool pool(256);
    std::unique_ptr<UResultView> p_result(UMeasFactory::Instance()->CreateResultView(m_pParent.get(), 2476, 0, 0, true));
    ASSERT_NE(p_result, nullptr);
    // The parent is read through UObject, which is reached from the view by a dynamic_cast.
    EXPECT_EQ(dynamic_cast<UObject*>(p_result.get())->Parent(), nullptr);
    p_result.reset();
    // The measurement result view process hangs below the given parent
    // under its fixed id.
    std::unique_ptr<UMeasResultView> p_process(UMeasFactory::Instance()->CreateMeasResultViewProcess(m_pParent.get()));
    auto* p_process_object = dynamic_cast<UMeasResultViewProcess*>(p_process.get());
    ASSERT_NE(p_process_object, nullptr);
    EXPECT_EQ(p_process_object->GetId(), UMeasResultViewProcess::s_nObjectId);
    EXPECT_EQ(p_process_object->Parent(), m_pParent.get());
    // Released now and not at the end of the scope, so that the process is gone before the factory
    // loses its product.
    p_process.reset();
    // Deletes p_product, so its pPort member can no longer be read. From here on the port is
    // reached through the view, which is still alive.
    UMeasFactory::Instance()->SetProductFactory(nullptr);
    EXPECT_EQ(n_deleted, 1);
    EXPECT_EQ(UMeasFactory::Instance()->CreateResultView(m_pParent.get(), 2476, 0, 0, true), nullptr);
    TakeReports({"m_pProduct"});
    // A port deleted first leaves the view without one.
    delete p_view->GetUIProxy();
    // The port has to clear the view's pointer while it is being deleted. Otherwise the view would
    // keep an address that is no longer valid.
    EXPECT_EQ(p_view->GetUIProxy(), nullptr);
}

TEST_F(RulerFactoryOnViewTest, TheCalliperLineCrossDepthAndPointTypesBuildTheirClassesAndDrawers)
{
    struct Case
    {
        int nType;
        // type_info cannot be copied, so the row holds references. The objects behind typeid live
        // until the program ends.
        const std::type_info& ruler;
        const std::type_info& drawer;
    };
    // Ruler and drawer are listed separately because neither decides the other. Types 15 and 16
    // share URulerCross but draw with different classes, 153, 154 and 158 share URulerCPP with
    // three drawers, and UEllipseDrawer serves both 158 and 5.
    const Case cases[] = {
        {1, typeid(URulerLine), typeid(UBLineDrawer)},       {29, typeid(URulerLine), typeid(UBLineDrawer)},
        {62, typeid(URulerLine), typeid(UBLineDrawer)},      {64, typeid(URulerLine), typeid(UBLineDrawer)},
        {93, typeid(URulerLine), typeid(UBLineDrawer)},      {116, typeid(UNTRulerLine), typeid(UNTBLineDrawer)},
        {81, typeid(URulerPISA), typeid(UPISADrawer)},       {8, typeid(URulerDistance), typeid(UDistanceDrawer)},
        {15, typeid(URulerCross), typeid(UDistCrossDrawer)}, {16, typeid(URulerCross), typeid(UAreaCrossDrawer)},
        {21, typeid(URulerDepth), typeid(UDrawerDepth)},     {117, typeid(URulerPoints), typeid(UDrawerPoints)},
        {153, typeid(URulerCPP), typeid(UDrawerTrace)},      {154, typeid(URulerCPP), typeid(URectangleDrawer)},
        {158, typeid(URulerCPP), typeid(UEllipseDrawer)},    {5, typeid(URulerEllipse), typeid(UEllipseDrawer)},
        {59, typeid(URulerEllipse), typeid(UEllipseDrawer)}, {91, typeid(URulerEllipse), typeid(UEllipseDrawer)},
        {6, typeid(URulerTrace), typeid(UDrawerTrace)},      {58, typeid(URulerTrace), typeid(UDrawerTrace)},
        {156, typeid(URulerTrace), typeid(UDrawerKeenTrace)},
        {188, typeid(URulerRound), typeid(URoundDrawer)},    {30, typeid(URulerSpline), typeid(USplineDrawer)},
        {31, typeid(URulerSpline), typeid(USplineDrawer)},   {60, typeid(URulerSpline), typeid(USplineDrawer)},
    };
    // Used directly, without registering it. CreateRawRuler is handed its port by the test, so
    // only the choice of ruler and drawer is under test here.
    URulerFactoryImp product;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.nType);
        // A fresh copy for each case, so that only the type differs from the fixture's info.
        URulerInfo info = m_info;
        info.m_eRulerType = static_cast<RULER_TYPE>(c.nType);
        std::unique_ptr<URuler> ruler(product.CreateRawRuler(m_pMeasView, info, new meas_test::RecordingRulerUIProxy()));
        ASSERT_NE(ruler, nullptr);
        const URuler& made = *ruler;
        EXPECT_EQ(typeid(made), c.ruler);
        EXPECT_EQ(ruler->Parent(), m_pMeasView);
        // The drawer is dereferenced in the next line, so a ruler without one has to end the test
        // here.
        ASSERT_NE(ruler->GetOutliner(0), nullptr);
        const UOutliner& drawer = *ruler->GetOutliner(0);
        EXPECT_EQ(typeid(drawer), c.drawer);
    }
    // Checked once after the loop: none of the types in the table may have caused a report.
    TakeReports({});
    // The pens and marks the rows give.
    URulerInfo info = m_info;
    info.m_eRulerType = static_cast<RULER_TYPE>(1);
    std::unique_ptr<URuler> line(product.CreateRawRuler(m_pMeasView, info, new meas_test::RecordingRulerUIProxy()));
    const UOutliner* p_line = line->GetOutliner(0);
    // Type 1 is drawn dashed, with dots of 5, gaps of 8 and a width of 1. Comparing them as one
    // vector shows all three values when one is wrong.
    EXPECT_EQ((std::vector<int>{p_line->GetDotsLen(), p_line->GetSpaceLen(), p_line->GetWidth()}),
              (std::vector<int>{5, 8, 1}));
    EXPECT_NE(p_line->GetCursorShapeMng(), nullptr);
    info.m_eRulerType = static_cast<RULER_TYPE>(116);
    std::unique_ptr<URuler> nt(product.CreateRawRuler(m_pMeasView, info, new meas_test::RecordingRulerUIProxy()));
    // Type 116 also draws a line but gets no cursor shapes, unlike type 1 just above.
    EXPECT_EQ(nt->GetOutliner(0)->GetCursorShapeMng(), nullptr);
    info.m_eRulerType = static_cast<RULER_TYPE>(15);
    std::unique_ptr<URuler> cross(product.CreateRawRuler(m_pMeasView, info, new meas_test::RecordingRulerUIProxy()));
    // Asked before the value is read, so that a 2 counts only if a line type was really set.
    EXPECT_TRUE(cross->GetOutliner(0)->HasLineType());
    EXPECT_EQ(int(cross->GetOutliner(0)->GetLineType()), 2);
    info.m_eRulerType = static_cast<RULER_TYPE>(8);
    std::unique_ptr<URuler> calliper(product.CreateRawRuler(m_pMeasView, info, new meas_test::RecordingRulerUIProxy()));
    // Dots and gaps are both 8 for type 8, where type 1 has 5 and 8, so the pen belongs to the row
    // and is not common to all types.
    EXPECT_EQ(calliper->GetOutliner(0)->GetDotsLen(), 8);
    EXPECT_EQ(calliper->GetOutliner(0)->GetSpaceLen(), 8);
}
