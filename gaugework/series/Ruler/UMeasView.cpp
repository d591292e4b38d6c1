/*
 * Holds the rulers measured on one displayed image: it creates them through the product factory,
 * passes mouse and messages to the one being placed, and removes, hides or re-places them when the
 * image changes. The views share one static ruler list, and a ruler belongs to the view that is
 * its parent. The active ruler pointer refers into that list, so it has to be cleared whenever
 * that ruler is deleted. A view is idle, measuring or suspended; creating a ruler starts the
 * measuring and a finished ruler ends it. Bounds, display and cursor go through the UI port, which
 * may be absent, while questions for other objects travel as numbered messages.
 */
#include "UMeasView.h"

#include "NLSTranslate.h"
#include "UBasicControllerInterface.h"
#include "UChildMessage.h"
#include "UException.h"
#include "UFrmRulerData.h"
#include "UGraphObject.h"
#include "UKeenBreastDrawerTrace.h"
#include "UID.h"
#include "UMail.h"
#include "UMeasChannelManager.h"
#include "UMeasCoordinateConvertor.h"
#include "UMeasImgInterface.h"
#include "UMeasImgInterfaceMng.h"
#include "UMeasPresetInfoAccessor.h"
#include "UMeasViewUIProxy.h"
#include "UMessage.h"
#include "UPersistPWSpline.h"
#include "UPersistSpline.h"
#include "URuler.h"
#include "URulerFactory.h"
#include "URulerFactoryImpBase.h"
#include "URulerKeenFLC.h"
#include "URulerLib.h"
#include "URulerProperty.h"
#include "URulerWithoutType.h"
#include "UShapePersistObject.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <vector>

// One list for the rulers of every view, shadows included, in order of creation. A loop over it
// without ContainRuler therefore reaches the rulers of other views too, and the newest ruler is at
// the back.
std::list<URuler*> UMeasView::s_RulerList;

namespace
{
// Receivers of the numbered messages: the measurement layer, the manager that starts measuring
// items, and the object that decides on two volume ruler types in IsValidRulerType.
constexpr int kLayerId = 2469;
constexpr int kManagerId = 2471;
// The mouse resource's moves to a position rather than by a movement.
constexpr short kAbsolutePosition = 2;
constexpr int kFinishCheckerId = 2485;

// One message carries the whole cursor protocol and WParam selects the step: 18 asks the parent
// whether it holds the cursor back, 19 hands it the shape to keep, 20 ends the holding, and 17
// comes in from outside to set a shape on this view.
constexpr int kCursorControl = 26182;
constexpr short kCursorHeldBack = 18;
constexpr short kCursorToLayer = 19;
constexpr short kCursorRelease = 20;
constexpr short kCursorSet = 17;

// Ruler types that get special treatment below, for example by surviving a frame change or by
// taking double clicks themselves.
constexpr int32_t kTypeAutoEF = 130;
constexpr int32_t kTypeAutoFHR = 166;
constexpr int32_t kTypeFollicle = 182;
constexpr int32_t kTypeKeenTrace = 156;
constexpr int32_t kTypeAutoPWMark = 34;

// Cursor shapes the view sets.
constexpr auto kCursorArrow = static_cast<CursorList>(0);
// Set when the pointer enters a view where no ruler takes input, and after a ruler finishes that
// wants no further input.
constexpr auto kCursorIdle = static_cast<CursorList>(15);

int32_t TypeOf(const URuler* p_ruler)
{
    return static_cast<int32_t>(p_ruler->GetRulerType());
}

int IdOf(const URuler* p_ruler)
{
    return p_ruler->GetRulerInfo().m_nRulerId;
}

bool Holds(std::initializer_list<int32_t> values, int32_t n_value)
{
    return std::find(values.begin(), values.end(), n_value) != values.end();
}

UMeasImgInterface* ImgInterface()
{
    return UMeasImgInterfaceMng::GetInstance()->GetImgInterface();
}

UMeasPresetInfoAccessor* Preset()
{
    return UMeasPresetInfoAccessorMng::Instance()->GetAccessor();
}

const char* Translate(const char* sz_text)
{
    return NLSTranslate(const_cast<char*>(sz_text));
}

// Pointers travel in the 64-bit message parameters. Going through intptr_t keeps the conversion
// valid where a pointer is narrower than long long.
template <typename T> T* FromParam(long long n_param)
{
    return reinterpret_cast<T*>(static_cast<intptr_t>(n_param));
}

template <typename T> long long ToParam(T* p)
{
    return static_cast<long long>(reinterpret_cast<intptr_t>(p));
}

// The low 16 bits are x and the next 16 are y, both signed: an LParam of 0x0005FFFF gives x = -1
// and y = 5. Without the int16_t casts a position left of or above the origin would become a large
// positive one.
UPoint MessagePoint(const UMessage* p_msg)
{
    return UPoint(static_cast<int16_t>(p_msg->LParam & 0xFFFF), static_cast<int16_t>((p_msg->LParam >> 16) & 0xFFFF));
}

void PublishFrom(UObject* p_sender, int n_msg, long long n_param)
{
    p_sender->PublishMessage(n_msg, 0, n_param);
}
} // namespace

UMeasView::UMeasView(UObject* p_parent, int n_id, int16_t x, int16_t y, int16_t w, int16_t h, const UGUID& img)
    : UObject(p_parent, n_id), m_imgId(img)
{
    (void)x;
    (void)y;
    (void)w;
    (void)h;
    // The id passed in is replaced by a fresh global one, under which the view is registered. The
    // position and size arguments have no effect; the bound comes from the port.
    const int n_global = UID::GetInstance()->GetNewGlobalID();
    ResetId(n_global);
    UID::GetInstance()->RegisterID(n_global, this);
}

UMeasView::~UMeasView()
{
    // The rulers go while the port still exists, since removing them may still set the cursor
    // through it. The silent flag keeps message 5367 from being published during destruction.
    RemoveAllRuler(true, true, false);
    ReleaseSBRuler();
    UMeasViewUIProxy* p_port = m_pUIProxy;
    // Cleared before the delete, so that a call back into the view while the port is destroyed
    // finds no port.
    m_pUIProxy = nullptr;
    delete p_port;
}

// Takes the ruler off the list before deleting it, so nothing its destructor triggers can meet it
// there. Clearing the active ruler pointer is left to the caller.
void UMeasView::DropRuler(URuler* p_ruler, bool b_release)
{
    s_RulerList.remove(p_ruler);
    if (b_release)
        p_ruler->ReleaseMouseRes();
    delete p_ruler;
}

// The callback returns true only after it has taken the ruler off the list and deleted it;
// returning true for a ruler still listed would repeat the walk without end. Because the walk
// restarts, a kept ruler is asked again: with A, B and C where only B goes, A is asked twice.
// Callbacks must tolerate that. The active pointer is cleared here if its ruler went.
template <typename Pick> void UMeasView::RemoveRulersOfView(Pick remove)
{
    // Deleting a ruler may delete others (its shadows): start over after each.
    for (bool b_again = true; b_again;)
    {
        b_again = false;
        for (URuler* p_ruler : s_RulerList)
        {
            if (ContainRuler(p_ruler) && remove(p_ruler))
            {
                if (p_ruler == m_pActiveRuler)
                    m_pActiveRuler = nullptr;
                b_again = true;
                break;
            }
        }
    }
}

// The act must not delete a ruler that comes later in the walk, because the copied list would
// still hold its pointer.
template <typename Act> void UMeasView::ForEachOwnRuler(Act act)
{
    // A copy: what a ruler does may change the list.
    for (URuler* p_ruler : GetRulerList())
    {
        if (ContainRuler(p_ruler))
            act(p_ruler);
    }
}

// --- virtual slots ------------------------------------------------------------------

void UMeasView::PopToTop()
{
    UObject::PopToTop();
    if (m_pUIProxy != nullptr)
        m_pUIProxy->PopViewToTop();
}

void UMeasView::PushToBottom()
{
    UObject::PushToBottom();
    if (m_pUIProxy != nullptr)
        m_pUIProxy->PushViewToBottom();
}

// The shape goes through SetCursorType, so a parent that holds the cursor back also holds back
// shapes set from outside.
void UMeasView::HandleSyncMessage(UMessage* p_msg)
{
    if (p_msg->Message == kCursorControl && p_msg->WParam == kCursorSet)
    {
        SetCursorType(static_cast<CursorList>(p_msg->LParam));
        return;
    }
    UObject::HandleSyncMessage(p_msg);
}

// The view answers first, then its port, and only what neither takes goes on to the base class.
void UMeasView::HandleChildRequest(UChildMessage* p_request)
{
    if (OnChildRequest(p_request))
        return;
    if (m_pUIProxy != nullptr && m_pUIProxy->OnChildRequest(p_request))
        return;
    UObject::HandleChildRequest(p_request);
}

