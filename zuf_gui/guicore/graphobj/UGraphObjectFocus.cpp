// The focus chain of graphic objects: every object on it is focus-active and
// remembers the child through which the focus passes; the chain ends at the
// object that holds the focus itself.

#include "RudevUrudev.h"
#include "UChildMessage.h"
#include "UException.h"
#include "UFocusExchangeStrategy.h"
#include "UGraphObject.h"
#include "UGraphObjectPrivate.h"

namespace
{
UGraphObject* AsGraph(UObjectData* node)
{
    auto* object = static_cast<UObject*>(node);
    return object != nullptr && object->IsGraphObject() ? static_cast<UGraphObject*>(object) : nullptr;
}

bool IsForward(int type)
{
    return type == REQ_TAB || type == REQ_RIGHT || type == REQ_DOWN;
}

bool IsBackward(int type)
{
    return type == REQ_SHIFT_TAB || type == REQ_LEFT || type == REQ_UP;
}

// A tab or shift+tab that reached this parent: the focus goes from the child
// holding it to the one the key reaches, or the request goes up when no child
// is left in that direction.
void PassFocusOn(UGraphObject* parent, UGraphObject*& focus, UGraphObject* next, UChildMessage* c_msg)
{
    if (next == nullptr)
    {
        c_msg->Result = parent->RequestToParent(c_msg->Message, c_msg->WParam, c_msg->LParam);
        return;
    }
    if (focus->IsFocusActive())
        focus->LoseFocus();
    focus = next;
    next->ReceiveFocus(c_msg->Message);
}
} // namespace

// --- flags and indexes ---------------------------------------------------------------------

bool UGraphObject::IsFocusEnabled() const
{
    return m_pPrivate->m_bFocusEnable;
}

bool UGraphObject::IsFocusActive() const
{
    return m_pPrivate->m_bFocusActive;
}

void UGraphObject::SetFocusActive(bool active)
{
    m_pPrivate->m_bFocusActive = active;
}

bool UGraphObject::GetCanBeFocusTerminal() const
{
    return m_pPrivate->m_bCanBeFocusTerminal;
}

void UGraphObject::SetCanBeFocusTerminal(bool can)
{
    m_pPrivate->m_bCanBeFocusTerminal = can;
}

bool UGraphObject::IsUsable() const
{
    return m_pPrivate->m_bUsable;
}

void UGraphObject::SetFocusExchangeStrategy(UFocusExchangeStrategy* strategy)
{
    m_pPrivate->m_pFocusExchangeStrategy = strategy;
}

UFocusExchangeStrategy* UGraphObject::GetFocusExchangeStrategy() const
{
    return m_pPrivate->m_pFocusExchangeStrategy;
}

int UGraphObject::GetFocusIndex() const
{
    return m_pPrivate->m_nFocusIndex;
}

void UGraphObject::InitFocus()
{
    m_pPrivate->m_bFocusEnable = true;
    UGraphObject* parent = GraphParent();
    if (parent != nullptr && m_pPrivate->m_nFocusIndex < 0)
    {
        const int index = parent->GetMaxFocusChildIndex() + 1;
        ZUF_ASSERT(index >= 0);
        m_pPrivate->m_nFocusIndex = index;
    }
}

void UGraphObject::InitFocusIndex(int index)
{
    m_pPrivate->m_nFocusIndex = index;
}

void UGraphObject::FocusIndex(int index)
{
    ZUF_ASSERT(index >= 0);
    m_pPrivate->m_nFocusIndex = index;
}

void UGraphObject::SetFocusIndex(int index)
{
    if (!m_pPrivate->m_bFocusEnable || index < 0)
        return;
    m_pPrivate->m_nFocusIndex = index;
    // The sibling that had the index gives it up.
    for (UObjectData* node = Next(); node != nullptr && node != this; node = node->Next())
    {
        UGraphObject* g = AsGraph(node);
        if (g != nullptr && g->GetFocusIndex() == index)
        {
            g->m_pPrivate->m_nFocusIndex = -1;
            break;
        }
    }
}

UGraphObject* UGraphObject::GetFocusOccupiee(int index)
{
    UObjectData* node = this;
    do
    {
        UGraphObject* g = AsGraph(node);
        if (g != nullptr && g->GetFocusIndex() == index)
            return g;
        node = node->Next();
    } while (node != nullptr && node != this);
    return nullptr;
}

