// The framework's start-up object and the GUI stage: what the GUI stage
// fills and creates, the UI centre it hands to the application object, the
// orders of exit and deletion around the base stage, and a scripted UI
// queue reaching objects through the centre and the managers.

#include "RudevUrudev.h"
#include "UCascadingMenuCreator.h"
#include "UMenuCmdItemCreator.h"
#include "UMenuCreatorManager.h"
#include "UUltraCtrlFactory4Dlg.h"
#include "UUltraCtrlFactory4Img.h"
#include "UUltraCtrlFactory4Touchpad.h"
#include "UAdapterDevice.h"
#include "UBaseZuvavirApplication.h"
#include "UBaseZuvavirArchitecture.h"
#include "UBaseZuvavirImage.h"
#include "UBaseZuvavirPeripheral.h"
#include "UBaseZuvavirPlatform.h"
#include "UColorGroup.h"
#include "UColorRoleLib.h"
#include "UFocusResManager.h"
#include "UFuncLibrary.h"
#include "UIconLib.h"
#include "UDIB.h"
#include "UImageFactoryMng.h"
#include "UImgUiInfoLib.h"
#include "UMachineBase.h"
#include "UModeResApplicant.h"
#include "UModeResManager.h"
#include "UMultiEncResManager.h"
#include "UOutputDeviceManager.h"
#include "UPeriPALImp.h"
#include "UResourceApplicant.h"
#include "USysTimer.h"
#include "UTrackBallFuncKeyResApp.h"
#include "UTrackBallFuncKeyResMng.h"
#include "UUICenter.h"
#include "ZufGuiInit.h"
#include "ZufInit.h"

#include "ScopedAssertRecorder.h"
#include "ScopedBaseStartUpState.h"
#include "ScopedGuiConfigRoot.h"
#include "ScopedLargeBufPools.h"
#include "UiCentreHostManager.h"

#include <gtest/gtest.h>

#include <array>
#include <set>

#include <memory>
#include <string>
#include <vector>

namespace
{
constexpr int kTargetId = 0x2000F01;
constexpr int kKnobFunc = 0x9201;  // an encoder function: steps to the encoder manager
constexpr int kPrintFunc = 0x9202; // a click that reaches the target
constexpr int kScreenIds[] = {0x1001001, 0x1001002, 0x1001030};

// The application object: installs the centre it is handed and notes which
// of the start-up managers existed at that moment.
class ApplicationObject : public UiCentreHostManager
{
public:
    void HandleSyncMessage(UMessage* msg) override
    {
        if (msg->Message == UUICenter::MSG_INSTALL_UI_CENTER)
            for (int id : {0x1000008, 0x1000005, 0x100102D, 0x1001008})
                managersAtInstall += UObject::GetDestObj(id) != nullptr ? 1 : 0;
        if (msg->Message == 0x100110B)
            screenDeletions.push_back(PeripheralLayerUp());
        UiCentreHostManager::HandleSyncMessage(msg);
    }

    static bool PeripheralLayerUp() { return GetPeriPAL()->StrEndWith != nullptr && GetPeriPAL()->StrEndWith("ab/", '/') == 1; }

    int managersAtInstall = 0;
    // For each request to delete the screens: whether the base stage still ran.
    std::vector<bool> screenDeletions;
};

// Notes its deletion and whether the base stage still ran then.
class RecordingDevice : public UAdapterDevice
{
public:
    RecordingDevice(std::vector<std::string>* log) : UAdapterDevice(4, 4), m_pLog(log) {}
    ~RecordingDevice() override
    {
        m_pLog->push_back(std::string("~device") + (ApplicationObject::PeripheralLayerUp() ? " base up" : " base down"));
    }

private:
    std::vector<std::string>* m_pLog;
};

class Noted : public UObject
{
public:
    Noted(UObject* parent, int id, std::string name, std::vector<std::string>* log)
        : UObject(parent, id), m_Name(std::move(name)), m_pLog(log)
    {
    }
    ~Noted() override { m_pLog->push_back("~" + m_Name); }
    void HandleSyncMessage(UMessage* msg) override { seen.push_back(*msg); }
    void HandleMessage(UMessage* msg) override { seen.push_back(*msg); }

