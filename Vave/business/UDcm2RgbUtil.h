#pragma once

#include "UDcm2RgbJob.h"
#include "UThread.h"

#include <condition_variable>
#include <cstdint>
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
// time) is reused without converting. When a file's conversion ends early,
// its folder is announced as ended: readers waiting for one of its missing
// chunks stop waiting and fail.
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
    // Ends the conversion as the destructor does (the file being converted
    // finished, the others left and their folders ended) and waits for the
    // thread; nothing when none runs. For the program's end: the thread
    // must not outlive what it writes with.
    void Stop();

    // Blocks until the chunk file is complete: true. False when its folder's
    // conversion ended without it, or no conversion was asked for its folder.
    bool WaitForConvertedFile(const std::string& path);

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
    void ChunkFinishedCallback(const std::string& path);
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
    bool m_bStopping = false;
};
