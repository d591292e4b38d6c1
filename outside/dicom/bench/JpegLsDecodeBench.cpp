// JPEG-LS frames decoded through the library's pixel data, CharLS 2 in the
// library's decoder program (the frame header read in the process),
// against DCMTK's own JPEG-LS decoder in the process (registered here for
// the peer only: the library never registers it), on the same files in the
// same iterations: open the file and decode frame 0 of a 640 x 480 RGB loop
// of random samples (coded data as dense as they come) and of a 1024 x 768
// grey gradient. Both sides give the same samples (their sums are compared).
//
// "ratio" is DCMTK's time over ours. The goal, 0.7, is the price of decoding
// in a program of its own, so that no stream from outside can end the
// process: a copy into shared memory, a request and a reply to a process
// kept from the frame before, and a copy out. Measured pinned: 1.05 for the
// colour loop, 0.89 for the gradient (0.98 and 0.76 to 0.79 with a child
// forked for each frame).
#include "DcmInterfaceFactory.h"
#include "Dataset.h"
#include "IDcmFileParse.h"
#include "PairedBench.h"
#include "PixelDataElement.h"
#include "RunProgram.h"

#include <dcmtk/dcmdata/dcdeftag.h>
#include <dcmtk/dcmdata/dcfilefo.h>
#include <dcmtk/dcmdata/dcpixel.h>
#include <dcmtk/dcmjpls/djdecode.h>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace
{
struct LsBenchFile
{
    std::string path;
    size_t frameBytes;
};

[[noreturn]] void LsBenchFail(const std::string& what)
{
    std::fprintf(stderr, "JpegLsDecodeBench: %s\n", what.c_str());
    std::abort();
}

// The two files, made once by the project's fixture generator in a folder
// that goes when the program ends.
const std::vector<LsBenchFile>& LsBenchFiles()
{
    static const std::vector<LsBenchFile> files = [] {
        std::string folder = "/tmp/dicom_jpegls_bench_XXXXXX";
        if (::mkdtemp(folder.data()) == nullptr)
            LsBenchFail("cannot make a folder below /tmp");
        static const std::string s_Folder = folder;
        std::atexit([] {
            std::error_code ec;
            std::filesystem::remove_all(s_Folder, ec);
        });
        const std::vector<LsBenchFile> made = {{folder + "/rgb.dcm", 640 * 480 * 3},
                                               {folder + "/grey.dcm", 1024 * 768}};
        const std::vector<std::vector<std::string>> options = {
            {"--photometric", "RGB", "--rows", "480", "--columns", "640", "--frames", "4", "--pattern", "random"},
            {"--rows", "768", "--columns", "1024", "--frames", "4"}};
        for (size_t i = 0; i < made.size(); ++i)
        {
            std::vector<std::string> args = {
                "/usr/bin/python3", std::string(TEST_DATA_DIR) + "/make_dicom.py", "--out", made[i].path, "--compress",
                "jpeg-ls"};
            args.insert(args.end(), options[i].begin(), options[i].end());
            if (RunProgram(args) != 0)
                LsBenchFail("the fixture generator failed on " + made[i].path);
        }
        return made;
    }();
    return files;
}

// Frame 0 through the library, as its programs read it: 24-bit RGB.
int64_t OursFrame0(const LsBenchFile& file, std::vector<unsigned char>& buffer)
{
    std::unique_ptr<IDcmFileParse> parse(DcmInterfaceFactory::GetInstance()->CreateFileParse(file.path.c_str(), 1));
    DcmFrmDataStruct::Dataset* dataset = nullptr;
    if (!parse || !parse->ReadDataset(&dataset, 0))
        LsBenchFail("the library does not read " + file.path);
    DcmFrmDataStruct::PixelDataElement* pixels = dataset->FindElement(0x7FE00010)->ToPixelData();
    int length = 0;
    if (pixels == nullptr || !pixels->Bind(dataset, nullptr) ||
        !pixels->GetFrame24(0, buffer.data(), static_cast<int>(buffer.size()), length))
        LsBenchFail("the library does not decode " + file.path);
    return paired_bench::SumOfBytes(buffer.data(), static_cast<size_t>(length));
}

// Frame 0 through DCMTK, samples of a pixel together; grey samples summed
// three times over, as the library's 24-bit frame holds them.
int64_t PeerFrame0(const LsBenchFile& file, std::vector<unsigned char>& buffer)
{
    DcmFileFormat format;
    if (format.loadFile(file.path.c_str()).bad())
        LsBenchFail("DCMTK does not read " + file.path);
    DcmDataset* dataset = format.getDataset();
    DcmElement* element = nullptr;
    if (dataset->findAndGetElement(DCM_PixelData, element).bad() || element == nullptr)
        LsBenchFail("no pixel data in " + file.path);
    auto* pixels = static_cast<DcmPixelData*>(element);
    Uint32 start = 0;
    OFString model;
    if (pixels->getUncompressedFrame(dataset, 0, start, buffer.data(), static_cast<Uint32>(file.frameBytes), model)
            .bad())
        LsBenchFail("DCMTK does not decode " + file.path);
    const int64_t sum = paired_bench::SumOfBytes(buffer.data(), file.frameBytes);
    return file.frameBytes == 640 * 480 * 3 ? sum : 3 * sum;
}

void DecodeJpegLsAgainstDcmtk(benchmark::State& state)
{
    static const bool registered = [] {
        DJLSDecoderRegistration::registerCodecs(EJLSUC_default, EJLSPC_colorByPixel);
        return true;
    }();
    (void)registered;
    const LsBenchFile& file = LsBenchFiles()[static_cast<size_t>(state.range(0))];
    const size_t pixels = file.frameBytes == 640 * 480 * 3 ? 640 * 480 : 1024 * 768;
    std::vector<unsigned char> ours(pixels * 3);
    std::vector<unsigned char> peer(file.frameBytes);
    paired_bench::Compare(
        state, "ours", [&] { return OursFrame0(file, ours); }, "dcmtk", [&] { return PeerFrame0(file, peer); }, 0.7);
}
} // namespace

BENCHMARK(DecodeJpegLsAgainstDcmtk)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseManualTime();
