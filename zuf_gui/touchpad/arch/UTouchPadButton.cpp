/*
 * Drives a touch-panel button, both as an ordinary push button and as an object that can be
 * dragged in edit mode. While editing, TPGesture holds a new touch back until either the swipe
 * timer calls SwipeTimeOut, which makes it an edit drag, or the finger moves first, which makes it
 * a normal gesture. A free drag goes through OnTpGesture to ProcessMoveButton, which lifts the
 * button through StartEditButton, and ends in OnGestureEnd, which picks the glide and starts it.
 * OnAnimationFinished then closes the drop. The drag's home is kept in the edit info, and one
 * static flag blocks edit gestures of all buttons during a glide.
 */
#include "UTouchPadButton.h"

#include "NLSTranslate.h"
#include "RudevUrudev.h"
#include "TouchPadText.h"
#include "UAbstractAnimation.h"
#include "UAbstractScreen.h"
#include "UAnimationLifeCycleManager.h"
#include "UChildMessage.h"
#include "UCtrlSaveSpec.h"
#include "UEnvironmentConfigParser.h"
#include "UException.h"
#include "UIconLib.h"
#include "UImage.h"
#include "ULayoutInfoFileParser.h"
#include "UMessage.h"
#include "UMovePosiForTouchPadAnimationSystem.h"
#include "UStrLogItem.h"
#include "USysLog.h"
#include "UTouchPadButtonEditInfo.h"
#include "UTouchPadButtonEditMover.h"
#include "UTouchPadButtonSwipeInterrupt.h"
#include "UTouchPadTool.h"
#include "UPageTurningTimer.h"
#include "UVariantAnimation.h"
#include "UWidgetInfoConstants.h"
#include "UZufGuiConfigManager.h"

#include <cstdint>
#include <cstring>

namespace
{
constexpr const char* kLogger = "zuvavir.zuf.gui";
constexpr int kMailButtonClicked = 0x1002004;
constexpr int kReqGesture = 0x100103D;
constexpr int kReqCanEnterEdit = 0x10020B7;
constexpr int kMailQueueSize = 8;
constexpr int kCornerRadius = 6;
constexpr UUIStyleType kUiStyle = static_cast<UUIStyleType>(2);
constexpr short kShowIcoLeft = 15;
// The three gesture values are bits tested separately. Flags of 5 are an own touch that begins, 6
// an own touch that ends, and 4 alone an own touch that moves.
constexpr int kGestureBegin = 1;
constexpr int kGestureEnd = 2;
constexpr int kGestureOwn = 4;
constexpr const char* kAppZoneA = "app_zone_a";
constexpr const char* kEndPanelClass = "UTouchPadMultiButtonPanel";

// Gives null both for a null object and for one that is no graph object, so callers need a single
// null test.
UGraphObject* AsGraph(UObjectData* object)
{
    return dynamic_cast<UGraphObject*>(object);
}

void Trace(const char* what, int x, int y)
{
    USysLog::Instance()->Debug(kLogger, UStrLogItem("UTouchPadButton %s (%d, %d)", what, x, y));
}
} // namespace

// TransferTextToIcon searches from the top and stops at the first match, so order matters if two
// captions translate alike. Keep CI_NUM equal to the number of rows: a larger value would leave
// rows with null captions, which would then be passed to NLSTranslate.
const CaptionToIconName UTouchPadButton::sCaptionIconMap[CI_NUM] = {
    {"Exit", "TouchPadButton_Exit"},
    {"Return", "TouchPadButton_Return"},
    {"Clear", "TouchPadButton_Clear"},
    {"H#01", "TouchPadButton_TUI_H"},
    {"V#01", "TouchPadButton_TUI_V"},
    {"A Front", "TouchPadButton_Niche_A_Front"},
    {"A Back", "TouchPadButton_Niche_A_Back"},
    {"B Front", "TouchPadButton_Niche_B_Front"},
    {"B Back", "TouchPadButton_Niche_B_Back"},
    {"C Front", "TouchPadButton_Niche_C_Front"},
    {"C Back", "TouchPadButton_Niche_C_Back"},
};

// Shared by all buttons. OnGestureEnd sets it when a glide starts, and OnTpGesture drops edit
// gestures while it is set, so a path that abandons a glide has to clear it or dragging stays
// blocked.
bool UTouchPadButton::s_bEndAnimationRunning = false;

