/*
 * Turns fatal signals, failed allocations and direct calls into one fatal sequence. Init installs
 * the signal and allocation handlers; these first ask a hook that may decline, then take ownership
 * of the path, because the texts and folder names live in shared buffers. DoException creates the
 * folders, writes the error text and dump, logs, informs the monitor, shows the report and ends
 * the process. A dump-only run instead releases the path and returns. Assert just logs and
 * returns, while AssertCrashDump writes its own dump and exits without taking the path.
 */
#include "UException.h"

#include "CFuncMonitorProxy.h"
#include "RudevUrudev.h"
#include "UAbstractCrashReportStrategy.h"
#include "UCrashDump.h"
#include "UCrashReportPromptManager.h"
#include "UErrorReportDialog.h"
#include "UExceptionPointers.h"
#include "UExecutableFile.h"
#include "UExpLogManager.h"
#include "ULogExceptionManager.h"
#include "UPrivateProfile.h"
#include "USelectionPromptManager.h"
#include "UStdLog.h"
#include "UStrLogItem.h"
#include "USysLog.h"
#include "USysTimer.h"
#include "UTestToolConfigMng.h"

#include <atomic>
#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <filesystem>
#include <linux/futex.h>
#include <new>
#include <regex>
#include <string>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/un.h>
#include <unistd.h>

namespace
{
// For all three hooks, null means none is installed and a false return skips the default handling.
// They are atomic because one thread may set a hook while another is failing.
std::atomic<UException::AssertHook> g_AssertHook{nullptr};
std::atomic<UException::ExceptionHook> g_ExceptionHook{nullptr};
std::atomic<UException::MemExceptionHook> g_MemExceptionHook{nullptr};

// Folders held in buffers of this size are cut after 259 characters, which leaves room for the
// zero.
constexpr int kPathSize = 260;
constexpr int kExitCode = -1;
// A parent process sees the low eight bits of an exit code, so this one arrives as 156 and
// kExitCode as 255.
constexpr int kDumpExitCode = -100;
const char* const kFatalFormat = "%s while %s, Context Address is %s\n";
const char* const kExceptionLogger = "zuvavir.exception";
const char* const kStdLogKey = "D9455A37-9E21-47EE-928D-47F7C9541B08";

// Init fills this and the version. Before that, folder names carry "Rev0" and the report shows
// version 0.
int g_Revision = 0;
char g_Version[256] = "0";
void (*g_StartUp)() = nullptr;
void (*g_ShutDown)() = nullptr;
std::atomic<bool> g_IsHandlingException{false};
// The folder buffers are filled inside the fatal path and keep their values after a dump-only run.
// CrashFolder and CrashExportDir return pointers straight into them, so the next fatal run changes
// what a caller sees there.
char g_CrashFolder[kPathSize] = {};
char g_CrashExportDir[kPathSize] = {};
const char* g_ErrorInfo = nullptr;
std::atomic<unsigned> g_AutoRunMsg{0};
char g_FatalText[2048] = {};
// When empty, AssertCrashDump falls back to a folder below the log home.
std::string g_CrashDumpFolder;

// The thread that runs the fatal path (0: none), and how many failing
// threads wait for it. One thread at a time owns the shared buffers above.
std::atomic<int> g_FatalOwner{0};
std::atomic<int> g_FatalWaiters{0};
// Set by the owner once DoException has begun; read only by the owner.
bool g_PathStarted = false;

// Init leaves SIGTRAP out, so it keeps its own action even though SignalDescription has words for
// it.
const int kSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};
// Large enough for the whole fatal path, which packs the logs and formats
// texts on this stack when the thread's own stack has overflowed.
constexpr size_t kAltStackSize = 1 << 20;
alignas(16) char g_AltStack[kAltStackSize];

// The kernel's thread id is never 0 for a running thread, so 0 can stand for "no owner" in
// g_FatalOwner.
int CurrentThreadId()
{
    return static_cast<int>(::syscall(SYS_gettid));
}

// The kernel sleeps only if the word still holds the expected value. If the owner leaves between
// the failed exchange in EnterFatalPath and this call, the wait returns at once and no wake-up is
// lost.
void FutexWait(std::atomic<int>& word, int expected)
{
    ::syscall(SYS_futex, reinterpret_cast<int*>(&word), FUTEX_WAIT_PRIVATE, expected, nullptr, nullptr, 0);
}

