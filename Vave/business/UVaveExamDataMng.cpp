/*
 * Turns the exam's DICOM files into one timeline of frames and keeps the studies and saved results
 * that belong to it. Loading sorts the files by acquisition time, puts gaps between them, maps the
 * frames to chunk files and hands the files to a converter that writes those chunks. The
 * whole-image, global and local studies read frames through that table, and the shared analysis
 * engine supplies progress and fit pages. SaveResults and OpenResults carry the studies to and
 * from a tree file paired with a raw file. The exam path decides which names are used, and the
 * frames must be loaded before results are opened, because stored frame ranges are checked against
 * the loaded count.
 */
#include "UVaveExamDataMng.h"

#include "UDataTree.h"
#include "UVaveDcmPlayerController.h"
#include "UDcm2RgbUtil.h"
#include "UDicomFileVistor_VavePrivateInfo.h"
#include "UVaveAnalyseProcMng.h"
#include "UEnvironmentConfig.h"
#include "UFsObj.h"
#include "UOwnerOnlyFiles.h"
#include "UPathTool.h"
#include "UPatientArchiveInfo.h"
#include "UPatientArchives.h"
#include "UVaveJointExamFile.h"
#include "UVaveResultPair.h"
#include "UVaveRgbFrameReader.h"
#include "UVaveGlobalROIStudy.h"
#include "UVaveLocalROIStudy.h"
#include "UVavePrivateDefaults.h"
#include "UVaveWholeTICStudy.h"
#include "UStrLogItem.h"
#include "USysLog.h"
#include "UVelmoraAppBase.h"
#include "VaveRgbFrameGeometry.h"
#include "VaveResultPaths.h"
#include "VaveStudyTreeIO.h"

#include <QSettings>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>

namespace
{
UVaveExamDataMng* s_pInstance = nullptr;
// Set by SetHostArchiveForTesting and not deleted here. While it is not null, GetHostArchive
// prefers it to the application's archive.
UPatientArchives* s_pTestArchive = nullptr;

constexpr int64_t kInt32Max = std::numeric_limits<int32_t>::max();

// Frames between two files: the time between their starts at the frame rate,
// less the earlier file's frames; none below 1, at most kMaxGapFrames.
int64_t GapFrames(const UVaveDcmFileRecord& earlier, const UVaveDcmFileRecord& later, int32_t frameRate)
{
    // The difference of two int64 times can need 65 bits, and the product with the frame rate
    // about 32 more, so the sum is done in 128 bits and only the bounded result is narrowed.
    // Example: starts 5000 ms apart at 30 frames per second span 150 frames; an earlier file of
    // 100 frames leaves a gap of 50.
    const __int128 span = static_cast<__int128>(later.m_nAcquisitionTime) - earlier.m_nAcquisitionTime;
    const __int128 frames = span * frameRate / 1000 - earlier.m_nFrameCount;
    if (frames < 1)
        return 0;
    // The bound is tested before the cast, so a very long pause between files is cut to
    // kMaxGapFrames and not to the low bits of a larger number.
    return frames > UVaveExamDataMng::kMaxGapFrames ? UVaveExamDataMng::kMaxGapFrames : static_cast<int64_t>(frames);
}

constexpr const char* kResultTreeName = "VaveAnalyzeResult";
// These names are part of the stored format. A folder written under other names would no longer be
// found by OpenResults.
constexpr const char* kResultTreeFile = "VaveAnalyzeResult.vave";
constexpr const char* kResultRawFile = "VaveAnalyzeResult.bin";
constexpr const char* kBasicInfoFile = "BasicInfo.txt";
constexpr const char* kResultMarker = UPatientArchiveInfo::s_szResultMarker;

// The exam path without its extension (the whole path without a '.').
std::string WithoutExtension(const std::string& path)
{
    std::string out;
    if (UPathTool::ParseFileName(path, out) < 0)
        return path;
    return out;
}

const char* const kVaveExamLogger = "vave.exam";

// A result folder holds patient data: the owner's alone.
bool MakeFolder(const std::string& folder)
{
    return UOwnerOnlyFiles::MakeFolders(folder);
}
} // namespace

UVaveExamDataMng* UVaveExamDataMng::GetInstance()
{
    // The instance is stored before the engine is set up, and the engine is created and marked
    // ready just this once. Later calls return the same pointer.
    if (!s_pInstance)
    {
        s_pInstance = new UVaveExamDataMng();
        // The analysis engine exists from the exam's start on.
        UVaveAnalyseProcMng::GetInstance()->Create();
        UVaveAnalyseProcMng::GetInstance()->SetReady();
    }
    return s_pInstance;
}

void UVaveExamDataMng::ResetForTesting()
{
    // The conversion ends (its current file finished) with the old manager.
    delete s_pInstance;
    s_pInstance = new UVaveExamDataMng();
    // A manager counts on the engine from its start on; a test that dropped
    // the engine since the first manager was made must not leave it without.
    if (UVaveAnalyseProcMng::GetInstance()->GetProc() == nullptr)
    {
        UVaveAnalyseProcMng::GetInstance()->Create();
        UVaveAnalyseProcMng::GetInstance()->SetReady();
    }
}

// The converter is made with the manager, so the methods that use m_pConversion without a check
// can count on it.
UVaveExamDataMng::UVaveExamDataMng() : m_pConversion(std::make_unique<UDcm2RgbUtil>())
{
    const char* root = UEnvironmentConfig::GetInstance()->GetLocation("ExamFileTempDir", true);
    // A missing setting leaves the root empty, and OpenDcmFile then refuses each file before it
    // derives a temporary folder.
    m_strTempRoot = root ? root : "";
}

// Defaulted here, where the included headers complete the types that the unique_ptr members
// delete.
UVaveExamDataMng::~UVaveExamDataMng() = default;

// m_strExamPath must be set before this call when several files are given, as the joint result
// folder is derived from it. An empty list also takes that branch, and LoadDcmFiles then returns
// at once.
void UVaveExamDataMng::OpenExam(const std::vector<std::string>& paths)
{
    if (paths.size() != 1)
    {
        // A joint exam's result folder is the joint file's name without its
        // extension.
        std::string folder;
        // An existing folder means the joint exam has been saved before, which is shown as save
        // index 1. Without the folder the index keeps its value.
        if (UPathTool::ParseFileName(m_strExamPath.toStdString(), folder) > 0 && UFsObj().IsDirExist(folder.c_str()))
            m_nSaveIndex = 1;
        LoadDcmFiles(paths);
        return;
    }
    const std::string& path = paths.front();
    if (PathEndsWithNoCase(path, ".dcm"))
        LoadDcmFile(path);
    else if (PathEndsWithNoCase(path, ".CER"))
        LoadResultSource(path);
    // A ".joint" or ".vave" exam is restored from its results.
}

