#pragma once

#include "URegionDcmFormat.h"
#include "UUDcmFrames2DIBList_OutputThread.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class UDicomFile;

// The output stage of one DICOM file's conversion: takes the decoded frames in
// order, packs the file's regions into RGB frames and writes them as chunk
// files of the temporary folder. Each chunk is written under a temporary name
// and renamed into place when complete (a reader's mapping never sees it
// shrink or grow), then announced through the callback. After the last frame
// the folder's source record and then "end.tmp" mark the folder complete.
//
// A frame that could not be read or decoded, a chunk that can be neither
// written nor held in memory (HoldChunksInMemoryWhenRefused) or a layout
// the engine cannot read ends the conversion of the file early, without
// "end.tmp", and says why (Outcome): the machine's refusal (a read of the
// file, memory, a chunk file it would not take where none may be held) in
// the system's words, which a later try may not meet, or the file's own.
// A source record or "end.tmp" that cannot be written leaves the frames
// whole: the folder is only not reused (logged).
//
// The file's layout (its size, depth and regions) is read when the object is
// made, before the conversion starts: from then on the read thread searches
// the file's dataset for each frame, and the dataset's searches are not safe
// from two threads at once (a region search could miss the regions).
class UUDcmFrames2DIBList_WriteThread : public UUDcmFrames2DIBList_OutputThread
{
public:
    using ChunkFinishedCallback = std::function<void(const std::string& path)>;
    // A chunk held in memory, under the path its file would have had.
    using MemoryChunkCallback = std::function<void(const std::string& path, std::shared_ptr<const std::vector<char>>)>;
    // Why the chunks are held in memory, or why they could not all be: said
    // when it is known, each time it changes.
    using RefusalCallback = std::function<void(const std::string& why)>;

    // sourceRecord: the text the folder's source record receives. Reads the
    // file's layout; the file is not used afterwards.
    UUDcmFrames2DIBList_WriteThread(const std::string& folder, UDicomFile* file, int32_t framesPerChunk,
                                    ChunkFinishedCallback callback, const std::string& modelName,
                                    const std::string& sourceRecord);
    ~UUDcmFrames2DIBList_WriteThread() override;

    // A chunk the machine refuses to take (a full disk, its files or folder
    // that cannot be made, written, closed or renamed into place: anything
    // but a name something else holds, which a person has to look at) is
    // held in memory instead, with what of it was written already, and so
    // is every later chunk of the file: handed to `memory`, its bytes taken
    // from `*budget`. A frame the budget cannot take ends the conversion,
    // as a chunk that cannot be written did. The folder then gets no
    // source record and no "end.tmp": the next opening converts it again.
    // Without this, such a chunk ends the conversion. Before Start.
    void HoldChunksInMemoryWhenRefused(MemoryChunkCallback memory, RefusalCallback refused, std::size_t* budget);

    // How the conversion of the file ended.
    struct Outcome
    {
        enum Kind
        {
            kNotRun,  // the thread never ran
            kDone,    // every frame is in the chunks
            kMachine, // the machine refused a call the conversion needed
            kInput,   // the file's frames or layout stopped it
        };
        Kind kind = kNotRun;
        // What failed: the call, its path and the system's words, or the
        // frame and the reader's words.
        std::string why;
        // The errno of the call that failed; 0 where none is known.
        int error = 0;
    };
    // Where Run leaves its outcome, read once the thread has ended. Before
    // Start.
    void ReportTo(Outcome* outcome) { m_pOutcome = outcome; }

    // The name of a folder's source record.
    static constexpr const char* kSourceRecordName = "source.txt";
    // Its path in a temporary folder.
    static std::string SourceRecordPath(const std::string& folder);

protected:
    int Run() override;

private:
    // Closes and renames the open chunk into place and announces it (or
    // hands it over from memory).
    bool FinishChunk();
    // Closes and removes a chunk that will not be completed.
    void DiscardChunk();
    // The frame's bytes onto the open chunk, in its file or in memory.
    bool AddToChunk(const char* bytes, std::size_t size);
    // The machine refused `what` on the chunk's file with `error`: the
    // chunk goes on in memory, with what its file held, where that is
    // allowed; false where it is not.
    bool MoveChunkToMemory(const std::string& what, int error);
    bool TakeFromBudget(std::size_t bytes);
    // The body's work; false when the file's conversion ended early.
    bool Convert();
    // The conversion stops for the file's own frames or layout: false.
    bool Refuse(const std::string& why);
    // The conversion stops as the machine refused `what` ("making <path>")
    // with `error`: false.
    bool Fail(const std::string& what, int error);

    int32_t m_nFrameCounter = 0;
    std::string m_strFolder;
    // The file's layout, read when the object is made; no file: no layout.
    bool m_bHasFile;
    int32_t m_nBitCount = 0;
    int32_t m_nColumns = 0;
    int32_t m_nRows = 0;
    std::vector<URegionDcmFormat> m_Regions;
    int32_t m_nFramesPerChunk;
    ChunkFinishedCallback m_Callback;
    std::string m_strModelName;
    std::string m_strSourceRecord;
    Outcome m_Outcome;
    Outcome* m_pOutcome = nullptr;

    // The open chunk: its file's descriptor, or -1 while it is held in
    // memory (m_bInMemory) or none is open (m_bChunkOpen false).
    int m_nChunkFd = -1;
    bool m_bChunkOpen = false;
    std::string m_strChunkPath;
    std::string m_strChunkTemp;
    // Once the machine refused a chunk, the rest of the file is held in
    // memory.
    bool m_bInMemory = false;
    std::vector<char> m_MemoryChunk;
    MemoryChunkCallback m_MemoryCallback;
    RefusalCallback m_RefusalCallback;
    std::size_t* m_pBudget = nullptr;
    std::string m_strRefusal;
};