void UGraphObject::SetFocusEnable(bool enable)
{
    ZUF_ASSERT(!enable || m_pPrivate->m_nFocusIndex >= 0);
    m_pPrivate->m_bFocusEnable = enable;
}

int UGraphObject::GetFocusChildNum()
{
    int count = 0;
    ForEach(
        [](UObjectData* child, void* data) {
            UGraphObject* graph = AsGraph(child);
            if (graph != nullptr && graph->m_pPrivate->m_bFocusEnable)
                ++*static_cast<int*>(data);
        },
        &count);
    return count;
}

void UGraphObject::MaxFocusChildIndex(UObjectData& child, void* data)
{
    UGraphObject* graph = AsGraph(&child);
    int& best = *static_cast<int*>(data);
    if (graph != nullptr && graph->GetFocusIndex() > best)
        best = graph->GetFocusIndex();
}

int UGraphObject::GetMaxFocusChildIndex()
{
    int best = -1;
    ForEach([](UObjectData* child, void* data) { MaxFocusChildIndex(*child, data); }, &best);
    return best;
}

// --- chain queries -----------------------------------------------------------------------

UGraphObject* UGraphObject::GetFocus() const
{
    return m_pPrivate->m_pFocus;
}

void UGraphObject::SetFocus(UGraphObject* child)
{
    m_pPrivate->m_pFocus = child;
}

void UGraphObject::KillFocus(const UGraphObject* child)
{
    if (m_pPrivate->m_pFocus == child)
        m_pPrivate->m_pFocus = nullptr;
}

UGraphObject* UGraphObject::GetFocusChild(bool deep)
{
    UGraphObject* focus = m_pPrivate->m_pFocus;
    if (!deep)
        return focus;
    while (focus != nullptr && focus->m_pPrivate->m_pFocus != nullptr)
        focus = focus->m_pPrivate->m_pFocus;
    return focus;
}

bool UGraphObject::IsFocusObj()
{
    return IsVisible() && m_pPrivate->m_bFocusEnable && !IsDisabled();
}

bool UGraphObject::IsFocusTerminal()
{
    return m_pPrivate->m_bCanBeFocusTerminal &&
           (m_pPrivate->m_pFocus == nullptr || !m_pPrivate->m_pFocus->IsFocusObj());
}

int UGraphObject::GetFocusState() const
{
    if (!m_pPrivate->m_bFocusActive)
        return 0;
    return m_pPrivate->m_pFocus != nullptr ? 1 : 2;
}

UGraphObject* UGraphObject::GetFirstFocusTerminalChild()
{
    UGraphObject* g = FirstFocusChild();
    if (g == nullptr)
        return nullptr;
    while (!g->GetCanBeFocusTerminal() && g->GetFocus() == nullptr && g->GetFirstFocusTerminalChild() == nullptr)
    {
        UGraphObject* n = NextFocusChild(g, false);
        if (n == g)
            break;
        if (n == nullptr)
            return nullptr;
        g = n;
    }
    return g;
}

UGraphObject* UGraphObject::GetLastFocusTerminalChild()
{
    UGraphObject* g = LastFocusChild();
    while (g != nullptr && !g->GetCanBeFocusTerminal())
    {
        if (g->GetFocus() != nullptr)
            return g;
        UGraphObject* c = g->FirstFocusChild();
        while (c != nullptr)
        {
            if (c->GetCanBeFocusTerminal() || c->GetFocus() != nullptr || c->GetFirstFocusTerminalChild() != nullptr)
                return g;
            UGraphObject* n = g->NextFocusChild(c, false);
            if (n == c)
                break;
            c = n;
        }
        UGraphObject* p = PrevFocusChild(g, false);
        if (p == g)
            return nullptr;
        g = p;
    }
    return g;
}

// --- through the strategy ---------------------------------------------------------------------

UGraphObject* UGraphObject::NextFocusChild(UGraphObject* cur_child, bool flag)
{
    if (cur_child == nullptr)
        cur_child = m_pPrivate->m_pFocus;
    ZUF_ASSERT(cur_child);
    if (cur_child == nullptr || m_pPrivate->m_pFocusExchangeStrategy == nullptr)
        return nullptr;
    return m_pPrivate->m_pFocusExchangeStrategy->NextFocusChild(this, cur_child, flag);
}