// Splits a result path at the marker into the loop's name and the save number, then loads the loop
// itself. With M for the marker, "loop" + M + "12.CER" gives save index 12 and loads "loop.DCM". A
// path without the marker returns false and changes nothing.
bool UVaveExamDataMng::LoadResultSource(const std::string& path)
{
    // The file's own name tells a result: a folder above may be named like one.
    const size_t at = UPatientArchiveInfo::FindResultMarker(path);
    if (at == std::string::npos)
        return false;
    // The search for the dot starts behind the marker, so dots in the folder names or in the
    // loop's own name do not end the number early.
    const size_t digits = at + std::strlen(kResultMarker);
    const size_t dot = path.find('.', digits);
    if (dot != std::string::npos)
    {
        // Decimal digits only; a number past int32 saturates.
        int64_t index = 0;
        // The sum is done in int64 and cut to the int32 maximum at each digit, so a long row of
        // digits cannot overflow. "12" runs 0, 1, 12. With no digit behind the marker the index is
        // 0.
        for (size_t i = digits; i < dot && std::isdigit(static_cast<unsigned char>(path[i])); ++i)
            index = std::min<int64_t>(index * 10 + (path[i] - '0'), kInt32Max);
        m_nSaveIndex = static_cast<int32_t>(index);
    }
    LoadDcmFile(path.substr(0, at) + ".DCM");
    return true;
}

void UVaveExamDataMng::LoadDcmFile(const std::string& path)
{
    LoadDcmFiles({path});
}

// Reads one file into the record, which then owns the open file. False with an empty
// machineFailure means the file itself does not fit and may be left out; a text in machineFailure
// means the system failed to read it, which LoadDcmFiles treats as the end of the whole opening.
bool UVaveExamDataMng::OpenDcmFile(const std::string& path, UVaveDcmFileRecord& record, std::string* machineFailure)
{
    // Cleared first, so a text left from an earlier file cannot be taken for a failure of this
    // one.
    if (machineFailure != nullptr)
        machineFailure->clear();
    auto file = std::make_unique<UDicomFile>();
    if (!file->LoadFile(path.c_str()))
    {
        if (machineFailure != nullptr)
            *machineFailure = file->LoadSystemFailure();
        return false;
    }
    UExamFilesInfoDcm* image = nullptr;
    if (!file->GetPatientInfo(nullptr, nullptr, &image) || !image)
        return false;

    // The visitor collects the maker's private data in one pass. The model name has to be known
    // before PackVaveRegions below, which takes it as an argument.
    UDicomFileVistor_VavePrivateInfo visitor;
    file->Visit(visitor);
    m_nConversionMode = visitor.GetConversionMode();
    m_strModelName = visitor.GetModelName();
    m_PrivateInfo = visitor.GetPrivateInfo();

    // Without a temporary root the frames would land in a relative folder.
    std::string name;
    if (m_strTempRoot.empty() || !UPathTool::GetLastItemFromPath(path, name))
        return false;
    // The extension stays in the folder's name: "loop.dcm" gets "loop.dcm_vave_tmp" under the
    // temporary root. BuildFrameTable derives the chunk file names from this same folder.
    record.m_strTempFolder = JoinVavePath(m_strTempRoot, name + "_vave_tmp");

    const UFileBasicInfoDcm& info = file->GetDcmFileBasicInfo();
    if (info.m_nFrameNum < 1)
        return false;
    std::vector<URegionDcmFormat> regions;
    file->GetImgRegionInfo(regions);
    std::vector<URegionDcmFormat> sources;
    int32_t width = 0;
    int32_t height = 0;
    // A layout that does not fit is recorded and not refused here, so LoadDcmFiles can still list
    // the file before it stops. The tests run in order: the sizes are known to be positive before
    // they are cast to unsigned, and the packed size exists before its bytes are counted. At 3
    // bytes a pixel a frame must stay within int32, as the frame reader takes its size in that
    // type.
    record.m_bLayoutValid = info.m_nBitCount == 24 && info.m_nWidth > 0 && info.m_nHeight > 0 &&
                            PackVaveRegions(regions, static_cast<uint32_t>(info.m_nWidth),
                                            static_cast<uint32_t>(info.m_nHeight), m_strModelName, sources, width,
                                            height) &&
                            int64_t(width) * height * 3 <= kInt32Max;
    // Width and height are those of the packed regions, while m_nImageColumns and m_nImageRows
    // below keep the size of the whole image.
    record.m_nWidth = width;
    record.m_nHeight = height;
    record.m_Regions = regions;
    record.m_nBitsPerPixel = info.m_nBitCount;
    record.m_nFrameCount = info.m_nFrameNum;
    record.m_nFrameRate = info.m_nFrameRate;
    record.m_nAcquisitionTime = image->m_nCreateDateTime;
    record.m_nAcquisitionTime32 = static_cast<int32_t>(static_cast<uint32_t>(image->m_nCreateDateTime));
    record.m_strPath = path;
    record.m_strModelName = m_strModelName;
    record.m_Coding = UVaveFrameCoding::OfFile(*file);
    // Moved last, because info refers to data reached through the file and the coding is read from
    // it too. The file object itself stays alive, now owned by the record.
    record.m_pFile = std::move(file);
    m_nImageColumns = static_cast<uint32_t>(info.m_nWidth);
    m_nImageRows = static_cast<uint32_t>(info.m_nHeight);
    return true;
}

