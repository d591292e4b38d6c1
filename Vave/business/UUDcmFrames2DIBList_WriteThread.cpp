/*
 * Takes decoded frames in order from the frame pool, lays each one's regions side by side and
 * stores the result in chunks. Convert drives the work: AddToChunk appends a frame, FinishChunk
 * renames the ".part" file into place and announces it, and the source record and end marker
 * follow the last chunk. When the disk refuses, MoveChunkToMemory switches the rest of the run to
 * memory, which TakeFromBudget charges to the caller's budget. Refuse records a fault of the input
 * and Fail one of the machine; Run hands that outcome out as it ends.
 */
#include "UUDcmFrames2DIBList_WriteThread.h"

#include "UDcmFrameFailures.h"
#include "UDicomFile.h"
#include "UImageFrameBufferPool.h"
#include "UOwnerOnlyFiles.h"
#include "UStrLogItem.h"
#include "USysLog.h"
#include "VaveRgbFrameGeometry.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>
#include <vector>

namespace
{
const char* const kLogger = "vave.conversion";

// What the machine refused, in the system's words.
std::string Refusal(const std::string& what, int error)
{
    // An error of 0 would read as success in the message, so it is given as an input/output error.
    return what + ": " + std::strerror(error != 0 ? error : EIO);
}

// Writes a small file under a temporary name and renames it into place;
// empty, or what the machine refused.
std::string WriteSmallFile(const std::string& path, const std::string& text)
{
    // The final name appears only through the rename, so a text cut short never stands under it.
    const std::string temp = path + ".part";
    // Made owner-only before anything is written into it.
    errno = 0;
    std::FILE* f = UOwnerOnlyFiles::MakeFile(temp) ? std::fopen(temp.c_str(), "wb") : nullptr;
    if (!f)
        return Refusal("making " + temp, errno);
    errno = 0;
    const bool written = std::fwrite(text.data(), 1, text.size(), f) == text.size();
    // Each error is saved at once, because the next call may overwrite errno.
    const int writeError = errno;
    errno = 0;
    // Closed even after a failed write, to release the handle. The text is buffered, so a full
    // disk may show only here.
    const bool closed = std::fclose(f) == 0;
    const int closeError = errno;
    errno = 0;
    std::string failed;
    if (!written)
        failed = Refusal("writing " + temp, writeError);
    else if (!closed)
        failed = Refusal("closing " + temp, closeError);
    else if (std::rename(temp.c_str(), path.c_str()) != 0)
        failed = Refusal("renaming " + temp, errno);
    if (!failed.empty())
        std::remove(temp.c_str());
    return failed;
}
} // namespace

// A chunk size of zero or less becomes 1, since Convert divides by it. A null file leaves the
// layout unread, and Convert then refuses.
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
    // The join comes first: until the thread has ended, it may still be writing the chunk that is
    // discarded next.
    JoinBeforeDestruction();
    DiscardChunk();
}

int UUDcmFrames2DIBList_WriteThread::Run()
{
    m_Outcome = Outcome();
    const bool converted = Convert();
    if (converted)
        m_Outcome.kind = Outcome::kDone;
    else
    {
        DiscardChunk();
        USysLog::Instance()->Error(kLogger, UStrLogItem("Conversion of the frames into %s stopped at frame %d: %s",
                                                        m_strFolder.c_str(), m_nFrameCounter,
                                                        m_Outcome.why.c_str()));
    }
    // Written as the last step, from this thread and without a lock: the receiver must outlive the
    // thread and be read only after it has ended.
    if (m_pOutcome != nullptr)
        *m_pOutcome = m_Outcome;
    return converted ? 0 : 1;
}

// For faults that another try would meet again: UDcm2RgbUtil repeats a conversion only for
// kMachine. Returns false so that callers can return it directly.
bool UUDcmFrames2DIBList_WriteThread::Refuse(const std::string& why)
{
    m_Outcome.kind = Outcome::kInput;
    m_Outcome.why = why;
    m_Outcome.error = 0;
    return false;
}

