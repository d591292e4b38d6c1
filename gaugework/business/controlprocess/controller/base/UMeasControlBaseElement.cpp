/*
 * Passes messages and lifecycle calls from a tree node to its active child, and offers a search
 * and two walks over the children. Without an active child the defaults do nothing or answer
 * false, so a chain of calls ends at the deepest active node unless an override acts. The active
 * child is a plain link changed through SetCurrentChild; SwitchMeas, FindChild and the walks leave
 * it alone.
 */
#include "UMeasControlBaseElement.h"

#include "UException.h"
#include "UTravelFunctor.h"

namespace
{
// Framework object id of a node: no well-known id.
constexpr int s_nNoObjectId = -1;
} // namespace

UMeasControlBaseElement::UMeasControlBaseElement(UObject* p_parent, int32_t n_meas_id)
    : UObject(p_parent, s_nNoObjectId), m_nMeasId(n_meas_id)
{
}

// Only the link is dropped here; the child is not deleted through it.
UMeasControlBaseElement::~UMeasControlBaseElement() { m_pCurrentChild = nullptr; }

void UMeasControlBaseElement::SetMeasId(int n_meas_id) { m_nMeasId = n_meas_id; }

void UMeasControlBaseElement::OnMessage(UMessage* p_msg)
{
    if (m_pCurrentChild != nullptr)
        m_pCurrentChild->OnMessage(p_msg);
}

void UMeasControlBaseElement::PrepareMeas()
{
    if (m_pCurrentChild != nullptr)
        m_pCurrentChild->PrepareMeas();
}

void UMeasControlBaseElement::ExitMeas()
{
    if (m_pCurrentChild != nullptr)
        m_pCurrentChild->ExitMeas();
}

void UMeasControlBaseElement::Stop()
{
    if (m_pCurrentChild != nullptr)
        m_pCurrentChild->Stop();
}

bool UMeasControlBaseElement::CanResumeMeas()
{
    return m_pCurrentChild != nullptr && m_pCurrentChild->CanResumeMeas();
}

UMeasControlBaseElement* UMeasControlBaseElement::FindChild(int32_t n_meas_id)
{
    if (!HasChildren())
        return nullptr;
    for (Level_Iterator it = LBegin(); it != LEnd(); ++it)
    {
        UObjectData* meas_obj = *it;
        ZUF_ASSERT(meas_obj);
        if (meas_obj == nullptr)
            continue;
        // A child of another framework type fails the cast and is skipped. Deeper levels are not
        // searched.
        auto* p_element = dynamic_cast<UMeasControlBaseElement*>(meas_obj);
        if (p_element != nullptr && p_element->GetMeasId() == n_meas_id)
            return p_element;
    }
    return nullptr;
}

void UMeasControlBaseElement::SwitchMeas(UMeasControlBaseElement* p_left, UMeasControlBaseElement* p_entered)
{
    // The old element finishes its exit before the new one prepares. Passing the same element
    // twice leaves it and enters it again.
    if (p_left != nullptr)
        p_left->ExitMeas();
    if (p_entered != nullptr)
        p_entered->PrepareMeas();
}

void UMeasControlBaseElement::Travel(UObjectData* p_start, UTravelFunctor& functor)
{
    if (p_start == nullptr || !p_start->HasChildren())
        return;
    for (Level_Iterator it = p_start->LBegin(); it != p_start->LEnd(); ++it)
    {
        UObjectData* p_child = *it;
        ZUF_ASSERT(p_child);
        if (p_child == nullptr)
            continue;
        // The child is used again right after the visit, so a functor must not delete it or remove
        // it from the list being walked.
        functor.Visit(p_child);
        Travel(p_child, functor);
    }
}

void UMeasControlBaseElement::TravelCurrentChild(UObjectData* p_start, UTravelFunctor& functor)
{
    if (p_start == nullptr || m_pCurrentChild == nullptr || !p_start->HasChildren())
        return;
    // The link is matched against the real children, so a link to a node
    // that is not (or no longer) below p_start is never followed.
    UMeasControlBaseElement* p_current = m_pCurrentChild;
    UMeasControlBaseElement* p_visited = nullptr;
    for (Level_Iterator it = p_start->LBegin(); it != p_start->LEnd(); ++it)
    {
        UObjectData* p_child = *it;
        ZUF_ASSERT(p_child);
        if (p_child == nullptr || p_child != p_current)
            continue;
        functor.Visit(p_child);
        p_visited = p_current;
        break;
    }
    // The descent is made on the child because each level reads its own m_pCurrentChild; a call on
    // this node would compare its own link with the grandchildren.
    if (p_visited != nullptr)
        p_visited->TravelCurrentChild(p_visited, functor);
}