// Opens the files, keeps those that match the first one kept, orders them in time, builds timeline
// and frame table, and starts the conversion. The steps depend on each other: the timeline needs
// the frame rate of the first record, and the table needs the timeline.
void UVaveExamDataMng::LoadDcmFiles(const std::vector<std::string>& paths)
{
    if (paths.empty())
        return;
    // A verdict on other frames goes with them.
    m_pColourVerdict.reset();
    m_strOpeningFailure.clear();
    std::vector<UVaveDcmFileRecord> kept;
    int64_t total = 0;
    for (const std::string& path : paths)
    {
        UVaveDcmFileRecord record;
        std::string failure;
        if (!OpenDcmFile(path, record, &failure))
        {
            // A file the machine would not open or read now is no file
            // left out: the exam is not opened without it.
            if (!failure.empty())
                return FailOpening(path + " could not be read: " + failure);
            continue;
        }
        // One timeline has one frame size and one rate. The measure is the first file kept in the
        // given order, not the earliest in time, since sorting comes later.
        if (!kept.empty() && (record.m_nWidth != kept.front().m_nWidth ||
                              record.m_nHeight != kept.front().m_nHeight ||
                              record.m_nFrameRate != kept.front().m_nFrameRate))
            continue;
        // The two lists grow together in the given order, so one index names a file and its time.
        // WriteDcmFilesInfo relies on that pairing.
        m_DcmFiles.push_back(path);
        m_AcquisitionTimes.push_back(record.m_nAcquisitionTime);
        total += record.m_nFrameCount;
        kept.push_back(std::move(record));
    }
    // Counts frames of files only; the gaps are added in m_nFrameCount. Files of 100 and 80 frames
    // with a gap of 50 give 180 here and 230 there. The sum is kept in int64 and cut off at the
    // int32 maximum for the member.
    m_nTotalFrames = static_cast<int32_t>(std::min(total, kInt32Max));
    // By the whole time (the low 32 bits wrap every 49.7 days); files of the
    // same time keep the given order.
    std::stable_sort(kept.begin(), kept.end(), [](const UVaveDcmFileRecord& a, const UVaveDcmFileRecord& b) {
        return a.m_nAcquisitionTime < b.m_nAcquisitionTime;
    });
    if (kept.empty())
        return;
    // After the sort the front record is the earliest file, which supplies the coding, bit depth
    // and regions for the whole exam.
    const UVaveDcmFileRecord& first = kept.front();
    m_nFrameWidth = first.m_nWidth;
    m_nFrameHeight = first.m_nHeight;
    m_nFrameRate = first.m_nFrameRate;
    m_nBitsPerPixel = first.m_nBitsPerPixel;
    m_FrameCoding = first.m_Coding;
    m_Regions = first.m_Regions;

    // A layout the engine cannot read stops the loading: no conversion, no
    // timeline.
    for (const UVaveDcmFileRecord& record : kept)
    {
        if (!record.m_bLayoutValid)
            return;
    }
    // The uncut total is tested here, because m_nTotalFrames no longer shows whether it went past
    // int32.
    if (total > kInt32Max || !BuildTimeline(kept))
        return;
    BuildFrameTable(kept);

    for (UVaveDcmFileRecord& record : kept)
        m_pConversion->AddFile(record.m_pFile.release(), record.m_strTempFolder, kFramesPerChunk,
                               record.m_strModelName, record.m_strPath);
    if (m_pConversion->HasJobs() && !m_pConversion->StartConverting())
        FailOpening(m_pConversion->GetFailure());
}

// Undoes the loaded state so that the exam looks empty. With no regions JudgeLoopColour answers
// kNoFrame, and with a frame count of 0 no whole-image study or player controller is made.
void UVaveExamDataMng::FailOpening(const std::string& why)
{
    USysLog::Instance()->Error(kVaveExamLogger, UStrLogItem("The exam is not opened: %s", why.c_str()));
    m_strOpeningFailure = why;
    m_DcmFiles.clear();
    m_AcquisitionTimes.clear();
    m_Timeline.clear();
    m_FrameTable.clear();
    m_Regions.clear();
    m_nFrameCount = 0;
    m_nTotalFrames = 0;
}

// A failure noted while opening comes first. Otherwise the converter is asked, so an error that it
// meets after LoadDcmFiles has returned can be reported too. An empty string means that neither
// has one.
std::string UVaveExamDataMng::GetOpeningFailure() const
{
    if (!m_strOpeningFailure.empty())
        return m_strOpeningFailure;
    return m_pConversion ? m_pConversion->GetFailure() : std::string();
}

// Lays files and gaps end to end, with both ends of a segment inclusive. Files of 100 and 80
// frames with a gap of 50 give 0..99, the gap 100..149, and 150..229, so the frame count is 230.
// Records must already be sorted by time.
bool UVaveExamDataMng::BuildTimeline(const std::vector<UVaveDcmFileRecord>& records)
{
    std::vector<UVaveFrameSegment> timeline;
    // Index of the last frame laid so far; -1 makes the first file start at 0. A gap is looked for
    // from the second file on, so the first segment is a file, as JudgeLoopColour expects.
    int64_t last = -1;
    for (size_t i = 0; i < records.size(); ++i)
    {
        if (i > 0)
        {
            const int64_t gap = GapFrames(records[i - 1], records[i], m_nFrameRate);
            if (gap >= 1)
            {
                timeline.push_back({true, static_cast<int32_t>(last + 1), static_cast<int32_t>(last + gap)});
                last += gap;
            }
        }
        const int64_t end = last + records[i].m_nFrameCount;
        // Frame indices and their time offsets stay within int32.
        if (end > kInt32Max || end * std::max(m_nFrameRate, 1) > kInt32Max)
            return false;
        timeline.push_back({false, static_cast<int32_t>(last + 1), static_cast<int32_t>(end)});
        last = end;
    }
    // The members change only once all records fit. A refusal leaves the previous timeline and
    // frame count as they were.
    m_Timeline = std::move(timeline);
    m_nFrameCount = static_cast<int32_t>(last + 1);
    return true;
}

// Cuts each file segment into chunks and names the file that the conversion writes for each. Chunk
// numbers start again at 0 in each folder. If a chunk held 100 frames, segment 150..379 would give
// 150..249, 250..349 and 350..379.
void UVaveExamDataMng::BuildFrameTable(const std::vector<UVaveDcmFileRecord>& records)
{
    m_FrameTable.clear();
    size_t file = 0;
    for (const UVaveFrameSegment& segment : m_Timeline)
    {
        if (segment.m_bGap)
        {
            // A gap gets one entry whatever its length, with an empty file name because no chunk
            // exists for it. The product stays within int32 thanks to the limit in BuildTimeline.
            m_FrameTable.push_back(
                {true, segment.m_nFirstFrame * m_nFrameRate, segment.m_nFirstFrame, segment.m_nLastFrame, ""});
            continue;
        }
        // Moves on for file segments only, so the records must be the ones the timeline was built
        // from, in the same order.
        const std::string& folder = records[file++].m_strTempFolder;
        for (int32_t k = 0;; ++k)
        {
            // Worked out in int64, so the step past the last chunk cannot wrap near the end of the
            // int32 range and keep the loop running.
            const int64_t begin = int64_t(segment.m_nFirstFrame) + int64_t(kFramesPerChunk) * k;
            if (begin > segment.m_nLastFrame)
                break;
            const int32_t firstFrame = static_cast<int32_t>(begin);
            const int32_t lastFrame = std::min(segment.m_nLastFrame, firstFrame + kFramesPerChunk - 1);
            m_FrameTable.push_back(
                {false, firstFrame * m_nFrameRate, firstFrame, lastFrame, RgbChunkFileName(folder, k)});
        }
    }
}

