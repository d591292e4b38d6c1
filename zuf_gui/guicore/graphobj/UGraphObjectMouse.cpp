// The mouse and gesture side of UGraphObject: dispatch into the state, the
// hit test with entering and leaving, the button operations and gestures.

#include "UGraphObject.h"

#include "UCursor.h"
#include "UException.h"
#include "UGestureInfo.h"
#include "UGraphObjectMovingState.h"
#include "UGraphObjectNormalState.h"
#include "UGraphObjectPrivate.h"
#include "ULayoutInfoFileParser.h"
#include "UMessage.h"
#include "UMouseMessages.h"
#include "UZufGuiConfigManager.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace
{
bool IsButton(int id)
{
    switch (id)
    {
    case MSG_MOUSE_LB_DOWN:
    case MSG_MOUSE_LB_UP:
    case MSG_MOUSE_LB_DOUBLE_CLICK:
    case MSG_MOUSE_RB_DOWN:
    case MSG_MOUSE_RB_UP:
    case MSG_MOUSE_RB_DOUBLE_CLICK:
    case MSG_MOUSE_LB_LONG_PRESS: return true;
    default: return false;
    }
}

// Calls the object's handler of a button message; false for an id without
// one.
bool CallButtonHandler(UGraphObject* object, UMessage* msg)
{
    switch (msg->Message)
    {
    case MSG_MOUSE_LB_DOWN: object->MouseLBDown(msg); return true;
    case MSG_MOUSE_LB_UP: object->MouseLBUp(msg); return true;
    case MSG_MOUSE_LB_DOUBLE_CLICK: object->MouseLBDoubleClick(msg); return true;
    case MSG_MOUSE_RB_DOWN: object->MouseRBDown(msg); return true;
    case MSG_MOUSE_RB_UP: object->MouseRBUp(msg); return true;
    case MSG_MOUSE_RB_DOUBLE_CLICK: object->MouseRBDoubleClick(msg); return true;
    case MSG_MOUSE_LB_LONG_PRESS: object->MouseLBLongPress(msg); return true;
    default: return false;
    }
}

long long AddressOf(const void* p)
{
    return static_cast<long long>(reinterpret_cast<intptr_t>(p));
}

const UGestureInfo* GestureOf(const UMessage* msg)
{
    return reinterpret_cast<const UGestureInfo*>(static_cast<intptr_t>(msg->LParam));
}
} // namespace

// --- entry points --------------------------------------------------------------------

MOUSE_DEAL_RESULT UGraphObject::DispatchMouseMsg(UMessage* msg)
{
    ZUF_ASSERT(msg);
    if (msg == nullptr)
        return MOUSE_NOT_TAKEN;
    return m_pPrivate->m_pGraphState->DispatchMouseMsg(msg);
}

GESTURE_DEAL_RESULT UGraphObject::DispatchGestureMsg(UMessage* msg)
{
    ZUF_ASSERT(msg);
    if (msg == nullptr)
        return GESTURE_NOT_TAKEN;
    return m_pPrivate->m_pGraphState->DispatchGestureMsg(msg);
}

MOUSE_DEAL_RESULT UGraphObject::ProcessLocatedWidgetMsg(UMessage* msg)
{
    return ProcessMouseMsg(msg, false);
}

MOUSE_DEAL_RESULT UGraphObject::ProcessMouseMsg(UMessage* msg, bool asOwner)
{
    if (m_pPrivate->m_bMouseTransparent)
        return MOUSE_NOT_TAKEN;
    ZUF_ASSERT(msg);
    if (msg == nullptr)
        return MOUSE_NOT_TAKEN;
    const int id = msg->Message;
    if (asOwner)
    {
        if (id == MSG_MOUSE_MOVE)
        {
            if (m_pPrivate->m_bHasMouse)
                MouseMove(msg);
            else
                MouseIn(msg);
        }
        else if (!CallButtonHandler(this, msg))
            ZUF_ASSERT(false);
        if (id != MSG_MOUSE_MOVE)
            PublishMessage(PUB_MOUSE_MSG_TAKEN, 0, AddressOf(msg));
        return MOUSE_DEALT_BY_DISPATCHER;
    }

    if (id == MSG_MOUSE_MOVE)
        return MsgMouseMove(msg);
    if (IsButton(id) || id == MSG_MOUSE_BUTTON_OTHER)
    {
        const MOUSE_DEAL_RESULT r = MsgMouseButton(msg);
        if (r == MOUSE_NOT_TAKEN)
            return r;
        if (id != MSG_MOUSE_BUTTON_OTHER)
            MailToParent(MAIL_MOUSE_BUTTON_TAKEN, msg->Message);
        PublishMessage(PUB_MOUSE_MSG_TAKEN, 0, AddressOf(msg));
        return r;
    }
    if (id == MSG_MOUSE_ANSWERED_1 || id == MSG_MOUSE_ANSWERED_2)
        return MOUSE_TAKEN;
    ZUF_ASSERT(false);
    return MOUSE_NOT_TAKEN;
}

