#pragma once

#include "ZufBaseExport.h"

#include <cstdint>
#include <string>

namespace SevenZip
{
// Told how far a compression has come; asked between steps whether to stop.
// Every notice names the archive being written. The defaults ignore the
// notices and never stop.
class ZUF_BASE_EXPORT ProgressCallback
{
public:
    virtual ~ProgressCallback();

    // Before any data is packed: the sum of the sizes of the added files.
    virtual void OnStartWithTotal(const std::string& archivePath, uint64_t totalBytes);
    // The bytes packed so far.
    virtual void OnProgress(const std::string& archivePath, uint64_t bytesCompleted);
    // The archive is complete.
    virtual void OnDone(const std::string& archivePath);
    virtual void OnFileDone(const std::string& archivePath, const std::string& filePath, uint64_t bytesCompleted);
    // True stops the compression; the partial archive is removed.
    virtual bool OnCheckBreak();
};
} // namespace SevenZip
