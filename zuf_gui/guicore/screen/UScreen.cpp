#include "UScreen.h"

#include "OSMessagePipe.h"
#include "RudevUrudev.h"
#include "UAdapterDevice.h"
#include "UAppLayer.h"
#include "UCursor.h"
#include "UCursorThread.h"
#include "UDisplayDevice.h"
#include "UDisplayDeviceManager.h"
#include "UDixCursorOutputDevice.h"
#include "UException.h"
#include "UFocusResApplicant.h"
#include "UFocusResManager.h"
#include "UFrameDevice.h"
#include "UGlobalSurface.h"
#include "UMessage.h"
#include "UMouseResApplicant.h"
#include "UOutputDeviceManager.h"
#include "UPatternManager.h"
#include "USysLayer.h"
#include "UTopmostLayer.h"
#include "ULayoutInfoFileParser.h"
#include "UZufGuiConfigManager.h"

namespace
{
// Bytes of one record of the pipe to the cursor thread.
constexpr uint32_t kPipeRecordSize = 48;
constexpr int kSurfaceNull = -1;
// The kind of surface the display device makes for the cursor.
constexpr int kCursorSurfaceKind = 1;
// Where the cursor surface goes in the active list: on top.
constexpr int kOnTop = -1;
} // namespace

UScreen::UScreen(UObject* parent, int id, short x, short y, short width, short height, int deviceNumber)
    : UAbstractScreen(parent, id, x, y, width, height)
{
    m_MouseResManagerId = Id_MouseResManager;
    if (UObject::GetDestObj(Id_FocusResManager) == nullptr)
        m_pFocusResManager = new UFocusResManager(nullptr, Id_FocusResManager);
    m_pFocusApp = new UFocusResApplicant(this, Id_FocusResManager);
    m_pMouseApp = new UMouseResApplicant(this, Id_MouseResManager);
    m_pMouseApp2 = new UMouseResApplicant(this, Id_MouseResManager);
    SetOutputDevice(deviceNumber);
    GenerateCursor(deviceNumber);
    RudevUrudev::sScreenRect = m_pScreenRect;
    AdjustCaptureMousePriority(PRIORITY_NORMAL);
    RudevUrudev::s_pScreen = this;
}

UScreen::~UScreen()
{
    Hide();
    if (RudevUrudev::s_pScreen == this)
    {
        RudevUrudev::s_pScreen = nullptr;
        RudevUrudev::sScreenRect = nullptr;
    }
    delete m_pMouseApp;
    m_pMouseApp = nullptr;
    delete m_pMouseApp2;
    m_pMouseApp2 = nullptr;
    delete m_pFocusApp;
    m_pFocusApp = nullptr;
    delete m_pFocusResManager;
    m_pFocusResManager = nullptr;
    delete m_pPatternManager;
    m_pPatternManager = nullptr;
    // The thread reads the pipe: it ends before the pipe goes.
    delete m_pCursorThread;
    m_pCursorThread = nullptr;
    if (void* pipe = RudevUrudev::GetPipeInfoToCursorThread(); pipe != nullptr && m_bOwnsCursorPipe)
    {
        RudevUrudev::SetPipeInfoToCursorThread(nullptr);
        OS_Delete_Pipe(pipe);
    }
    delete m_pCursor;
    m_pCursor = nullptr;
    // The rectangle and region go with the abstract screen; the output
    // device stays with the output device manager.
}

void UScreen::HandleSyncMessage(UMessage* msg)
{
    switch (msg->Message)
    {
    case MSG_FREE_MOUSE:
        FreeMouse(true);
        break;
    case MSG_CAPTURE_MOUSE_BACK:
        FreeMouse(false);
        break;
    case MSG_GET_FOCUS_OBJECT:
    {
        UGraphObject* focus = GetFocusChild(true);
        msg->Result = reinterpret_cast<intptr_t>(focus != nullptr ? focus : static_cast<UGraphObject*>(this));
        break;
    }
    default:
        UAbstractScreen::HandleSyncMessage(msg);
        break;
    }
}

