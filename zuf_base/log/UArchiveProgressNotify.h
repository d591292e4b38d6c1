#pragma once

#include "SevenZipProgressCallback.h"
#include "ZufBaseExport.h"

#include <cstdint>

class UFileUtilProgressNotify;

// Passes the progress of a log archive compression to the file-tree
// utility's progress object and stops the compression when that object
// answers 1. Without a progress object it reports nothing and never stops.
class ZUF_BASE_EXPORT UArchiveProgressNotify : public SevenZip::ProgressCallback
{
public:
    explicit UArchiveProgressNotify(UFileUtilProgressNotify* progress);

    void OnStartWithTotal(const std::string& archivePath, uint64_t totalBytes) override;
    void OnProgress(const std::string& archivePath, uint64_t bytesCompleted) override;
    void OnDone(const std::string& archivePath) override;
    void OnFileDone(const std::string& archivePath, const std::string& filePath, uint64_t bytesCompleted) override;
    bool OnCheckBreak() override;

private:
    UFileUtilProgressNotify* m_pProgress;
    uint64_t m_nTotal;
    bool m_bAbort;
};
