#pragma once

#include <memory>
#include <utility>
#include <vector>

// The edit state of a region and its replacement from inside the state's own
// handlers: a state replaced while any handler of its region runs is kept
// until the outermost handler has returned, so no handler ever runs on a
// deleted state.
template <class State>
class UVaveRoiStateHolder
{
public:
    explicit UVaveRoiStateHolder(std::unique_ptr<State> state) : m_pState(std::move(state)) {}

    State* Get() const { return m_pState.get(); }

    void Set(std::unique_ptr<State> state)
    {
        if (m_nDepth > 0 && m_pState != nullptr)
            m_Retired.push_back(std::move(m_pState));
        m_pState = std::move(state);
    }

    // Runs handler(state) on the current state.
    template <class Handler>
    void Dispatch(Handler handler)
    {
        ++m_nDepth;
        if (m_pState != nullptr)
            handler(*m_pState);
        if (--m_nDepth == 0)
            m_Retired.clear();
    }

private:
    std::unique_ptr<State> m_pState;
    int m_nDepth = 0;
    std::vector<std::unique_ptr<State>> m_Retired;
};
