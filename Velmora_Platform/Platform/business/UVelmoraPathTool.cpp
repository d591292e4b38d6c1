/*
 * The path functions work on plain text and never touch the disk; getDirSize instead walks the
 * real file system through Qt, calling itself once for each sub-folder.
 */
#include "UVelmoraPathTool.h"

#include <QDir>
#include <QFileInfo>
#include <QString>

const char UVelmoraPathTool::DIR_SEPERATOR = '\\';

std::string UVelmoraPathTool::getAddtionalPath(const std::string& path)
{
    // In "C:\exam\img.dcm" the last backslash is at 7, which leaves "C:\exam" without a trailing
    // separator.
    const std::string::size_type pos = path.rfind(DIR_SEPERATOR);
    if (pos == std::string::npos)
        return path;
    return path.substr(0, pos);
}

std::uint64_t UVelmoraPathTool::getDirSize(const char* folder)
{
    if (folder == nullptr)
        return 0;
    const QDir dir(QString::fromUtf8(folder));
    std::uint64_t total = 0;
    // Without NoDotAndDotDot the recursion would enter "." and ".." and never end.
    const QFileInfoList entries = dir.entryInfoList(
        QDir::Dirs | QDir::Files | QDir::CaseSensitive | QDir::NoDotAndDotDot, QDir::Unsorted);
    for (const QFileInfo& entry : entries)
    {
        if (entry.isDir())
        {
            // A link to a folder may lead back above itself: its files are
            // counted where they really lie, never through the link.
            if (!entry.isSymLink())
                total += getDirSize(entry.absoluteFilePath().toUtf8().constData());
        }
        else
        {
            total += static_cast<std::uint64_t>(entry.size());
        }
    }
    return total;
}

std::string UVelmoraPathTool::getImageTempFile(const std::string& path, int index)
{
    const std::string name = index < 0 ? std::string("end.tmp") : std::to_string(index) + ".tmp";
    // For "C:\exam\img.dcm", index 3 gives "C:\exam\3.tmp" and -1 gives "C:\exam\end.tmp".
    return getAddtionalPath(path) + DIR_SEPERATOR + name;
}