void FutexWakeAll(std::atomic<int>& word)
{
    ::syscall(SYS_futex, reinterpret_cast<int*>(&word), FUTEX_WAKE_PRIVATE, 0x7fffffff, nullptr, nullptr, 0);
}

// Makes the calling thread the owner of the fatal path. A thread that fails
// while another one owns it waits until that one is done (the process then
// usually ends); the owner failing again, a fault inside the path, ends the
// process at once: going on would recurse into the same half-written state.
void EnterFatalPath()
{
    const int self = CurrentThreadId();
    // Waking gives no ownership, only another try: LeaveFatalPath wakes all waiters, one wins the
    // exchange and the others wait again for the new owner.
    for (;;)
    {
        int owner = 0;
        if (g_FatalOwner.compare_exchange_strong(owner, self))
            return;
        // _exit skips exit handlers and static destructors, which could otherwise run into the
        // state the fault left half-written.
        if (owner == self)
            ::_exit(kExitCode);
        g_FatalWaiters.fetch_add(1);
        FutexWait(g_FatalOwner, owner);
        g_FatalWaiters.fetch_sub(1);
    }
}

void LeaveFatalPath()
{
    // This must be cleared before the owner. Otherwise the next owner could find it still set, and
    // its DoException would take that for a fault inside the path and end the process.
    g_PathStarted = false;
    g_FatalOwner.store(0);
    FutexWakeAll(g_FatalOwner);
}

std::string EnvConfigFile()
{
    return UExecutableFile::PathOf("envconfig.ini");
}

// The key of section "CONFIG" in the executable's envconfig.ini, macros of
// the same file expanded and one trailing separator dropped; empty when the
// key is missing or empty.
std::string ConfiguredFolder(const char* key)
{
    const std::string iniFile = EnvConfigFile();
    char value[kPathSize] = {};
    UPrivateProfile::GetString(iniFile.c_str(), "CONFIG", key, "", value, sizeof(value));
    if (value[0] == '\0')
        return std::string();
    char expanded[kPathSize] = {};
    UException::ExpandMacros(iniFile.c_str(), value, expanded, sizeof(expanded));
    std::string folder = expanded;
    // "/data/crash/" becomes "/data/crash", so CreateFolder can join with its own slash. A bare
    // "/" is kept, since dropping it would leave the empty string that means "not configured".
    if (folder.size() > 1 && folder.back() == '/')
        folder.pop_back();
    return folder;
}

// Creates every level of the path; existing folders are left alone and
// failures are ignored (later writes into a missing folder fail).
void MakeFolders(const char* path)
{
    // For "/data/crash/x" the leading slash is skipped because the prefix is still empty. The next
    // slashes create "/data" and "/data/crash", and the call after the loop creates the full path.
    std::string prefix;
    for (const char* p = path; *p != '\0'; ++p)
    {
        if (*p == '/' && !prefix.empty())
            ::mkdir(prefix.c_str(), 0755);
        prefix += *p;
    }
    ::mkdir(path, 0755);
}

// O_APPEND puts each write at the current end of the file, so the report from WriteLog and later
// lines from LogLastError collect in one error.txt.
void AppendToFile(const char* path, const char* text)
{
    const int fd = ::open(path, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd < 0)
        return;
    size_t left = std::strlen(text);
    while (left > 0)
    {
        const ssize_t n = ::write(fd, text, left);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        text += n;
        left -= static_cast<size_t>(n);
    }
    ::close(fd);
}

// Names of earlier crash and export folders:
// <executable>(Rev<n>)_YYYY-MM-DD.HHMMSS, and their archives with ".7z".
bool IsExportEntryName(const std::string& name, bool archive)
{
    // regex_match needs the whole name to fit: "app(Rev12)_2024-03-05.070809" is an entry, the
    // same name with ".old" behind it is not. The optional minus admits a negative revision. The
    // pattern must stay in step with the folder name built in DoException, or old exports are no
    // longer found.
    static const std::regex folderName(R"(.+\(Rev-?\d+\)_\d{4}-\d{2}-\d{2}\.\d{6})");
    static const std::regex archiveName(R"(.+\(Rev-?\d+\)_\d{4}-\d{2}-\d{2}\.\d{6}\.7z)");
    return std::regex_match(name, archive ? archiveName : folderName);
}

