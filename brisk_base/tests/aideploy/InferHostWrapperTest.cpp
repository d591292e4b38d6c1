#include "UInferHostProxyWrapper.h"
#include "UInferHostWrapper.h"

#include "CaptureLogOutput.h"
#include "UExecutableFile.h"

#include <gtest/gtest.h>

#include <dlfcn.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <type_traits>
#include <vector>

// POSIX leaves this declaration to the program; the bare-name test copies the variables from it
// for its child.
extern char** environ;

namespace
{
// These must match, character for character, the conditions the wrapper asserts, because the log
// is searched for their text.
const char* const kSetupExpected = "(KVEX_STOP == mStatus) || (KVEX_NEWINSTANCE == mStatus)";
const char* const kRunExpected = "(KVEX_START == mStatus) || (KVEX_SETUP == mStatus)";

// The stand-in run time that the wrapper loaded, opened once more for the
// exports through which tests see what reached it.
class StandIn
{
public:
    StandIn()
    {
        // The wrapper's holder has to load the library first. Opening the same path again then
        // gives another reference to the loaded copy, not a second copy, so the counters and the
        // last call read here are those the wrapper changed.
        UInferHostProxyWrapper::Instance();
        m_pLibrary = ::dlopen(UExecutableFile::PathOf(UInferHostProxyWrapper::LIBRARY_NAME).c_str(), RTLD_NOW);
        EXPECT_NE(m_pLibrary, nullptr) << ::dlerror();
    }
    ~StandIn()
    {
        // Drops only the reference taken in the constructor; the holder's own keeps the library
        // loaded for the next test.
        if (m_pLibrary != nullptr)
            ::dlclose(m_pLibrary);
    }
    // Each object closes its handle once, so a copy would close it a second time.
    StandIn(const StandIn&) = delete;
    StandIn& operator=(const StandIn&) = delete;

    int LiveInstances() { return Call<int (*)()>("InferHostStandInLiveInstances")(); }
    int BadDestroys() { return Call<int (*)()>("InferHostStandInBadDestroys")(); }
    std::string LastCall()
    {
        char buffer[512] = {};
        Call<void (*)(char*, int)>("InferHostStandInLastCall")(buffer, sizeof(buffer));
        return buffer;
    }
    bool EmitLog(const char* message, int isError, intptr_t value1, intptr_t value2)
    {
        return Call<bool (*)(const char*, int, intptr_t, intptr_t)>("InferHostStandInEmitLog")(message, isError,
                                                                                               value1, value2);
    }

private:
    template <class Func>
    Func Call(const char* name)
    {
        auto func = reinterpret_cast<Func>(::dlsym(m_pLibrary, name));
        if (func == nullptr)
            ADD_FAILURE() << name << " missing";
        return func;
    }

