/*
 * Looks up configured folders by key and seeds missing user files. An unconfigured location and
 * one configured as empty look the same to callers, as both come back as an empty string. The two
 * folder checks log and return false so that a caller can stop before it builds a path from
 * nothing.
 */
#include "USettingLocations.h"

#include "UEnvironmentConfig.h"
#include "UFileUtil.h"
#include "UFsObj.h"
#include "UStrLogItem.h"
#include "USysLog.h"

QString USettingLocations::Location(const char* key)
{
    const char* value = UEnvironmentConfig::GetInstance()->GetLocation(key, true);
    return value != nullptr ? QString::fromUtf8(value) : QString();
}

bool USettingLocations::UserAndFactory(const char* file, QString& userFolder, QString& factoryFolder)
{
    // Both are filled in before the check, so on false one of them may still hold a folder.
    userFolder = Location("UserDataPath");
    factoryFolder = Location("PRESET_FACTORY_BASE_PATH");
    if (!userFolder.isEmpty() && !factoryFolder.isEmpty())
        return true;
    USysLog::Instance()->Warn(kLogger, UStrLogItem("%s: UserDataPath or PRESET_FACTORY_BASE_PATH is not configured, "
                                                   "nothing is written",
                                                   file));
    return false;
}

bool USettingLocations::User(const char* file, QString& userFolder)
{
    userFolder = Location("UserDataPath");
    if (!userFolder.isEmpty())
        return true;
    USysLog::Instance()->Warn(kLogger, UStrLogItem("%s: UserDataPath is not configured, nothing is written", file));
    return false;
}

void USettingLocations::EnsureFromFactory(const QString& userFile, const QString& factoryFile)
{
    const QByteArray user = userFile.toUtf8();
    // An existing file is left alone, so the user's own values are not replaced.
    if (UFsObj().IsFileExist(user.constData()))
        return;
    UFileUtil util;
    util.MakeDirForFullPathFileName(user.constData());
    util.CopyOneFile(user.constData(), factoryFile.toUtf8().constData(), nullptr, nullptr);
}
