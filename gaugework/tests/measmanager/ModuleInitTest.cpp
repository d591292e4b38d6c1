// The measurement package's start-up by a host: the ports go into their
// holders by each holder's rule, the package's factories, the dialog input
// function and the form creators are installed, the manager is made once as
// object 2471 under the host's object, the layer is made as object 2469
// under the graphic object given, and entering and leaving measurement
// reach object 2471. End to end, a screen's GUI layers, the layer, the
// start-up with fakes and entering measurement bring the manager to the
// caliper state.

#include "FormCreators.h"
#include "GetDlgInputValue.h"
#include "ManagerFixture.h"
#include "NullOutlinerHost.h"
#include "ScreenTestSupport.h"
#include "StubReportAccessor.h"
#include "UMeasDlgInputer.h"
#include "UMeasFactory.h"
#include "UMeasFactoryImp.h"
#include "UMeasLayer.h"
#include "UMeasLayerUIAdapter.h"
#include "UMeasIdConvertAccessor.h"
#include "UMeasModuleInitParam.h"
#include "UMeasModuleInitializer.h"
#include "UMeasPresetInfoAccessor.h"
#include "UMeasReportAccessor.h"
#include "UMeasZuvavirAccessor.h"
#include "UObserverFactoryFetcher.h"
#include "UObserverFactoryImp.h"
#include "UOutlinerInterface.h"
#include "UOutlinerInterfaceMng.h"
#include "URulerFactory.h"
#include "URulerFactoryImp.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <set>
#include <string>
#include <vector>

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

// The host's outline-drawing port; it notes its destruction.
class CountedOutliner : public meas_test::NullOutlinerHost
{
public:
    explicit CountedOutliner(int* p_gone) : m_pGone(p_gone) {}
    ~CountedOutliner() override { ++*m_pGone; }

    const uint8_t* GetGrayImageData(const UGUID&, int& n_width, int& n_height) override
    {
        n_width = 0;
        n_height = 0;
        return nullptr;
    }

protected:
    float GetBImgDistanceScale(const UGUID&) override { return 1.0f; }

private:
    int* m_pGone;
};

using form_creators::CreatorRow;

// The manager world without its manager: the initializer makes it. What
// start-up installs process-wide is emptied before and put back after.
class ModuleInitTest : public measmanager_test::ManagerTest
{
protected:
    void SetUp() override
    {
        ManagerTest::SetUp();
        m_pHost.reset();
        m_pManager = nullptr;
        m_oCreators.emplace();
        m_pSavedInputer = UMeasDlgInputer::Instance()->GetInputer();
        UMeasDlgInputer::Instance()->RegisterInputer(nullptr);
        UMeasFactory::Instance()->SetProductFactory(nullptr);
        URulerFactory::Instance()->SetProductFactory(nullptr);
        UOutlinerInterfaceMng::GetInstance()->RegisterInterface(nullptr);
        UObserverFactoryFetcher::GetInstance()->RegisterObserverFactory(nullptr);
    }
    void TearDown() override
    {
        m_pHost.reset();
        m_pManager = nullptr;
        UObserverFactoryFetcher::GetInstance()->RegisterObserverFactory(nullptr);
        UOutlinerInterfaceMng::GetInstance()->RegisterInterface(nullptr);
        URulerFactory::Instance()->SetProductFactory(nullptr);
        UMeasFactory::Instance()->SetProductFactory(nullptr);
        UMeasDlgInputer::Instance()->RegisterInputer(m_pSavedInputer);
        m_oCreators.reset();
        UMeasReportAccessorMng::Instance()->RegistorAccessor(nullptr);
        UMeasZuvavirAccessorMng::Instance()->RegisterAccessor(nullptr);
        UMeasIdConvertAccessorMng::Instance()->RegisterAccessor(nullptr);
        ManagerTest::TearDown();
    }

    // The record both hosts fill: every port but the report accessor. The
    // image interface and the preset accessor are the fixture's.
    UMeasModuleInitParam HostParam(UOutlinerInterface* p_outliner)
    {
        UMeasModuleInitParam param;
        param.m_pParent = m_pHost.get();
        param.m_pImgInterface = m_pImg;
        param.m_pOutlinerInterface = p_outliner;
        param.m_pPresetInfoAccessor = UMeasPresetInfoAccessorMng::Instance()->GetAccessor();
        param.m_pZuvavirAccessor = new UMeasZuvavirAccessor();
        param.m_pIdConvertAccessor = new UMeasIdConvertAccessor();
        return param;
    }

