// The measurement package's start-up by a host: the ports go into their
// holders by each holder's rule, the manager is made as object 2471 under
// the host's object, and entering measurement reaches object 2471.

#include "ManagerFixture.h"
#include "StubReportAccessor.h"
#include "UMeasIdConvertAccessor.h"
#include "UMeasModuleInitParam.h"
#include "UMeasModuleInitializer.h"
#include "UMeasPresetInfoAccessor.h"
#include "UMeasReportAccessor.h"
#include "UMeasZuvavirAccessor.h"

#include <gtest/gtest.h>

namespace
{
// Accessors that count their destructions.
class CountedZuvavirAccessor : public UMeasZuvavirAccessor
{
public:
    explicit CountedZuvavirAccessor(int* p_gone) : m_pGone(p_gone) {}
    ~CountedZuvavirAccessor() override { ++*m_pGone; }

private:
    int* m_pGone;
};

class CountedIdConvertAccessor : public UMeasIdConvertAccessor
{
public:
    explicit CountedIdConvertAccessor(int* p_gone) : m_pGone(p_gone) {}
    ~CountedIdConvertAccessor() override { ++*m_pGone; }

private:
    int* m_pGone;
};

// The manager world without its manager: the initializer makes it.
class ModuleInitTest : public measmanager_test::ManagerTest
{
protected:
    void SetUp() override
    {
        ManagerTest::SetUp();
        m_pHost.reset();
        m_pManager = nullptr;
    }
};
} // namespace

// The same object is kept, another replaces the held one after destroying
// it, null empties a holder, the report holder frees nothing; the manager
// is the host's child 2471.
TEST_F(ModuleInitTest, PortsAndManager)
{
    int n_zuvavir_gone = 0;
    int n_id_gone = 0;
    auto* p_old_zuvavir = new CountedZuvavirAccessor(&n_zuvavir_gone);
    UMeasZuvavirAccessorMng::Instance()->RegisterAccessor(p_old_zuvavir);
    UMeasIdConvertAccessorMng::Instance()->RegisterAccessor(new CountedIdConvertAccessor(&n_id_gone));
    // Both stay the test's: a freeing holder would crash on them.
    StubReportAccessor old_report;
    StubReportAccessor new_report;
    UMeasReportAccessorMng::Instance()->RegistorAccessor(&old_report);
    UMeasPresetInfoAccessor* p_preset = UMeasPresetInfoAccessorMng::Instance()->GetAccessor();
    ASSERT_NE(p_preset, nullptr);

    m_pHost = std::make_unique<UObject>(nullptr, 0);
    auto* p_new_zuvavir = new CountedZuvavirAccessor(&n_zuvavir_gone);
    UMeasModuleInitParam param;
    param.m_pParent = m_pHost.get();
    param.m_pImgInterface = m_pImg;
    param.m_pPresetInfoAccessor = p_preset;
    param.m_pZuvavirAccessor = p_new_zuvavir;
    param.m_pIdConvertAccessor = nullptr;
    param.m_pReportAccessor = &new_report;
    UMeasModuleInitializer().InitMeasApp(param);

    EXPECT_EQ(UMeasImgInterfaceMng::GetInstance()->GetImgInterface(), m_pImg);
    EXPECT_EQ(UMeasPresetInfoAccessorMng::Instance()->GetAccessor(), p_preset);
    EXPECT_EQ(UMeasZuvavirAccessorMng::Instance()->GetAccessor(), p_new_zuvavir);
    EXPECT_EQ(n_zuvavir_gone, 1);
    EXPECT_EQ(UMeasIdConvertAccessorMng::Instance()->GetAccessor(), nullptr);
    EXPECT_EQ(n_id_gone, 1);
    EXPECT_EQ(UMeasReportAccessorMng::Instance()->GetAccessor(), &new_report);

    UObject* p_manager = m_pHost->ChildWithId(measmanager_test::kManagerId);
    ASSERT_NE(p_manager, nullptr);
    EXPECT_EQ(UObject::GetDestObj(measmanager_test::kManagerId), p_manager);
    m_pManager = dynamic_cast<UMeasManager*>(p_manager);
    ASSERT_NE(m_pManager, nullptr);
    EXPECT_EQ(State(), UMeasManager::MEAS_OFF);

    // Entering measurement switches the manager on.
    UMeasModuleInitializer().EnterMeas();
    EXPECT_NE(State(), UMeasManager::MEAS_OFF);

    UMeasReportAccessorMng::Instance()->RegistorAccessor(nullptr);
}

// EnterMeas sends 26114 with wParam 1 and lParam 0 to object 2471, each
// time; without an object 2471 nothing happens.
TEST_F(ModuleInitTest, EnterMeasReachesObject2471)
{
    UMeasModuleInitializer().EnterMeas();
    meas_test::MeasRecorder recorder(measmanager_test::kManagerId);
    UMeasModuleInitializer initializer;
    initializer.EnterMeas();
    initializer.EnterMeas();
    ASSERT_EQ(recorder.vecMessages.size(), 2U);
    for (const meas_test::RecordedMessage& m : recorder.vecMessages)
    {
        EXPECT_EQ(m.nMessage, 26114);
        EXPECT_EQ(m.nWParam, 1);
        EXPECT_EQ(m.nLParam, 0);
    }
}
