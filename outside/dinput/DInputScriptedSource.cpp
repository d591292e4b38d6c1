#include "DInputScriptedSource.h"

DInputScriptedSource::DInputScriptedSource() : m_pBefore(Install(this)) {}

DInputScriptedSource::~DInputScriptedSource()
{
    Install(m_pBefore);
}

bool DInputScriptedSource::Start(std::function<void()> notify)
{
    ++m_nStarts;
    if (m_bRefuseStarts)
        return false;
    m_Notify = std::move(notify);
    return true;
}

void DInputScriptedSource::Stop()
{
    m_Notify = nullptr;
}

DInputMouseSource::TakeResult DInputScriptedSource::Take(DIMOUSESTATE2& state)
{
    std::lock_guard<std::mutex> guard(m_Lock);
    if (m_bLoseNext)
    {
        m_bLoseNext = false;
        return TakeResult::Lost;
    }
    if (m_States.empty())
        return TakeResult::Nothing;
    state = m_States.front();
    m_States.pop_front();
    return TakeResult::Taken;
}

bool DInputScriptedSource::KeyDown(int virtualKey)
{
    return m_KeysDown.count(virtualKey) != 0;
}

bool DInputScriptedSource::ButtonsSwapped()
{
    return m_bSwapped;
}

void DInputScriptedSource::Push(const DIMOUSESTATE2& state)
{
    {
        std::lock_guard<std::mutex> guard(m_Lock);
        m_States.push_back(state);
    }
    if (m_Notify)
        m_Notify();
}

void DInputScriptedSource::SetKeyDown(int virtualKey, bool down)
{
    if (down)
        m_KeysDown.insert(virtualKey);
    else
        m_KeysDown.erase(virtualKey);
}