    std::vector<UMessage> seen;

private:
    std::string m_Name;
    std::vector<std::string>* m_pLog;
};

// Hands the encoder steps it is given to its context.
class KnobApplicant : public UResourceApplicant
{
public:
    KnobApplicant(UObject* context, int managerId) : UResourceApplicant(context, "MULTIENCODER")
    {
        m_nResManagerId = managerId;
    }
    ResourceCaptureResult Capture() { return OnCaptureRes(ResUserInfo(this)); }
    void OnDispatch(UMessage* msg) override { HandleMessage(msg); }
};

// The ids of the children, oldest first (a new child goes in front).
std::vector<int> ChildIds(UObject* parent)
{
    std::vector<int> ids;
    parent->AntiForEach([](UObjectData* child, void* data) {
        static_cast<std::vector<int>*>(data)->push_back(static_cast<UObject*>(child)->GetId());
    }, &ids);
    return ids;
}

UStaticFuncItem Row(int id, int type, int target, int message, int wParam)
{
    return UStaticFuncItem{id, type, 0, target, message, 0, 0, wParam, UString("f"), UString(""), false, UString("")};
}

class GuiStartUpTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        UFuncLibrary::GetInstance()->ResetForTesting();
        UColorRoleLib::Instance()->InitColorGroup();
        UIconLib::Instance()->ResetForTesting();
        UImgUiInfoLib::Release();
        UMenuCreatorManager::Instance()->Clear();
        m_SavedFactories = {RudevUrudev::GetDlgCtrlFactory(), RudevUrudev::GetImgCtrlFactory(),
                            RudevUrudev::GetTouchpadCtrlFactory()};
        RudevUrudev::SetDlgCtrlFactory(nullptr);
        RudevUrudev::SetImgCtrlFactory(nullptr);
        RudevUrudev::SetTouchpadCtrlFactory(nullptr);
        m_pRoot = std::make_unique<ScopedGuiConfigRoot>("[CONFIG]\nColorRoleLib=%ZufGuiDataDir%/colours.ini\n"
                                                        "CAPSULE=%ZufGuiDataDir%/icons\n"
                                                        "IconCornerInfo=%ZufGuiDataDir%/corners.ini\n");
        m_pApp = std::make_unique<ApplicationObject>();
    }
    void TearDown() override
    {
        m_pApp.reset();
        m_pRoot.reset();
        UOutputDeviceManager::Instance()->DestroyAllDevices();
        UImgUiInfoLib::Release();
        UIconLib::Instance()->ResetForTesting();
        UColorRoleLib::Instance()->InitColorGroup();
        UFuncLibrary::GetInstance()->ResetForTesting();
        UMenuCreatorManager::Instance()->Clear();
        RudevUrudev::SetDlgCtrlFactory(m_SavedFactories[0]);
        RudevUrudev::SetImgCtrlFactory(m_SavedFactories[1]);
        RudevUrudev::SetTouchpadCtrlFactory(m_SavedFactories[2]);
    }

    UUICenter* Centre() { return dynamic_cast<UUICenter*>(UObject::GetDestObj(UUICenter::Id_UICenter)); }

    std::vector<std::string> log;
    UiLoopScope m_Loop;
    std::unique_ptr<ScopedGuiConfigRoot> m_pRoot;
    std::unique_ptr<ApplicationObject> m_pApp;
    std::array<UCtrlAbstractFactory*, 3> m_SavedFactories{};
};
} // namespace

