#pragma once

#include "HaldenExport.h"

#include <string>

// The state of one cine file of the thumbnail list.
enum ThumbListGeneratorStateFlags
{
    // No generated file (also when a generated file has gone).
    THUMB_LIST_NO_FILE = 0,
    // Not finished: dropped by the life manager's clean-up.
    THUMB_LIST_UNFINISHED = 1,
    // The generated file is there; the only state kept in the list file.
    THUMB_LIST_GENERATED = 2,
};

class UThumbListCineFileLifeManager;

// One cine (AVI) file of the thumbnail list: its state, its path and
// whether it is to be made again.
class HALDEN_EXPORT UThumbListCineFileInfo
{
public:
    UThumbListCineFileInfo();
    UThumbListCineFileInfo(const UThumbListCineFileInfo& other);
    UThumbListCineFileInfo& operator=(const UThumbListCineFileInfo& other);
    virtual ~UThumbListCineFileInfo();

    void SetFileName(std::string name, ThumbListGeneratorStateFlags state, bool needRegenerate);
    std::string GetFileName() const;
    ThumbListGeneratorStateFlags GetFileGeneratorState() const;
    void SetNeedReGenerator(bool needRegenerate);
    bool GetNeedReGenerator() const;

private:
    friend class UThumbListCineFileLifeManager;

    void SetFileGeneratorState(ThumbListGeneratorStateFlags state);

    ThumbListGeneratorStateFlags m_state = THUMB_LIST_NO_FILE;
    std::string m_fileName;
    bool m_needRegenerate = false;
};