// The edit info and the mover exist from construction to destruction, so the drag methods use them
// without creating them. The swipe interrupt is made later, at the first touch in edit mode.
UTouchPadButton::UTouchPadButton(UObject* parent, int id, int x, int y, int width, int height)
    : UButtonWithPtn(parent, id, static_cast<short>(x), static_cast<short>(y), static_cast<short>(width),
                     static_cast<short>(height)),
      m_pEditInfo(new UTouchPadButtonEditInfo),
      m_pEditMover(new UTouchPadButtonEditMover(this))
{
    SetCornerEnable(MaxCornerDirectionNum, true);
    SetCornerSpec(kCornerRadius, kCornerRadius);
    SetUiStyle(kUiStyle);
    SetTextFont("TouchPadButton");
    SetCursorType(IDU_HAND);
    SubscribeMessage(PUB_EXIT_EDIT_MODE);
    CreateChildMailQueue(kMailQueueSize);
    const char* swipe = UZufGuiConfigManager::GetEnvironmentConfig()->GetLocation("TouchPadSwipeTime", true);
    if (swipe != nullptr)
    {
        // A time that is no whole number of microseconds (or is negative)
        // keeps the default rather than arming the interrupt for ages.
        int time = 0;
        // The range test runs only after a successful parse. "350" gives 350, while "-5" or "abc"
        // leaves m_nSwipeTime at its default of 200.
        const bool valid = touchpad::ParseDecimal(swipe, time) && time >= 0;
        ZUF_ASSERT_MSG(valid, "TouchPadSwipeTime");
        if (valid)
            m_nSwipeTime = time;
    }
}

UTouchPadButton::~UTouchPadButton()
{
    // Comes first so that the manager is told while this object still exists, because the call
    // passes the button's own address.
    UnRegisterAnimation();
    // An end animation that this button waits for can no longer reach it:
    // the other buttons must not wait for it either.
    if (m_pRunningAction != nullptr)
        s_bEndAnimationRunning = false;
    UnSubscribeMessage(PUB_EXIT_EDIT_MODE);
    // Does nothing unless a drop had subscribed, because SubscribeAnimationMsg remembers its
    // state.
    SubscribeAnimationMsg(false);
    delete m_pEditMover;
    m_pEditMover = nullptr;
    delete m_pEditInfo;
    m_pEditInfo = nullptr;
    delete m_pSwipeInterrupt;
    m_pSwipeInterrupt = nullptr;
    delete m_pEditSaveSpec;
    m_pEditSaveSpec = nullptr;
}

// --- overrides of the widget ---------------------------------------------------------------

void UTouchPadButton::HandleChildMessage(UChildMessage* mail)
{
    UWidget::HandleChildMessage(mail);
}

void UTouchPadButton::HandleSyncMessage(UMessage* msg)
{
    if (msg == nullptr)
        return;
    switch (msg->Message)
    {
    // Arrives only between SubscribeAnimationMsg(true) and SubscribeAnimationMsg(false). LParam
    // holds the address of the finished action as an integer.
    case PUB_ANIMATION_FINISHED: OnAnimationFinished(msg->LParam); break;
    case PUB_EXIT_EDIT_MODE: ExitEditMode(); break;
    default: UButtonWithPtn::HandleSyncMessage(msg); break;
    }
}

void UTouchPadButton::HandleChildRequest(UChildMessage* request)
{
    if (request != nullptr && request->Message == kReqGesture && IsEditing())
    {
        // LParam carries the gesture's address. This path bypasses TPGesture, so a gesture that
        // starts on a child takes effect at once, without waiting for the swipe time.
        OnTpGesture(reinterpret_cast<UGestureInfo*>(static_cast<intptr_t>(request->LParam)));
        return;
    }
    UButtonWithPtn::HandleChildRequest(request);
}

int UTouchPadButton::GetType() const
{
    return m_AppUiStyle == kAppZoneA ? kTypeAppZoneA : kType;
}

bool UTouchPadButton::IsDisabled() const
{
    // The qualified call goes straight to the graph object, so an override of IsDisabled in the
    // button classes between is not consulted.
    return UGraphObject::IsDisabled();
}

bool UTouchPadButton::CanBeEdit() const
{
    return m_bCanBeEdit;
}

UString UTouchPadButton::GetWidgetType()
{
    return UString(UWidgetInfoConstants::T_TOUCHPADBUTTON);
}