bool UMeasView::IsMergeView()
{
    return false;
}

bool UMeasView::IsRulerAllVisible(int /*n_ruler_id*/)
{
    return false;
}

// The parameters are taken over before the rulers go and the port is resized last. Origin and size
// become edges: 10, 20, 300, 200 turns into 10, 20, 310, 220.
void UMeasView::ChangeSize(const UGUID& img, int x, int y, int w, int h)
{
    SetConcernedParam(img);
    RemoveAllRuler(false, true, false);
    if (m_pUIProxy != nullptr)
        m_pUIProxy->ChangeViewSize(URect(x, y, x + w, y + h));
}

// Hook that ChangeSize calls for the image's parameters; this class keeps none of them.
void UMeasView::SetConcernedParam(const UGUID& /*img*/) {}

// An unchanged flag returns at once, since the follow step costs the ruler being placed and the
// contour. A real change re-places the rulers that can follow the flip instead of removing them
// all.
void UMeasView::SetHRevFlag(bool b_rev)
{
    if (b_rev == m_bHRev)
        return;
    m_bHRev = b_rev;
    DoRulerFollow();
}

void UMeasView::SetVRevFlag(bool b_rev)
{
    if (b_rev == m_bVRev)
        return;
    m_bVRev = b_rev;
    DoRulerFollow();
}

// Unlike a flip, a shift is not followed: any change removes all of this view's rulers. The
// vertical offset and the lean angle behave the same way.
void UMeasView::SetHOffset(int n_offset)
{
    if (n_offset == m_nHOffset)
        return;
    m_nHOffset = n_offset;
    RemoveAllRuler(false, true, false);
}

void UMeasView::SetVOffset(int n_offset)
{
    if (n_offset == m_nVOffset)
        return;
    m_nVOffset = n_offset;
    RemoveAllRuler(false, true, false);
}

void UMeasView::SetLeanAngle(int n_angle)
{
    if (n_angle == m_nLeanAngle)
        return;
    m_nLeanAngle = n_angle;
    RemoveAllRuler(false, true, false);
}

// Makes this view stand for the other one's image. The image id has to come first, because a
// changed flip flag leads to DoRulerFollow, which asks whether m_imgId is in real time. Each
// setter that finds a difference may remove rulers of this view.
void UMeasView::SetViewParam(UMeasView* p_other)
{
    if (p_other == nullptr)
        return;
    m_imgId = p_other->m_imgId;
    m_nState = p_other->m_nState;
    SetHRevFlag(p_other->m_bHRev);
    SetVRevFlag(p_other->m_bVRev);
    SetHOffset(p_other->m_nHOffset);
    SetVOffset(p_other->m_nVOffset);
    SetLeanAngle(p_other->m_nLeanAngle);
    m_bImgActive = p_other->m_bImgActive;
    SetRealView(p_other->m_bRealView);
}

// Entering the real view removes all rulers of this view. Leaving it keeps them and has the
// finished ones bind to the image; a ruler still being placed is not bound.
void UMeasView::SetRealView(bool b_real)
{
    if (b_real == m_bRealView)
        return;
    m_bRealView = b_real;
    if (b_real)
    {
        RemoveAllRuler(false, true, false);
        return;
    }
    for (URuler* p_ruler : GetRulerList())
    {
        if (ContainRuler(p_ruler) && p_ruler->IsFinished())
            p_ruler->BindImage();
    }
}

void UMeasView::OnImgContentChanged()
{
    RemoveAllRuler(false, true, false);
}

// Hook for a view kind to change the info before the factory sees it. CreateRuler passes its own
// copy, so the caller's info stays as it was.
void UMeasView::PreprocessRulerInfo(URulerInfo& /*info*/) {}

// Returns true for a request that is answered here. Questions put their answer into Result, while
// commands leave Result alone.
bool UMeasView::OnChildRequest(UChildMessage* p_request)
{
    switch (p_request->Message)
    {
    case 26166:
        ReactiveActiveRuler(FromParam<URuler>(p_request->LParam));
        return true;
    case 26167:
        SetCursorStrategy(m_pActiveRuler);
        return true;
    case 26249:
        RulerDone();
        return true;
    case 26253:
        RefreshCursor();
        return true;
    case 26539:
        PauseMeas();
        return true;
    case 26540:
        OnMouseRegained();
        return true;
    // The parameter says whether finished rulers take the mouse, so it is inverted: 0 makes them
    // transparent.
    case 26546:
        SetFinishedRulerMouseTransparent(p_request->LParam == 0);
        return true;
    case 26604:
        m_bHover = p_request->LParam != 0;
        return true;
    // The answer is inverted: 0 means the view is real and its image active, 1 means either is
    // missing.
    case 27061:
        p_request->Result = (m_bRealView && m_bImgActive) ? 0 : 1;
        return true;
    case 27066:
        p_request->Result = m_bHRev ? 1 : 0;
        return true;
    case 27069:
        p_request->Result = m_eViewType;
        return true;
    case 27073:
        p_request->Result = m_bVRev ? 1 : 0;
        return true;
    case 27076:
        ZUF_ASSERT(false);
        return true;
    // Hands out the address of the view's own id, not a copy, so the pointer is good only while
    // the view exists.
    case 27077:
        p_request->Result = ToParam(&m_imgId);
        return true;
    case 27084:
        ChangeShadowRulerVisible(p_request->WParam != 0, static_cast<int>(p_request->LParam));
        return true;
    case 27087:
        p_request->Result = IsNeedRulerImgFollowOnFrmChanged() ? 1 : 0;
        return true;
    case 27088:
        p_request->Result = IsRulerCanDisplayWhenImgFollow(static_cast<int32_t>(p_request->LParam)) ? 1 : 0;
        return true;
    default:
        return false;
    }
}

// --- the port ------------------------------------------------------------------------

UPoint UMeasView::GetCursorPosi()
{
    return m_pUIProxy != nullptr ? m_pUIProxy->GetCursorPosi() : UPoint();
}

URect UMeasView::GetBoundRect()
{
    return m_pUIProxy != nullptr ? m_pUIProxy->GetViewBound() : URect();
}

// False without a port, so CreateRuler then refuses the kinds that need the cursor.
bool UMeasView::ContainCursor()
{
    return m_pUIProxy != nullptr && m_pUIProxy->CursorPosiInView();
}

bool UMeasView::CursorInView()
{
    return m_pUIProxy != nullptr && m_pUIProxy->CursorInView();
}

void UMeasView::SetMouseTransparent(bool b_transparent)
{
    if (m_pUIProxy != nullptr)
        m_pUIProxy->SetViewMouseTransparent(b_transparent);
}

void UMeasView::NewSize(const URect& rect)
{
    if (m_pUIProxy != nullptr)
        m_pUIProxy->ChangeViewSize(rect);
}

void UMeasView::Show()
{
    if (m_pUIProxy != nullptr)
        m_pUIProxy->ShowView();
}

void UMeasView::NotifyRulerDone()
{
    SetCursorType(kCursorArrow);
}

// The parent is asked first. If it answers 1 it gets the shape to keep and the view's own cursor
// stays unchanged; otherwise the port applies the shape.
void UMeasView::SetCursorType(CursorList e_type)
{
    if (RequestToParent(kCursorControl, kCursorHeldBack, 0) == 1)
    {
        RequestToParent(kCursorControl, kCursorToLayer, static_cast<long long>(e_type));
        return;
    }
    if (m_pUIProxy != nullptr)
        m_pUIProxy->SetViewCursorType(e_type);
}

// Gives the view the cursor that belongs to a ruler. A null ruler or a negative strategy type
// leaves the cursor as it is, which lets callers pass the result of a look-up unchecked. A cursor
// held back by the parent is released first, and the ruler's first drawer goes to the port along
// with the strategy.
void UMeasView::SetCursorStrategy(URuler* p_ruler)
{
    if (p_ruler == nullptr || p_ruler->CreateCursorStrategyType() < 0)
        return;
    if (RequestToParent(kCursorControl, kCursorHeldBack, 0) == 1)
        RequestToParent(kCursorControl, kCursorRelease, 0);
    UOutliner* p_drawer = p_ruler->GetOutliner(0);
    ZUF_ASSERT(p_drawer);
    if (m_pUIProxy != nullptr)
        m_pUIProxy->SetViewCursorType(p_ruler->CreateCursorStrategyType(), p_drawer);
}

// --- creating rulers --------------------------------------------------------------------

bool UMeasView::IsValidRulerType(RULER_TYPE e_type)
{
    // A type fits when its property entry matches the view kind. Types 91 and 93 have a second
    // chance in a volume view: object 2485 is asked, and only in that case, because the conditions
    // before it stop the evaluation otherwise.
    if (m_eViewType == UNDEF_MEAS_VIEW)
        return false;
    const URulerProperty* p_property = URulerLib::GetRulerProperty(static_cast<int>(e_type));
    if (p_property != nullptr && p_property->IsMatchWith(m_eViewType))
        return true;
    const auto n_type = static_cast<int32_t>(e_type);
    return m_eViewType == MEAS_VIEW_VOLUME && (n_type == 91 || n_type == 93) &&
           SendSyncMessage(kFinishCheckerId, 26123, 0, 0) != 0;
}

