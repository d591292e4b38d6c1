// Serving a 300-frame 1024 x 600 contrast loop to the screen through the
// player's getPixmap (the exam's converted chunk files, three chunks of 100
// frames), beside QPixmap::fromImage of the same frames already in memory,
// in the same iterations. "ratio" is the peer's time over ours; playback
// keeps pace with the loop when it is at least 0.8.

#include <benchmark/benchmark.h>

#include "LargeBufPool.h"
#include "PairedBench.h"
#include "RunProgram.h"
#include "UDcm2RgbUtil.h"
#include "UDcmLibraryGuard.h"
#include "UEnvironmentConfig.h"
#include "UVaveDcmPlayerController.h"
#include "UVaveExamDataMng.h"
#include "UVaveRgbFrameReader.h"

#include <QGuiApplication>
#include <QImage>
#include <QPixmap>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

namespace
{
constexpr int kFrames = 300;
constexpr int kWidth = 1024;
constexpr int kHeight = 600;

struct PlayerSetup
{
    std::string folder;
    std::unique_ptr<UVaveDcmPlayerController> player;
    // The peer's frames, copied out of the chunk files once.
    std::vector<QImage> images;
};

PlayerSetup& TheSetup()
{
    static PlayerSetup setup = [] {
        PlayerSetup s;
        // Pixmaps need a GUI application; the offscreen platform has no
        // display.
        ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
        static int argc = 1;
        static char name[] = "Vave_PlayerBench";
        static char* argv[] = {name, nullptr};
        static QGuiApplication* s_pApplication = new QGuiApplication(argc, argv);
        (void)s_pApplication;

        std::string pattern = "/tmp/vave_player_bench_XXXXXX";
        if (::mkdtemp(pattern.data()) == nullptr)
            std::abort();
        s.folder = pattern;
        const std::string loop = s.folder + "/loop.dcm";
        const std::string script = std::string(TEST_DATA_DIR) + "/make_contrast_loop.py";
        if (RunProgram({"/usr/bin/python3", script, "--out", loop, "--rows", std::to_string(kHeight), "--columns",
                        std::to_string(kWidth), "--frames", std::to_string(kFrames), "--frame-rate", "25",
                        "--region", "0,0," + std::to_string(kWidth) + "," + std::to_string(kHeight)}) != 0)
            std::abort();
        const std::string ini = s.folder + "/envconfig.ini";
        std::ofstream(ini) << "[CONFIG]\nExamFileTempDir=" << s.folder << "/root\n";
        UEnvironmentConfig::GetInstance()->BindProfileFile(ini.c_str());

        static size_t s_nPool = 64 * 1024 * 1024;
        static char* s_pRegion = static_cast<char*>(std::aligned_alloc(4096, s_nPool));
        linit(s_pRegion, 1, &s_nPool, &s_nPool);
        static UDcmLibraryGuard s_Guard;
        s_Guard.Startup();

        UVaveExamDataMng* exam = UVaveExamDataMng::GetInstance();
        exam->LoadDcmFile(loop);
        exam->GetConversion()->End();
        if (exam->GetFrameCount() != kFrames || exam->GetFrameWidth() != kWidth || exam->GetFrameHeight() != kHeight)
            std::abort();
        s.player = std::make_unique<UVaveDcmPlayerController>();
        s.player->SetExamData(exam);

        std::unique_ptr<UVaveRgbFrameReader> reader(exam->CreateRgbFrameReader());
        for (int f = 0; f < kFrames; ++f)
        {
            const unsigned char* data = nullptr;
            if (reader->ReadFrame(f, &data, nullptr) <= 0)
                std::abort();
            s.images.push_back(QImage(data, kWidth, kHeight, kWidth * 3, QImage::Format_RGB888).copy());
        }
        // The chunk files are large: they go when the program ends.
        static const std::string* s_pFolder = new std::string(s.folder);
        std::atexit([] { std::filesystem::remove_all(*s_pFolder); });
        return s;
    }();
    return setup;
}

void BM_PlayerPixmapsVsFromImage(benchmark::State& state)
{
    PlayerSetup& setup = TheSetup();
    auto ours = [&] {
        int64_t served = 0;
        QPixmap pixmap;
        for (int f = 0; f < kFrames; ++f)
        {
            long long time = 0;
            if (setup.player->getPixmap(f, pixmap, &time))
                served += pixmap.width();
        }
        return served;
    };
    auto peer = [&] {
        int64_t served = 0;
        for (const QImage& image : setup.images)
            served += QPixmap::fromImage(image).width();
        return served;
    };
    paired_bench::Compare(state, "player", ours, "fromImage", peer, 0.8);
}
} // namespace

BENCHMARK(BM_PlayerPixmapsVsFromImage)->UseManualTime()->Unit(benchmark::kMillisecond);
