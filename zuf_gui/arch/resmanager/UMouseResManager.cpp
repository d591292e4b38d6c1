/*
 * Turns raw mouse input into what the current holder expects and keeps cursor, tool buttons and
 * caption panel in step with that holder. Input enters through Dispatch, which notes the position,
 * accelerates relative moves and then either adds them up for OnMergeTick or passes them on
 * through DispatchDirect and Deliver. Captures and releases go through EndowUse and TerminateUse,
 * which wrap the base class's bookkeeping, while UserChanged, OnSuspendUse and OnResumeUse fit the
 * cursor to the new holder. These paths share the current user iterator, the merged displacement
 * and the idle count.
 */
#include "UMouseResManager.h"

#include "MouseResUserInfo.h"
#include "UAbstractScreen.h"
#include "UCursor.h"
#include "UCursorToolButtonSpec.h"
#include "UDefaultMouseAcceleratorStrategy.h"
#include "UException.h"
#include "UGestureInfo.h"
#include "UInterruptDispatcher.h"
#include "UMessage.h"
#include "UMouseAcceleratorStrategy.h"
#include "UMouseMessages.h"
#include "UMouseResApplicant.h"
#include "UMouseResTransferrer.h"
#include "UResourceAppInfo.h"
#include "UResourceApplicant.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <memory>
#include <type_traits>
#include <typeinfo>

namespace
{
// Pointers travel in the integer message parameters; this and AddressOf are the two directions.
// Nothing checks the type, so T must be what the message number promises.
template <typename T>
T* FromParam(long long lParam)
{
    return reinterpret_cast<T*>(static_cast<intptr_t>(lParam));
}

long long AddressOf(const void* p)
{
    return static_cast<long long>(reinterpret_cast<intptr_t>(p));
}

bool IsMouseMessage(int message)
{
    return UMouseResManager::MSG_MOUSE_FIRST <= message && message <= UMouseResManager::MSG_MOUSE_LAST;
}

// A merged move saturates: a burst of moves must not wrap round and send
// the holder the other way.
int16_t AddSaturated(int16_t a, int16_t b)
{
    // Added as int, then cut: 32000 and 1000 give 33000, which becomes 32767, where 16 bits would
    // wrap to -32536.
    const int sum = int(a) + int(b);
    return static_cast<int16_t>(std::clamp(sum, int(std::numeric_limits<int16_t>::min()),
                                           int(std::numeric_limits<int16_t>::max())));
}

// The record as a mouse record, null for another kind. Every move asks it
// of the current record, which is a mouse record of exactly that class:
// its type alone tells so, a quicker look than the cast through the class
// tree, which records of other classes still take.
template <class Info> auto AsMouse(Info* info)
{
    using Mouse = std::conditional_t<std::is_const_v<Info>, const MouseResUserInfo, MouseResUserInfo>;
    if (info != nullptr && typeid(*info) == typeid(MouseResUserInfo))
        return static_cast<Mouse*>(info);
    return dynamic_cast<Mouse*>(info);
}
} // namespace

UMouseResManager::UMouseResManager(UObject* parent, UAbstractScreen* screen, int id)
    : UResManager(parent, id), m_pScreen(screen)
{
    SubscribeMessage(MSG_TIME_TICK);
    // Mirrors the subscription, so that SubscribeTimeTickMsg and UnSubscribeTimeTickMsg do not act
    // twice.
    m_bTickSubscribed = true;
    SubscribeMessage(MSG_ACCELERATE_ON);
    // Only created here. UserChanged registers it, and only for a holder that collects its moves.
    m_pMergeInterrupt = new UInterruptDispatcher(id, MSG_MERGE_TICK, 0, 0);
    m_pMergeInterrupt->SetName("UMouseResManager merge");
    // Other mouse managers have no transferrer, which is why each use tests the pointer.
    if (id == Id_MainMouseResManager)
        m_pTransferrer = new UMouseResTransferrer(this);
    m_pFreeAccelerator = new UDefaultMouseAcceleratorStrategy;
    m_pCapturedAccelerator = new UDefaultMouseAcceleratorStrategy;
}

UMouseResManager::~UMouseResManager()
{
    UnSubscribeMessage(MSG_TIME_TICK);
    UnSubscribeMessage(MSG_ACCELERATE_ON);
    m_bTickSubscribed = false;
    // Stopped before it is deleted, so that no registered interrupt is left without its object.
    m_pMergeInterrupt->Unregister();
    delete m_pMergeInterrupt;
    m_pMergeInterrupt = nullptr;
    delete m_pFreeAccelerator;
    m_pFreeAccelerator = nullptr;
    delete m_pCapturedAccelerator;
    m_pCapturedAccelerator = nullptr;
    delete m_pTransferrer;
    m_pTransferrer = nullptr;
}

// Takes ownership of the strategy and deletes the previous one. Null is accepted: a free holder
// without its own accelerator then gets its moves unaccelerated.
void UMouseResManager::SetFreeDefaultAccelerator(UMouseAcceleratorStrategy* strategy)
{
    // Setting the strategy already in use must not delete it.
    if (strategy == m_pFreeAccelerator)
        return;
    delete m_pFreeAccelerator;
    m_pFreeAccelerator = strategy;
}

// The same ownership rules as for the free default; this one serves holders that capture the
// mouse.
void UMouseResManager::SetUnfreeDefaultAccelerator(UMouseAcceleratorStrategy* strategy)
{
    if (strategy == m_pCapturedAccelerator)
        return;
    delete m_pCapturedAccelerator;
    m_pCapturedAccelerator = strategy;
}