    // The children of the object that bear the id.
    static size_t ChildrenWithId(UObject* p_parent, int n_id)
    {
        struct Count
        {
            int nId;
            size_t nCount;
        } count{n_id, 0};
        p_parent->ForEach(
            [](UObjectData* p_child, void* p_data) {
                auto* p_count = static_cast<Count*>(p_data);
                auto* p_object = dynamic_cast<UObject*>(p_child);
                p_count->nCount += p_object != nullptr && p_object->GetId() == p_count->nId ? 1 : 0;
            },
            &count);
        return count.nCount;
    }

private:
    std::optional<form_creators::ClearedCreators> m_oCreators;
    UMeasDlgInputer::InputFunc m_pSavedInputer = nullptr;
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

    // The counter is this test's.
    UMeasZuvavirAccessorMng::Instance()->RegisterAccessor(nullptr);
    EXPECT_EQ(n_zuvavir_gone, 2);
}

// Entering sends 26114 with (1, 0) and leaving 26118 with (0, 0) to object
// 2471, on every call; without an object 2471 neither reaches anything nor
// reports anything.
TEST_F(ModuleInitTest, EnterAndExitReachObject2471)
{
    struct Case
    {
        const char* szName;
        void (UMeasModuleInitializer::*pCall)();
        int nMessage;
        int nWParam;
    };
    const Case cases[] = {
        {"enter", &UMeasModuleInitializer::EnterMeas, 26114, 1},
        {"exit", &UMeasModuleInitializer::ExitMeas, 26118, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.szName);
        UMeasModuleInitializer initializer;
        meas_test::MeasRecorder bystander(measmanager_test::kManagerId + 1);
        (initializer.*c.pCall)();
        EXPECT_TRUE(bystander.vecMessages.empty());
        EXPECT_EQ(m_pAsserts->Count(), 0U);

        meas_test::MeasRecorder recorder(measmanager_test::kManagerId);
        (initializer.*c.pCall)();
        (initializer.*c.pCall)();
        ASSERT_EQ(recorder.vecMessages.size(), 2U);
        for (const meas_test::RecordedMessage& m : recorder.vecMessages)
        {
            EXPECT_EQ(m.nMessage, c.nMessage);
            EXPECT_EQ(m.nWParam, c.nWParam);
            EXPECT_EQ(m.nLParam, 0);
        }
    }
}

// Start-up installs the package's two product factories, the dialog input
// function, the host's outline-drawing port (which stays the host's) and the
// library's observer factory, and gives every form its creator.
TEST_F(ModuleInitTest, InstallsFactoriesInputerOutlinerAndCreators)
{
    int n_outliner_gone = 0;
    auto outliner = std::make_unique<CountedOutliner>(&n_outliner_gone);
    m_pHost = std::make_unique<UObject>(nullptr, 0);
    UMeasModuleInitParam param = HostParam(outliner.get());
    UMeasModuleInitializer().InitMeasApp(param);

    EXPECT_NE(dynamic_cast<UMeasFactoryImp*>(UMeasFactory::Instance()->GetProductFactory()), nullptr);
    EXPECT_NE(dynamic_cast<URulerFactoryImp*>(URulerFactory::Instance()->GetProductFactory()), nullptr);
    EXPECT_EQ(UMeasDlgInputer::Instance()->GetInputer(), &GetDlgInputValue);
    EXPECT_EQ(UOutlinerInterfaceMng::GetInstance()->GetInterface(), outliner.get());
    EXPECT_NE(dynamic_cast<UObserverFactoryImp*>(UObserverFactoryFetcher::GetInstance()->GetObserverFactory()),
              nullptr);
    const std::vector<CreatorRow> rows = form_creators::InstalledCreators();
    ASSERT_EQ(rows.size(), 43U);
    std::set<form_creators::Creator*> set_slots;
    for (const CreatorRow& row : rows)
    {
        EXPECT_TRUE(set_slots.insert(row.pCreator).second) << row.szForm << " listed twice";
        EXPECT_NE(*row.pCreator, nullptr) << row.szForm;
        EXPECT_EQ(*row.pCreator, row.expected) << row.szForm;
    }
    EXPECT_EQ(m_pAsserts->Count(), 0U);

    // The host's application object goes, the package's manager with it;
    // the host's outline port is not the package's to free.
    m_pHost.reset();
    EXPECT_EQ(UObject::GetDestObj(measmanager_test::kManagerId), nullptr);
    EXPECT_EQ(n_outliner_gone, 0);
    UOutlinerInterfaceMng::GetInstance()->RegisterInterface(nullptr);
    outliner.reset();
    EXPECT_EQ(n_outliner_gone, 1);
}

