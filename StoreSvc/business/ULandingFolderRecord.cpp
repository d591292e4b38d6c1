#include "ULandingFolderRecord.h"

#include "FileBytes.h"
#include "UArchiveToolLog.h"
#include "UAtomicFileReplace.h"
#include "UFolderNames.h"
#include "ULandingFolderHold.h"
#include "UPatientArchiveToolForDcmThread.h"
#include "UReceivedFileKeeper.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <sstream>
#include <system_error>

namespace
{
constexpr const char* kSection = "[LandingFolder]";
constexpr const char* kKey = "LastUsed";

std::string Trimmed(const std::string& text)
{
    const std::string::size_type first = text.find_first_not_of(" \t\r");
    if (first == std::string::npos)
        return std::string();
    const std::string::size_type last = text.find_last_not_of(" \t\r");
    return text.substr(first, last - first + 1);
}

// The files the storage provider was still receiving into the landing
// folder when the last run ended: never answered, and incomplete. The
// provider removes those of its own folder as it starts; the old folder's
// go here, so that the emptied old folder can go too.
// False, with `why`, when the folder could not be listed: what it holds
// stays, and so does the old folder.
bool RemovePartialFiles(const std::string& landingFolder, UCallFailure& why)
{
    const std::string incoming = landingFolder + "/.incoming";
    std::vector<std::string> names;
    if (!UFolderNames::Read(incoming, names, &why, UFolderNames::Missing::kIsEmpty))
        return false;
    for (const std::string& name : names)
    {
        const std::string path = incoming + "/" + name;
        struct stat st = {};
        if (::lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode))
            ::unlink(path.c_str());
    }
    return true;
}

// Holds the landing folder last used, for its files to be taken over; false,
// logged, when another program holds it (or it cannot be had).
bool TakeOverHold(ULandingFolderHold& hold, const std::string& last)
{
    if (hold.Take(last) == ULandingFolderHold::Outcome::kHeld)
        return true;
    UArchiveToolLog::LandingFolderNotHeld(last.c_str(), hold.Why().c_str(),
                                          "its files are not taken over: they are that program's");
    return false;
}
} // namespace

ULandingFolderRecord::ULandingFolderRecord(std::string path) : m_strPath(std::move(path)) {}

std::string ULandingFolderRecord::Read() const
{
    std::string folder;
    return Read(folder, nullptr) ? folder : std::string();
}

bool ULandingFolderRecord::Read(std::string& folder, UCallFailure* why) const
{
    folder.clear();
    std::string bytes;
    UCallFailure failure;
    if (!ReadFileBytes(m_strPath.c_str(), bytes, &failure))
    {
        if (failure.error == ENOENT)
            return true;
        if (why != nullptr)
            *why = failure;
        return false;
    }
    std::istringstream in(bytes);
    std::string line;
    bool inSection = false;
    bool first = true;
    while (std::getline(in, line))
    {
        // A file an editor saved with a byte order mark reads the same.
        if (first && line.compare(0, 3, "\xEF\xBB\xBF") == 0)
            line.erase(0, 3);
        first = false;
        const std::string text = Trimmed(line);
        if (!text.empty() && text.front() == '[')
        {
            inSection = text == kSection;
            continue;
        }
        const std::string::size_type equals = text.find('=');
        if (inSection && equals != std::string::npos && Trimmed(text.substr(0, equals)) == kKey)
        {
            folder = Trimmed(text.substr(equals + 1));
            return true;
        }
    }
    return true;
}

bool ULandingFolderRecord::Write(const std::string& folder) const
{
    const bool writable = !folder.empty() && folder.find_first_of("\r\n") == std::string::npos &&
                          Trimmed(folder) == folder;
    const std::string content = std::string(kSection) + "\n" + kKey + "=" + folder + "\n";
    if (writable && UAtomicFileReplace::Replace(m_strPath.c_str(), content))
        return true;
    UArchiveToolLog::FailToRecordLandingFolder(m_strPath.c_str(), folder.c_str());
    return false;
}

int ULandingFolderRecord::TakeOver(const std::string& current) const
{
    if (current.empty())
        return 0;
    std::string last;
    int moved = 0;
    UCallFailure whole;
    // A record that cannot be read is not written over: the folder it names
    // is taken over at a start that reads it.
    if (!Read(last, &whole))
    {
        UArchiveToolLog::LandingFolderRecordNotRead(m_strPath.c_str(), whole.Text().c_str());
        return 0;
    }
    // The old folder's files are taken only while it is held: another
    // service or launcher that runs may receive into it now, and then they
    // are its own. One that is gone has none to give.
    ULandingFolderHold hold;
    if (!last.empty() && !ULandingFolderHold::SameFolder(last, current) && std::filesystem::is_directory(last) &&
        TakeOverHold(hold, last))
    {
        // Nothing is being filed at a start: a file still in the old folder's
        // filing was being filed when the last run ended, and is filed again
        // from the new folder's (or set aside beside the old folder when it
        // was filed again already).
        UCallFailure steps[4];
        UPatientArchiveToolForDcmThread::RecoverInterruptedFiling(last, &steps[0]);
        UReceivedFileKeeper::MoveInterruptedOnce(last, current, &steps[1]);
        RemovePartialFiles(last, steps[2]);
        moved = UReceivedFileKeeper::MoveLeftFiles(last, current, &steps[3]);
        for (const UCallFailure& step : steps)
            if (!whole.Failed() && step.Failed())
                whole = step;
    }
    // Recorded only once the old folder's files are in the new one: a record
    // written first and a run ended before the move would leave them behind
    // for good. A folder that could not be listed or emptied whole keeps its
    // record, so that the next start takes it over again.
    if (whole.Failed())
        UArchiveToolLog::LandingFolderNotTakenOver(last.c_str(), whole.Text().c_str());
    else if (last != current)
        Write(current);
    return moved;
}
