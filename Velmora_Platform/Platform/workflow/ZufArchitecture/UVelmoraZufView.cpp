/*
 * Runs the framework screen: it sets up the cursor, the mouse resource manager and the layers,
 * answers synchronous messages, and moves the focus between child objects for Tab and Shift+Tab.
 * HandleSyncMessage drives layer creation, showing and refreshing, and leaves messages it does not
 * list to the base class. The destructor undoes the constructor's two subscriptions and deletes
 * the objects the screen holds.
 */
#include "UVelmoraZufView.h"

#include "UCursor.h"
#include "UException.h"
#include "UFocusResApplicant.h"
#include "UGradeMenu.h"
#include "UMeasModuleInitializer.h"
#include "UMessage.h"
#include "UMouseResApplicant.h"
#include "UMouseResManager.h"
#include "UOutputDevice.h"
#include "UOutputDeviceManager.h"
#include "USysMenuFactory.h"
#include "UVelmoraCursorOutputDevice.h"
#include "UZufMsgToQT.h"

// While the base constructor runs, virtual calls cannot reach this class's overrides, so its own
// cursor can only be put in place afterwards, in this body.
UVelmoraZufView::UVelmoraZufView(UObject* parent, short width, short height, int device)
    : UScreen(parent, Id_Screen, 0, 0, width, height, device)
{
    // The base made a cursor for a display device; the Qt view shows this
    // one's buffer instead.
    GenerateCursor(0);
    m_pMouseResManager = new UMouseResManager(this, this, Id_MouseResManager);
    SubscribeMessage(MSG_MOUSE_HOLDER_CHANGED);
    SubscribeMessage(MSG_REFRESH_ALL);
    CaptureMouse();
}

UVelmoraZufView::~UVelmoraZufView()
{
    delete m_pAppLayer;
    m_pAppLayer = nullptr;
    UnSubscribeMessage(MSG_MOUSE_HOLDER_CHANGED);
    UnSubscribeMessage(MSG_REFRESH_ALL);
    // Deleted and cleared here, so that the base destructor, which deletes
    // them too, finds nothing left.
    delete m_pMouseApp;
    m_pMouseApp = nullptr;
    delete m_pMouseApp2;
    m_pMouseApp2 = nullptr;
    delete m_pTopmostLayer;
    m_pTopmostLayer = nullptr;
    SendSyncMessage(Id_SysLayer, MSG_DELETE_LAYER_CHILD, 0, Id_SystemMenu);
    delete m_pMouseResManager;
    m_pMouseResManager = nullptr;
}

void UVelmoraZufView::GenerateCursor(int kind)
{
    // The pointer is cleared before the new objects are built: if building them throws, the next
    // call deletes null and not the same cursor twice.
    delete m_pCursor;
    m_pCursor = nullptr;
    const int width = GetWidth();
    const int height = GetHeight();
    m_pCursor = new UCursor(new UVelmoraCursorOutputDevice(kind, width, height), width, height);
}

void UVelmoraZufView::CreateGUILayers()
{
    // The base goes first, because m_pAppLayer is handed to the measurement initializer right
    // after it.
    UScreen::CreateGUILayers();
    // The measurement layer lies over the images, in the application layer;
    // it must be there before a program starts the measurement package.
    UMeasModuleInitializer().InitMeasLayer(m_pAppLayer);
    UZufMsgToQT::GetInstance();
}

void UVelmoraZufView::CaptureFocus()
{
    if (m_pFocusApp != nullptr)
        m_pFocusApp->CaptureRes(static_cast<ResApplicantPRI>(kFocusPriority));
}

void UVelmoraZufView::CaptureMouse()
{
    ZUF_ASSERT(m_pMouseApp);
    if (m_pMouseApp == nullptr)
        return;
    // Absolute and free: the screen hands each message to the object under
    // the cursor.
    m_pMouseApp->CaptureMouseRes(true, true, static_cast<ResApplicantPRI>(CaptureMousePriority()), true, nullptr,
                                 false, nullptr, 0, nullptr);
}

UGraphObject* UVelmoraZufView::CreateGradeMenu(UCascadingMenuData* data, UObject* owner, short x, short y,
                                               short width, short height, MenuResUserInfo* user, bool flag)
{
    return new UGradeMenu(owner, 0, x, y, width, height, data, user, flag, false);
}