TEST_F(GuiStartUpTest, ColourKeysOfEverySectionReachAllThreeGroupsAndCornerInfoItsLibrary)
{
    m_pRoot->WriteData("colours.ini", "[Dialog]\nDLG_BACK=0x102030\nDLG_TEXT=7\n\n[Image]\nIMG_BACK=255\n"
                                      "[Other]\nFROM_KEY=IMG_BACK\n");
    m_pRoot->WriteData("corners.ini", "[Buttons]\nbutton.png=0-0-40-30-6-6-5-5\n");
    ZufGuiInit init(nullptr);
    init.InitZufGui();
    ImgUiInfo corners;
    ASSERT_TRUE(UImgUiInfoLib::Instance()->GetImgUiInfo("button.png", corners));
    EXPECT_TRUE(corners.mImgValidEndPosi.EqualTo(40, 30));
    EXPECT_EQ(corners.mLeftWidth, 6);
    for (int group = 0; group < 3; ++group)
    {
        SCOPED_TRACE(group);
        const UColorGroup* colours = UColorRoleLib::Instance()->GetColorGroup(group);
        ASSERT_NE(colours, nullptr);
        EXPECT_EQ(colours->GetSysColor(UString("DLG_BACK")), 0x102030u);
        EXPECT_EQ(colours->GetSysColor(UString("DLG_TEXT")), 7u);
        EXPECT_EQ(colours->GetSysColor(UString("IMG_BACK")), 255u);
        EXPECT_EQ(colours->GetSysColor(UString("FROM_KEY")), 255u);
    }
}

TEST_F(GuiStartUpTest, WithoutTheFilesEveryOtherStepStillRuns)
{
    ScopedAssertRecorder asserts;
    ZufGuiInit init(nullptr);
    init.InitZufGui();
    EXPECT_EQ(UColorRoleLib::Instance()->GetColorGroup(0)->GetSysColor(UString("DLG_BACK")), 0u);
    // No corner-info file: nothing of the file's; the name is left to the
    // analysis of the picture.
    ImgUiInfo corners;
    UImgUiInfoLib::Instance()->GetImgUiInfo("button.png", corners);
    EXPECT_FALSE(corners.mImgValidEndPosi.EqualTo(40, 30));
    EXPECT_NE(corners.mLeftWidth, 6);
    EXPECT_NE(UObject::GetDestObj(0x1000008), nullptr);
    EXPECT_EQ(m_pApp->installs, 1);
}

// Picture files opened by name are read through the photo readers once the
// GUI has started.
TEST_F(GuiStartUpTest, PictureFilesAreReadThroughThePhotoImageFactoryAfterStartUp)
{
    ScopedLargeBufPools pools;
    UImageFactoryMng::ResetForTesting();
    const std::string jpg = std::string(TEST_DATA_DIR) + "/imagemgr/photo.jpg";
    UDIB before;
    EXPECT_FALSE(UImageFactoryMng::GetInstance()->GetImage(jpg.c_str(), before));
    ZufGuiInit init(nullptr);
    init.InitZufGui();
    UDIB after;
    EXPECT_TRUE(UImageFactoryMng::GetInstance()->GetImage(jpg.c_str(), after));
    EXPECT_EQ(after.Width(), 16);
    EXPECT_EQ(after.Height(), 8);
    UImageFactoryMng::ResetForTesting();
}

// Video files opened by name show their first frame once the GUI has
// started.
TEST_F(GuiStartUpTest, AviFilesAreReadThroughTheAviImageFactoryAfterStartUp)
{
    ScopedLargeBufPools pools;
    UImageFactoryMng::ResetForTesting();
    const std::string avi = std::string(TEST_DATA_DIR) + "/avi/rgb24.avi";
    UDIB before;
    EXPECT_FALSE(UImageFactoryMng::GetInstance()->GetImage(avi.c_str(), before));
    ZufGuiInit init(nullptr);
    init.InitZufGui();
    UDIB after;
    EXPECT_TRUE(UImageFactoryMng::GetInstance()->GetImage(avi.c_str(), after));
    EXPECT_EQ(after.Width(), 13);
    EXPECT_EQ(after.Height(), 6);
    UImageFactoryMng::ResetForTesting();
}