bool UUDcmFrames2DIBList_WriteThread::Fail(const std::string& what, int error)
{
    m_Outcome.kind = Outcome::kMachine;
    m_Outcome.why = Refusal(what, error);
    m_Outcome.error = error != 0 ? error : EIO;
    return false;
}

void UUDcmFrames2DIBList_WriteThread::HoldChunksInMemoryWhenRefused(MemoryChunkCallback memory,
                                                                    RefusalCallback refused, std::size_t* budget)
{
    m_MemoryCallback = std::move(memory);
    m_RefusalCallback = std::move(refused);
    // Only the pointer is kept and the amount is lowered in place, so files converted one after
    // another with the same budget share it.
    m_pBudget = budget;
}

bool UUDcmFrames2DIBList_WriteThread::Convert()
{
    m_nFrameCounter = 0;
    if (!m_bHasFile || !m_pFramePool)
        return Refuse("no file to convert");
    // The engine reads R, G, B: other depths are refused, as when loading.
    if (m_nBitCount != 24 || m_nColumns <= 0 || m_nRows <= 0)
        return Refuse("its frames are not of 24 bits a pixel");
    const uint32_t columns = static_cast<uint32_t>(m_nColumns);
    const uint32_t rows = static_cast<uint32_t>(m_nRows);
    std::vector<URegionDcmFormat> regions = m_Regions;
    std::vector<URegionDcmFormat> sources;
    int32_t width = 0;
    int32_t height = 0;
    if (!PackVaveRegions(regions, columns, rows, m_strModelName, sources, width, height))
        return Refuse("its regions cannot be laid side by side");

    constexpr size_t B = 3;
    // The packed width is shared equally among the regions. Two regions in a width of 800 take 400
    // pixels each: 1200 bytes of a row of 2400, and a height of 600 makes a frame of 1440000
    // bytes.
    const size_t regionBytes = static_cast<size_t>(width) / sources.size() * B;
    const size_t rowBytes = static_cast<size_t>(width) * B;
    const size_t frameBytes = rowBytes * static_cast<size_t>(height);
    const size_t sourceStride = static_cast<size_t>(columns) * B;
    const size_t sourceBytes = sourceStride * rows;

    // Whatever the folder held is incomplete from now on.
    const std::string end = MakeRgbChunkFileName(m_strFolder, -1);
    const std::string record = SourceRecordPath(m_strFolder);
    // The end marker goes first: if the program dies between the two removals, the folder already
    // counts as incomplete.
    std::remove(end.c_str());
    std::remove(record.c_str());

    // The folder first, with what refused it: a chunk's file could only
    // say that it has no folder.
    errno = 0;
    if (!UOwnerOnlyFiles::MakeFolders(m_strFolder))
    {
        // Saved before the message is built, which may change errno. If memory may be used, the
        // run goes on with every chunk held there, from the first.
        const int error = errno;
        if (!MoveChunkToMemory("making " + m_strFolder, error))
            return false;
    }
    std::vector<char> output(frameBytes);
    for (int32_t g = 0; g < m_nFrameCount; ++g)
    {
        // With 100 frames a chunk, frames 0, 100 and 200 open chunks 0, 1 and 2, and frame 100
        // first finishes chunk 0. Of 250 frames, the last 50 are finished after the loop.
        if (g % m_nFramesPerChunk == 0)
        {
            if (m_bChunkOpen && !FinishChunk())
                return false;
            const int32_t chunk = g / m_nFramesPerChunk;
            m_bChunkOpen = true;
            if (m_bInMemory)
            {
                // Nothing is written under this path, but it is the name under which readers ask
                // for the held chunk.
                m_strChunkPath = RgbChunkFileName(m_strFolder, chunk);
                m_MemoryChunk.clear();
            }
            else
            {
                m_strChunkPath = MakeRgbChunkFileName(m_strFolder, chunk);
                m_strChunkTemp = m_strChunkPath + ".part";
                // The frames are patient data: the file is the owner's alone
                // before the first of them is written.
                errno = 0;
                m_nChunkFd = UOwnerOnlyFiles::MakeFile(m_strChunkTemp)
                                 ? ::open(m_strChunkTemp.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC)
                                 : -1;
                const int error = errno;
                if (m_nChunkFd < 0 && !MoveChunkToMemory("making " + m_strChunkTemp, error))
                    return false;
            }
        }
        const UImageFrame frame = m_pFramePool->GetImageFrame(g);
        if (frame.nIndex != g)
            return Refuse("the conversion ended before frame " + std::to_string(g));
        if (!frame.pStart)
        {
            // Why the frame came out empty: the machine's refusal (a read
            // of the file, memory) is tried again later, the file's is not.
            const UDcmFrameFailures::Failure failure =
                m_pFrameFailures != nullptr ? m_pFrameFailures->Of(g) : UDcmFrameFailures::Failure{};
            const std::string words = failure.words.empty() ? "frame " + std::to_string(g) + " could not be decoded"
                                                            : failure.words;
            if (!failure.machine)
                return Refuse(words);
            // Set here and not through Fail, because there is no system error to name. The error
            // of 0 also keeps UDcm2RgbUtil from taking it for a name in the way, so the file is
            // tried again.
            m_Outcome.kind = Outcome::kMachine;
            m_Outcome.why = "frame " + std::to_string(g) + " could not be read: " + words;
            m_Outcome.error = 0;
            return false;
        }
        // From here on the frame has a block of the pool, which must be given back on every way
        // out: here when it is too short, otherwise after the copy.
        if (static_cast<size_t>(frame.pEnd - frame.pStart) < sourceBytes)
        {
            m_pFramePool->FreeMemBlock(frame.pStart);
            return Refuse("frame " + std::to_string(g) + " is shorter than its image");
        }
        char* out = output.data();
        for (int32_t r = 0; r < height; ++r)
        {
            for (const URegionDcmFormat& s : sources)
            {
                // A region shorter than the output is filled up with black. One from row 50 up to,
                // not including, row 450 in an output 600 rows high gives rows 0 to 399 from the
                // source and rows 400 to 599 as zeros. The sum is made in 64 bits so that it
                // cannot wrap.
                const uint64_t sourceRow = uint64_t(s.RegionLocationMinY0) + static_cast<uint32_t>(r);
                if (sourceRow < s.RegionLocationMaxY1)
                    std::memcpy(out, frame.pStart + sourceRow * sourceStride + size_t(s.RegionLocationMinX0) * B,
                                regionBytes);
                else
                    std::memset(out, 0, regionBytes);
                out += regionBytes;
            }
        }
        // The output holds its own copy, so the block returns to the pool before the write, which
        // may be slow.
        m_pFramePool->FreeMemBlock(frame.pStart);
        if (!AddToChunk(output.data(), frameBytes))
            return false;
        ++m_nFrameCounter;
    }
    if (m_bChunkOpen && !FinishChunk())
        return false;
    // A folder whose chunks were held in memory is no conversion to keep.
    if (m_bInMemory)
        return true;
    // The source record first, "end.tmp" last: a folder with "end.tmp" is
    // complete and says what it was made from. Without them every frame is
    // still in its chunk; the folder is only converted again next time.
    std::string marked = WriteSmallFile(record, m_strSourceRecord);
    if (marked.empty())
        marked = WriteSmallFile(end, std::string());
    if (!marked.empty())
        USysLog::Instance()->Warn(kLogger, UStrLogItem("The frames in %s are whole but not marked so, and will be "
                                                       "converted again at the next opening: %s",
                                                       m_strFolder.c_str(), marked.c_str()));
    return true;
}

