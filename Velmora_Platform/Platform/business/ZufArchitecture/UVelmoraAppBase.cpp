#include "UVelmoraAppBase.h"

#include "LargeBufPool.h"
#include "OSFunctions.h"
#include "OSMessagePipe.h"
#include "RudevUrudev.h"
#include "UBaseZuvavirArchitecture.h"
#include "UDBInfoHanler.h"
#include "UDBSession.h"
#include "UDrvSymbol.h"
#include "UEnvironmentConfig.h"
#include "UEnvironmentConfigParser.h"
#include "UFileErrInfo.h"
#include "UGlobalCharsetCodec.h"
#include "UInfoHandlerStrategy.h"
#include "ULayoutInfoFile.h"
#include "UNetController.h"
#include "UOutputDevice.h"
#include "UOutputDeviceManager.h"
#include "UPatientArchivesConfigure.h"
#include "UPatientArchivesManager.h"
#include "UScreen.h"
#include "USocket.h"
#include "USpdLogOutput.h"
#include "UString.h"
#include "UStringArray.h"
#include "UStrLogItem.h"
#include "USysLog.h"
#include "UUiCenterBase.h"
#include "UVelmoraArchitectureDefault.h"
#include "UVelmoraLogicalPanel.h"
#include "UVelmoraMachine.h"
#include "UVelmoraZufView.h"
#include "UXMLInital.h"
#include "UZufBaseConfigManager.h"
#include "UZufBaseDataExchangeCenter.h"
#include "UZufGuiConfigManager.h"
#include "UZufMsgLoopTrigger.h"
#include "ZufInit.h"

#include <QCoreApplication>

#include <cstdio>
#include <mutex>

UVelmoraAppBase* pZufApp = nullptr;

namespace
{
// Large image buffers come from here through the framework's pools, not
// from the heap.
alignas(64) unsigned char s_LargeBufRegion[UVelmoraAppBase::LargeBufRegionBytes];

constexpr const char* kAppLogger = "velmora.platform.app";

// Whether the one-time part of the start-up has run in this process.
std::once_flag s_FirstStart;

const char* Location(const char* key)
{
    return UEnvironmentConfig::GetInstance()->GetLocation(key, true);
}

// The process's macros, with one more pair naming the library's data folder,
// go to the library's configuration before it is bound to its file.
void HandMacrosTo(UEnvironmentConfigParser* config, const UStringArray& keys, const UStringArray& values,
                  const char* dataDirKey, const char* configPathKey)
{
    UStringArray names(keys);
    UStringArray texts(values);
    if (const char* dataDir = Location(dataDirKey); dataDir != nullptr)
    {
        names.insert(UString(dataDirKey));
        texts.insert(UString(dataDir));
    }
    config->AddEnumSectionKeys("MACROS", names, texts);
    config->BindProfileFile(Location(configPathKey));
}

void FirstStart()
{
    const size_t sizes[] = {UVelmoraAppBase::Pool1Bytes, UVelmoraAppBase::Pool2Bytes};
    const size_t keys[] = {UVelmoraAppBase::Pool1MaxRequest, UVelmoraAppBase::Pool2MaxRequest};
    linit(s_LargeBufRegion, 2, sizes, keys);

    UGlobalCharsetCodec::Instance()->SetLanguage(RudevUrudev::GetLocalLanguage());
    UXMLInital::Initialize();
    RudevUrudev::SetPipeInfoToMainTask(
        OS_Create_Pipe(UVelmoraAppBase::PipeSlots, UVelmoraAppBase::PipeSlotBytes));
    USocket::LoadNetLibrary(nullptr, nullptr, nullptr, nullptr);
    UBasicFileFunc::Init();
    UFileErrInfo::RegisterErrInfoFunc(FileErrInfo);

    UStringArray macroKeys, macroValues;
    UEnvironmentConfig::GetInstance()->EnumSectionKeys("MACROS", macroKeys, macroValues);
    HandMacrosTo(UZufBaseConfigManager::GetEnvironmentConfig(), macroKeys, macroValues, "ZufBaseDataDir",
                 "ZufBaseEnvironmentConfigPath");
    HandMacrosTo(UZufGuiConfigManager::GetEnvironmentConfig(), macroKeys, macroValues, "ZufGuiDataDir",
                 "ZufGuiEnvironmentConfigPath");

    UString fontDir(Location("font"));
    UZufBaseDataExchangeCenter::Instance()->SetFontDir(fontDir);

    USysLog::Instance()->SetOutput(new USpdLogOutput);
    if (const char* logConfig = Location("LOG_Config_Zuvavir"); logConfig != nullptr)
        USysLog::Instance()->Inital(logConfig);
    USysLog::Instance()->SetLogHome(Location("SystemLogDir"));
}
} // namespace