// Replaces an unfinished active ruler by a new one and starts it. A suspended view refuses and a
// type that does not fit makes the view idle. The state is set to measuring before the cursor
// check, so false for want of the cursor leaves the view measuring without a ruler.
bool UMeasView::CreateRuler(const URulerInfo& info)
{
    if (m_nState == s_nStateSuspended)
        return false;
    if (!IsValidRulerType(info.m_eRulerType))
    {
        m_nState = s_nStateIdle;
        if (m_pUIProxy != nullptr && ContainCursor())
            SetCursorType(kCursorArrow);
        return false;
    }
    RemoveCurRuler();
    m_nState = s_nStateMeasuring;
    const auto n_type = static_cast<int32_t>(info.m_eRulerType);
    // Key-in and automatic kinds start without the cursor.
    const bool b_needs_cursor = !Holds({22, 23, 25, 26, 27, 28, 88, 89, 99, 130, 160, 161, 162}, n_type) &&
                                n_type != kTypeFollicle;
    if (b_needs_cursor && !ContainCursor())
        return false;

    // Work on a copy, because the channel name and the hook below change it.
    URulerInfo copy = info;
    UMeasPresetInfoAccessor* p_preset = Preset();
    if (p_preset != nullptr && p_preset->GetCursorType() == 0)
        copy.m_szChannelName = Translate("");
    PreprocessRulerInfo(copy);

    URulerFactoryImpBase* p_factory = URulerFactory::Instance()->GetProductFactory();
    ZUF_ASSERT(p_factory);
    if (p_factory == nullptr)
        return false;
    // The port is made first because the ruler is built with it. If the factory gives no ruler,
    // nobody has taken the port and it is deleted further down.
    URulerUIProxy* p_port = p_factory->CreateRulerUIProxy(this, copy);
    URuler* p_ruler = p_factory->CreateRawRuler(this, copy, p_port);
    if (p_ruler != nullptr)
    {
        p_factory->SetResultCalculatorForRuler(p_ruler);
        // The ruler is active and listed before ExeCommand runs, so whatever the command triggers
        // can already find it, including a removal, which requires it to be in the list.
        m_pActiveRuler = p_ruler;
        SetCursorStrategy(p_ruler);
        s_RulerList.push_back(p_ruler);
        // On 26248 the views delete their finished ruler with this id, so an earlier ruler of the
        // same label goes before the new one runs. The new one is already listed and is spared as
        // long as it is not finished.
        if (p_ruler->IsOutputResultAtFirstState())
            SendSyncMessage(kLayerId, 26248, 1, IdOf(p_ruler));
        p_ruler->ExeCommand();
        return true;
    }
    delete p_port;
    // Has to be null before the look-up below, which finds nothing while a ruler is active.
    m_pActiveRuler = nullptr;
    URuler* p_first = FindProcessMsgRulerWhenFinished();
    // With type 0 and a finished ruler that still takes input, that ruler gets its cursor back and
    // an update instead of the arrow being set.
    if (n_type == 0 && p_first != nullptr)
    {
        SetCursorStrategy(p_first);
        p_first->UpdateRuler(15);
    }
    else
    {
        SetCursorType(kCursorArrow);
    }
    return false;
}

// Rebuilds a finished ruler from stored data. It goes into the list but does not become the active
// one, and the view's state and ExeCommand stay out of it. The result is null when the factory is
// missing or makes no ruler.
URuler* UMeasView::ReCreateRuler(const UFrmRulerData& data)
{
    URulerInfo info;
    info.m_nRulerId = data.m_nLabel;
    info.m_eRulerType = static_cast<RULER_TYPE>(data.m_nRulerType);
    info.m_nChannel = data.m_nChannel;
    info.m_pOwner = static_cast<UBasicControllerInterface*>(data.m_pAttached);
    info.m_nColor = 0xFFFFFF;
    // The stored spline keeps the control-point limit it was drawn with.
    const auto* p_spline = dynamic_cast<const UPersistSpline*>(data.m_apShape[0]);
    // The limit is taken only when both the stored shape and the ruler type fit; otherwise the
    // info keeps its default.
    if (p_spline != nullptr && Holds({30, 31, 40, 60}, data.m_nRulerType))
        info.m_nTraceCtrlPointLimit = p_spline->GetLimit();
    const auto* p_pw_spline = dynamic_cast<const UPersistPWSpline*>(data.m_apShape[0]);
    if (p_pw_spline != nullptr && Holds({33, 121}, data.m_nRulerType))
        info.m_nAutoTraceCtrlPointLimit = p_pw_spline->GetPwLimit();
    // The output items come from the owner as it is now, not from the stored data. Without an
    // owner the list stays as the info was made.
    if (info.m_pOwner != nullptr)
    {
        URulerInfo owner_info;
        info.m_pOwner->GetRulerInfo(owner_info);
        info.m_vecOutputItem = owner_info.m_vecOutputItem;
    }
    UMeasPresetInfoAccessor* p_preset = Preset();
    info.m_szChannelName = (p_preset != nullptr && p_preset->GetCursorType() != 0)
                               ? UMeasChannelManager::GetChannelName(data.m_nChannel)
                               : Translate("");

    URulerFactoryImpBase* p_factory = URulerFactory::Instance()->GetProductFactory();
    ZUF_ASSERT(p_factory);
    if (p_factory == nullptr)
        return nullptr;
    URulerUIProxy* p_port = p_factory->CreateRulerUIProxy(this, info);
    URuler* p_ruler = p_factory->CreateRawRuler(this, info, p_port);
    if (p_ruler == nullptr)
    {
        delete p_port;
        ZUF_ASSERT(p_ruler);
        return nullptr;
    }
    p_factory->SetResultCalculatorForRuler(p_ruler);
    if (TypeOf(p_ruler) == kTypeFollicle)
        SetCursorStrategy(p_ruler);
    s_RulerList.push_back(p_ruler);
    // The ruler is marked finished before its shapes are loaded, so Load meets a finished ruler
    // and not one that is being placed.
    p_ruler->SetStateType(UBasicControllerInterface::STATE_FINISHED);
    // The stored count is limited to the slots of the array: a count of -1 loads nothing and one
    // that is too large stops at the last slot.
    const int n_count = std::clamp(data.m_nShapeCount, 0, UFrmRulerData::s_nShapeSlotNum);
    p_ruler->Load(const_cast<const UShapePersistObject**>(data.m_apShape), n_count, LOAD_FROM_STORED, 0);
    p_ruler->ChangeColor(RULER_COLOR_INACTIVE);
    p_ruler->setCanbeEdit(false);
    if (!data.m_bVisible)
    {
        p_ruler->SetCanBeVisible(false);
        p_ruler->Hide();
    }
    return p_ruler;
}

// The label in data is the input and the other fields are filled from the first ruler of this view
// that carries it. If none is found the result is false and data is unchanged. Type 34 is passed
// over while the view is real.
bool UMeasView::SaveRuler(UFrmRulerData& data)
{
    for (URuler* p_ruler : s_RulerList)
    {
        if (!ContainRuler(p_ruler) || IdOf(p_ruler) != data.m_nLabel)
            continue;
        if (m_bRealView && TypeOf(p_ruler) == kTypeAutoPWMark)
            continue;
        data.m_imageId = m_imgId;
        data.m_nRulerType = TypeOf(p_ruler);
        data.m_nChannel = p_ruler->GetRulerInfo().m_nChannel;
        data.m_bVisible = p_ruler->GetUIProxy() != nullptr && p_ruler->IsVisible();
        UBasicControllerInterface* p_owner = p_ruler->GetRulerInfo().m_pOwner;
        data.m_nMeasId = p_owner != nullptr ? p_owner->GetMeasOpId() : 0;
        const std::vector<int32_t>& outputs = p_ruler->GetRulerInfo().m_vecOutputItem;
        // The items are appended, so data that already holds some keeps them in front of the new
        // ones.
        data.m_vecOutputItem.insert(data.m_vecOutputItem.end(), outputs.begin(), outputs.end());
        int n_count = 0;
        p_ruler->Save(data.m_apShape, n_count, SAVE_FOR_COPY);
        data.m_nShapeCount = n_count;
        return true;
    }
    return false;
}

