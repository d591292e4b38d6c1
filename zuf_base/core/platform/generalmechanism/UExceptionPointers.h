#pragma once

#include <csignal>
#include <ucontext.h>

// What the fatal path knows of a fault: the signal, what the kernel said of
// it and the failing thread's registers. Handed around as an opaque
// `const void*`, so that headers used everywhere need no signal headers.
struct UExceptionPointers
{
    int signal;
    const siginfo_t* info;
    const ucontext_t* context;
};
