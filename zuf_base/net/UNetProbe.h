#pragma once

#include "UMutexLock.h"
#include "UNormalTask.h"
#include "UUdpSocket.h"
#include "ZufBaseExport.h"

#include <atomic>
#include <cstdint>
#include <list>
#include <memory>
#include <string>

class UProbeAdapterSource;
class UString;

// One answer to a discovery probe.
struct ZUF_BASE_EXPORT UProbeData
{
    static constexpr uint32_t kMaxData = 1024;

    UProbeData() = default;
    UProbeData(const UProbeData& other) = default;
    // Copies the valid bytes of data only, then the other fields.
    UProbeData& operator=(const UProbeData& other);

    uint8_t data[kMaxData] = {};
    uint32_t length = 0;
    std::string address; // the sender, dotted IPv4
    int32_t reserved = 0;
};

// The asking side of discovery: when run, sends the caller's datagram from
// every connected adapter to the limited broadcast address on the given
// port and gathers the answers, one record per answering address, in the
// order they first came. Each pass from an adapter lasts until 3 s pass
// without an answer, or until Exit.
//
// The answer list is read between LockProbeData and UnLockProbeData. The
// run happens on a pool thread (TaskProc).
class ZUF_BASE_EXPORT UNetProbe : public UNormalTask
{
public:
    // A negative notice message posts nothing.
    UNetProbe(const uint8_t* message, uint32_t length, uint32_t port, int32_t noticeMessage);
    ~UNetProbe() override;
    UNetProbe(const UNetProbe&) = delete;
    UNetProbe& operator=(const UNetProbe&) = delete;

    // Clears the answers and starts a run.
    void Excute() override;
    // Interrupts the pass in progress and waits for the run to end.
    void Exit() override;
    // Lets the run end by itself, then closes.
    void WaitForFinish();

    std::list<UProbeData>& LockProbeData();
    void UnLockProbeData();

    // Where the adapters come from (not owned; null: the machine's).
    void SetAdapterSource(UProbeAdapterSource* source);

protected:
    void Broadcast(const char* localAddress);
    void Broadcast(const UString& localAddress);
    void PushData(const UProbeData& data);
    void TaskProc() override;

    std::unique_ptr<uint8_t[]> m_pMessage;
    uint32_t m_nMessageLength = 0;
    uint32_t m_nPort = 0;
    int32_t m_nNoticeMessage = -1;
    UMutexLock m_Lock;
    std::list<UProbeData> m_Answers;
    // Written by the caller's thread, read by the pool thread between waits.
    std::atomic<bool> m_bExit{false};
    UUdpSocket m_Socket;
    std::atomic<UProbeAdapterSource*> m_pAdapterSource{nullptr};
};
