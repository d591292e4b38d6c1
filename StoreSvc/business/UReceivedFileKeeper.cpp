#include "UReceivedFileKeeper.h"

#include "FileBytes.h"
#include "UArchiveToolLog.h"
#include "UAtomicFileReplace.h"
#include "UDescriptorFaults.h"
#include "UFolderNames.h"
#include "UReceivedFolder.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <functional>
#include <vector>

namespace
{
// Names tried for one file before giving up: only a folder full of files of
// the same name takes them all.
constexpr int kNameAttempts = 1000;
// Room kept on the disk of "Rejected", beside it, for the notes of files set
// aside: a full disk takes every block as soon as it is free, and a file
// whose note cannot be written stays where it is, without its reason. The
// room is made (or made whole again) as a file begins its filing, while
// the disk has a few times as much free, and given up a step at a time when
// a note finds no room: a step holds a few notes, the room about a hundred.
constexpr const char* kNoteRoom = ".Rejected-reserve";
constexpr off_t kNoteRoomBytes = off_t{512} << 10;
constexpr off_t kNoteRoomStep = off_t{16} << 10;
constexpr unsigned long long kNoteRoomFreeFactor = 4;
// What a start sets aside after two filings that did not finish. The
// service and the launcher take turns on one landing folder (whichever holds
// it), and a start cannot tell which of them was filing each time: the note
// names neither alone.
constexpr const char* kInterruptedTwice = "Filing did not finish: the launcher or the storage service filing it "
                                          "ended while filing it, and again when it was filed once more at the "
                                          "next start";

std::string ParentOf(const std::string& path)
{
    const std::string::size_type slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? std::string("/") : path.substr(0, slash);
}

std::string NameOf(const std::string& path)
{
    const std::string::size_type slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string Joined(const std::string& folder, const std::string& name)
{
    return (!folder.empty() && folder.back() == '/') ? folder + name : folder + "/" + name;
}

bool IsFolder(const std::string& path)
{
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// The folder with its parents; the ones made here are owner-only.
bool MakeFolder(const std::string& folder)
{
    if (IsFolder(folder))
        return true;
    const std::string parent = ParentOf(folder);
    if (parent != folder && !MakeFolder(parent))
        return false;
    return (::mkdir(folder.c_str(), 0700) == 0 || errno == EEXIST) && IsFolder(folder);
}

void SyncFolder(const std::string& folder)
{
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0)
    {
        ::fsync(fd);
        ::close(fd);
    }
}

// The regular files directly inside a folder, sorted; a folder that is not
// there holds none. False, with `why` (when given) naming the call and the
// system's words, when it could not be listed whole: a listing that fails,
// or a look at one of its entries that fails (but for an entry gone since),
// is no folder without that file.
bool FilesIn(const std::string& folder, std::vector<std::string>& files, UCallFailure* why)
{
    files.clear();
    std::vector<std::string> names;
    UCallFailure failure;
    if (!UFolderNames::Read(folder, names, &failure, UFolderNames::Missing::kIsEmpty))
    {
        if (why != nullptr)
            *why = failure;
        return false;
    }
    bool whole = true;
    for (const std::string& name : names)
    {
        const std::string path = Joined(folder, name);
        struct stat st;
        if (::lstat(path.c_str(), &st) != 0)
        {
            if (errno != ENOENT && whole)
            {
                whole = false;
                if (why != nullptr)
                    *why = UCallFailure::OfSystem("lstat", path, errno);
            }
            continue;
        }
        if (S_ISREG(st.st_mode))
            files.push_back(path);
    }
    std::sort(files.begin(), files.end());
    return whole;
}

// Keeps the first failure of several steps.
void KeepFirst(UCallFailure* why, const UCallFailure& failure)
{
    if (why != nullptr && !why->Failed() && failure.Failed())
        *why = failure;
}

void Clear(UCallFailure* why)
{
    if (why != nullptr)
        *why = UCallFailure();
}

// `to` made as a whole copy of `from` (synced, with its mode) unless `to`
// exists; `from` goes once the copy is in place. False with errno set by
// the call that failed (a write that took nothing: ENOSPC).
bool CopyNoReplace(const std::string& from, const std::string& to)
{
    const int in = ::open(from.c_str(), O_RDONLY | O_CLOEXEC);
    if (in < 0)
        return false;
    struct stat st;
    std::string temp = Joined(ParentOf(to), ".moving-XXXXXX");
    int error = 0;
    const int out = ::fstat(in, &st) == 0 ? ::mkostemp(temp.data(), O_CLOEXEC) : -1;
    bool copied = out >= 0 && ::fchmod(out, st.st_mode & 07777) == 0;
    if (!copied)
        error = errno;
    UCallFailure failure;
    if (copied && !CopyDescriptorBytes(in, out, &failure, from, temp))
    {
        copied = false;
        error = failure.error;
    }
    ::close(in);
    if (out >= 0)
    {
        if (copied && ::fsync(out) != 0)
        {
            copied = false;
            error = errno;
        }
        if (::close(out) != 0 && copied)
        {
            copied = false;
            error = errno;
        }
    }
    // A hard link fails on an existing name: the copy never replaces one.
    if (copied && ::link(temp.c_str(), to.c_str()) != 0)
    {
        copied = false;
        error = errno;
    }
    if (out >= 0)
        ::unlink(temp.c_str());
    if (copied)
        ::unlink(from.c_str());
    errno = copied ? 0 : (error != 0 ? error : EIO);
    return copied;
}

// Moves `from` to `to` unless `to` exists; errno tells why not.
bool MoveNoReplace(const std::string& from, const std::string& to)
{
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0)
        return true;
    if (errno == EXDEV)
        return CopyNoReplace(from, to);
    if (errno != EINVAL && errno != ENOSYS)
        return false;
    // A file system without the flag: a hard link fails on an existing name
    // just as well.
    if (::link(from.c_str(), to.c_str()) != 0)
        return errno == EXDEV ? CopyNoReplace(from, to) : false;
    ::unlink(from.c_str());
    return true;
}

// Moves the file into the folder under its own name, or under the name with
// "-<n>" before its extension when that is taken. `before`, when given, runs
// with the chosen path before the move and may refuse it. Its new path, or ""
// (errno tells why; ENOENT: there is no such file).
std::string MoveInto(const std::string& from, const std::string& folder,
                     const std::function<bool(const std::string&)>& before = {}, bool syncFolders = true)
{
    const std::string name = NameOf(from);
    const std::string::size_type dot = name.rfind('.');
    const std::string stem = (dot == std::string::npos || dot == 0) ? name : name.substr(0, dot);
    const std::string extension = (dot == std::string::npos || dot == 0) ? std::string() : name.substr(dot);
    for (int attempt = 0; attempt < kNameAttempts; ++attempt)
    {
        const std::string to =
            Joined(folder, attempt == 0 ? name : stem + "-" + std::to_string(attempt) + extension);
        struct stat st;
        if (::lstat(to.c_str(), &st) == 0)
            continue;
        if (before && !before(to))
            return std::string();
        if (MoveNoReplace(from, to))
        {
            if (syncFolders)
            {
                SyncFolder(folder);
                SyncFolder(ParentOf(from));
            }
            return to;
        }
        if (errno != EEXIST)
            return std::string();
    }
    errno = EEXIST;
    return std::string();
}

// The bytes free on the disk of the folder for a user without privileges;
// none when that cannot be told.
unsigned long long FreeBytes(const std::string& folder)
{
    struct statvfs disk = {};
    if (::statvfs(folder.c_str(), &disk) != 0)
        return 0;
    return static_cast<unsigned long long>(disk.f_bavail) * disk.f_frsize;
}

// The room for notes beside the "Rejected" folder `rejected`.
std::string NoteRoomOf(const std::string& rejected)
{
    return Joined(ParentOf(rejected), kNoteRoom);
}

// Makes the room whole while the disk has plenty free; one look at it when
// it is whole.
void KeepNoteRoom(const std::string& room)
{
    struct stat st = {};
    if (::lstat(room.c_str(), &st) == 0 && (!S_ISREG(st.st_mode) || st.st_size >= kNoteRoomBytes))
        return;
    if (FreeBytes(ParentOf(room)) < kNoteRoomFreeFactor * static_cast<unsigned long long>(kNoteRoomBytes))
        return;
    const int fd = ::open(room.c_str(), O_WRONLY | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0)
        return;
    ::posix_fallocate(fd, 0, kNoteRoomBytes);
    ::close(fd);
}

// Gives a step of the room up to the disk; false when none is left.
bool GiveUpNoteRoom(const std::string& room)
{
    const int fd = ::open(room.c_str(), O_WRONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat st = {};
    const bool freed = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0 &&
                       ::ftruncate(fd, std::max<off_t>(0, st.st_size - kNoteRoomStep)) == 0;
    // A journaling file system reuses blocks freed in its running transaction
    // only once that is committed.
    if (freed)
        ::fsync(fd);
    ::close(fd);
    return freed;
}

bool IsFilingFolder(const std::string& folder)
{
    const std::string name = NameOf(folder);
    return name == UReceivedFileKeeper::kFilingFolder || name == UReceivedFileKeeper::kFilingAgainFolder;
}

// The landing folder of a received file: its folder, or the one above when
// the file is being filed.
std::string LandingFolderOf(const std::string& path)
{
    const std::string folder = ParentOf(path);
    return IsFilingFolder(folder) ? ParentOf(folder) : folder;
}

// Moves the file into the filing folder `name` beside it (in the landing
// folder); as BeginFiling says.
std::string MoveIntoFilingFolder(const std::string& path, const std::string& filing, bool syncFolders)
{
    // Only inside a landing folder that is there: a folder that has gone
    // with its files is not made again.
    if (::mkdir(filing.c_str(), 0700) != 0 && errno != EEXIST)
        return errno == ENOENT ? std::string() : path;
    const std::string moved = MoveInto(path, filing, {}, syncFolders);
    if (!moved.empty())
        return moved;
    const bool gone = errno == ENOENT;
    ::rmdir(filing.c_str());
    return gone ? std::string() : path;
}
} // namespace

std::string UReceivedFileKeeper::RejectedFolderOf(const std::string& landingFolder, UCallFailure* why)
{
    // A received folder's files are set aside beside the landing folder it
    // serves, where its users look for them; a note that cannot be read
    // tells no place.
    UCallFailure note;
    const std::string served = UReceivedFolder::LandingFolderOf(landingFolder, &note);
    if (why != nullptr)
        *why = note;
    if (note.Failed())
        return std::string();
    std::string folder = served.empty() ? landingFolder : served;
    while (folder.size() > 1 && folder.back() == '/')
        folder.pop_back();
    return Joined(ParentOf(folder), kRejectedFolder);
}

void UReceivedFileKeeper::KeepRoomForNotes(const std::string& landingFolder)
{
    if (landingFolder.empty())
        return;
    if (const std::string rejected = RejectedFolderOf(landingFolder); !rejected.empty())
        KeepNoteRoom(NoteRoomOf(rejected));
}

std::string UReceivedFileKeeper::BeginFiling(const std::string& landed, bool syncFolders)
{
    const std::string folder = ParentOf(landed);
    // Should it be refused while the disk is full, its note has room.
    KeepRoomForNotes(LandingFolderOf(landed));
    // A second filing is marked as one before it begins: should it not
    // finish either, the next start sets the file aside.
    if (NameOf(folder) == kFilingFolder)
    {
        const std::string moved = MoveIntoFilingFolder(landed, Joined(ParentOf(folder), kFilingAgainFolder), syncFolders);
        // Gone once the last file left in it is filed again.
        ::rmdir(folder.c_str());
        return moved;
    }
    if (NameOf(folder) == kFilingAgainFolder)
        return landed;
    return MoveIntoFilingFolder(landed, Joined(folder, kFilingFolder), syncFolders);
}

std::string UReceivedFileKeeper::PutBack(const std::string& path)
{
    const std::string folder = ParentOf(path);
    if (NameOf(folder) != kFilingAgainFolder)
        return path;
    const std::string moved = MoveIntoFilingFolder(path, Joined(ParentOf(folder), kFilingFolder), true);
    ::rmdir(folder.c_str());
    return moved;
}

bool UReceivedFileKeeper::IsFiledAgain(const std::string& path)
{
    return !path.empty() && NameOf(ParentOf(path)) == kFilingAgainFolder;
}

std::vector<std::string> UReceivedFileKeeper::FilingFoldersOf(const std::string& path)
{
    if (path.empty())
        return {};
    const std::string folder = ParentOf(path);
    if (NameOf(folder) == kFilingFolder)
        return {folder, ParentOf(folder)};
    if (NameOf(folder) == kFilingAgainFolder)
        return {folder, Joined(ParentOf(folder), kFilingFolder), ParentOf(folder)};
    return {folder};
}

bool UReceivedFileKeeper::Filed(const std::string& path)
{
    if (::unlink(path.c_str()) != 0 && errno != ENOENT)
    {
        UArchiveToolLog::FailToRemoveFiled(path.c_str(), std::strerror(errno));
        return false;
    }
    const std::string folder = ParentOf(path);
    if (IsFilingFolder(folder))
        ::rmdir(folder.c_str());
    return true;
}

bool UReceivedFileKeeper::Reject(const std::string& path, const std::string& reason)
{
    UCallFailure place;
    const std::string rejected = RejectedFolderOf(LandingFolderOf(path), &place);
    if (place.Failed())
    {
        // It stays where it is, to be set aside once its place is known.
        UArchiveToolLog::FailToSetAside(path.c_str(), reason.c_str(), place.Text().c_str());
        return false;
    }
    // The reason is written first, under the name the file is about to take:
    // a file in "Rejected" always has its reason. A process ended in between
    // leaves the file where it was, and the next start writes its reason
    // again, under the same name.
    const std::string text = NameOf(path) + ": " + reason + "\n";
    std::string written;
    int error = 0;
    const auto writeReason = [&](const std::string& to) {
        written = to + ".txt";
        const bool replaced = UAtomicFileReplace::Replace(written.c_str(), text, UAtomicFileReplace::kOwnerOnly);
        error = replaced ? 0 : errno;
        return replaced;
    };
    std::string kept;
    const UDescriptorFaults::Window shortage(kSetAsidePlace);
    for (;;)
    {
        error = 0;
        const bool folder = MakeFolder(rejected);
        if (!folder)
            error = errno;
        kept = folder ? MoveInto(path, rejected, writeReason) : std::string();
        if (!kept.empty())
            break;
        if (!written.empty())
            ::unlink(written.c_str());
        written.clear();
        // A full disk: the room kept for notes gives some of itself up, and
        // the file is set aside again.
        const bool noRoom = error == ENOSPC || error == EDQUOT || errno == ENOSPC || errno == EDQUOT ||
                            FreeBytes(ParentOf(rejected)) < static_cast<unsigned long long>(4 * kNoteRoomStep);
        if (!noRoom || !GiveUpNoteRoom(NoteRoomOf(rejected)))
        {
            const int failed = error != 0 ? error : errno;
            UArchiveToolLog::FailToSetAside(path.c_str(), reason.c_str(), failed != 0 ? std::strerror(failed) : nullptr);
            return false;
        }
    }
    UArchiveToolLog::SetAside(path.c_str(), kept.c_str(), reason.c_str());
    const std::string folder = ParentOf(path);
    if (IsFilingFolder(folder))
        ::rmdir(folder.c_str());
    return true;
}

std::string UReceivedFileKeeper::MoveIntoFolder(const std::string& from, const std::string& folder)
{
    return MoveInto(from, folder);
}

bool UReceivedFileKeeper::FilingInterrupted(const std::string& landingFolder, UCallFailure* why)
{
    Clear(why);
    if (landingFolder.empty())
        return false;
    bool interrupted = false;
    for (const char* folder : {kFilingFolder, kFilingAgainFolder})
    {
        std::vector<std::string> files;
        UCallFailure failure;
        const bool listed = FilesIn(Joined(landingFolder, folder), files, &failure);
        KeepFirst(why, failure);
        interrupted = interrupted || !listed || !files.empty();
    }
    return interrupted;
}

bool UReceivedFileKeeper::FilesWaiting(const std::string& landingFolder, UCallFailure* why)
{
    Clear(why);
    if (landingFolder.empty())
        return false;
    std::vector<std::string> files;
    if (!FilesIn(landingFolder, files, why))
        return true;
    for (const std::string& path : files)
        if (NameOf(path)[0] != '.')
            return true;
    return false;
}

bool UReceivedFileKeeper::CountWaiting(const std::string& landingFolder, Waiting& waiting, std::string& why)
{
    waiting = Waiting();
    why.clear();
    if (landingFolder.empty())
        return true;
    for (const std::string& folder :
         {landingFolder, Joined(landingFolder, kFilingFolder), Joined(landingFolder, kFilingAgainFolder)})
    {
        const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd < 0 && errno == ENOENT)
            continue;
        std::vector<std::string> names;
        UCallFailure failure;
        if (fd < 0)
            failure = UCallFailure::OfSystem("open", folder, errno);
        if (fd < 0 || !UFolderNames::Read(fd, names, &failure, folder))
        {
            why = failure.Text();
            if (fd >= 0)
                ::close(fd);
            return false;
        }
        for (const std::string& name : names)
        {
            struct stat st;
            // The folder's own entries (".filing", a note's room) are no
            // received files; one gone since the listing was filed.
            if (name[0] == '.' || ::fstatat(fd, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(st.st_mode))
                continue;
            ++waiting.count;
            waiting.largest = std::max<std::uintmax_t>(waiting.largest, static_cast<std::uintmax_t>(st.st_size));
        }
        ::close(fd);
    }
    return true;
}

int UReceivedFileKeeper::SetAsideInterrupted(const std::string& landingFolder, UCallFailure* why,
                                             const std::function<bool(const std::string&)>& held)
{
    Clear(why);
    if (landingFolder.empty())
        return 0;
    const std::string again = Joined(landingFolder, kFilingAgainFolder);
    std::vector<std::string> files;
    if (!FilesIn(again, files, why))
        return 0;
    int count = 0;
    for (const std::string& path : files)
    {
        if (held && held(path))
            continue;
        if (Reject(path, kInterruptedTwice))
            ++count;
        else
        {
            UCallFailure failure;
            failure.call = "set aside";
            failure.path = path;
            failure.words = "its note or its move was refused";
            KeepFirst(why, failure);
        }
    }
    ::rmdir(again.c_str());
    return count;
}

std::vector<std::string> UReceivedFileKeeper::InterruptedOnce(const std::string& landingFolder, UCallFailure* why)
{
    Clear(why);
    std::vector<std::string> files;
    if (!landingFolder.empty())
        FilesIn(Joined(landingFolder, kFilingFolder), files, why);
    return files;
}

int UReceivedFileKeeper::MoveInterruptedOnce(const std::string& from, const std::string& to, UCallFailure* why)
{
    Clear(why);
    if (from.empty() || to.empty())
        return 0;
    std::error_code error;
    if (std::filesystem::equivalent(from, to, error))
        return 0;
    const std::string filing = Joined(from, kFilingFolder);
    std::vector<std::string> files;
    FilesIn(filing, files, why);
    const std::string into = Joined(to, kFilingFolder);
    int count = 0;
    if (!files.empty() && MakeFolder(into))
        for (const std::string& path : files)
        {
            if (!MoveInto(path, into).empty())
                ++count;
            else
                KeepFirst(why, UCallFailure::OfSystem("rename", path, errno));
        }
    if (count > 0)
        UArchiveToolLog::MovedLeftFiles(filing.c_str(), into.c_str(), count);
    ::rmdir(filing.c_str());
    return count;
}

int UReceivedFileKeeper::MoveLeftFiles(const std::string& from, const std::string& to, UCallFailure* why)
{
    Clear(why);
    if (from.empty() || to.empty() || !IsFolder(from))
        return 0;
    std::error_code error;
    if (std::filesystem::equivalent(from, to, error))
        return 0;
    std::vector<std::string> files;
    FilesIn(from, files, why);
    // A name beginning with "." is no received file (a received folder's
    // note of the landing folder it serves is one).
    std::erase_if(files, [](const std::string& path) { return NameOf(path)[0] == '.'; });
    int count = 0;
    if (!files.empty() && MakeFolder(to))
        for (const std::string& path : files)
        {
            if (!MoveInto(path, to).empty())
                ++count;
            else
                KeepFirst(why, UCallFailure::OfSystem("rename", path, errno));
        }
    if (count > 0)
        UArchiveToolLog::MovedLeftFiles(from.c_str(), to.c_str(), count);
    // Empty folders of the storage provider and of the filing go with it; a
    // file still being filed keeps them.
    ::rmdir(Joined(from, ".incoming").c_str());
    ::rmdir(Joined(from, kFilingFolder).c_str());
    ::rmdir(Joined(from, kFilingAgainFolder).c_str());
    ::rmdir(from.c_str());
    return count;
}