void OnFault(int signal, siginfo_t* info, void* context)
{
    const UExceptionPointers pointers{signal, info, static_cast<const ucontext_t*>(context)};
    // Comes back only when the exception hook declined, because otherwise DoException ends the
    // process.
    UException::TopExceptionFilter(&pointers);
    // Declined by the hook: the default action ends the process as if no
    // handler were there (the faulting instruction runs again).
    struct sigaction plain{};
    plain.sa_handler = SIG_DFL;
    sigemptyset(&plain.sa_mask);
    ::sigaction(signal, &plain, nullptr);
    // SIGABRT comes from a call, not from an instruction that would fault again on return, so it
    // is raised again here. SA_NODEFER leaves it unblocked, and the default action applies at
    // once.
    if (signal == SIGABRT)
        ::raise(SIGABRT);
}

// operator new calls this handler again and again until the allocation succeeds. A memory hook
// that declines therefore has to have released something or changed the handler, or the same
// request comes straight back.
void OnAllocationFailure()
{
    UException::AllocMemExceptionFilter();
}

// Returns either a literal or the caller's buffer, so the result must not outlive that buffer.
const char* SignalDescription(const UExceptionPointers& p, char* buffer, size_t size)
{
    const int code = p.info ? p.info->si_code : 0;
    const uintptr_t address = p.info ? reinterpret_cast<uintptr_t>(p.info->si_addr) : 0;
    switch (p.signal)
    {
    case SIGSEGV:
    {
        // The x86-64 page-fault error code: bit 1 is set for a write.
        bool write = false;
        // Stays 0 without a context, which rules out the overflow answer. With a stack pointer of
        // 0x7ffc1000 and a fault at 0x7ffc0ff8 the gap is 8, below 65536, so it counts as
        // overflow. A read at 0x10 fails the lower limit on the address and gives "access
        // violation [R]00000010".
        uintptr_t stackPointer = 0;
        if (p.context)
        {
            write = (p.context->uc_mcontext.gregs[REG_ERR] & 2) != 0;
            stackPointer = static_cast<uintptr_t>(p.context->uc_mcontext.gregs[REG_RSP]);
        }
        // A fault just below the stack pointer is the stack running into its
        // guard page.
        if (stackPointer != 0 && address <= stackPointer && stackPointer - address < 65536 && address > 65536)
            return "stack overflow";
        std::snprintf(buffer, size, "access violation [%c]%08lX", write ? 'W' : 'R', static_cast<unsigned long>(address));
        return buffer;
    }
    case SIGBUS:
        return code == BUS_ADRALN ? "data misalignment" : "Memory Page Error";
    case SIGILL:
        return code == ILL_PRVOPC || code == ILL_PRVREG ? "deny in the current machine mode" : "invalid instruction";
    case SIGTRAP:
        return code == TRAP_TRACE ? "trace trap or other single-instruction mechanism signaled" : "breakpoint";
    case SIGFPE:
        switch (code)
        {
        case FPE_INTDIV:
            return "Integer divide by 0";
        case FPE_INTOVF:
            return "Integer overflow";
        case FPE_FLTDIV:
            return "float divide by 0";
        case FPE_FLTOVF:
            return "float overflow";
        case FPE_FLTUND:
            return "float underflow";
        case FPE_FLTRES:
            return "The result of a floating-point operation cannot be represented exactly as a decimal fraction @";
        case FPE_FLTINV:
            return "invalid float operation";
        case FPE_FLTSUB:
            return "out of array";
        default:
            return "unknown error";
        }
    default:
        return "unknown error";
    }
}
} // namespace

// Execution continues after the caller's assertion: nothing here ends the process or touches the
// fatal path. A hook returning false suppresses both log entries.
void UException::Assert(const char* condition, const char* comment, const char* file, int line)
{
    if (AssertHook hook = g_AssertHook.load(); hook != nullptr && !hook(condition, comment, file, line))
        return;

    char text[1024] = {};
    std::snprintf(text, sizeof(text), "Assertion!!!\nFilename:%s\nLine:%d\nCondition:%s\nComment:%s\n",
                  file ? file : "", line, condition ? condition : "", comment ? comment : "");
    // The report is logged as finished text, never as a format.
    USysLog::Instance()->Fatal("zuvavir.exception", UStrLogItem("%s", text));
    UStdLog::Instance()->Log("D9455A37-9E21-47EE-928D-47F7C9541B08", "Software Assert!");
}