// Makes a ruler that accompanies another one. It does not become active, its type is not checked
// against the view and the info is used as given, so the caller must have chosen a matching view
// and set a label. Whether it may be visible is set before it is shown or hidden.
URuler* UMeasView::CreateShadowRuler(bool b_visible, const URulerInfo& info)
{
    URulerFactoryImpBase* p_factory = URulerFactory::Instance()->GetProductFactory();
    ZUF_ASSERT(p_factory);
    if (p_factory == nullptr)
        return nullptr;
    URulerUIProxy* p_port = p_factory->CreateRulerUIProxy(this, info);
    URuler* p_ruler = p_factory->CreateRawRuler(this, info, p_port);
    if (p_ruler == nullptr)
    {
        delete p_port;
        return nullptr;
    }
    p_factory->SetResultCalculatorForRuler(p_ruler);
    p_ruler->SetCanvasTransparent(true);
    p_ruler->SetCanBeVisible(b_visible);
    if (b_visible)
        p_ruler->Show();
    else
        p_ruler->Hide();
    s_RulerList.push_back(p_ruler);
    return p_ruler;
}

// --- removing rulers --------------------------------------------------------------------

void UMeasView::RemoveCurRuler()
{
    // Deletes the active ruler only while it is unfinished and still in the list; a finished one
    // stays and also remains active. The list check keeps a ruler that is already gone from being
    // touched.
    URuler* p_ruler = m_pActiveRuler;
    if (p_ruler == nullptr || p_ruler->IsFinished() ||
        std::find(s_RulerList.begin(), s_RulerList.end(), p_ruler) == s_RulerList.end())
        return;
    if (p_ruler->IsVisible())
        p_ruler->Unfreeze();
    // Cleared before the delete, so that whatever the ruler's destructor causes finds no active
    // ruler in the view.
    m_pActiveRuler = nullptr;
    DropRuler(p_ruler, false);
    if (m_pUIProxy != nullptr && ContainCursor())
        SetCursorType(kCursorArrow);
}

// Cancels a ruler that has been begun and is not finished. A ruler still in its first state is
// refused, unless it is one that puts out a result in that state.
bool UMeasView::RemoveActiveRuler()
{
    if (m_pActiveRuler == nullptr)
        return false;
    if ((m_pActiveRuler->IsTemp() || m_pActiveRuler->IsFinished()) && !m_pActiveRuler->IsOutputResultAtFirstState())
        return false;
    RemoveCurRuler();
    return true;
}

// Removes this view's rulers and the contour. b_silent suppresses 5367 but not 5481.
// b_remain_serial_result is passed to each removed ruler that is not a shadow and is still listed
// after RemoveCurRuler. b_keep_special spares the kinds that outlive a frame change.
void UMeasView::RemoveAllRuler(bool b_silent, bool b_remain_serial_result, bool b_keep_special)
{
    const bool b_had_active = m_pActiveRuler != nullptr;
    // The id is read now because the ruler may be deleted by the time 5367 is published.
    int n_active_id = 0;
    if (m_pActiveRuler != nullptr)
    {
        m_pActiveRuler->Hide();
        n_active_id = IdOf(m_pActiveRuler);
        // A pelvic floor ruler that is just finishing is measured only when special rulers are
        // kept, type 166 in either case. It has to happen before RemoveCurRuler, which would drop
        // the ruler as unfinished.
        const bool b_pelvic = b_keep_special && m_pActiveRuler->IsKeenPFMeasRuler();
        if ((b_pelvic || TypeOf(m_pActiveRuler) == kTypeAutoFHR) && m_pActiveRuler->IsFinishing())
            m_pActiveRuler->SetMeasure();
    }
    RemoveCurRuler();

    bool b_keep_fhr = false;
    if (b_keep_special)
    {
        if (UMeasImgInterface* p_img = ImgInterface())
        {
            bool b_on = false;
            p_img->GetAutoFHRSwitchState(b_on);
            b_keep_fhr = b_on && p_img->HasAutoFHRData();
        }
    }
    // Kept on request are pelvic floor rulers, type 130, and type 166 while its switch is on and
    // there is data. In a merged view the parent is asked about each remaining ruler, and a
    // nonzero answer keeps it.
    RemoveRulersOfView([&](URuler* p_ruler) {
        if (b_keep_special)
        {
            const int32_t n_type = TypeOf(p_ruler);
            if (p_ruler->IsKeenPFMeasRuler() || n_type == kTypeAutoEF || (n_type == kTypeAutoFHR && b_keep_fhr))
                return false;
            if (IsMergeView() && RequestToParent(26550, 0, ToParam(p_ruler)) != 0)
                return false;
        }
        s_RulerList.remove(p_ruler);
        if (!p_ruler->IsShadowRuler())
            p_ruler->SetRemainSerialResult(b_remain_serial_result);
        if (p_ruler == m_pActiveRuler)
            m_pActiveRuler = nullptr;
        delete p_ruler;
        return true;
    });

    // Also cleared when the active ruler was among those kept: it stays in the list but no longer
    // takes the input.
    m_pActiveRuler = nullptr;
    if (b_had_active && !b_silent)
        PublishFrom(this, 5367, n_active_id);
    UMeasPresetInfoAccessor* p_preset = Preset();
    if (p_preset != nullptr && p_preset->IsContentAndRulerCoherent())
        PublishFrom(this, 5481, 0);
    ReleaseSBRuler();
}

// Adapts the rulers to a changed image. In real time they are all removed. On a still image the
// ruler being placed and those that cannot follow go, and the others are placed anew.
void UMeasView::DoRulerFollow()
{
    UMeasImgInterface* p_img = ImgInterface();
    if (p_img != nullptr && p_img->IsImgRealTime(m_imgId))
    {
        RemoveAllRuler(false, true, false);
        return;
    }
    RemoveCurRuler();
    // Rulers that cannot follow go first, so the walk re-places each
    // survivor once.
    RemoveRulersOfView([](URuler* p_ruler) {
        if (p_ruler->IsSupportImgFollow(true))
            return false;
        DropRuler(p_ruler, true);
        return true;
    });
    ForEachOwnRuler([&](URuler* p_ruler) { p_ruler->DoImgFollow(); });
    // A contour traced on the image cannot follow it.
    ReleaseSBRuler();
}

// Does the same as DoRulerFollow whatever the arguments, so a ruler survives by being able to
// follow the image and not by its type.
void UMeasView::RemoveAllRulerExceptHIP(bool /*b_unused1*/, bool /*b_unused2*/)
{
    DoRulerFollow();
}

// Removes this view's rulers whose type depends on a colour image and tells whether the active one
// was among them.
bool UMeasView::Remove2DDependedRulers(bool /*b_unused*/)
{
    bool b_active_gone = false;
    RemoveRulersOfView([&](URuler* p_ruler) {
        if (!URulerLib::IsDependedOnCImageView(TypeOf(p_ruler)))
            return false;
        if (p_ruler == m_pActiveRuler)
        {
            // Noted here because the pointer is cleared along with the ruler and could not tell
            // afterwards.
            b_active_gone = true;
            m_pActiveRuler = nullptr;
        }
        DropRuler(p_ruler, true);
        return true;
    });
    return b_active_gone;
}

// Deletes the first ruler of this view for which both the id and the finished state match; without
// a match nothing is published. The return has to follow the removal directly, because the loop's
// list position is gone with the ruler.
void UMeasView::DeleteRuler(int n_ruler_id, bool b_finished)
{
    for (URuler* p_ruler : s_RulerList)
    {
        if (!ContainRuler(p_ruler) || IdOf(p_ruler) != n_ruler_id || p_ruler->IsFinished() != b_finished)
            continue;
        if (p_ruler == m_pActiveRuler)
            m_pActiveRuler = nullptr;
        if (p_ruler->IsVisible() && b_finished)
            p_ruler->Unfreeze();
        DropRuler(p_ruler, false);
        PublishFrom(this, 16777275, 1);
        return;
    }
}

// Undoes the newest ruler, in whichever view it lies, passing over this view's active ruler and
// shadows. If only such rulers are left the message stays unhandled. An empty list is reported to
// the layer as 26662 with 3.
void UMeasView::DeleteLatestRuler(UMessage* p_msg)
{
    if (s_RulerList.empty())
    {
        SendSyncMessage(kLayerId, 26662, 3, 0);
        return;
    }
    for (auto it = s_RulerList.rbegin(); it != s_RulerList.rend(); ++it)
    {
        URuler* p_ruler = *it;
        if (p_ruler == m_pActiveRuler || p_ruler->IsShadowRuler())
            continue;
        // Read before the layer is told, since the ruler is deleted in the course of that message
        // and p_ruler must not be used after it.
        const int n_id = IdOf(p_ruler);
        if (UBasicControllerInterface* p_owner = p_ruler->GetRulerInfo().m_pOwner)
            p_owner->OnRulerPreDeleted();
        // The layer has every view delete its finished ruler of that id.
        SendSyncMessage(kLayerId, 26248, 1, n_id);
        PublishFrom(this, 5360, n_id);
        if (p_msg != nullptr)
            UMail::MessageBeHandled(p_msg);
        return;
    }
}

// --- look-ups ---------------------------------------------------------------------------

