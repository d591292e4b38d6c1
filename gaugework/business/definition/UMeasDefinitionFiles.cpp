#include "UMeasDefinitionFiles.h"

#include "DBDataType.h"
#include "UAtomicFileReplace.h"
#include "UDBSession.h"
#include "UEnvironmentConfig.h"
#include "UMeasDefManagerEx.h"
#include "UStrLogItem.h"
#include "USysLog.h"

#include <cerrno>
#include <cstdint>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace
{
constexpr const char* kLogName = "zuvavir.gaugework";
constexpr const char* kSeedSuffix = ".seed";
constexpr const char* kLockSuffix = ".lock";
// SQLite's rollback journal beside a database.
constexpr const char* kJournalSuffix = "-journal";
// CheckFile's answer for a file that is no definition database, and the
// shorter words a message box gives it.
constexpr const char* kUnreadable = "cannot be read as a definition database";
constexpr const char* kUnreadableInBox = "cannot be read";

std::string Location(const char* sz_key)
{
    const char* sz_value = UEnvironmentConfig::GetInstance()->GetLocation(sz_key, true);
    return sz_value != nullptr ? sz_value : "";
}

std::optional<std::string> ReadWhole(const std::string& str_file)
{
    std::ifstream in(str_file, std::ios::binary);
    if (!in)
        return std::nullopt;
    std::string str_bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad())
        return std::nullopt;
    return str_bytes;
}

// What a copy was made from: a 64-bit FNV-1a sum of the bytes, in hex. A
// copy whose sum is still its seed's was not changed since it was made.
std::string Fingerprint(const std::string& str_bytes)
{
    uint64_t n_hash = 14695981039346656037ull;
    for (unsigned char c : str_bytes)
    {
        n_hash ^= c;
        n_hash *= 1099511628211ull;
    }
    std::ostringstream out;
    out << std::hex << n_hash << ':' << std::dec << str_bytes.size();
    return out.str();
}

std::string Named(const std::string& str_file, bool b_from_key)
{
    std::string str_text = "The measurement definitions file " + str_file;
    if (b_from_key)
        str_text += std::string(" (setting \"") + UMeasDefManagerEx::s_szDatabaseKey + "\")";
    else
        str_text += std::string(" (the shipped factory file: the setting \"") + UMeasDefManagerEx::s_szDatabaseKey +
                    "\" is missing)";
    return str_text;
}

std::string SettingMissing()
{
    return std::string("The setting \"") + UMeasDefManagerEx::s_szDatabaseKey +
           "\" that names the measurement definitions file is missing";
}

// A reason of CheckFile in the words of a message box.
std::string InBox(const std::string& str_reason)
{
    return str_reason == kUnreadable ? kUnreadableInBox : str_reason;
}

// The box's words for a factory file that holds no usable definitions.
std::string FactoryInBox(const std::string& str_reason, bool b_from_key)
{
    if (b_from_key)
        return std::string("The measurement definitions file of the setting \"") +
               UMeasDefManagerEx::s_szDatabaseKey + "\" " + InBox(str_reason) + ".";
    return std::string("The setting \"") + UMeasDefManagerEx::s_szDatabaseKey +
           "\" is missing and the shipped definitions " + InBox(str_reason) + ".";
}

// The copy's folder made the user's alone (0700), each folder made for it
// as well; an existing copy is made the user's alone too (0600), as the
// suite's other user data.
void MakeOwnFolder(const std::string& str_copy)
{
    namespace fs = std::filesystem;
    const fs::path folder = fs::path(str_copy).parent_path();
    std::vector<fs::path> missing;
    std::error_code ec;
    for (fs::path at = folder; !at.empty() && !fs::exists(at, ec); at = at.parent_path())
        missing.push_back(at);
    for (auto it = missing.rbegin(); it != missing.rend(); ++it)
        if (::mkdir(it->c_str(), 0700) == 0)
            ::chmod(it->c_str(), 0700);
    ::chmod(folder.c_str(), 0700);
    struct stat st{};
    if (::lstat(str_copy.c_str(), &st) == 0 && S_ISREG(st.st_mode) && (st.st_mode & 077) != 0)
        ::chmod(str_copy.c_str(), 0600);
}

