#pragma once

#include <string>

#include "BriskExport.h"

// Patient data is for the account that runs the archive alone: folders of
// the archive are made 0700 and its files end up 0600, whatever the umask
// of the process says (the umask can only take bits away, never make a mode
// that the code did not ask for, so the mode is set after each create).
class BRISK_EXPORT UOwnerOnlyFiles {
public:
    static constexpr unsigned s_nFolderMode = 0700;
    static constexpr unsigned s_nFileMode = 0600;

    // Makes the folder and each missing folder above it, every one of them
    // owner-only; folders that exist keep their mode. True when the path is
    // a folder afterwards and every folder made here got its mode.
    static bool MakeFolders(const std::string& folder);
    // Gives an existing file the owner-only mode. A symbolic link is not
    // followed: false for anything but a plain file. The file is never
    // opened: closing a descriptor of a database file would drop the locks
    // that the process's database connections hold on it.
    static bool RestrictFile(const std::string& path);
    // Gives everything below the folder the owner-only mode: its plain
    // files and, at any depth, its folders and their files. Links are not
    // followed. True when every entry got its mode.
    static bool RestrictBelow(const std::string& folder);
    // Makes an empty owner-only file unless one is there (which is then made
    // owner-only), without opening it.
    static bool MakeFile(const std::string& path);
};