// A repeated start-up registers the ports again but makes no second object
// 2471: the first manager keeps its place and the repeat is reported.
TEST_F(ModuleInitTest, SecondStartKeepsTheManager)
{
    int n_outliner_gone = 0;
    CountedOutliner first_outliner(&n_outliner_gone);
    CountedOutliner second_outliner(&n_outliner_gone);
    m_pHost = std::make_unique<UObject>(nullptr, 0);
    UMeasModuleInitParam first = HostParam(&first_outliner);
    UMeasModuleInitializer().InitMeasApp(first);
    UObject* p_manager = UObject::GetDestObj(measmanager_test::kManagerId);
    ASSERT_NE(p_manager, nullptr);
    ASSERT_EQ(m_pAsserts->Count(), 0U);

    int n_zuvavir_gone = 0;
    auto* p_zuvavir = new CountedZuvavirAccessor(&n_zuvavir_gone);
    UMeasModuleInitParam second = HostParam(&second_outliner);
    delete second.m_pZuvavirAccessor;
    second.m_pZuvavirAccessor = p_zuvavir;
    UMeasModuleInitializer().InitMeasApp(second);

    EXPECT_EQ(UMeasZuvavirAccessorMng::Instance()->GetAccessor(), p_zuvavir);
    EXPECT_EQ(UMeasIdConvertAccessorMng::Instance()->GetAccessor(), second.m_pIdConvertAccessor);
    EXPECT_EQ(UOutlinerInterfaceMng::GetInstance()->GetInterface(), &second_outliner);
    EXPECT_EQ(UObject::GetDestObj(measmanager_test::kManagerId), p_manager);
    EXPECT_EQ(ChildrenWithId(m_pHost.get(), measmanager_test::kManagerId), 1U);
    EXPECT_EQ(m_pAsserts->Count(), 1U);
    EXPECT_EQ(n_zuvavir_gone, 0);
    EXPECT_EQ(n_outliner_gone, 0);

    UMeasZuvavirAccessorMng::Instance()->RegisterAccessor(nullptr);
    EXPECT_EQ(n_zuvavir_gone, 1);
    UOutlinerInterfaceMng::GetInstance()->RegisterInterface(nullptr);
}

// The layer is the given object's child 2469 beside its graphic half, and
// the two point at each other.
TEST_F(ModuleInitTest, LayerUnderTheGivenObject)
{
    // The fixture's stand-in bears the layer's id.
    m_pLayer.reset();
    TestMainScreen screen;
    screen.CreateGUILayers();
    UGraphObject* p_parent = screen.GetAppLayer();
    ASSERT_NE(p_parent, nullptr);
    UMeasModuleInitializer().InitMeasLayer(p_parent);

    auto* p_layer = dynamic_cast<UMeasLayer*>(UObject::GetDestObj(UMeasLayer::s_nLayerId));
    ASSERT_NE(p_layer, nullptr);
    EXPECT_EQ(p_layer->Parent(), static_cast<UObjectData*>(p_parent));
    EXPECT_EQ(ChildrenWithId(p_parent, UMeasLayer::s_nLayerId), 1U);
    auto* p_adapter = dynamic_cast<UMeasLayerUIAdapter*>(p_layer->GetUIProxy());
    ASSERT_NE(p_adapter, nullptr);
    EXPECT_EQ(p_adapter->GetMeasLayer(), p_layer);
    EXPECT_EQ(static_cast<UGraphGroup*>(p_adapter)->Parent(), static_cast<UObjectData*>(p_parent));
    EXPECT_FALSE(p_adapter->IsPopping());
}

// A program's start, headless: the screen makes its GUI layers, the layer
// goes into the application layer, the package starts with fakes and enters
// measurement. The manager's question to the layer is answered (no
// assertion about it) and the manager ends in the caliper state.
TEST_F(ModuleInitTest, ProgramStartReachesCaliper)
{
    m_pLayer.reset();
    TestMainScreen screen;
    screen.CreateGUILayers();
    UMeasModuleInitializer initializer;
    initializer.InitMeasLayer(screen.GetAppLayer());

    int n_outliner_gone = 0;
    CountedOutliner outliner(&n_outliner_gone);
    m_pHost = std::make_unique<UObject>(nullptr, 0);
    UMeasModuleInitParam param = HostParam(&outliner);
    m_pAsserts->Clear();
    initializer.InitMeasApp(param);
    m_pManager = dynamic_cast<UMeasManager*>(UObject::GetDestObj(measmanager_test::kManagerId));
    ASSERT_NE(m_pManager, nullptr);
    const std::vector<std::string>& reported = m_pAsserts->Reported();
    EXPECT_EQ(std::count(reported.begin(), reported.end(), std::string("ret3")), 0) << ::testing::PrintToString(reported);
    EXPECT_EQ(State(), UMeasManager::MEAS_OFF);

    initializer.EnterMeas();
    EXPECT_EQ(State(), UMeasManager::MEAS_CALIPER);

    initializer.ExitMeas();
    EXPECT_EQ(State(), UMeasManager::MEAS_OFF);
    // The manager goes before the screen that holds the layer it talks to.
    m_pHost.reset();
    m_pManager = nullptr;
}