URuler* UMeasView::FindRuler(int n_ruler_id)
{
    // More than a look-up: if the ruler found is the active one, it stops being active. Use
    // GetRuler to look without this effect.
    URuler* p_ruler = GetRuler(n_ruler_id);
    if (p_ruler != nullptr && p_ruler == m_pActiveRuler)
        m_pActiveRuler = nullptr;
    return p_ruler;
}

// Searches the rulers of every view, so the result need not belong to this one. With equal ids the
// oldest ruler is returned.
URuler* UMeasView::GetRuler(int n_ruler_id)
{
    for (URuler* p_ruler : s_RulerList)
    {
        if (IdOf(p_ruler) == n_ruler_id)
            return p_ruler;
    }
    return nullptr;
}

// 3 means no such ruler, 0 a ruler still in its first state, 1 one being placed and 2 a finished
// one.
int UMeasView::GetRulerState(int n_ruler_id)
{
    const URuler* p_ruler = GetRuler(n_ruler_id);
    if (p_ruler == nullptr)
        return 3;
    if (p_ruler->IsTemp())
        return 0;
    return p_ruler->IsFinished() ? 2 : 1;
}

// Like HasValidRuler and HasFLCRuler this covers the shared list, so a ruler in another view also
// counts.
bool UMeasView::HasValidValue(int n_ruler_id)
{
    return std::any_of(s_RulerList.begin(), s_RulerList.end(),
                       [&](const URuler* p) { return IdOf(p) == n_ruler_id && p->IsFinished(); });
}

bool UMeasView::HasValidRuler()
{
    return std::any_of(s_RulerList.begin(), s_RulerList.end(), [](const URuler* p) { return !p->IsTemp(); });
}

// Looks only at this view's active ruler; one that is still in its first state does not count as
// being done.
bool UMeasView::HasDoingRuler()
{
    return m_pActiveRuler != nullptr && !m_pActiveRuler->IsTemp();
}

bool UMeasView::HasFLCRuler()
{
    return std::any_of(s_RulerList.begin(), s_RulerList.end(),
                       [](const URuler* p) { return TypeOf(p) == kTypeFollicle; });
}

// The first follicle ruler of the list is used, whichever view it is in. The old mode has to be
// compared before SetEditMode, since afterwards it would match the requested one. Asking for true
// while it is already in edit mode returns true; without such a ruler the answer is false.
bool UMeasView::ChangeFLCMode(bool b_mode)
{
    const auto it = std::find_if(s_RulerList.begin(), s_RulerList.end(),
                                 [](const URuler* p) { return TypeOf(p) == kTypeFollicle; });
    auto* p_follicle = it != s_RulerList.end() ? dynamic_cast<URulerKeenFLC*>(*it) : nullptr;
    if (p_follicle == nullptr)
        return false;
    // The follicle ruler answers whether it takes input once finished by
    // its edit mode.
    const bool b_was = p_follicle->CanProcessMsgWhenFinished() == b_mode;
    p_follicle->SetEditMode(b_mode);
    return b_was;
}

// The parent alone decides which view a ruler belongs to, so moving it to another view needs no
// change to the list.
bool UMeasView::ContainRuler(URuler* p_ruler)
{
    return p_ruler != nullptr && p_ruler->Parent() == this;
}

bool UMeasView::RulerInView(URuler* p_ruler)
{
    return p_ruler != nullptr && m_pUIProxy != nullptr && p_ruler->IsInRect(m_pUIProxy->GetViewBound());
}

// b_has is written only when there is an active ruler, so the caller must set it to false first.
// It tells a false for lack of a ruler from a real false answer.
bool UMeasView::IsActiveRulerOutputResult(bool& b_has)
{
    if (m_pActiveRuler == nullptr)
        return false;
    b_has = true;
    return m_pActiveRuler->IsOutputResultAtFirstState() || !m_pActiveRuler->IsTemp();
}

bool UMeasView::IsActiveRulerSuspended(bool& b_has)
{
    if (m_pActiveRuler == nullptr)
        return false;
    b_has = true;
    return m_pActiveRuler->IsSuspend();
}

// Finds the finished ruler that still takes input. An active ruler has precedence, hence null
// while there is one. The search covers all views and the oldest match wins.
URuler* UMeasView::FindProcessMsgRulerWhenFinished()
{
    if (m_pActiveRuler != nullptr)
        return nullptr;
    for (URuler* p_ruler : s_RulerList)
    {
        if (p_ruler->CanProcessMsgWhenFinished())
            return p_ruler;
    }
    return nullptr;
}

// Returns the newest other ruler with shadows, wherever the given one stands. With A, B and C all
// having shadows, C gives B, but A gives C.
URuler* UMeasView::GetPrevOriginalRuler(URuler* p_ruler)
{
    if (p_ruler == nullptr || !p_ruler->HasShadowRuler())
        return nullptr;
    for (auto it = s_RulerList.rbegin(); it != s_RulerList.rend(); ++it)
    {
        if (*it != p_ruler && (*it)->HasShadowRuler())
            return *it;
    }
    return nullptr;
}

// --- every ruler ------------------------------------------------------------------------

void UMeasView::ChangeEditMode(bool b_edit)
{
    ForEachOwnRuler([&](URuler* p_ruler) { p_ruler->ChangeEditMode(b_edit); });
}

void UMeasView::UpdateViewRuler(int16_t n_what)
{
    ForEachOwnRuler([&](URuler* p_ruler) { p_ruler->UpdateRuler(n_what); });
}

void UMeasView::DeleteRulerData(RULER_TYPE e_type, int n_value)
{
    for (URuler* p_ruler : GetRulerList())
    {
        if (ContainRuler(p_ruler) && p_ruler->GetRulerType() == e_type)
            p_ruler->DeleteRulerData(n_value);
    }
}

void UMeasView::SetRulerTransparent(bool b_transparent)
{
    ForEachOwnRuler([&](URuler* p_ruler) { p_ruler->SetCanvasTransparent(b_transparent); });
}

// Reaches the rulers of all views, because nothing here checks the parent. The loop runs on the
// shared list itself, so showing or hiding must not add or remove rulers.
void UMeasView::ChangeAllRulerVisible(bool b_visible)
{
    for (URuler* p_ruler : s_RulerList)
    {
        if (b_visible)
            p_ruler->Show();
        else
            p_ruler->Hide();
    }
}

void UMeasView::ChangeAllRulerChangeAnchor(bool b_can)
{
    for (URuler* p_ruler : s_RulerList)
        p_ruler->setCanChangeAnchor(b_can);
}

void UMeasView::ChangeRulerColor(int n_ruler_id, RULER_COLOR_TYPE e_type)
{
    for (URuler* p_ruler : s_RulerList)
    {
        if (ContainRuler(p_ruler) && IdOf(p_ruler) == n_ruler_id)
            p_ruler->ChangeColor(e_type);
    }
}

void UMeasView::MoveRuler(int dx, int dy)
{
    ForEachOwnRuler([&](URuler* p_ruler) { p_ruler->MoveBy(dx, dy); });
}

void UMeasView::VRevertRuler(int n_axis)
{
    ForEachOwnRuler([&](URuler* p_ruler) { p_ruler->VRevert(n_axis); });
}

void UMeasView::HRevertRuler(int n_axis)
{
    ForEachOwnRuler([&](URuler* p_ruler) { p_ruler->HRevert(n_axis); });
}

void UMeasView::ChangeRulerSize(const URect& rect)
{
    ForEachOwnRuler([&](URuler* p_ruler) { p_ruler->ChangeSize(rect); });
}

void UMeasView::RelocateRuler()
{
    RemoveCurRuler();
    DoRulerFollow();
}

bool UMeasView::ResetCurRulerInfo()
{
    if (m_pActiveRuler == nullptr)
        return false;
    m_pActiveRuler->ResetRulerInfo();
    SetCursorStrategy(m_pActiveRuler);
    return true;
}

// Applies to the finished, editable rulers of all views. Shadows and the four listed types keep
// the setting they have.
void UMeasView::SetFinishedRulerMouseTransparent(bool b_transparent)
{
    for (URuler* p_ruler : s_RulerList)
    {
        if (p_ruler->IsFinished() && p_ruler->IsRulerCanbeEdit() && !p_ruler->IsShadowRuler() &&
            !Holds({112, 113, 124, kTypeAutoEF}, TypeOf(p_ruler)))
            p_ruler->SetAllInGroupPtnMouseTransparent(b_transparent);
    }
}

// With false, every finished and editable ruler is offered to the parent by message 26313, one at
// a time. With true, this view takes over those that belong to others, and both the ruler and its
// port need the new parent.
void UMeasView::ResetFinishedRulersParent(bool b_to_this_view)
{
    for (URuler* p_ruler : GetRulerList())
    {
        if (!p_ruler->IsFinished() || !p_ruler->IsRulerCanbeEdit())
            continue;
        if (!b_to_this_view)
        {
            RequestToParent(26313, 0, ToParam(p_ruler));
            continue;
        }
        if (ContainRuler(p_ruler))
            continue;
        p_ruler->ResetParent(this);
        p_ruler->ResetUIProxyParent(dynamic_cast<UObject*>(m_pUIProxy));
    }
}

