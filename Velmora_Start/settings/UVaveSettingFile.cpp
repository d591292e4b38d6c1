/*
 * Works out where the VAVE settings file and screenshots lie under the user data folder. With
 * "/data" configured there, Path gives "/data/Setting/VAVE/VAVE_Setting.ini".
 */
#include "UVaveSettingFile.h"

#include "USettingLocations.h"

namespace
{
constexpr const char* kVaveFileName = "VAVE_Setting.ini";
} // namespace

QString UVaveSettingFile::Path()
{
    QString user;
    QString factory;
    // The factory folder is not in the path, but Ensured relies on this check before it builds the
    // copy's source from that folder.
    if (!USettingLocations::UserAndFactory(kVaveFileName, user, factory))
        return QString();
    return user + "/Setting/VAVE/" + kVaveFileName;
}

QString UVaveSettingFile::Ensured()
{
    const QString path = Path();
    if (!path.isEmpty())
        USettingLocations::EnsureFromFactory(
            path, USettingLocations::Location("PRESET_FACTORY_BASE_PATH") + "/VAVE/" + kVaveFileName);
    return path;
}

QString UVaveSettingFile::DefaultScreenShotFolder()
{
    const QString user = USettingLocations::Location("UserDataPath");
    return user.isEmpty() ? QString() : user + "/ScreenShot/VAVE";
}
