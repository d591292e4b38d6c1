/*
 * Packs what a mouse holder wants into a MouseResUserInfo and hands it on. A capture goes through
 * OnCaptureRes of the base class; later changes go through SendChange, which sends a message to
 * the resource manager on behalf of the top of the applicant chain. In the other direction,
 * dispatched mouse messages are passed to the context, and releases are announced to the
 * track-ball caption panel.
 */
#include "UMouseResApplicant.h"

#include "MouseResUserInfo.h"
#include "UAbstractToolButtonSpec.h"
#include "UException.h"
#include "UMessage.h"
#include "UMouseAcceleratorStrategy.h"
#include "UObject.h"
#include "UTrackBallInfo.h"

namespace
{
// Message arguments are integers, so a pointer travels as its address and the receiver must cast
// it back to the right type.
long long AddressOf(const void* p)
{
    return static_cast<long long>(reinterpret_cast<intptr_t>(p));
}
} // namespace

UMouseResApplicant::UMouseResApplicant(UObject* context, int managerId) : UResourceApplicant(context, "MOUSE")
{
    m_nResManagerId = managerId;
}

UMouseResApplicant::~UMouseResApplicant() = default;

ResourceCaptureResult UMouseResApplicant::CaptureMouseRes(bool absolute, bool free, ResApplicantPRI priority,
                                                          bool cursorVisible, const UAbstractToolButtonSpec* spec,
                                                          bool restoreCursor, UMouseAcceleratorStrategy* accelerator,
                                                          int moveCollection, const UTrackBallInfo* trackBallInfo)
{
    MouseResUserInfo request;
    request.m_pApplicant = this;
    request.m_nPriority = priority;
    request.m_bRefuse = false;
    request.m_bAbsolute = absolute;
    request.m_bFree = free;
    request.m_bCursorVisible = cursorVisible;
    request.m_nMoveCollection = moveCollection;
    // Without track-ball information the request keeps its default one.
    if (trackBallInfo != nullptr)
        request.m_TrackBallInfo.Init(trackBallInfo);
    if (free)
    {
        const bool is_absolute = absolute;
        ZUF_ASSERT(is_absolute);
        // The caller's restoreCursor is ignored for a free capture.
        request.m_bRestoreCursor = false;
    }
    else
    {
        request.m_bRestoreCursor = restoreCursor;
    }
    // The request gets its own copy, so the caller keeps ownership of spec, in contrast to the
    // accelerator below.
    if (spec != nullptr)
        request.m_pToolButtonSpec = spec->Clone();
    // The request owns the accelerator from here; the manager stores a clone
    // of the whole request.
    request.m_pAccelerator = accelerator;
    return OnCaptureRes(request);
}

// Climbs from this applicant to the one without a senior and gives up at the first senior that
// currently serves someone else. If A is below B and B below C, B must be serving A and C must be
// serving B; the result is then C. An applicant without a senior is its own top.
UResourceApplicant* UMouseResApplicant::ServingTop()
{
    UResourceApplicant* current = this;
    while (UResourceApplicant* senior = current->GetSuperApp())
    {
        if (!senior->IsCurrentUser(current))
            return nullptr;
        current = senior;
    }
    return current;
}

// The callers differ only in the message and the field that fill sets; the message number tells
// the receiver which field counts, as the others hold defaults.
template <typename Fill>
void UMouseResApplicant::SendChange(int message, Fill fill)
{
    UResourceApplicant* sender = ServingTop();
    if (sender == nullptr)
        return;
    // The request lives on this stack frame, so its address is valid only until SendChange
    // returns. A receiver that needs the data longer must copy it.
    MouseResUserInfo request;
    // The request names the top of the chain and goes to that applicant's manager through that
    // applicant's context, not through those of the object the change was called on.
    request.m_pApplicant = sender;
    fill(request);
    UObject* context = sender->Context();
    if (context != nullptr)
        context->SendSyncMessage(sender->GetResManagerId(), message, 0, AddressOf(&request));
}

void UMouseResApplicant::SetCursorPosi(int x, int y)
{
    SendChange(MSG_MOUSE_SET_CURSOR_POSI, [&](MouseResUserInfo& r) {
        r.m_nCursorX = static_cast<short>(x);
        r.m_nCursorY = static_cast<short>(y);
    });
}

void UMouseResApplicant::SetCursorVisible(bool visible)
{
    SendChange(MSG_MOUSE_SET_CURSOR_VISIBLE, [&](MouseResUserInfo& r) { r.m_bCursorVisible = visible; });
}

void UMouseResApplicant::SetCursorStrategy(UCursorStrategy* strategy)
{
    SendChange(MSG_MOUSE_SET_CURSOR_STRATEGY, [&](MouseResUserInfo& r) { r.m_pCursorStrategy = strategy; });
}

void UMouseResApplicant::ResetTrackBallIcon(const char* icon)
{
    SendChange(MSG_MOUSE_RESET_TRACKBALL_ICON, [&](MouseResUserInfo& r) { r.m_TrackBallInfo.SetIcon(icon); });
}

void UMouseResApplicant::ResetTrackBallCaption(const char* caption)
{
    SendChange(MSG_MOUSE_RESET_TRACKBALL_CAPTION,
               [&](MouseResUserInfo& r) { r.m_TrackBallInfo.SetCaption(caption); });
}

void UMouseResApplicant::ResetLeftKeyCaption(const char* caption)
{
    SendChange(MSG_MOUSE_RESET_LEFT_KEY_CAPTION,
               [&](MouseResUserInfo& r) { r.m_TrackBallInfo.SetLeftCap(caption); });
}

void UMouseResApplicant::ResetRightKeyCaption(const char* caption)
{
    SendChange(MSG_MOUSE_RESET_RIGHT_KEY_CAPTION,
               [&](MouseResUserInfo& r) { r.m_TrackBallInfo.SetRightCap(caption); });
}

void UMouseResApplicant::ResetGroupId(int groupId)
{
    SendChange(MSG_MOUSE_RESET_GROUP_ID, [&](MouseResUserInfo& r) { r.m_TrackBallInfo.SetGroupId(groupId); });
}

// Without a context the message is dropped.
void UMouseResApplicant::OnDispatch(UMessage* msg)
{
    if (Context() != nullptr)
        Context()->DispatchMouseMsg(msg);
}

void UMouseResApplicant::NotifyOnReleasingRes(UResourceApplicant* releasing)
{
    // The argument here is the address of the releasing applicant itself, not of a
    // MouseResUserInfo as in SendChange.
    if (Context() != nullptr)
        Context()->SendSyncMessage(ID_TRACKBALL_CAPTION_PANEL, MSG_RES_RELEASE, 0, AddressOf(releasing));
}
