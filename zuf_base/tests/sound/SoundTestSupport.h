#pragma once

// Helpers of the tests that play into and record from the private sound
// server: a test signal, what `pactl` says, modules loaded for a scope, and
// the failed checks of a scope.

#include "RunProgram.h"
#include "UException.h"

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace sound_test
{
// Records the conditions of failed checks for the scope, and suppresses
// their reports.
class ScopedAssertRecord
{
public:
    ScopedAssertRecord()
    {
        s_Conditions.clear();
        UException().SetAssertHook(&Hook);
    }
    ~ScopedAssertRecord() { UException().SetAssertHook(nullptr); }
    ScopedAssertRecord(const ScopedAssertRecord&) = delete;
    ScopedAssertRecord& operator=(const ScopedAssertRecord&) = delete;
    const std::vector<std::string>& Conditions() const { return s_Conditions; }

private:
    static bool Hook(const char* condition, const char*, const char*, int)
    {
        s_Conditions.push_back(condition ? condition : "");
        return false;
    }
    static inline std::vector<std::string> s_Conditions;
};

// 16-bit stereo frames, none of them silent, so the start of the sound is
// found in a recording that begins with silence.
inline std::vector<uint8_t> TestPcm(size_t frames)
{
    std::vector<uint8_t> pcm(frames * 4);
    for (size_t i = 0; i < frames; ++i)
    {
        const int16_t left = static_cast<int16_t>(1 + (i * 37) % 20000);
        const int16_t right = static_cast<int16_t>(-1 - static_cast<int>((i * 53) % 20000));
        std::memcpy(&pcm[i * 4], &left, 2);
        std::memcpy(&pcm[i * 4 + 2], &right, 2);
    }
    return pcm;
}

// Byte offset of the first frame that is not silent, or npos.
inline size_t FirstSound(const std::vector<uint8_t>& pcm, size_t from = 0)
{
    for (size_t i = from; i + 4 <= pcm.size(); i += 4)
        if (pcm[i] || pcm[i + 1] || pcm[i + 2] || pcm[i + 3])
            return i;
    return std::string::npos;
}

// What `pactl` prints for these arguments, or "pactl failed".
inline std::string Pactl(const std::vector<std::string>& args)
{
    std::vector<std::string> all = {"pactl"};
    all.insert(all.end(), args.begin(), args.end());
    std::string out;
    if (RunProgram(all, out) != 0)
        return "pactl failed";
    return out;
}

// One playing sink input's line of `pactl list sink-inputs` that starts with `field`.
inline std::string SinkInputField(const std::string& field)
{
    const std::string out = Pactl({"list", "sink-inputs"});
    size_t at = out.find("\t" + field);
    if (at == std::string::npos)
        return "no " + field + " in: " + out;
    const size_t end = out.find('\n', at);
    return out.substr(at, end - at);
}

// The way pactl shows a volume of `percent` percent.
inline std::string PercentText(int percent)
{
    std::string digits = std::to_string(percent);
    return "/ " + std::string(3 - digits.size(), ' ') + digits + "% /";
}

// A module of the server for the scope.
class ScopedPulseModule
{
public:
    explicit ScopedPulseModule(const std::vector<std::string>& args)
    {
        std::vector<std::string> all = {"load-module"};
        all.insert(all.end(), args.begin(), args.end());
        const std::string out = Pactl(all);
        m_Index = out == "pactl failed" ? std::string() : out.substr(0, out.find('\n'));
    }
    ~ScopedPulseModule()
    {
        if (!m_Index.empty())
            Pactl({"unload-module", m_Index});
    }
    ScopedPulseModule(const ScopedPulseModule&) = delete;
    ScopedPulseModule& operator=(const ScopedPulseModule&) = delete;
    bool Loaded() const { return !m_Index.empty(); }

private:
    std::string m_Index;
};
} // namespace sound_test