// --- small helpers ----------------------------------------------------------------------

MouseResUserInfo* UMouseResManager::CurrentUser() const
{
    // The end iterator stands for no holder. A holder whose record is not a mouse record gives
    // null as well, so callers treat both cases alike.
    if (m_pCurUser == m_Candidates.end())
        return nullptr;
    return AsMouse(*m_pCurUser);
}

UCursor* UMouseResManager::Cursor() const
{
    return m_pScreen != nullptr ? m_pScreen->GetCursor() : nullptr;
}

UObject* UMouseResManager::UserContext(const ResUserInfo* info) const
{
    return (info != nullptr && info->m_pApplicant != nullptr) ? info->m_pApplicant->Context() : nullptr;
}

// Finds the stored record for a request, because changes have to go into the list and not into the
// caller's object. The iterator is handed back for comparison with m_pCurUser; it can be valid
// while the result is null, when the stored record is of another kind.
MouseResUserInfo* UMouseResManager::FindCandidate(const MouseResUserInfo* info, CandidateList::iterator& it)
{
    ZUF_ASSERT(info);
    it = info != nullptr ? FindElem(info) : m_Candidates.end();
    return it != m_Candidates.end() ? dynamic_cast<MouseResUserInfo*>(*it) : nullptr;
}

bool UMouseResManager::IsCurrent(const ResUserInfo* info)
{
    // The applicant decides, so a request and a clone of it both count as current.
    return info != nullptr && HasUser() && (*m_pCurUser)->m_pApplicant == info->m_pApplicant;
}

bool UMouseResManager::BeAbsPos(const UMessage* msg)
{
    return msg->WParam == ABSOLUTE_POSITION;
}

void UMouseResManager::ReAllocateMouse()
{
    if (m_pScreen != nullptr)
        m_pScreen->ReAllocateMouse();
}

// Tells the object under the cursor that the mouse has left it. The object given as except is
// spared, for instance a new holder that lies under the cursor itself; null spares nobody.
void UMouseResManager::MouseOutUnderCursor(const UObject* except)
{
    if (m_pScreen == nullptr)
        return;
    UGraphObject* habitat = m_pScreen->GetHabitat();
    if (habitat != nullptr && habitat != except)
        habitat->MouseOut();
}

// --- messages ---------------------------------------------------------------------------

void UMouseResManager::HandleMessage(UMessage* msg)
{
    HandleSyncMessage(msg);
}

void UMouseResManager::HandleSyncMessage(UMessage* msg)
{
    if (msg == nullptr)
        return;
    // Read as a record up front, but meaningful only for messages that carry one. The other cases
    // must not touch it, since their lParam is a number or another kind of pointer.
    const auto* record = FromParam<const MouseResUserInfo>(msg->LParam);
    switch (msg->Message)
    {
    case MSG_TIME_TICK:
        OnTimeTick(msg->LParam);
        return;
    case MSG_IS_MOUSE_FREE: {
        const MouseResUserInfo* user = CurrentUser();
        msg->Result = (user != nullptr && user->m_bFree) ? 1 : 0;
        return;
    }
    case MSG_ACCELERATE_ON:
        m_bAccelerateOn = msg->LParam != 0;
        return;
    case MSG_RES_CUR_JUNIOR_CHANGED:
        // A change below an applicant is published only while that applicant holds the mouse.
        if (record != nullptr && IsCurrent(record))
            PublishMessage(MSG_RES_USER_CHANGED, 0, 0);
        return;
    case MSG_MOUSE_SET_CURSOR_POSI:
        OnSetCursorPosi(record);
        return;
    case MSG_MOUSE_SET_CURSOR_VISIBLE:
        OnSetCursorVisible(record);
        return;
    case MSG_MOUSE_SET_CURSOR_STRATEGY:
        OnSetCursorStrategy(record);
        return;
    // Finds the first candidate in list order that does not refuse and whose context is not the
    // screen. The result is the address of the stored record itself, or 0 when none fits.
    case MSG_FIRST_APP_USER: {
        msg->Result = 0;
        for (ResUserInfo* candidate : m_Candidates)
        {
            if (candidate->m_bRefuse)
                continue;
            UObject* context = UserContext(candidate);
            if (context != static_cast<UObject*>(m_pScreen))
            {
                msg->Result = AddressOf(candidate);
                break;
            }
        }
        return;
    }
    // The strategy stays owned by the manager, so the pointer handed out is dead once a set
    // message replaces it.
    case MSG_GET_FREE_ACCELERATOR:
        msg->Result = AddressOf(m_pFreeAccelerator);
        return;
    case MSG_GET_CAPTURED_ACCELERATOR:
        msg->Result = AddressOf(m_pCapturedAccelerator);
        return;
    // Ownership of the strategy in lParam passes to the manager with this message.
    case MSG_SET_FREE_ACCELERATOR:
        SetFreeDefaultAccelerator(FromParam<UMouseAcceleratorStrategy>(msg->LParam));
        return;
    case MSG_SET_CAPTURED_ACCELERATOR:
        SetUnfreeDefaultAccelerator(FromParam<UMouseAcceleratorStrategy>(msg->LParam));
        return;
    case MSG_SET_FREE_ACCELERATE_RATE:
        if (m_pFreeAccelerator != nullptr)
            m_pFreeAccelerator->SetMouseAccelerateRate(
                static_cast<UMouseAcceleratorStrategy::MouseAccelerateRate>(msg->LParam));
        return;
    case MSG_SET_CAPTURED_ACCELERATE_RATE:
        if (m_pCapturedAccelerator != nullptr)
            m_pCapturedAccelerator->SetMouseAccelerateRate(
                static_cast<UMouseAcceleratorStrategy::MouseAccelerateRate>(msg->LParam));
        return;
    case MSG_MERGE_TICK:
        OnMergeTick();
        return;
    // Goes straight to the screen: the idle mark and the tick subscription stay as they are,
    // unlike with HideCursor. A wParam other than 1 does nothing.
    case MSG_HIDE_CURSOR_DIRECT:
        if (msg->WParam == 1 && m_pScreen != nullptr)
        {
            if (msg->LParam == 1)
                m_pScreen->HideCursor();
            else if (msg->LParam == 0)
                m_pScreen->ShowCursor();
        }
        return;
    case MSG_HIDE_IDLE_ARROW:
        OnHideIdleArrow();
        return;
    // Here lParam is an applicant, not a record.
    case MSG_RES_JUNIOR_RELEASED:
        RemoveCursorToolBtn(FromParam<UResourceApplicant>(msg->LParam));
        return;
    case MSG_MOUSE_RESET_TRACKBALL_ICON:
    case MSG_MOUSE_RESET_TRACKBALL_CAPTION:
    case MSG_MOUSE_RESET_LEFT_KEY_CAPTION:
    case MSG_MOUSE_RESET_RIGHT_KEY_CAPTION:
    case MSG_MOUSE_RESET_GROUP_ID:
        OnTrackBallChange(msg->Message, record);
        return;
    default:
        UResManager::HandleSyncMessage(msg);
        return;
    }
}

