// What the scans of a progressive JPEG frame may cost. The marker walk lets a
// frame's progressive scans pass over at most 2^26 blocks together: of the
// largest frame allowed (23168 x 23168 grey, 512 MB decoded), 8 scans. Our
// side decodes such a frame of 8 scans through the platform's reader (the
// walk, then DCMTK's decoder); the peer, DCMTK on its own, decodes the same
// frame in one scan, the least any frame of that size costs. "ratio" is the
// peer's time over ours: the scans the bound lets through must not cost
// more than the frame itself (goal 0.5). "refuse_500_scans_us" is the
// reader's refusal of the same frame in 500 scans, which without the bound
// took DCMTK's decoder 70 s of processor time.
#include <benchmark/benchmark.h>

#include "DicomBenchSupport.h"
#include "PairedBench.h"
#include "UDicomFile.h"

#include <dcmtk/dcmdata/dcdatset.h>
#include <dcmtk/dcmdata/dcdeftag.h>
#include <dcmtk/dcmdata/dcfilefo.h>
#include <dcmtk/dcmdata/dcxfer.h>

#include <cstdint>
#include <string>
#include <vector>

namespace
{
constexpr int kSide = 23168;

struct ScanFiles
{
    std::string folder;
    std::string mostScansAllowed;
    std::string oneScan;
    std::string fiveHundredScans;
};

const ScanFiles& TheScanFiles()
{
    static const ScanFiles files = [] {
        ScanFiles f;
        f.folder = dicom_bench::MakeFolder("velmora_progressive_scan_bench");
        f.mostScansAllowed = f.folder + "/eight_scans.dcm";
        f.oneScan = f.folder + "/one_scan.dcm";
        f.fiveHundredScans = f.folder + "/five_hundred_scans.dcm";
        const std::string side = std::to_string(kSide);
        const std::string image = " --rows 16 --columns 16 --compress jpeg-progressive --override 00280010=US:" + side +
                                  " --override 00280011=US:" + side + " --jpeg-empty-scans " + side + "," + side + ",";
        dicom_bench::Generate(f.folder, {"--out " + f.mostScansAllowed + image + "8", "--out " + f.oneScan + image + "1",
                                         "--out " + f.fiveHundredScans + image + "500"});
        return f;
    }();
    return files;
}

// The platform's reader, as the thumbnail and the players read frame 0.
int64_t ReadThroughTheReader(const std::string& path, std::vector<unsigned char>& frame)
{
    UDicomFile file;
    if (!file.LoadFile(path.c_str()))
        dicom_bench::Fail("the reader cannot load " + path);
    frame.resize(size_t{kSide} * kSide);
    int length = 0;
    if (!file.GetFrame(0, static_cast<int>(frame.size()), frame.data(), length) ||
        static_cast<size_t>(length) != frame.size())
        dicom_bench::Fail("the reader refused the frame of " + path);
    return paired_bench::SumOfBytes(frame.data(), frame.size());
}

// DCMTK on its own, as dcmdjpeg decompresses the file.
int64_t ReadThroughDcmtk(const std::string& path)
{
    DcmFileFormat file;
    if (file.loadFile(path.c_str()).bad())
        dicom_bench::Fail("DCMTK cannot load " + path);
    DcmDataset* dataset = file.getDataset();
    const Uint8* samples = nullptr;
    unsigned long count = 0;
    if (dataset->chooseRepresentation(EXS_LittleEndianExplicit, nullptr).bad() ||
        dataset->findAndGetUint8Array(DCM_PixelData, samples, &count).bad() || samples == nullptr)
        dicom_bench::Fail("DCMTK cannot decode " + path);
    return paired_bench::SumOfBytes(samples, size_t{kSide} * kSide);
}

void BM_LargestFrameOfTheMostScansAllowed(benchmark::State& state)
{
    const ScanFiles& files = TheScanFiles();
    dicom_bench::SetUpProcess(files.folder);
    std::vector<unsigned char> frame;
    double refusing = 0;
    paired_bench::Totals totals;
    for (auto _ : state)
    {
        const auto t0 = paired_bench::Clock::now();
        const int64_t ours = ReadThroughTheReader(files.mostScansAllowed, frame);
        const double oursSeconds = paired_bench::SecondsSince(t0);
        std::vector<unsigned char>().swap(frame);
        const auto t1 = paired_bench::Clock::now();
        const int64_t peer = ReadThroughDcmtk(files.oneScan);
        const double peerSeconds = paired_bench::SecondsSince(t1);
        if (ours != peer)
        {
            state.SkipWithError("the two sides disagree");
            return;
        }
        totals.Add(state, oursSeconds, peerSeconds);
        // Outside both sides' times: the refusal, for the record.
        const auto t2 = paired_bench::Clock::now();
        UDicomFile refused;
        if (!refused.LoadFile(files.fiveHundredScans.c_str()) || refused.CheckFrame(0))
        {
            state.SkipWithError("the frame of 500 scans was not refused");
            return;
        }
        refusing += paired_bench::SecondsSince(t2);
    }
    paired_bench::Report(state, "reader_8_scans", "dcmtk_1_scan", totals, 0.5);
    state.SetLabel("vs dcmtk");
    state.counters["refuse_500_scans_us"] = refusing * 1e6 / static_cast<double>(state.iterations());
}
BENCHMARK(BM_LargestFrameOfTheMostScansAllowed)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
} // namespace
