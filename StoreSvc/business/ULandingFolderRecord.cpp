#include "ULandingFolderRecord.h"

#include "FileBytes.h"
#include "UArchiveToolLog.h"
#include "UAtomicFileReplace.h"
#include "UFolderNames.h"
#include "ULandingFolderHold.h"
#include "UPatientArchiveToolForDcmThread.h"
#include "UReceivedFileKeeper.h"
#include "UReceivedFolder.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <sstream>
#include <system_error>

namespace
{
constexpr const char* kSection = "[LandingFolder]";
constexpr const char* kKey = "LastUsed";
constexpr const char* kReceivedKey = "Received";
constexpr const char* kFormerKey = "Former";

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

ULandingFolderRecord::Recorded ULandingFolderRecord::ReadAll() const
{
    Recorded recorded;
    return ReadAll(recorded, nullptr) ? recorded : Recorded();
}

bool ULandingFolderRecord::ReadAll(Recorded& recorded, UCallFailure* why) const
{
    recorded = Recorded();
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
    bool landingRead = false;
    bool receivedRead = false;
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
        if (!inSection || equals == std::string::npos)
            continue;
        const std::string key = Trimmed(text.substr(0, equals));
        const std::string value = Trimmed(text.substr(equals + 1));
        // The first of each key counts, as an INI reader takes it.
        if (key == kKey && !landingRead)
        {
            recorded.landing = value;
            landingRead = true;
        }
        else if (key == kReceivedKey && !receivedRead)
        {
            recorded.received = value;
            receivedRead = true;
        }
        else if (key == kFormerKey && !value.empty())
            recorded.former.push_back(value);
    }
    return true;
}

std::string ULandingFolderRecord::Read() const
{
    return ReadAll().landing;
}

bool ULandingFolderRecord::Write(const std::string& folder, const std::string& received,
                                 const std::vector<std::string>& former) const
{
    const auto holdable = [](const std::string& value) {
        return !value.empty() && value.find_first_of("\r\n") == std::string::npos && Trimmed(value) == value;
    };
    bool writable = holdable(folder) && (received.empty() || holdable(received));
    std::string content = std::string(kSection) + "\n" + kKey + "=" + folder + "\n";
    if (!received.empty())
        content += std::string(kReceivedKey) + "=" + received + "\n";
    for (const std::string& one : former)
    {
        writable = writable && holdable(one);
        content += std::string(kFormerKey) + "=" + one + "\n";
    }
    if (writable && UAtomicFileReplace::Replace(m_strPath.c_str(), content))
        return true;
    UArchiveToolLog::FailToRecordLandingFolder(m_strPath.c_str(), folder.c_str());
    return false;
}