// --- the measuring state ----------------------------------------------------------------

void UMeasView::Suspend()
{
    // The view stops taking the mouse in any state, but only a measuring view becomes suspended.
    // From then on CreateRuler refuses until the state changes.
    SetMouseTransparent(true);
    if (m_nState != s_nStateMeasuring)
        return;
    m_nState = s_nStateSuspended;
    if (m_pActiveRuler != nullptr)
        m_pActiveRuler->Suspend();
}

// Suspends only the active ruler and leaves the view's state alone, so the view still counts as
// measuring. A ruler in its first state is not paused, and type 130 is paused in any state of the
// view.
void UMeasView::PauseMeas()
{
    const bool b_applies =
        m_nState == s_nStateMeasuring || (m_pActiveRuler != nullptr && TypeOf(m_pActiveRuler) == kTypeAutoEF);
    if (!b_applies || m_pActiveRuler == nullptr || m_pActiveRuler->IsTemp())
        return;
    m_pActiveRuler->Suspend();
    if (!m_pActiveRuler->IsTemp())
        SetCursorType(kCursorArrow);
}

void UMeasView::ContinueMeas()
{
    OnMouseRegained();
}

// Counterpart of PauseMeas: the ruler gets its cursor back and then resumes.
void UMeasView::OnMouseRegained()
{
    const bool b_applies =
        m_nState == s_nStateMeasuring || (m_pActiveRuler != nullptr && TypeOf(m_pActiveRuler) == kTypeAutoEF);
    if (!b_applies || m_pActiveRuler == nullptr)
        return;
    SetCursorStrategy(m_pActiveRuler);
    m_pActiveRuler->Resume();
}

void UMeasView::ReactiveActiveRuler(URuler* p_ruler)
{
    ActivateRuler(p_ruler);
}

// Makes an existing ruler active again. No other ruler may be active, and the ruler has to be in
// the list already because it is not added here.
void UMeasView::ActivateRuler(URuler* p_ruler)
{
    ZUF_ASSERT(m_pActiveRuler == 0 && p_ruler != 0);
    m_pActiveRuler = p_ruler;
    m_nState = s_nStateMeasuring;
    SetCursorStrategy(p_ruler);
}

void UMeasView::RulerDone()
{
    OnActiveRulerDone();
}

// The finished ruler stays in the list and the view only stops treating it as active. If it still
// takes input its cursor is left in place, as FindProcessMsgRulerWhenFinished will find it from
// now on.
void UMeasView::OnActiveRulerDone()
{
    if (m_pActiveRuler == nullptr || !m_pActiveRuler->IsFinished())
        return;
    if (!m_pActiveRuler->CanProcessMsgWhenFinished())
        SetCursorType(kCursorIdle);
    m_pActiveRuler = nullptr;
    m_nState = s_nStateIdle;
}

void UMeasView::RefreshCursor()
{
    SetCursorStrategy(m_pActiveRuler != nullptr ? m_pActiveRuler : FindProcessMsgRulerWhenFinished());
}

// The active ruler has the first chance to take back a step. Only if the message is still
// unprocessed, also because the ruler is suspended or absent, is the latest ruler deleted.
void UMeasView::OnRulerBack(UMessage* p_msg)
{
    if (m_pActiveRuler != nullptr && !m_pActiveRuler->IsSuspend())
        m_pActiveRuler->OnRulerBack(p_msg);
    if (!UMail::MessageBeenProcessed(p_msg))
        DeleteLatestRuler(p_msg);
}

void UMeasView::OnRulerUpdate(UMessage* p_msg)
{
    if (m_pActiveRuler != nullptr && !m_pActiveRuler->IsSuspend())
        m_pActiveRuler->OnChange(p_msg);
}

void UMeasView::FinishDoingRuler(bool b_finish)
{
    UMeasImgInterface* p_img = ImgInterface();
    // Without an image interface the image counts as present. If the image is gone, an active
    // ruler is left untouched by this method.
    const bool b_image = p_img == nullptr || p_img->IsImgExist(m_imgId);
    bool b_keep_cursor = false;
    if (m_pActiveRuler != nullptr && b_image)
    {
        // A ruler that has a result from its first state is measured on request, after its owner
        // has applied the channel. Any other ruler is measured only if it is already finishing,
        // whatever b_finish says.
        if (b_finish && m_pActiveRuler->IsOutputResultAtFirstState())
        {
            if (UBasicControllerInterface* p_owner = m_pActiveRuler->GetRulerInfo().m_pOwner)
                p_owner->ApplyChannel();
            m_pActiveRuler->SetMeasure();
        }
        else if (m_pActiveRuler->IsFinishing())
        {
            m_pActiveRuler->SetMeasure();
        }
        // Drops the ruler if it is still unfinished after the step above; a finished one is kept.
        RemoveCurRuler();
    }
    else if (m_pActiveRuler == nullptr)
    {
        // The follicle ruler keeps its own cursor, so the arrow at the end is left out for it.
        if (URuler* p_first = FindProcessMsgRulerWhenFinished())
        {
            p_first->SetMeasure();
            if (TypeOf(p_first) == kTypeFollicle)
            {
                SetCursorStrategy(p_first);
                b_keep_cursor = true;
            }
        }
    }
    // A contour not yet begun is given up with the measurement.
    if (m_pRulerWithoutType != nullptr && m_pRulerWithoutType->GetDrawer() != nullptr &&
        m_pRulerWithoutType->GetDrawer()->IsInFirstState())
        ReleaseSBRuler();
    if (!b_keep_cursor)
        SetCursorType(kCursorArrow);
}

// --- the mouse --------------------------------------------------------------------------

void UMeasView::OnMouseLBDown(UMessage* p_msg)
{
    // Remembered because the ruler may finish on this very click and stop being active. Testing
    // the pointer again below would let the same click reach another ruler or start a new item.
    const bool b_had_active = m_pActiveRuler != nullptr;
    if (b_had_active)
    {
        m_pActiveRuler->MouseLBDown(p_msg);
        UMail::MessageBeHandled(p_msg);
    }
    if (IsContourDrawing())
    {
        m_pRulerWithoutType->MouseLBDown(p_msg);
        UMail::MessageBeHandled(p_msg);
    }
    if (b_had_active)
        return;
    if (URuler* p_first = FindProcessMsgRulerWhenFinished())
    {
        p_first->MouseLBDown(p_msg);
        UMail::MessageBeHandled(p_msg);
        return;
    }
    // An item that starts on the first movement over the image, clicked
    // before any: it starts now, and the click places its first point.
    if (IsContourDrawing() || SendSyncMessage(kManagerId, 26177, 0, 0) == 0)
        return;
    // Sent and not posted, unlike in OnMouseMove, because the ruler has to exist on the next line
    // to receive this click.
    SendSyncMessage(kManagerId, 26179, 0, 0);
    if (m_pActiveRuler != nullptr)
    {
        m_pActiveRuler->MouseLBDown(p_msg);
        UMail::MessageBeHandled(p_msg);
    }
}

void UMeasView::OnMouseRBDown(UMessage* p_msg)
{
    OnMouseLBDown(p_msg);
}

// Type 156 handles the double click itself. For any other ruler it counts as one more click, so
// points set in quick succession are not lost.
void UMeasView::OnMouseLBDoubleClick(UMessage* p_msg)
{
    if (m_pActiveRuler != nullptr && TypeOf(m_pActiveRuler) == kTypeKeenTrace)
    {
        m_pActiveRuler->MouseLBDoubleClick(p_msg);
        UMail::MessageBeHandled(p_msg);
        return;
    }
    OnMouseLBDown(p_msg);
}

void UMeasView::OnMouseRBDoubleClick(UMessage* p_msg)
{
    OnMouseLBDoubleClick(p_msg);
}

// Returns true when a ruler or the contour took the movement. A suspended active ruler does not
// take it, yet still keeps it from finished rulers.
bool UMeasView::OnMouseMove(UMessage* p_msg)
{
    if (m_pActiveRuler != nullptr && !m_pActiveRuler->IsSuspend())
    {
        m_pActiveRuler->MouseMove(p_msg);
        return true;
    }
    if (IsContourDrawing() && !m_pRulerWithoutType->GetMouseTransparent())
    {
        m_pRulerWithoutType->MouseMove(p_msg);
        return true;
    }
    if (m_pActiveRuler == nullptr)
    {
        if (URuler* p_first = FindProcessMsgRulerWhenFinished())
        {
            p_first->MouseMove(p_msg);
            return true;
        }
    }
    // Some items start on the first movement over an image: a move to a
    // position (the pointer over the image, where the cursor may already
    // stand) or one that takes the cursor elsewhere.
    if (SendSyncMessage(kManagerId, 26177, 0, 0) != 0 && m_pUIProxy != nullptr)
    {
        const UPoint cursor = m_pUIProxy->GetCursorPosi();
        const UPoint moved = MessagePoint(p_msg);
        // With the cursor at 100, 50 and a message for the same point, only an absolute move
        // starts the item. It is posted, so the ruler is made after this movement has been
        // handled.
        if (p_msg->WParam == kAbsolutePosition || cursor.GetX() != moved.GetX() || cursor.GetY() != moved.GetY())
            PostMessage(kManagerId, 26179, 0, 0);
    }
    return false;
}