std::string UUDcmFrames2DIBList_WriteThread::SourceRecordPath(const std::string& folder)
{
    return JoinVavePath(folder, kSourceRecordName);
}

// Appends one packed frame to the open chunk. When the disk refuses in the middle of it, the file
// is cut back to whole frames, those move to memory, and this frame is then added there from its
// first byte.
bool UUDcmFrames2DIBList_WriteThread::AddToChunk(const char* bytes, std::size_t size)
{
    if (!m_bInMemory)
    {
        // Whole frames, unbuffered: a write the disk refuses is known at
        // once, and what was written before it is whole in the file.
        std::size_t written = 0;
        while (written < size)
        {
            const ssize_t n = ::write(m_nChunkFd, bytes + written, size - written);
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
            {
                // Saved before the calls below can change errno; a write that took nothing counts
                // as a full disk. The cut goes back to the frame's start: with three frames of
                // 1000 bytes and 400 bytes of a fourth, 3400 - 400 leaves 3000.
                const int error = n < 0 ? errno : ENOSPC;
                // The frame's part that went is read back with the rest.
                if (::ftruncate(m_nChunkFd, ::lseek(m_nChunkFd, 0, SEEK_CUR) - static_cast<off_t>(written)) != 0)
                    return Fail("cutting the frame's part from " + m_strChunkTemp, errno);
                if (!MoveChunkToMemory("writing " + m_strChunkTemp, error))
                    return false;
                break;
            }
            written += static_cast<std::size_t>(n);
        }
        // Still on the disk means the whole frame was written. After a move to memory the loop was
        // left early, and the frame is added below.
        if (!m_bInMemory)
            return true;
    }
    if (!TakeFromBudget(size))
        return false;
    m_MemoryChunk.insert(m_MemoryChunk.end(), bytes, bytes + size);
    return true;
}

