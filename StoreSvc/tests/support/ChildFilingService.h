#pragma once

// The service's import queue and filing worker in a kill test's child,
// counting what it files (filed_count). Never taken down: the child is
// killed, or ends with _exit.

#include "FiledCount.h"
#include "UDcmImportQueue.h"
#include "UPatientArchiveToolForDcmThread.h"

namespace store_test
{
struct ChildFilingService
{
    ChildFilingService()
    {
        filed_count::Reset();
        queue.SetLocalDbAddedNotify(&filed_count::Filed);
        worker = new UPatientArchiveToolForDcmThread(&queue);
        worker->start();
    }
    UDcmImportQueue queue;
    UPatientArchiveToolForDcmThread* worker = nullptr;
};
} // namespace store_test