TEST_F(GuiStartUpTest, TheFourManagersComeFirstThenTheCentreIsInstalledWithTheApplication)
{
    auto init = std::make_unique<ZufGuiInit>(nullptr);
    init->InitZufGui();

    EXPECT_EQ(ChildIds(init.get()), (std::vector<int>{0x1000008, 0x1000005, 0x100102D, 0x1001008}));
    EXPECT_NE(dynamic_cast<UModeResManager*>(UObject::GetDestObj(0x1000008)), nullptr);
    EXPECT_NE(dynamic_cast<UMultiEncResManager*>(UObject::GetDestObj(0x1000005)), nullptr);
    EXPECT_NE(dynamic_cast<UMultiEncResManager*>(UObject::GetDestObj(0x100102D)), nullptr);
    EXPECT_NE(dynamic_cast<UFocusResManager*>(UObject::GetDestObj(0x1001008)), nullptr);

    UUICenter* centre = Centre();
    ASSERT_NE(centre, nullptr);
    EXPECT_EQ(centre->Parent(), m_pApp.get());
    EXPECT_EQ(m_pApp->installs, 1);
    EXPECT_EQ(m_pApp->InstalledCentre(), static_cast<UUiCenterBase*>(centre));
    EXPECT_EQ(m_pApp->managersAtInstall, 4);

    // The managers die with the stage; the centre is the application's.
    init.reset();
    for (int id : {0x1000008, 0x1000005, 0x100102D, 0x1001008})
        EXPECT_EQ(UObject::GetDestObj(id), nullptr) << std::hex << id;
    EXPECT_EQ(Centre(), centre);
}

TEST_F(GuiStartUpTest, MenuCreatorsOfTheSixteenKindsAndTheEmptyFactorySlotsAreFilled)
{
    // A factory the host installed first stays in its slot.
    class HostFactory : public UUltraCtrlFactory4Img
    {
    };
    HostFactory host;
    RudevUrudev::SetImgCtrlFactory(&host);
    ZufGuiInit init(m_pApp.get());
    init.InitZufGui();

    EXPECT_EQ((std::set<int>{1, 2, 4, 5, 6, 7, 8, 9, 10, 11, 13, 14, 15, 16, 17, 18}),
              UMenuCreatorManager::Instance()->GetCodes());
    EXPECT_NE(nullptr, dynamic_cast<UMenuCmdItemCreator*>(UMenuCreatorManager::Instance()->GetCreator(6)));
    EXPECT_NE(nullptr, dynamic_cast<UCascadingMenuCreator*>(UMenuCreatorManager::Instance()->GetCreator(16)));
    EXPECT_EQ(UUltraCtrlFactory4Dlg::Instance(), RudevUrudev::GetDlgCtrlFactory());
    EXPECT_EQ(&host, RudevUrudev::GetImgCtrlFactory());
    EXPECT_EQ(UUltraCtrlFactory4Touchpad::Instance(), RudevUrudev::GetTouchpadCtrlFactory());
    init.ExitZufGui();
}

TEST_F(GuiStartUpTest, WithoutAnApplicationObjectTheCentreHasNoParent)
{
    m_pApp.reset();
    {
        ZufGuiInit init(nullptr);
        init.InitZufGui();
    }
    UUICenter* centre = Centre();
    ASSERT_NE(centre, nullptr);
    EXPECT_EQ(centre->Parent(), nullptr);
    delete centre;
}

