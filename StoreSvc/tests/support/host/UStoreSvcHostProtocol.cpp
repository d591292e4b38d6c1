/*
 * Turns text commands into calls on the library's function table and prints what comes back as
 * lines on standard output. Execute parses a command, calls through the table and emits a "ret"
 * line; the library's callbacks enter through the On... functions and meet in Callback, which
 * emits a "cb" line and may then run one queued hook. Those callbacks carry no context pointer, so
 * they find the current object through s_pProtocol, which is guarded by ProtocolLock. Where both
 * are needed, ProtocolLock is taken before m_HookLock, and neither is held while a hook runs.
 */
#include "UStoreSvcHostProtocol.h"

#include "CallFaultsControl.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>

namespace
{
// The host's protocol object; callbacks on the library's threads may come
// while the host ends and destroys it, so it is only used under this lock.
UStoreSvcHostProtocol* s_pProtocol = nullptr;

std::mutex& ProtocolLock()
{
    static std::mutex lock;
    return lock;
}

// A line is written with several stdio calls; this lock keeps lines from different threads from
// mixing.
std::mutex& OutputLock()
{
    static std::mutex lock;
    return lock;
}

// Gives "?" when the name is empty or can't be read, for instance because the thread has just
// ended, so the name field of a line is never blank.
std::string ThreadName(const std::string& tid)
{
    // Reading the name is no call of the path a test fails.
    const call_faults::Control::Exempt exempt;
    std::ifstream in("/proc/self/task/" + tid + "/comm");
    std::string name;
    std::getline(in, name);
    return name.empty() ? "?" : name;
}

// A text argument: "(null)" is a null pointer.
const char* Text(const std::string& arg)
{
    // The result points into arg and lasts only as long as that string. An empty argument stays an
    // empty text, not a null pointer.
    return arg == "(null)" ? nullptr : arg.c_str();
}

// Keeps empty fields: "a\t\tb" gives "a", "" and "b", and an empty text gives one empty part, so
// element 0 always exists.
std::vector<std::string> SplitTabs(const std::string& text)
{
    std::vector<std::string> parts;
    std::string::size_type start = 0;
    for (;;)
    {
        const auto tab = text.find('\t', start);
        parts.push_back(text.substr(start, tab == std::string::npos ? std::string::npos : tab - start));
        if (tab == std::string::npos)
            return parts;
        start = tab + 1;
    }
}

std::string Bool(bool value)
{
    return value ? "1" : "0";
}
} // namespace

// Looks up every name even after a miss, but missing keeps the first one not found. On false the
// table holds null pointers and must not be called through.
bool UStoreSvcHostProtocol::Resolve(Resolver resolve, void* context, UStoreSvcFunctions& f, std::string& missing)
{
    bool ok = true;
    auto get = [&](auto& pointer, const char* name) {
        void* found = resolve(context, name);
        if (found == nullptr && ok)
        {
            missing = name;
            ok = false;
        }
        // The cast takes its type from the table's field, so each signature is declared in one
        // place only.
        pointer = reinterpret_cast<std::remove_reference_t<decltype(pointer)>>(found);
    };
    get(f.StartDicomService, "StartDicomService");
    get(f.StopDicomService, "StopDicomService");
    get(f.RestartDicomService, "RestartDicomService");
    get(f.istDicomServiceRunning, "istDicomServiceRunning");
    get(f.NewImportTask, "NewImportTask");
    get(f.AddDcmFile, "AddDcmFile");
    get(f.ImportDcmFile, "ImportDcmFile");
    get(f.ImportDcmFiles, "ImportDcmFiles");
    get(f.setLocalDBDcmAddedNotify, "setLocalDBDcmAddedNotify");
    get(f.CreateNewPatient, "CreateNewPatient");
    get(f.CreateExam, "CreateExam");
    get(f.DelExamById, "DelExamById");
    get(f.DelExamByIndex, "DelExamByIndex");
    get(f.GetDcmFilesInfo, "GetDcmFilesInfo");
    get(f.CorrectPatientInfoInDcm, "CorrectPatientInfoInDcm");
    get(f.getPatientDBPath, "getPatientDBPath");
    return ok;
}

// The object constructed last receives the callbacks.
UStoreSvcHostProtocol::UStoreSvcHostProtocol(const UStoreSvcFunctions& functions) : m_Functions(functions)
{
    std::lock_guard<std::mutex> lock(ProtocolLock());
    s_pProtocol = this;
}

UStoreSvcHostProtocol::~UStoreSvcHostProtocol()
{
    std::lock_guard<std::mutex> lock(ProtocolLock());
    // An object that a later one has replaced must not clear its successor's registration.
    if (s_pProtocol == this)
        s_pProtocol = nullptr;
}

void UStoreSvcHostProtocol::Emit(const std::string& line)
{
    // The protocol's own lines are no call of the path a test fails.
    const call_faults::Control::Exempt exempt;
    std::lock_guard<std::mutex> lock(OutputLock());
    std::fwrite(line.data(), 1, line.size(), stdout);
    std::fputc('\n', stdout);
    // On a pipe stdout is fully buffered; without the flush the test would wait for a line still
    // held in this process.
    std::fflush(stdout);
}

