#pragma once

#include "UThread.h"
#include "ZufBaseExport.h"

#include <cstdint>

template <class T>
class UThreadData;

// Runs the metrics saves off the caller's thread: each save request makes
// the thread run the save helper's key and machine saves once, in order.
// Its owner starts it through UThread::Start; destroying it stops it before
// any save still waiting.
class ZUF_BASE_EXPORT UMetricsDBSaveThread : public UThread
{
public:
    static constexpr int32_t SAVE_REQUEST = 1;
    static constexpr int32_t STOP_REQUEST = 0;

    UMetricsDBSaveThread();
    ~UMetricsDBSaveThread() override;

    // Queues a request from any thread: SAVE_REQUEST saves, any other code
    // ends the thread when it is reached.
    void Response(int32_t request);

protected:
    int Run() override;

private:
    friend class UMetricsDBSaveThreadTestAccess;

    UThreadData<int32_t>* m_pRequests;
};