bool UTouchPadButton::CanReceiveMouseButton(UMessage* msg)
{
    if (IsEditing())
        return false;
    return UGraphObject::CanReceiveMouseButton(msg);
}

void UTouchPadButton::MouseMove(UMessage* msg)
{
    UGraphObject::MouseMove(msg);
}

void UTouchPadButton::MouseLBDown(UMessage* msg)
{
    // Comes before the editing test, so a press that edit mode swallows still gives a sound.
    PlayTouchSound();
    if (IsEditing())
        return;
    UButton::MouseLBDown(msg);
    Repaint();
}

void UTouchPadButton::MouseLBLongPress(UMessage* msg)
{
    UWidget::MouseLBLongPress(msg);
}

// The order of the tests is the priority. A button that is disabled, pressed and selected at once
// shows as disabled, and a selected one that is also highlighted shows as selected.
UWidget::UWidgetState UTouchPadButton::GetWidgetState()
{
    if (IsEditing())
        return STATE_NORMAL;
    if (IsDisabled())
        return STATE_DISABLE;
    if (IsSink())
        return m_bSelected ? STATE_SINK_SELECTED : STATE_SINK;
    if (m_bSelected)
        return STATE_SELECTED;
    if (GetHeightLight())
        return STATE_ACTIVE;
    return STATE_NORMAL;
}

const char* UTouchPadButton::GetPasteImgName()
{
    return UWidget::GetPasteImgName();
}

void UTouchPadButton::NotifyParetnOnMouseLBUp(UMessage* msg)
{
    // Without a message the click is still mailed, with 0 as its parameter.
    const long long wParam = msg != nullptr ? static_cast<long long>(msg->WParam) : 0;
    MailToParent(kMailButtonClicked, wParam);
}

MOUSE_DEAL_RESULT UTouchPadButton::MsgMouseButton(UMessage* msg)
{
    if (GetMouseTransparent())
        return MOUSE_NOT_TAKEN;
    // Ends the press here for a disabled button, so it does not reach the normal handling. While
    // editing, CanReceiveMouseButton answers false, so even a disabled button goes on to the graph
    // object.
    if (IsDisabled() && CanReceiveMouseButton(msg))
        return MOUSE_DEALT_BY_DISPATCHER;
    return UGraphObject::MsgMouseButton(msg);
}

void UTouchPadButton::SetWidgetProperty(const UString& key, const UString& value)
{
    // The base class sees each key first, including the three handled below. Keys that match none
    // of them need no further handling here.
    UButtonWithPtn::SetWidgetProperty(key, value);
    if (touchpad::KeyIs(key, UWidgetInfoConstants::P_UI_STYLE))
        SetAppUiStyle(value.CStr());
    else if (touchpad::KeyIs(key, UWidgetInfoConstants::P_TITLE_VISIBLE))
        m_bTitleVisible = touchpad::IsYes(value);
    else if (touchpad::KeyIs(key, UWidgetInfoConstants::P_IS_EDITAEBL))
        SetEditable(touchpad::IsYes(value));
}

void UTouchPadButton::CreateEditDelButton()
{
    UWidget::CreateEditDelButton();
}

// --- operations of the button kinds ---------------------------------------------------------

void UTouchPadButton::SetSelected(bool selected)
{
    if (selected == m_bSelected)
        return;
    m_bSelected = selected;
    Repaint();
}

void UTouchPadButton::AddTpBtnIcon(const UImage* image, const UPoint& start, unsigned colour, UWidgetState state)
{
    // Only x goes on to AddIcon. The y value is merely remembered and can be read back through
    // GetIconStartPos.
    m_IconStartPos = start;
    AddIcon(image, start.GetX(), colour, state);
}

void UTouchPadButton::AddTpBtnIcon(const char* name, const UPoint& start, unsigned colour, UWidgetState state)
{
    m_IconStartPos = start;
    AddIcon(name, start.GetX(), colour, state);
}

UPoint UTouchPadButton::GetIconStartPos()
{
    return m_IconStartPos;
}

int UTouchPadButton::GetFuncId()
{
    return -10;
}

void UTouchPadButton::SetIcoFileName(const std::string& name)
{
    m_IconFileName = name;
}

std::string UTouchPadButton::GetIconFileName()
{
    return m_IconFileName;
}

void UTouchPadButton::ShowIco()
{
    if (!m_IconFileName.empty())
        AddIcon(m_IconFileName.c_str(), kShowIcoLeft, 0, STATE_MAX);
}

