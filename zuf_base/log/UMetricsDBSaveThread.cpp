#include "UMetricsDBSaveThread.h"

#include "ULogDBSaveHelperBace.h"
#include "UMetricsManager.h"
#include "UThreadData.h"

UMetricsDBSaveThread::UMetricsDBSaveThread() : m_pRequests(new UThreadData<int32_t>) {}

UMetricsDBSaveThread::~UMetricsDBSaveThread()
{
    // The stop goes before the saves still waiting: the owner is going
    // away, and the manager's own last save covers what they would write.
    m_pRequests->Put(STOP_REQUEST, true);
    End();
    delete m_pRequests;
}

void UMetricsDBSaveThread::Response(int32_t request)
{
    m_pRequests->Put(request);
}

int UMetricsDBSaveThread::Run()
{
    while (m_pRequests->Take(STOP_REQUEST) == SAVE_REQUEST)
    {
        if (ULogDBSaveHelperBace* helper = UMetricsManager::Instance()->GetSaveHelper())
        {
            helper->SaveKeyInfoToDB();
            helper->SaveMachineInfoToDB();
        }
    }
    return 0;
}
