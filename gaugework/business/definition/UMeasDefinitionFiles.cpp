#include "UMeasDefinitionFiles.h"

#include "DBDataType.h"
#include "UAtomicFileReplace.h"
#include "UDBSession.h"
#include "UEnvironmentConfig.h"
#include "UMeasDefManagerEx.h"
#include "UStrLogItem.h"
#include "USysLog.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>

namespace
{
constexpr const char* kLogName = "zuvavir.gaugework";
constexpr const char* kSeedSuffix = ".seed";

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
        return "cannot be read as a definition database";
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
    std::error_code ec;
    std::filesystem::create_directories(std::filesystem::path(str_copy).parent_path(), ec);
    // Each file is replaced whole. A crash between the two leaves the new
    // copy with the old seed: it reads as changed by the user and is kept.
    return UAtomicFileReplace::Replace(str_copy.c_str(), *bytes) &&
           UAtomicFileReplace::Replace((str_copy + kSeedSuffix).c_str(), Fingerprint(*bytes));
}

UMeasDefinitionFiles::Choice UMeasDefinitionFiles::Prepare()
{
    Choice choice;
    choice.strFactory = FactoryFile(&choice.bFactoryFromKey);
    if (choice.strFactory.empty())
    {
        choice.strProblem = std::string("The setting \"") + UMeasDefManagerEx::s_szDatabaseKey +
                            "\" that names the measurement definitions file is missing";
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
            choice.strProblem = Named(choice.strFactory, choice.bFactoryFromKey) + " " + str_factory_problem;
        return choice;
    }

    std::error_code ec;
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
            choice.strProblem = "The copy " + str_copy + " of " + Named(choice.strFactory, choice.bFactoryFromKey) +
                                " cannot be written";
            return choice;
        }
    }
    else if (!b_has_copy)
    {
        // Nothing to copy: the factory file is named, not the copy.
        choice.strProblem = Named(choice.strFactory, choice.bFactoryFromKey) + " " + str_factory_problem;
        return choice;
    }
    choice.strFile = str_copy;
    choice.bUserCopy = true;
    const std::string str_copy_problem = CheckFile(str_copy);
    if (!str_copy_problem.empty())
        choice.strProblem = "The copy " + str_copy + " of " + Named(choice.strFactory, choice.bFactoryFromKey) + " " +
                            str_copy_problem;
    return choice;
}

bool UMeasDefinitionFiles::RestoreFactory(std::string& str_problem)
{
    bool b_from_key = false;
    const std::string str_factory = FactoryFile(&b_from_key);
    const std::string str_copy = UserFile();
    const std::string str_factory_problem = CheckFile(str_factory);
    if (str_factory.empty())
        str_problem = std::string("The setting \"") + UMeasDefManagerEx::s_szDatabaseKey +
                      "\" that names the measurement definitions file is missing";
    else if (!str_factory_problem.empty())
        str_problem = Named(str_factory, b_from_key) + " " + str_factory_problem;
    else if (str_copy.empty())
        str_problem = std::string("The setting \"") + s_szUserFolderKey +
                      "\" that holds the copy of the measurement definitions is missing";
    else if (!CopyFactory(str_factory, str_copy))
        str_problem = "The copy " + str_copy + " of " + Named(str_factory, b_from_key) + " cannot be written";
    else
        str_problem.clear();
    if (!str_problem.empty())
        USysLog::Instance()->Error(kLogName, UStrLogItem("factory reset of the definitions refused: %s",
                                                         str_problem.c_str()));
    return str_problem.empty();
}
