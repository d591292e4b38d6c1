#pragma once

#include "ZufBaseExport.h"

#include <string>
#include <vector>

namespace SevenZip
{
class ProgressCallback;

enum class CompressionFormat
{
    SevenZip,
};

// Packs files and folder trees into one 7z archive by running the 7-Zip
// command-line program (named by its path) with an argument vector. The
// archive's name gets the ".7z" extension when it lacks it. One compressor
// makes one archive; it is used by one thread.
class ZUF_BASE_EXPORT SevenZipCompressor
{
public:
    SevenZipCompressor(const std::string& programPath, const std::string& archivePath);

    void SetCompressionFormat(CompressionFormat format);
    // Adds one file, stored under its name.
    void AddFile(const std::string& path);
    // Adds a folder with all its subfolders, stored under the folder's name.
    void AddDirectory(const std::string& path);

    // Runs the compression: true only when the program reports success.
    // False when nothing was added, the program cannot be started, or the
    // callback asked to stop (the program is then ended and the archive it
    // began removed).
    bool DoCompress(ProgressCallback* callback);

    // The file the archive is written to.
    const std::string& ArchivePath() const { return m_ArchivePath; }

private:
    std::string m_ProgramPath;
    std::string m_ArchivePath;
    std::vector<std::string> m_Paths;
};
} // namespace SevenZip
