#pragma once

#include <QString>

// Where "VAVE_Setting.ini" lies: the user's file under the user data folder,
// seeded from the factory copy, and the default screenshot folder. The
// launcher's two VAVE pages and the contrast program share the file.
class UVaveSettingFile
{
public:
    // The user's file, after seeding it from the factory copy when missing.
    // Empty (logged) when the user data or factory folder is not configured:
    // the caller then reads the missing-key values and writes nothing.
    static QString Ensured();
    // The user's file without seeding; empty as above.
    static QString Path();
    // The user data folder's "ScreenShot/VAVE"; empty without the folder.
    static QString DefaultScreenShotFolder();
};
