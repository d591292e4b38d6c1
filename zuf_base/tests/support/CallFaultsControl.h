#pragma once

// The control of the call-by-call fault layer (callfaults/CallFaultsPreload.c)
// from inside a process that runs under it: a test host or a test program
// started with CallFaults::PreloadVariable(). The layer is found by name
// (dlsym), so that a program linked with this header runs as before without
// it; every call then answers "not loaded".

#include <dlfcn.h>

#include <cstddef>
#include <string>

namespace call_faults
{
class Control
{
public:
    // Whether the layer is preloaded into this process.
    static bool Loaded() { return Find<int (*)()>("zuf_call_faults_loaded") != nullptr; }

    // Arms `family` with `error`: the `nth` call of the family counted on the
    // threads `threads` (comma-separated names, "name*" a prefix, empty every
    // thread) fails. False when the layer is missing or knows no call of the
    // family that gives the errno.
    static bool Arm(const std::string& family, int error, long nth, const std::string& threads)
    {
        const auto arm = Find<int (*)(const char*, int, long, const char*)>("zuf_call_faults_arm");
        return arm != nullptr && arm(family.c_str(), error, nth, threads.c_str()) == 1;
    }

    // Ends the count; the calls counted since Arm (-1 without the layer).
    static long Disarm()
    {
        const auto disarm = Find<long (*)()>("zuf_call_faults_disarm");
        return disarm != nullptr ? disarm() : -1;
    }

    static long Counted()
    {
        const auto counted = Find<long (*)()>("zuf_call_faults_counted");
        return counted != nullptr ? counted() : -1;
    }

    // Whether the armed call was reached and failed.
    static bool Failed()
    {
        const auto failed = Find<int (*)()>("zuf_call_faults_failed");
        return failed != nullptr && failed() == 1;
    }

    // The failed call: its point, thread and stack ("<object>+0x<offset>" a
    // line); "none" when no call failed.
    static std::string Report()
    {
        const auto report = Find<std::size_t (*)(char*, std::size_t)>("zuf_call_faults_report");
        if (report == nullptr)
            return "the call fault layer is not loaded";
        std::string text(16384, '\0');
        text.resize(report(text.data(), text.size()));
        return text;
    }

    // The layer's decision for the base library's resource seam
    // (UResourceFaults::DecideForTests); null without the layer.
    using SeamDecider = bool (*)(const char*);
    static SeamDecider Seam() { return Find<SeamDecider>("zuf_call_faults_seam"); }

    // The calls of this thread are not counted for the scope: a test host's
    // own protocol lines, a test's own reading of what a run left.
    class Exempt
    {
    public:
        Exempt() { Tell(1); }
        ~Exempt() { Tell(0); }
        Exempt(const Exempt&) = delete;
        Exempt& operator=(const Exempt&) = delete;

    private:
        static void Tell(int enter)
        {
            static const auto exempt = Find<void (*)(int)>("zuf_call_faults_exempt");
            if (exempt != nullptr)
                exempt(enter);
        }
    };

private:
    template <class Function>
    static Function Find(const char* name)
    {
        return reinterpret_cast<Function>(::dlsym(RTLD_DEFAULT, name));
    }
};
} // namespace call_faults