void UVelmoraAppBase::InitBasicServie()
{
    RudevUrudev::SetMainTaskThreadID(OS_Current_Task_Id());
    bool first = false;
    std::call_once(s_FirstStart, [&first] {
        FirstStart();
        first = true;
    });
    if (first)
        return;
    // A start after a stop: the pools, the pipe, the bound configurations and
    // the log output are still in place; only what the stop undid is redone.
    UXMLInital::Initialize();
    USocket::LoadNetLibrary(nullptr, nullptr, nullptr, nullptr);
}

void UVelmoraAppBase::DeInitBasicServie()
{
    USocket::UnloadNetLibrary();
    UXMLInital::Terminate();
}

UVelmoraAppBase::UVelmoraAppBase(UZufMsgLoopTrigger* trigger)
    : UMsgManager(nullptr, Id_AppBase, true), m_pZufInit(nullptr), m_pTrigger(trigger), m_pMachine(nullptr),
      m_pScreen(nullptr), m_pHostArchive(nullptr), m_pLogicalPanel(nullptr)
{
}

UVelmoraAppBase::~UVelmoraAppBase()
{
    ReleaseScreen();
    CloseHostPatientArchive();
    // The start-up object outlives the other children: the framework's
    // shut-down needs it.
    if (m_pZufInit != nullptr)
        m_pZufInit->RemoveFromParent();
    // The UI centre is a child: the manager must not consult it once freed.
    m_pUiCenter = nullptr;
    FreeChildren();
    m_pMachine = nullptr;
    if (m_pZufInit != nullptr)
    {
        m_pZufInit->ExitZuf();
        delete m_pZufInit;
        m_pZufInit = nullptr;
    }
    delete m_pLogicalPanel;
    m_pLogicalPanel = nullptr;
    if (pZufApp == this)
        pZufApp = nullptr;
}

void UVelmoraAppBase::ReleaseScreen()
{
    UOutputDevice* device = m_pScreen != nullptr ? m_pScreen->GetDevice() : nullptr;
    delete m_pScreen;
    m_pScreen = nullptr;
    // The screen's device draws into the display buffer: it goes first, so
    // that no device is left over freed memory.
    UOutputDeviceManager* devices = UOutputDeviceManager::Instance();
    for (int i = 0; device != nullptr && i < devices->GetOutputDeviceCount(); ++i)
        if (devices->GetOutputDevice(i) == device)
            devices->DestroyOutputDevice(i);
    // The display buffer belongs to the screen's lifetime; it is made with
    // new[] when the screen is.
    delete[] RudevUrudev::GetDisplayBuff();
    RudevUrudev::SetDisplayBuff(nullptr);
}

void UVelmoraAppBase::HandleSyncMessage(UMessage* msg)
{
    switch (msg->Message)
    {
    case MSG_HAS_SCREEN:
        msg->Result = m_pScreen != nullptr ? 1 : 0;
        break;
    case MSG_CREATE_SCREEN:
    {
        const auto packed = static_cast<std::uint32_t>(msg->LParam);
        CreateScreen(static_cast<int>(packed >> 16), static_cast<int>(packed & 0xFFFF));
        break;
    }
    case MSG_TRANSLATE_INPUT:
        if (m_pLogicalPanel != nullptr)
            while (m_pLogicalPanel->TranslateOne())
            {
            }
        break;
    case MSG_DELETE_SCREENS:
        // The screen is about to go: forget it, and its buffer with it.
        ReleaseScreen();
        UMsgManager::HandleSyncMessage(msg);
        break;
    case MSG_INSTALL_UI_CENTER:
        // The centre stays a child of this object; only its queue side is
        // consulted after the mailbox.
        m_pUiCenter = reinterpret_cast<UUiCenterBase*>(static_cast<intptr_t>(msg->LParam));
        break;
    default:
        UMsgManager::HandleSyncMessage(msg);
        break;
    }
}

