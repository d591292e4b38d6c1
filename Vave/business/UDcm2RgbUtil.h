#pragma once

#include "UDcm2RgbJob.h"
#include "UThread.h"

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

class UDicomFile;

// The conversion thread of an open exam ("DcmToRgbListThread"): converts the
// queued DICOM files one after another, in the order they were added, into
// RGB chunk files (see UUDcmFrames2DIBList_WriteThread), and tells readers
// which chunks are complete.
//
// A folder that already holds a complete conversion of the same source (its
// "end.tmp" and a source record naming the same path, size and modification
// time) is reused without converting. A file whose conversion the machine
// stopped (a chunk file it would not make, write or rename, a read of the
// file, memory or a thread it had none of) is converted again, whole, after
// a back-off on the retry clock (kFirstBackOffMs, doubled each time), up to
// kMostTries tries in all; its chunks are still to come meanwhile. When a
// file's conversion ends early for good (its own frames or layout, the last
// try, a name in the way of its folder), its folder is announced as ended:
// readers waiting for one of its missing chunks stop waiting and fail, and
// where the machine stopped it, GetFailure says why.
class UDcm2RgbUtil : public UThread
{
public:
    UDcm2RgbUtil();
    // Lets the file being converted finish, then frees the files not yet
    // converted.
    ~UDcm2RgbUtil() override;

    // Queues a file (ownership passes) for conversion into folder, or reuses
    // the folder when it is complete for the same source. sourcePath is the
    // file's path, for the source record. Called before Start.
    void AddFile(UDicomFile* file, const std::string& folder, int32_t framesPerChunk, const std::string& modelName,
                 const std::string& sourcePath);
    bool HasJobs();
    // Starts the conversion thread over the queued files (Start with
    // ThreadName). When the system has no thread to give, every queued
    // folder ends at once (no reader waits for it), GetFailure says why,
    // and false.
    bool StartConverting();
    // Ends the conversion as the destructor does (the file being converted
    // finished, the others left and their folders ended) and waits for the
    // thread; nothing when none runs. For the program's end: the thread
    // must not outlive what it writes with.
    void Stop();

    // Blocks until the chunk file is complete: true. False when its folder's
    // conversion ended without it, or no conversion was asked for its folder.
    bool WaitForConvertedFile(const std::string& path);

    // Where a chunk file stands, without waiting: complete, still to come,
    // or never to come (its folder's conversion ended without it, or none
    // was asked for its folder): what WaitForConvertedFile would answer,
    // and whether it would wait first.
    enum class ChunkState
    {
        kConverted,
        kComing,
        kLost,
    };
    ChunkState GetChunkState(const std::string& path);

    // Called on the conversion's threads after each chunk file is announced
    // and when a file's conversion ends, with no lock of the conversion
    // held; none for an empty function. Once this returns, the listener
    // before is no longer called (a call running then has ended).
    void SetChunkListener(std::function<void()> listener);
    // For tests: called with each chunk file's path on the writing thread
    // once the chunk is announced and the listener told, before the next
    // chunk is written; a test holds the conversion there.
    void SetChunkGateForTesting(std::function<void(const std::string&)> gate);

    // A chunk the machine refused to take on the disk (a full disk, say) is
    // held in memory under its file's name, up to kMemoryBudget bytes for
    // the conversion's life (see UUDcmFrames2DIBList_WriteThread): readers
    // take it from here. Null for a chunk of a file, or none.
    std::shared_ptr<const std::vector<char>> HeldChunk(const std::string& path);
    // Why chunks are held in memory, and whether some could not be held;
    // empty while every chunk is on the disk.
    std::string WhyHeldInMemory();
    bool AllHeld();
    // What the frames held in memory may take: a quarter of the machine's
    // memory, at most 2 GiB.
    static std::size_t MemoryBudget();
    void SetMemoryBudgetForTesting(std::size_t bytes);

    // Why frames of the queued files will not come although their bytes
    // are sound: the first file the machine kept from being converted, with
    // the call and the system's words ("the frames of <file> could not be
    // converted: frame 3 could not be read: pread: Input/output error"),
    // or the conversion thread that could not be started; empty while none
    // was.
    std::string GetFailure();

    // The back-offs are short: a reader of a chunk still to come (the
    // player's first frame on the window's thread among them) waits
    // through them, less than 4 s in all.
    static constexpr int kMostTries = 5;
    static constexpr long long kFirstBackOffMs = 250;
    // The place (UThreadStarts) where a test makes the conversion thread
    // not had.
    static constexpr const char* kThreadStartPlace = "exam conversion thread";

    // The chunk files completed so far, in completion order.
    std::vector<std::string> GetFinishedFiles();
    std::vector<std::string> GetReusedFolders();

    // The text a source record holds for a file: its path, size and
    // modification time; empty when the file cannot be examined.
    static std::string DescribeSource(const std::string& sourcePath);

    static constexpr const char* ThreadName = "DcmToRgbListThread";

protected:
    int Run() override;

private:
    // One try at a file's conversion: whether it ended for the machine, and
    // why; why is empty when every frame was converted.
    struct Try
    {
        bool machine = false;
        int error = 0;
        std::string why;
    };
    Try ConvertOnce(UDicomFile* file, const std::string& folder, int32_t framesPerChunk, const std::string& model,
                    const std::string& record);
    // Waits until the back-off of try `tries` is over or the conversion
    // stops; false when it stops.
    bool WaitToTryAgain(int tries);
    void ChunkFinishedCallback(const std::string& path);
    void TellListener();
    static bool IsFolderComplete(const std::string& folder, const std::string& sourceRecord);

    // Guards every list below (the job list too: a reset may queue while
    // the thread ends).
    std::mutex m_Mutex;
    std::condition_variable m_Condition;
    // New jobs at the front, taken from the back.
    std::vector<UDcm2RgbJob> m_Jobs;
    std::vector<std::string> m_FinishedFiles;
    std::vector<std::string> m_ReusedFolders;
    // Folders queued for conversion, and those whose conversion has ended.
    std::vector<std::string> m_QueuedFolders;
    std::vector<std::string> m_EndedFolders;
    std::string m_strFailure;
    std::map<std::string, std::shared_ptr<const std::vector<char>>> m_HeldChunks;
    std::string m_strWhyHeld;
    bool m_bAllHeld = true;
    // Touched by the writer on its thread alone, one file at a time.
    std::size_t m_nMemoryLeft = MemoryBudget();
    bool m_bStopping = false;
    // Apart from m_Mutex: a listener may ask for chunk states.
    std::mutex m_ListenerMutex;
    std::function<void()> m_Listener;
    std::function<void(const std::string&)> m_Gate;
};
