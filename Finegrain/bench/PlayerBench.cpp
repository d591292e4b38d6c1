// Delivering one frame of the open exam: the player controller converts the
// tissue and fused frames (800 x 600) into pixmaps and the image view shows
// them, against converting the same two buffers QImage -> QPixmap and
// setting them on a bare pair of pixmap items. The goal: at most 1.3 times
// the bare pair's time (ratio 1/1.3).

#include "OffscreenQtApplication.h"
#include "BriskIds.h"
#include "BenchDir.h"
#include "OSFunctions.h"
#include "PairedBench.h"
#include "RudevUrudev.h"
#include "UEnvironmentConfig.h"
#include "SrcExamFixture.h"
#include "UBackEndSystem.h"
#include "UChiefController.h"
#include "UDcmLibraryGuard.h"
#include "UMail.h"
#include "USRCAnalysisManager.h"
#include "USRVaveImageView.h"
#include "USRVavePlayerController.h"

#include <QApplication>
#include <QGraphicsPixmapItem>
#include <QGraphicsScene>
#include <QImage>
#include <QPixmap>

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>

namespace {

// The set-up changes process-wide state (main thread id, environment configuration, DICOM library,
// mailbox), so the order of the steps and of the teardown at the end matters.
void DeliverOneFrame(benchmark::State& state)
{
    OffscreenQtApplication("PlayerBench");
    // The previous main thread id is put back on the last line, after everything that ran under
    // the benchmark's own id.
    const std::uint32_t saved = RudevUrudev::GetMainTaskThreadID();
    RudevUrudev::SetMainTaskThreadID(OS_Current_Task_Id());
    BenchDir dir;
    std::filesystem::create_directories(dir / "temp");
    {
        // The scope closes the stream, so the settings are on disk before the configuration is
        // bound to the file.
        std::ofstream ini(dir / "envconfig.ini");
        ini << "[CONFIG]\nExamFileTempDir=" << (dir / "temp") << "\n";
    }
    UEnvironmentConfig::GetInstance()->ResetForTesting();
    UEnvironmentConfig::GetInstance()->BindProfileFile((dir / "envconfig.ini").c_str());
    UDcmLibraryGuard dicom;
    dicom.Startup();
    {
        // This block ends before the DICOM library is shut down. Within it the controller,
        // declared after the back end whose address it takes, is destroyed first.
        UBackEndSystem backEnd(nullptr, Id_BackEndSystem);
        UChiefController chief(nullptr, 4194, &backEnd, {});
        VMFixture vm;
        vm.beginFrame = 0;
        vm.endFrame = 1;
        vm.frames = 2;
        vm.width = 800;
        vm.height = 600;
        vm.srWidth = 400;
        vm.srHeight = 300;
        // Inclusive edges again match the super-resolution size: 399 - 100 + 1 = 300 rows and 599
        // - 200 + 1 = 400 columns.
        vm.top = 100;
        vm.bottom = 399;
        vm.left = 200;
        vm.right = 599;
        SrcExamFiles files;
        const std::string src = dir / "src", dcm = dir / "IMG01.DCM";
        std::filesystem::create_directories(src);
        USRCAnalysisManager* manager = USRCAnalysisManager::GetInstance();
        // The conditions run in order and stop at the first failure, so nothing is packed without
        // source files or opened without a packed exam. The two regions lie side by side, each 800
        // x 600.
        if (!dir.IsMade() || !WriteSrcFiles(src, vm, BEElements(), files) ||
            !PackSrcExam(dcm, files, {"--region", "0,0,800,600", "--region", "800,0,1600,600"}) ||
            !manager->Open(dcm)) {
            state.SkipWithError("the exam could not be made or opened");
        } else {
            USRVavePlayerController controller;
            // The player gets the address of the manager's own exam. It lives in this branch, so
            // it is gone before the manager closes the exam below.
            controller.SetExamData(&manager->GetExam());
            USRVaveImageView view;
            view.resize(1600, 600);
            QGraphicsScene scene;
            auto* first = new QGraphicsPixmapItem;
            auto* second = new QGraphicsPixmapItem;
            // The scene takes ownership of its items, so they are not deleted by hand.
            scene.addItem(first);
            scene.addItem(second);
            QPixmap bMode, contrast;
            int frame = 0;
            const auto ours = [&] {
                controller.getPixmap(frame, bMode, contrast);
                view.ShowFrame(bMode, contrast);
                return std::int64_t(bMode.width() + contrast.width());
            };
            const auto peer = [&] {
                int w = 0, h = 0;
                // No frame number is passed, so the peer gets the manager's current frame and
                // depends on the player's side having chosen it.
                const std::uint32_t* a = manager->GetFrameImage(w, h);
                // QImage wraps the buffer without copying it, with 4 * 800 = 3200 bytes a row. The
                // buffer must stay valid until fromImage has made the pixmap.
                const QImage imageA(reinterpret_cast<const uchar*>(a), w, h, 4 * w, QImage::Format_RGB32);
                const std::uint32_t* b = manager->GetBlendedFrameImage(w, h);
                const QImage imageB(reinterpret_cast<const uchar*>(b), w, h, 4 * w, QImage::Format_RGB32);
                first->setPixmap(QPixmap::fromImage(imageA));
                second->setPixmap(QPixmap::fromImage(imageB));
                // Only the peer flips the frame, after its own use, so the player's next call asks
                // for the other one: 0, 1, 0 and so on.
                frame = 1 - frame;
                return std::int64_t(first->pixmap().width() + second->pixmap().width());
            };
            paired_bench::Compare(state, "player", ours, "plainItems", peer, 1.0 / 1.3);
        }
        // Both branches come through here, so the exam is closed whether or not the comparison
        // ran.
        manager->Close();
        backEnd.SetParamSource(nullptr, nullptr);
    }
    dicom.Shutdown();
    UMail::TheMailBox.Clear();
    RudevUrudev::SetMainTaskThreadID(saved);
}

BENCHMARK(DeliverOneFrame)->UseManualTime()->Unit(benchmark::kMicrosecond);

} // namespace