// An active ruler keeps its cursor, and a finished ruler that takes input hears of the entry. Only
// when there is neither does the view ask to begin measuring.
void UMeasView::OnMouseIn(UMessage* p_msg)
{
    if (m_pActiveRuler != nullptr)
        return;
    if (URuler* p_first = FindProcessMsgRulerWhenFinished())
    {
        if (TypeOf(p_first) == kTypeFollicle)
            SetCursorStrategy(p_first);
        p_first->OnMouseIn(p_msg);
        return;
    }
    SetCursorType(kCursorIdle);
    BeginMeas();
}

bool UMeasView::IsContourDrawing() const
{
    return m_pRulerWithoutType != nullptr && m_pRulerWithoutType->IsEditing();
}

// --- the breast and thyroid contour tool -------------------------------------------------

void UMeasView::ChangeShadowRulerVisible(bool b_visible, int n_ruler_id)
{
    // This look-up also ends the ruler's role as the active one, should it have it.
    URuler* p_ruler = FindRuler(n_ruler_id);
    if (p_ruler == nullptr)
        return;
    p_ruler->SetCanBeVisible(b_visible);
    if (b_visible)
        p_ruler->Show();
    else
        p_ruler->Hide();
}

// The contour was made inside the port's graphics object, so it goes while the port is still
// there. The port is not deleted here.
void UMeasView::ForgetUIProxy()
{
    ReleaseSBRuler();
    m_pUIProxy = nullptr;
}

// An earlier contour is released in any case, even when the port is no graphics object and no new
// one can be made. The cursor is set on the port directly, past the parent's holding back.
void UMeasView::CreateSBRulerTrace(bool b_breast, bool b_thyroid, bool b_review, bool b_option)
{
    ReleaseSBRuler();
    auto* p_group = dynamic_cast<UGraphObject*>(m_pUIProxy);
    if (p_group == nullptr)
        return;
    m_pUIProxy->SetViewCursorType(static_cast<CursorList>(4));
    m_pRulerWithoutType = new URulerWithoutType(p_group, GetBoundRect(), b_breast, b_thyroid, b_review, b_option ? 1 : 0);
}

// The member is cleared before the delete, so a call back during destruction finds no contour.
// Calling it without a contour does nothing.
void UMeasView::ReleaseSBRuler()
{
    URulerWithoutType* p_contour = m_pRulerWithoutType;
    m_pRulerWithoutType = nullptr;
    delete p_contour;
}

// Asks the manager to begin, but makes no ruler itself. Nothing happens without the cursor in the
// view or with a ruler active, and a nonzero answer of the parent to 26542 stops it with the arrow
// cursor.
void UMeasView::BeginMeas()
{
    if (m_pUIProxy == nullptr || !ContainCursor() || m_pActiveRuler != nullptr)
        return;
    if (RequestToParent(26542, 0, 0) != 0)
    {
        SetCursorType(kCursorArrow);
        return;
    }
    long long n_start = 1;
    if (UMeasImgInterface* p_img = ImgInterface())
    {
        // Start is 1 only for image type 0 with a colour mode other than 2, or without an
        // interface. Type 0 with mode 1 gives 1, type 0 with mode 2 gives 0, and type 3 gives 0.
        if (static_cast<int>(p_img->GetImgType(m_imgId)) != 0 ||
            static_cast<int>(p_img->GetBCImgColorModeType(m_imgId)) == 2)
            n_start = 0;
    }
    PostMessage(kManagerId, 26159, static_cast<short>(m_eViewType), n_start);
}

void UMeasView::OnMouseOut(UMessage* /*p_msg*/)
{
    // A ruler still in its first state is dropped when the pointer leaves, except type 130. One
    // that has been begun stays.
    if (m_nState == s_nStateMeasuring && m_pActiveRuler != nullptr && m_pActiveRuler->IsTemp())
    {
        if (TypeOf(m_pActiveRuler) != kTypeAutoEF)
            RemoveCurRuler();
        SetCursorType(kCursorArrow);
    }
    // Tested again because the removal above may have cleared the pointer; the finished ruler then
    // hears that the pointer left.
    if (m_pActiveRuler == nullptr)
    {
        if (URuler* p_first = FindProcessMsgRulerWhenFinished())
            p_first->OnMouseOut();
    }
}

// --- frames -----------------------------------------------------------------------------

void UMeasView::OnCineChanged(const UGUID& /*img*/)
{
    if (IsNeedRulerImgFollowOnFrmChanged())
        ChangeRulerVisibleOnFrmChanged();
    else
        RemoveAllRuler(false, true, true);
}

// Decides whether a frame change hides rulers or removes them. A B view with fewer than two images
// follows without further questions. With more, every image must be of type 0 or 6 and contrast
// must be off: types 0 and 6 pass, 0 and 1 do not.
bool UMeasView::IsNeedRulerImgFollowOnFrmChanged()
{
    if (m_eViewType != MEAS_VIEW_B)
        return false;
    UMeasImgInterface* p_img = ImgInterface();
    if (p_img == nullptr)
        return false;
    std::vector<UGUID> images;
    images = p_img->GetGlobalImgList(images);
    if (images.size() < 2)
        return true;
    for (const UGUID& img : images)
    {
        const int n_type = static_cast<int>(p_img->GetImgType(img));
        if (n_type != 0 && n_type != 6)
            return false;
    }
    return !p_img->IsContrastOn();
}

void UMeasView::ChangeRulerVisibleOnFrmChanged()
{
    const bool b_had_active = m_pActiveRuler != nullptr;
    if (m_pActiveRuler != nullptr && m_pActiveRuler->IsKeenPFMeasRuler() && m_pActiveRuler->IsFinishing())
        m_pActiveRuler->SetMeasure();
    RemoveCurRuler();
    int32_t n_low = 0;
    int32_t n_high = 0;
    if (UMeasImgInterface* p_img = ImgInterface())
        p_img->GetCurCineTimeStampRange(m_imgId, n_low, n_high);
    // The walk restarts after each removal; this list keeps a ruler that was already dealt with
    // from being told its visibility again.
    std::vector<URuler*> shown;
    RemoveRulersOfView([&](URuler* p_ruler) {
        if (p_ruler->IsShadowRuler() || p_ruler->IsKeenPFMeasRuler() || TypeOf(p_ruler) == kTypeAutoEF)
            return false;
        if (std::find(shown.begin(), shown.end(), p_ruler) != shown.end())
            return false;
        bool b_remove = !p_ruler->IsNeedImgFollow();
        // The stamp comes from the first shape. A ruler without one keeps -1 and is removed, as is
        // one outside the cine range: for 100 to 400, stamp 90 goes and 250 stays.
        int32_t n_stamp = -1;
        if (!b_remove)
        {
            UShapePersistObject** pp_shapes = p_ruler->GetPersistObjects();
            if (pp_shapes != nullptr && p_ruler->GetPersistObjectCount() > 0 && pp_shapes[0] != nullptr)
                n_stamp = pp_shapes[0]->m_nFrmNo;
            b_remove = n_stamp < 0 || n_stamp < n_low || n_stamp > n_high;
        }
        if (!b_remove)
        {
            p_ruler->OnRulerVisible(IsRulerCanDisplayWhenImgFollow(n_stamp), true);
            shown.push_back(p_ruler);
            return false;
        }
        s_RulerList.remove(p_ruler);
        p_ruler->SetRemainSerialResult(true);
        delete p_ruler;
        return true;
    });
    ReleaseSBRuler();
    if (b_had_active)
        PublishFrom(this, 5367, 0);
    UMeasPresetInfoAccessor* p_preset = Preset();
    if (p_preset != nullptr && p_preset->IsContentAndRulerCoherent())
        PublishFrom(this, 5481, 0);
}