void UTouchPadButton::SetAppUiStyle(const std::string& style)
{
    m_AppUiStyle = style;
}

bool UTouchPadButton::IsSubstituteButton()
{
    return false;
}

void UTouchPadButton::EndEditButton()
{
}

bool UTouchPadButton::AddIcoByState(UWidgetState state, const std::string& suffix)
{
    const std::string name = m_IconFileName + suffix;
    // Loaded first to learn whether the icon exists and how wide it is, since centring needs the
    // width.
    const UImage* icon = UIconLib::Instance()->LoadIcon(UString(name.c_str()), true);
    if (icon == nullptr)
        return false;
    // A button 100 wide with an icon 40 wide gives 30. An icon wider than the button gives a
    // negative start: 40 and 60 give -10, so it sticks out equally on both sides.
    const int x = (GetWidth() - icon->Width()) / 2;
    AddIcon(name.c_str(), static_cast<short>(x), 0, state);
    return true;
}

void UTouchPadButton::PlayTouchSound()
{
    SendSyncMessage(ID_TOUCHPAD_SOUNDER, MSG_PLAY_TOUCH_SOUND, 0, IsDisabled() ? 1 : 0);
}

void UTouchPadButton::ReleaseEditDelButton()
{
    if (m_pEditInfo != nullptr)
        m_pEditInfo->ReleaseEditDelButton();
}

UTouchpadEditNullButton* UTouchPadButton::CreatTouchpadEditNullButton(UObject*, int, int, int, int, int)
{
    return nullptr;
}

void UTouchPadButton::CreateEditSaveSpec()
{
}

void UTouchPadButton::SetEditSaveSpec(UCtrlSaveSpec* spec)
{
    // Passing the spec already held must change nothing. Without this test it would be deleted and
    // the dangling pointer kept.
    if (spec == m_pEditSaveSpec)
        return;
    delete m_pEditSaveSpec;
    m_pEditSaveSpec = spec;
}

// --- plain operations ------------------------------------------------------------------------------

void UTouchPadButton::SetButtonId(const char* id)
{
    // A null id becomes an empty string, because a std::string must not be assigned from a null
    // pointer.
    m_ButtonId = id != nullptr ? id : "";
}

const char* UTouchPadButton::GetButtonId() const
{
    return m_ButtonId.c_str();
}

std::string UTouchPadButton::GetModeName()
{
    const long long answer = RequestToParent(REQ_MODE_NAME, 0, 0);
    // The answer is the address of a C string, carried as an integer. The text is copied into the
    // result, so callers do not depend on how long the parent keeps it.
    const char* name = reinterpret_cast<const char*>(static_cast<intptr_t>(answer));
    return name != nullptr ? std::string(name) : std::string();
}

bool UTouchPadButton::TransferTextToIcon()
{
    const char* caption = GetCaption();
    if (!m_bTextToIcon || caption == nullptr || caption[0] == '\0')
        return false;
    for (const CaptionToIconName& entry : sCaptionIconMap)
    {
        // The table holds untranslated captions, so each is translated at the time of the call and
        // compared with the text the button shows. The comparison is exact and case-sensitive.
        const char* translated = NLSTranslate(const_cast<char*>(entry.caption));
        if (translated == nullptr || std::strcmp(translated, caption) != 0)
            continue;
        if (GetImage(STATE_NORMAL) != nullptr)
            return true;
        UTouchPadTool::SetTouchPadButtonIcon(this, entry.iconName, STATE_MAX);
        // For the caption "Exit" this gives "TouchPadButton_Exit_Disable". It is set after the
        // icon for all states, so that the disabled state ends up with its own picture.
        const std::string disabled = std::string(entry.iconName) + "_Disable";
        UTouchPadTool::SetTouchPadButtonIcon(this, disabled.c_str(), STATE_DISABLE);
        return true;
    }
    return false;
}

bool UTouchPadButton::ParentDisableEdit()
{
    // Anything but 1 counts as a refusal, so an answer of 0 also keeps the button out of editing.
    return RequestToParent(kReqCanEnterEdit, 0, reinterpret_cast<long long>(this)) != 1;
}

// --- gestures --------------------------------------------------------------------------------------

UGestureInfo* UTouchPadButton::GestureOf(UMessage* msg)
{
    return msg != nullptr ? reinterpret_cast<UGestureInfo*>(static_cast<intptr_t>(msg->LParam)) : nullptr;
}