// --- delivery ---------------------------------------------------------------------------

void UMouseResManager::Dispatch(UMessage* msg)
{
    if (msg == nullptr)
        return;
    const bool gesture = msg->Message == MSG_MOUSE_GESTURE;
    // The payload is the manager's to free, whatever happens to the message.
    struct PayloadGuard
    {
        UMessage* msg;
        bool gesture;
        ~PayloadGuard()
        {
            if (gesture)
            {
                delete FromParam<UGestureInfo>(msg->LParam);
                // The caller still holds the message after Dispatch and must not find a pointer to
                // the deleted payload in it.
                msg->LParam = 0;
            }
        }
    } guard{msg, gesture};

    UCursor* cursor = Cursor();
    // 1. Where the cursor should be.
    if (msg->Message == MSG_MOUSE_MOVE)
    {
        // For an absolute message this is the target position, kept for step 6 because lParam is
        // turned into a displacement below.
        m_nLastX = MouseMsgX(msg->LParam);
        m_nLastY = MouseMsgY(msg->LParam);
        if (m_pScreen != nullptr)
            SendSyncMessage(m_pScreen->GetId(), MSG_SCREEN_REALLOCATE, 0, 1);
        // An absolute position becomes a displacement from the cursor, so the later steps treat
        // both kinds of move alike. With the cursor at 100,50 a message for 130,45 becomes 30,-5.
        if (BeAbsPos(msg) && cursor != nullptr)
            msg->LParam = MakeMouseLParam(static_cast<short>(m_nLastX - cursor->GetPosiX()),
                                          static_cast<short>(m_nLastY - cursor->GetPosiY()));
    }
    else if (cursor != nullptr)
    {
        // Any other message is taken to happen where the cursor stands before delivery.
        m_nLastX = cursor->GetPosiX();
        m_nLastY = cursor->GetPosiY();
    }

    // 2.
    const bool isMouseMessage = IsMouseMessage(msg->Message);
    if (!isMouseMessage)
    {
        UException::Assert("IS_MOUSE_MESSAGE(p_msg->Message)", "", __FILE__, __LINE__);
        return;
    }
    MouseResUserInfo* user = CurrentUser();
    // Without a holder the message ends here, with its position noted; the guard still frees a
    // gesture's payload.
    if (user == nullptr)
        return;

    // 3. Movement ends the idle time.
    if (msg->LParam != 0)
    {
        // A gesture's payload pointer makes lParam non-zero too, so gestures also restart the idle
        // count. A message with lParam 0 leaves it running.
        SubscribeTimeTickMsg();
        if (m_bCursorHiddenByIdle && user->m_bCursorVisible)
            ShowCursor();
    }

    // 4. Acceleration of relative input.
    if (m_bAccelerateOn && msg->LParam != 0 && UserContext(user) != nullptr && !gesture && !BeAbsPos(msg))
    {
        // The holder's own strategy comes first, then the default for a free or a captured mouse;
        // with neither, the move stays as it is. Absolute input is kept out, because scaling it
        // would carry the cursor past the position it names.
        UMouseAcceleratorStrategy* strategy = user->m_pAccelerator;
        if (strategy == nullptr)
            strategy = user->m_bFree ? m_pFreeAccelerator : m_pCapturedAccelerator;
        if (strategy != nullptr)
        {
            short dx = 0, dy = 0;
            strategy->CalcMouseMove(MouseMsgX(msg->LParam), MouseMsgY(msg->LParam), dx, dy);
            msg->LParam = MakeMouseLParam(dx, dy);
        }
    }

    // 5. Merged or at once. A button after moves that still wait for the
    // merge tick comes after them: the holder gets the moves first, as
    // they were made.
    if (msg->Message != MSG_MOUSE_MOVE && (m_nMergedDx != 0 || m_nMergedDy != 0))
        OnMergeTick();
    // A holder that collects moves gets nothing yet: displacements of 3,0 and 4,-2 wait as 7,-2
    // until OnMergeTick delivers them as one move.
    if (msg->Message == MSG_MOUSE_MOVE && user->m_nMoveCollection != 0)
    {
        m_nMergedDx = AddSaturated(m_nMergedDx, MouseMsgX(msg->LParam));
        m_nMergedDy = AddSaturated(m_nMergedDy, MouseMsgY(msg->LParam));
    }
    else
    {
        DispatchDirect(msg);
    }

    // 6. A position the holder did not move the cursor to.
    if (BeAbsPos(msg) && msg->LParam != 0 && !gesture && cursor != nullptr)
    {
        // A position from outside the screen leaves the cursor at its edge,
        // where the holder was told it is.
        const URect& bound = cursor->Bound();
        // Right and Bottom lie just outside the usable area, hence the - 1: between 0 and 1280 a
        // position of 1500 becomes 1279. The std::max keeps the upper limit from falling below the
        // lower one for an empty bound, which std::clamp does not allow.
        const int x = std::clamp(int(m_nLastX), bound.Left(), std::max(bound.Left(), bound.Right() - 1));
        const int y = std::clamp(int(m_nLastY), bound.Top(), std::max(bound.Top(), bound.Bottom() - 1));
        // Nothing is set when the cursor is already there, and the mouse is reallocated only after
        // SetPosi reports success.
        if ((x != cursor->GetPosiX() || y != cursor->GetPosiY()) && cursor->SetPosi(x, y))
            ReAllocateMouse();
    }
    // 7. The guard frees a gesture's payload.
}