    void* m_pLibrary = nullptr;
};

// The holder loads the library once per process: a case that needs another
// library, or none, runs in a fresh child process. The body answers what
// failed, or nothing.
void RunInFreshProcess(const std::function<std::string()>& body)
{
    // In the "threadsafe" style the child starts the test program anew and runs this test up to
    // the statement below, so its holder has loaded nothing yet. A plain fork would inherit a
    // library that an earlier test had loaded. The former style is put back afterwards for other
    // tests.
    const std::string style = GTEST_FLAG_GET(death_test_style);
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The body runs only in the child. A returned text such as "status kept" goes to stderr and
    // makes the exit code 1, which fails the expectation in the parent; no text gives 0. _Exit
    // ends the child without running static destructors or exit handlers.
    EXPECT_EXIT(
        {
            const std::string failed = body();
            if (!failed.empty())
                std::fputs(failed.c_str(), stderr);
            std::fflush(stderr);
            std::_Exit(failed.empty() ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
    GTEST_FLAG_SET(death_test_style, style);
}

// Collects the failed checks of a child process.
class Checks
{
public:
    // A failed EXPECT in the child would not change the exit code chosen above, so failures are
    // gathered as text, one label per line, and returned by the body.
    void operator()(bool ok, const std::string& what)
    {
        if (!ok)
            m_strFailed += what + "\n";
    }
    const std::string& Failed() const { return m_strFailed; }

private:
    std::string m_strFailed;
};

// The assertion reports of the log, as "condition|comment".
std::vector<std::string> Assertions(ScopedCaptureLog& log)
{
    std::vector<std::string> out;
    for (const auto& line : log.LinesOf("zuvavir.exception"))
    {
        // Both markers begin with a line break, so they match only at the start of a line within
        // the report. A report lacking either one is skipped.
        const size_t condition = line.text.find("\nCondition:");
        const size_t comment = line.text.find("\nComment:");
        if (condition == std::string::npos || comment == std::string::npos)
            continue;
        // The comment ends at its line break. When there is none, end is npos and the length below
        // stays huge, so substr takes the rest of the text.
        const size_t end = line.text.find('\n', comment + 1);
        // 11 and 9 are the lengths of the two markers with their line breaks.
        // "\nCondition:false\nComment:Cannot Load x" becomes "false|Cannot Load x".
        out.push_back(line.text.substr(condition + 11, comment - condition - 11) + "|" +
                      line.text.substr(comment + 9, end - comment - 9));
    }
    return out;
}

// Arguments for a model with two inputs and two outputs. The configurations at the end point into
// the vectors, so they must be declared after them, the vectors must not be resized, and a copied
// Model would still point into the original's buffers.
struct Model
{
    const char* inputs[2] = {"image", "mask"};
    const char* outputs[2] = {"heat", "edge"};
    std::vector<float> image = {1.0f, 2.5f, -3.0f};
    std::vector<float> mask = {0.5f};
    // Parentheses give three zeros; braces around the 3 would give a single element of value 3.
    std::vector<float> heat = std::vector<float>(3);
    std::vector<float> edge = std::vector<float>(1);
    UInferHostIOCfg in[2] = {{"image", image.data(), 3}, {"mask", mask.data(), 1}};
    UInferHostIOCfg out[2] = {{"heat", heat.data(), 3}, {"edge", edge.data(), 1}};
};
} // namespace

static_assert(!std::is_copy_constructible_v<UInferHostWrapper> && !std::is_copy_assignable_v<UInferHostWrapper>,
              "two wrappers of one instance would destroy it twice");
static_assert(std::is_nothrow_move_constructible_v<UInferHostWrapper> &&
              std::is_nothrow_move_assignable_v<UInferHostWrapper>);

// Walks the states in their regular order: new, set up, started, stopped, set up again. Every call
// comes in a state that permits it, so the log must hold no assertion at the end.
TEST(InferHostWrapperTest, LifeCycleLoadsRunsAndUnloadsAModel)
{
    StandIn standIn;
    ScopedCaptureLog log;
    Model model;
    UInferHostWrapper wrapper;
    EXPECT_EQ(standIn.LastCall(), "create 0");
    EXPECT_EQ(wrapper.GetKVEXStatus(), KVEX_NEWINSTANCE);
    EXPECT_FALSE(wrapper.IsAISetup());

    ASSERT_TRUE(wrapper.SetupAI("model.bin", model.inputs, 2, model.outputs, 2, true));
    EXPECT_EQ(standIn.LastCall(), "load model.bin in=image,mask out=heat,edge flag=1");
    EXPECT_EQ(wrapper.GetKVEXStatus(), KVEX_SETUP);
    EXPECT_TRUE(wrapper.IsAISetup());

    // The second pass starts from KVEX_START, which the run condition accepts as well as
    // KVEX_SETUP.
    for (int run = 0; run < 2; ++run)
    {
        ASSERT_TRUE(wrapper.StartAI(model.in, 2, model.out, 2));
        EXPECT_EQ(wrapper.GetKVEXStatus(), KVEX_START);
        EXPECT_TRUE(wrapper.IsAISetup());
    }
    EXPECT_EQ(model.heat, (std::vector<float>{2.0f, 5.0f, -6.0f}));
    EXPECT_EQ(model.edge, (std::vector<float>{1.0f}));

    ASSERT_TRUE(wrapper.StopAI());
    EXPECT_EQ(standIn.LastCall(), "unload");
    EXPECT_EQ(wrapper.GetKVEXStatus(), KVEX_STOP);
    EXPECT_FALSE(wrapper.IsAISetup());

    // A stopped wrapper loads a model again without complaint.
    ASSERT_TRUE(wrapper.SetupAI("other.bin", model.inputs, 1, model.outputs, 1, false));
    EXPECT_EQ(standIn.LastCall(), "load other.bin in=image out=heat flag=0");
    EXPECT_EQ(wrapper.GetKVEXStatus(), KVEX_SETUP);
    EXPECT_TRUE(Assertions(log).empty());
}

// Calls out of order are reported and still reach the run time; only a
// successful one moves the state.
TEST(InferHostWrapperTest, CallsOutOfOrderAreReportedAndPassedOn)
{
    StandIn standIn;
    ScopedCaptureLog log;
    Model model;
    UInferHostWrapper wrapper("unused", true);
    // The second argument reaches the run time as the 1 in "create 1"; the default constructor in
    // the test above gives "create 0".
    EXPECT_EQ(standIn.LastCall(), "create 1");

    EXPECT_FALSE(wrapper.StartAI(model.in, 2, model.out, 2)); // no model: the stand-in refuses
    EXPECT_EQ(standIn.LastCall(), "infer 2 2");
    EXPECT_EQ(wrapper.GetKVEXStatus(), KVEX_NEWINSTANCE);
    EXPECT_FALSE(wrapper.StopAI());
    EXPECT_EQ(standIn.LastCall(), "unload");
    EXPECT_EQ(wrapper.GetKVEXStatus(), KVEX_NEWINSTANCE);
    // StartAI and StopAI assert the same condition, so the two calls made without a model add up
    // to two reports.
    EXPECT_EQ(log.AssertCount(kRunExpected), 2);

    // A failed load leaves the state.
    EXPECT_FALSE(wrapper.SetupAI("", model.inputs, 2, model.outputs, 2, false));
    EXPECT_EQ(wrapper.GetKVEXStatus(), KVEX_NEWINSTANCE);
    ASSERT_TRUE(wrapper.SetupAI("model.bin", model.inputs, 2, model.outputs, 2, false));
    // Both loads so far, the refused one included, began in KVEX_NEWINSTANCE, which the setup
    // condition accepts.
    EXPECT_EQ(log.AssertCount(kSetupExpected), 0);
    // Loading again while set up is reported, and loads.
    EXPECT_TRUE(wrapper.SetupAI("model2.bin", model.inputs, 2, model.outputs, 2, false));
    EXPECT_EQ(standIn.LastCall(), "load model2.bin in=image,mask out=heat,edge flag=0");
    EXPECT_EQ(log.AssertCount(kSetupExpected), 1);

    // A failed inference while started keeps the started state.
    ASSERT_TRUE(wrapper.StartAI(model.in, 2, model.out, 2));
    EXPECT_FALSE(wrapper.StartAI(model.in, 1, model.out, 1));
    EXPECT_EQ(wrapper.GetKVEXStatus(), KVEX_START);
    // Still the two reports from the beginning: the last two runs began in KVEX_SETUP and
    // KVEX_START, so a refused inference alone is no assertion.
    EXPECT_EQ(log.AssertCount(kRunExpected), 2);
}

// Each wrapper destroys its own instance once; a move hands it over.
TEST(InferHostWrapperTest, EachInstanceIsDestroyedOnceByItsOwner)
{
    StandIn standIn;
    const int live = standIn.LiveInstances();
    const int bad = standIn.BadDestroys();
    Model model;
    {
        UInferHostWrapper first;
        ASSERT_TRUE(first.SetupAI("model.bin", model.inputs, 1, model.outputs, 1, false));
        EXPECT_EQ(standIn.LiveInstances(), live + 1);

        // The move carries the instance and its status along without creating another, and the
        // source falls back to KVEX_NEWINSTANCE.
        UInferHostWrapper moved(std::move(first));
        EXPECT_EQ(standIn.LiveInstances(), live + 1);
        EXPECT_EQ(moved.GetKVEXStatus(), KVEX_SETUP);
        EXPECT_EQ(first.GetKVEXStatus(), KVEX_NEWINSTANCE);
        EXPECT_TRUE(moved.StartAI(model.in, 1, model.out, 1));

        UInferHostWrapper target;
        EXPECT_EQ(standIn.LiveInstances(), live + 2);
        // Two instances were alive, moved's and target's. Assignment has to destroy the target's
        // before taking over the other, or the count would stay at live + 2.
        target = std::move(moved); // target's own instance goes
        EXPECT_EQ(standIn.LiveInstances(), live + 1);
        EXPECT_EQ(target.GetKVEXStatus(), KVEX_START);
        EXPECT_TRUE(target.StopAI());
        // The emptied sources own nothing: their calls reach the run time
        // with no instance and fail.
        EXPECT_FALSE(first.SetupAI("model.bin", model.inputs, 1, model.outputs, 1, false));
    }
    // All three wrappers are gone, but only target still owned an instance. An unchanged count of
    // bad destroys shows that the two emptied ones did not destroy anything wrongly.
    EXPECT_EQ(standIn.LiveInstances(), live);
    EXPECT_EQ(standIn.BadDestroys(), bad);
}

// The run time's messages reach the log with at most two integer values
// filled in; nothing else of them is taken as a format.
TEST(InferHostWrapperTest, MessagesOfTheRunTimeAreLoggedWithoutBeingAFormat)
{
    StandIn standIn;
    ZuvavirInferHostInitialize();
    EXPECT_EQ(standIn.LastCall(), "initialize null");
    struct Case
    {
        // value1 and value2 are offered, in that order, to the integer conversions found in
        // message; logged is the exact text expected.
        const char* message;
        int isError;
        intptr_t value1, value2;
        const char* level;
        const char* logged;
    };
    // A conversion that is not filled stays as text and uses up no value: in "%f then %d" the 6
    // goes to %d. Pointer, string, character and starred conversions stay, as do the oversized
    // widths and a third integer conversion. Length modifiers apply as in printf, so %hhd turns
    // 300 into 300 - 256 = 44 and %hu turns 65537 into 65537 - 65536 = 1. "%%" becomes one percent
    // sign, and a null message is logged as an empty text.
    const Case cases[] = {
        {"%s%s%n", 1, 1, 2, "Error", "%s%s%n"},
        {"%s%s%n", 0, 0, 0, "Info", "%s%s%n"},
        {"model %d loaded in %u ms", 0, 3, 250, "Info", "model 3 loaded in 250 ms"},
        {"%d %d %d", 0, 1, 2, "Info", "1 2 %d"},
        {"100%% done, %x left", 0, 255, 0, "Info", "100% done, ff left"},
        {"[%5d|%-4i|]", 0, 42, 7, "Info", "[   42|7   |]"},
        {"%lld and %zu", 0, -5, 9, "Info", "-5 and 9"},
        {"%ld", 0, static_cast<intptr_t>(INT64_MIN), 0, "Info", "-9223372036854775808"},
        {"%f then %d", 0, 6, 0, "Info", "%f then 6"},
        {"%p %c %*d %.*d", 0, 1, 2, "Info", "%p %c %*d %.*d"},
        {"%999999999d %65d", 0, 1, 2, "Info", "%999999999d %65d"},
        {"%#x %#d %+.3d", 0, 255, 7, "Info", "0xff 7 %+.3d"},
        {"%hhd %hu", 0, 300, 65537, "Info", "44 1"},
        {"trailing %", 0, 0, 0, "Info", "trailing %"},
        {"%", 0, 0, 0, "Info", "%"},
        {"", 1, 0, 0, "Error", ""},
        {nullptr, 1, 0, 0, "Error", ""},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.message ? c.message : "(null)");
        // A new capture per case, so that the line count below covers this message alone.
        ScopedCaptureLog log;
        ASSERT_TRUE(standIn.EmitLog(c.message, c.isError, c.value1, c.value2));
        const auto lines = log.LinesOf("zuvavir.KVEX");
        // An ASSERT, because the next lines index the first entry and must not run without one.
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0].level, c.level);
        EXPECT_EQ(lines[0].text, c.logged);
    }

