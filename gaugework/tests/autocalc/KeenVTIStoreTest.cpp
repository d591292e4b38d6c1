// What the automatic VTI overlay and the trend graph read from the exam's
// store: the LVOT diameter (stored, or typed in a back application or the
// Vistelle state) and the stored VTI results of the trend plots, over the
// definitions of definition/autocalc-items.sql.

#include "FakeMeasImgInterface.h"
#include "ScopedClipRectPool.h"
#include "StepControllerHarness.h"
#include "UColorChangableWidget.h"
#include "UMeasKeenVTIGraph.h"
#include "UMeasKeenVTIGraphWidget.h"
#include "URulerKeenVTI.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
// The parameter manager is a singleton that outlives a test, so its typed diameter, Vistelle state
// and cine state are saved in SetUp and put back in TearDown. A test may change them freely
// without affecting the next one.
class KeenVTIStoreTest : public meas_test::StepControllerHarness
{
protected:
    static void SetUpTestSuite() { SetUpSuiteWithRows(meas_test::ReadTestScript("definition/autocalc-items.sql")); }
    void SetUp() override
    {
        StepControllerHarness::SetUp();
        m_fSavedDiam = UMeasParamMng::GetInstance()->GetVTICinDiam();
        m_bSavedVistelle = UMeasParamMng::GetInstance()->GetVistelleStat();
        m_bSavedCine = UMeasParamMng::GetInstance()->IsCinOpen();
        // Cine closed and Vistelle off is the starting point of each test; without a recorder for
        // the back application the diameter then comes from the store.
        UMeasParamMng::GetInstance()->SetCinIsOpen(false);
        UMeasParamMng::GetInstance()->SetVistelleStat(false);
        // The image has to exist before Keen() is called, because the ruler is built on the id of
        // the first image.
        m_img = std::make_unique<meas_test::ScopedImgInterface>();
        (*m_img)->vecImgs.push_back(meas_test::FakeMeasImgInterface::MakeImg(3, 2));
        (*m_img)->nDCalibrateAngle = 60;
        m_pAsserts->Clear();
    }
    void TearDown() override
    {
        // The widget was built on the parent's pointer, so it goes first, and the ruler goes while
        // the image interface is still there. Deleting a null ruler is fine for a test that never
        // called Keen().
        m_pWidget.reset();
        m_pParent.reset();
        delete m_pKeen;
        m_pKeen = nullptr;
        m_pManager.reset();
        UMeasParamMng::GetInstance()->SetVTICinDiam(m_fSavedDiam);
        UMeasParamMng::GetInstance()->SetVistelleStat(m_bSavedVistelle);
        UMeasParamMng::GetInstance()->SetCinIsOpen(m_bSavedCine);
        m_img.reset();
        StepControllerHarness::TearDown();
    }
    URulerKeenVTI& Keen()
    {
        // Built on first use and kept for the whole test, so repeated Diameter() calls ask the
        // same ruler and would show a diameter it failed to read again.
        if (m_pKeen == nullptr)
            m_pKeen = new URulerKeenVTI((*m_img)->vecImgs.front().id, nullptr);
        return *m_pKeen;
    }
    float Diameter()
    {
        // An empty data set is enough, since the diameter is not calculated from a trace. The call
        // refills the item list, which is then searched by id.
        Keen().GetResult(UAutoCalcDataSet());
        for (const UAutoCalcDataItemDef& item : Keen().GetResultItems())
        {
            if (item.nItemId == URulerKeenVTI::s_nItemLVOTDiam)
                return item.fValue;
        }
        ADD_FAILURE() << "no diameter record";
        return -1.0F;
    }
    // The review program: the measurement manager answers that it is the
    // back application.
    void BackApplication() { m_pManager = std::make_unique<meas_test::MeasRecorder>(2471, 1); }

    ScopedClipRectPool m_clipPool{65536};
    std::unique_ptr<meas_test::ScopedImgInterface> m_img;
    // Null unless a test plays the back application; resetting it ends that role.
    std::unique_ptr<meas_test::MeasRecorder> m_pManager;
    URulerKeenVTI* m_pKeen = nullptr;
    std::unique_ptr<UColorChangableWidget> m_pParent;
    std::unique_ptr<UMeasKeenVTIGraphWidget> m_pWidget;
    float m_fSavedDiam = -1.0F;
    bool m_bSavedVistelle = false;
    bool m_bSavedCine = false;
};
} // namespace

TEST_F(KeenVTIStoreTest, TheDiameterComesFromTheStoreOrIsNoValue)
{
    EXPECT_EQ(Diameter(), UAutoCalcDataSet::s_fNoValue);
    // Stored in mm, the item's unit is cm.
    StoreValue(IdOf("CAR.LVOT.Diam"), "", 0, 21.0F, 3002);
    // 21.0 stored in mm comes back as 21.0 / 10 = 2.1.
    EXPECT_FLOAT_EQ(Diameter(), 2.1F);
    // A typed diameter is not this program's.
    UMeasParamMng::GetInstance()->SetVTICinDiam(1.7F);
    EXPECT_FLOAT_EQ(Diameter(), 2.1F);
    EXPECT_TRUE(m_pAsserts->Reported().empty());
}