// The caller owns the reader. It is given the addresses of the frame table and the converter, so
// it must not outlive this manager.
UVaveRgbFrameReader* UVaveExamDataMng::CreateRgbFrameReader()
{
    // The bits are multiplied out before the division by 8: 640 x 480 at 24 bits gives 921600
    // bytes.
    const int64_t frameBytes = int64_t(m_nBitsPerPixel) * m_nFrameHeight * m_nFrameWidth / 8;
    return new UVaveRgbFrameReader(&m_FrameTable, static_cast<int32_t>(frameBytes), m_nFrameRate,
                                   m_pConversion.get());
}

// Shifts all regions so that the first one's top left corner becomes the origin. With the first
// region at x 100, one that starts at x 420 is returned at 320. The copy is made anew on each
// call, so m_Regions keeps the image positions.
std::vector<URegionDcmFormat> UVaveExamDataMng::GetRegionList()
{
    m_RelativeRegions = m_Regions;
    if (!m_RelativeRegions.empty())
    {
        // Copied before the loop, since the loop's first step sets the front region's own corner
        // to 0.
        const uint32_t x = m_RelativeRegions.front().RegionLocationMinX0;
        const uint32_t y = m_RelativeRegions.front().RegionLocationMinY0;
        for (URegionDcmFormat& r : m_RelativeRegions)
        {
            r.RegionLocationMinX0 -= x;
            r.RegionLocationMaxX1 -= x;
            r.RegionLocationMinY0 -= y;
            r.RegionLocationMaxY1 -= y;
        }
    }
    return m_RelativeRegions;
}

// Works in steps: the caller calls again until kDecided comes back, and verdict is written only
// then. The judge and its reader are kept between calls and dropped by LoadDcmFiles when other
// frames are loaded.
UVaveLoopColourVerdict::Progress UVaveExamDataMng::JudgeLoopColour(CentreColour& verdict)
{
    if (m_Regions.empty())
    {
        return UVaveLoopColourVerdict::Progress::kNoFrame;
    }
    if (!m_pColourVerdict)
    {
        // The map the contrast image is drawn through: the one the maker's
        // tags carry, else the one the program draws with.
        CentreColourEvidence evidence{m_FrameCoding, {}};
        // One entry for each value of an 8-bit index.
        evidence.colourMap.resize(256);
        const bool tagged =
            m_nConversionMode == CONVERSION_GAIN_LINEAR || m_nConversionMode == CONVERSION_GAIN_INDEX;
        const UVavePrivateDefaults defaults;
        for (size_t i = 0; i < evidence.colourMap.size(); ++i)
        {
            evidence.colourMap[i] =
                tagged ? std::array<uint8_t, 3>{m_PrivateInfo.m_Red[i], m_PrivateInfo.m_Green[i],
                                                m_PrivateInfo.m_Blue[i]}
                       : std::array<uint8_t, 3>{defaults.m_DefaultColorMap[i].r, defaults.m_DefaultColorMap[i].g,
                                                defaults.m_DefaultColorMap[i].b};
        }
        const URegionDcmFormat& first = m_Regions.front();
        UVaveLoopColourVerdict::ImageGeometry geometry;
        // A row of the packed frame is as wide as the whole frame, while the judged image is just
        // the first region, hence a stride apart from the width.
        geometry.stride = m_nFrameWidth;
        geometry.width = static_cast<int32_t>(first.RegionLocationMaxX1 - first.RegionLocationMinX0);
        geometry.height = static_cast<int32_t>(first.RegionLocationMaxY1 - first.RegionLocationMinY0);
        geometry.bitsPerPixel = m_nBitsPerPixel;
        // The earliest file's frames, whose coding the evidence is: the
        // first segment of the timeline.
        const int32_t frames =
            m_Timeline.empty() || m_Timeline.front().m_bGap ? 0 : m_Timeline.front().m_nLastFrame + 1;
        m_pColourVerdict = std::make_unique<UVaveLoopColourVerdict>(
            std::unique_ptr<UVaveRgbFrameReader>(CreateRgbFrameReader()), frames, geometry, std::move(evidence));
        m_bColourVerdictLogged = false;
    }
    const UVaveLoopColourVerdict::Progress progress = m_pColourVerdict->Continue();
    if (progress != UVaveLoopColourVerdict::Progress::kDecided)
    {
        return progress;
    }
    verdict = m_pColourVerdict->GetVerdict();
    const int32_t telling = m_pColourVerdict->GetTellingFrame();
    // 0 means that the first frame was enough, which is not worth a log line. A positive number
    // names the later frame that decided, and a negative one says that none did. The flag keeps
    // repeated calls from logging the same verdict again.
    if (!m_bColourVerdictLogged && telling != 0)
    {
        m_bColourVerdictLogged = true;
        const char* file = m_DcmFiles.empty() ? "the exam" : m_DcmFiles.front().c_str();
        const std::string coding = m_FrameCoding.Describe();
        if (verdict == CentreColour::kUnsure)
        {
            USysLog::Instance()->Info(kVaveExamLogger,
                                      UStrLogItem("no frame of %s, coded %s, tells its contrast image's colour from "
                                                  "what the coding makes of a grey image",
                                                  file, coding.c_str()));
        }
        else if (telling > 0)
        {
            USysLog::Instance()->Info(kVaveExamLogger,
                                      UStrLogItem("the first frame of %s, coded %s, cannot tell its contrast "
                                                  "image's colour; frame %d tells it is %s",
                                                  file, coding.c_str(), telling,
                                                  verdict == CentreColour::kColour ? "colour" : "grey"));
        }
        else
        {
            USysLog::Instance()->Info(kVaveExamLogger,
                                      UStrLogItem("no frame of %s, coded %s, holds colour: taken for grey", file,
                                                  coding.c_str()));
        }
    }
    return progress;
}

void UVaveExamDataMng::SetConversionListener(std::function<void()> listener)
{
    m_pConversion->SetChunkListener(std::move(listener));
}

float UVaveExamDataMng::GetAnalyseTotal() const
{
    return UVaveAnalyseProcMng::GetInstance()->GetProgressTotal();
}

float UVaveExamDataMng::GetAnalyseDone() const
{
    return UVaveAnalyseProcMng::GetInstance()->GetProgressDone();
}

// Spreads the progress over several passes on the scale of one pass. With a total of 100, two
// expected passes, one finished and 50 done, the result is (50 + 100) / 2 = 75.
float UVaveExamDataMng::GetProgress() const
{
    const float done = GetAnalyseDone();
    const float total = GetAnalyseTotal();
    return (done + total * static_cast<float>(m_nFinishedPasses)) / static_cast<float>(m_nExpectedPasses);
}

void UVaveExamDataMng::SetFitStartPage(int32_t frame)
{
    UVaveAnalyseProcMng::GetInstance()->SetStartPage(frame);
}