    // The stand-in's own messages take the same way.
    ScopedCaptureLog log;
    Model model;
    UInferHostWrapper wrapper;
    EXPECT_FALSE(wrapper.SetupAI("model.bin", model.inputs, 2, model.outputs, 1, false));
    const auto lines = log.LinesOf("zuvavir.KVEX");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].level, "Error");
    EXPECT_EQ(lines[0].text, "load refused: 2 inputs, 1 outputs");
}

TEST(InferHostWrapperTest, AMissingLibraryIsReportedOnceAndEveryCallFails)
{
    RunInFreshProcess([] {
        Checks check;
        const std::string folder = std::string(TEST_BINARY_DIR) + "/no_inferhost_here";
        // The folder has to be set before the first wrapper exists, since the holder makes its
        // single load attempt on first use.
        UExecutableFile::SetForTesting(folder.c_str(), "program");
        ScopedCaptureLog log;
        Model model;
        UInferHostWrapper wrapper;
        // A second wrapper and the initialization go through the same holder, and must not cause
        // another load attempt or another report.
        UInferHostWrapper second("text", true);
        ZuvavirInferHostInitialize();
        check(!wrapper.SetupAI("model.bin", model.inputs, 1, model.outputs, 1, false), "SetupAI failed");
        check(!wrapper.StartAI(model.in, 1, model.out, 1), "StartAI failed");
        check(!wrapper.StopAI(), "StopAI failed");
        // No call succeeded, and only success moves the status.
        check(wrapper.GetKVEXStatus() == KVEX_NEWINSTANCE, "status kept");
        check(UInferHostProxyWrapper::Instance()->mhLibrary == nullptr, "no library");
        const auto reports = Assertions(log);
        const std::string cannotLoad = "false|Cannot Load " + folder + "/libInferHostW.so";
        // The emptiness test comes first, so that an unreported failure becomes a failed check and
        // not a read past the end of the vector.
        check(!reports.empty() && reports[0] == cannotLoad, "reported as " + cannotLoad);
        check(log.AssertCount("false") == 1, "reported once");
        return check.Failed();
    });
}

