/*
 * Loads the storage library with dlopen, checks that its functions resolve, and then turns command
 * lines into calls: the host's own commands are handled here, the rest go to the protocol object.
 * The fault, clock, decoder and log commands mostly look a C++ function up by its mangled name
 * through the library handle, cast it to a matching pointer type, call it when found and print one
 * "ret" line. The handle is the shared state: Run tests it before each of these commands, and
 * "unload" sets it to null, after which they are answered with an error line.
 */
#include "UStoreSvcHostSession.h"

#include "CallFaultsControl.h"

#include <dlfcn.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <vector>

// The XML library's start-up on the service thread makes OpenSSL initialise
// itself (through its network fetcher); the error state OpenSSL makes for
// that thread during its own initialisation never reaches its thread-exit
// clean-up. Not a leak of the service.
extern "C" __attribute__((visibility("default"), used)) const char* __lsan_default_suppressions()
{
    // LeakSanitizer finds this hook by its fixed name, hence the C linkage and default visibility.
    // A leak is dropped when a function, file or module name in its allocation stack matches the
    // pattern after "leak:".
    return "leak:libcrypto.so\n";
}

// Under ThreadSanitizer: Qt's event dispatcher wakes a thread through a
// glib event descriptor, synchronised by Qt's own futex locks, which the
// sanitizer cannot see; it would report the wake-up racing with the
// thread's end. The descriptor calls glib makes are left out.
extern "C" __attribute__((visibility("default"), used)) const char* __tsan_default_suppressions()
{
    // With called_from_lib the sanitizer ignores intercepted calls made directly from the named
    // library; the same calls made by the host or the service are still checked.
    return "called_from_lib:libglib-2.0.so.0\n";
}

namespace
{
// Has the signature of the protocol's Resolver, so that class needs no knowledge of dlopen; the
// context it passes back is the handle from Load.
void* Lookup(void* handle, const char* name)
{
    return ::dlsym(handle, name);
}

// Whether a file of this name is mapped into the process.
bool Mapped(const std::string& fileName)
{
    // The kernel lists one mapping per line with the file's path at the end, so comparing the tail
    // is enough. For "/libStoreSvc.so" a line ending in "/opt/libStoreSvc.so" matches and one
    // ending in "/opt/libMyStoreSvc.so" does not, thanks to the leading slash.
    std::ifstream maps("/proc/self/maps");
    std::string line;
    // The length test has to come first: the sizes are unsigned, and the subtraction would wrap
    // round for a line shorter than the name.
    while (std::getline(maps, line))
        if (line.size() >= fileName.size() && line.compare(line.size() - fileName.size(), fileName.size(), fileName) == 0)
            return true;
    return false;
}
} // namespace

std::unique_ptr<UStoreSvcHostSession> UStoreSvcHostSession::Load(const char* libraryPath)
{
    if (libraryPath == nullptr)
    {
        UStoreSvcHostProtocol::Emit("load-failed no library path given");
        return nullptr;
    }
    // RTLD_NOW binds the library's functions here, so an unresolved symbol is reported as
    // "load-failed" instead of ending the process at a later call. RTLD_LOCAL keeps its symbols
    // out of the global scope, which is why later lookups go through the handle.
    void* handle = ::dlopen(libraryPath, RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr)
    {
        // dlerror also clears the error it returns, so it is read once, before another dl call.
        UStoreSvcHostProtocol::Emit(std::string("load-failed ") + UStoreSvcHostProtocol::Escape(::dlerror()));
        return nullptr;
    }
    UStoreSvcFunctions functions;
    std::string missing;
    if (!UStoreSvcHostProtocol::Resolve(&Lookup, handle, functions, missing))
    {
        // No session owns the handle yet, so this path closes it itself.
        UStoreSvcHostProtocol::Emit("missing " + missing);
        ::dlclose(handle);
        return nullptr;
    }
    // The constructor is private, so std::make_unique could not call it.
    std::unique_ptr<UStoreSvcHostSession> session(new UStoreSvcHostSession(handle, functions));
    // Printed last, so a test that has read "ready" knows that loading and resolving are over.
    UStoreSvcHostProtocol::Emit("ready " + UStoreSvcHostProtocol::ThisThread());
    return session;
}

UStoreSvcHostSession::UStoreSvcHostSession(void* handle, const UStoreSvcFunctions& functions)
    : m_pHandle(handle), m_Protocol(functions)
{
}