// Two flags hold the state of a touch while editing. m_bSwipeHandled says that the touch has been
// decided, and m_bGesturePending that it was decided as an edit drag. A touch begins with both
// false; an early move sets only the first, the timeout sets both.
void UTouchPadButton::TPGesture(UMessage* msg)
{
    if (!IsEditing())
    {
        UButton::TPGesture(msg);
        return;
    }
    UGestureInfo* info = GestureOf(msg);
    if (info == nullptr || (info->Flags & kGestureOwn) == 0)
        return;
    if ((info->Flags & kGestureBegin) != 0)
    {
        if (m_pSwipeInterrupt == nullptr)
            m_pSwipeInterrupt = new UTouchPadButtonSwipeInterrupt(this);
        // A copy is kept because the touch is acted on later, when the message and its gesture may
        // be gone. SwipeTimeOut or the first early move uses it.
        m_LastGesture = *info;
        m_bGesturePending = false;
        m_bSwipeHandled = false;
        m_pSwipeInterrupt->Register(static_cast<unsigned>(m_nSwipeTime), true);
        UpdateStatusForTouch(info);
        return;
    }
    if ((info->Flags & kGestureEnd) != 0)
    {
        // A touch lifted before the swipe time is over stays an ordinary
        // release: the interrupt must not make an edit drag of it later.
        if (m_pSwipeInterrupt != nullptr)
            m_pSwipeInterrupt->Unregister();
        // Not pending means that the swipe time never turned this touch into a drag, so the
        // release belongs to the push button. Otherwise it ends the drag.
        if (!m_bGesturePending)
            UButton::TPGesture(msg);
        else
            EditDragGesture(info);
        m_bGesturePending = false;
        m_bSwipeHandled = false;
        m_LastGesture = UGestureInfo{};
        return;
    }
    if (!m_bSwipeHandled)
    {
        // The finger moved before the swipe time: an ordinary gesture, which
        // begins with the touch that was held back.
        m_bSwipeHandled = true;
        UMessage down = *msg;
        // Only the copied message is redirected to the saved gesture. The caller's message stays
        // as it was, because it is forwarded itself further down.
        down.LParam = static_cast<long long>(reinterpret_cast<intptr_t>(&m_LastGesture));
        UButton::TPGesture(&down);
    }
    if (m_bGesturePending)
    {
        EditDragGesture(info);
        return;
    }
    UButton::TPGesture(msg);
}

void UTouchPadButton::SwipeTimeOut()
{
    // An early move has already made this touch an ordinary gesture, so a timeout that comes after
    // it must not start a drag as well.
    if (m_bSwipeHandled)
        return;
    if (m_EditMode == TouchpadEditMode_List)
    {
        if (IsEditing())
        {
            UpdateStatusForTouch(&m_LastGesture);
            ListGesture pair{&m_LastGesture, this};
            RequestToParent(REQ_LIST_GESTURE, 0, reinterpret_cast<long long>(&pair));
        }
    }
    else
    {
        // The saved gesture still has its begin flag, so this sends the finger-down request to the
        // parent. The button is not lifted until the first real move.
        OnTpGesture(&m_LastGesture);
    }
    // From here on TPGesture sends the moves and the release of this touch to EditDragGesture
    // instead of the push button.
    m_bGesturePending = true;
    m_bSwipeHandled = true;
}

void UTouchPadButton::EditDragGesture(UGestureInfo* info)
{
    if (m_EditMode == TouchpadEditMode_List)
        OnListTpGesture(info);
    else
        OnTpGesture(info);
}

void UTouchPadButton::OnTpGesture(UGestureInfo* info)
{
    // During a glide the gesture is dropped whole, without even a status update, whichever button
    // the glide belongs to.
    if (info == nullptr || !IsEditing() || s_bEndAnimationRunning)
        return;
    if ((info->Flags & kGestureOwn) != 0)
    {
        m_pEditInfo->m_TapPoint = UPoint(info->PrevX, info->PrevY);
        if ((info->Flags & kGestureBegin) != 0)
        {
            RequestToParent(REQ_EDIT_FINGER_DOWN, 0, reinterpret_cast<long long>(this));
        }
        else if ((info->Flags & kGestureEnd) != 0)
        {
            USysLog::Instance()->Debug(kLogger, UStrLogItem("%s", "Edit geture End"));
            OnGestureEnd();
        }
        else if (!info->Handled)
        {
            USysLog::Instance()->Debug(kLogger, UStrLogItem("%s", "Edit geture move"));
            // Passes the step since the previous report, not the distance from the start of the
            // drag. A finger that goes from x 100 to 108 moves the button by 8.
            ProcessMoveButton(info->CurX - info->PrevX, info->CurY - info->PrevY);
            Repaint();
        }
    }
    UpdateStatusForTouch(info);
}