TEST(InferHostWrapperTest, MissingEntriesAreReportedAndWhatNeedsThemFails)
{
    RunInFreshProcess([] {
        Checks check;
        // This folder holds a library without the initialize, infer and unload entries; creating,
        // destroying and loading are there.
        UExecutableFile::SetForTesting(INFERHOST_PARTIAL_DIR, "program");
        ScopedCaptureLog log;
        Model model;
        UInferHostWrapper wrapper;
        // Compared as a whole, so an additional report, a missing one or a different lookup order
        // fails the check.
        const std::vector<std::string> expected = {
            "mpKVEXInitializeFunc != NULL|UInferHostProxyWrapper: Get KVEXProxyInitialize function failed!",
            "mpInferFunc != NULL|UInferHostProxyWrapper: Get KVEXProxyInfer function failed!",
            "mpUnloadModelFunc != NULL|UInferHostProxyWrapper: Get KVEXProxyUnloadModel function failed!",
        };
        check(Assertions(log) == expected, "the three missing entries reported in order");
        // The entry behind this call is missing, so the call has to return without using it; a
        // crash would end the child with something other than exit code 0.
        ZuvavirInferHostInitialize();
        check(wrapper.SetupAI("model.bin", model.inputs, 1, model.outputs, 1, false), "load is there");
        check(!wrapper.StartAI(model.in, 1, model.out, 1), "StartAI fails without infer");
        check(!wrapper.StopAI(), "StopAI fails without unload");
        // The load succeeded and set this status; the failed start and stop must leave it alone.
        check(wrapper.GetKVEXStatus() == KVEX_SETUP, "status kept");
        return check.Failed();
    });
    // Needs a child of its own, because the holder in the first one already keeps the partial
    // library.
    RunInFreshProcess([] {
        Checks check;
        UExecutableFile::SetForTesting(INFERHOST_EMPTY_DIR, "program");
        ScopedCaptureLog log;
        UInferHostWrapper wrapper;
        Model model;
        const std::vector<std::string> expected = {
            "mpKVEXInitializeFunc != NULL|UInferHostProxyWrapper: Get KVEXProxyInitialize function failed!",
            "mpGetAIInstanceFunc != NULL|UInferHostProxyWrapper: Get KVEXProxyCreateInstance function failed!",
            "mpDestroyAIInstanceFunc != NULL|UInferHostProxyWrapper: Get KVEXProxyDestroyInstance function failed!",
            "mpLoadModelFunc != NULL|UInferHostProxyWrapper: Get KVEXProxyLoadModel function failed!",
            "mpInferFunc != NULL|UInferHostProxyWrapper: Get KVEXProxyInfer function failed!",
            "mpUnloadModelFunc != NULL|UInferHostProxyWrapper: Get KVEXProxyUnloadModel function failed!",
        };
        check(Assertions(log) == expected, "all six entries reported in order");
        // Unlike the missing file above, a library without any of the entries still counts as
        // loaded; each entry is reported by itself.
        check(UInferHostProxyWrapper::Instance()->mhLibrary != nullptr, "the library itself loaded");
        check(!wrapper.SetupAI("model.bin", model.inputs, 1, model.outputs, 1, false), "SetupAI fails");
        ZuvavirInferHostInitialize();
        return check.Failed();
    });
}

