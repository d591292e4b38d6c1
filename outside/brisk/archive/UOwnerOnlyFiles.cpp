/*
 * Creates folders and files with owner-only modes and tightens the modes of existing ones.
 * MakeFolders builds a path level by level through MakeOne, while MakeFile and RestrictBelow both
 * rely on RestrictFile for plain files. Failures come back as false, and work done before a
 * failure is not undone.
 */
#include "UOwnerOnlyFiles.h"

#include <cerrno>
#include <filesystem>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>

namespace {
bool IsFolder(const std::string& path)
{
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// Makes one folder whose parent exists. Another writer making it at the same
// moment is no failure, and its folder keeps whatever mode it gave it.
bool MakeOne(const std::string& folder)
{
    if (::mkdir(folder.c_str(), UOwnerOnlyFiles::s_nFolderMode) == 0)
        return ::chmod(folder.c_str(), UOwnerOnlyFiles::s_nFolderMode) == 0;
    // errno is read before any other call can change it. A plain file of that name also gives
    // EEXIST, hence the folder check.
    return errno == EEXIST && IsFolder(folder);
}
} // namespace

bool UOwnerOnlyFiles::MakeFolders(const std::string& folder)
{
    if (folder.empty())
        return false;
    if (IsFolder(folder))
        return true;
    // Each level below the first that exists, from the top down.
    for (std::string::size_type slash = folder.find('/', 1); slash != std::string::npos;
         slash = folder.find('/', slash + 1)) {
        const std::string level = folder.substr(0, slash);
        // A doubled slash yields a level that ends in one: "/a//b" gives "/a" and then "/a/",
        // which is skipped.
        if (level.back() == '/' || IsFolder(level))
            continue;
        if (!MakeOne(level))
            return false;
    }
    // With a trailing slash the loop has already made the last level; mkdir then reports EEXIST
    // and MakeOne still returns true.
    return MakeOne(folder);
}

bool UOwnerOnlyFiles::RestrictFile(const std::string& path)
{
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) &&
           ::fchmodat(AT_FDCWD, path.c_str(), s_nFileMode, AT_SYMLINK_NOFOLLOW) == 0;
}

bool UOwnerOnlyFiles::RestrictBelow(const std::string& folder)
{
    std::error_code walk;
    std::filesystem::recursive_directory_iterator entry(folder, walk);
    bool all = !walk;
    for (; !walk && entry != std::filesystem::recursive_directory_iterator(); entry.increment(walk)) {
        std::error_code look;
        const std::string path = entry->path().string();
        const std::filesystem::file_type type = entry->symlink_status(look).type();
        // The call stands before "&& all" so that it still runs after an earlier entry has failed.
        if (type == std::filesystem::file_type::regular)
            all = RestrictFile(path) && all;
        else if (type == std::filesystem::file_type::directory)
            all = ::chmod(path.c_str(), s_nFolderMode) == 0 && all;
        else if (look)
            all = false;
    }
    return all && !walk;
}

bool UOwnerOnlyFiles::MakeFile(const std::string& path)
{
    // mknod leaves no descriptor to close. When the name is taken, RestrictFile decides, and it
    // refuses a link or a folder.
    if (::mknod(path.c_str(), S_IFREG | s_nFileMode, 0) != 0 && errno != EEXIST)
        return false;
    return RestrictFile(path);
}