TEST_F(GuiStartUpTest, AScriptedUiQueueReachesObjectsThroughTheCentreAndTheManagers)
{
    std::vector<UStaticFuncItem> rows = {Row(kKnobFunc, 8, UMultiEncResManager::Id_MultiEncResManager, 0x100100D, 0),
                                         Row(kPrintFunc, 1, kTargetId, 0x2123, 6)};
    std::vector<unsigned char> states(rows.size(), 0);
    UFuncLibrary::GetInstance()->Initiate(static_cast<int>(rows.size()), rows.data(), states.data());

    ZufGuiInit init(nullptr);
    init.InitZufGui();
    Noted knobOwner(nullptr, 0x2000F02, "knob", &log);
    Noted target(nullptr, kTargetId, "target", &log);
    KnobApplicant knob(&knobOwner, UMultiEncResManager::Id_MultiEncResManager);
    ASSERT_EQ(knob.Capture(), SHORTLY);
    // The owner of the track-ball keys makes their manager.
    UTrackBallFuncKeyResMng trackBallKeys(nullptr);
    Noted page(nullptr, 0x2000F03, "page", &log);
    UTrackBallFuncKeyResApp keys(&page);
    ASSERT_EQ(keys.CaptureRes(kPrintFunc, kKnobFunc, PRIORITY_NORMAL), SHORTLY);

    // The script: a knob turned up three steps and down two, then the left
    // track-ball key.
    UUiQueue::PutUi1(kKnobFunc, UA_INC_DEC, 3);
    UUiQueue::PutUi1(kKnobFunc, UA_INC_DEC, -2);
    UObject device(nullptr, 0);
    device.SendSyncMessage(UTrackBallFuncKeyResMng::Id_TrackBallFuncKeyResMng, UTrackBallFuncKeyResMng::MSG_LEFT_KEY,
                           0, 0);
    for (int i = 0; i < 8; ++i)
        ASSERT_TRUE(m_pApp->Process());

    ASSERT_EQ(knobOwner.seen.size(), 2u);
    EXPECT_EQ(knobOwner.seen[0].Message, 0x100100D);
    EXPECT_EQ(knobOwner.seen[0].WParam, UMultiEncResManager::ENCODER_INCREASE);
    EXPECT_EQ(knobOwner.seen[0].LParam, 3);
    EXPECT_EQ(knobOwner.seen[1].WParam, UMultiEncResManager::ENCODER_DECREASE);
    EXPECT_EQ(knobOwner.seen[1].LParam, 2);
    ASSERT_EQ(target.seen.size(), 1u);
    EXPECT_EQ(target.seen[0].Message, 0x2123);
    EXPECT_EQ(target.seen[0].WParam, 6);
    EXPECT_TRUE(page.seen.empty());

    // A disabled function goes nowhere.
    target.seen.clear();
    UObject sender(nullptr, 0);
    sender.SendSyncMessage(UUICenter::Id_UICenter, UUICenter::MSG_SET_FUNC_DISABLE, 1, kPrintFunc);
    device.SendSyncMessage(UTrackBallFuncKeyResMng::Id_TrackBallFuncKeyResMng, UTrackBallFuncKeyResMng::MSG_LEFT_KEY,
                           0, 0);
    for (int i = 0; i < 4; ++i)
        ASSERT_TRUE(m_pApp->Process());
    EXPECT_TRUE(target.seen.empty());
    knob.ReleaseRes();
}

namespace
{
// The whole start-up object, with the base stage run for real.
class ZufInitTest : public GuiStartUpTest
{
protected:
    void SetUp() override
    {
        GuiStartUpTest::SetUp();
        m_pBase = std::make_unique<ScopedBaseStartUpState>();
    }
    void TearDown() override
    {
        m_pBase.reset();
        GuiStartUpTest::TearDown();
    }

    ScopedAssertRecorder m_Asserts; // the base stage misses its log and time-zone files
    std::unique_ptr<ScopedBaseStartUpState> m_pBase;
};

// A machine of plain layers whose framework steps are the real ones.
class PlainMachine : public UMachineBase
{
public:
    PlainMachine() : UMachineBase(nullptr, 0)
    {
        m_pUDopArchitecture = new UBaseZuvavirArchitecture(this);
        m_pUDopPlatform = new UBaseZuvavirPlatform(this, 0);
        m_pUDopPeripheral = new UBaseZuvavirPeripheral(this, 0);
        m_pUDopImage = new UBaseZuvavirImage(this);
        m_pUDopApplication = new UBaseZuvavirApplication(this);
    }
    ZufInit* StartUpObject() const { return m_pZUF; }
};
} // namespace

