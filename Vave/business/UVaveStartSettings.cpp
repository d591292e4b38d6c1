/*
 * Checks before the start that the needed folders are configured and exist, making those that are
 * absent. Check stops at the first fault and returns it, and Describe turns that fault into text
 * for the user; the missing flag decides which message applies and what the fault's path means.
 */
#include "UVaveStartSettings.h"

#include "UEnvironmentConfig.h"
#include "UStrLogItem.h"
#include "USysLog.h"

#include <QObject>

#include <cerrno>
#include <cstring>
#include <sys/stat.h>

namespace
{
const char* const kLogger = "vave.startup";
const char* const kNeededFolders[] = {"ExamFileTempDir", "UserDataPath"};

// Makes every missing folder of the path, each owner-only; false with errno
// kept when one cannot be made or a part of the path is no folder.
bool MakeFolders(const std::string& path)
{
    // Starts at 1 so that a leading slash is not taken as an empty part: \"/a/b\" tries \"/a\",
    // then \"/a/b\".
    for (size_t at = 1; at <= path.size(); ++at)
    {
        if (at != path.size() && path[at] != '/')
            continue;
        const std::string part = path.substr(0, at);
        struct stat info{};
        if (::stat(part.c_str(), &info) == 0)
        {
            if (!S_ISDIR(info.st_mode))
            {
                // stat succeeded here and left no useful errno, so one is set for the caller's
                // message.
                errno = ENOTDIR;
                return false;
            }
            continue;
        }
        // EEXIST means the name appeared after the stat, for instance made by another process, and
        // is accepted. The mode applies to new folders only; existing ones keep theirs.
        if (::mkdir(part.c_str(), 0700) != 0 && errno != EEXIST)
            return false;
    }
    return true;
}
} // namespace

std::optional<UVaveStartSettings::Fault> UVaveStartSettings::Check(const std::string& configPath)
{
    for (const char* key : kNeededFolders)
    {
        const char* value = UEnvironmentConfig::GetInstance()->GetLocation(key, true);
        if (value == nullptr || value[0] == '\0')
        {
            USysLog::Instance()->Error(kLogger, UStrLogItem("Missing setting \"%s\" in %s", key, configPath.c_str()));
            return Fault{key, configPath, true, std::string()};
        }
        if (!MakeFolders(value))
        {
            // Copied before logging, which could change errno.
            const std::string reason = std::strerror(errno);
            USysLog::Instance()->Error(kLogger, UStrLogItem("Folder %s of setting \"%s\" cannot be made: %s", value,
                                                            key, reason.c_str()));
            return Fault{key, value, false, reason};
        }
    }
    return std::nullopt;
}

QString UVaveStartSettings::Describe(const Fault& fault)
{
    if (fault.missing)
        return QObject::tr("The setting \"%1\" is missing from %2, so Velmora can't open the exam.")
            .arg(QString::fromStdString(fault.key), QString::fromStdString(fault.path));
    // One arg call with all three strings replaces the markers in a single pass, so a \"%2\"
    // inside a folder name stays as it is.
    return QObject::tr("The folder %1 of the setting \"%2\" cannot be made (%3), so Velmora can't open the exam.")
        .arg(QString::fromStdString(fault.path), QString::fromStdString(fault.key),
             QString::fromStdString(fault.reason));
}