std::string UStoreSvcHostProtocol::ThisThread()
{
    const std::string tid = std::to_string(static_cast<long>(::syscall(SYS_gettid)));
    return tid + " " + ThreadName(tid);
}

// Keeps any text on one output line. The backslash is doubled so the reader can undo the escapes
// without ambiguity.
std::string UStoreSvcHostProtocol::Escape(const char* text)
{
    if (text == nullptr)
        return "(null)";
    std::string out;
    for (const char* p = text; *p != '\0'; ++p)
    {
        switch (*p)
        {
        case '\\': out += "\\\\"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default: out += *p; break;
        }
    }
    return out;
}

std::string UStoreSvcHostProtocol::ThreadNames()
{
    const call_faults::Control::Exempt exempt;
    std::vector<std::string> names;
    if (DIR* dir = ::opendir("/proc/self/task"))
    {
        while (dirent* entry = ::readdir(dir))
        {
            if (entry->d_name[0] != '.')
                names.push_back(std::string(entry->d_name) + ":" + ThreadName(entry->d_name));
        }
        ::closedir(dir);
    }
    // Sorted as text, not by number: "101:a" comes before "99:b".
    std::sort(names.begin(), names.end());
    std::string text;
    for (const auto& name : names)
        text += (text.empty() ? "" : ",") + name;
    return text;
}

void UStoreSvcHostProtocol::Callback(const char* name, const std::string& args)
{
    // Emitted before any hook is looked up, so the test sees the callback even while its hook
    // blocks.
    Emit(std::string("cb ") + name + " " + ThisThread() + " " + args);
    std::string command;
    UStoreSvcFunctions functions;
    {
        std::lock_guard<std::mutex> lock(ProtocolLock());
        UStoreSvcHostProtocol* protocol = s_pProtocol;
        if (protocol == nullptr)
            return;
        std::lock_guard<std::mutex> hookLock(protocol->m_HookLock);
        auto& hooks = protocol->m_Hooks;
        // A hook named "<callback>=<arguments>" waits for those arguments.
        const std::string withArgs = std::string(name) + "=" + args;
        // The first match in the order of queuing wins: "progress=50" waits for that value, while
        // plain "progress" takes the next progress callback.
        const auto it =
            std::find_if(hooks.begin(), hooks.end(), [&](const auto& h) { return h.first == name || h.first == withArgs; });
        if (it == hooks.end())
            return;
        command = it->second;
        // Removed before it runs, so a hook fires once, even if its command brings the same
        // callback again.
        hooks.erase(it);
        // A copy, so the hook needs nothing of the protocol object once the locks are released.
        functions = protocol->m_Functions;
    }
    // The hook runs with the lock released: it may wait, or the host may end.
    Emit(std::string("hook ") + name + " " + command + " " + RunHook(functions, command));
}

// Runs on the thread that delivered the callback, so "stop" or "restart" calls the library from
// inside its own callback.
std::string UStoreSvcHostProtocol::RunHook(const UStoreSvcFunctions& functions, const std::string& command)
{
    if (command == "stop")
        return Bool(functions.StopDicomService());
    if (command == "restart")
        return Bool(functions.RestartDicomService());
    if (command == "start")
        return Bool(functions.StartDicomService(&OnStarted));
    if (command == "running")
        return Bool(functions.istDicomServiceRunning());
    if (command == "hold")
    {
        // Keeps the library's thread inside the callback until the test
        // writes a byte into the named pipe it made in the host's folder.
        const int fd = ::open("hold.fifo", O_RDONLY | O_CLOEXEC);
        char byte = 0;
        // Opening the pipe waits for a writer; one that closes without writing a byte makes read
        // return 0, which counts as "failed".
        const bool released = fd >= 0 && ::read(fd, &byte, 1) == 1;
        if (fd >= 0)
            ::close(fd);
        return released ? "released" : "failed";
    }
    return "unknown";
}

void UStoreSvcHostProtocol::OnStarted(int value) { Callback("start", std::to_string(value)); }
void UStoreSvcHostProtocol::OnProgress(int value) { Callback("progress", std::to_string(value)); }
void UStoreSvcHostProtocol::OnDone(int value) { Callback("done", std::to_string(value)); }
void UStoreSvcHostProtocol::OnPerFile(int value) { Callback("perfile", std::to_string(value)); }
// A hook with arguments is compared with the escaped text, not the raw one.
void UStoreSvcHostProtocol::OnResult(const char* json) { Callback("result", Escape(json)); }

void UStoreSvcHostProtocol::OnAdded(int examFile, int patient, int study, int series)
{
    Callback("added", std::to_string(examFile) + " " + std::to_string(patient) + " " + std::to_string(study) + " " +
                          std::to_string(series));
}