TEST_F(ZufInitTest, StartUpRunsTheBaseStageThenTheGuiStageUnderTheStartUpObject)
{
    ZufInit zuf(nullptr);
    EXPECT_EQ(UObject::GetDestObj(USysTimer::SysTimerId), nullptr);
    EXPECT_FALSE(ApplicationObject::PeripheralLayerUp());
    zuf.InitZuf();
    EXPECT_TRUE(ApplicationObject::PeripheralLayerUp());
    UObject* timer = UObject::GetDestObj(USysTimer::SysTimerId);
    UObject* mode = UObject::GetDestObj(0x1000008);
    ASSERT_NE(timer, nullptr);
    ASSERT_NE(mode, nullptr);
    EXPECT_EQ(timer->Parent()->Parent(), &zuf);
    EXPECT_EQ(mode->Parent()->Parent(), &zuf);
    EXPECT_NE(timer->Parent(), mode->Parent());
    EXPECT_EQ(m_pApp->installs, 1);
    zuf.ExitZuf();
}

TEST_F(ZufInitTest, ExitEndsTheGuiStageFirstAndDeletionTakesTheBaseStageFirst)
{
    auto zuf = std::make_unique<ZufInit>(nullptr);
    zuf->InitZuf();
    new Noted(nullptr, kScreenIds[0], "screen", &log);
    new Noted(nullptr, kScreenIds[2], "third screen", &log);
    UOutputDeviceManager::Instance()->AddOutputDevice(new RecordingDevice(&log), 3);
    new Noted(static_cast<UObject*>(UObject::GetDestObj(USysTimer::SysTimerId)->Parent()), 0, "base stage child",
              &log);
    new Noted(static_cast<UObject*>(UObject::GetDestObj(0x1000008)->Parent()), 0, "gui stage child", &log);

    zuf->ExitZuf();
    // The screens and the devices went while the base stage still ran.
    EXPECT_EQ(m_pApp->screenDeletions, (std::vector<bool>{true}));
    EXPECT_EQ(log, (std::vector<std::string>{"~screen", "~third screen", "~device base up"}));
    for (int id : kScreenIds)
        EXPECT_EQ(UObject::GetDestObj(id), nullptr);
    EXPECT_EQ(UOutputDeviceManager::Instance()->GetOutputDevice(3), nullptr);
    EXPECT_FALSE(ApplicationObject::PeripheralLayerUp());

    log.clear();
    // The managers live until the start-up object goes.
    EXPECT_NE(UObject::GetDestObj(0x1000008), nullptr);
    zuf.reset();
    EXPECT_EQ(log, (std::vector<std::string>{"~base stage child", "~gui stage child"}));
    EXPECT_EQ(UObject::GetDestObj(0x1000008), nullptr);
    EXPECT_EQ(UObject::GetDestObj(USysTimer::SysTimerId), nullptr);
}

TEST_F(ZufInitTest, ExitWithNoScreenLeftStillDestroysTheDevicesAndStopsTheBaseStage)
{
    ZufInit zuf(nullptr);
    zuf.InitZuf();
    UOutputDeviceManager::Instance()->AddOutputDevice(new RecordingDevice(&log), 0);
    UOutputDeviceManager::Instance()->AddOutputDevice(new RecordingDevice(&log), 1);
    zuf.ExitZuf();
    EXPECT_EQ(log, (std::vector<std::string>{"~device base up", "~device base up"}));
    EXPECT_EQ(UOutputDeviceManager::Instance()->GetOutputDevice(0), nullptr);
    EXPECT_FALSE(ApplicationObject::PeripheralLayerUp());
}

TEST_F(ZufInitTest, AMachineStartsAndEndsTheFrameworkThroughItsOwnStartUpObject)
{
    auto machine = std::make_unique<PlainMachine>();
    machine->InitInstance();
    ZufInit* zuf = machine->StartUpObject();
    ASSERT_NE(zuf, nullptr);
    EXPECT_EQ(zuf->Parent(), machine.get());
    EXPECT_TRUE(ApplicationObject::PeripheralLayerUp());
    EXPECT_EQ(m_pApp->installs, 1);
    // Start-up and shut-down go into the object the machine keeps.
    EXPECT_EQ(UObject::GetDestObj(0x1000008)->Parent()->Parent(), zuf);
    machine->ExitInstance();
    EXPECT_FALSE(ApplicationObject::PeripheralLayerUp());
    EXPECT_EQ(m_pApp->screenDeletions.size(), 1u);
    machine.reset();
    EXPECT_EQ(UObject::GetDestObj(0x1000008), nullptr);
}
