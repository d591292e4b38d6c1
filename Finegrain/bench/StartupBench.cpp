// Start-up of the super-resolution program to its window on screen, beside
// a plain Qt program that decodes the same exam's first frame with DCMTK
// and shows it, both started as child processes on a private X server and
// timed from the start to the X server's report that the program mapped
// its window (the program shows its window with the first frame in it). A
// first run before the timing leaves the exam's back-end files unpacked.
// "ratio" is the peer's time over ours; the goal is at most three times
// the peer's time (ratio 1/3).

#include "RunProgram.h"
#include "SrcExamFixture.h"
#include "XvfbServer.h"

#include <X11/Xlib.h>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <signal.h>
#include <spawn.h>
#include <string>
#include <sys/select.h>
#include <sys/wait.h>
#include <thread>
#include <vector>

extern char** environ;

namespace {
struct StartupSetup {
    StartupSetup()
    {
        if (server.Display().empty())
            std::abort();
        ::setenv("DISPLAY", server.Display().c_str(), 1);
        ::setenv("QT_QPA_PLATFORM", "xcb", 1);
        ::setenv("DBUS_SESSION_BUS_ADDRESS", "disabled:", 1);
        ::setenv("QT_XCB_GL_INTEGRATION", "none", 1);
        char pattern[] = "/tmp/finegrain_startup_XXXXXX";
        folder = ::mkdtemp(pattern);
        exam = folder + "/exams/IMG01.DCM";
        std::filesystem::create_directories(folder + "/exams");
        std::filesystem::create_directories(folder + "/src");
        VMFixture vm;
        vm.frames = 50;
        vm.width = 512;
        vm.height = 600;
        SrcExamFiles files;
        if (!WriteSrcFiles(folder + "/src", vm, BEElements(), files) ||
            !PackSrcExam(exam, files, {"--region", "0,0,256,600", "--region", "256,0,512,600"}))
            std::abort();
        std::filesystem::create_hard_link(FINEGRAIN_PROGRAM_PATH, folder + "/Finegrain");
        const std::string built = std::filesystem::path(FINEGRAIN_PROGRAM_PATH).parent_path().string();
        std::ofstream(folder + "/envconfig.ini")
            << "[CONFIG]\nExamFileTempDir=" << folder << "/temp\nUserDataPath=" << folder
            << "/user\nUI_PATH=" << built << "/UserData/UI/\nParamGroupConfigFile=" << built
            << "/UserData/Setting/Finegrain/ParamGroupConfig.xml\n";
        display = XOpenDisplay(nullptr);
        if (display == nullptr)
            std::abort();
        XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
    }
    ~StartupSetup()
    {
        XCloseDisplay(display);
        std::filesystem::remove_all(folder);
    }

    // Seconds from the start of the program to its first mapped window.
    double TimeToWindow(const std::vector<std::string>& args)
    {
        while (XPending(display) > 0) {
            XEvent stale;
            XNextEvent(display, &stale);
        }
        std::vector<char*> argv;
        for (const std::string& a : args)
            argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        const auto start = std::chrono::steady_clock::now();
        pid_t pid = 0;
        if (::posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0)
            std::abort();
        bool mapped = false;
        const int fd = ConnectionNumber(display);
        while (!mapped) {
            while (!mapped && XPending(display) > 0) {
                XEvent event;
                XNextEvent(display, &event);
                mapped = event.type == MapNotify;
            }
            if (mapped)
                break;
            fd_set set;
            FD_ZERO(&set);
            FD_SET(fd, &set);
            timeval bound{60, 0};
            if (::select(fd + 1, &set, nullptr, nullptr, &bound) <= 0)
                std::abort();
        }
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        ::kill(pid, SIGKILL);
        int status = 0;
        ::waitpid(pid, &status, 0);
        return seconds;
    }

    XvfbServer server;
    std::string folder;
    std::string exam;
    Display* display = nullptr;
};

StartupSetup& Setup()
{
    static StartupSetup setup;
    return setup;
}

void BM_StartupToFirstFrameVsPlainDcmtkWindow(benchmark::State& state)
{
    StartupSetup& setup = Setup();
    const std::vector<std::string> ours{setup.folder + "/Finegrain", "1", "0", "100", setup.exam};
    const std::vector<std::string> peer{FINEGRAIN_STARTUP_PEER_PATH, setup.exam};
    setup.TimeToWindow(ours); // unpacks the back-end files, not timed
    double oursTotal = 0;
    double peerTotal = 0;
    for (auto _ : state) {
        const double o = setup.TimeToWindow(ours);
        const double p = setup.TimeToWindow(peer);
        oursTotal += o;
        peerTotal += p;
        state.SetIterationTime(o);
    }
    const double n = double(state.iterations());
    state.counters["ours_ms"] = 1000.0 * oursTotal / n;
    state.counters["peer_ms"] = 1000.0 * peerTotal / n;
    state.counters["ratio"] = peerTotal / oursTotal;
    state.counters["goal"] = 1.0 / 3.0;
}
BENCHMARK(BM_StartupToFirstFrameVsPlainDcmtkWindow)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);
} // namespace
