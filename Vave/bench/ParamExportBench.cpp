// The value tables of the twelve parametric images of a 512 x 600 global
// region (the shared bench loop's left image, luma mode), written by the
// parametric image view's data export, beside a plain loop in the same
// iterations that writes the same floats with fprintf("%g,") into one file
// per map (rows ended by CR LF, as ours). Both count the bytes written.
// "ratio" is the loop's time over ours; goal 1.5.

#include <benchmark/benchmark.h>

#include "PairedBench.h"
#include "UImgImpContrastAnalyseProc.h"
#include "UIntChecker.h"
#include "UVaveAnalyseProcMng.h"
#include "UVaveExamDataMng.h"
#include "UVaveGlobalROIStudy.h"
#include "UVaveParamImageView.h"
#include "VaveBenchLoop.h"
#include "ZuzudadoDOParamImgType.h"

#include <QApplication>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace
{
using namespace vave_bench;

constexpr int32_t kExportWidth = kImageWidth;
constexpr int32_t kExportHeight = kFrameHeight;
constexpr size_t kExportCells = size_t(kExportWidth) * kExportHeight;

struct ExportBench
{
    std::unique_ptr<QApplication> app;
    std::unique_ptr<UVaveRgbFrameReader> reader;
    std::unique_ptr<UVaveParamImageView> view;
    std::vector<std::vector<float>> values; // per shown type
    std::string folder;
};

ExportBench& TheExportBench()
{
    static ExportBench bench = [] {
        ExportBench b;
        qputenv("QT_QPA_PLATFORM", "offscreen");
        static int argc = 1;
        static char name[] = "Vave_ParamExportBench";
        static char* argv[] = {name, nullptr};
        b.app = std::make_unique<QApplication>(argc, argv);
        UVaveExamDataMng::GetInstance()->SetTrackingEnabled(false);
        UIntChecker::Reset();
        PrepareLoop();
        BenchLoop& loop = TheLoop();
        b.reader = std::make_unique<UVaveRgbFrameReader>(&loop.table, int32_t(kFrameBytes), 10, loop.conversion.get());
        UImgImpContrastAnalyseProc& proc = *UVaveAnalyseProcMng::GetInstance()->GetProc();
        const std::vector<float> whole(kFrames, 0.0F);
        proc.InitWithWholeTic(BenchImageInfo(b.reader.get(), CONVERSION_LUMA), whole.data(), 0, 0);
        ContrastGlobalRoiInfo roi;
        for (int32_t y = 0; y < kExportHeight; ++y)
            for (int32_t x = 0; x < kExportWidth; ++x)
                roi.Pixels.emplace_back(int16_t(x), int16_t(y));
        roi.nMapWidth = kExportWidth;
        roi.nMapHeight = kExportHeight;
        roi.nTrackStartFrame = kFrames / 2;
        proc.CalcParamImages(roi, 3, 3);
        UVaveGlobalROIStudy* study =
            UVaveExamDataMng::GetInstance()->CreateGlobalStudy(0, QRect(0, 0, kExportWidth, kExportHeight), 0, 1);
        b.view = std::make_unique<UVaveParamImageView>(nullptr);
        for (int type : VaveParamOrder)
        {
            std::vector<float> map(kExportCells);
            study->GetParamImageValues(map.data(), type);
            b.values.push_back(std::move(map));
        }
        b.folder = loop.folder + "/export";
        std::filesystem::create_directories(b.folder + "/peer");
        return b;
    }();
    return bench;
}

int64_t FolderBytes(const std::string& folder)
{
    int64_t bytes = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        bytes += int64_t(entry.file_size());
    return bytes;
}

void BM_ParamExportVsFprintf(benchmark::State& state)
{
    ExportBench& b = TheExportBench();
    if (b.values.size() != 12)
    {
        state.SkipWithError("the twelve maps are not there");
        return;
    }
    const auto ours = [&b] {
        if (!b.view->ExportParamImageData(QString::fromStdString(b.folder)))
            return int64_t(-1);
        return FolderBytes(b.folder + "/ParamImageData/Data");
    };
    const auto peer = [&b] {
        for (size_t m = 0; m < b.values.size(); ++m)
        {
            const std::string path = b.folder + "/peer/" + std::to_string(m) + ".csv";
            FILE* out = std::fopen(path.c_str(), "wb");
            if (out == nullptr)
                return int64_t(-1);
            const float* map = b.values[m].data();
            for (int32_t y = 0; y < kExportHeight; ++y)
            {
                for (int32_t x = 0; x < kExportWidth; ++x)
                    std::fprintf(out, "%g,", double(map[size_t(y) * kExportWidth + size_t(x)]));
                std::fputs("\r\n", out);
            }
            std::fclose(out);
        }
        return FolderBytes(b.folder + "/peer");
    };
    paired_bench::Compare(state, "export", ours, "fprintf", peer, 1.5);
    // The size of the twelve tables, so that a run of empty cells shows.
    state.counters["table_bytes"] = double(FolderBytes(b.folder + "/ParamImageData/Data"));
}
} // namespace

BENCHMARK(BM_ParamExportVsFprintf)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