void UException::SetAssertHook(AssertHook hook)
{
    g_AssertHook.store(hook);
}

// Walks the value from one pair of percent signs to the next, copying the text between pairs and
// replacing each pair with its entry in section "MACROS". With ROOT=/data, "%ROOT%/crash" gives
// "/data/crash", and "% ROOT %" names the same macro because blanks at the ends are trimmed.
void UException::ExpandMacros(const char* iniFile, const char* value, char* out, size_t size)
{
    if (out == nullptr || size == 0)
        return;
    // The input is copied here and out is written only at the end, so both may be the same buffer.
    const std::string text = value ? value : "";
    std::string result;
    size_t pos = 0;
    while (pos < text.size())
    {
        const size_t open = text.find('%', pos);
        if (open == std::string::npos)
            break;
        const size_t close = text.find('%', open + 1);
        // A percent sign without a partner ends the search, and the tail is appended unchanged
        // after the loop: "50% off" stays as it is.
        if (close == std::string::npos)
            break;
        result.append(text, pos, open - pos);
        const std::string inner = text.substr(open + 1, close - open - 1);
        const size_t first = inner.find_first_not_of(" \t");
        if (first == std::string::npos)
        {
            // Nothing but blanks between the two signs: not a macro.
            result.append(text, open, close - open + 1);
        }
        else
        {
            const size_t last = inner.find_last_not_of(" \t");
            const std::string name = inner.substr(first, last - first + 1);
            char replacement[1024] = {};
            // A macro without an entry expands to nothing. The replacement goes straight to the
            // result and is not searched again, so macros inside macros are not expanded.
            UPrivateProfile::GetString(iniFile, "MACROS", name.c_str(), "", replacement, sizeof(replacement));
            result += replacement;
        }
        pos = close + 1;
    }
    if (pos < text.size())
        result.append(text, pos, std::string::npos);
    // A result that is too long is cut to size - 1 bytes, so the output is always terminated.
    const size_t n = result.size() < size - 1 ? result.size() : size - 1;
    std::memcpy(out, result.data(), n);
    out[n] = '\0';
}

void UException::SetExceptionHook(ExceptionHook hook)
{
    g_ExceptionHook.store(hook);
}

void UException::SetMemExceptionHook(MemExceptionHook hook)
{
    g_MemExceptionHook.store(hook);
}

void UException::Init(int revision, const char* version, void (*startUp)(), void (*shutDown)())
{
    g_Revision = revision;
    std::snprintf(g_Version, sizeof(g_Version), "%s", version ? version : "");
    g_StartUp = startUp;
    g_ShutDown = shutDown;
    // Has to come before the handlers are installed, so that a fault right afterwards finds the
    // backtrace ready.
    UCrashDump::Prepare();

    // sigaltstack is a per-thread setting, so this covers the thread that calls Init.
    stack_t stack{};
    stack.ss_sp = g_AltStack;
    stack.ss_size = sizeof(g_AltStack);
    ::sigaltstack(&stack, nullptr);
    struct sigaction action{};
    action.sa_sigaction = &OnFault;
    // SA_NODEFER: a fault inside the fatal path comes back to the handler,
    // which ends the process, instead of the kernel killing it unreported
    // or another signal recursing into the half-run path.
    action.sa_flags = SA_SIGINFO | SA_ONSTACK | SA_NODEFER;
    sigemptyset(&action.sa_mask);
    for (int signal : kSignals)
        ::sigaction(signal, &action, nullptr);
    std::set_new_handler(&OnAllocationFailure);
}

// Resets the variables of this file but not the process: the signal handlers, the alternate stack
// and the new handler set by Init stay installed.
void UException::ResetForTesting()
{
    g_AssertHook.store(nullptr);
    g_ExceptionHook.store(nullptr);
    g_MemExceptionHook.store(nullptr);
    g_Revision = 0;
    std::snprintf(g_Version, sizeof(g_Version), "0");
    g_StartUp = nullptr;
    g_ShutDown = nullptr;
    g_IsHandlingException.store(false);
    g_CrashFolder[0] = '\0';
    g_CrashExportDir[0] = '\0';
    g_ErrorInfo = nullptr;
    g_AutoRunMsg.store(0);
    g_FatalText[0] = '\0';
    g_CrashDumpFolder.clear();
    // Unlike LeaveFatalPath this wakes nobody, so no thread may be waiting for the path at this
    // point.
    g_FatalOwner.store(0);
    g_PathStarted = false;
}

