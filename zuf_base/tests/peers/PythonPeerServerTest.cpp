// The python3 server of the test programs must run a peer exactly as a
// python3 started for it would: each case runs once through the server and
// once through a python3 of its own (ZUF_TEST_PYTHON_SERVER=0) and the two
// must agree.

#include "FileTestSupport.h"
#include "RunProgram.h"
#include "ScopedEnvironmentVariable.h"
#include "ScopedWorkingDir.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace
{
struct Outcome
{
    int code = -2;
    std::string output;
};

Outcome Served(const std::vector<std::string>& args)
{
    Outcome o;
    o.code = RunProgram(args, o.output);
    return o;
}

Outcome Alone(const std::vector<std::string>& args)
{
    ScopedEnvironmentVariable off("ZUF_TEST_PYTHON_SERVER", "0");
    return Served(args);
}

const char* const kPython = "/usr/bin/python3";

void ExpectSameRun(const std::vector<std::string>& args)
{
    const Outcome alone = Alone(args);
    const Outcome served = Served(args);
    EXPECT_EQ(served.code, alone.code) << args.back();
    EXPECT_EQ(served.output, alone.output) << args.back();
}
} // namespace

TEST(PythonPeerServer, ProgramsEndAndPrintAsAFreshInterpreterMakesThem)
{
    struct Case
    {
        const char* program;
        int code;
    };
    const Case cases[] = {
        {"import sys; print(sys.argv)", 0},
        {"import sys; sys.exit(3)", 3},
        {"import sys; sys.exit(300)", 300 & 0xFF},
        {"import sys; sys.exit()", 0},
        {"import sys; print('said'); sys.exit('a message ends with status 1')", 1},
        {"raise ValueError('uncaught')", 1},
        {"print(__name__)", 0},
        {"import atexit; atexit.register(lambda: print('at exit'))", 0},
        {"import threading, time\n"
         "def late(): time.sleep(0.05); print('thread done')\n"
         "threading.Thread(target=late).start()",
         0},
        {"import sys; sys.stdout.write('no newline')", 0},
        {"import os, sys; os.write(1, b'raw '); sys.stdout.write('buffered')", 0},
        {"import os, signal; print('killed'); os.kill(os.getpid(), signal.SIGKILL)", -1},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.program);
        ExpectSameRun({kPython, "-c", c.program, "first", "second argument"});
        EXPECT_EQ(Served({kPython, "-c", c.program}).code, c.code);
    }
}

TEST(PythonPeerServer, OutputLargerThanAPipeHoldsComesWhole)
{
    // The test reads the peer's output while the peer runs: a peer that
    // writes past the pipe's buffer must not wait forever for its reader.
    const Outcome served = Served({kPython, "-c", "print('x' * 1000000)"});
    EXPECT_EQ(served.code, 0);
    std::string expected(1000000, 'x');
    expected += '\n';
    EXPECT_EQ(served.output, expected);
}

TEST(PythonPeerServer, PeersRunInTheCallersFolderEnvironmentAndUmask)
{
    ScopedTempDir folder;
    ScopedWorkingDir in(folder.Path());
    ScopedEnvironmentVariable set("ZUF_PEER_PROBE", "set by the test");
    const mode_t saved = ::umask(022);
    const std::string show = "import os\n"
                             "print(os.getcwd())\n"
                             "print(os.environ.get('ZUF_PEER_PROBE'))\n"
                             "open('made', 'w').close()\n"
                             "print(oct(os.stat('made').st_mode & 0o777))\n"
                             "os.remove('made')\n";
    const Outcome first = Served({kPython, "-c", show});
    EXPECT_EQ(first.output, folder.Path() + "\nset by the test\n0o644\n");
    ExpectSameRun({kPython, "-c", show});

    ::umask(077);
    {
        ScopedEnvironmentVariable gone("ZUF_PEER_PROBE", nullptr);
        const Outcome second = Served({kPython, "-c", show});
        EXPECT_EQ(second.output, folder.Path() + "\nNone\n0o600\n");
        ExpectSameRun({kPython, "-c", show});
    }
    ::umask(saved);
}

TEST(PythonPeerServer, ScriptsFindTheirNeighboursAndLeaveNothingForTheNext)
{
    ScopedTempDir folder;
    {
        std::ofstream(folder.Path() + "/neighbour.py") << "VALUE = 'from the neighbour'\n";
        std::ofstream(folder.Path() + "/peer.py") << "import json, sys, neighbour\n"
                                                     "print(neighbour.VALUE, __name__, __file__ == sys.argv[0])\n"
                                                     "print(hasattr(json, 'left_by_a_peer'))\n"
                                                     "json.left_by_a_peer = True\n"
                                                     "print(sys.argv[1:])\n";
    }
    const std::string script = folder.Path() + "/peer.py";
    const Outcome first = Served({kPython, script, "a", "b"});
    EXPECT_EQ(first.code, 0);
    EXPECT_EQ(first.output, "from the neighbour __main__ True\nFalse\n['a', 'b']\n");
    // A module a peer changed is the server's fresh copy again for the next.
    EXPECT_EQ(Served({kPython, script, "a", "b"}).output, first.output);
    ExpectSameRun({kPython, script, "a", "b"});
    ExpectSameRun({kPython, folder.Path() + "/missing.py"});
}

TEST(PythonPeerServer, PeersAreTheServersChildrenAndOptionsStartTheirOwnInterpreter)
{
    // The peer's parent tells who ran it: the server, or this process.
    const std::string parent = std::to_string(::getpid()) + "\n";
    const char* const who = "import os; print(os.getppid())";
    EXPECT_NE(Served({kPython, "-c", who}).output, parent);
    EXPECT_EQ(Alone({kPython, "-c", who}).output, parent);
    {
        ScopedEnvironmentVariable path("PATH", "/usr/bin:/bin");
        EXPECT_NE(Served({"python3", "-c", who}).output, parent);
    }
    {
        // A python3 that PATH finds first is another interpreter.
        ScopedTempDir folder;
        const std::string fake = folder.Path() + "/python3";
        std::ofstream(fake) << "#!/bin/sh\necho another\n";
        ::chmod(fake.c_str(), 0755);
        ScopedEnvironmentVariable path("PATH", (folder.Path() + ":/usr/bin:/bin").c_str());
        EXPECT_EQ(Served({"python3", "-c", who}).output, "another\n");
    }
    // Options before the program, and interpreters other than Debian's.
    EXPECT_EQ(Served({kPython, "-B", "-c", who}).output, parent);
    {
        ScopedEnvironmentVariable hash("PYTHONHASHSEED", "1");
        EXPECT_EQ(Served({kPython, "-c", who}).output, parent);
    }
    ExpectSameRun({kPython, "-B", "-c", "print(1)"});
}

TEST(PythonPeerServer, AForkedChildRunsItsPeersItself)
{
    // Warm the server in this process first: the child inherits its socket.
    ASSERT_EQ(Served({kPython, "-c", "pass"}).code, 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0)
    {
        std::string out;
        const int code = RunProgram({kPython, "-c", "import os, sys; print(os.getppid()); sys.exit(4)"}, out);
        const bool own = out == std::to_string(::getpid()) + "\n";
        ::_exit(code == 4 && own ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    // The parent's server still serves.
    EXPECT_EQ(Served({kPython, "-c", "print('still')"}).output, "still\n");
}
