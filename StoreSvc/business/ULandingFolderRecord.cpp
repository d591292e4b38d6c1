#include "ULandingFolderRecord.h"

#include "UArchiveToolLog.h"
#include "UAtomicFileReplace.h"
#include "ULandingFolderHold.h"
#include "UPatientArchiveToolForDcmThread.h"
#include "UReceivedFileKeeper.h"
#include "UReceivedFolder.h"

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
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
void RemovePartialFiles(const std::string& landingFolder)
{
    std::error_code error;
    const std::filesystem::path incoming = std::filesystem::path(landingFolder) / ".incoming";
    for (std::filesystem::directory_iterator it(incoming, error), end; !error && it != end; it.increment(error))
    {
        std::error_code ignored;
        if (it->is_regular_file(ignored) && !it->is_symlink(ignored))
            std::filesystem::remove(it->path(), ignored);
    }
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
    std::ifstream in(m_strPath, std::ios::binary);
    if (!in)
        return recorded;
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
    return recorded;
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

int ULandingFolderRecord::TakeOver(const std::string& current, const std::string& received) const
{
    if (current.empty())
        return 0;
    const Recorded last = ReadAll();
    int moved = 0;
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
        if (!std::filesystem::is_directory(folder, error))
            continue;
        ULandingFolderHold hold;
        if (received.empty() || !TakeOverHold(hold, folder))
        {
            stillFormer.push_back(folder);
            continue;
        }
        // Nothing is being filed at a start: a file still in its filing was
        // being filed when the last run ended, and is filed again from the
        // new folder's (or set aside, beside the landing folder it served,
        // when it was filed again already).
        UPatientArchiveToolForDcmThread::RecoverInterruptedFiling(folder);
        moved += UReceivedFileKeeper::MoveInterruptedOnce(folder, received);
        RemovePartialFiles(folder);
        moved += UReceivedFileKeeper::MoveLeftFiles(folder, received);
        if (!UReceivedFolder::RemoveIfEmpty(folder))
            stillFormer.push_back(folder);
    }
    // A landing folder before: what a person or an older build left in it
    // comes into the received folder of now, and it goes once empty.
    ULandingFolderHold hold;
    if (!received.empty() && !last.landing.empty() && !ULandingFolderHold::SameFolder(last.landing, current) &&
        std::filesystem::is_directory(last.landing) && TakeOverHold(hold, last.landing))
    {
        UPatientArchiveToolForDcmThread::RecoverInterruptedFiling(last.landing);
        const UReceivedFolder::TakenIn taken = UReceivedFolder::TakeIn(last.landing, received);
        moved += static_cast<int>(taken.filedAgain.size() + taken.waiting.size());
        for (const char* sub : {UReceivedFolder::kIncomingFolder, UReceivedFileKeeper::kFilingFolder,
                                UReceivedFileKeeper::kFilingAgainFolder})
            ::rmdir((last.landing + "/" + sub).c_str());
        ::rmdir(last.landing.c_str());
    }
    // Recorded only once the old folders' files are in the new one: a record
    // written first and a run ended before the move would leave them behind
    // for good.
    if (last.landing != current || last.received != received || last.former != stillFormer)
        Write(current, received, stillFormer);
    return moved;
}
