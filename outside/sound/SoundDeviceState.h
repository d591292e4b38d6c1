#pragma once

#include "PulseLibrary.h"

// The connection behind a SoundDevice. Every call into the client library
// and every field the server's callbacks touch is used under the main
// loop's lock; callbacks run on the loop's own thread with it held.
struct SoundDeviceState
{
    pa_threaded_mainloop* loop = nullptr;
    pa_context* context = nullptr;
};

// Holds the main loop's lock for a scope.
class SoundLoopLock
{
public:
    explicit SoundLoopLock(pa_threaded_mainloop* loop) : m_Loop(loop) { Pulse().pa_threaded_mainloop_lock(m_Loop); }
    ~SoundLoopLock() { Pulse().pa_threaded_mainloop_unlock(m_Loop); }
    SoundLoopLock(const SoundLoopLock&) = delete;
    SoundLoopLock& operator=(const SoundLoopLock&) = delete;

private:
    pa_threaded_mainloop* m_Loop;
};

// Waits (lock held) until the server has carried out the request, so that a
// change is in effect once the call returns; false when it never got there.
// Requests signal the loop when done (SoundSignalLoop and the like).
inline bool SoundFinish(pa_threaded_mainloop* loop, pa_operation* op)
{
    if (!op)
        return false;
    while (Pulse().pa_operation_get_state(op) == PA_OPERATION_RUNNING)
        Pulse().pa_threaded_mainloop_wait(loop);
    const bool done = Pulse().pa_operation_get_state(op) == PA_OPERATION_DONE;
    Pulse().pa_operation_unref(op);
    return done;
}

// The completion callback of requests that answer success or failure; the
// user data is the loop. The answer lands in the operation's state only, so
// callers that need it pass their own callback.
inline void SoundSignalLoop(pa_context*, int, void* loop)
{
    Pulse().pa_threaded_mainloop_signal(static_cast<pa_threaded_mainloop*>(loop), 0);
}

// Waits (lock held) until a connected stream is ready to carry data; false
// when the server refused or dropped it. The stream's state callback signals
// the loop.
inline bool SoundWaitStreamReady(pa_threaded_mainloop* loop, pa_stream* stream)
{
    for (;;)
    {
        const pa_stream_state_t state = Pulse().pa_stream_get_state(stream);
        if (state == PA_STREAM_READY)
            return true;
        if (!PA_STREAM_IS_GOOD(state))
            return false;
        Pulse().pa_threaded_mainloop_wait(loop);
    }
}
