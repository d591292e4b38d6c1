#pragma once

// The call-by-call fault tests' loop, as SQLite's I/O-error and
// out-of-memory tests run theirs: a path (a receive, a filing, a start's
// recovery, an import, an opening) is run once for each N = 1, 2, ... with
// the Nth call of one family failed with one errno, until a run completes
// without reaching call N. After each run the test checks what the path
// left and reports every fault it finds as one line: the path, the family
// and errno, N, where the failed call was made and what went wrong, and how
// to run just that case again.
//
// The calls fail through libfiu's POSIX preload and the project's layer over
// it (callfaults/CallFaultsPreload.c, controlled through
// CallFaultsControl.h), preloaded into the process that runs the path.
//
// The environment:
//   ZUF_CALL_FAULTS=all      every errno of each family, not only the first
//   ZUF_CALL_FAULTS_ONLY=<path>:<family>:<ERRNO>:<n>
//                            runs that one case only (the line of a fault
//                            names it), with the failed call's whole stack
//   ZUF_CALL_FAULTS_FINDINGS=<file>
//                            appends every fault's line to the file as well

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace call_faults
{
// A run never reaching its call this far fails the test: a path that made
// this many calls of one family would not be one run of it.
constexpr long kMostCalls = 3000;

struct Family
{
    const char* name;
    // The errnos its calls can give; the first is the one of the default run.
    std::vector<int> errors;
};

inline const std::vector<Family>& Families()
{
    static const std::vector<Family> families = {
        {"open", {EMFILE, EIO, ENOSPC, ENOMEM, EACCES, EAGAIN}},
        {"read", {EIO, EAGAIN, ENOMEM}},
        {"write", {ENOSPC, EIO, EAGAIN}},
        {"sync", {EIO, ENOSPC}},
        {"rename", {EIO, ENOSPC, ENOMEM, EACCES}},
        {"listing", {EIO, ENOMEM, EMFILE, EACCES}},
        {"stat", {EIO, ENOMEM, EACCES}},
        {"mmap", {ENOMEM, EAGAIN, EACCES}},
        {"allocation", {ENOMEM}},
        {"thread", {EAGAIN}},
        {"spawn", {EAGAIN, ENOMEM, EACCES, EMFILE, EIO}},
        {"accept", {ENOMEM, EMFILE, EAGAIN}},
    };
    return families;
}

inline std::vector<std::string> FamilyNames()
{
    std::vector<std::string> names;
    for (const Family& family : Families())
        names.push_back(family.name);
    return names;
}

inline std::string ErrnoName(int error)
{
    switch (error)
    {
    case EIO: return "EIO";
    case ENOSPC: return "ENOSPC";
    case ENOMEM: return "ENOMEM";
    case EMFILE: return "EMFILE";
    case EACCES: return "EACCES";
    case EAGAIN: return "EAGAIN";
    default: return std::to_string(error);
    }
}

inline int ErrnoOf(const std::string& name)
{
    for (const int error : {EIO, ENOSPC, ENOMEM, EMFILE, EACCES, EAGAIN})
        if (ErrnoName(error) == name)
            return error;
    return 0;
}

// "<tid> <state>," of the threads of process `pid` whose names `wanted`
// takes (every thread where it is empty), then of every process it started
// and theirs, each with its threads: what a path's work does at one look. A
// path may wait on a program it started (a decoder) while its own threads
// all sleep.
inline std::string ThreadStatesOf(pid_t pid, const std::function<bool(const std::string&)>& wanted = {})
{
    const auto read = [](const std::string& path) {
        std::ifstream in(path);
        std::stringstream bytes;
        bytes << in.rdbuf();
        return bytes.str();
    };
    std::string states;
    std::vector<pid_t> processes{pid};
    for (std::size_t p = 0; p < processes.size() && p < 256; ++p)
    {
        const std::string tasks = "/proc/" + std::to_string(processes[p]) + "/task";
        std::vector<std::string> tids;
        std::error_code error;
        for (std::filesystem::directory_iterator it(tasks, error), end; !error && it != end; it.increment(error))
            tids.push_back(it->path().filename().string());
        std::sort(tids.begin(), tids.end());
        for (const std::string& tid : tids)
        {
            const std::string task = tasks + "/" + tid;
            std::istringstream children(read(task + "/children"));
            for (pid_t child = 0; children >> child;)
                processes.push_back(child);
            if (p == 0 && wanted && !wanted(read(task + "/comm")))
                continue;
            const std::string stat = read(task + "/stat");
            const std::size_t close = stat.rfind(')');
            if (close != std::string::npos && close + 2 < stat.size())
                states += tid + " " + stat.substr(close + 2, 1) + ",";
        }
    }
    return states;
}

// Whether a look of ThreadStatesOf shows work going on: a thread that runs
// or waits to (R), or waits on the disk (D), as an fsync on a busy machine
// does.
inline bool Working(const std::string& states)
{
    return states.find(" R,") != std::string::npos || states.find(" D,") != std::string::npos;
}

// The system's words for the errno, as a cause that travels must say them.
inline std::string SystemWords(int error)
{
    return std::strerror(error);
}

// Whether a text names the cause of a failed call of the family: the
// system's words for the errno; for a call SQLite made (`site`, the failed
// call's report), SQLite's own words for it, which is all it gives; for the
// resource seam's tries (memory, a process or a thread not had, as the
// place stands for), the words of the shortage.
inline bool NamesTheCause(const std::string& text, const std::string& family, int error,
                          const std::string& site = "")
{
    if (text.find(SystemWords(error)) != std::string::npos)
        return true;
    if (site.find("libsqlite3") != std::string::npos)
    {
        const char* sqlite = error == ENOSPC   ? "database or disk is full"
                             : error == ENOMEM ? "out of memory"
                             : error == EIO    ? "disk I/O error"
                                               : "unable to open database file";
        if (text.find(sqlite) != std::string::npos)
            return true;
    }
    if (family != "allocation")
        return false;
    for (const char* words : {"memory", "bad_alloc", "Resource temporarily unavailable", "no thread"})
        if (text.find(words) != std::string::npos)
            return true;
    return false;
}

// The one case ZUF_CALL_FAULTS_ONLY names, if any.
struct OneCase
{
    bool set = false;
    std::string path, family;
    int error = 0;
    long nth = 0;
};

inline OneCase OnlyCase()
{
    OneCase only;
    const char* text = std::getenv("ZUF_CALL_FAULTS_ONLY");
    if (text == nullptr || *text == '\0')
        return only;
    std::vector<std::string> parts;
    std::stringstream in(text);
    for (std::string part; std::getline(in, part, ':');)
        parts.push_back(part);
    if (parts.size() != 4)
        return only;
    only.set = true;
    only.path = parts[0];
    only.family = parts[1];
    only.error = ErrnoOf(parts[2]);
    only.nth = std::atol(parts[3].c_str());
    return only;
}

// The errnos a run of this family fails its calls with.
inline std::vector<int> ErrorsToRun(const std::string& family)
{
    const char* mode = std::getenv("ZUF_CALL_FAULTS");
    const bool all = mode != nullptr && std::string(mode) == "all";
    for (const Family& known : Families())
        if (family == known.name)
            return all ? known.errors : std::vector<int>{known.errors.front()};
    return {};
}

// "NAME=value" that starts a program under the layer.
inline std::string PreloadVariable()
{
    return std::string("LD_PRELOAD=") + ZUF_CALL_FAULTS_PRELOAD;
}

// The names one run of addr2line gives the offsets of one object, in their
// order: the function and "<file>:<line>" each.
inline std::vector<std::pair<std::string, std::string>> Addr2LineRun(const std::string& object,
                                                                     const std::vector<std::string>& offsets)
{
    std::vector<std::pair<std::string, std::string>> names(offsets.size(), {"?", "?"});
    const std::string out =
        std::string(::testing::TempDir()) + "call_faults_addr2line." + std::to_string(::getpid());
    std::string command = "addr2line -f -C -e '" + object + "'";
    for (const std::string& offset : offsets)
        command += " " + offset;
    command += " > '" + out + "' 2>/dev/null";
    if (std::system(command.c_str()) == 0)
    {
        std::ifstream result(out);
        for (auto& [function, place] : names)
        {
            std::getline(result, function);
            std::getline(result, place);
        }
    }
    std::remove(out.c_str());
    return names;
}

// The same, each frame named once a process: addr2line reads an object's
// debug information at each start, seconds for a test program.
inline std::vector<std::pair<std::string, std::string>> Addr2Line(const std::string& object,
                                                                  const std::vector<std::string>& offsets)
{
    static std::map<std::string, std::pair<std::string, std::string>> named;
    std::vector<std::string> unnamed;
    for (const std::string& offset : offsets)
        if (named.count(object + "+" + offset) == 0)
            unnamed.push_back(offset);
    if (!unnamed.empty())
    {
        const auto found = Addr2LineRun(object, unnamed);
        for (std::size_t i = 0; i < unnamed.size(); ++i)
            named[object + "+" + unnamed[i]] = found[i];
    }
    std::vector<std::pair<std::string, std::string>> names;
    for (const std::string& offset : offsets)
        names.push_back(named[object + "+" + offset]);
    return names;
}

// The stack of a failed call (CallFaultsControl::Report) with each frame
// named by addr2line, without the frames of the fault layers, the
// sanitizer's interceptors and the standard library's thread starts:
// "<function> (<file>:<line>)" a line, up to `frames` of them.
inline std::string NamedStack(const std::string& report, std::size_t frames = 8)
{
    std::istringstream in(report);
    std::string first;
    std::getline(in, first);
    std::vector<std::pair<std::string, std::string>> stack;
    std::map<std::string, std::vector<std::string>> offsets;
    for (std::string line; std::getline(in, line);)
    {
        const std::size_t plus = line.rfind("+0x");
        if (plus == std::string::npos)
            continue;
        const std::string object = line.substr(0, plus);
        if (object.find("fiu") != std::string::npos || object.find("zuf_call_faults") != std::string::npos)
            continue;
        stack.emplace_back(object, line.substr(plus + 1));
        offsets[object].push_back(line.substr(plus + 1));
    }
    std::map<std::string, std::vector<std::pair<std::string, std::string>>> names;
    for (const auto& [object, its] : offsets)
        names[object] = Addr2Line(object, its);
    std::map<std::string, std::size_t> used;
    std::string named = first + "\n";
    std::size_t kept = 0;
    for (const auto& [object, offset] : stack)
    {
        auto [function, place] = names[object][used[object]++];
        if (kept == frames || function.find("__interceptor_") == 0 || function.find("___interceptor_") == 0 ||
            function.find("__sanitizer") == 0)
            continue;
        // The standard library's own frames (a thread's start, an invoke)
        // say nothing of the path.
        if (function.find("std::") == 0 || function.find("void std::") == 0 || function.find("start_thread") == 0 ||
            function.find("clone") == 0)
            continue;
        const std::size_t slash = object.rfind('/');
        if (function == "??" || function == "?")
            function = object.substr(slash == std::string::npos ? 0 : slash + 1) + "+" + offset;
        else
        {
            // Without its parameters (after a leading anonymous namespace).
            const std::string anonymous = "(anonymous namespace)::";
            const std::size_t from = function.rfind(anonymous, 0) == 0 ? anonymous.size() : 0;
            if (const std::size_t open = function.find('(', from); open != std::string::npos)
                function.erase(open);
        }
        const std::size_t source = place.rfind('/');
        named += "    " + function + " (" + (source == std::string::npos ? place : place.substr(source + 1)) + ")\n";
        ++kept;
    }
    return named;
}

// What one run of the path found. `counted` is the number of calls of the
// family the run made (fewer than N: the loop is over); `faults` what went
// wrong after it, each in a line of its own.
struct RunOutcome
{
    long counted = -1;
    bool failedCall = false;
    // Where the failed call was made (CallFaultsControl::Report; the loop
    // names its frames when it reports a fault).
    std::string site;
    std::vector<std::string> faults;
};

// Runs `run(n)` for n = 1, 2, ... with the family's nth call failed with
// `error`, until a run counts fewer than n calls, and reports the faults of
// every run as failures of the test, one line each with the case's rerun,
// grouped where the same fault followed from calls of the same place.
class Loop
{
public:
    Loop(std::string path, std::string family, int error)
        : m_Path(std::move(path)), m_Family(std::move(family)), m_Error(error)
    {
    }

    // The loop's runs; false when a run could not be made at all (the test
    // stops).
    void Run(const std::function<RunOutcome(long nth)>& run)
    {
        const OneCase only = OnlyCase();
        if (only.set && (only.path != m_Path || only.family != m_Family || only.error != m_Error))
            return;
        for (long nth = only.set ? only.nth : 1;; ++nth)
        {
            SCOPED_TRACE(Case(nth));
            RunOutcome outcome = run(nth);
            if (outcome.counted < 0)
            {
                ADD_FAILURE() << Case(nth) << ": the run could not be made; " << Join(outcome.faults);
                return;
            }
            ++m_Runs;
            const std::string site =
                outcome.failedCall && (only.set || !outcome.faults.empty()) ? NamedStack(outcome.site) : "";
            if (only.set)
                std::printf("%s: %ld calls counted; the failed one: %s\n", Case(nth).c_str(), outcome.counted,
                            site.c_str());
            for (const std::string& fault : outcome.faults)
                Record(nth, site, fault);
            if (outcome.counted < nth || only.set)
                break;
            if (nth >= kMostCalls)
            {
                ADD_FAILURE() << Case(nth) << ": the path never ended its calls of the family";
                break;
            }
        }
        Report();
    }

    long Runs() const { return m_Runs; }

    std::string Case(long nth) const
    {
        return m_Path + ":" + m_Family + ":" + ErrnoName(m_Error) + ":" + std::to_string(nth);
    }

private:
    struct Group
    {
        std::vector<long> calls;
        std::string site;
    };

    static std::string Join(const std::vector<std::string>& lines)
    {
        std::string all;
        for (const std::string& line : lines)
            all += (all.empty() ? "" : "; ") + line;
        return all;
    }

    void Record(long nth, const std::string& site, const std::string& fault)
    {
        // The same fault after calls of the same place is one finding: the
        // failed point and its first frame, not the thread's number.
        std::string place = site.substr(0, site.find("\n", site.find("\n") + 1));
        const std::size_t tid = place.find(" (");
        if (tid != std::string::npos && place.find(')', tid) != std::string::npos)
            place.erase(tid, place.find(')', tid) + 1 - tid);
        Group& group = m_Groups[fault.substr(0, fault.find(": ")) + "\n" + place];
        if (group.calls.empty())
            group.site = site;
        group.calls.push_back(nth);
        std::ostringstream line;
        line << Case(nth) << ": " << fault;
        m_Lines.push_back(line.str() + "\n  the failed call: " + site);
    }

    void Report()
    {
        const char* findings = std::getenv("ZUF_CALL_FAULTS_FINDINGS");
        for (const auto& [key, group] : m_Groups)
        {
            std::string calls;
            for (const long n : group.calls)
                calls += (calls.empty() ? "" : ",") + std::to_string(n);
            std::ostringstream text;
            text << m_Path << " " << m_Family << " " << ErrnoName(m_Error) << " call(s) " << calls << ": "
                 << key.substr(0, key.find('\n')) << "\n  the failed call (first of them): " << group.site
                 << "  run just it again: ZUF_CALL_FAULTS_ONLY=" << Case(group.calls.front());
            ADD_FAILURE() << text.str();
            if (findings != nullptr && *findings != '\0')
            {
                std::ofstream out(findings, std::ios::app);
                out << text.str() << "\n\n";
            }
        }
        if (!m_Lines.empty() && std::getenv("ZUF_CALL_FAULTS_ONLY") != nullptr)
            for (const std::string& line : m_Lines)
                std::printf("%s\n", line.c_str());
    }

    std::string m_Path, m_Family;
    int m_Error;
    long m_Runs = 0;
    std::map<std::string, Group> m_Groups;
    std::vector<std::string> m_Lines;
};
} // namespace call_faults