void UMouseResManager::DispatchDirect(UMessage* msg)
{
    if (msg->Message == MSG_MOUSE_GESTURE)
    {
        // A gesture goes to the screen whoever holds the mouse. The send is synchronous, so
        // Dispatch can free the payload afterwards.
        msg->Sender = nullptr;
        if (m_pScreen != nullptr)
            SendSyncMessage(m_pScreen->GetId(), MSG_SCREEN_DISPATCH_GESTURE, 0, AddressOf(msg));
        return;
    }
    const MouseResUserInfo* cur_user = CurrentUser();
    ZUF_ASSERT(cur_user);
    if (cur_user == nullptr)
        return;
    // Only a move for a holder that takes relative input keeps its displacement; a button is given
    // a position even for such a holder.
    if (cur_user->m_bAbsolute || msg->Message != MSG_MOUSE_MOVE)
        ToAbsolute(msg);
    Deliver(msg, cur_user);
}

// Adds the displacement to the cursor position and keeps the sum inside the cursor's bound: at
// 1270, a move of 30 with a right edge of 1280 gives 1279. It must run once per message, since a
// second call would add the cursor position again. Without a cursor the message stays relative.
void UMouseResManager::ToAbsolute(UMessage* msg) const
{
    const UCursor* cursor = Cursor();
    if (cursor == nullptr)
        return;
    const URect& bound = cursor->Bound();
    const int x = std::clamp(cursor->GetPosiX() + int(MouseMsgX(msg->LParam)), bound.Left(),
                             std::max(bound.Left(), bound.Right() - 1));
    const int y = std::clamp(cursor->GetPosiY() + int(MouseMsgY(msg->LParam)), bound.Top(),
                             std::max(bound.Top(), bound.Bottom() - 1));
    msg->LParam = MakeMouseLParam(static_cast<short>(x), static_cast<short>(y));
}

void UMouseResManager::Deliver(UMessage* msg, const MouseResUserInfo* user)
{
    UObject* context = UserContext(user);
    msg->Sender = nullptr;
    // An applicant without a context gets nothing, and the message is not published either.
    if (context == nullptr)
        return;
    msg->SetReceiverObject(context);
    // Published before the holder or the screen handles the message.
    PublishMessage(PUB_MOUSE_MESSAGE, 0, AddressOf(msg));
    // A capturing holder gets the message directly, while for a free one the screen passes it on.
    // The context came from m_pApplicant, so the applicant is known to be set here.
    if (!user->m_bFree)
        user->m_pApplicant->Dispatch(msg);
    else if (m_pScreen != nullptr)
        SendSyncMessage(m_pScreen->GetId(), MSG_SCREEN_DISPATCH_MOUSE, 0, AddressOf(msg));
}

// Sends the collected displacement as one move. It runs on the merge interrupt, and also from
// Dispatch when another message follows moves that are still waiting.
void UMouseResManager::OnMergeTick()
{
    const MouseResUserInfo* user = CurrentUser();
    if (user != nullptr)
    {
        UMessage move = MakeMessage(nullptr, GetId(), MSG_MOUSE_MOVE, 0, MakeMouseLParam(m_nMergedDx, m_nMergedDy));
        if (user->m_bAbsolute)
            ToAbsolute(&move);
        if (UserContext(user) != nullptr)
            Deliver(&move, user);
    }
    // Cleared even when nobody could receive the move, so that old movement does not turn up in a
    // later one.
    ClearMergedMove();
}

void UMouseResManager::ClearMergedMove()
{
    m_nMergedDx = 0;
    m_nMergedDy = 0;
}

// --- cursor and idle time ---------------------------------------------------------------

void UMouseResManager::ShowCursor()
{
    if (m_pScreen != nullptr)
        m_pScreen->ShowCursor();
    m_bCursorHiddenByIdle = false;
}