// --- the walk --------------------------------------------------------------------------------

namespace
{
// The objects a move must reach wherever the cursor is: those that hold the
// mouse (one the cursor left gets its MouseOut where the walk meets it) and
// those that test hits beyond their clip region. Few at any time. Every
// object takes itself off before it goes, so the list never names a deleted
// object and holds nothing a test must put back. GUI thread only.
struct EveryMoveList
{
    std::vector<UGraphObject*> objects;
    // Counts changes of the list, and of the tree as far as a walk can tell:
    // the marks are made again when it moved on.
    uint64_t changes = 1;
    uint64_t markedAt = 0;
    // Carried by the listed objects and their ancestors.
    uint64_t mark = 0;
};

EveryMoveList& EveryMove()
{
    // Never destroyed: objects deleted late in the exit still take
    // themselves off.
    static EveryMoveList* list = new EveryMoveList;
    return *list;
}
} // namespace

bool UGraphObject::OfferToSubtree(const UPoint* move, bool (*offer)(UGraphObject*, void*), void* data)
{
    // The walk ends past this object; a root has nowhere past it, which is
    // reported, and the walk is done all the same.
    const UObjectData* r_end = Parent();
    // clang-format off: the report quotes the expression as written
    ZUF_ASSERT(r_end != NULL);
    // clang-format on
    // The tree may have changed since the last walk: the marks are made
    // again before the walk first needs them.
    if (move != nullptr)
        ++EveryMove().changes;
    return OfferBelow(this, move, offer, data);
}

bool UGraphObject::MoveReaches(UObjectData* node, void* move)
{
    // Not drawn, but it may hold what is. The node's kind answers as
    // IsGraphObject() would.
    if (!node->IsGraphNode())
        return true;
    if (move == nullptr)
        return true;
    // No clip region below reaches beyond this one's: a move outside its box
    // takes nothing here, unless someone must hear of it.
    const auto* point = static_cast<const UPoint*>(move);
    const auto* graph = static_cast<UGraphObject*>(static_cast<UObject*>(node));
    if (graph->m_pPrivate->m_ClipRegion.GetBoundRect().PtInRect(point->GetX(), point->GetY()))
        return true;
    const EveryMoveList& list = EveryMove();
    if (list.markedAt != list.changes)
        MarkEveryMoveAncestors();
    return graph->m_pPrivate->m_nEveryMoveMark == list.mark;
}

bool UGraphObject::OfferBelow(UObjectData* node, const UPoint* move, bool (*offer)(UGraphObject*, void*), void* data)
{
    void* point = const_cast<UPoint*>(move);
    // The children a move cannot reach are passed by in one search of the
    // sibling ring; the tests change nothing but the marks.
    UObjectData* child = node->FirstThat(&MoveReaches, point);
    while (child != nullptr)
    {
        auto* object = static_cast<UObject*>(child);
        if (!child->IsGraphNode())
        {
            if (OfferBelow(child, move, offer, data))
                return true;
        }
        else
        {
            auto* graph = static_cast<UGraphObject*>(object);
            if (OfferBelow(child, move, offer, data) || offer(graph, data))
                return true;
        }
        // An offer may have changed the tree: the search starts from the
        // child as it now stands, and ends at its parent's last child.
        child = child->NextThat(&MoveReaches, point);
    }
    return false;
}

void UGraphObject::MarkEveryMoveAncestors()
{
    EveryMoveList& list = EveryMove();
    ++list.mark;
    list.markedAt = list.changes;
    for (UGraphObject* listed : list.objects)
    {
        // Up to the screen: no walk starts above it.
        for (UObjectData* node = listed; node != nullptr; node = node->Parent())
        {
            if (!node->IsGraphNode())
                continue;
            auto* graph = static_cast<UGraphObject*>(static_cast<UObject*>(node));
            // Marked from another listed object, and so is all above it.
            if (graph->m_pPrivate->m_nEveryMoveMark == list.mark)
                break;
            graph->m_pPrivate->m_nEveryMoveMark = list.mark;
            if (graph->IsScreen())
                break;
        }
    }
}

