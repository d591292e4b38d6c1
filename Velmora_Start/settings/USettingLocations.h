#pragma once

#include <QString>

// The configured folders the launcher's settings files live under. A page
// that writes a settings file needs the user data folder (and, to seed a
// missing file, the factory folder): without them its paths would start at
// the file system's root, and the launcher runs as root.
class USettingLocations
{
public:
    // The location's value; empty when it is not configured.
    static QString Location(const char* key);
    // The "UserDataPath" and "PRESET_FACTORY_BASE_PATH" folders. False,
    // with one log line naming `file`, when either is missing: the caller
    // then creates, copies and writes nothing.
    static bool UserAndFactory(const char* file, QString& userFolder, QString& factoryFolder);
    // The "UserDataPath" folder alone, logged the same way when missing.
    static bool User(const char* file, QString& userFolder);
    // Seeds a missing user file with the factory copy, making the user
    // file's folders first; the results are not looked at (a missing
    // factory copy leaves the file absent).
    static void EnsureFromFactory(const QString& userFile, const QString& factoryFile);

    static constexpr const char* kLogger = "velmora.start";
};