// The count rises just before the wait, so a thread may be counted shortly before it really
// sleeps.
int UException::WaitingThreads()
{
    return g_FatalWaiters.load();
}

bool UException::IsHandlingException()
{
    return g_IsHandlingException.load();
}

const char* UException::CrashFolder()
{
    return g_CrashFolder;
}

const char* UException::CrashExportDir()
{
    return g_CrashExportDir;
}

void UException::SetAutoRunMsg(unsigned message)
{
    g_AutoRunMsg.store(message);
}

unsigned UException::AutoRunMsg()
{
    return g_AutoRunMsg.load();
}

void UException::SetCrashDumpFolder(const char* folder)
{
    g_CrashDumpFolder = folder ? folder : "";
}

// The pointer refers to the string's own storage and becomes invalid when SetCrashDumpFolder is
// called again.
const char* UException::CrashDumpFolder()
{
    return g_CrashDumpFolder.c_str();
}

long UException::TopExceptionFilter(const void* exceptionPointers)
{
    // The hook runs before ownership is taken, so several failing threads can be inside it at
    // once, and a fault within the path calls it again.
    if (ExceptionHook hook = g_ExceptionHook.load(); hook != nullptr && !hook(exceptionPointers))
        return 0;
    // The description is made inside the path's ownership: the fatal text is
    // shared, and a second failing thread must not overwrite it.
    EnterFatalPath();
    const char* text = CreateExceptionInfo(exceptionPointers);
    DoException(text, exceptionPointers, true, false);
    return 0;
}

void UException::AllocMemExceptionFilter()
{
    // A null context is passed on below, so the monitor gets no context for a failed allocation.
    if (MemExceptionHook hook = g_MemExceptionHook.load(); hook != nullptr && !hook())
        return;
    EnterFatalPath();
    DoException(FormatFatalError("Mem malloc fail!", "new mem!", "NULL"), nullptr, true, false);
}

const char* UException::CreateExceptionInfo(const void* exceptionPointers)
{
    const auto* p = static_cast<const UExceptionPointers*>(exceptionPointers);
    if (p == nullptr)
        return FormatFatalError("unknown error", "0", "0");
    char description[160];
    const char* what = SignalDescription(*p, description, sizeof(description));
    // This is the instruction that was running, not the memory address it touched; for access
    // violations that address is already in the description. Without a context both it and the
    // context address print as 0.
    uintptr_t faultAddress = 0;
    if (p->context != nullptr)
        faultAddress = static_cast<uintptr_t>(p->context->uc_mcontext.gregs[REG_RIP]);
    char where[32];
    char context[32];
    std::snprintf(where, sizeof(where), "%lx", static_cast<unsigned long>(faultAddress));
    std::snprintf(context, sizeof(context), "%lx", static_cast<unsigned long>(reinterpret_cast<uintptr_t>(p->context)));
    // what may point into the fatal text's own caller buffers, never into
    // the fatal text itself, so one formatting is safe.
    return FormatFatalError(what, where, context);
}

// Builds the text in a local buffer first, because an argument may itself point into g_FatalText
// and snprintf must not read what it is overwriting. A failed allocation gives "Mem malloc fail!
// while new mem!, Context Address is NULL". The returned pointer stays the same, but its content
// lasts only until the next call.
const char* UException::FormatFatalError(const char* what, const char* where, const char* address)
{
    char text[sizeof(g_FatalText)];
    std::snprintf(text, sizeof(text), kFatalFormat, what ? what : "", where ? where : "", address ? address : "");
    std::memcpy(g_FatalText, text, sizeof(g_FatalText));
    return g_FatalText;
}

void UException::DoException(const char* what, const char* where, const void* exceptionPointers, bool showDialog,
                             bool dumpOnly)
{
    // Ownership comes before the formatting, which writes the shared text. The overload below then
    // sees this thread as owner with the path not yet started, and does not enter a second time.
    EnterFatalPath();
    DoException(FormatFatalError(what, where, ""), exceptionPointers, showDialog, dumpOnly);
}