void UTouchPadButton::OnListTpGesture(UGestureInfo* info)
{
    ZUF_ASSERT(TouchpadEditMode_List == GetEditMode());
    if (m_EditMode != TouchpadEditMode_List || !IsEditing())
        return;
    UpdateStatusForTouch(info);
    // The pair lives on this stack frame, so the receiver may use its address only while the
    // request runs and must not store it.
    ListGesture pair{info, this};
    RequestToParent(REQ_LIST_GESTURE, 0, reinterpret_cast<long long>(&pair));
}

// --- edit drag -------------------------------------------------------------------------------------

UPoint UTouchPadButton::GetCurTapPoint() const
{
    return m_pEditInfo->m_TapPoint;
}

int UTouchPadButton::GetEditOrigX() const
{
    return m_pEditInfo->m_nHomeX;
}

int UTouchPadButton::GetEditOrigY() const
{
    return m_pEditInfo->m_nHomeY;
}

int UTouchPadButton::GetDelButtonId() const
{
    return m_pEditMover != nullptr ? m_pEditMover->GetDelButtonId() : -1;
}

UObject* UTouchPadButton::GetEditHomeParent() const
{
    return m_pEditInfo->m_pHomeParent;
}

void UTouchPadButton::StartEditButton()
{
    // The captured mark makes this once per drag. RestoreBeforeEdit clears it for the next one.
    if (m_EditMode == TouchpadEditMode_List || m_pEditMover->IsCaptured())
        return;
    UGraphObject* parent = AsGraph(Parent());
    ZUF_ASSERT(m_pEditInfo);
    ZUF_ASSERT(parent);
    if (m_pEditInfo == nullptr || parent == nullptr)
        return;
    m_pEditMover->SetCaptured(true);
    UTouchPadButtonEditInfo& info = *m_pEditInfo;
    info.m_nMovedX = 0;
    info.m_nMovedY = 0;
    info.m_pHomeParent = parent;
    // The home is stored relative to its parent: a button at x 340 in a parent at 300 gives 40. It
    // has to be taken before ResetParent, after which Parent() is the layer and the original place
    // could not be worked out.
    info.m_nHomeX = GetPosi()->GetX() - parent->GetPosi()->GetX();
    info.m_nHomeY = GetPosi()->GetY() - parent->GetPosi()->GetY();
    Trace("lifted from", info.m_nHomeX, info.m_nHomeY);
    UAbstractScreen* touchPanel = RudevUrudev::GetSecondScreen();
    UGraphObject* layer = touchPanel != nullptr ? touchPanel->GetTopmostLayer() : nullptr;
    ZUF_ASSERT(layer);
    // Without a layer the button stays under its parent, but the home is already recorded, so it
    // can still be dragged and put back.
    if (layer != nullptr)
        ResetParent(layer);
}

void UTouchPadButton::ProcessMoveButton(int dx, int dy)
{
    if (m_EditMode == TouchpadEditMode_List)
        return;
    // A missing home means that no drag has been recorded yet, so the first move lifts the button
    // before it is shifted.
    if (m_pEditInfo->m_pHomeParent == nullptr)
        StartEditButton();
    UTouchPadButtonEditInfo& info = *m_pEditInfo;
    const short moveX = static_cast<short>(dx);
    const short moveY = static_cast<short>(dy);
    if (moveX != 0)
    {
        MoveX(moveX);
        info.m_nMovedX += moveX;
        ZUF_ASSERT(TouchpadEditMode_Free == m_EditMode);
        const UGraphObject* home = AsGraph(info.m_pHomeParent);
        if (m_EditMode == TouchpadEditMode_Free && home != nullptr)
        {
            ULayoutInfoFileParser* layout = UZufGuiConfigManager::GetLayoutInfoFile();
            const int offset = layout != nullptr ? layout->GetKeyValue("TOUCHPAD_IMAGE_OFF_X", 0) : 0;
            const int x = GetPosi()->GetX();
            UPageTurningTimer* timer = info.m_pPageTurningTimer;
            // With an offset of 0, a home 800 wide and a button 100 wide, x above 700 asks for the
            // next page and x below 0 for the previous one. From 0 to 700 a waiting page turn is
            // cancelled. A purely vertical move skips this block and leaves the timer as it is.
            if (x > offset + home->GetWidth() - GetWidth())
            {
                timer->SetNextPage(true);
                timer->Register(kPageTurnPeriod, false);
            }
            else if (x < offset)
            {
                timer->SetNextPage(false);
                timer->Register(kPageTurnPeriod, false);
            }
            else
            {
                timer->Unregister();
            }
        }
    }
    if (moveY != 0)
    {
        MoveY(moveY);
        info.m_nMovedY += moveY;
    }
}

