// The platform's DICOM reader beside DCMTK used directly, on the same files in
// the same iterations: opening a file and reading its records and regions
// (DcmFileFormat and its finders), and decoding frame 0 of a native, an RLE
// and a JPEG baseline file (DicomImage, 8-bit output). "ratio" is DCMTK's time
// over ours, our throughput as a share of DCMTK's (goal: at least 0.9).
#include <benchmark/benchmark.h>

#include "DicomBenchSupport.h"
#include "UDicomFile.h"
#include "UEnvironmentConfig.h"
#include "UGlobalCharsetCodec.h"

#include <dcmtk/dcmdata/dcdeftag.h>
#include <dcmtk/dcmdata/dcfilefo.h>
#include <dcmtk/dcmdata/dcmetinf.h>
#include <dcmtk/dcmimage/diregist.h>
#include <dcmtk/dcmimgle/dcmimage.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace
{
// The files, made once by the project's fixture generator.
struct Files
{
    // Also holds the generator's list.txt and the envconfig.ini of SetUpProcess. MakeFolder
    // registers it for removal at exit, so nothing in it outlasts the run.
    std::string folder;
    std::string records;
    std::string native;
    std::string rle;
    std::string jpeg;
};

// The function-local static runs the generator on the first call and hands later calls the same
// paths. A failure inside MakeFolder or Generate aborts, so a caller never sees a half-filled
// Files.
const Files& TheFiles()
{
    static const Files files = [] {
        Files f;
        f.folder = dicom_bench::MakeFolder("velmora_dicomfile_bench");
        f.records = f.folder + "/records.dcm";
        f.native = f.folder + "/native.dcm";
        f.rle = f.folder + "/rle.dcm";
        f.jpeg = f.folder + "/jpeg.dcm";
        // One decoded frame is 640 x 480 x 3 = 921,600 bytes. The three image files share these
        // options and differ only in compression, so their results can be set side by side. Ten
        // frames make it matter that DecodeFrame0 asks for just one.
        const std::string image = " --photometric RGB --rows 480 --columns 640 --frames 10 --frame-time 33.3"
                                  " --region 0,0,320,480 --region 320,0,640,480";
        const std::string records = " --frames 1 --region 10,20,300,400 --region 500,20,700,400"
                                    " --referenced-study 1.2.840.10008.3.1.2.3.1,1.2.3 --charset 'ISO_IR 192'";
        dicom_bench::Generate(f.folder, {"--out " + f.records + records, "--out " + f.native + image,
                                         "--out " + f.rle + image + " --compress rle",
                                         "--out " + f.jpeg + image + " --compress jpeg-baseline"});
        return f;
    }();
    return files;
}

// The process as a program sets it up: buffer pools, the UTF-8 code page,
// its envconfig.ini bound, and the DICOM library; DCMTK's decoders for the
// peer.
void SetUpProcess()
{
    // The benchmark library may call a benchmark function several times while it settles on an
    // iteration count. The static makes the work below happen on the first call only.
    static const bool done = [] {
        // Registers DCMTK's JPEG and RLE decoders; without them DicomImage could not decode the
        // compressed files and DecodeFrame0 would abort.
        dicom_bench::StartDicomProcess();
        UGlobalCharsetCodec::Instance()->SetLanguage(0);
        const std::string config = TheFiles().folder + "/envconfig.ini";
        FILE* ini = std::fopen(config.c_str(), "w");
        if (ini == nullptr)
            std::abort();
        std::fputs("[CONFIG]\nDefaultFrameRate=10\n", ini);
        // Closing flushes the buffered text to disk, so it has to come before the file is bound as
        // the configuration.
        std::fclose(ini);
        UEnvironmentConfig::GetInstance()->BindProfileFile(config.c_str());
        return true;
    }();
    (void)done;
}

// Takes the summed nanoseconds of all iterations and must be called after the timing loop. With 10
// iterations, 20,000,000 ns for ours and 18,000,000 ns for the peer, it reports 2.0 ms, 1.8 ms and
// a ratio of 0.9. The goal is only printed beside the ratio: a lower ratio does not fail the run.
void Report(benchmark::State& state, double oursNs, double peerNs)
{
    const double n = static_cast<double>(state.iterations());
    state.counters["ours_ms"] = oursNs / n / 1e6;
    state.counters["dcmtk_ms"] = peerNs / n / 1e6;
    state.counters["ratio"] = peerNs / oursNs;
    state.counters["goal"] = 0.9;
}

using Clock = std::chrono::steady_clock;

// What the reader decodes, read with DCMTK's finders.
size_t PeerRecords(const char* path)
{
    DcmFileFormat file;
    if (file.loadFile(path).bad())
        std::abort();
    DcmDataset* ds = file.getDataset();
    // Adds up something from each value found, so that the reads feed the returned result and
    // cannot be optimized away. The total has no other meaning and is not compared with that of
    // OurRecords.
    size_t sum = 0;
    Uint16 u16 = 0;
    for (const DcmTagKey& key : {DCM_Rows, DCM_Columns, DCM_BitsAllocated, DCM_SamplesPerPixel, DCM_PlanarConfiguration})
        if (ds->findAndGetUint16(key, u16).good())
            sum += u16;
    OFString text;
    // The getter returns the first component of a multi-valued element such as the image type. An
    // absent element gives a bad status and is skipped, so an optional tag does not end the run.
    for (const DcmTagKey& key :
         {DCM_RecommendedDisplayFrameRate, DCM_FrameTime, DCM_NumberOfFrames, DCM_SpecificCharacterSet,
          DCM_ProcessingFunction, DCM_PhotometricInterpretation, DCM_PatientID, DcmTagKey(0x0010, 0x1000), DCM_PatientName,
          DCM_PatientSex, DCM_PatientBirthDate, DCM_StudyInstanceUID, DCM_StudyDescription, DCM_AccessionNumber,
          DCM_StudyDate, DCM_StudyTime, DCM_PatientAge, DCM_PatientSize, DCM_PatientWeight, DCM_SeriesInstanceUID,
          DCM_SeriesNumber, DCM_SeriesDescription, DCM_Modality, DCM_PatientComments, DCM_SeriesDate,
          DCM_SeriesTime, DCM_BodyPartExamined, DCM_ProtocolName, DCM_InstanceCreationDate,
          DCM_InstanceCreationTime, DCM_InstanceNumber, DCM_SOPInstanceUID, DCM_ImageType})
        if (ds->findAndGetOFString(key, text).good())
            sum += text.size();
    // The transfer syntax is stored in the file's meta header, not in the dataset, hence the
    // separate lookup.
    if (file.getMetaInfo()->findAndGetOFString(DCM_TransferSyntaxUID, text).good())
        sum += text.size();
    DcmItem* item = nullptr;
    // Items count from 0 and the lookup fails one past the last, which ends the loop; a missing
    // sequence ends it at once. The items stay owned by the dataset, so nothing is freed here.
    for (int i = 0; ds->findAndGetSequenceItem(DCM_ReferencedStudySequence, item, i).good(); ++i)
        if (item->findAndGetOFString(DCM_ReferencedSOPInstanceUID, text).good())
            sum += text.size();
    for (int i = 0; ds->findAndGetSequenceItem(DCM_SequenceOfUltrasoundRegions, item, i).good(); ++i)
    {
        Uint32 u32 = 0;
        Sint32 s32 = 0;
        Float64 f64 = 0;
        // The tags are grouped by their stored type because DCMTK's typed getters do not convert:
        // asking for a 16-bit value from a 32-bit element fails, and the element would silently
        // drop out of the work measured.
        for (const DcmTagKey& key : {DCM_RegionSpatialFormat, DCM_RegionDataType, DCM_PhysicalUnitsXDirection,
                                     DCM_PhysicalUnitsYDirection})
            if (item->findAndGetUint16(key, u16).good())
                sum += u16;
        for (const DcmTagKey& key : {DCM_RegionFlags, DCM_RegionLocationMinX0, DCM_RegionLocationMinY0,
                                     DCM_RegionLocationMaxX1, DCM_RegionLocationMaxY1})
            if (item->findAndGetUint32(key, u32).good())
                sum += u32;
        for (const DcmTagKey& key : {DCM_ReferencePixelX0, DCM_ReferencePixelY0})
            if (item->findAndGetSint32(key, s32).good())
                sum += static_cast<size_t>(s32);
        for (const DcmTagKey& key : {DCM_PhysicalDeltaX, DCM_PhysicalDeltaY, DCM_ReferencePixelPhysicalValueX,
                                     DCM_ReferencePixelPhysicalValueY})
            if (item->findAndGetFloat64(key, f64).good())
                sum += static_cast<size_t>(f64);
    }
    return sum;
}

// Loads the file, then asks for the patient records and the regions. The result combines the
// region count and the patient ID's length, so both requests contribute to a value the caller
// keeps alive. The patient record is read while the file object still exists.
size_t OurRecords(const char* path)
{
    UDicomFile file;
    if (!file.LoadFile(path))
        std::abort();
    UPatientInfoDcm* patient = nullptr;
    UPatientInfoExDcm* patientEx = nullptr;
    UExamFilesInfoDcm* image = nullptr;
    if (!file.GetPatientInfo(&patient, &patientEx, &image))
        std::abort();
    std::vector<URegionDcmFormat> regions;
    file.GetImgRegionInfo(regions);
    return regions.size() + patient->GetBasicInfo()->m_strPatientID.size();
}

void OpenRecordsAndRegions(benchmark::State& state)
{
    SetUpProcess();
    const std::string& path = TheFiles().records;
    double oursNs = 0;
    double peerNs = 0;
    for (auto _ : state)
    {
        // One iteration times both readers back to back, and t1 ends the first span and starts the
        // second. Each file object is destroyed inside its function, so clean-up counts for its
        // own side.
        const auto t0 = Clock::now();
        benchmark::DoNotOptimize(OurRecords(path.c_str()));
        const auto t1 = Clock::now();
        benchmark::DoNotOptimize(PeerRecords(path.c_str()));
        const auto t2 = Clock::now();
        oursNs += std::chrono::duration<double, std::nano>(t1 - t0).count();
        peerNs += std::chrono::duration<double, std::nano>(t2 - t1).count();
    }
    Report(state, oursNs, peerNs);
}

// Opens the file and decodes frame 0 into 24-bit pixels.
void DecodeFrame0(benchmark::State& state, const std::string& path)
{
    SetUpProcess();
    double oursNs = 0;
    double peerNs = 0;
    // Kept outside the loop so that its memory is allocated and zeroed in the first iteration
    // only; later calls to resize with the same size do nothing.
    std::vector<unsigned char> buffer;
    for (auto _ : state)
    {
        const auto t0 = Clock::now();
        {
            // The inner block destroys the file before t1 is taken, which charges its clean-up to
            // our side. The peer's block does the same for the image.
            UDicomFile file;
            if (!file.LoadFile(path.c_str()))
                std::abort();
            const int size = file.GetDcmFileBasicInfo().m_nFrameSize;
            buffer.resize(static_cast<size_t>(size));
            int length = 0;
            if (!file.GetFrame(0, size, buffer.data(), length))
                std::abort();
            benchmark::DoNotOptimize(buffer.data());
        }
        const auto t1 = Clock::now();
        {
            // Partial access with first frame 0 and count 1 limits the work to one of the ten
            // frames, matching the GetFrame call above. Colour images also need the diregist.h
            // include, which registers DCMTK's colour support.
            DicomImage image(path.c_str(), CIF_UsePartialAccessToPixelData, 0, 1);
            if (image.getStatus() != EIS_Normal)
                std::abort();
            // Renders at 8 bits per sample into memory the image owns, so the pointer is valid
            // only inside this block.
            const void* pixels = image.getOutputData(8);
            if (pixels == nullptr)
                std::abort();
            benchmark::DoNotOptimize(pixels);
        }
        const auto t2 = Clock::now();
        oursNs += std::chrono::duration<double, std::nano>(t1 - t0).count();
        peerNs += std::chrono::duration<double, std::nano>(t2 - t1).count();
    }
    Report(state, oursNs, peerNs);
}

void DecodeNative(benchmark::State& state)
{
    // The argument is evaluated before DecodeFrame0 sets up the process, so this call may be the
    // one that generates the files. That order works because TheFiles needs nothing from the
    // set-up.
    DecodeFrame0(state, TheFiles().native);
}

void DecodeRle(benchmark::State& state)
{
    DecodeFrame0(state, TheFiles().rle);
}

void DecodeJpegBaseline(benchmark::State& state)
{
    DecodeFrame0(state, TheFiles().jpeg);
}
} // namespace

// The library's own time column covers both readers together; the separate times are in the
// counters set by Report.
BENCHMARK(OpenRecordsAndRegions)->Unit(benchmark::kMicrosecond);
BENCHMARK(DecodeNative)->Unit(benchmark::kMicrosecond);
BENCHMARK(DecodeRle)->Unit(benchmark::kMicrosecond);
BENCHMARK(DecodeJpegBaseline)->Unit(benchmark::kMicrosecond);
