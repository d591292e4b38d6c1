// One frame of a cine loop to a QPixmap: the DICOM player controller's
// getPixmap beside DCMTK's DicomImage on the same already-open file (partial
// access, 8-bit output of that frame) followed by the same QImage wrap and
// QPixmap conversion, in the same iterations. Frames are taken in turn from
// 800 x 600 RGB files. "ratio" is the peer's time over ours (goal: at least
// 0.9).
#include <benchmark/benchmark.h>

#include "DicomBenchSupport.h"
#include "PairedBench.h"
#include "UDcmPlayerController.h"

#include <dcmtk/dcmdata/dcfilefo.h>
#include <dcmtk/dcmimage/diregist.h>
#include <dcmtk/dcmimgle/dcmimage.h>

#include <QGuiApplication>
#include <QImage>
#include <QPixmap>

#include <cstdlib>
#include <string>

namespace
{
constexpr int kPlayerBenchFrames = 10;

struct PlayerBenchFiles
{
    std::string folder;
    std::string native;
    std::string jpeg;
};

const PlayerBenchFiles& TheFiles()
{
    static const PlayerBenchFiles files = [] {
        PlayerBenchFiles f;
        f.folder = dicom_bench::MakeFolder("velmora_player_bench");
        f.native = f.folder + "/native.dcm";
        f.jpeg = f.folder + "/jpeg.dcm";
        const std::string image = " --photometric RGB --rows 600 --columns 800 --frames " +
                                  std::to_string(kPlayerBenchFrames) + " --frame-time 33.3";
        dicom_bench::Generate(f.folder,
                              {"--out " + f.native + image, "--out " + f.jpeg + image + " --compress jpeg-baseline"});
        return f;
    }();
    return files;
}

// The process as a program sets it up: buffer pools, the DICOM library and a
// GUI application (headless); DCMTK's decoders for the peer.
void SetUpProcess()
{
    static const bool done = [] {
        dicom_bench::StartDicomProcess();
        qputenv("QT_QPA_PLATFORM", "minimal");
        static int s_argc = 1;
        static char s_name[] = "PlayerPixmapBench";
        static char* s_argv[] = {s_name, nullptr};
        new QGuiApplication(s_argc, s_argv);
        return true;
    }();
    (void)done;
}

// A figure both sides agree on, cheap beside the work: the picture's size
// (the tests compare the pixels).
int64_t PlayerBenchFigure(const QPixmap& pixmap)
{
    return int64_t(pixmap.width()) * pixmap.height();
}

void FrameToPixmap(benchmark::State& state, const std::string& path)
{
    SetUpProcess();
    UDcmPlayerController controller(path.c_str());
    if (controller.frameCount() != kPlayerBenchFrames)
        std::abort();
    DcmFileFormat file;
    if (file.loadFile(path.c_str()).bad())
        std::abort();
    DcmDataset* dataset = file.getDataset();
    const E_TransferSyntax syntax = dataset->getOriginalXfer();

    int frame = 0;
    QPixmap ours;
    QPixmap peer;
    paired_bench::Compare(
        state, "ours",
        [&] {
            if (!controller.getPixmap(frame, ours))
                std::abort();
            return PlayerBenchFigure(ours);
        },
        "dcmtk",
        [&] {
            DicomImage image(dataset, syntax, CIF_UsePartialAccessToPixelData, frame, 1);
            const void* pixels = image.getStatus() == EIS_Normal ? image.getOutputData(8) : nullptr;
            if (pixels == nullptr)
                std::abort();
            const int width = static_cast<int>(image.getWidth());
            const int height = static_cast<int>(image.getHeight());
            const QImage wrapped(static_cast<const uchar*>(pixels), width, height, width * 3, QImage::Format_RGB888);
            if (!peer.convertFromImage(wrapped))
                std::abort();
            const int64_t figure = PlayerBenchFigure(peer);
            frame = (frame + 1) % kPlayerBenchFrames;
            return figure;
        },
        0.9);
}

void NativeFrameToPixmap(benchmark::State& state)
{
    FrameToPixmap(state, TheFiles().native);
}

void JpegBaselineFrameToPixmap(benchmark::State& state)
{
    FrameToPixmap(state, TheFiles().jpeg);
}
} // namespace

BENCHMARK(NativeFrameToPixmap)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(JpegBaselineFrameToPixmap)->UseManualTime()->Unit(benchmark::kMicrosecond);