void UTouchPadButton::RestoreBeforeEdit()
{
    UTouchPadButtonEditInfo& info = *m_pEditInfo;
    info.m_pPageTurningTimer->Unregister();
    // The next drag records its home afresh.
    m_pEditMover->SetCaptured(false);
    if (info.m_pHomeParent == nullptr)
        return;
    // The parent is changed before the position is set, because the stored coordinates are
    // relative to the home parent and not to the layer.
    ResetParent(info.m_pHomeParent);
    SetPosi(static_cast<short>(info.m_nHomeX), static_cast<short>(info.m_nHomeY));
    Trace("put back at", info.m_nHomeX, info.m_nHomeY);
    // Clearing the home makes the next ProcessMoveButton call StartEditButton again.
    info.m_pHomeParent = nullptr;
    info.m_nMovedX = 0;
    info.m_nMovedY = 0;
}

bool UTouchPadButton::CalEndEditButtonAnimation(UButton*& moved, UTouchPadButton*& partner, UPoint& from,
                                                UPoint& to)
{
    auto* target = reinterpret_cast<UTouchPadButton*>(
        static_cast<intptr_t>(RequestToParent(REQ_DROP_TARGET, 0, reinterpret_cast<long long>(this))));
    // Set even when the dragged button itself will glide home, and null when the parent names no
    // target.
    partner = target;
    UGraphObject* home = AsGraph(m_pEditInfo->m_pHomeParent);
    const UTouchPadButtonEditInfo& info = *m_pEditInfo;
    // Turns the relative home back into the coordinates GetPosi uses: 300 for the parent plus 40
    // gives 340. It dereferences home, so it may be called only after home was tested for null.
    const auto homePlace = [&] {
        return UPoint(static_cast<short>(home->GetPosi()->GetX() + info.m_nHomeX),
                      static_cast<short>(home->GetPosi()->GetY() + info.m_nHomeY));
    };
    if (target != nullptr && target->GetWidth() == GetWidth() && target->GetHeight() == GetHeight())
    {
        UPoint at;
        target->GetRelativePosi(at);
        // A target that already occupies the recorded home has no distance to glide. The dragged
        // button is then the one to move, as it is for a target of another size.
        const bool standsAtHome = target->Parent() == info.m_pHomeParent && at.GetX() == info.m_nHomeX &&
                                  at.GetY() == info.m_nHomeY;
        if (!standsAtHome)
        {
            if (home == nullptr)
                return false;
            moved = target;
            from = *target->GetPosi();
            to = homePlace();
            return true;
        }
    }
    if (home == nullptr)
        return false;
    moved = this;
    from = *GetPosi();
    to = homePlace();
    return true;
}

