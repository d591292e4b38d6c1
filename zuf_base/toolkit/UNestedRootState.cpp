/*
 * Resolves ids for a whole state tree through one map of borrowed pointers.
 */
#include "UNestedRootState.h"

UNestedRootState::UNestedRootState(int id) : UNestedState(nullptr, id)
{
    // The base constructor registers nothing without a parent, so the root enters itself to be
    // found by its own id.
    Register(this, id);
}

UNestedState* UNestedRootState::GetState(int id)
{
    const auto it = mStates.find(id);
    return it != mStates.end() ? it->second : nullptr;
}

bool UNestedRootState::OnEvent(UNestedStateContext*, UMessage*)
{
    return false;
}

void UNestedRootState::Register(UNestedState* state, int id)
{
    mStates[id] = state;
}

void UNestedRootState::Unregister(UNestedState* state)
{
    for (auto& entry : mStates)
        if (entry.second == state)
            entry.second = nullptr;
}
