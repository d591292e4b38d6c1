#pragma once

// Runs a test body in a forked child that has its own network, mount and
// host-name namespaces, with a private sysfs and /run, so that adapters,
// addresses and routes it makes never reach the machine and the test
// process itself never changes namespace. The body reports failed checks
// as text; the parent turns them into test failures.

#include <gtest/gtest.h>

#include <sched.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <string>

struct NetNamespaceResult
{
    std::string skipReason; // set when namespaces are not available here
    std::string failures;   // one line per failed check of the body
};

// Collects failed checks inside the child.
class ChildChecks
{
public:
    void Check(bool ok, const std::string& what)
    {
        if (!ok)
            m_text += what + "\n";
    }
    const std::string& Text() const { return m_text; }

private:
    std::string m_text;
};

inline NetNamespaceResult RunInNetNamespace(const std::function<void(ChildChecks&)>& body)
{
    NetNamespaceResult result;
    int fds[2];
    if (::pipe(fds) != 0)
    {
        result.failures = "pipe failed";
        return result;
    }
    const pid_t pid = ::fork();
    if (pid == 0)
    {
        ::close(fds[0]);
        std::string report;
        int code = 0;
        if (::unshare(CLONE_NEWNET | CLONE_NEWNS | CLONE_NEWUTS) != 0)
        {
            report = "unshare of the network namespace is not permitted here";
            code = 2;
        }
        else if (::mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
                 ::mount("sysfs", "/sys", "sysfs", 0, nullptr) != 0 ||
                 ::mount("tmpfs", "/run", "tmpfs", 0, "mode=0755") != 0)
        {
            report = "no private sysfs or /run in the new namespace";
            code = 2;
        }
        else
        {
            ChildChecks checks;
            body(checks);
            report = checks.Text();
            code = report.empty() ? 0 : 1;
        }
        size_t written = 0;
        while (written < report.size())
        {
            const ssize_t n = ::write(fds[1], report.data() + written, report.size() - written);
            if (n <= 0)
                break;
            written += static_cast<size_t>(n);
        }
        ::_exit(code);
    }
    ::close(fds[1]);
    std::string report;
    char buffer[1024];
    ssize_t n = 0;
    while ((n = ::read(fds[0], buffer, sizeof(buffer))) > 0)
        report.append(buffer, static_cast<size_t>(n));
    ::close(fds[0]);
    int status = 0;
    if (pid < 0 || ::waitpid(pid, &status, 0) != pid || !WIFEXITED(status))
        result.failures = "the namespace child did not end normally\n" + report;
    else if (WEXITSTATUS(status) == 2)
        result.skipReason = report;
    else if (WEXITSTATUS(status) != 0)
        result.failures = report.empty() ? "the namespace child failed" : report;
    return result;
}

// Runs the body in a namespace and reports its outcome to GoogleTest.
#define RUN_IN_NET_NAMESPACE(...)                                   \
    do                                                              \
    {                                                               \
        const NetNamespaceResult outcome_ = RunInNetNamespace(__VA_ARGS__); \
        if (!outcome_.skipReason.empty())                           \
            GTEST_SKIP() << outcome_.skipReason;                    \
        EXPECT_EQ(outcome_.failures, "");                           \
    } while (0)