UGraphObject* UGraphObject::PrevFocusChild(UGraphObject* cur_child, bool flag)
{
    if (cur_child == nullptr)
        cur_child = m_pPrivate->m_pFocus;
    ZUF_ASSERT(cur_child);
    if (cur_child == nullptr || m_pPrivate->m_pFocusExchangeStrategy == nullptr)
        return nullptr;
    return m_pPrivate->m_pFocusExchangeStrategy->PrevFocusChild(this, cur_child, flag);
}

UGraphObject* UGraphObject::FirstFocusChild()
{
    return m_pPrivate->m_pFocusExchangeStrategy != nullptr ? m_pPrivate->m_pFocusExchangeStrategy->FirstFocusChild(this)
                                                           : nullptr;
}

UGraphObject* UGraphObject::LastFocusChild()
{
    return m_pPrivate->m_pFocusExchangeStrategy != nullptr ? m_pPrivate->m_pFocusExchangeStrategy->LastFocusChild(this)
                                                           : nullptr;
}

// --- receiving, losing and passing on --------------------------------------------------------

void UGraphObject::ReceiveFocus(int type)
{
    UGraphObjectPrivate& d = *m_pPrivate;
    d.m_bFocusActive = true;
    if (IsForward(type) || IsBackward(type))
    {
        UGraphObject* t = IsForward(type) ? GetFirstFocusTerminalChild() : GetLastFocusTerminalChild();
        d.m_pFocus = (t != nullptr && !t->CanReceiveFocus(type)) ? nullptr : t;
    }
    else if (type == REQ_CAPTURE_FOCUS)
    {
        if (!d.m_bCanBeFocusTerminal && (d.m_pFocus == nullptr || !d.m_pFocus->IsFocusObj()))
            d.m_pFocus = GetFirstFocusTerminalChild();
    }
    if (d.m_pFocus != nullptr && d.m_pFocus->IsFocusObj())
    {
        d.m_pFocus->ReceiveFocus(type);
        return;
    }
    // Nothing below takes it: hold it, or pass it on when this object may
    // not hold it.
    if (!d.m_bCanBeFocusTerminal)
    {
        if (IsForward(type))
            DeliverFocusForward();
        else if (IsBackward(type))
            DeliverFocusBackward();
    }
    d.m_pFocus = nullptr;
}

void UGraphObject::LoseFocus()
{
    if (RudevUrudev::GetScreen() == static_cast<void*>(this))
    {
        ZUF_ASSERT(false);
        return;
    }
    if (m_pPrivate->m_pFocus != nullptr && m_pPrivate->m_pFocus->IsFocusActive())
        m_pPrivate->m_pFocus->LoseFocus();
    // m_pFocus stays: the object remembers its focused child.
    m_pPrivate->m_bFocusActive = false;
}

void UGraphObject::DeliverFocusForward()
{
    if (m_pPrivate->m_bFocusActive)
        RequestToParent(REQ_TAB, 0);
}

void UGraphObject::DeliverFocusBackward()
{
    if (m_pPrivate->m_bFocusActive)
        RequestToParent(REQ_SHIFT_TAB, 0);
}

void UGraphObject::AbandonFocus()
{
    RequestToParent(REQ_ABANDON_FOCUS, reinterpret_cast<long long>(this));
}

void UGraphObject::ProcessCharMsg(UMessage* msg)
{
    if (m_pPrivate->m_bFocusActive && m_pPrivate->m_pFocus != nullptr)
        m_pPrivate->m_pFocus->ProcessCharMsg(msg);
}

// --- the parent's handlers ------------------------------------------------------------------

void UGraphObject::OnReqTab(UChildMessage* c_msg)
{
    ZUF_ASSERT(m_pPrivate->m_pFocus);
    if (m_pPrivate->m_pFocus == nullptr)
        return;
    PassFocusOn(this, m_pPrivate->m_pFocus, NextFocusChild(nullptr, false), c_msg);
}

void UGraphObject::OnReqShiftTab(UChildMessage* c_msg)
{
    ZUF_ASSERT(m_pPrivate->m_pFocus);
    if (m_pPrivate->m_pFocus == nullptr)
        return;
    PassFocusOn(this, m_pPrivate->m_pFocus, PrevFocusChild(nullptr, false), c_msg);
}