void UVelmoraAppBase::InitInstance()
{
    m_pZufInit = new ZufInit(this);
    m_pZufInit->InitZuf();

    // A missing layout file is no reason to stop.
    ULayoutInfoFile::GetInstance()->LoadIniFile(Location("LayoutInfo"));

    m_pMachine = new UVelmoraMachine(this, Id_Machine);
    if (UBaseZuvavirArchitecture* architecture = CreateVelmoraArchitecture(); architecture != nullptr)
        m_pMachine->SetVelmoraArchitecture(architecture);
    m_pMachine->Init();

    UDBSession::SetInfoStrategy(UDBInfoHanler::HandleDBError);
    InitArchivesConfig();
    GetHostPatientArchive();
    m_pLogicalPanel = new UVelmoraLogicalPanel;
}

void UVelmoraAppBase::CreateScreen(int width, int height)
{
    if (width < 1 || width > MaxScreenSide || height < 1 || height > MaxScreenSide)
    {
        USysLog::Instance()->Error(kAppLogger, UStrLogItem("Framework screen of %d x %d refused: each side must be "
                                                           "1 to %d", width, height, MaxScreenSide));
        return;
    }
    if (m_pScreen != nullptr)
    {
        const URect bound = m_pScreen->GetBoundRect();
        if (bound.Right() - bound.Left() == width && bound.Bottom() - bound.Top() == height)
            return;
    }
    ReleaseScreen();
    const std::size_t pixels = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    RudevUrudev::SetDisplayBuff(new std::uint32_t[pixels]());
    m_pScreen = new UVelmoraZufView(this, static_cast<short>(width), static_cast<short>(height), 0);
    m_pScreen->ResetParent(this);
    SendSyncMessage(Id_Screen, MSG_SCREEN_CREATE_LAYERS, 0, 0);
    SendSyncMessage(Id_Screen, MSG_SCREEN_REFRESH_ALL, 0, 0);
    SendSyncMessage(Id_Screen, MSG_SCREEN_SHOW, 0, 0);
}

void UVelmoraAppBase::Run()
{
    if (!Process() && m_pTrigger != nullptr)
        m_pTrigger->Stop();
}

bool UVelmoraAppBase::SetSuspending(bool suspend)
{
    // Never blocks the thread: Qt owns it.
    return m_pTrigger != nullptr ? m_pTrigger->SetSuspending(suspend) : false;
}

void UVelmoraAppBase::ThirdPartyMsgProcessWork()
{
    QCoreApplication::processEvents();
}

UBaseZuvavirArchitecture* UVelmoraAppBase::CreateVelmoraArchitecture()
{
    // The machine takes it over as its child.
    return new UVelmoraArchitectureDefault(this);
}

std::string UVelmoraAppBase::FormatMacAddr(const std::uint8_t mac[6])
{
    char text[64] = {};
    std::snprintf(text, sizeof(text), "%02X%02X%02X%02X%02X%02X", mac[0], mac[1], mac[2], mac[3], mac[4], mac[5]);
    return text;
}

void UVelmoraAppBase::InitArchivesConfig()
{
    UPatientArchivesConfigure* config = UPatientArchivesConfigure::GetInstance();
    std::uint8_t mac[6] = {};
    if (UNetController::GetLocalMac(mac))
        config->SetMacAddr(FormatMacAddr(mac).c_str());
    config->SetChineseEnv(true);
    config->InitConfigInfo();
}

void UVelmoraAppBase::SetVelmoraView(UScreen* screen)
{
    // A screen handed over before stays a child and goes with the others;
    // the display buffer is left as it is.
    m_pScreen = screen;
    if (m_pScreen != nullptr)
        m_pScreen->ResetParent(this);
}

UPatientArchives* UVelmoraAppBase::GetHostPatientArchive()
{
    if (m_pHostArchive == nullptr)
        m_pHostArchive = UPatientArchivesManager::GetInstance()->GetHostArchive(UDefaultInfoHandlerStartegy::m_pStrategy);
    return m_pHostArchive;
}

bool UVelmoraAppBase::CloseHostPatientArchive()
{
    if (m_pHostArchive != nullptr)
    {
        UPatientArchivesManager::GetInstance()->ReleaseArchive(m_pHostArchive);
        m_pHostArchive = nullptr;
    }
    return true;
}