void UVaveExamDataMng::SetFitEndPage(int32_t frame)
{
    UVaveAnalyseProcMng::GetInstance()->SetEndPage(frame);
}

int32_t UVaveExamDataMng::GetFitStartPage() const
{
    return UVaveAnalyseProcMng::GetInstance()->GetStartPage();
}

int32_t UVaveExamDataMng::GetFitEndPage() const
{
    return UVaveAnalyseProcMng::GetInstance()->GetEndPage();
}

// Gives the new segment the lowest identity not in use: with 1 and 3 taken it gets 2. An identity
// freed by RemoveExclusiveFrames is therefore given out again, so a caller must not keep one after
// removal.
UVaveExclusiveFrames UVaveExamDataMng::AddExclusiveFrames(int32_t begin, int32_t end)
{
    int32_t id = 1;
    while (std::any_of(m_ExclusiveFrames.begin(), m_ExclusiveFrames.end(),
                       [id](const UVaveExclusiveFrames& f) { return f.SegmentId == id; }))
        ++id;
    const UVaveExclusiveFrames frames{id, begin, end};
    m_ExclusiveFrames.push_back(frames);
    return frames;
}

// An unknown identity changes nothing. One erase is enough, because identities are unique in the
// list.
void UVaveExamDataMng::RemoveExclusiveFrames(int32_t segmentId)
{
    const auto found = std::find_if(m_ExclusiveFrames.begin(), m_ExclusiveFrames.end(),
                                    [segmentId](const UVaveExclusiveFrames& f) { return f.SegmentId == segmentId; });
    if (found != m_ExclusiveFrames.end())
        m_ExclusiveFrames.erase(found);
}

// n is the divisor in GetProgress, so it must be at least 1. The finished count starts again so
// that passes of an earlier run are not counted.
void UVaveExamDataMng::SetExpectedPasses(int32_t n)
{
    m_nExpectedPasses = n;
    m_nFinishedPasses = 0;
}

// Can return null when there is no application object or it has no archive; SaveExamFile checks
// for that.
UPatientArchives* UVaveExamDataMng::GetHostArchive()
{
    if (s_pTestArchive)
        return s_pTestArchive;
    return pZufApp ? pZufApp->GetHostPatientArchive() : nullptr;
}

void UVaveExamDataMng::SetHostArchiveForTesting(UPatientArchives* archive)
{
    s_pTestArchive = archive;
}

// Returns the very record that was passed in, after the joint file object has filled it.
UExamFilesInfo& UVaveExamDataMng::GetExamFilesInfo(UExamFilesInfo& record, const UExamNodeData& node,
                                                   const QString& resultName)
{
    UVaveJointExamFile joint(*this, GetHostArchive(), node, resultName);
    joint.Save(record);
    return record;
}

bool UVaveExamDataMng::SaveExamFile(UExamFilesInfo& record)
{
    UPatientArchives* archive = GetHostArchive();
    return archive && archive->SaveExamFile(record);
}

// Joins the user's exclusions with the gaps of the timeline, since a gap has no image to measure.
// The list is not sorted, and ranges may overlap where an exclusion reaches into a gap.
std::vector<FrameRange> UVaveExamDataMng::GetExcludedFrameRanges() const
{
    std::vector<FrameRange> ranges;
    for (const UVaveExclusiveFrames& excluded : m_ExclusiveFrames)
        ranges.push_back(FrameRange{excluded.BeginIndex, excluded.EndIndex});
    for (const UVaveFrameSegment& segment : m_Timeline)
    {
        if (segment.m_bGap)
            ranges.push_back(FrameRange{segment.m_nFirstFrame, segment.m_nLastFrame});
    }
    return ranges;
}

// Made on first use and then kept. Null while no frames are loaded, so callers must check it; a
// later call after loading can succeed.
UVaveWholeTICStudy* UVaveExamDataMng::GetWholeTicStudy()
{
    if (!m_pWholeTicStudy && m_nFrameCount > 0)
        m_pWholeTicStudy = std::make_unique<UVaveWholeTICStudy>(this);
    return m_pWholeTicStudy.get();
}

UVaveDcmPlayerController* UVaveExamDataMng::GetPlayerController()
{
    if (!m_pPlayerController && m_nFrameCount > 0)
        m_pPlayerController = std::make_unique<UVaveDcmPlayerController>();
    return m_pPlayerController.get();
}

// Blocks until each local calculation has ended. It is called before the global study is replaced
// and before the local studies are cleared.
void UVaveExamDataMng::WaitForLocalStudies()
{
    for (const std::unique_ptr<UVaveLocalROIStudy>& study : m_LocalStudies)
        study->WaitForCalc();
}

UVaveGlobalROIStudy* UVaveExamDataMng::CreateGlobalStudy(int32_t baseFrame, const QRect& rect,
                                                         const QPolygon& polygon, int32_t smoothLevel)
{
    WaitForLocalStudies();
    // The old study is destroyed before the new one is constructed, so the two do not exist
    // together. Pointers returned earlier become invalid here.
    m_pGlobalStudy.reset();
    m_pGlobalStudy = std::make_unique<UVaveGlobalROIStudy>(this, baseFrame, rect, polygon,
                                                           smoothLevel == -1 ? m_nSmoothLevel : smoothLevel);
    return m_pGlobalStudy.get();
}

UVaveGlobalROIStudy* UVaveExamDataMng::CreateGlobalStudy(int32_t baseFrame, const QRect& rect, int32_t shapeType,
                                                         int32_t smoothLevel)
{
    WaitForLocalStudies();
    m_pGlobalStudy.reset();
    m_pGlobalStudy = std::make_unique<UVaveGlobalROIStudy>(this, baseFrame, rect, shapeType,
                                                           smoothLevel == -1 ? m_nSmoothLevel : smoothLevel);
    return m_pGlobalStudy.get();
}

// The shared end of the AddLocalStudy overloads. make runs only after the index is accepted, so a
// refused call constructs no study. The list owns the result; the returned pointer survives growth
// of the list, because the vector moves the unique_ptr and not the study.
UVaveLocalROIStudy* UVaveExamDataMng::AppendLocalStudy(int32_t index,
                                                       const std::function<UVaveLocalROIStudy*()>& make)
{
    // Indices run from 1 to kMaxLocalRois and each may be used once, which also bounds the number
    // of studies.
    if (index < 1 || index > kMaxLocalRois || FindLocalStudy(index) != nullptr)
        return nullptr;
    m_LocalStudies.emplace_back(make());
    return m_LocalStudies.back().get();
}

UVaveLocalROIStudy* UVaveExamDataMng::AddLocalStudy(const QPolygonF& polygon, const QPolygonF& shellPolygon,
                                                    int32_t index, int32_t shellLevel)
{
    return AppendLocalStudy(index, [&] { return new UVaveLocalROIStudy(this, polygon, shellPolygon, index, shellLevel); });
}

