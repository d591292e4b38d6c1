#pragma once

#include <cstring>
#include <string>

// The first call the machine refused while a file was read (a read meeting
// EIO, memory not had): the call's name and its errno. Such a failure says
// nothing of the file's bytes, and a later read may not meet it.
struct DcmCallFailure
{
    // The call as a log line names it ("pread", "open", "inflate").
    const char* call = nullptr;
    int error = 0;

    bool Failed() const { return call != nullptr; }
    // Keeps the first failure: what failed after it followed from it.
    void Note(const char* failedCall, int failedError)
    {
        if (Failed())
            return;
        call = failedCall;
        error = failedError;
    }
    // "pread: Input/output error"; empty when nothing failed.
    std::string Words() const
    {
        if (!Failed())
            return std::string();
        const char* words = ::strerrordesc_np(error);
        return std::string(call) + ": " + (words != nullptr ? words : "error " + std::to_string(error));
    }
};