bool UUDcmFrames2DIBList_WriteThread::TakeFromBudget(std::size_t bytes)
{
    // Compared before subtracting, as the unsigned amount would wrap. Without a budget nothing may
    // be held. With 5000 bytes left, two frames of 2000 fit and the third is refused.
    if (m_pBudget != nullptr && *m_pBudget >= bytes)
    {
        *m_pBudget -= bytes;
        return true;
    }
    // Added to the end, so that the new text still begins with the first refusal; UDcm2RgbUtil's
    // callback relies on that and on these words.
    m_strRefusal += "; the frames from " + std::to_string(m_nFrameCounter) +
                    " on do not fit in the memory Velmora holds frames in";
    if (m_RefusalCallback)
        m_RefusalCallback(m_strRefusal);
    // Tried again later, when the disk may take them.
    m_Outcome.kind = Outcome::kMachine;
    m_Outcome.why = m_strRefusal;
    m_Outcome.error = 0;
    return false;
}

bool UUDcmFrames2DIBList_WriteThread::MoveChunkToMemory(const std::string& what, int error)
{
    // A folder or file of that name that something else holds is no
    // refusal of the machine: the conversion stops, as before.
    const bool nameInTheWay =
        error == EEXIST || error == EISDIR || error == ENOTDIR || error == ENOTEMPTY || error == ELOOP;
    // Without a receiver for held chunks, the refusal ends the conversion. So does an error of 0,
    // which names nothing the system refused.
    if (!m_MemoryCallback || nameInTheWay || error == 0)
        return Fail(what, error);
    if (m_strRefusal.empty())
    {
        const std::string words = what + ": " + std::strerror(error);
        m_strRefusal = error == ENOSPC || error == EDQUOT ? "the disk of " + m_strFolder + " is full (" + words + ")"
                                                          : words;
        USysLog::Instance()->Warn(kLogger, UStrLogItem("The frames are held in memory: %s", m_strRefusal.c_str()));
        if (m_RefusalCallback)
            m_RefusalCallback(m_strRefusal);
    }
    // Nothing sets this back: the later chunks of the run go to memory too, even if the disk has
    // room again.
    m_bInMemory = true;
    m_MemoryChunk.clear();
    // An open descriptor means the file may hold frames of this chunk. Without one there is at
    // most an empty file to remove, or no name yet when the folder itself was refused.
    if (m_nChunkFd >= 0)
    {
        // What the file holds of the chunk comes along: it is read, which
        // asks nothing of the disk's room.
        const int in = ::open(m_strChunkTemp.c_str(), O_RDONLY | O_CLOEXEC);
        bool read = in >= 0;
        if (!read)
            Fail("opening " + m_strChunkTemp + " to read it back", errno);
        char block[1 << 16];
        while (read)
        {
            const ssize_t n = ::read(in, block, sizeof(block));
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
            {
                // A read of 0 bytes is the end of the file and a success; less is an error.
                read = n == 0;
                if (!read)
                    Fail("reading back " + m_strChunkTemp, errno);
                break;
            }
            // Frames read back are charged like new ones. TakeFromBudget has already set the
            // outcome when it refuses.
            if (!TakeFromBudget(static_cast<std::size_t>(n)))
            {
                read = false;
                break;
            }
            m_MemoryChunk.insert(m_MemoryChunk.end(), block, block + n);
        }
        if (in >= 0)
            ::close(in);
        ::close(std::exchange(m_nChunkFd, -1));
        // Removed whether or not the reading worked: the chunk now lives in memory or is lost to
        // this try.
        std::remove(m_strChunkTemp.c_str());
        if (!read)
            return false;
    }
    else if (!m_strChunkTemp.empty())
    {
        std::remove(m_strChunkTemp.c_str());
    }
    return true;
}