// A ruler shows within five pages of the current frame: with the current page 15, a stamp on page
// 10 is shown and one on page 9 is not. Stamp 0 is refused here, although the walk above removes
// only negative stamps and those out of range.
bool UMeasView::IsRulerCanDisplayWhenImgFollow(int32_t n_time_stamp)
{
    UMeasImgInterface* p_img = ImgInterface();
    if (p_img == nullptr)
        return false;
    int32_t n_low = 0;
    int32_t n_high = 0;
    p_img->GetCurCineTimeStampRange(m_imgId, n_low, n_high);
    if (n_time_stamp < n_low || n_time_stamp > n_high || n_time_stamp <= 0)
        return false;
    const int32_t n_page = p_img->GetPageNo(m_imgId, n_time_stamp);
    if (n_page < 0)
        return false;
    const int32_t n_current = p_img->GetPageNo(m_imgId, p_img->GetCurrentFRMNo(m_imgId));
    return std::abs(n_page - n_current) < 6;
}

// Tests the midpoint of a and b, then those of the halves, one level per n_depth; the ends are not
// tested. For 0 to 100 at depth 1 the points are 50, 25 and 75, so 20 to 30 is hit but 30 to 40 is
// missed. A negative depth ends the recursion.
bool UMeasView::HasTimeStampInRegion(double a, double b, double low, double high, int n_depth)
{
    if (n_depth < 0)
        return false;
    const double mid = (a + b) / 2;
    if (mid >= low && mid <= high)
        return true;
    return HasTimeStampInRegion(a, mid, low, high, n_depth - 1) || HasTimeStampInRegion(mid, b, low, high, n_depth - 1);
}

int UMeasView::GetTheLeftTimeStamp(int n_count, const Vect2d* p_points)
{
    return UMeasCoordinateConvertor::GetTheLeftTimeStamp(n_count, p_points);
}

int UMeasView::GetTheRightTimeStamp(int n_count, const Vect2d* p_points)
{
    return UMeasCoordinateConvertor::GetTheRightTimeStamp(n_count, p_points);
}

// For type 37, finds the first two points with the same x, then the first other point whose x is
// not near 0, and requires both x values to lie in the range. With x values 5, 2, 5, 9 and a range
// of 1 to 6, 5 and 2 are compared and the answer is true; the 9 is not looked at.
bool UMeasView::NeedSave(RULER_TYPE e_type, const Vect2d* p_points, int n_count, double low, double high)
{
    constexpr int32_t kTypeContinuousTrace = 37;
    if (static_cast<int32_t>(e_type) != kTypeContinuousTrace || p_points == nullptr || n_count < 2)
        return false;
    int n_first = -1;
    int n_second = -1;
    for (int i = 0; i < n_count && n_first < 0; ++i)
    {
        for (int j = i + 1; j < n_count; ++j)
        {
            if (std::fabs(p_points[i].x - p_points[j].x) < 1e-6)
            {
                n_first = i;
                n_second = j;
                break;
            }
        }
    }
    if (n_first < 0)
        return false;
    const double d_line = p_points[n_first].x;
    for (int i = 0; i < n_count; ++i)
    {
        if (i == n_first || i == n_second || std::fabs(p_points[i].x) < 1e-6)
            continue;
        const double d_end = p_points[i].x;
        return d_line >= low && d_line <= high && d_end >= low && d_end <= high;
    }
    return false;
}

// A change within 1e-6 counts as none, so rounding in a repeated notification does not cost the
// rulers. A real change is stored before they are removed.
void UMeasView::ChangeParam(float& f_stored, float f_value)
{
    if (std::fabs(f_value - f_stored) <= 1e-6f)
        return;
    f_stored = f_value;
    RemoveAllRuler(false, true, false);
}

void UMeasView::ChangeParam(int32_t& n_stored, int32_t n_value)
{
    if (n_value == n_stored)
        return;
    n_stored = n_value;
    RemoveAllRuler(false, true, false);
}

// Shows the rulers whose time lies on the screen and hides the others, without deleting finished
// ones. Another image's notification is ignored. A ruler without a stored first shape keeps its
// visibility.
void UMeasView::ShowRulersInDisplayedTime(const UGUID& img, bool b_spectrum)
{
    if (img != m_imgId)
        return;
    RemoveCurRuler();
    UMeasImgInterface* p_img = ImgInterface();
    if (p_img == nullptr)
        return;
    int32_t n_start = 0;
    int32_t n_end = 0;
    p_img->GetScreenDislayImgRange(img, n_start, n_end);
    const int n_frame = p_img->GetCurrentFRMNo(img);
    ForEachOwnRuler([&](URuler* p_ruler) {
        UShapePersistObject** pp_shapes = p_ruler->GetPersistObjects();
        if (pp_shapes == nullptr || p_ruler->GetPersistObjectCount() <= 0 || pp_shapes[0] == nullptr)
            return;
        const UShapePersistObject* p_first = pp_shapes[0];
        const int n_left = UMeasCoordinateConvertor::GetTheLeftTimeStamp(p_first->m_nPointNum, p_first->m_pVelTimePoints);
        const int n_right =
            UMeasCoordinateConvertor::GetTheRightTimeStamp(p_first->m_nPointNum, p_first->m_pVelTimePoints);
        const auto in_range = [&](double t) { return t >= n_start && t <= n_end; };
        bool b_visible = false;
        // A ruler that is marked for all frames is shown only while the current frame is the last
        // one on the screen.
        if (n_left == UShapePersistObject::kAllFrames)
            b_visible = n_frame == n_end;
        else if (in_range(n_left) || in_range(n_right))
            b_visible = true;
        else if (b_spectrum && static_cast<int>(p_ruler->GetRulerType()) == 37)
        {
            // A type 37 ruler may reach beyond the screen on both sides, so seven inner points are
            // tested as well. From 0 to 800 these are the hundreds from 100 to 700: a screen of
            // 480 to 520 is hit by 500, one of 410 to 490 by none.
            const double mid = (static_cast<double>(n_left) + n_right) / 2;
            b_visible = in_range(mid) || HasTimeStampInRegion(n_left, mid, n_start, n_end, 1) ||
                        HasTimeStampInRegion(mid, n_right, n_start, n_end, 1);
        }
        // Moved to its place for the displayed time before it is shown; a hidden ruler is not
        // moved.
        if (b_visible)
            p_ruler->MoveByTimeStamp(img);
        p_ruler->OnRulerVisible(b_visible, false);
    });
}

// Passes the bit pattern and not the number: 1.0f becomes 0x3F800000, or 1065353216. The receiver
// has to copy the bits back into a float. The upper 32 bits are zero, also for negative values.
long long UMeasView::FloatBits(float f_value)
{
    uint32_t n_bits = 0;
    std::memcpy(&n_bits, &f_value, sizeof n_bits);
    return n_bits;
}

namespace
{
// The value goes through the asker's pointer and Result is set to 0. A null pointer is tolerated
// and the request still counts as answered.
template <typename T>
bool AnsweredThrough(UChildMessage* c_msg, T* p_out, T value)
{
    if (p_out != nullptr)
        *p_out = value;
    c_msg->Result = 0;
    return true;
}
} // namespace

bool UMeasView::AnswerOut(UChildMessage* c_msg, float f_value)
{
    return AnsweredThrough(c_msg, OutParam<float>(c_msg->LParam), f_value);
}

bool UMeasView::AnswerOut(UChildMessage* c_msg, int32_t n_value)
{
    return AnsweredThrough(c_msg, OutParam<int32_t>(c_msg->LParam), n_value);
}

// Changes the info in place: 38 becomes 8 and 42 becomes 13, while other types stay.
void UMeasView::MapTimeMotionRulerType(URulerInfo& info)
{
    if (info.m_eRulerType == static_cast<RULER_TYPE>(38))
        info.m_eRulerType = static_cast<RULER_TYPE>(8);
    else if (info.m_eRulerType == static_cast<RULER_TYPE>(42))
        info.m_eRulerType = static_cast<RULER_TYPE>(13);
}

// Answers the requests for spectrum scales. Scales go through the pointer in LParam, while angle
// and type go into Result. False means the request is none of these and the caller may try
// further.
bool UMeasView::AnswerSpectrumRequest(UChildMessage* c_msg, const USpectrumScales& scales)
{
    switch (c_msg->Message)
    {
    case 27058:
        return AnswerOut(c_msg, scales.fTimeScale);
    case 27059:
        return AnswerOut(c_msg, scales.fVelocityScale);
    case 27060:
        // Unlike the two scales above, this answer leaves Result untouched.
        if (int32_t* p_pos = OutParam<int32_t>(c_msg->LParam))
            *p_pos = scales.nBaseLinePos;
        return true;
    case 27062:
        ZUF_ASSERT(c_msg->LParam);
        // The asker must provide room for two floats, which receive the low speed first and then
        // the high one.
        if (float* p_range = OutParam<float>(c_msg->LParam))
        {
            p_range[0] = scales.fLowSpeed;
            p_range[1] = scales.fHighSpeed;
        }
        return true;
    case 27070:
        c_msg->Result = scales.nCalibrateAngle;
        return true;
    case 27075:
        c_msg->Result = scales.nPWCWType;
        return true;
    default:
        return false;
    }
}
