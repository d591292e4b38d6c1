#include "USynSurfaceUnitThread.h"

#include "UAbstractSynUnitForMove.h"
#include "USemaphore.h"
#include "UThreadFunctionInfo.h"

#include <algorithm>

USynSurfaceUnitThread::USynSurfaceUnitThread(UAbstractSynUnitForMove* unit) : m_pUnit(unit) {}

USynSurfaceUnitThread::~USynSurfaceUnitThread()
{
    m_bStop = true;
    if (m_pUnit != nullptr)
        m_pUnit->GetSemaphore().Release();
    End();
}

int USynSurfaceUnitThread::Run()
{
    UThreadFunctionInfo::Instance()->PutInfo(UThread::GetCurrentThreadId(), "USynSurfaceUnitThread");
    if (m_pUnit == nullptr)
        return 0;
    while (true)
    {
        m_pUnit->GetSemaphore().Wait();
        if (m_bStop)
            break;
        while (m_bRunning && !m_bStop)
        {
            m_pUnit->Synchronize();
            UThread::Sleep(static_cast<unsigned>(std::max(m_nPeriod.load() - 4, 1)));
        }
    }
    return 0;
}