void UGraphObject::UpdateEveryMoveEntry()
{
    const bool listed = m_pPrivate->m_bHasMouse || m_pPrivate->m_bHitBeyondClip;
    if (listed == m_pPrivate->m_bEveryMove)
        return;
    m_pPrivate->m_bEveryMove = listed;
    EveryMoveList& list = EveryMove();
    if (listed)
        list.objects.push_back(this);
    else
        list.objects.erase(std::find(list.objects.begin(), list.objects.end(), this));
    ++list.changes;
}

// --- hit test, entering and leaving ------------------------------------------------------

MOUSE_DEAL_RESULT UGraphObject::MsgMouseMove(UMessage* msg)
{
    if (!IsVisible())
        return MOUSE_NOT_TAKEN;
    if (CanReceiveMouseMove(MouseMsgX(msg->LParam), MouseMsgY(msg->LParam)))
    {
        if (m_pPrivate->m_bHasMouse)
        {
            MouseMove(msg);
            return MOUSE_MOVE_INSIDE;
        }
        MouseIn(msg);
        return MOUSE_ENTERED;
    }
    if (!m_pPrivate->m_bHasMouse)
        return MOUSE_NOT_TAKEN;
    m_pPrivate->m_pGraphState->MouseOut();
    return MOUSE_LEFT;
}

bool UGraphObject::CanReceiveMouseMove(short x, short y)
{
    return m_pPrivate->m_ClipRegion.PtInRegion(x, y);
}

void UGraphObject::MouseIn(UMessage* msg)
{
    m_pPrivate->m_pGraphState->MouseIn(msg);
    UGraphObject* previous = GetHabitat();
    SetHabitat(m_pPrivate->m_bHasMouse ? this : nullptr);
    if (previous != nullptr && previous != this)
        previous->m_pPrivate->m_pGraphState->MouseOut();
}

void UGraphObject::MouseOut()
{
    m_pPrivate->m_pGraphState->MouseOut();
}

void UGraphObject::OnFreeMouseTurnToUnFree()
{
    m_pPrivate->m_pGraphState->MouseOut();
}

void UGraphObject::ReAllocateMouse()
{
    UGraphObject* screen = GetScreen();
    if (screen != nullptr)
        SendSyncMessage(screen->GetId(), MSG_SCREEN_REALLOCATE_MOUSE, 0, 0);
}

bool UGraphObject::GetHasMouse() const
{
    return m_pPrivate->m_bHasMouse;
}

void UGraphObject::SetHasMouse(bool has)
{
    m_pPrivate->m_bHasMouse = has;
    UpdateEveryMoveEntry();
}

bool UGraphObject::GetMouseTransparent() const
{
    return m_pPrivate->m_bMouseTransparent;
}

void UGraphObject::InitMouseTransparent(bool transparent)
{
    m_pPrivate->m_bMouseTransparent = transparent;
}

void UGraphObject::SetMouseTransparent(bool transparent)
{
    if (m_pPrivate->m_bMouseTransparent == transparent)
        return;
    m_pPrivate->m_bMouseTransparent = transparent;
    if (!IsVisible())
        return;
    UGraphObject* screen = GetScreen();
    UCursor* cursor = screen != nullptr ? screen->GetCursor() : nullptr;
    if (cursor != nullptr && CanReceiveMouseMove(cursor->GetPosiX(), cursor->GetPosiY()))
        ReAllocateMouse();
}

// --- buttons ---------------------------------------------------------------------------------

bool UGraphObject::CanReceiveMouseButton(UMessage*)
{
    return IsVisible() && m_pPrivate->m_bHasMouse;
}

MOUSE_DEAL_RESULT UGraphObject::MsgMouseButton(UMessage* msg)
{
    if (!CanReceiveMouseButton(msg))
        return MOUSE_NOT_TAKEN;
    if (!CallButtonHandler(this, msg))
        ZUF_ASSERT(false);
    return MOUSE_TAKEN;
}

void UGraphObject::MouseMove(UMessage* msg)
{
    m_pPrivate->m_pGraphState->MouseMove(msg);
}

void UGraphObject::MouseLBDown(UMessage* msg)
{
    m_pPrivate->m_pGraphState->MouseLBDown(msg);
}

void UGraphObject::MouseLBUp(UMessage* msg)
{
    m_pPrivate->m_pGraphState->MouseLBUp(msg);
}

void UGraphObject::MouseLBDoubleClick(UMessage* msg)
{
    m_pPrivate->m_pGraphState->MouseLBDoubleClick(msg);
}

void UGraphObject::MouseLBLongPress(UMessage* msg)
{
    m_pPrivate->m_pGraphState->MouseLBLongPress(msg);
}