// The library stays loaded until the process ends, as with a host that
// never unloads it.
UStoreSvcHostSession::~UStoreSvcHostSession() = default;

// dlsym on a handle also searches the library's dependencies, so functions of the base library and
// of spdlog are found this way too. A mangled name encodes the parameter types: changing one makes
// the lookup give null, and the command answers 0 or -1. The return type is not encoded for these
// functions, so each caller's cast has to be kept in step by hand.
void* UStoreSvcHostSession::Seam(const char* name) const
{
    return m_pHandle != nullptr ? ::dlsym(m_pHandle, name) : nullptr;
}

void UStoreSvcHostSession::FailNext(const char* command, const char* seam, const std::string& arguments)
{
    // UThreadStarts::FailNextForTests(const char*, int) or
    // UResourceFaults::FailNextForTests(const char*, int).
    using FailNextFunction = void (*)(const char*, int);
    const auto failNext = reinterpret_cast<FailNextFunction>(Seam(seam));
    // "place\t3" gives the place and a count of 3. Without a tab, find gives npos, substr then
    // takes the whole text, and the count is 1.
    const std::size_t tab = arguments.find('\t');
    const std::string place = arguments.substr(0, tab);
    const int count = tab == std::string::npos ? 1 : std::atoi(arguments.c_str() + tab + 1);
    if (failNext != nullptr)
        failNext(place.c_str(), count);
    // The answer tells whether the function was found, not whether a failure has happened yet. The
    // command word is passed in because "fail" and "failthread" share this method.
    UStoreSvcHostProtocol::Emit(std::string("ret ") + command + " " + UStoreSvcHostProtocol::ThisThread() + " " +
                                (failNext != nullptr ? "1" : "0"));
}

void UStoreSvcHostSession::Failing(const std::string& place)
{
    // UResourceFaults::FailingForTests(const char*).
    using FailingFunction = int (*)(const char*);
    // A missing function answers -1, which keeps it apart from a count that has run down to 0.
    const auto failing = reinterpret_cast<FailingFunction>(Seam("_ZN15UResourceFaults15FailingForTestsEPKc"));
    UStoreSvcHostProtocol::Emit("ret failing " + UStoreSvcHostProtocol::ThisThread() + " " +
                                std::to_string(failing != nullptr ? failing(place.c_str()) : -1));
}

void UStoreSvcHostSession::MoveClock(const std::string& arguments)
{
    // URetryClock::FakeForTests(), RealForTests(), AdvanceForTests(long long).
    using Move = void (*)();
    using Advance = void (*)(long long);
    // Stays false for an unknown word as well as for a missing function; both answer 0.
    bool done = false;
    if (arguments == "fake" || arguments == "real")
    {
        const auto move = reinterpret_cast<Move>(Seam(arguments == "fake" ? "_ZN11URetryClock12FakeForTestsEv"
                                                                          : "_ZN11URetryClock12RealForTestsEv"));
        if (move != nullptr)
            move();
        done = move != nullptr;
    }
    else if (arguments.rfind("advance ", 0) == 0)
    {
        const auto advance = reinterpret_cast<Advance>(Seam("_ZN11URetryClock15AdvanceForTestsEx"));
        // "advance 1500" skips the eight characters of the prefix and passes 1500.
        if (advance != nullptr)
            advance(std::atoll(arguments.c_str() + std::string("advance ").size()));
        done = advance != nullptr;
    }
    UStoreSvcHostProtocol::Emit("ret clock " + UStoreSvcHostProtocol::ThisThread() + " " + (done ? "1" : "0"));
}

void UStoreSvcHostSession::Descriptors(const std::string& arguments)
{
    // UDescriptorFaults::LiftForTests(), LoweredForTests(),
    // LowerAtNextOpenForTests(const char*, int).
    std::string result = "0";
    // The two fixed words are compared whole. Other text is taken as a place and a number, so
    // "lift\t2" would mean a place named lift.
    if (arguments == "lift")
    {
        const auto lift = reinterpret_cast<void (*)()>(Seam("_ZN17UDescriptorFaults12LiftForTestsEv"));
        if (lift != nullptr)
            lift();
        result = lift != nullptr ? "1" : "0";
    }
    else if (arguments == "lowered")
    {
        const auto lowered = reinterpret_cast<int (*)()>(Seam("_ZN17UDescriptorFaults15LoweredForTestsEv"));
        result = std::to_string(lowered != nullptr ? lowered() : -1);
    }
    else
    {
        const auto lower =
            reinterpret_cast<void (*)(const char*, int)>(Seam("_ZN17UDescriptorFaults23LowerAtNextOpenForTestsEPKci"));
        const std::size_t tab = arguments.find('\t');
        // Unlike "fail", the number is required: "place\t4" passes 4, while "place" alone calls
        // nothing and answers 0.
        if (lower != nullptr && tab != std::string::npos)
        {
            lower(arguments.substr(0, tab).c_str(), std::atoi(arguments.c_str() + tab + 1));
            result = "1";
        }
    }
    UStoreSvcHostProtocol::Emit("ret nofile " + UStoreSvcHostProtocol::ThisThread() + " " + result);
}

