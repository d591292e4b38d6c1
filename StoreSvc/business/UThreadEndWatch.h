#pragma once

#include <future>
#include <mutex>
#include <thread>

// Tells the owner of a QThread when that thread has ended for good. Qt runs
// its threads detached: QThread::wait returns once run has left and the
// finished signal is out, while the thread still runs the C library's
// per-thread clean-up, in which Qt lets go of the thread's own data. A
// process that ends (or a library that is unloaded) in that gap loses the
// data and may still run the thread's clean-up code; the owner waits here
// after QThread::wait.
//
// The thread calls Arm first thing in run; WaitForEnd returns once the
// thread's clean-up has passed Qt's (at once when nothing is armed, and on
// the watched thread itself, which cannot wait for its own end).
class UThreadEndWatch
{
public:
    UThreadEndWatch() = default;
    UThreadEndWatch(const UThreadEndWatch&) = delete;
    UThreadEndWatch& operator=(const UThreadEndWatch&) = delete;

    // On the watched thread: its end is reported from now on.
    void Arm();
    void WaitForEnd();

private:
    std::mutex m_Lock;
    std::future<void> m_Ended;
    std::thread::id m_Watched;
};
