// Start-up of the contrast program to its window on screen, beside a plain
// Qt program that decodes the same loop's first frame with DCMTK and shows
// it, both started as child processes on a private X server and timed from
// the start to the X server's report that the program mapped its window. A
// first run of the program before the timing leaves the loop's converted
// frames on disk. "ratio" is the peer's time over ours; the goal is at
// most three times the peer's time (ratio 1/3).
//
// Where the program's start-up went (Release, one core of the shared
// machine, counted with callgrind to the window's show): the window's two
// panels two fifths (the hidden advanced panel alone, with the second
// style pass that its move into the stack costs, nearly a third); the
// DICOM dictionary, which the peer reads too, a fifth; loading and binding
// some 140 libraries a quarter. The advanced panel is now built after the
// window's first paint (the window test compares it on screen with one
// built at start): ours 109-113 ms against the peer's 40-42 ms, ratio
// 0.37, where it was 144-174 ms, ratio 0.29-0.32. With the libraries
// that the load-time symbol look-ups mostly end in named first by the
// program: ratio 0.320-0.343 where it was 0.314-0.330 on a busier machine
// (two sets of three runs each, alternating); with the sound and print
// client libraries opened on first use as well, 0.326-0.390 (two sets of
// three runs).

#include "RunProgram.h"
#include "WindowStartClock.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <signal.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <vector>

extern char** environ;

namespace
{
struct StartupSetup
{
    StartupSetup()
    {
        char pattern[] = "/tmp/vave_startup_XXXXXX";
        folder = ::mkdtemp(pattern);
        loop = folder + "/loop.dcm";
        const std::string script = std::string(TEST_DATA_DIR) + "/make_contrast_loop.py";
        if (RunProgram({"/usr/bin/python3", script, "--out", loop, "--rows", "600", "--columns", "512", "--frames",
                        "50", "--frame-rate", "25", "--region", "0,0,256,600,0.1,0.1", "--region",
                        "256,0,512,600,0.1,0.1"}) != 0)
            std::abort();
        std::filesystem::create_hard_link(VAVE_PROGRAM_PATH, folder + "/Vave");
        std::ofstream(folder + "/envconfig.ini") << "[CONFIG]\nExamFileTempDir=" << folder
                                                  << "/root\nUserDataPath=" << folder << "/user\n";
    }
    ~StartupSetup() { std::filesystem::remove_all(folder); }

    double TimeToWindow(const std::vector<std::string>& args) { return clock.TimeToWindow(args); }

    // Runs the program until its conversion of the loop is complete on disk
    // (the folder's "end.tmp"): a run stopped earlier leaves a part that
    // the next run converts again, beside the start-up it would time.
    void ConvertOnce(const std::vector<std::string>& args)
    {
        const std::string done = folder + "/root/loop.dcm_vave_tmp/end.tmp";
        std::vector<char*> argv;
        for (const std::string& a : args)
            argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        pid_t pid = 0;
        if (::posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0)
            std::abort();
        // Setup, not timed: a bound only a broken program reaches.
        for (int i = 0; i < 12000 && !std::filesystem::exists(done); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        ::kill(pid, SIGKILL);
        int status = 0;
        ::waitpid(pid, &status, 0);
        if (!std::filesystem::exists(done))
            std::abort();
    }

    WindowStartClock clock;
    std::string folder;
    std::string loop;
};

StartupSetup& Setup()
{
    static StartupSetup setup;
    return setup;
}

void BM_StartupToWindowVsPlainDcmtkWindow(benchmark::State& state)
{
    StartupSetup& setup = Setup();
    const std::vector<std::string> ours{setup.folder + "/Vave", "KEY", "0", "1", setup.loop};
    const std::vector<std::string> peer{VAVE_STARTUP_PEER_PATH, setup.loop};
    // The loop's frames converted on disk before any timing.
    setup.ConvertOnce(ours);
    double oursTotal = 0;
    double peerTotal = 0;
    for (auto _ : state)
    {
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
BENCHMARK(BM_StartupToWindowVsPlainDcmtkWindow)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);
} // namespace