// Without a known folder the library is loaded by its bare name, found on
// the library search path. The case runs as a test program of its own with
// the stand-in's folder on LD_LIBRARY_PATH (the sanitizer's interception
// of dlopen hides the service library's own run path).
TEST(InferHostWrapperTest, WithoutAFolderTheBareNameIsLoaded)
{
    const std::string self = UExecutableFile::PathOf(UExecutableFile::BaseName().c_str());
    // The DISABLED_ prefix keeps the child case out of ordinary runs, so it takes both the filter
    // and the second flag to run it here.
    std::vector<std::string> args = {self, "--gtest_filter=InferHostWrapperTest.DISABLED_BareNameChild",
                                      "--gtest_also_run_disabled_tests"};
    // The dynamic loader reads this variable when a program starts, so changing it in the running
    // process would come too late for dlopen. The inherited value is left out below, which keeps
    // the entry unique; 16 is the length of the name with its equals sign, so longer names with
    // the same beginning are still copied.
    std::vector<std::string> env = {"LD_LIBRARY_PATH=" + UExecutableFile::Folder()};
    for (char** e = environ; *e != nullptr; ++e)
        if (std::strncmp(*e, "LD_LIBRARY_PATH=", 16) != 0)
            env.push_back(*e);
    // These arrays point into the strings of args and env, which must therefore be complete before
    // this point and stay unchanged until the spawn. Both need the closing null pointer.
    std::vector<char*> argv, envp;
    for (auto& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    for (auto& e : env)
        envp.push_back(e.data());
    envp.push_back(nullptr);
    pid_t pid = 0;
    // posix_spawn returns an error number directly instead of setting errno, so 0 means the child
    // was started.
    ASSERT_EQ(::posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), envp.data()), 0);
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    // The exit code has a meaning only after a normal exit, hence the order of the two tests; a
    // child ended by a signal fails the first.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the child test failed: " << status;
}

TEST(InferHostWrapperTest, DISABLED_BareNameChild)
{
    // Taken before the folder is overridden, while PathOf still gives the real location to compare
    // with at the end.
    const std::string nextToProgram = UExecutableFile::PathOf("libInferHostW.so");
    UExecutableFile::SetForTesting("", "program");
    ScopedCaptureLog log;
    UInferHostWrapper wrapper;
    ASSERT_NE(UInferHostProxyWrapper::Instance()->mhLibrary, nullptr);
    EXPECT_EQ(log.AssertCount(), 0);
    Dl_info info{};
    // dladdr names the file that holds the loaded function. This shows which library the search
    // found, where a non-null handle would only show that one was found.
    ASSERT_NE(::dladdr(reinterpret_cast<void*>(UInferHostProxyWrapper::Instance()->mpInferFunc), &info), 0);
    EXPECT_EQ(std::string(info.dli_fname), nextToProgram);
    UExecutableFile::ResetForTesting();
}
