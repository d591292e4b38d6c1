// Start-up of the super-resolution program to its window on screen, beside
// a plain Qt program that decodes the same exam's first frame with DCMTK
// and shows it, both started as child processes on a private X server and
// timed from the start to the X server's report that the program mapped
// its window (the program shows its window with the first frame in it). A
// first run before the timing leaves the exam's back-end files unpacked.
// "ratio" is the peer's time over ours; the goal is at most three times
// the peer's time (ratio 1/3).
//
// Where the program's start-up went (Release, one core of the shared
// machine, timestamps through main and samples before it): binding the
// some 140 libraries before main about 50 of 120 ms, nearly all of it the
// loader's symbol look-ups for the measurement package and its widget
// library (some 80,000 of their relocations name symbols of other
// libraries); the exam's opening 20-25 ms, half of it the DICOM
// dictionary that the peer reads too; the window's build and show 20-30 ms
// (font matching and style sheets); the Qt application 11-15 ms and the
// two fonts 6-9 ms. The scan view finder's outline, drawn while the exam
// opens, looked up its circle table in a tree per pixel; a plain array by
// key took about 5 ms off the opening: median ratio 0.344-0.350 where it
// was 0.332-0.335 (two sets of five runs each, alternating). The symbol
// look-ups at load passed 37 libraries on average; with the libraries they
// mostly end in named first by the program, 23: ratio 0.328-0.363 where it
// was 0.313-0.340 (two sets of three runs each, alternating). With the
// sound and print client libraries opened on first use (119 libraries
// loaded, not 140): 0.344-0.382 (two sets of three runs).

#include "PlaceProgramFile.h"
#include "RunProgram.h"
#include "SrcExamFixture.h"
#include "WindowStartClock.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {
struct StartupSetup {
    StartupSetup()
    {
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
        std::error_code placed;
        if (!PlaceProgramFile(FINEGRAIN_PROGRAM_PATH, folder + "/Finegrain", placed))
            std::abort();
        const std::string built = std::filesystem::path(FINEGRAIN_PROGRAM_PATH).parent_path().string();
        std::ofstream(folder + "/envconfig.ini")
            << "[CONFIG]\nExamFileTempDir=" << folder << "/temp\nUserDataPath=" << folder
            << "/user\nUI_PATH=" << built << "/UserData/UI/\nParamGroupConfigFile=" << built
            << "/UserData/Setting/Finegrain/ParamGroupConfig.xml\n";
    }
    ~StartupSetup() { std::filesystem::remove_all(folder); }

    double TimeToWindow(const std::vector<std::string>& args) { return clock.TimeToWindow(args); }

    WindowStartClock clock;
    std::string folder;
    std::string exam;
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