int ULandingFolderRecord::TakeOver(const std::string& current, const std::string& received, Left* left) const
{
    if (left != nullptr)
        *left = Left();
    if (current.empty())
        return 0;
    Recorded last;
    UCallFailure unread;
    // A record that cannot be read is not written over: the folders it
    // names are taken over at a start that reads it.
    if (!ReadAll(last, &unread))
    {
        UArchiveToolLog::LandingFolderRecordNotRead(m_strPath.c_str(), unread.Text().c_str());
        if (left != nullptr)
            left->unread = true;
        return 0;
    }
    int moved = 0;
    bool whole = true;
    // Received folders of landing folders before: what they keep comes
    // into the one of now. Each only while it is held: another service or
    // launcher that runs may receive into it now, and then its files are
    // its own (it stays recorded, for a later start). One that is gone has
    // none to give.
    std::vector<std::string> before = last.former;
    if (!last.received.empty())
        before.insert(before.begin(), last.received);
    std::vector<std::string> stillFormer;
    for (const std::string& folder : before)
    {
        if (folder.empty() || folder == received ||
            std::find(stillFormer.begin(), stillFormer.end(), folder) != stillFormer.end())
            continue;
        std::error_code error;
        if (!received.empty() && std::filesystem::equivalent(folder, received, error))
            continue;
        // One that is not there has none to give; one that cannot be looked
        // at may.
        struct stat st = {};
        if (::stat(folder.c_str(), &st) != 0)
        {
            if (errno == ENOENT || errno == ENOTDIR)
                continue;
            UArchiveToolLog::ReceivedFolderNotTakenOver(folder.c_str(),
                                                        UCallFailure::OfSystem("stat", folder, errno).Text().c_str());
            stillFormer.push_back(folder);
            continue;
        }
        ULandingFolderHold hold;
        if (received.empty() || !S_ISDIR(st.st_mode) || !TakeOverHold(hold, folder))
        {
            stillFormer.push_back(folder);
            continue;
        }
        // Nothing is being filed at a start: a file still in its filing was
        // being filed when the last run ended, and is filed again from the
        // new folder's (or set aside, beside the landing folder it served,
        // when it was filed again already).
        UCallFailure steps[4];
        UPatientArchiveToolForDcmThread::RecoverInterruptedFiling(folder, &steps[0]);
        moved += UReceivedFileKeeper::MoveInterruptedOnce(folder, received, &steps[1]);
        RemovePartialFiles(folder, steps[2]);
        moved += UReceivedFileKeeper::MoveLeftFiles(folder, received, &steps[3]);
        const UCallFailure* failed = nullptr;
        for (const UCallFailure& step : steps)
            if (failed == nullptr && step.Failed())
                failed = &step;
        if (failed != nullptr)
        {
            UArchiveToolLog::ReceivedFolderNotTakenOver(folder.c_str(), failed->Text().c_str());
            whole = false;
            stillFormer.push_back(folder);
        }
        else if (!UReceivedFolder::RemoveIfEmpty(folder))
            stillFormer.push_back(folder);
    }
    // A landing folder before: what a person or an older build left in it
    // comes into the received folder of now, and it goes once empty.
    std::string landingLeft;
    ULandingFolderHold hold;
    struct stat st = {};
    const bool landingThere = !last.landing.empty() && ::stat(last.landing.c_str(), &st) == 0;
    if (!landingThere && !last.landing.empty() && errno != ENOENT && errno != ENOTDIR)
    {
        UArchiveToolLog::LandingFolderNotTakenOver(
            last.landing.c_str(), UCallFailure::OfSystem("stat", last.landing, errno).Text().c_str());
        landingLeft = last.landing;
    }
    else if (!received.empty() && landingThere && S_ISDIR(st.st_mode) &&
             !ULandingFolderHold::SameFolder(last.landing, current) && TakeOverHold(hold, last.landing))
    {
        UCallFailure steps[2];
        UPatientArchiveToolForDcmThread::RecoverInterruptedFiling(last.landing, &steps[0]);
        const UReceivedFolder::TakenIn taken = UReceivedFolder::TakeIn(last.landing, received, &steps[1]);
        moved += static_cast<int>(taken.filedAgain.size() + taken.waiting.size());
        const UCallFailure& failed = steps[0].Failed() ? steps[0] : steps[1];
        if (failed.Failed())
        {
            UArchiveToolLog::LandingFolderNotTakenOver(last.landing.c_str(), failed.Text().c_str());
            landingLeft = last.landing;
        }
        else
        {
            for (const char* sub : {UReceivedFolder::kIncomingFolder, UReceivedFileKeeper::kFilingFolder,
                                    UReceivedFileKeeper::kFilingAgainFolder})
                ::rmdir((last.landing + "/" + sub).c_str());
            ::rmdir(last.landing.c_str());
        }
    }
    if (left != nullptr)
    {
        left->landing = landingLeft;
        left->former = stillFormer;
    }
    // Recorded only once the old folders' files are in the new one: a record
    // written first and a run ended before the move would leave them behind
    // for good. A folder that could not be listed or emptied whole keeps the
    // record as it was, so that the next start takes it over again.
    if (!whole || !landingLeft.empty())
        return moved;
    if (last.landing != current || last.received != received || last.former != stillFormer)
        Write(current, received, stillFormer);
    return moved;
}