// The copy's lock, held for a scope: made, brought up to date or reset by
// one program at a time. The system lets go of it when the process dies.
class CopyLock
{
public:
    explicit CopyLock(const std::string& str_copy)
    {
        MakeOwnFolder(str_copy);
        m_nFd = ::open((str_copy + kLockSuffix).c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
        while (m_nFd >= 0 && ::flock(m_nFd, LOCK_EX) != 0 && errno == EINTR)
        {
        }
    }
    ~CopyLock()
    {
        if (m_nFd >= 0)
            ::close(m_nFd);
    }
    CopyLock(const CopyLock&) = delete;
    CopyLock& operator=(const CopyLock&) = delete;

private:
    int m_nFd = -1;
};

// Rolls the journal of an edit that was cut off back into the copy it
// belongs to, before that copy is replaced: SQLite does so at the first read
// of the copy. A journal still there then (one of a copy that is no
// database, or of a program that still writes the old copy) is removed.
void SettleJournal(const std::string& str_copy)
{
    const std::string str_journal = str_copy + kJournalSuffix;
    std::error_code ec;
    if (!std::filesystem::exists(str_journal, ec))
        return;
    if (std::filesystem::is_regular_file(str_copy, ec))
    {
        UDBSession session(str_copy.c_str());
        int32_t n_tables = 0;
        if (session.IsDBOpenSuccess())
            session.Get(&n_tables, DB_INT, "SELECT count(*) FROM sqlite_master");
        session.Finalize();
    }
    ::unlink(str_journal.c_str());
}
} // namespace

std::string UMeasDefinitionFiles::FactoryFile(bool* p_from_key)
{
    std::string str_file = Location(UMeasDefManagerEx::s_szDatabaseKey);
    if (p_from_key != nullptr)
        *p_from_key = !str_file.empty();
    if (!str_file.empty())
        return str_file;
    const std::string str_folder = Location(s_szFactoryFolderKey);
    return str_folder.empty() ? std::string() : str_folder + "/" + s_szFileName;
}

std::string UMeasDefinitionFiles::UserFile()
{
    const std::string str_folder = Location(s_szUserFolderKey);
    return str_folder.empty() ? std::string() : str_folder + "/Setting/" + s_szFileName;
}

std::string UMeasDefinitionFiles::CheckFile(const std::string& str_file)
{
    std::error_code ec;
    if (str_file.empty() || !std::filesystem::is_regular_file(str_file, ec))
        return "is missing";
    // A file that is no database, or no definition database, fails the
    // query; opening and reading it writes nothing.
    UDBSession session(str_file.c_str());
    int32_t n_roots = 0;
    if (!session.IsDBOpenSuccess() ||
        !session.Get(&n_roots, DB_INT, "SELECT count(*) FROM MeasDAG WHERE ParentId = -1"))
        return kUnreadable;
    session.Finalize();
    if (n_roots <= 0)
        return "holds no definitions";
    return {};
}

bool UMeasDefinitionFiles::CopyFactory(const std::string& str_factory, const std::string& str_copy)
{
    const std::optional<std::string> bytes = ReadWhole(str_factory);
    if (!bytes)
        return false;
    MakeOwnFolder(str_copy);
    SettleJournal(str_copy);
    // Each file is replaced whole. A crash between the two leaves the new
    // copy with the old seed: it reads as changed by the user and is kept.
    return UAtomicFileReplace::Replace(str_copy.c_str(), *bytes, UAtomicFileReplace::kOwnerOnly) &&
           UAtomicFileReplace::Replace((str_copy + kSeedSuffix).c_str(), Fingerprint(*bytes),
                                       UAtomicFileReplace::kOwnerOnly);
}

