#pragma once

#include <pulse/pulseaudio.h>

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
    explicit SoundLoopLock(pa_threaded_mainloop* loop) : m_Loop(loop) { pa_threaded_mainloop_lock(m_Loop); }
    ~SoundLoopLock() { pa_threaded_mainloop_unlock(m_Loop); }
    SoundLoopLock(const SoundLoopLock&) = delete;
    SoundLoopLock& operator=(const SoundLoopLock&) = delete;

private:
    pa_threaded_mainloop* m_Loop;
};
