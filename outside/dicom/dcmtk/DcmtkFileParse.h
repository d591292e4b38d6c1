#pragma once

#include "DcmNestingWalker.h"
#include "DicomExport.h"
#include "IDcmFileParse.h"

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class DcmDataset;
class DcmDescriptorFile;
class DcmFileFormat;
class DcmtkDataset;

// The parser of one file over DCMTK. The file is opened once; the walk over
// its structure and DCMTK's parse read the same open file (DCMTK through a
// stream of ours that reads the descriptor by position), so a file replaced
// at its path in between, or by a rewrite, cannot slip anything past the
// walk, and values read later still come from the parsed content, through
// the same descriptor. A small dataset is read from the descriptor's bytes
// in one read, as DCMTK would read it whole. Every read the machine refuses
// on the way (the walk's, DCMTK's) fails the parse with SystemFailure
// naming the call: never taken for the file's end.
// Exported for the tests that compare its two ways of reading.
class DICOM_EXPORT DcmtkFileParse : public IDcmFileParse
{
public:
    // A dataset of at most this many bytes cannot leave a value in the file
    // (DCMTK leaves only values longer than its read limit there): it is
    // read from memory in one read instead of through a second opening.
    static constexpr uint64_t kInMemoryDatasetBytes = 4096;

    // `inMemoryBytes` is the largest dataset read from memory; 0 reads every
    // dataset through DCMTK's file stream.
    explicit DcmtkFileParse(const char* path, uint64_t inMemoryBytes = kInMemoryDatasetBytes);
    ~DcmtkFileParse() override;

    const char* GetFilePath() const override { return m_strPath.c_str(); }
    bool ReadDataset(DcmFrmDataStruct::Dataset** dataset, int option) override;
    using IDcmFileParse::WriteFile;
    bool WriteFile(const char* path, const std::vector<DcmFrmDataStruct::TagValuePair>& replacements,
                   const WriteOptions& options) override;

private:
    enum class State
    {
        kUnread,
        kParsed,
        kFailed,
    };

    bool Parse();
    bool ParseOpenFile();

    enum class SmallRead
    {
        kNotTaken, // too big, deflated or changed: read through the stream
        kRead,
        kFailed,
    };
    // Reads a small dataset from the open descriptor's bytes.
    SmallRead ReadSmallDataset(DcmDataset* data, uint64_t fileSize);
    void Release();
    // Whether the file at `path` parses and its dataset holds each element
    // (tag and text, as DCMTK reads it normalized) of `expected`.
    bool ReadsBack(const char* path, const std::vector<std::pair<uint32_t, std::string>>& expected) const;

    // Fails the parse for the machine's refusal of `call` (its errno).
    bool SystemFailed(const char* call, int error);

    std::string m_strPath;
    State m_eState = State::kUnread;
    int m_nFd = -1;
    // The descriptor once the walk passed, shared with the streams DCMTK
    // makes for the values it leaves in the file (which close it with the
    // last of them); until then m_nFd is the parser's own.
    std::shared_ptr<DcmDescriptorFile> m_spFile;
    uint64_t m_nInMemoryBytes = kInMemoryDatasetBytes;
    // The whole file when it is small enough to be read at once, else empty.
    std::vector<unsigned char> m_vWhole;
    DcmStreamLayout m_Layout;
    // Sequences or items of undefined length were read: a rewrite keeps
    // that encoding.
    bool m_bUndefinedLengths = false;
    std::unique_ptr<DcmFileFormat> m_pFile;
    std::unique_ptr<DcmtkDataset> m_pDataset;
};