TEST_F(KeenVTIStoreTest, ABackApplicationOrTheVistelleStateTakesTheTypedDiameter)
{
    // The store holds 2.1 as a decoy: none of the four cases expects it, so a fall back to the
    // store would fail.
    StoreValue(IdOf("CAR.LVOT.Diam"), "", 0, 2.1F);
    struct Case
    {
        bool bBack;
        bool bVistelle;
        float fTyped;
        float fExpected;
    };
    // Either state alone is enough to take the typed value. A typed 0 or -1 counts as no value
    // instead of being passed on.
    for (const Case& c : {Case{true, false, 0.0F, UAutoCalcDataSet::s_fNoValue}, Case{true, false, 1.8F, 1.8F},
                          Case{false, true, 1.9F, 1.9F}, Case{false, true, -1.0F, UAutoCalcDataSet::s_fNoValue}})
    {
        // Dropped before each case, so that the last two cases test the Vistelle state without a
        // back application.
        m_pManager.reset();
        if (c.bBack)
            BackApplication();
        UMeasParamMng::GetInstance()->SetVistelleStat(c.bVistelle);
        UMeasParamMng::GetInstance()->SetVTICinDiam(c.fTyped);
        EXPECT_FLOAT_EQ(Diameter(), c.fExpected) << c.bBack << c.bVistelle << c.fTyped;
    }
}

TEST_F(KeenVTIStoreTest, TheTrendGraphReadsTheStoredResultsByTheDateIndexes)
{
    const int32_t n_vti = IdOf("CAR.KeenVTI.LVOT.VTI");
    const int32_t n_hr = IdOf("CAR.KeenVTI.LVOT.HR");
    const int32_t n_date = IdOf("CAR.KeenVTI.LVOT.Time.Date");
    const int32_t n_time = IdOf("CAR.KeenVTI.LVOT.Time.Time");
    const int32_t n_sv = IdOf("CAR.KeenVTI.LVOT.SV");
    const int32_t n_co = IdOf("CAR.KeenVTI.LVOT.CO");
    // Both entries share the day and differ in the time, 930 and 1045, so they can only be told
    // apart by index or time.
    for (int32_t n_index : {0, 1})
    {
        StoreValue(n_date, "", n_index, 20260101.0F, 13000);
        StoreValue(n_time, "", n_index, n_index == 0 ? 930.0F : 1045.0F, 13000);
    }
    // The VTI is stored for both indexes, the others for one each: SV lacks the first entry, CO
    // and the heart rate the second. Gaps at the front and at the back are thus both covered.
    StoreValue(n_vti, "", 0, 18.3F, 3001);
    StoreValue(n_vti, "", 1, 20.6F, 3001);
    StoreValue(n_hr, "", 0, 71.6F, 13000);
    StoreValue(n_sv, "", 1, 62.0F, 6003);
    StoreValue(n_co, "", 0, 4.2F, 7002);
    m_pParent = std::make_unique<UColorChangableWidget>(nullptr, 0, 0, 0, 1000, 800);
    // Built after the last StoreValue, as the test asks for no reload before it reads the values.
    m_pWidget = std::make_unique<UMeasKeenVTIGraphWidget>(m_pParent.get());
    EXPECT_EQ(m_pWidget->GetValues(UMeasKeenVTIGraphWidget::s_nVTI), (std::vector<float>{18.3F, 20.6F}));
    // A result not stored for a date is missing.
    EXPECT_EQ(m_pWidget->GetValues(UMeasKeenVTIGraphWidget::s_nSV), (std::vector<float>{-1.0F, 62.0F}));
    EXPECT_EQ(m_pWidget->GetValues(UMeasKeenVTIGraphWidget::s_nCO), (std::vector<float>{4.2F, -1.0F}));
    EXPECT_EQ(m_pWidget->GetGraph(UMeasKeenVTIGraphWidget::s_nVTI)->GetValues(), (std::vector<float>{18.3F, 20.6F}));
    // 71.6 is rounded to 72. The missing second rate still gives a text, a single blank, so the
    // texts stay in step with the two dates.
    EXPECT_EQ(m_pWidget->GetHeartRateTexts(), (std::vector<std::string>{"HR72", " "}));
    EXPECT_EQ(m_pWidget->GetDateTimeTexts().size(), 2U);
    EXPECT_TRUE(m_pWidget->HasTrendData());
    EXPECT_TRUE(m_pAsserts->Reported().empty());
}