// Besides hiding the cursor this sets the idle mark and stops the ticks, even when the reason is
// another one, such as a release that leaves no holder. The mark is what lets the next movement in
// Dispatch show the cursor again.
void UMouseResManager::HideCursor()
{
    if (m_pScreen != nullptr)
        m_pScreen->HideCursor();
    m_bCursorHiddenByIdle = true;
    UnSubscribeTimeTickMsg();
}

void UMouseResManager::SubscribeTimeTickMsg()
{
    if (!m_bTickSubscribed)
    {
        SubscribeMessage(MSG_TIME_TICK);
        m_bTickSubscribed = true;
    }
    // Reset even when already subscribed: a call means that the mouse was in use just now.
    m_nIdleTime = 0;
}

void UMouseResManager::UnSubscribeTimeTickMsg()
{
    if (m_bTickSubscribed)
    {
        UnSubscribeMessage(MSG_TIME_TICK);
        m_bTickSubscribed = false;
    }
}

void UMouseResManager::OnTimeTick(long long elapsed)
{
    // A tick that still arrives after unsubscribing does not count.
    if (!m_bTickSubscribed)
        return;
    // Long idle times stay long: the count saturates instead of wrapping.
    const long long idle = std::clamp<long long>(m_nIdleTime + std::max(0LL, elapsed), 0,
                                                 std::numeric_limits<int32_t>::max());
    // A negative elapsed time was counted as zero, so the idle time does not run backwards, and
    // the clamp makes this cast lossless.
    m_nIdleTime = static_cast<int32_t>(idle);
    // A count of exactly IDLE_HIDE_TICKS still keeps the cursor; it has to be exceeded.
    if (m_nIdleTime <= IDLE_HIDE_TICKS || m_pScreen == nullptr)
        return;
    UGraphObject* habitat = m_pScreen->GetHabitat();
    const UCursor* cursor = Cursor();
    // Only the plain arrow is hidden for idleness; any other shape stays visible however long the
    // mouse rests.
    if (habitat != nullptr && habitat->GetType() <= 1 && cursor != nullptr && cursor->GetType() == IDU_ARROW)
        HideCursor();
}

// Hides the cursor at once, whatever the idle count. Unlike the tick it asks for a free holder,
// accepts the blank shape as well as the arrow, and goes ahead when there is no habitat.
void UMouseResManager::OnHideIdleArrow()
{
    const MouseResUserInfo* user = CurrentUser();
    const UCursor* cursor = Cursor();
    if (user == nullptr || !user->m_bFree || cursor == nullptr || !cursor->IsShown())
        return;
    if (cursor->GetType() != IDU_ARROW && cursor->GetType() != IDU_BLANK)
        return;
    // The cursor comes from the screen, so a non-null cursor means that m_pScreen is set.
    const UGraphObject* habitat = m_pScreen->GetHabitat();
    if (habitat != nullptr && habitat->GetType() > 1)
        return;
    HideCursor();
}

// --- the protocol -----------------------------------------------------------------------

ResourceCaptureResult UMouseResManager::EndowUse(const ResUserInfo* requester)
{
    const MouseResUserInfo* info = AsMouse(requester);
    if (info == nullptr)
    {
        ZUF_ASSERT(info);
        return NOT_SHORTLY;
    }
    // Taken before the base call can add the requester: step 5 shows the cursor for the first
    // candidate, as it may have been hidden while nobody held the mouse.
    const bool wasEmpty = m_Candidates.empty();

    // 1. A group and an icon make a tool button of their own.
    std::unique_ptr<MouseResUserInfo> withButton;
    if (info->m_pToolButtonSpec == nullptr && info->m_TrackBallInfo.GetGroupId() >= 0 &&
        info->m_TrackBallInfo.GetIcon() != nullptr)
    {
        // The button goes into a clone because the request is const and belongs to the caller. The
        // clone lives until this method returns, so info stays valid for every call below.
        withButton.reset(static_cast<MouseResUserInfo*>(info->Clone()));
        withButton->m_pToolButtonSpec = new UCursorToolButtonSpec(
            info->m_TrackBallInfo.GetGroupId(), info->m_TrackBallInfo.GetIcon(), info->m_TrackBallInfo.GetCaption(), -1);
        info = withButton.get();
    }

    // 2. and 3.
    AddCursorToolBtnForApp(info);
    // Sent before the base decides, so wParam tells whether the applicant held the mouse already,
    // not whether this capture succeeds.
    NotifyCaptionPanel(MSG_RES_CAPTURE, info);

    // 4.
    const ResourceCaptureResult result = UResManager::EndowUse(info);

    // 5.
    if (wasEmpty && m_pScreen != nullptr)
        ShowCursor();
    return result;
}

void UMouseResManager::TerminateUse(const ResUserInfo* requester)
{
    // Waiting moves are dropped whoever leaves, even for a null or unknown requester.
    ClearMergedMove();
    if (requester == nullptr)
        return;
    const auto it = FindElem(requester);
    if (it == m_Candidates.end())
        return;
    // What the later steps need of the old state is read here, because neither the iterator nor
    // the candidate may be used after the base call has removed the record.
    const bool wasCurrent = it == m_pCurUser;
    const MouseResUserInfo* candidate = AsMouse(*it);
    UResourceApplicant* app = requester->m_pApplicant;
    UObject* context = UserContext(requester);

    // 2. Its own shape leaves the cursor with it.
    UCursor* cursor = Cursor();
    // Otherwise the cursor would go on using the strategy of a holder that is gone. A shape that
    // has been loaded from elsewhere in the meantime is left alone.
    if (wasCurrent && candidate != nullptr && !candidate->m_bFree && cursor != nullptr &&
        candidate->m_pCursorStrategy != nullptr && cursor->GetStrategy() == candidate->m_pCursorStrategy)
        cursor->LoadStrategy(IDU_BLANK, 0);

    // 3. and 4.
    RemoveCursorToolBtn(app);
    UResManager::TerminateUse(requester);

    // 5.
    if (m_pScreen == nullptr)
        return;
    // Asked anew, since the base may have made another candidate the holder.
    const MouseResUserInfo* user = CurrentUser();
    // With a free successor the object under the cursor may keep the mouse, so it is not told to
    // let go.
    if (wasCurrent && (user == nullptr || !user->m_bFree) && context != nullptr && context->IsGraphObject())
        MouseOutUnderCursor(nullptr);
    if (user == nullptr)
        HideCursor();
    ReAllocateMouse();
}