void UVelmoraZufView::HandleSyncMessage(UMessage* msg)
{
    switch (msg->Message)
    {
    case MSG_MOUSE_HOLDER_CHANGED:
    {
        // The manager is asked once, before the mouse is freed and allocated again, so both later
        // decisions rest on the same answer. An answer of 0 gives FreeMouse(true) and publishes
        // nothing; any other gives FreeMouse(false) and publishes at the end.
        const long long free = SendSyncMessage(Id_MouseResManager, MSG_IS_MOUSE_FREE, 0, 0);
        FreeMouse(free == 0);
        ReAllocateMouse();
        if (free != 0)
            PublishMessage(PUB_MOUSE_CAPTURED, 0, 0);
        break;
    }
    case MSG_REFRESH_ALL:
        if (UOutputDevice* device = UOutputDeviceManager::Instance()->GetOutputDevice(0))
        {
            // The full area is marked dirty before the copy, so that the copy takes in the whole
            // frame and not just recent changes.
            device->SetDirty(0, 0, GetWidth(), GetHeight());
            device->CopyToDisplayBuff();
        }
        break;
    // Listed so that these two stop here; in the default branch they would reach the base class.
    case MSG_SUSPEND:
    case MSG_RESUME:
        break;
    case MSG_SHOW_STARTUP:
        Show();
        break;
    case MSG_CREATE_LAYERS:
        CreateGUILayers();
        // The creator is a static function, so the factory can hold a plain pointer to it that is
        // not bound to this screen.
        USysMenuFactory::Instance()->SetMenuCreatorEx(&UVelmoraZufView::CreateGradeMenu, 0);
        break;
    default:
        UScreen::HandleSyncMessage(msg);
        break;
    }
}

void UVelmoraZufView::OnReqTab(UChildMessage*)
{
    ZUF_ASSERT(GetFocus());
    UGraphObject* start = GetFocus();
    // Without a focus child there is nothing to walk from.
    if (start == nullptr)
        return;
    UGraphObject* candidate = NextFocusChild(nullptr, false);
    // Each candidate is really given the focus and kept if it passes it on to a child or can hold
    // it itself. If A has the focus and the walk yields B, then C, a B that does neither loses it
    // again and C is tried. Getting back to the starting child ends the walk.
    while (candidate != nullptr && candidate != start)
    {
        if (GetFocus() != nullptr)
            GetFocus()->LoseFocus();
        ResetFocus(candidate, true, false);
        UGraphObject* focus = GetFocus();
        if (focus == nullptr)
            return;
        focus->ReceiveFocus(REASON_TAB_FOCUS);
        if (focus->GetFocus() != nullptr || focus->GetCanBeFocusTerminal())
            return;
        UGraphObject* next = NextFocusChild(nullptr, false);
        // Past the last child the walk wraps to the first; if there is none either, the null ends
        // the loop.
        candidate = next != nullptr ? next : FirstFocusChild();
    }
}

void UVelmoraZufView::OnReqShiftTab(UChildMessage*)
{
    ZUF_ASSERT(GetFocus());
    UGraphObject* current = GetFocus();
    if (current == nullptr)
        return;
    // Unlike the forward walk, this one searches without moving the focus: a child qualifies if it
    // can hold the focus itself or has a descendant that can. The focus then changes only once.
    UGraphObject* candidate = PrevFocusChild(current, false);
    // The walk stops once it runs out of candidates.
    while (candidate != nullptr && !candidate->GetCanBeFocusTerminal() &&
           candidate->GetFirstFocusTerminalChild() == nullptr)
        candidate = PrevFocusChild(candidate, false);
    current->LoseFocus();
    ResetFocus(candidate, true, false);
    if (UGraphObject* focus = GetFocus(); focus != nullptr)
        focus->ReceiveFocus(REASON_TAB_FOCUS);
    // When the search found nobody and no child has the focus now, the application layer takes it
    // if it can, with its own reason code in place of the Tab one.
    if (candidate == nullptr && GetFocus() == nullptr && m_pAppLayer != nullptr && m_pAppLayer->IsFocusObj())
    {
        ResetFocus(m_pAppLayer, true, false);
        if (UGraphObject* focus = GetFocus(); focus != nullptr)
            focus->ReceiveFocus(REASON_LAYER_FOCUS);
    }
}
