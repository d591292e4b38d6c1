#include "CMMTimer.h"

CMMTimer::CMMTimer() : m_uPeriod(0), m_uResolution(0), m_pCallback(nullptr), m_uTimerId(0), m_bResolutionRaised(false), m_uRaisedResolution(0)
{
}

CMMTimer::~CMMTimer()
{
    KillTimer();
}

bool CMMTimer::InitTimer(uint32_t period, uint32_t resolution, UMMTimerCallback callback)
{
    uint32_t minPeriod = 0;
    uint32_t maxPeriod = 0;
    if (!UMMTimerService::Instance()->GetDevCaps(minPeriod, maxPeriod))
        return false;
    if (resolution < minPeriod || resolution > maxPeriod)
        return false;
    m_uPeriod = period;
    m_uResolution = resolution;
    m_pCallback = callback;
    return true;
}

bool CMMTimer::StartTimer(void* user)
{
    UMMTimerService* service = UMMTimerService::Instance();
    if (m_uTimerId != 0)
    {
        service->KillEvent(m_uTimerId);
        m_uTimerId = 0;
    }
    if (m_bResolutionRaised)
    {
        service->EndPeriod(m_uRaisedResolution);
        m_bResolutionRaised = false;
    }
    if (service->BeginPeriod(m_uResolution) != UMMTimerService::NoError)
        return false;
    m_bResolutionRaised = true;
    m_uRaisedResolution = m_uResolution;
    m_uTimerId = service->SetEvent(m_uPeriod, m_uResolution, m_pCallback, reinterpret_cast<uintptr_t>(user));
    return m_uTimerId != 0;
}

bool CMMTimer::StopTimer()
{
    UMMTimerService* service = UMMTimerService::Instance();
    uint32_t result = UMMTimerService::NoError;
    if (m_uTimerId != 0)
    {
        result = service->KillEvent(m_uTimerId);
        m_uTimerId = 0;
    }
    if (m_bResolutionRaised)
    {
        result = service->EndPeriod(m_uRaisedResolution);
        m_bResolutionRaised = false;
    }
    return result == UMMTimerService::NoError;
}

void CMMTimer::KillTimer()
{
    if (!m_bResolutionRaised)
        return;
    UMMTimerService* service = UMMTimerService::Instance();
    if (m_uTimerId != 0)
    {
        service->KillEvent(m_uTimerId);
        m_uTimerId = 0;
    }
    service->EndPeriod(m_uRaisedResolution);
    m_bResolutionRaised = false;
}
