#pragma once

// A test whose process runs short of descriptors (UDescriptorFaults lowers
// its soft RLIMIT_NOFILE) runs in a child of its own test program, and so
// does a host started for such a test, for the sanitizers' sake: the
// undefined-behaviour checker reads a vtable it has not seen before through
// a pipe, and a process at its descriptor limit cannot make one, so the
// checker takes a sound object for one with an invalid vptr ("<memory cannot
// be printed>") and, halting on errors, ends the process. Such a process runs
// with the checker's halting off; every other sanitizer report still fails
// the test.

#include <gtest/gtest.h>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

extern char** environ;

namespace descriptor_short
{
constexpr const char* kChildVariable = "ZUF_DESCRIPTORS_SHORT_CHILD";

// UBSAN_OPTIONS as the tests set them, with halting on errors off (a later
// flag takes the place of an earlier one).
inline std::string SanitizerOptions()
{
    const char* options = std::getenv("UBSAN_OPTIONS");
    return std::string("UBSAN_OPTIONS=") + (options != nullptr ? std::string(options) + ":" : std::string()) +
           "halt_on_error=0";
}

// The sanitizer reports in `errors` other than the checker's vptr reports
// on memory it could not read (above); empty when there are none.
inline std::string RealSanitizerReports(const std::string& errors)
{
    std::string real;
    std::istringstream lines(errors);
    std::vector<std::string> all;
    for (std::string line; std::getline(lines, line);)
        all.push_back(line);
    for (std::size_t i = 0; i < all.size(); ++i)
    {
        const std::string& line = all[i];
        if (line.find("ERROR: AddressSanitizer") != std::string::npos ||
            line.find("ERROR: LeakSanitizer") != std::string::npos ||
            line.find("ERROR: ThreadSanitizer") != std::string::npos)
        {
            real += line + "\n";
            continue;
        }
        if (line.find("runtime error:") == std::string::npos)
            continue;
        const bool unreadable = i + 2 < all.size() && all[i + 1].find("object has invalid vptr") != std::string::npos &&
                                all[i + 2].find("<memory cannot be printed>") != std::string::npos;
        if (!unreadable)
            real += line + "\n";
    }
    return real;
}

// True in the child, which runs the calling test's body. In the test
// program itself false, once the test has run alone in a child (its output
// in `output_path`) and the child passed with no sanitizer report of its own.
inline bool InChild(const std::string& output_path)
{
    if (std::getenv(kChildVariable) != nullptr)
        return true;
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    const std::string filter = std::string("--gtest_filter=") + test->test_suite_name() + "." + test->name();
    std::vector<std::string> args = {"/proc/self/exe", filter};
    std::vector<std::string> variables = {std::string(kChildVariable) + "=1", SanitizerOptions()};
    for (char** variable = environ; *variable != nullptr; ++variable)
        if (std::strncmp(*variable, "UBSAN_OPTIONS=", 14) != 0)
            variables.emplace_back(*variable);
    std::vector<char*> argv;
    for (std::string& arg : args)
        argv.push_back(arg.data());
    argv.push_back(nullptr);
    std::vector<char*> envp;
    for (std::string& variable : variables)
        envp.push_back(variable.data());
    envp.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, output_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0600);
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    pid_t pid = -1;
    const int spawned = ::posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    EXPECT_EQ(spawned, 0);
    if (spawned != 0)
        return false;
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR)
    {
    }
    std::ifstream in(output_path);
    const std::string output(std::istreambuf_iterator<char>(in), {});
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status << "\n" << output;
    EXPECT_NE(output.find("[  PASSED  ] 1 test"), std::string::npos) << output;
    EXPECT_EQ(RealSanitizerReports(output), "") << output;
    return false;
}
} // namespace descriptor_short