void UMouseResManager::UserChanged()
{
    // Moves collected for the previous holder must not reach the new one, and the merge period of
    // the previous holder ends with it.
    ClearMergedMove();
    m_pMergeInterrupt->Unregister();
    const MouseResUserInfo* user = CurrentUser();
    const UCursor* cursor = Cursor();
    if (user != nullptr && user->m_bCursorVisible && m_pScreen != nullptr)
    {
        // Hidden and shown again: drawn in the new holder's shape.
        m_pScreen->HideCursor();
        m_pScreen->ShowCursor();
        // The screen was called directly, so the mark has to be cleared by hand; this class's
        // HideCursor would have set it and stopped the ticks.
        m_bCursorHiddenByIdle = false;
        SubscribeTimeTickMsg();
    }
    else if (cursor != nullptr && cursor->IsShown())
    {
        HideCursor();
    }
    // Zero means that moves are delivered at once, so no interrupt runs. Otherwise the value is
    // multiplied by 1000, 20 giving 20000; the step through uint16_t caps the product at 65535000,
    // which fits unsigned.
    if (user != nullptr && user->m_nMoveCollection != 0)
        m_pMergeInterrupt->Register(static_cast<unsigned>(static_cast<uint16_t>(user->m_nMoveCollection)) * 1000u,
                                    false);
    // Comes last, when the cursor and the merge interrupt already fit the new holder.
    UResManager::UserChanged();
}

void UMouseResManager::OnChangeResource(ResUserInfo* info)
{
    const auto it = FindElem(info);
    if (info == nullptr || it == m_Candidates.end())
        return;
    auto* candidate = dynamic_cast<MouseResUserInfo*>(*it);
    const MouseResUserInfo* record = AsMouse(info);
    if (candidate == nullptr || record == nullptr)
        return;
    // The caller may hand in the stored record itself, and then there is nothing to copy.
    if (candidate != record)
        candidate->m_TrackBallInfo = record->m_TrackBallInfo;
    UCursor* cursor = Cursor();
    // A new shape is loaded at once only for the holder, and only if it captures the mouse.
    if (it == m_pCurUser && !candidate->m_bFree && record->m_pCursorStrategy != nullptr && cursor != nullptr)
        cursor->LoadStrategy(record->m_pCursorStrategy);
    if (candidate->m_pToolButtonSpec != nullptr && record->m_pApplicant != nullptr)
    {
        UResourceApplicant* using_app = record->m_pApplicant->GetCurUsingApp();
        // The tool bar has a description of its own, so the button is taken away and added again,
        // for the applicant that uses the mouse now.
        RemoveCursorToolBtn(using_app);
        AddCursorToolBtn(candidate->m_pToolButtonSpec, using_app);
    }
    // Sends the stored record, which already contains the change.
    NotifyCaptionPanel(MSG_RES_CHANGE, candidate);
}

void UMouseResManager::OnSuspendUse(const ResUserInfo& old)
{
    const MouseResUserInfo* replaced = AsMouse(&old);
    // The current user is already the new holder here, while old describes the one replaced.
    const MouseResUserInfo* user = CurrentUser();
    if (replaced == nullptr)
        return;
    if (replaced->m_bFree)
    {
        // Under a free holder the object below the cursor could have the mouse, so it has to learn
        // that a capture took it away. The new holder is spared in case it is that object.
        if (user != nullptr && !user->m_bFree)
            MouseOutUnderCursor(UserContext(user));
        return;
    }
    // Saved before the applicant is told, so nothing it does in OnResCapturedBy alters the
    // remembered position.
    BackupCursor(*replaced);
    UObject* by = UserContext(user);
    if (UserContext(replaced) == nullptr || by == nullptr)
        UException::Assert("replace_old_user->m_pResApp->Context() && replace_new_user->m_pResApp->Context()", "",
                           __FILE__, __LINE__);
    if (replaced->m_pApplicant != nullptr)
        replaced->m_pApplicant->OnResCapturedBy(by);
}

void UMouseResManager::OnResumeUse(const ResUserInfo& old)
{
    const MouseResUserInfo* gone = AsMouse(&old);
    const MouseResUserInfo* user = CurrentUser();
    // A capture that queued behind the holder changes nobody: the holder
    // keeps its cursor where it is now.
    if (gone == nullptr || user == nullptr || gone->m_pApplicant == user->m_pApplicant)
        return;
    if (gone->m_bFree)
    {
        // Between two free holders there is no cursor to restore and no applicant to tell.
        if (user->m_bFree)
        {
            ReAllocateMouse();
            return;
        }
        MouseOutUnderCursor(nullptr);
    }
    if (!user->m_bFree)
    {
        // Restored before the applicant is told, so OnResReleasedBy already finds the holder's own
        // shape and position.
        RestoreCursor(*user);
        if (UserContext(gone) == nullptr || UserContext(user) == nullptr)
            UException::Assert("old_user.m_pResApp->Context() && (*m_pCurUser)->m_pResApp->Context()", "", __FILE__,
                               __LINE__);
        if (user->m_pApplicant != nullptr)
            user->m_pApplicant->OnResReleasedBy(UserContext(gone));
    }
    ReAllocateMouse();
}