void UGraphObject::OnReqCaptureFocus(UChildMessage* c_msg)
{
    ZUF_ASSERT(c_msg->LParam);
    if (c_msg->LParam == 0 || !m_pPrivate->m_bFocusEnable)
        return;
    auto* child = reinterpret_cast<UGraphObject*>(c_msg->LParam);
    UGraphObjectPrivate& d = *m_pPrivate;
    if (!d.m_bFocusActive)
    {
        d.m_pFocus = child->IsFocusObj() ? child : nullptr;
        RequestToParent(REQ_CAPTURE_FOCUS, reinterpret_cast<long long>(this));
        return;
    }
    if (d.m_pFocus != nullptr && d.m_pFocus->IsFocusActive())
        d.m_pFocus->LoseFocus();
    if (child->IsFocusObj())
    {
        d.m_pFocus = child;
        child->ReceiveFocus(REQ_CAPTURE_FOCUS);
    }
    else
        d.m_pFocus = nullptr;
}

void UGraphObject::OnReqAbandonFocus(UChildMessage* c_msg)
{
    UGraphObjectPrivate& d = *m_pPrivate;
    if (d.m_pFocus == nullptr || c_msg->LParam != reinterpret_cast<long long>(d.m_pFocus))
        return;
    if (d.m_bFocusActive)
        d.m_pFocus->LoseFocus();
    d.m_pFocus = nullptr;
    if (!d.m_bCanBeFocusTerminal)
        AbandonFocus();
}

void UGraphObject::OnReqSetFocusChild(UChildMessage* c_msg)
{
    ZUF_ASSERT(0!=c_msg->LParam);
    if (c_msg->LParam == 0)
        return;
    if (m_pPrivate->m_pFocus != nullptr && m_pPrivate->m_pFocus->IsFocusActive())
        m_pPrivate->m_pFocus->LoseFocus();
    m_pPrivate->m_pFocus = reinterpret_cast<UGraphObject*>(c_msg->LParam);
}

void UGraphObject::OnReqChildDeleting(UChildMessage* c_msg)
{
    OnGphObjDeleting(reinterpret_cast<UGraphObject*>(c_msg->LParam));
}

void UGraphObject::OnGphObjDeleting(UGraphObject* child)
{
    UGraphObjectPrivate& d = *m_pPrivate;
    if (child == nullptr || child != d.m_pFocus)
        return;
    UGraphObject* t = PrevFocusChild(child, true);
    if (t == nullptr)
    {
        t = GetLastFocusTerminalChild();
        if (t == child)
            t = nullptr;
    }
    if (t == nullptr)
    {
        if (d.m_bCanBeFocusTerminal)
        {
            if (child->IsFocusActive())
                child->LoseFocus();
            d.m_pFocus = nullptr;
        }
        else if (child->IsFocusActive())
        {
            RequestToParent(REQ_CHILD_DELETING, reinterpret_cast<long long>(this));
            d.m_pFocus = nullptr;
        }
        else
        {
            d.m_pFocus = nullptr;
            AbandonFocus();
        }
    }
    else if (!child->IsFocusActive())
        d.m_pFocus = t;
    else if (PrevFocusChild(child, true) != nullptr)
        child->DeliverFocusBackward();
    else if (NextFocusChild(child, true) != nullptr)
        child->DeliverFocusForward();
    else
        ZUF_ASSERT(false);
    ZUF_ASSERT(m_pPrivate->m_pFocus!=child);
}

// --- asking for the focus ----------------------------------------------------------------------

bool UGraphObject::RequestFocus()
{
    if (!IsFocusObj())
        return false;
    if (!m_pPrivate->m_bFocusActive)
        RequestToParent(REQ_CAPTURE_FOCUS, reinterpret_cast<long long>(this));
    return m_pPrivate->m_bFocusActive;
}

bool UGraphObject::RequestToBeFocus()
{
    if (IsDisabled())
        return false;
    RequestToParent(REQ_SET_FOCUS_CHILD, 1, reinterpret_cast<long long>(this));
    return true;
}

void UGraphObject::ResetFocus(UGraphObject* child, bool keep, bool clearActive)
{
    m_pPrivate->m_pFocus = child;
    if (child == nullptr && !m_pPrivate->m_bCanBeFocusTerminal && !keep)
        AbandonFocus();
    if (clearActive)
        m_pPrivate->m_bFocusActive = false;
}
