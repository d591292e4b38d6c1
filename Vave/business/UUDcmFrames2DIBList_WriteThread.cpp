#include "UUDcmFrames2DIBList_WriteThread.h"

#include "UDicomFile.h"
#include "UImageFrameBufferPool.h"
#include "UOwnerOnlyFiles.h"
#include "UStrLogItem.h"
#include "USysLog.h"
#include "VaveRgbFrameGeometry.h"

#include <cstring>
#include <utility>
#include <vector>

namespace
{
const char* const kLogger = "vave.conversion";
// Whole chunks go out in large writes.
constexpr size_t kWriteBuffer = 4 * 1024 * 1024;

// Writes a small file under a temporary name and renames it into place.
bool WriteSmallFile(const std::string& path, const std::string& text)
{
    const std::string temp = path + ".part";
    // Made owner-only before anything is written into it.
    std::FILE* f = UOwnerOnlyFiles::MakeFile(temp) ? std::fopen(temp.c_str(), "wb") : nullptr;
    if (!f)
        return false;
    const bool written = std::fwrite(text.data(), 1, text.size(), f) == text.size();
    const bool closed = std::fclose(f) == 0;
    if (!written || !closed || std::rename(temp.c_str(), path.c_str()) != 0)
    {
        std::remove(temp.c_str());
        return false;
    }
    return true;
}
} // namespace

UUDcmFrames2DIBList_WriteThread::UUDcmFrames2DIBList_WriteThread(const std::string& folder, UDicomFile* file,
                                                                 int32_t framesPerChunk,
                                                                 ChunkFinishedCallback callback,
                                                                 const std::string& modelName,
                                                                 const std::string& sourceRecord)
    : m_strFolder(folder), m_bHasFile(file != nullptr), m_nFramesPerChunk(framesPerChunk > 0 ? framesPerChunk : 1),
      m_Callback(std::move(callback)), m_strModelName(modelName), m_strSourceRecord(sourceRecord)
{
    // Here, before the read thread starts: see the class comment.
    if (file == nullptr)
        return;
    const UFileBasicInfoDcm& info = file->GetDcmFileBasicInfo();
    m_nBitCount = info.m_nBitCount;
    m_nColumns = info.m_nWidth;
    m_nRows = info.m_nHeight;
    file->GetImgRegionInfo(m_Regions);
}

UUDcmFrames2DIBList_WriteThread::~UUDcmFrames2DIBList_WriteThread()
{
    JoinBeforeDestruction();
    DiscardChunk();
}

int UUDcmFrames2DIBList_WriteThread::Run()
{
    if (Convert())
        return 0;
    DiscardChunk();
    USysLog::Instance()->Error(kLogger, UStrLogItem("Conversion of the frames into %s stopped at frame %d",
                                                    m_strFolder.c_str(), m_nFrameCounter));
    return 1;
}

bool UUDcmFrames2DIBList_WriteThread::Convert()
{
    m_nFrameCounter = 0;
    if (!m_bHasFile || !m_pFramePool)
        return false;
    // The engine reads R, G, B: other depths are refused, as when loading.
    if (m_nBitCount != 24 || m_nColumns <= 0 || m_nRows <= 0)
        return false;
    const uint32_t columns = static_cast<uint32_t>(m_nColumns);
    const uint32_t rows = static_cast<uint32_t>(m_nRows);
    std::vector<URegionDcmFormat> regions = m_Regions;
    std::vector<URegionDcmFormat> sources;
    int32_t width = 0;
    int32_t height = 0;
    if (!PackVaveRegions(regions, columns, rows, m_strModelName, sources, width, height))
        return false;

    constexpr size_t B = 3;
    const size_t regionBytes = static_cast<size_t>(width) / sources.size() * B;
    const size_t rowBytes = static_cast<size_t>(width) * B;
    const size_t frameBytes = rowBytes * static_cast<size_t>(height);
    const size_t sourceStride = static_cast<size_t>(columns) * B;
    const size_t sourceBytes = sourceStride * rows;

    // Whatever the folder held is incomplete from now on.
    const std::string end = MakeRgbChunkFileName(m_strFolder, -1);
    const std::string record = SourceRecordPath(m_strFolder);
    std::remove(end.c_str());
    std::remove(record.c_str());

    std::vector<char> output(frameBytes);
    m_WriteBuffer.resize(kWriteBuffer);
    for (int32_t g = 0; g < m_nFrameCount; ++g)
    {
        if (g % m_nFramesPerChunk == 0)
        {
            if (m_pChunk && !FinishChunk())
                return false;
            m_strChunkPath = MakeRgbChunkFileName(m_strFolder, g / m_nFramesPerChunk);
            m_strChunkTemp = m_strChunkPath + ".part";
            // The frames are patient data: the file is the owner's alone
            // before the first of them is written.
            m_pChunk = UOwnerOnlyFiles::MakeFile(m_strChunkTemp) ? std::fopen(m_strChunkTemp.c_str(), "wb") : nullptr;
            if (!m_pChunk)
                return false;
            std::setvbuf(m_pChunk, m_WriteBuffer.data(), _IOFBF, m_WriteBuffer.size());
        }
        const UImageFrame frame = m_pFramePool->GetImageFrame(g);
        if (frame.nIndex != g || !frame.pStart)
            return false;
        if (static_cast<size_t>(frame.pEnd - frame.pStart) < sourceBytes)
        {
            m_pFramePool->FreeMemBlock(frame.pStart);
            return false;
        }
        char* out = output.data();
        for (int32_t r = 0; r < height; ++r)
        {
            for (const URegionDcmFormat& s : sources)
            {
                const uint64_t sourceRow = uint64_t(s.RegionLocationMinY0) + static_cast<uint32_t>(r);
                if (sourceRow < s.RegionLocationMaxY1)
                    std::memcpy(out, frame.pStart + sourceRow * sourceStride + size_t(s.RegionLocationMinX0) * B,
                                regionBytes);
                else
                    std::memset(out, 0, regionBytes);
                out += regionBytes;
            }
        }
        m_pFramePool->FreeMemBlock(frame.pStart);
        if (std::fwrite(output.data(), 1, frameBytes, m_pChunk) != frameBytes)
            return false;
        ++m_nFrameCounter;
    }
    if (m_pChunk && !FinishChunk())
        return false;
    // The source record first, "end.tmp" last: a folder with "end.tmp" is
    // complete and says what it was made from.
    return WriteSmallFile(record, m_strSourceRecord) && WriteSmallFile(end, std::string());
}

std::string UUDcmFrames2DIBList_WriteThread::SourceRecordPath(const std::string& folder)
{
    return JoinVavePath(folder, kSourceRecordName);
}

bool UUDcmFrames2DIBList_WriteThread::FinishChunk()
{
    std::FILE* chunk = std::exchange(m_pChunk, nullptr);
    const bool closed = std::fclose(chunk) == 0;
    if (!closed || std::rename(m_strChunkTemp.c_str(), m_strChunkPath.c_str()) != 0)
    {
        std::remove(m_strChunkTemp.c_str());
        return false;
    }
    if (m_Callback)
        m_Callback(m_strChunkPath);
    return true;
}

void UUDcmFrames2DIBList_WriteThread::DiscardChunk()
{
    if (!m_pChunk)
        return;
    std::fclose(std::exchange(m_pChunk, nullptr));
    std::remove(m_strChunkTemp.c_str());
}