void UScreen::HandleMessage(UMessage* msg)
{
    // Characters and texts posted into the tree stop here and go to the
    // focus, not to every object.
    if (msg->Message == MSG_CHAR || msg->Message == MSG_TEXT)
        ProcessCharMsg(msg);
    else
        UAbstractScreen::HandleMessage(msg);
}

void UScreen::SetOutputDevice(int deviceNumber)
{
    ZUF_ASSERT(NULL==m_pOutputDevice);
    if (m_pOutputDevice != nullptr)
        return;
    const int width = GetWidth();
    const int height = GetHeight();
    if (UDisplayDevice* display = UDisplayDeviceManager::GetDevice(deviceNumber))
    {
        m_pOutputDevice = new UFrameDevice(deviceNumber, UGlobalSurface::GUI);
        UOutputDeviceManager::Instance()->AddOutputDevice(m_pOutputDevice, deviceNumber);
        UGlobalSurface::CURSOR = display->CreateSurface(kCursorSurfaceKind, -1, -1);
        ZUF_ASSERT(UGlobalSurface::CURSOR != kSurfaceNull);
        if (UGlobalSurface::CURSOR != kSurfaceNull)
            display->InsertToActiveList(UGlobalSurface::CURSOR, kOnTop);
    }
    else
    {
        // The Qt programs register no display device: the host shows the
        // buffer the adapter device draws into.
        m_pOutputDevice = new UAdapterDevice(width, height);
        UOutputDeviceManager::Instance()->AddOutputDevice(m_pOutputDevice, deviceNumber);
    }
    m_pPatternManager = new UPatternManager(m_pOutputDevice, width, height, this);
}

void UScreen::GenerateCursor(int deviceNumber)
{
    ZUF_ASSERT(!m_pCursor);
    if (m_pCursor != nullptr)
        return;
    const int width = GetWidth();
    const int height = GetHeight();
    m_pCursor = new UCursor(new UDixCursorOutputDevice(deviceNumber, width, height), width, height);
}

void UScreen::CreateGUILayers()
{
    m_pAppLayer = new UAppLayer(this);
    m_pSysLayer = new USysLayer;
    m_pTopmostLayer = new UTopmostLayer;
}

void UScreen::FreeMouse(bool free)
{
    ZUF_ASSERT(m_pMouseApp2);
    if (m_pMouseApp2 == nullptr)
        return;
    if (free)
    {
        m_pMouseApp2->CaptureMouseRes(true, true, PRIORITY_NORMAL, true, nullptr, false, nullptr, 0, nullptr);
        SendSyncMessage(Id_CursorToolBarOwner, MSG_FREE_MOUSE, 0, 0);
    }
    else
    {
        m_pMouseApp2->ReleaseRes();
        SendSyncMessage(Id_CursorToolBarOwner, MSG_CAPTURE_MOUSE_BACK, 0, 0);
    }
}

void UScreen::ShowStartupBMP()
{
    Show();
}

void UScreen::HideStartupBMP()
{
    Hide();
    Show();
    PublishMessage(PUB_STARTUP_HIDDEN, 0, 0);
    CreateCursorThread();
}

void UScreen::CreateCursorThread()
{
    ULayoutInfoFileParser* layout = UZufGuiConfigManager::GetLayoutInfoFile();
    if (layout == nullptr || layout->GetKeyValue("UsingCursorThread", 0) == 0)
        return;
    ZUF_ASSERT(!RudevUrudev::Pipe_InfoToCursorThread);
    if (RudevUrudev::Pipe_InfoToCursorThread != nullptr)
        return;
    const int slots = layout->GetKeyValue("CursorThreadPipeSize", 0);
    void* pipe = OS_Create_Pipe(static_cast<uint32_t>(slots > 0 ? slots : 1), kPipeRecordSize);
    if (pipe == nullptr)
        return;
    RudevUrudev::SetPipeInfoToCursorThread(pipe);
    m_bOwnsCursorPipe = true;
    const int busy = layout->GetKeyValue("MainThreadBusyDuration", 0);
    m_pCursorThread = new UCursorThread(this, static_cast<uint32_t>(busy > 0 ? busy : 0));
    m_pCursorThread->Start("UCursorThread", 0);
}
