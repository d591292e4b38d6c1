// Stepping the preview through a 300-frame 800 x 600 JPEG loop split over
// three files: the multi-file controller's getPixmap beside the platform's
// single-file controller over the same 300 frames in one file, frame by
// frame in the same iterations (the preview decodes through the library's
// baseline decoder, the single-file controller through the file's reader).
// "ratio" is the peer's time over ours (goal: at least 1.1).
//
// Stepping the preview's player through a 360-frame 640 x 480 RGB JPEG-LS
// loop, each frame decoded by the DICOM library's decoder program, beside
// the same player over the loop's uncompressed twin, frame
// by frame in the same iterations. "ratio" is the twin's time over the
// JPEG-LS loop's: what decoding costs the player per frame (goal: at least
// 0.004, below).
#include <benchmark/benchmark.h>

#include "DicomBenchSupport.h"
#include "PairedBench.h"
#include "UDcmPlayerController.h"
#include "UDicomPlayerController.h"

#include <QGuiApplication>
#include <QPixmap>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace
{
constexpr int kPreviewFrames = 300;
constexpr int kPreviewParts = 3;
constexpr int kJpegLsLoopFrames = 360;
// An uncompressed frame is a copy of 0.9 MB (some 50 us); a JPEG-LS one is
// CharLS's decode (about 10 ms for these frames) and the decoder program's
// fixed costs. The goal keeps a step under 12.5 ms, well inside the 33 ms a
// frame of a 30 frames a second loop is shown.
constexpr double kJpegLsLoopGoal = 0.004;

struct PreviewBenchFiles
{
    std::vector<std::string> parts;
    std::string whole;
};

// Over 160 MB of loops: they go when the program ends.
struct PreviewBenchFolder
{
    std::string path = dicom_bench::MakeFolder("velmora_preview_bench");
    ~PreviewBenchFolder()
    {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
};

const PreviewBenchFiles& TheFiles()
{
    static const PreviewBenchFolder s_Folder;
    static const PreviewBenchFiles files = [] {
        PreviewBenchFiles f;
        const std::string& folder = s_Folder.path;
        // One creation time for all: the parts follow each other without a gap.
        const std::string image = " --photometric RGB --rows 600 --columns 800 --frame-time 33.3"
                                  " --compress jpeg-baseline --creation-date 20240101 --creation-time 120000";
        std::vector<std::string> lines;
        for (int i = 0; i < kPreviewParts; ++i)
        {
            f.parts.push_back(folder + "/part" + std::to_string(i) + ".dcm");
            lines.push_back("--out " + f.parts.back() + image + " --frames " +
                            std::to_string(kPreviewFrames / kPreviewParts));
        }
        f.whole = folder + "/whole.dcm";
        lines.push_back("--out " + f.whole + image + " --frames " + std::to_string(kPreviewFrames));
        dicom_bench::Generate(folder, lines);
        return f;
    }();
    return files;
}

struct JpegLsLoopFiles
{
    std::string jpegLs;
    std::string uncompressed;
};

const JpegLsLoopFiles& TheJpegLsLoops()
{
    static const PreviewBenchFolder s_Folder;
    static const JpegLsLoopFiles files = [] {
        JpegLsLoopFiles f;
        const std::string& folder = s_Folder.path;
        const std::string image = " --photometric RGB --rows 480 --columns 640 --frame-time 33.3 --frames " +
                                  std::to_string(kJpegLsLoopFrames);
        f.jpegLs = folder + "/jpegls.dcm";
        f.uncompressed = folder + "/uncompressed.dcm";
        dicom_bench::Generate(folder, {"--out " + f.jpegLs + image + " --compress jpeg-ls",
                                       "--out " + f.uncompressed + image});
        return f;
    }();
    return files;
}

void SetUpPreviewProcess()
{
    static const bool done = [] {
        dicom_bench::StartDicomProcess();
        qputenv("QT_QPA_PLATFORM", "minimal");
        static int s_argc = 1;
        static char s_name[] = "PreviewBench";
        static char* s_argv[] = {s_name, nullptr};
        new QGuiApplication(s_argc, s_argv);
        return true;
    }();
    (void)done;
}

void StepThroughSplitLoop(benchmark::State& state)
{
    SetUpPreviewProcess();
    UDicomPlayerController ours(TheFiles().parts);
    UDcmPlayerController peer(TheFiles().whole.c_str());
    if (ours.frameCount() != kPreviewFrames || peer.frameCount() != kPreviewFrames)
    {
        const std::string why = "the loops hold " + std::to_string(ours.frameCount()) + " and " +
                                std::to_string(peer.frameCount()) + " frames, not " +
                                std::to_string(kPreviewFrames);
        state.SkipWithError(why.c_str());
        return;
    }
    int frame = 0;
    QPixmap oursPixmap;
    QPixmap peerPixmap;
    paired_bench::Compare(
        state, "preview",
        [&] {
            // A frame that cannot be shown makes the sides disagree, which
            // ends the run with an error.
            if (!ours.getPixmap(frame, oursPixmap, nullptr))
                return int64_t(-1);
            return int64_t(oursPixmap.width()) * oursPixmap.height();
        },
        "single_file",
        [&] {
            if (!peer.getPixmap(frame, peerPixmap))
                return int64_t(-2);
            frame = (frame + 1) % kPreviewFrames;
            return int64_t(peerPixmap.width()) * peerPixmap.height();
        },
        1.1);
}
void StepThroughJpegLsLoop(benchmark::State& state)
{
    SetUpPreviewProcess();
    UDicomPlayerController ours({TheJpegLsLoops().jpegLs});
    UDicomPlayerController twin({TheJpegLsLoops().uncompressed});
    if (ours.frameCount() != kJpegLsLoopFrames || twin.frameCount() != kJpegLsLoopFrames)
    {
        const std::string why = "the loops hold " + std::to_string(ours.frameCount()) + " and " +
                                std::to_string(twin.frameCount()) + " frames, not " +
                                std::to_string(kJpegLsLoopFrames);
        state.SkipWithError(why.c_str());
        return;
    }
    int frame = 0;
    QPixmap oursPixmap;
    QPixmap twinPixmap;
    paired_bench::Compare(
        state, "jpeg_ls",
        [&] {
            if (!ours.getPixmap(frame, oursPixmap, nullptr))
                return int64_t(-1);
            return int64_t(oursPixmap.width()) * oursPixmap.height();
        },
        "uncompressed",
        [&] {
            if (!twin.getPixmap(frame, twinPixmap, nullptr))
                return int64_t(-2);
            frame = (frame + 1) % kJpegLsLoopFrames;
            return int64_t(twinPixmap.width()) * twinPixmap.height();
        },
        kJpegLsLoopGoal);
}
} // namespace

BENCHMARK(StepThroughSplitLoop)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(StepThroughJpegLsLoop)->UseManualTime()->Unit(benchmark::kMicrosecond);