void UException::DoException(const char* text, const void* exceptionPointers, bool showDialog, bool dumpOnly)
{
    // The entry points above take the path before they fill the shared
    // fatal text; a direct call takes it here. Once the path has started,
    // coming back on the owning thread is a fault inside it.
    if (g_FatalOwner.load() != CurrentThreadId() || g_PathStarted)
        EnterFatalPath();
    // From here on, another entry by this thread ends the process in EnterFatalPath.
    g_PathStarted = true;
    // A debugger stops the process at the fault itself before this handler
    // runs, so there is no extra break here.
    g_IsHandlingException.store(true);

    const time_t now = ::time(nullptr);
    tm local{};
    ::localtime_r(&now, &local);
    char errorText[4096];
    char timeText[64];
    std::snprintf(timeText, sizeof(timeText), "%d-%d-%d, %d:%d:%d", local.tm_year + 1900, local.tm_mon + 1,
                  local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec);
    std::snprintf(errorText, sizeof(errorText), "Error Info: %s\nTime: %s\nVersion: %s\n", text ? text : "", timeText,
                  g_Version);

    char folderName[128];
    const std::string exe = UExecutableFile::BaseName();
    // Revision 12 on 5 March 2024 at 07:08:09 gives "app(Rev12)_2024-03-05.070809". The padded
    // fields matter, because IsExportEntryName expects exact digit counts. The crash and export
    // folders share this name.
    std::snprintf(folderName, sizeof(folderName), "%s(Rev%d)_%04d-%02d-%02d.%02d%02d%02d", exe.c_str(), g_Revision,
                  local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec);

    CreateCrashFolder(folderName);
    // Old exports must go before the new folder is made: its name fits the same pattern and it
    // would be deleted with them.
    DeleteExportFolder();
    CreateExportFolder(folderName);
    // (No pause here: the folders above exist once the calls return.)

    WriteLog(g_CrashFolder, errorText);
    // Needs the crash folder created above, and comes before logging and the dialog so that the
    // dump exists even if one of those fails.
    SaveDump(g_CrashFolder, errorText, exceptionPointers);

    if (!dumpOnly)
    {
        USysLog::Instance()->Fatal(kExceptionLogger, UStrLogItem("%s, %s", folderName, text ? text : ""));
        UStdLog::Instance()->Log(kStdLogKey, "Software Assert!");
        ULogExceptionManager::Instance()->LogAll();
    }

    const auto* pointers = static_cast<const UExceptionPointers*>(exceptionPointers);
    CFuncMonitorProxy monitor;
    monitor.DumpExceptionStack(pointers ? pointers->context : nullptr, g_CrashFolder);

    if (dumpOnly)
    {
        // Cleared while the path is still owned. After LeaveFatalPath the next owner may already
        // have set the flag, and this store would wipe it.
        g_IsHandlingException.store(false);
        LeaveFatalPath();
        return;
    }
    // The report text lives on this stack frame, which holds for as long as the dialog runs. The
    // dialog's result is not used, since the process ends either way.
    if (showDialog)
        ErrorReport(RudevUrudev::GetMainWindowHWND(), errorText);
    if (g_ShutDown != nullptr)
        g_ShutDown();
    // During an automatic replay the process ends without exit handlers and static destructors.
    // Otherwise std::exit runs them, after the shutdown callback has finished.
    if (UTestToolConfigMng::GetInstance()->GetAutoReplayStatus())
        ::_exit(kExitCode);
    std::exit(kExitCode);
}

const char* UException::CreateCrashFolder(const char* name)
{
    return CreateFolder("CrashDir", name, g_CrashFolder, sizeof(g_CrashFolder));
}

const char* UException::CreateExportFolder(const char* name)
{
    return CreateFolder("CrashExportDir", name, g_CrashExportDir, sizeof(g_CrashExportDir));
}

const char* UException::CreateFolder(const char* key, const char* name, char* out, int size)
{
    const std::string root = ConfiguredFolder(key);
    // Without a configured root the folder is created relative to the current directory.
    if (root.empty())
        std::snprintf(out, static_cast<size_t>(size), "%s", name ? name : "");
    else
        std::snprintf(out, static_cast<size_t>(size), "%s/%s", root.c_str(), name ? name : "");
    TraceInfo("%s\n", out);
    MakeFolders(out);
    return out;
}