UVaveLocalROIStudy* UVaveExamDataMng::AddLocalStudy(const QPolygonF& polygon, int32_t index)
{
    return AppendLocalStudy(index, [&] { return new UVaveLocalROIStudy(this, polygon, index); });
}

UVaveLocalROIStudy* UVaveExamDataMng::AddLocalStudy(const QRectF& rect, const QRectF& shellRect, int32_t shapeType,
                                                    int32_t index, int32_t shellLevel)
{
    return AppendLocalStudy(index,
                            [&] { return new UVaveLocalROIStudy(this, rect, shellRect, shapeType, index, shellLevel); });
}

UVaveLocalROIStudy* UVaveExamDataMng::AddLocalStudy(const QRectF& rect, int32_t shapeType, int32_t index)
{
    return AppendLocalStudy(index, [&] { return new UVaveLocalROIStudy(this, rect, shapeType, index); });
}

UVaveLocalROIStudy* UVaveExamDataMng::FindLocalStudy(int32_t index) const
{
    for (const std::unique_ptr<UVaveLocalROIStudy>& study : m_LocalStudies)
    {
        if (study->GetIndex() == index)
            return study.get();
    }
    return nullptr;
}

// Returns the lowest free index, or -1 when all are taken; AppendLocalStudy refuses -1 as out of
// range.
int32_t UVaveExamDataMng::GetFreeLocalRoiIndex() const
{
    for (int32_t index = 1; index <= kMaxLocalRois; ++index)
    {
        if (FindLocalStudy(index) == nullptr)
            return index;
    }
    return -1;
}

bool UVaveExamDataMng::RemoveLocalStudy(int32_t index)
{
    for (auto it = m_LocalStudies.begin(); it != m_LocalStudies.end(); ++it)
    {
        if ((*it)->GetIndex() == index)
        {
            // Its calculation ends before the engine forgets its region.
            (*it)->WaitForCalc();
            (*it)->RemoveResults();
            m_LocalStudies.erase(it);
            // Leaves at once, as the erase has made the iterator invalid.
            return true;
        }
    }
    return false;
}

void UVaveExamDataMng::ClearLocalStudies()
{
    // All calculations end before the first region is removed, so none is still running while
    // results of its neighbours disappear.
    WaitForLocalStudies();
    for (const std::unique_ptr<UVaveLocalROIStudy>& study : m_LocalStudies)
        study->RemoveResults();
    m_LocalStudies.clear();
}

void UVaveExamDataMng::DeleteStudies()
{
    // Without a global study nothing happens, and local studies stay as well. Otherwise the local
    // ones go first, while the global one still exists.
    if (!m_pGlobalStudy)
        return;
    ClearLocalStudies();
    m_pGlobalStudy.reset();
}

void UVaveExamDataMng::ChangeSmoothLevel(int32_t level)
{
    if (!m_pGlobalStudy)
        return;
    // The counters are reset before the study gets its new level, so GetProgress starts from zero
    // for this single pass.
    m_nExpectedPasses = 1;
    m_nFinishedPasses = 0;
    m_nSmoothLevel = level;
    m_pGlobalStudy->SetSmoothLevel(level);
}

std::string UVaveExamDataMng::GetCurGroupName() const
{
    return m_pGlobalStudy ? m_pGlobalStudy->GetCurGroupName() : std::string();
}

void UVaveExamDataMng::SetCurGroupName(const std::string& name)
{
    if (m_pGlobalStudy)
        m_pGlobalStudy->SetCurGroupName(name);
}

UVaveExclusiveFrames UVaveExamDataMng::ExcludeFrames(int32_t begin, int32_t end)
{
    // The local results rest on the old set of frames, so they are marked invalid before the set
    // changes. IncludeFrames keeps the same order, and does so even when the identity is unknown.
    InvalidateLocalStudies();
    return AddExclusiveFrames(begin, end);
}

void UVaveExamDataMng::IncludeFrames(int32_t segmentId)
{
    InvalidateLocalStudies();
    RemoveExclusiveFrames(segmentId);
}

void UVaveExamDataMng::InvalidateLocalStudies()
{
    for (const std::unique_ptr<UVaveLocalROIStudy>& study : m_LocalStudies)
        study->Invalidate();
}

// Both files lie inside the folder: "/d/loop" gives "/d/loop/VaveAnalyzeResult.vave" and
// "/d/loop/VaveAnalyzeResult.bin".
void UVaveExamDataMng::MakeResultFileNames(const std::string& folder, std::string& treePath, std::string& rawPath)
{
    const char sep = PathSeparatorOf(folder);
    treePath = folder + sep + kResultTreeFile;
    rawPath = folder + sep + kResultRawFile;
}

bool UVaveExamDataMng::MakeJointResultFileNames(std::string& treePath, std::string& rawPath) const
{
    return MakeJointResultFileNames(m_strExamPath.toStdString(), treePath, rawPath);
}

// For a joint exam the tree lies beside the exam file and the raw data one folder deeper:
// "/d/exam.joint" gives "/d/exam.vave" and "/d/exam/VaveAnalyzeResult.bin". False when the path
// has no folder part or the name has no usable base; the output paths are then untouched.
bool UVaveExamDataMng::MakeJointResultFileNames(const std::string& path, std::string& treePath, std::string& rawPath)
{
    std::string folder;
    std::string file;
    if (!UPathTool::GetLastItemFromPath(path, file))
        return false;
    folder = path.substr(0, path.size() - file.size());
    if (folder.empty())
        return false;
    folder.pop_back(); // the separator
    std::string base;
    if (UPathTool::ParseFileName(file, base) <= 0)
        return false;
    const char sep = PathSeparatorOf(path);
    treePath = folder + sep + base + ".vave";
    rawPath = folder + sep + base + sep + kResultRawFile;
    return true;
}

// Looks for BasicInfo.txt in the folder named like the exam without its extension, so
// "/d/loop.dcm" reads "/d/loop/BasicInfo.txt". A missing file or key, or a value other than the
// exact words Left and Right, keeps the present side.
void UVaveExamDataMng::ReadVavePosition()
{
    const std::string exam = m_strExamPath.toStdString();
    const std::string info = WithoutExtension(exam) + PathSeparatorOf(exam) + kBasicInfoFile;
    const QSettings settings(QString::fromStdString(info), QSettings::IniFormat);
    if (!settings.contains("VAVE/VAVE_Position"))
        return;
    const QString position = settings.value("VAVE/VAVE_Position").toString();
    if (position == "Right")
        m_bContrastOnLeft = false;
    else if (position == "Left")
        m_bContrastOnLeft = true;
}

