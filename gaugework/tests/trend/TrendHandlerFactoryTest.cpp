// The curve handlers through the factory: types 8 to 11 and 13, made with
// and without a current report data manager. Types 9 to 11 get their curve
// interface only over a manager, type 8 always; without an interface (or a
// provider) every curve operation does nothing, and the other operations
// keep the base defaults.

#include "TrendFixture.h"

#include "ScopedAssertRecorder.h"
#include "UFLCDataHandler.h"
#include "UIMTCurveInterfaceForApp.h"
#include "UIMTDataHandler.h"
#include "UIMTGraphDataProvider.h"
#include "UIVFCurveInterfaceForApp.h"
#include "UIVFDataHandler.h"
#include "UMeasDataHandlerFactory.h"
#include "UQASCurveInterfaceForApp.h"
#include "UQASDataHandler.h"
#include "URIMTDataHandler.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace
{
using namespace trend_test;

std::unique_ptr<UReportDataHandleInterface> Make(int n_type)
{
    return std::unique_ptr<UReportDataHandleInterface>(UMeasDataHandlerFactory::GetInstance()->CreateDataHandler(n_type));
}

template <typename Item>
size_t CountAndFree(std::vector<Item*>& vec_items)
{
    const size_t n_count = vec_items.size();
    for (Item* p_item : vec_items)
        delete p_item;
    vec_items.clear();
    return n_count;
}

void FactoryLayout(int, TREND_LAYOUT_STYLE* p_style)
{
    p_style->plotTopLeft = UPoint(40, 30);
    p_style->plotBottomRight = UPoint(440, 330);
}

class TrendHandlerFactoryTest : public TrendFixture
{
protected:
    void SetUp() override
    {
        TrendFixture::SetUp();
        m_info.m_nBirthday = 1970 * 65536 + 256 + 1;
        m_info.m_nGenLMPDate = 2024 * 65536 + 3 * 256 + 1;
        RemakeLive();
        const std::string imt = Qualifier({{QUAL_LOC, 2}, {QUAL_WALL, 2}, {QUAL_ANGLE, 1}});
        UMeasQualifier follicle;
        follicle.SetValueByCategory(QUAL_LOC, 1);
        follicle.SetValueByCategory(QUAL_POSITION, 32);
        follicle.SetPositionPropertyQualifier(31);
        History(2, UDate(2024, 3, 6),
                {{9903, imt, 0, 3002, 0.7f},
                 {Id("B.GEN.QIMT.Mean"), SideText(1), 0, 3002, 0.6f},
                 {Id("GYN.UT.L"), Qualifier({}), 0, 3001, 6.0f},
                 {115998, SideText(2), 0, 3002, 6.0f},
                 {131855, follicle.GetQualifier(), 0, 3001, 1.2f}});
    }
};

TEST_F(TrendHandlerFactoryTest, EveryCurveHandlerServesItsFamilyOverTheCurrentManager)
{
    URptDataHandlerBase::SetCurrentReportDataManager(Open());
    std::unique_ptr<UReportDataHandleInterface> p_imt = Make(8);
    std::unique_ptr<UReportDataHandleInterface> p_rimt = Make(9);
    std::unique_ptr<UReportDataHandleInterface> p_ivf = Make(10);
    std::unique_ptr<UReportDataHandleInterface> p_qas = Make(11);
    std::unique_ptr<UReportDataHandleInterface> p_flc = Make(13);
    ASSERT_NE(dynamic_cast<UIMTDataHandler*>(p_imt.get()), nullptr);
    ASSERT_NE(dynamic_cast<URIMTDataHandler*>(p_rimt.get()), nullptr);
    ASSERT_NE(dynamic_cast<UIVFDataHandler*>(p_ivf.get()), nullptr);
    ASSERT_NE(dynamic_cast<UQASDataHandler*>(p_qas.get()), nullptr);
    ASSERT_NE(dynamic_cast<UFLCDataHandler*>(p_flc.get()), nullptr);
    EXPECT_EQ(p_imt->GetReportDataManager(), m_pManager.get());

    p_imt->SetIMTLayoutFunction(FactoryLayout);
    EXPECT_EQ(p_imt->GetIMTOpIdVector().size(), 4U);
    EXPECT_TRUE(p_imt->IsOpDataEmpty(0));
    p_imt->SetIMTTrendFormat(0x10002);
    EXPECT_EQ(dynamic_cast<UIMTDataHandler*>(p_imt.get())->GetCurveInterface()->GetProvider()->GetTrendFormat(), 2);
    std::vector<IMT_CURVE_ITEM_INFO*> vec_imt;
    p_imt->GetIMTCurveInfo(vec_imt, 1);
    EXPECT_EQ(CountAndFree(vec_imt), 1U);
    p_imt->GetIMTPrintCurveInfo(5, 113268, 2, 2, 1, vec_imt, 1);
    EXPECT_EQ(CountAndFree(vec_imt), 1U);
    p_imt->SetRealIMTDisOpID(113268);
    p_imt->GetIMTXHTMLSnippet(vec_imt, {0, 2, 0}, {2, 2, 1}, 1, "", "", "");
    EXPECT_EQ(CountAndFree(vec_imt), 1U);
    // The IMT handler has no automatic IMT: the base default.
    p_imt->GetRIMTCurveInfo(vec_imt);
    EXPECT_EQ(CountAndFree(vec_imt), 0U);

    p_rimt->SetRIMTLayoutFunction(FactoryLayout);
    p_rimt->GetRIMTCurveInfo(vec_imt);
    EXPECT_EQ(CountAndFree(vec_imt), 1U);

    int n_lmp = 0;
    p_ivf->GetPatientLMPValue(n_lmp);
    EXPECT_EQ(n_lmp, UDate(2024, 3, 1).GetJulian());
    p_ivf->SetIVFLayoutFunction(FactoryLayout);
    std::vector<IVF_CURVE_ITEM_INFO*> vec_ivf;
    p_ivf->GetIVFCurveInfo(vec_ivf);
    EXPECT_EQ(CountAndFree(vec_ivf), 1U);

    p_qas->SetQASLayoutFunction(FactoryLayout);
    std::vector<CURVE_ITEM_INFO*> vec_qas;
    p_qas->GetQASCurveInfo(vec_qas);
    EXPECT_EQ(CountAndFree(vec_qas), 1U);

    EXPECT_TRUE(p_flc->HasFLCData());
    p_flc->SetFLCLayoutFunction(FactoryLayout);
    FLC_CURVE_ITEM_INFO flc;
    p_flc->GetFLCCurveInfo(&flc, 1, 131855);
    EXPECT_EQ(flc.elements.count(1), 1U);
    // Other operations answer the base defaults.
    EXPECT_EQ(p_flc->GetCurFetus(), 1);
    EXPECT_TRUE(p_qas->IsFGItemPrint(3));
    EXPECT_FALSE(p_ivf->HasFLCData());
    URptDataHandlerBase::SetCurrentReportDataManager(nullptr);
}

TEST_F(TrendHandlerFactoryTest, WithoutACurrentManagerTheHandlersDoNothing)
{
    Open();
    ScopedAssertRecorder asserts;
    std::unique_ptr<UReportDataHandleInterface> p_imt = Make(8);
    std::unique_ptr<UReportDataHandleInterface> p_rimt = Make(9);
    std::unique_ptr<UReportDataHandleInterface> p_ivf = Make(10);
    std::unique_ptr<UReportDataHandleInterface> p_qas = Make(11);
    std::unique_ptr<UReportDataHandleInterface> p_flc = Make(13);
    EXPECT_NE(dynamic_cast<UIMTDataHandler*>(p_imt.get())->GetCurveInterface(), nullptr);
    EXPECT_EQ(dynamic_cast<URIMTDataHandler*>(p_rimt.get())->GetCurveInterface(), nullptr);
    EXPECT_EQ(dynamic_cast<UIVFDataHandler*>(p_ivf.get())->GetCurveInterface(), nullptr);
    EXPECT_EQ(dynamic_cast<UQASDataHandler*>(p_qas.get())->GetCurveInterface(), nullptr);
    EXPECT_EQ(dynamic_cast<UFLCDataHandler*>(p_flc.get())->GetProvider(), nullptr);
    std::vector<IMT_CURVE_ITEM_INFO*> vec_imt;
    for (UReportDataHandleInterface* p_handler : {p_imt.get(), p_rimt.get()})
    {
        p_handler->SetIMTLayoutFunction(FactoryLayout);
        p_handler->SetRIMTLayoutFunction(FactoryLayout);
        p_handler->GetIMTCurveInfo(vec_imt, 2);
        p_handler->GetRIMTCurveInfo(vec_imt);
        p_handler->GetIMTXHTMLSnippet(vec_imt, {0, 0, 0}, {2, 2, 1}, 2, "", "", "");
        EXPECT_TRUE(p_handler->GetIMTOpIdVector().empty());
        EXPECT_FALSE(p_handler->IsOpDataEmpty(0));
    }
    EXPECT_EQ(CountAndFree(vec_imt), 0U);
    int n_lmp = 123;
    p_ivf->GetPatientLMPValue(n_lmp);
    EXPECT_EQ(n_lmp, 123);
    std::vector<IVF_CURVE_ITEM_INFO*> vec_ivf;
    p_ivf->SetIVFLayoutFunction(FactoryLayout);
    p_ivf->GetIVFCurveInfo(vec_ivf);
    EXPECT_EQ(CountAndFree(vec_ivf), 0U);
    std::vector<CURVE_ITEM_INFO*> vec_qas;
    p_qas->SetQASLayoutFunction(FactoryLayout);
    p_qas->GetQASCurveInfo(vec_qas);
    EXPECT_EQ(CountAndFree(vec_qas), 0U);
    FLC_CURVE_ITEM_INFO flc;
    p_flc->GetFLCCurveInfo(&flc, 1, 131855);
    p_flc->GetFLCTableInfo(&flc, 1);
    EXPECT_TRUE(flc.groups.empty());
    EXPECT_FALSE(p_flc->HasFLCData());
    EXPECT_EQ(p_flc->GetReportDataManager(), nullptr);
    // Nothing was asserted but the type 8 interface's missing report store.
    for (const std::string& str_reported : asserts.Reported())
        EXPECT_EQ(str_reported, "NULL != m_pDataBase");
}
} // namespace