void UMouseResManager::BackupCursor(const MouseResUserInfo& info)
{
    UCursor* cursor = Cursor();
    if (cursor == nullptr)
        return;
    // The shape is withdrawn from every replaced holder that still has it loaded, also from one
    // whose position is not saved below.
    if (info.m_pCursorStrategy != nullptr && cursor->GetStrategy() == info.m_pCursorStrategy)
        cursor->LoadStrategy(IDU_BLANK, 0);
    if (!(info.m_bRestoreCursor && info.m_bCursorVisible))
        return;
    // The position has to go into the record in the list, where RestoreCursor reads it later; info
    // may be only a copy.
    const auto it = FindElem(&info);
    if (it == m_Candidates.end())
    {
        UException::Assert("it != m_CandidateList.end()", "", __FILE__, __LINE__);
        return;
    }
    if (auto* candidate = dynamic_cast<MouseResUserInfo*>(*it))
    {
        candidate->m_nCursorX = cursor->GetPosiX();
        candidate->m_nCursorY = cursor->GetPosiY();
    }
}

void UMouseResManager::RestoreCursor(const MouseResUserInfo& info)
{
    UCursor* cursor = Cursor();
    // The same two flags decide as in BackupCursor, so a record left out of saving is not restored
    // either.
    if (cursor == nullptr || !(info.m_bRestoreCursor && info.m_bCursorVisible))
        return;
    if (info.m_pCursorStrategy != nullptr)
        cursor->LoadStrategy(info.m_pCursorStrategy);
    // This is the position from BackupCursor, or a newer one that OnSetCursorPosi stored while the
    // record was waiting.
    cursor->SetPosi(info.m_nCursorX, info.m_nCursorY);
}

// --- tool buttons and the caption panel -------------------------------------------------

void UMouseResManager::AddCursorToolBtn(const UAbstractToolButtonSpec* spec, UResourceApplicant* app)
{
    ZUF_ASSERT(spec);
    ZUF_ASSERT(app);
    if (spec == nullptr || app == nullptr)
        return;
    // The tool bar gets its own description naming the applicant that uses
    // the mouse below app.
    std::unique_ptr<UAbstractToolButtonSpec> announced(spec->Clone());
    if (auto* cursorSpec = dynamic_cast<UCursorToolButtonSpec*>(announced.get()))
        cursorSpec->m_pResApp = app->GetCurUsingApp();
    // The clone is deleted when this method ends, so its address is good only during the send.
    SendSyncMessage(Id_CursorToolBar, MSG_ADD_TOOLBUTTON, 0, AddressOf(announced.get()));
    if (m_pTransferrer != nullptr)
        m_pTransferrer->Register(app);
}

void UMouseResManager::AddCursorToolBtnForApp(const MouseResUserInfo* info)
{
    UResourceApplicant* app = info->m_pApplicant;
    if (app == nullptr)
        return;
    // A button of the applicant itself stands for its juniors as well; they are looked at only
    // when it has none.
    if (info->m_pToolButtonSpec != nullptr)
    {
        AddCursorToolBtn(info->m_pToolButtonSpec, app);
        return;
    }
    for (int i = app->GetJuniorAppCount() - 1; i >= 0; --i)
    {
        const UResourceAppInfo* item = app->GetJuniorAppInfo(i);
        ZUF_ASSERT(item);
        if (item == nullptr)
            continue;
        const MouseResUserInfo* junior = AsMouse(item->mUserInfo);
        if (junior == nullptr)
            continue;
        // Holds a clone or a new button for one pass of the loop only, as AddCursorToolBtn makes
        // its own clone to send. For a junior an icon is enough, whereas EndowUse also asks for a
        // group id of at least 0.
        std::unique_ptr<UAbstractToolButtonSpec> spec;
        if (junior->m_pToolButtonSpec != nullptr)
            spec.reset(junior->m_pToolButtonSpec->Clone());
        else if (junior->m_TrackBallInfo.GetIcon() != nullptr)
            spec.reset(new UCursorToolButtonSpec(junior->m_TrackBallInfo.GetGroupId(),
                                                 junior->m_TrackBallInfo.GetIcon(), nullptr, -1));
        if (spec != nullptr)
            AddCursorToolBtn(spec.get(), item->mApp);
    }
}

void UMouseResManager::RemoveCursorToolBtn(UResourceApplicant* app)
{
    if (app == nullptr)
        return;
    // The applicant's address identifies the button, so no description is needed to remove it.
    SendSyncMessage(Id_CursorToolBar, MSG_REMOVE_TOOLBUTTON, 0, AddressOf(app));
    if (m_pTransferrer != nullptr)
        m_pTransferrer->Unregister(app);
}

void UMouseResManager::NotifyCaptionPanel(int message, const ResUserInfo* info)
{
    // wParam is 1 when the record's applicant is the current holder, and it reflects the moment of
    // the call.
    SendSyncMessage(Id_TrackBallCaptionPanel, message, IsCurrent(info) ? 1 : 0, AddressOf(info));
}

