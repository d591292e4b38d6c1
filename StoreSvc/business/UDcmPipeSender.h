#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>

struct UMessage;

// Posts records into the pipe to the main task for the DICOM side's
// notifies, which run on the DICOM library's threads. When all 80 slots are
// in use a record is not dropped: the sender waits for a free slot, and gives
// up only once it is stopped (the DICOM manager is being taken down) or the
// caller's own give-up test says the record is no longer needed.
class UDcmPipeSender
{
public:
    // How long a waiting sender sleeps before it tries the pipe again.
    static constexpr std::chrono::milliseconds kRetryInterval{1};

    // True once the record is in the pipe; false when there is no pipe or
    // the sender gave up.
    bool Send(const UMessage& record, const std::function<bool()>& giveUp = {});
    // Every waiting and later Send that finds the pipe full gives up.
    void Stop();
    bool IsStopped() const;
    // Waiting senders look at their give-up tests now.
    void Wake();

private:
    mutable std::mutex m_Lock;
    std::condition_variable m_Wake;
    bool m_bStopped = false;
};
