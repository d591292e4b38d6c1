#pragma once

#include "UNetServerBase.h"

class UResPonseThread;

// A server with a fixed pool of response threads, one accepted connection
// per thread. A connection that finds every thread busy is handed to
// ResponseBusy and closed. A concrete server calls Stop in its own
// destructor, since its handlers run on other threads until then.
class ZUF_BASE_EXPORT UNetServerParallel : public UNetServerBase
{
public:
    explicit UNetServerParallel(int poolSize = 1);
    ~UNetServerParallel() override;

protected:
    void StartListen() override;
    // The first free slot, reclaiming a finished thread; -1 when all busy.
    int GetAvailableThread();

private:
    void ShutDownPool();

    int32_t m_nPoolSize;
    // Touched only by the listen thread.
    UResPonseThread** m_ppPool = nullptr;
};