void UStoreSvcHostSession::SetDecoder(const std::string& path)
{
    // DcmJpegLsDecoder::SetProgramForTests(const std::string&).
    using SetProgram = void (*)(const std::string&);
    // The name spells out libstdc++'s __cxx11 string, so the host and the library must use the
    // same string ABI for the lookup to succeed and the reference to be readable.
    const auto set = reinterpret_cast<SetProgram>(
        Seam("_ZN16DcmJpegLsDecoder18SetProgramForTestsERKNSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEEE"));
    if (set != nullptr)
        set(path);
    UStoreSvcHostProtocol::Emit("ret decoder " + UStoreSvcHostProtocol::ThisThread() + " " +
                                (set != nullptr ? "1" : "0"));
}

void UStoreSvcHostSession::CallFault(const std::string& arguments)
{
    using call_faults::Control;
    std::string result = "0";
    if (arguments == "disarm")
    {
        // Counting ends before Failed is asked, so both numbers describe the finished run.
        const long counted = Control::Disarm();
        result = std::to_string(counted) + " " + (Control::Failed() ? "1" : "0");
    }
    else if (arguments == "counted")
        result = std::to_string(Control::Counted());
    else if (arguments == "report")
        result = UStoreSvcHostProtocol::Escape(Control::Report().c_str());
    else if (arguments == "seam")
    {
        // UResourceFaults::DecideForTests(bool (*)(const char*)).
        using Decide = void (*)(Control::SeamDecider);
        const auto decide = reinterpret_cast<Decide>(Seam("_ZN15UResourceFaults14DecideForTestsEPFbPKcE"));
        // Both ends are needed, the base library's function and the layer's decider; if either is
        // null, nothing is connected and the answer is 0.
        const Control::SeamDecider seam = Control::Seam();
        if (decide != nullptr && seam != nullptr)
            decide(seam);
        result = decide != nullptr && seam != nullptr ? "1" : "0";
    }
    else if (arguments.rfind("arm ", 0) == 0)
    {
        std::vector<std::string> parts;
        std::string rest = arguments.substr(4);
        // Each round cuts off the field before the first tab; what remains after the last tab is
        // added below. "x\t5\t2\ty" becomes x, 5, 2 and y.
        for (std::size_t tab; (tab = rest.find('\t')) != std::string::npos; rest.erase(0, tab + 1))
            parts.push_back(rest.substr(0, tab));
        parts.push_back(rest);
        // Pads missing fields with empty texts, which atoi and atol read as 0, and drops extra
        // ones, so the four indexes below exist for a short line too.
        parts.resize(4);
        result = Control::Arm(parts[0], std::atoi(parts[1].c_str()), std::atol(parts[2].c_str()), parts[3]) ? "1" : "0";
    }
    UStoreSvcHostProtocol::Emit("ret callfault " + UStoreSvcHostProtocol::ThisThread() + " " + result);
}