// Returns false, with nothing emitted, for a command it doesn't know.
bool UStoreSvcHostProtocol::Execute(const std::string& line)
{
    const auto blank = line.find(' ');
    const std::string command = line.substr(0, blank);
    // Only the first blank splits, so a path with blanks stays whole: "add /x/a b.dcm" passes
    // "/x/a b.dcm".
    const std::string arg = blank == std::string::npos ? std::string() : line.substr(blank + 1);
    const UStoreSvcFunctions& f = m_Functions;
    std::string result;
    if (command == "start")
        result = Bool(f.StartDicomService(arg == "null" ? nullptr : &OnStarted));
    else if (command == "stop")
        result = Bool(f.StopDicomService());
    else if (command == "restart")
        result = Bool(f.RestartDicomService());
    else if (command == "running")
        result = Bool(f.istDicomServiceRunning());
    else if (command == "newtask")
        result = arg == "null" ? std::to_string(f.NewImportTask(nullptr, nullptr))
                               : std::to_string(f.NewImportTask(&OnDone, &OnProgress));
    else if (command == "add")
        result = Bool(f.AddDcmFile(arg.c_str()));
    else if (command == "import")
        result = std::to_string(f.ImportDcmFile());
    else if (command == "importfiles")
        f.ImportDcmFiles(arg.c_str(), &OnDone, &OnProgress);
    else if (command == "importfiles-null")
        f.ImportDcmFiles(arg.c_str(), nullptr, nullptr);
    else if (command == "notify")
        f.setLocalDBDcmAddedNotify(arg == "null" ? nullptr : &OnAdded);
    else if (command == "createpatient")
        result = std::to_string(f.CreateNewPatient(arg.c_str()));
    else if (command == "createexam")
    {
        const char* answer = f.CreateExam(arg.c_str());
        if (answer == nullptr)
            result = "-1 (null)";
        else
        {
            // Compares addresses, not texts: the first answer gets slot 0, a later one at the same
            // address shows 0 again, and one at a new address gets 1.
            auto it = std::find(m_Answers.begin(), m_Answers.end(), answer);
            if (it == m_Answers.end())
                it = m_Answers.insert(m_Answers.end(), answer);
            result = std::to_string(it - m_Answers.begin()) + " " + Escape(answer);
        }
    }
    else if (command == "peek")
    {
        const std::size_t slot = std::strtoul(arg.c_str(), nullptr, 10);
        // Reads the memory behind the stored pointer now, so the test can see whether an earlier
        // answer still holds its text.
        result = slot < m_Answers.size() ? Escape(m_Answers[slot]) : "(none)";
    }
    else if (command == "delbyid")
    {
        std::vector<std::string> ids = SplitTabs(arg);
        // Fields left out become empty texts, and extra ones are dropped: "7\t(null)" passes "7",
        // a null pointer and "".
        ids.resize(3);
        result = Bool(f.DelExamById(Text(ids[0]), Text(ids[1]), Text(ids[2])));
    }
    else if (command == "delbyindex")
    {
        std::istringstream in(arg);
        // Numbers left out are passed as 0.
        int patient = 0, study = 0, series = 0;
        in >> patient >> study >> series;
        result = Bool(f.DelExamByIndex(patient, study, series));
    }
    else if (command == "query")
        f.GetDcmFilesInfo(arg.c_str(), &OnResult);
    else if (command == "query-null")
        f.GetDcmFilesInfo(arg.c_str(), nullptr);
    else if (command == "correct")
    {
        std::vector<std::string> parts = SplitTabs(arg);
        parts.resize(4);
        // The first field is passed as written; only the other three can be null through "(null)".
        result = Bool(f.CorrectPatientInfoInDcm(parts[0].c_str(), Text(parts[1]), Text(parts[2]), Text(parts[3]),
                                                &OnPerFile));
    }
    else if (command == "dbpath")
        result = Escape(f.getPatientDBPath());
    else if (command == "hook")
    {
        const auto space = arg.find(' ');
        std::lock_guard<std::mutex> lock(m_HookLock);
        // Hooks of the same name may queue up, and each callback uses one. Without a command the
        // hook answers "unknown".
        m_Hooks.emplace_back(arg.substr(0, space), space == std::string::npos ? "" : arg.substr(space + 1));
    }
    else if (command == "threads")
        result = ThreadNames();
    else if (command == "echo")
        result = arg;
    else if (command == "spawn")
    {
        // The command runs on a thread of its own, which ends after it.
        std::thread other([this, arg] {
            // The inner command emits its own "ret" line with the new thread's id, so "spawn"
            // itself emits none.
            if (!Execute(arg))
                Emit("error " + Escape(arg.c_str()));
        });
        // Waits for the inner command, so the next line is not run before it has ended.
        other.join();
        return true;
    }
    else
        return false;
    // Printed after the call has returned, so callbacks made during the call come before it.
    // Functions without a result leave the line ending at the thread name.
    Emit("ret " + command + " " + ThisThread() + (result.empty() ? "" : " " + result));
    return true;
}
