#pragma once

#include <semaphore.h>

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
// the watched thread itself, which cannot wait for its own end). A thread
// armed again (a new run) first waits for the end of the run before.
class UThreadEndWatch
{
public:
    UThreadEndWatch();
    // The owner has waited for the end of every run it started.
    ~UThreadEndWatch();
    UThreadEndWatch(const UThreadEndWatch&) = delete;
    UThreadEndWatch& operator=(const UThreadEndWatch&) = delete;

    // On the watched thread: its end is reported from now on.
    void Arm();
    void WaitForEnd();

private:
    std::mutex m_Lock;
    sem_t m_Ended;
    bool m_bArmed = false;
    std::thread::id m_Watched;
};