void UStoreSvcHostSession::Logs(const std::string& arguments)
{
    // The log library's own functions, through the service library, which
    // loaded it: spdlog::flush_every(std::chrono::seconds) and
    // spdlog::details::registry::instance().flush_all().
    bool done = false;
    if (arguments == "hold")
    {
        using FlushEvery = void (*)(std::chrono::seconds);
        const auto flushEvery =
            reinterpret_cast<FlushEvery>(Seam("_ZN6spdlog11flush_everyENSt6chrono8durationIlSt5ratioILl1ELl1EEEE"));
        // Converts to 86400 seconds. In spdlog a new flush_every replaces the earlier periodic
        // flusher, so the short interval stops.
        if (flushEvery != nullptr)
            flushEvery(std::chrono::hours(24));
        done = flushEvery != nullptr;
    }
    else if (arguments == "flush")
    {
        using Instance = void* (*)();
        using FlushAll = void (*)(void*);
        // instance returns a reference, which the ABI passes as an address. flush_all is a member
        // function, called here through a plain pointer with the object as its first argument, the
        // place where the ABI expects "this".
        const auto instance = reinterpret_cast<Instance>(Seam("_ZN6spdlog7details8registry8instanceEv"));
        const auto flushAll = reinterpret_cast<FlushAll>(Seam("_ZN6spdlog7details8registry9flush_allEv"));
        if (instance != nullptr && flushAll != nullptr)
        {
            // The flush is the test's reading, no call of a path.
            const call_faults::Control::Exempt exempt;
            flushAll(instance());
        }
        done = instance != nullptr && flushAll != nullptr;
    }
    UStoreSvcHostProtocol::Emit("ret logs " + UStoreSvcHostProtocol::ThisThread() + " " + (done ? "1" : "0"));
}

bool UStoreSvcHostSession::Run(std::string line)
{
    // Has to precede the comparisons: with the CR left on, "exit\r" would match none of the words
    // below.
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    if (line == "exit")
        return false;
    if (line == "unload")
    {
        // dlclose gives 0 on success, and a second "unload" answers -1. It only drops a reference,
        // so the library can stay mapped after a success; the mapping is therefore looked up
        // afterwards and reported separately.
        const int closed = m_pHandle != nullptr ? ::dlclose(m_pHandle) : -1;
        m_pHandle = nullptr;
        UStoreSvcHostProtocol::Emit("ret unload " + UStoreSvcHostProtocol::ThisThread() + " " + std::to_string(closed) +
                                    " " + (Mapped("/libStoreSvc.so") ? "1" : "0"));
        return true;
    }
    // rfind with position 0 is a starts-with test. The blank belongs to the prefix, so "failthread
    // x" is not taken for "fail", and a bare "fail" goes on to the protocol.
    if (line.rfind("failthread ", 0) == 0 && m_pHandle != nullptr)
    {
        FailNext("failthread", "_ZN13UThreadStarts16FailNextForTestsEPKci",
                 line.substr(std::string("failthread ").size()));
        return true;
    }
    if (line.rfind("fail ", 0) == 0 && m_pHandle != nullptr)
    {
        FailNext("fail", "_ZN15UResourceFaults16FailNextForTestsEPKci", line.substr(std::string("fail ").size()));
        return true;
    }
    if (line.rfind("failing ", 0) == 0 && m_pHandle != nullptr)
    {
        Failing(line.substr(std::string("failing ").size()));
        return true;
    }
    if (line.rfind("nofile ", 0) == 0 && m_pHandle != nullptr)
    {
        Descriptors(line.substr(std::string("nofile ").size()));
        return true;
    }
    // The word alone is a complete command and passes an empty path.
    if ((line == "decoder" || line.rfind("decoder ", 0) == 0) && m_pHandle != nullptr)
    {
        SetDecoder(line == "decoder" ? std::string() : line.substr(std::string("decoder ").size()));
        return true;
    }
    if (line.rfind("callfault ", 0) == 0 && m_pHandle != nullptr)
    {
        CallFault(line.substr(std::string("callfault ").size()));
        return true;
    }
    if (line.rfind("logs ", 0) == 0 && m_pHandle != nullptr)
    {
        Logs(line.substr(std::string("logs ").size()));
        return true;
    }
    if (line.rfind("clock ", 0) == 0 && m_pHandle != nullptr)
    {
        MoveClock(line.substr(std::string("clock ").size()));
        return true;
    }
    // Stands after the host's own commands, whose lines fall through to here once the handle is
    // null, and before Execute, which would otherwise call through pointers into the closed
    // library.
    if (m_pHandle == nullptr && line != "threads" && line.rfind("echo", 0) != 0)
    {
        UStoreSvcHostProtocol::Emit("error library unloaded: " + UStoreSvcHostProtocol::Escape(line.c_str()));
        return true;
    }
    // An unknown line is reported and the host goes on, so a mistyped command does not end the
    // session.
    if (!m_Protocol.Execute(line))
        UStoreSvcHostProtocol::Emit("error " + UStoreSvcHostProtocol::Escape(line.c_str()));
    return true;
}