// True means that a root is configured, not that something was removed; errors while listing or
// deleting are ignored.
bool UException::DeleteExportFolder()
{
    const std::string root = ConfiguredFolder("CrashExportDir");
    if (root.empty())
        return false;
    // Only what earlier fatal errors left here goes: the key may name a
    // folder that holds other data, which must survive a crash.
    namespace fs = std::filesystem;
    std::error_code ec;
    // Matches are collected first and deleted after the loop, because deleting while the iterator
    // is still walking the folder makes it unspecified what it visits.
    std::vector<fs::path> earlier;
    for (const auto& entry : fs::directory_iterator(root, ec))
    {
        const std::string name = entry.path().filename().string();
        std::error_code kind;
        // is_directory and is_regular_file follow links, so links are excluded separately: a link
        // with a fitting name is left in place.
        const bool folder = entry.is_directory(kind) && !entry.is_symlink(kind);
        const bool file = entry.is_regular_file(kind) && !entry.is_symlink(kind);
        if ((folder && IsExportEntryName(name, false)) || (file && IsExportEntryName(name, true)))
            earlier.push_back(entry.path());
    }
    for (const auto& path : earlier)
        fs::remove_all(path, ec);
    return true;
}

void UException::SaveDump(const char* folder, const char* errorText, const void*)
{
    // A folder of 259 characters, a slash, an executable name of 255 and ".dmp" make 519, which
    // just fits with the zero.
    char path[kPathSize * 2];
    std::snprintf(path, sizeof(path), "%s/%s.dmp", folder, UExecutableFile::BaseName().c_str());
    // LogLastError reports errno, so nothing that could change it may be put between the write and
    // the cases below.
    switch (UCrashDump::Write(path, errorText))
    {
    case UCrashDump::Result::CannotCreate:
        LogLastError(folder, "UException::SaveDump() -> open() return FALSE.");
        break;
    case UCrashDump::Result::CannotWrite:
        LogLastError(folder, "UException::SaveDump() -> WriteDump() return FALSE.");
        break;
    case UCrashDump::Result::Written:
        break;
    }
}

void UException::WriteLog(const char* folder, const char* text)
{
    char path[kPathSize * 2];
    std::snprintf(path, sizeof(path), "%s/error.txt", folder);
    std::string line = text ? text : "";
    line += '\n';
    AppendToFile(path, line.c_str());
}

void UException::LogLastError(const char* folder, const char* format, ...)
{
    // Saved first, because the calls below may overwrite errno before it is printed.
    const int error = errno;
    char path[kPathSize * 2];
    std::snprintf(path, sizeof(path), "%s/error.txt", folder ? folder : ".");
    // Just a probe that also creates the file: if it cannot be opened the method stops here, and
    // otherwise AppendToFile opens it again for the finished line.
    const int fd = ::open(path, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd < 0)
        return;
    ::close(fd);
    char message[1024];
    va_list args;
    va_start(args, format);
    if (format != nullptr)
        std::vsnprintf(message, sizeof(message), format, args);
    else
        message[0] = '\0';
    va_end(args);
    const time_t now = ::time(nullptr);
    tm local{};
    ::localtime_r(&now, &local);
    char date[64];
    char clock[16];
    std::strftime(date, sizeof(date), "%A, %B %d, %Y", &local);
    std::strftime(clock, sizeof(clock), "%H:%M:%S", &local);
    char line[1400];
    std::snprintf(line, sizeof(line), "%s-%s: %s [error code: %d. %s]\n", date, clock, message, error,
                  std::strerror(error));
    AppendToFile(path, line);
}

void UException::TraceInfo(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    std::vprintf(format, args);
    va_end(args);
    // Buffered output would be lost if the process ends through _exit, which does not flush stdio.
    std::fflush(stdout);
}

void UException::ShowMessgeBox(const char* caption, const char* text)
{
    ZufMessageBox(text, caption);
}

void UException::ErrorReport(void*, const char* errorText)
{
    g_ErrorInfo = errorText;
    // The dialog lives on this stack, so a strategy must not keep the reference after
    // RunErrorReport returns.
    UErrorReportDialog dialog(errorText, g_CrashFolder, g_CrashExportDir);
    dialog.Open();
    UCrashReportPromptManager::Instance()->GetStrategy()->RunErrorReport(dialog);
}