bool UUDcmFrames2DIBList_WriteThread::FinishChunk()
{
    m_bChunkOpen = false;
    if (!m_bInMemory)
    {
        // The member becomes -1 in the same step, so DiscardChunk cannot close the descriptor a
        // second time.
        const bool closed = ::close(std::exchange(m_nChunkFd, -1)) == 0;
        const int closeError = errno;
        if (closed && std::rename(m_strChunkTemp.c_str(), m_strChunkPath.c_str()) == 0)
        {
            if (m_Callback)
                m_Callback(m_strChunkPath);
            return true;
        }
        // The file is opened again only because MoveChunkToMemory reads back a chunk whose
        // descriptor is set. If even that fails, the first error is reported, not the one from
        // opening.
        const int error = closed ? errno : closeError;
        // The chunk's file is whole on the disk: read into memory from it.
        m_nChunkFd = ::open(m_strChunkTemp.c_str(), O_RDONLY | O_CLOEXEC);
        if (m_nChunkFd < 0)
            Fail((closed ? "renaming " : "closing ") + m_strChunkTemp, error);
        if (m_nChunkFd < 0 || !MoveChunkToMemory((closed ? "renaming " : "closing ") + m_strChunkTemp, error))
        {
            if (m_nChunkFd >= 0)
                ::close(std::exchange(m_nChunkFd, -1));
            std::remove(m_strChunkTemp.c_str());
            return false;
        }
    }
    // The bytes are moved, not copied, into a vector that no one can change, since several readers
    // may share it.
    auto held = std::make_shared<const std::vector<char>>(std::move(m_MemoryChunk));
    // A moved-from vector has no promised content, so the next chunk starts from a new one.
    m_MemoryChunk = std::vector<char>();
    if (m_MemoryCallback)
        m_MemoryCallback(m_strChunkPath, std::move(held));
    return true;
}

// May be called again without harm: Run calls it after a failure, and the destructor once more.
void UUDcmFrames2DIBList_WriteThread::DiscardChunk()
{
    m_bChunkOpen = false;
    // Assigning a new vector gives the memory back, where clear would keep it reserved.
    m_MemoryChunk = std::vector<char>();
    if (m_nChunkFd < 0)
        return;
    ::close(std::exchange(m_nChunkFd, -1));
    std::remove(m_strChunkTemp.c_str());
}
