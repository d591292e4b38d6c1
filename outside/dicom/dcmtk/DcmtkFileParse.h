#pragma once

#include "DcmNestingWalker.h"
#include "IDcmFileParse.h"

#include <memory>
#include <string>

class DcmFileFormat;
class DcmtkDataset;

// The parser of one file over DCMTK. The file is opened once; the walk over
// its structure and DCMTK's parse read the same open file (DCMTK through the
// descriptor's /proc path), so a file replaced at its path in between, or by
// a rewrite, cannot slip anything past the walk, and values read later still
// come from the parsed content. Where /proc is missing DCMTK reads the path,
// checked to be the walked file.
class DcmtkFileParse : public IDcmFileParse
{
public:
    explicit DcmtkFileParse(const char* path);
    ~DcmtkFileParse() override;

    const char* GetFilePath() const override { return m_strPath.c_str(); }
    bool ReadDataset(DcmFrmDataStruct::Dataset** dataset, int option) override;
    bool WriteFile(const char* path, const std::vector<DcmFrmDataStruct::TagValuePair>& replacements) override;

private:
    enum class State
    {
        kUnread,
        kParsed,
        kFailed,
    };

    bool Parse();
    bool ParseOpenFile();
    void Release();

    std::string m_strPath;
    State m_eState = State::kUnread;
    int m_nFd = -1;
    DcmStreamLayout m_Layout;
    // Sequences or items of undefined length were read: a rewrite keeps
    // that encoding.
    bool m_bUndefinedLengths = false;
    std::unique_ptr<DcmFileFormat> m_pFile;
    std::unique_ptr<DcmtkDataset> m_pDataset;
};