void UTouchPadButton::OnGestureEnd()
{
    UTouchPadButtonEditInfo& info = *m_pEditInfo;
    // The finger is off: the page no longer turns under it.
    info.m_pPageTurningTimer->Unregister();
    UGraphObject* home = AsGraph(info.m_pHomeParent);
    if (m_EditMode == TouchpadEditMode_List)
    {
        // The parent of the home decides whether the list has taken the button. An answer of 0
        // means it was not placed, so it goes back.
        if (home != nullptr && home->RequestToParent(REQ_LIST_PLACED, 0, reinterpret_cast<long long>(this)) == 0)
            RestoreBeforeEdit();
        return;
    }
    // The shared flag can be cleared by the finish of another action while this button still waits
    // for its own. The earlier drop is then completed here before its fields are reused.
    if (m_pRunningAction != nullptr && m_pAnimatedPartner != nullptr)
    {
        EndEditButton();
        SubscribeAnimationMsg(false);
        m_pRunningAnimation = nullptr;
        m_pRunningAction = nullptr;
        m_pAnimatedPartner = nullptr;
    }
    UButton* moved = nullptr;
    UTouchPadButton* partner = nullptr;
    UPoint from;
    UPoint to;
    if (!CalEndEditButtonAnimation(moved, partner, from, to) || home == nullptr || moved == nullptr)
        return;
    auto* movedButton = dynamic_cast<UTouchPadButton*>(moved);
    // The button that glides may be the drop target rather than this one. Its earlier animation is
    // released first, because RegisterAnimation simply overwrites the pointer.
    if (movedButton != nullptr)
        movedButton->UnRegisterAnimation();
    UMovePosiForTouchPadAnimationSystem system(moved);
    system.SetStartAndEndPoint(from, to);
    URect clip;
    bool clipped = false;
    if (std::strcmp(home->GetClassName(), kEndPanelClass) == 0)
    {
        clip = home->GetBoundRect();
        // The glide needs a rectangle to be clipped to. The named panel class uses its own bounds;
        // for other homes the parent supplies the address of a rectangle, which is copied. With
        // neither, no animation is started.
        clipped = true;
    }
    else if (const long long answer = home->RequestToParent(REQ_END_ANIMATION_CLIP, 0, 0); answer != 0)
    {
        clip = *reinterpret_cast<const URect*>(static_cast<intptr_t>(answer));
        clipped = true;
    }
    if (!clipped)
        return;
    // Must come before AnimShow, so that a finish published soon after the start is not missed.
    SubscribeAnimationMsg(true);
    system.SetClipRect(clip);
    system.AnimShow();
    UVariantAnimation* animation = system.GetVariantAnimation();
    if (animation == nullptr || animation->GetState() == UAbstractAnimation::Stopped)
    {
        // Without a run time the move arrives as it starts: its finish came
        // before there was an end animation to wait for.
        m_pAnimatedPartner = partner;
        // The partner is set just for this call, so that an override of EndEditButton can read it
        // as it would after a real glide.
        EndEditButton();
        SubscribeAnimationMsg(false);
        m_pAnimatedPartner = nullptr;
        return;
    }
    s_bEndAnimationRunning = true;
    m_pRunningAnimation = animation;
    // The animation is registered with the button that glides, which may be the target, while this
    // button keeps the action and waits for its end.
    if (movedButton != nullptr)
        movedButton->RegisterAnimation(animation);
    m_pRunningAction = animation != nullptr ? animation->GetAnimationAction() : nullptr;
    m_pAnimatedPartner = partner;
}

void UTouchPadButton::OnAnimationFinished(long long action)
{
    // The null test matters: without it a finish with parameter 0 would match a button that waits
    // for nothing.
    if (m_pRunningAction != nullptr && action == reinterpret_cast<long long>(m_pRunningAction))
    {
        // Runs before the fields are cleared, so that an override can still ask for the partner
        // and the running animation.
        EndEditButton();
        SubscribeAnimationMsg(false);
        m_pRunningAnimation = nullptr;
        m_pRunningAction = nullptr;
        m_pAnimatedPartner = nullptr;
    }
    s_bEndAnimationRunning = false;
}

void UTouchPadButton::RegisterAnimation(UAbstractAnimation* animation)
{
    m_pRegisteredAnimation = animation;
}

void UTouchPadButton::UnRegisterAnimation()
{
    UAbstractAnimation* animation = m_pRegisteredAnimation;
    // Cleared before the manager is called, so a second call finds nothing and returns.
    m_pRegisteredAnimation = nullptr;
    if (animation == nullptr)
        return;
    // The manager deletes only an animation it still holds that animates
    // this button: one it already tidied away (or whose memory now serves
    // another animation) is left alone.
    UAnimationLifeCycleManager::Instance()->UnRegisterAnimation(
        animation, static_cast<void*>(static_cast<UGraphObject*>(this)));
}

void UTouchPadButton::SubscribeAnimationMsg(bool subscribe)
{
    // Keeps subscribing and leaving in pairs. OnGestureEnd, OnAnimationFinished and the destructor
    // can all ask to leave, and only the first request after a subscription has an effect.
    if (subscribe == m_bAnimationMsgSubscribed)
        return;
    m_bAnimationMsgSubscribed = subscribe;
    if (subscribe)
        SubscribeMessage(PUB_ANIMATION_FINISHED);
    else
        UnSubscribeMessage(PUB_ANIMATION_FINISHED);
}
