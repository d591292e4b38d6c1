#pragma once

// The dump of a failing process, written by the thread that failed: a
// backtrace taken elsewhere would not show its stack. The file holds the
// error text, the backtrace of the calling thread (through the signal frame
// into the faulting code) and the process's memory map, which turns the
// backtrace's addresses into places in the loaded files. Only plain system
// calls, so it works inside a fault handler. Internal to the library.
class UCrashDump
{
public:
    enum class Result
    {
        Written,
        CannotCreate,
        CannotWrite,
    };

    // Creates (or replaces) the file at path.
    static Result Write(const char* path, const char* errorText);
    // Loads what the backtrace needs on its first use, so that the first
    // dump inside a fault handler allocates nothing.
    static void Prepare();

    UCrashDump() = delete;
};
