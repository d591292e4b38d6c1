#pragma once

#include "UUDcmFrames2DIBList_OutputThread.h"

#include <cstdint>
#include <cstdio>
#include <functional>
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
// A frame that could not be decoded, a chunk that cannot be written or a
// layout the engine cannot read ends the conversion of the file early,
// without "end.tmp".
class UUDcmFrames2DIBList_WriteThread : public UUDcmFrames2DIBList_OutputThread
{
public:
    using ChunkFinishedCallback = std::function<void(const std::string& path)>;

    // sourceRecord: the text the folder's source record receives.
    UUDcmFrames2DIBList_WriteThread(const std::string& folder, UDicomFile* file, int32_t framesPerChunk,
                                    ChunkFinishedCallback callback, const std::string& modelName,
                                    const std::string& sourceRecord);
    ~UUDcmFrames2DIBList_WriteThread() override;

    // The name of a folder's source record.
    static constexpr const char* kSourceRecordName = "source.txt";
    // Its path in a temporary folder.
    static std::string SourceRecordPath(const std::string& folder);

protected:
    int Run() override;

private:
    // Closes and renames the open chunk into place and announces it.
    bool FinishChunk();
    // Closes and removes a chunk that will not be completed.
    void DiscardChunk();
    // The body's work; false when the file's conversion ended early.
    bool Convert();

    int32_t m_nFrameCounter = 0;
    std::string m_strFolder;
    UDicomFile* m_pFile;
    int32_t m_nFramesPerChunk;
    ChunkFinishedCallback m_Callback;
    std::string m_strModelName;
    std::string m_strSourceRecord;

    std::FILE* m_pChunk = nullptr;
    std::string m_strChunkPath;
    std::string m_strChunkTemp;
    // The open chunk's stream buffer; lives as long as the stream.
    std::vector<char> m_WriteBuffer;
};