// Each part gets a sub-tree only when it has entries, and ReadDcmFilesInfo accepts a missing one
// in turn. A failed element is noted in result and the writing goes on, so the return value covers
// all of them.
bool UVaveExamDataMng::WriteDcmFilesInfo(UDataTree* root, UFile* raw)
{
    (void)raw;
    UDataTree* image = root != nullptr ? root->AddSubTree("USImage") : nullptr;
    if (image == nullptr)
        return false;
    UStudyTreeResult result;
    if (!m_DcmFiles.empty())
    {
        UDataTree* files = image->AddSubTree("DcmFilesInfo");
        if (result.Keep(files != nullptr))
        {
            result.Keep(files->AddElement("FrameRate", m_nFrameRate));
            result.Keep(files->AddElement("DcmFilesCount", int32_t(m_DcmFiles.size())));
            for (size_t i = 0; i < m_DcmFiles.size(); ++i)
            {
                result.Keep(files->AddElement(IndexedKey("DcmFile", int32_t(i)).c_str(), m_DcmFiles[i]));
                const int64_t time = i < m_AcquisitionTimes.size() ? m_AcquisitionTimes[i] : 0;
                result.Keep(files->AddElement(IndexedKey("SavedDateTime", int32_t(i)).c_str(), time));
            }
        }
    }
    if (!m_ExclusiveFrames.empty())
    {
        UDataTree* frames = image->AddSubTree("ExclusiveFramesInfo");
        if (result.Keep(frames != nullptr))
        {
            result.Keep(frames->AddElement("ExclusiveFramesCount", int32_t(m_ExclusiveFrames.size())));
            for (size_t i = 0; i < m_ExclusiveFrames.size(); ++i)
            {
                UDataTree* segment = frames->AddSubTree(IndexedKey("ExclusiveFrame", int32_t(i)).c_str());
                // Noted and skipped, because there is no sub-tree to write the three elements
                // into.
                if (!result.Keep(segment != nullptr))
                    continue;
                result.Keep(segment->AddElement("SegmentId", m_ExclusiveFrames[i].SegmentId));
                result.Keep(segment->AddElement("BeginIndex", m_ExclusiveFrames[i].BeginIndex));
                result.Keep(segment->AddElement("EndIndex", m_ExclusiveFrames[i].EndIndex));
            }
        }
    }
    return result.All();
}

// Reads as much as it can and returns false if anything was missing or refused. Valid exclusions
// are added to the list even then, with the identities they were saved under.
bool UVaveExamDataMng::ReadDcmFilesInfo(const UDataTree* usImage, UFile* raw)
{
    (void)raw;
    if (usImage == nullptr)
        return false;
    UStudyTreeResult result;
    if (const UDataTree* files = usImage->GetSubTree("DcmFilesInfo"))
    {
        int32_t count = 0;
        result.Keep(files->GetElement("DcmFilesCount", count));
        // A count past the stored names stops at the last one.
        result.Keep(StoredCount(files, count) == count);
        for (int32_t i = 0; i < StoredCount(files, count); ++i)
        {
            std::string path;
            if (!result.Keep(files->GetElement(IndexedKey("DcmFile", i).c_str(), path, 255, nullptr)))
                continue;
            int64_t time = 0;
            files->GetElement(IndexedKey("SavedDateTime", i).c_str(), time);
        }
    }
    if (const UDataTree* frames = usImage->GetSubTree("ExclusiveFramesInfo"))
    {
        int32_t count = 0;
        result.Keep(frames->GetElement("ExclusiveFramesCount", count));
        result.Keep(StoredCount(frames, count) == count);
        for (int32_t i = 0; i < StoredCount(frames, count); ++i)
        {
            const UDataTree* segment = frames->GetSubTree(IndexedKey("ExclusiveFrame", i).c_str());
            if (!result.Keep(segment != nullptr))
                continue;
            UVaveExclusiveFrames f;
            // Every element is read (and a missing one noted), whatever the
            // ones before it gave.
            const bool idRead = result.Keep(segment->GetElement("SegmentId", f.SegmentId));
            const bool beginRead = result.Keep(segment->GetElement("BeginIndex", f.BeginIndex));
            const bool endRead = result.Keep(segment->GetElement("EndIndex", f.EndIndex));
            const bool read = idRead && beginRead && endRead;
            // A segment the exam cannot hold (an identity of 0 or one in use,
            // frames outside the timeline or reversed) is refused.
            const bool idFree = f.SegmentId >= 1 &&
                                std::none_of(m_ExclusiveFrames.begin(), m_ExclusiveFrames.end(),
                                             [&f](const UVaveExclusiveFrames& e) { return e.SegmentId == f.SegmentId; });
            const bool inside = f.BeginIndex >= 0 && f.EndIndex >= f.BeginIndex && f.EndIndex < m_nTotalFrames;
            if (read && result.Keep(idFree && inside))
                m_ExclusiveFrames.push_back(f);
        }
    }
    return result.All();
}