bool UGraphObject::RBToLB()
{
    // Read on every use, so a changed layout file counts at once; an absent
    // key is the usual case and keeps the right button apart.
    ULayoutInfoFileParser* layout = UZufGuiConfigManager::GetLayoutInfoFile();
    return layout != nullptr && layout->GetKeyValue("RBToLB", 0) != 0;
}

void UGraphObject::MouseRBDown(UMessage* msg)
{
    if (m_pPrivate->m_pGraphState->MouseRBDown(msg) || !RBToLB())
        return;
    msg->Message = MSG_MOUSE_LB_DOWN;
    MouseLBDown(msg);
}

void UGraphObject::MouseRBUp(UMessage* msg)
{
    if (m_pPrivate->m_pGraphState->MouseRBUp(msg) || !RBToLB())
        return;
    msg->Message = MSG_MOUSE_LB_UP;
    MouseLBUp(msg);
}

void UGraphObject::MouseRBDoubleClick(UMessage* msg)
{
    if (RBToLB())
    {
        msg->Message = MSG_MOUSE_LB_DOUBLE_CLICK;
        MouseLBDoubleClick(msg);
    }
    else
        m_pPrivate->m_pGraphState->MouseRBDoubleClick(msg);
}

// --- gestures --------------------------------------------------------------------------------

GESTURE_DEAL_RESULT UGraphObject::ProcessGestureMsg(UMessage* msg)
{
    ZUF_ASSERT(msg);
    if (msg == nullptr)
        return GESTURE_NOT_TAKEN;
    auto* info = const_cast<UGestureInfo*>(GestureOf(msg));
    ZUF_ASSERT(info);
    if (info == nullptr)
        return GESTURE_NOT_TAKEN;
    if ((info->Flags & GESTURE_FLAG_BEGIN) != 0)
    {
        if (!CanProcessGesture(info))
        {
            m_pPrivate->m_bHasGesture = false;
            return GESTURE_NOT_TAKEN;
        }
        m_pPrivate->m_bHasGesture = true;
    }
    else if (!m_pPrivate->m_bHasGesture)
        return GESTURE_NOT_TAKEN;
    else if ((info->Flags & GESTURE_FLAG_END) != 0)
        m_pPrivate->m_bHasGesture = false;
    ProcessGesture(msg);
    return GESTURE_TAKEN;
}

bool UGraphObject::CanProcessGesture(UGestureInfo* info)
{
    return IsVisible() && !m_pPrivate->m_bMouseTransparent &&
           m_pPrivate->m_ClipRegion.PtInRegion(info->PrevX, info->PrevY);
}

void UGraphObject::ProcessGesture(UMessage* msg)
{
    TPGesture(msg);
}

void UGraphObject::TPGesture(UMessage* msg)
{
    m_pPrivate->m_pGraphState->TPGesture(msg);
}

// --- resources and states ----------------------------------------------------------------------

void UGraphObject::OnResCapturedBy(UObject* by, const UString& resource)
{
    if (resource != "MOUSE")
    {
        UObject::OnResCapturedBy(by, resource);
        return;
    }
    ZUF_ASSERT(m_pPrivate->m_pGraphState);
    if (m_pPrivate->m_pGraphState != nullptr)
        m_pPrivate->m_pGraphState->OnMouseCapturedBy(by);
}

void UGraphObject::OnResReleasedBy(UObject* by, const UString& resource)
{
    if (resource != "MOUSE")
    {
        UObject::OnResReleasedBy(by, resource);
        return;
    }
    ZUF_ASSERT(m_pPrivate->m_pGraphState);
    if (m_pPrivate->m_pGraphState != nullptr)
        m_pPrivate->m_pGraphState->OnMouseReleasedBy(by);
}

UGraphObjectState* UGraphObject::GetGraphObjectState() const
{
    return m_pPrivate->m_pGraphState;
}

void UGraphObject::ChangeState(UGraphObjectState* state)
{
    // An object always has a state.
    ZUF_ASSERT(state);
    if (state == nullptr || state == m_pPrivate->m_pGraphState)
        return;
    UGraphObjectState* previous = m_pPrivate->m_pGraphState;
    m_pPrivate->m_pGraphState = state;
    delete previous;
}

void UGraphObject::StartMoving(UGraphObjectMovingState* state)
{
    ChangeState(state);
}

void UGraphObject::EndMoving()
{
    UGraphObjectState* previous = m_pPrivate->m_pGraphState;
    m_pPrivate->m_pGraphState = new UGraphObjectNormalState(this);
    delete previous;
}
