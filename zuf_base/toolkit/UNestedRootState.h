#pragma once

#include "UNestedState.h"

#include <map>

// The root of a state tree: it keeps the table from state ids to states that
// every state of the tree reaches through GetState. It handles no event, so
// an event nobody handles ends here.
class ZUF_BASE_EXPORT UNestedRootState : public UNestedState
{
public:
    explicit UNestedRootState(int id);

    UNestedState* GetState(int id) override;
    bool OnEvent(UNestedStateContext* context, UMessage* msg) override;
    // A later registration of an id replaces the earlier state.
    void Register(UNestedState* state, int id) override;
    // The state's entries stay in the table but map to null.
    void Unregister(UNestedState* state) override;

private:
    std::map<int, UNestedState*> mStates;
};