void UMouseResManager::OnTrackBallChange(int message, const MouseResUserInfo* info)
{
    CandidateList::iterator it;
    MouseResUserInfo* candidate = FindCandidate(info, it);
    if (candidate == nullptr)
        return;
    // Only the field named by the message is copied; the rest of the stored data stays, whatever
    // the request contains.
    UTrackBallInfo& trackBall = candidate->m_TrackBallInfo;
    switch (message)
    {
    case MSG_MOUSE_RESET_TRACKBALL_ICON:
        trackBall.SetIcon(info->m_TrackBallInfo.GetIcon());
        break;
    case MSG_MOUSE_RESET_TRACKBALL_CAPTION:
        trackBall.SetCaption(info->m_TrackBallInfo.GetCaption());
        break;
    case MSG_MOUSE_RESET_LEFT_KEY_CAPTION:
        trackBall.SetLeftCap(info->m_TrackBallInfo.GetLeftCap());
        break;
    case MSG_MOUSE_RESET_RIGHT_KEY_CAPTION:
        trackBall.SetRightCap(info->m_TrackBallInfo.GetRightCap());
        break;
    default:
        // HandleSyncMessage passes five messages to this method, and the one left for the default
        // is MSG_MOUSE_RESET_GROUP_ID.
        trackBall.SetGroupId(info->m_TrackBallInfo.GetGroupId());
        break;
    }
    NotifyCaptionPanel(message, candidate);
    // The tool bar is told of a new icon only; the other changes concern the caption panel alone.
    if (message == MSG_MOUSE_RESET_TRACKBALL_ICON)
        SendSyncMessage(Id_CursorToolBar, message, 0, AddressOf(candidate));
}

// --- cursor commands --------------------------------------------------------------------

void UMouseResManager::OnSetCursorPosi(const MouseResUserInfo* info)
{
    UCursor* cursor = Cursor();
    ZUF_ASSERT(info);
    // Requests are obeyed on the main screen only. The cursor test comes first and also proves
    // that m_pScreen is set.
    if (info == nullptr || cursor == nullptr || m_pScreen->GetId() != Id_MainScreen)
        return;
    const auto it = FindElem(info);
    auto* candidate = it != m_Candidates.end() ? dynamic_cast<MouseResUserInfo*>(*it) : nullptr;
    const MouseResUserInfo* user = CurrentUser();
    if (it == m_pCurUser && user != nullptr && user->m_bCursorVisible)
    {
        // A capturing holder gets its messages directly wherever the cursor is, so only a free one
        // needs the mouse reallocated.
        if (cursor->SetPosi(info->m_nCursorX, info->m_nCursorY) && user->m_bFree)
            ReAllocateMouse();
        return;
    }
    if (candidate != nullptr && !candidate->m_bFree && it != m_pCurUser)
    {
        // A waiting candidate must not move the holder's cursor. Its position is remembered, and
        // RestoreCursor applies it when the candidate gets the mouse back.
        candidate->m_nCursorX = info->m_nCursorX;
        candidate->m_nCursorY = info->m_nCursorY;
        return;
    }
    if (candidate == nullptr || candidate->m_bFree)
    {
        // A requester that is not in the list, or is free, moves the cursor only while the holder
        // is free or is the screen itself, so it cannot pull the cursor away from another
        // capturing holder.
        const bool userIsScreen = user != nullptr && UserContext(user) == static_cast<UObject*>(m_pScreen);
        if (user != nullptr && (user->m_bFree || userIsScreen) && cursor->SetPosi(info->m_nCursorX, info->m_nCursorY))
            ReAllocateMouse();
    }
}

void UMouseResManager::OnSetCursorVisible(const MouseResUserInfo* info)
{
    CandidateList::iterator it;
    MouseResUserInfo* candidate = FindCandidate(info, it);
    if (candidate == nullptr)
        return;
    const UCursor* cursor = Cursor();
    if (it == m_pCurUser)
    {
        // A free holder can have the cursor shown but not hidden, and its stored flag stays
        // unchanged in both cases.
        if (info->m_bCursorVisible)
        {
            ShowCursor();
            if (!candidate->m_bFree)
                candidate->m_bCursorVisible = true;
        }
        else if (!candidate->m_bFree)
        {
            // Sent to the screen directly, because HideCursor would mark the cursor as hidden by
            // idle time and stop the ticks. A cursor that is shown also implies a screen.
            if (cursor != nullptr && cursor->IsShown())
                m_pScreen->HideCursor();
            candidate->m_bCursorVisible = false;
        }
        return;
    }
    // For a waiting candidate only the wish is stored; UserChanged acts on it once the candidate
    // becomes the holder.
    if (!candidate->m_bFree)
        candidate->m_bCursorVisible = info->m_bCursorVisible;
}

void UMouseResManager::OnSetCursorStrategy(const MouseResUserInfo* info)
{
    CandidateList::iterator it;
    MouseResUserInfo* candidate = FindCandidate(info, it);
    if (candidate == nullptr || candidate->m_bFree)
        return;
    // The pointer is stored without a clone, so the strategy has to outlive its use by this
    // record. Null is stored too, but then the cursor keeps the shape it has now.
    candidate->m_pCursorStrategy = info->m_pCursorStrategy;
    UCursor* cursor = Cursor();
    if (it == m_pCurUser && cursor != nullptr && info->m_pCursorStrategy != nullptr)
        cursor->LoadStrategy(info->m_pCursorStrategy);
}
