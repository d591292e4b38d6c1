/*
 * Implements the nodes of a state tree and the moves between them. A child is owned by its parent,
 * and its id is passed up through the parents to the root, which answers GetState for the tree.
 * Events climb from a state towards the root until one handles them. ChangeState leaves states
 * upwards to the nearest common ancestor, enters downwards to the target, then records the new
 * state in the context.
 */
#include "UNestedState.h"

#include "UException.h"
#include "UNestedStateContext.h"

#include <algorithm>

// The parent takes ownership, so a state with a parent must be created with new. A default child
// id of -1 stands for none.
UNestedState::UNestedState(UNestedState* parent, int id) : mParent(parent), mDefaultChildId(-1), mStateId(id)
{
    if (mParent != nullptr)
    {
        mParent->AddChild(this);
        mParent->Register(this, id);
    }
}

// While a root is being destroyed, its map is already gone; virtual calls made on it from here
// reach this class's Unregister and GetState, which do nothing without a parent.
UNestedState::~UNestedState()
{
    // Each child takes itself out of mChildren as it goes.
    while (!mChildren.empty())
        delete mChildren.front();
    if (mParent != nullptr)
        mParent->RemoveChild(this);
}

UNestedState* UNestedState::GetState(int id)
{
    return mParent != nullptr ? mParent->GetState(id) : nullptr;
}

// Returning true ends the climb in HandleDelayedEvent at the first state that does not override
// this.
bool UNestedState::OnDelayedEvent(UNestedStateContext*, UMessage*)
{
    return true;
}

void UNestedState::Register(UNestedState* state, int id)
{
    if (mParent != nullptr)
        mParent->Register(state, id);
}

void UNestedState::Unregister(UNestedState* state)
{
    if (mParent != nullptr)
        mParent->Unregister(state);
}

void UNestedState::OnEntry(UNestedStateContext*) {}

void UNestedState::OnExit(UNestedStateContext*) {}

// True for the ids of the ancestors too: a state also counts as being in every state that encloses
// it.
bool UNestedState::IsState(int id) const
{
    for (const UNestedState* s = this; s != nullptr; s = s->mParent)
        if (s->mStateId == id)
            return true;
    return false;
}

void UNestedState::AddChild(UNestedState* state)
{
    mChildren.push_back(state);
}

void UNestedState::RemoveChild(UNestedState* state)
{
    // Looked up before the root forgets the state, or the default child
    // could no longer be recognised.
    if (mDefaultChildId >= 0 && GetState(mDefaultChildId) == state)
        mDefaultChildId = -1;
    Unregister(state);
    mChildren.remove(state);
}

// Pushing to the front puts the root first and this state last, the order in which entries have to
// run.
void UNestedState::CreateParentList(std::list<UNestedState*>& list)
{
    for (UNestedState* s = this; s != nullptr; s = s->mParent)
        list.push_front(s);
}

bool UNestedState::HandleEvent(UNestedStateContext* context, UMessage* msg)
{
    for (UNestedState* s = this; s != nullptr; s = s->mParent)
        if (s->OnEvent(context, msg))
            return true;
    return false;
}

bool UNestedState::HandleDelayedEvent(UNestedStateContext* context, UMessage* msg)
{
    for (UNestedState* s = this; s != nullptr; s = s->mParent)
        if (s->OnDelayedEvent(context, msg))
            return true;
    return false;
}

// Enters every state from the root down to this one; the context's current state is not set here.
void UNestedState::Init(UNestedStateContext* context)
{
    std::list<UNestedState*> chain;
    CreateParentList(chain);
    auto iter = chain.begin();
    ZUF_ASSERT((*iter)->mParent == NULL);
    for (UNestedState* s : chain)
        s->OnEntry(context);
}

void UNestedState::ChangeState(UNestedStateContext* context, int newId)
{
    if (context == nullptr)
    {
        ZUF_ASSERT(context && context->mState);
        return;
    }
    // Handlers of the exits and entries may post events; they wait until the
    // whole change is done.
    context->SetShielded();
    UNestedState* new_state = nullptr;
    if (context->mState == nullptr)
    {
        ZUF_ASSERT(context && context->mState);
    }
    else
    {
        new_state = GetState(newId);
        ZUF_ASSERT(context && new_state);
    }
    if (new_state == nullptr)
    {
        // Each return after SetShielded passes RepealShielded first, or posted events would stay
        // held back.
        context->RepealShielded();
        return;
    }

    if (new_state == context->mState)
    {
        OnExit(context);
        OnEntry(context);
        context->RepealShielded();
        return;
    }

    std::list<UNestedState*> chain;
    new_state->CreateParentList(chain);
    const auto inChain = [&chain](const UNestedState* s) {
        return std::find(chain.begin(), chain.end(), s) != chain.end();
    };

    UNestedState* common = context->mState;
    // With A1 under A and B1 under B, both under one root, a change from A1 to B1 exits A1 and A,
    // stops at the root, then enters B and B1. The common ancestor is neither left nor entered
    // again.
    while (!inChain(common) && common->mParent != nullptr)
    {
        common->OnExit(context);
        common = common->mParent;
    }
    // A walk that ended outside the chain found no common ancestor (the new
    // state lies in another tree), so nothing is entered.
    auto entry = std::find(chain.begin(), chain.end(), common);
    if (entry != chain.end())
    {
        for (++entry; entry != chain.end(); ++entry)
            (*entry)->OnEntry(context);
    }

    context->SetState(new_state);
    // A default child becomes the current state in place of its parent. This goes one level down:
    // the child's own default child is not followed.
    if (new_state->mDefaultChildId >= 0)
    {
        UNestedState* child = GetState(new_state->mDefaultChildId);
        if (child != nullptr)
            child->OnEntry(context);
        context->SetState(child);
    }
    context->RepealShielded();
}