void UException::RecordBreakdownInfo(const char* folder)
{
    char path[kPathSize * 2];
    std::snprintf(path, sizeof(path), "%s/Peekshot.bmp", folder ? folder : "");
    ULogExceptionManager::CaptureScreen(path);
}

void UException::CompressBreakdownInfo(const char* exportFolder)
{
    UExpLogManager manager;
    const UDate today = USysTimer::CurrentDate();
    // Covers the last week: on 8 March the range starts on 1 March.
    manager.SetDateRange(today.AddDays(-7), today);
    manager.ExportLogs(exportFolder, true, true);
}

// Sends the export folder's path, not its contents, to the local socket named in envconfig.ini.
// Each failure ends the attempt silently, and the caller learns nothing of it.
void UException::SendBreakdownInfo(const char* exportFolder)
{
    if (exportFolder == nullptr)
        return;
    const std::string iniFile = EnvConfigFile();
    char value[kPathSize] = {};
    UPrivateProfile::GetString(iniFile.c_str(), "CONFIG", "CrashMonitorSocket", "", value, sizeof(value));
    char socketPath[kPathSize] = {};
    ExpandMacros(iniFile.c_str(), value, socketPath, sizeof(socketPath));
    sockaddr_un address{};
    // On Linux sun_path holds 108 bytes, so a path of 107 characters still fits with its zero and
    // one of 108 is refused rather than cut.
    if (socketPath[0] == '\0' || std::strlen(socketPath) >= sizeof(address.sun_path))
        return;
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, socketPath, std::strlen(socketPath) + 1);
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return;
    // connect waits while the service's queue is full; a missing service
    // fails at once.
    if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) == 0)
    {
        const char* data = exportFolder;
        // The terminating zero is sent too, which marks the end of the path in the byte stream.
        size_t left = std::strlen(exportFolder) + 1;
        while (left > 0)
        {
            // MSG_NOSIGNAL turns a peer that has closed the connection into an error return.
            // Without it SIGPIPE would by default end the process in the middle of the report.
            const ssize_t n = ::send(fd, data, left, MSG_NOSIGNAL);
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                break;
            data += n;
            left -= static_cast<size_t>(n);
        }
    }
    ::close(fd);
}

void AssertCrashDump(void)
{
    char name[128] = {};
    std::string exe = UExecutableFile::BaseName();
    // Only the last extension goes: "viewer.bin" becomes "viewer".
    const size_t dot = exe.rfind('.');
    if (dot != std::string::npos)
        exe.erase(dot);
    const time_t now = ::time(nullptr);
    tm local{};
    // The fields are not padded: 5 March 2024 at 07:08:09 gives "viewer202435789.dmp". If the
    // local time cannot be had, the name is "viewer000-1-1-1.dmp".
    if (::localtime_r(&now, &local) != nullptr)
        std::snprintf(name, sizeof(name), "%s%d%d%d%d%d%d.dmp", exe.c_str(), local.tm_year + 1900, local.tm_mon + 1,
                      local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec);
    else
        std::snprintf(name, sizeof(name), "%s%d%d%d%d%d%d.dmp", exe.c_str(), 0, 0, 0, -1, -1, -1);

    std::string folder = g_CrashDumpFolder;
    if (folder.empty())
    {
        // The log folder's "Crash" folder, as the library's configuration
        // places it by default.
        const char* home = USysLog::Instance()->LogHome();
        folder = std::string(home && home[0] ? home : ".") + "/Crash/";
    }
    MakeFolders(folder.c_str());
    // The fallback above guarantees a non-empty folder, so back() is valid here.
    if (folder.back() != '/')
        folder += '/';
    const std::string path = folder + name;

    USysLog::Instance()->Fatal(kExceptionLogger, UStrLogItem("Dump File Created: %s", path.c_str()));
    UStdLog::Instance()->Log(kStdLogKey, "Software Assert!");
    ULogExceptionManager::Instance()->LogAll();

    const int savedErrno = errno;
    const UCrashDump::Result result = UCrashDump::Write(path.c_str(), "AssertCrashDump");
    if (result != UCrashDump::Result::Written)
        ZufMessageBox(std::strerror(errno != 0 ? errno : savedErrno), "Dump Error");
    else
        ZufMessageBox("Dump is over.", "Info");
    // Ends the process whether or not the dump was written, without calling the shutdown callback
    // given to Init.
    std::exit(kDumpExitCode);
}