// Chooses the names by the exam's extension, makes the folder, then writes tree and raw data as
// one pair. name is set for a .dcm or .CER exam and left alone for a joint one. An exam path with
// another extension is refused before anything is written.
bool UVaveExamDataMng::SaveResults(QString& name)
{
    const std::string exam = m_strExamPath.toStdString();
    std::string treePath;
    std::string rawPath;
    std::string folder;
    if (PathEndsWithNoCase(exam, ".joint") || PathEndsWithNoCase(exam, ".vave"))
    {
        if (!MakeJointResultFileNames(treePath, rawPath))
            return false;
        // The tree's folder already holds the exam file, so just the folder of the raw data may
        // have to be made.
        UPathTool::GetParentPath(rawPath, folder);
    }
    else if (PathEndsWithNoCase(exam, ".dcm"))
    {
        const std::string p = WithoutExtension(exam);
        if (!m_bSaveIndexFixed)
        {
            const QSettings info(QString::fromStdString(p + PathSeparatorOf(exam) + kBasicInfoFile), QSettings::IniFormat);
            bool ok = false;
            const int index = info.value("SaveInfo/SaveIndex", 1).toInt(&ok);
            // The counter is raised only once the result is registered: a
            // save stopped after that left its number taken, which the
            // counter alone would give out again. The number is this save's
            // once it is claimed: another program or run saving the same
            // loop at the same moment then takes the next one, and one that
            // finds this save cut off before its result was whole takes it
            // again.
            m_nFixedSaveIndex = UPatientArchiveInfo::GetInstance()->ClaimResultFolder(
                p, ".CER", ok ? index : 1, GetHostArchive(), m_ResultClaim);
            // The index is not yet marked as fixed here, so the next save tries to claim a number
            // again.
            if (m_nFixedSaveIndex <= 0)
                return false;
            // Later saves of this run write the same result again.
            m_bSaveIndexFixed = true;
        }
        m_nSaveIndex = m_nFixedSaveIndex;
        // With number 3 claimed, "/d/loop.dcm" is saved in "/d/loop" followed by the marker and 3.
        // LoadResultSource takes such a name apart again.
        folder = p + kResultMarker + std::to_string(m_nSaveIndex);
        std::string last;
        UPathTool::GetLastItemFromPath(folder, last);
        name = QString::fromStdString(last);
        MakeResultFileNames(folder, treePath, rawPath);
    }
    else if (PathEndsWithNoCase(exam, ".CER"))
    {
        // A .CER exam is a result already, so it is written back to its own folder and no new
        // number is claimed.
        folder = WithoutExtension(exam);
        std::string last;
        UPathTool::GetLastItemFromPath(folder, last);
        name = QString::fromStdString(last);
        MakeResultFileNames(folder, treePath, rawPath);
    }
    else
    {
        return false;
    }
    if (!MakeFolder(folder))
        return false;

    UVaveResultPair pair(treePath, rawPath);
    // From here on the save must end in CommitSave or AbandonSave. The studies write their bulk
    // data to the raw file while the tree is still built in memory.
    if (!pair.BeginSave())
        return false;
    UFile* raw = pair.GetRawFile();
    UDataTree tree(kResultTreeName, treePath.c_str());
    UStudyTreeResult result;
    result.Keep(tree.AddElement("Version:", "1.0"));
    WriteDcmFilesInfo(&tree, raw);
    if (m_pWholeTicStudy)
        result.Keep(m_pWholeTicStudy->Save(&tree, raw));
    if (m_pGlobalStudy)
        result.Keep(m_pGlobalStudy->Save(&tree, raw));
    if (!m_LocalStudies.empty())
    {
        if (UDataTree* locals = tree.AddSubTree("LocalROIStudy"))
        {
            result.Keep(locals->AddElement("LocalROICount", int32_t(m_LocalStudies.size())));
            for (size_t i = 0; i < m_LocalStudies.size(); ++i)
                result.Keep(m_LocalStudies[i]->Save(locals->AddSubTree(IndexedKey("LocalROI", int32_t(i)).c_str()), raw));
        }
    }
    result.Keep(tree.AddElement("FitStartPage", GetFitStartPage()));
    result.Keep(tree.AddElement("FitEndPage", GetFitEndPage()));
    // A single failed part gives up the whole save, so a result that lacks a study is not
    // committed as complete.
    if (!result.All())
    {
        pair.AbandonSave();
        return false;
    }
    return pair.CommitSave(tree);
}

bool UVaveExamDataMng::OpenResults()
{
    ReadVavePosition();
    const std::string exam = m_strExamPath.toStdString();
    std::string treePath;
    std::string rawPath;
    if (PathEndsWithNoCase(exam, ".joint") || PathEndsWithNoCase(exam, ".vave"))
    {
        if (!MakeJointResultFileNames(treePath, rawPath))
            return false;
    }
    else if (PathEndsWithNoCase(exam, ".CER"))
    {
        MakeResultFileNames(WithoutExtension(exam), treePath, rawPath);
    }
    else
    {
        return false;
    }

    UVaveResultPair pair(treePath, rawPath);
    switch (pair.Open())
    {
    case UVaveResultPair::OpenResult::NoRawData:
    case UVaveResultPair::OpenResult::Mismatch:
        return false;
    // No tree means that nothing has been saved yet, which counts as opened with no studies.
    case UVaveResultPair::OpenResult::NoTree:
        m_bResultsOpened = true;
        return true;
    case UVaveResultPair::OpenResult::Opened:
        break;
    }
    const UDataTree* tree = pair.GetTree();
    UFile* raw = pair.GetRawFile();
    bool ok = true;
    std::string version;
    tree->GetElement("Version:", version, 32, "1.000000");
    if (const UDataTree* image = tree->GetSubTree("USImage"))
        ok = ReadDcmFilesInfo(image, raw);
    if (const UDataTree* whole = tree->GetSubTree("WholeTICStudy"))
    {
        m_pWholeTicStudy = std::make_unique<UVaveWholeTICStudy>(this);
        // The whole-image study reads its sub-tree's curve by itself.
        ok = m_pWholeTicStudy->Load(whole, raw) && ok;
    }
    if (const UDataTree* global = tree->GetSubTree("GlobalROIStudy"))
    {
        // Replacing m_pGlobalStudy destroys the old study, so local calculations have to end
        // first.
        WaitForLocalStudies();
        m_pGlobalStudy = std::make_unique<UVaveGlobalROIStudy>(this);
        ok = m_pGlobalStudy->Load(global, raw) && ok;
        // ok covers the parts read so far as well, so the exam's level is taken over only from a
        // result without an error up to this point.
        if (ok)
            m_nSmoothLevel = m_pGlobalStudy->GetSmoothLevel();
    }
    if (const UDataTree* locals = tree->GetSubTree("LocalROIStudy"))
    {
        int32_t count = 0;
        ok = locals->GetElement("LocalROICount", count) && ok;
        // A count past the stored regions stops at the last one.
        ok = StoredCount(locals, count) == count && ok;
        for (int32_t i = 0; i < StoredCount(locals, count); ++i)
        {
            // An exam has at most twelve local regions, each index once.
            if (i >= kMaxLocalRois)
            {
                ok = false;
                break;
            }
            const UDataTree* sub = locals->GetSubTree(IndexedKey("LocalROI", i).c_str());
            if (sub == nullptr)
            {
                ok = false;
                continue;
            }
            auto study = std::make_unique<UVaveLocalROIStudy>(this);
            ok = study->Load(sub, raw) && ok;
            const int32_t index = study->GetIndex();
            // The index comes from the stored data and is known only after Load. One out of range
            // or already in use marks the result as bad, and the study is destroyed when the loop
            // goes on.
            if (index < 1 || index > kMaxLocalRois || FindLocalStudy(index) != nullptr)
            {
                ok = false;
                continue;
            }
            m_LocalStudies.push_back(std::move(study));
        }
    }
    int32_t start = 0;
    // A result without stored fit pages gets the whole timeline, gaps included: 230 frames give
    // pages 0 to 229.
    int32_t end = m_nFrameCount - 1;
    tree->GetElement("FitStartPage", start, 0);
    tree->GetElement("FitEndPage", end, m_nFrameCount - 1);
    SetFitStartPage(start);
    SetFitEndPage(end);
    // Closed after the last read, since tree and raw were obtained from the pair and are not used
    // beyond this point.
    pair.Close();
    m_bResultsOpened = ok;
    return ok;
}