UMeasDefinitionFiles::Choice UMeasDefinitionFiles::Prepare()
{
    Choice choice;
    choice.strFactory = FactoryFile(&choice.bFactoryFromKey);
    if (choice.strFactory.empty())
    {
        choice.strProblem = SettingMissing();
        choice.strBoxText = choice.strProblem + ".";
        return choice;
    }
    const std::string str_factory_problem = CheckFile(choice.strFactory);
    const std::string str_copy = UserFile();
    if (str_copy.empty())
    {
        // No user folder to keep a copy in: the factory file is read as it
        // is, and nothing is saved into it.
        choice.strFile = choice.strFactory;
        if (!str_factory_problem.empty())
        {
            choice.strProblem = Named(choice.strFactory, choice.bFactoryFromKey) + " " + str_factory_problem;
            choice.strBoxText = FactoryInBox(str_factory_problem, choice.bFactoryFromKey);
        }
        return choice;
    }

    std::error_code ec;
    if (!str_factory_problem.empty() && !std::filesystem::exists(str_copy, ec))
    {
        // Nothing to copy: the factory file is named, not the copy.
        choice.strProblem = Named(choice.strFactory, choice.bFactoryFromKey) + " " + str_factory_problem;
        choice.strBoxText = FactoryInBox(str_factory_problem, choice.bFactoryFromKey);
        return choice;
    }
    {
        // Whether to make the copy, and making it, in one hold: a second
        // program finds the first one's copy made.
        const CopyLock lock(str_copy);
        const bool b_has_copy = std::filesystem::exists(str_copy, ec);
        bool b_seed = !b_has_copy;
        if (b_has_copy && str_factory_problem.empty())
        {
            // An untouched copy of an older factory file follows the new one.
            const std::optional<std::string> seed = ReadWhole(str_copy + kSeedSuffix);
            const std::optional<std::string> copy = ReadWhole(str_copy);
            const std::optional<std::string> factory = ReadWhole(choice.strFactory);
            b_seed = seed && copy && factory && Fingerprint(*copy) == *seed && Fingerprint(*factory) != *seed;
        }
        if (b_seed && str_factory_problem.empty())
        {
            if (!CopyFactory(choice.strFactory, str_copy))
            {
                choice.strProblem = "The copy " + str_copy + " of " +
                                    Named(choice.strFactory, choice.bFactoryFromKey) + " cannot be written";
                choice.strBoxText = "The copy of the measurement definitions cannot be written.";
                return choice;
            }
        }
        else if (!b_has_copy)
        {
            // Nothing to copy: the factory file is named, not the copy.
            choice.strProblem = Named(choice.strFactory, choice.bFactoryFromKey) + " " + str_factory_problem;
            choice.strBoxText = FactoryInBox(str_factory_problem, choice.bFactoryFromKey);
            return choice;
        }
    }
    choice.strFile = str_copy;
    choice.bUserCopy = true;
    const std::string str_copy_problem = CheckFile(str_copy);
    if (!str_copy_problem.empty())
    {
        const bool b_reset_helps = str_factory_problem.empty();
        choice.strProblem = "The measurement definitions file " + str_copy + ", the user's copy of " +
                            choice.strFactory + " (setting \"" + UMeasDefManagerEx::s_szDatabaseKey + "\"), " +
                            str_copy_problem;
        choice.strBoxText = "The copy of the measurement definitions " + InBox(str_copy_problem);
        if (b_reset_helps)
        {
            choice.strProblem += ": restoring the factory definitions makes the copy anew";
            choice.strBoxText += ": the factory definitions restore it.";
        }
        else
        {
            choice.strProblem += ", and so does the factory file";
            choice.strBoxText += ", and so do the factory definitions.";
        }
    }
    return choice;
}

bool UMeasDefinitionFiles::RestoreFactory(std::string& str_problem)
{
    bool b_from_key = false;
    const std::string str_factory = FactoryFile(&b_from_key);
    const std::string str_copy = UserFile();
    const std::string str_factory_problem = CheckFile(str_factory);
    if (str_factory.empty())
        str_problem = SettingMissing();
    else if (!str_factory_problem.empty())
        str_problem = Named(str_factory, b_from_key) + " " + str_factory_problem;
    else if (str_copy.empty())
        str_problem = std::string("The setting \"") + s_szUserFolderKey +
                      "\" that holds the copy of the measurement definitions is missing";
    else
    {
        const CopyLock lock(str_copy);
        if (!CopyFactory(str_factory, str_copy))
            str_problem = "The copy " + str_copy + " of " + Named(str_factory, b_from_key) + " cannot be written";
        else
            str_problem.clear();
    }
    if (!str_problem.empty())
        USysLog::Instance()->Error(kLogName, UStrLogItem("factory reset of the definitions refused: %s",
                                                         str_problem.c_str()));
    return str_problem.empty();
}
