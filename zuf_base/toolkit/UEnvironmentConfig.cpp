/*
 * Forwards binding, lookups and reloads to the one parser it owns, and works out the built-in
 * macros itself. setMacro takes the override folder or else the library's, reads the settings file
 * below it and passes the finished table on. The parser uses that table only while loading a file,
 * so setMacro must run before the first lookup or be followed by Reload for its values to show.
 */
#include "UEnvironmentConfig.h"

#include "UEnvironmentConfigParser.h"
#include "UIniProfile_Std.h"

#include <climits>
#include <cstdlib>
#include <dlfcn.h>
#include <map>
#include <mutex>
#include <optional>
#include <string>

namespace
{
// A static inside the function is made on first use, so the lock also works for calls made while
// other static objects are still being set up.
std::mutex& OverrideLock()
{
    static std::mutex lock;
    return lock;
}

std::optional<std::string>& OverrideDir()
{
    static std::optional<std::string> dir;
    return dir;
}

// The folder of the shared library that holds this code (not the program's):
// the loaded file's path without its last separator and what follows.
std::string LibraryFolder()
{
    Dl_info info{};
    if (::dladdr(reinterpret_cast<void*>(&LibraryFolder), &info) == 0 || info.dli_fname == nullptr)
        return std::string();
    // Symbolic links are resolved to reach the real file's folder; if that fails, the loader's own
    // path is used. "/opt/x/lib/a.so" gives "/opt/x/lib".
    std::string path = info.dli_fname;
    char resolved[PATH_MAX];
    if (::realpath(info.dli_fname, resolved) != nullptr)
        path = resolved;
    size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(0, slash);
}

std::string BaseDir()
{
    {
        std::lock_guard<std::mutex> guard(OverrideLock());
        // The optional keeps "no override" apart from an override that is an empty text.
        if (OverrideDir())
            return *OverrideDir();
    }
    return LibraryFolder();
}

bool Present(const char* value)
{
    return value != nullptr && value[0] != '\0';
}
} // namespace

UEnvironmentConfig* UEnvironmentConfig::GetInstance()
{
    // Never deleted, so code that runs while the process is ending can still use it.
    static UEnvironmentConfig* instance = new UEnvironmentConfig;
    return instance;
}

UEnvironmentConfig::UEnvironmentConfig() : m_pParser(new UEnvironmentConfigParser)
{
}

UEnvironmentConfig::~UEnvironmentConfig()
{
    delete m_pParser;
}

void UEnvironmentConfig::BindProfileFile(const char* path)
{
    m_pParser->BindProfileFile(path);
}

bool UEnvironmentConfig::Reload()
{
    return m_pParser->Reload();
}

void UEnvironmentConfig::setMacro()
{
    const std::string dir = BaseDir();
    const std::string userData = dir + "/UserData";
    std::map<std::string, std::string> table;
    table["BaseDir"] = dir + "/data";

    std::string patientDir = userData;
    std::string tempDir = userData + "/temporary";
    UIniProfile_Std settings;
    std::string settingsPath = userData + "/Setting/Basic/Basic_Setting.ini";
    if (settings.LoadFile(settingsPath.c_str(), true))
    {
        // An entry with an empty value keeps the default set above.
        if (const char* v = settings.GetValue("General", "PatientDBPath"); Present(v))
            patientDir = v;
        if (const char* v = settings.GetValue("General", "TempFilePath"); Present(v))
            tempDir = v;
        if (const char* v = settings.GetValue("General", "Language"); Present(v))
            table["NLS"] = v;
    }
    table["PatientDataDir"] = patientDir;
    table["BaseTempDir"] = tempDir;
    table["UserBaseDir"] = userData;
    table["LogDir"] = userData + "/Log";
    // The whole table is replaced, so an NLS entry from an earlier call disappears when the
    // settings no longer name a language.
    m_pParser->setMacro(std::move(table));
}

const char* UEnvironmentConfig::GetLocation(const char* key, bool flag)
{
    return m_pParser->GetLocation(key, flag);
}

int UEnvironmentConfig::GetKeyValue(const char* key)
{
    return m_pParser->GetKeyValue(key, -1);
}

void UEnvironmentConfig::EnumSectionKeys(const char* section, UStringArray& keys)
{
    m_pParser->EnumSectionKeys(section, keys);
}

void UEnvironmentConfig::EnumSectionKeys(const char* section, UStringArray& keys, UStringArray& values)
{
    m_pParser->EnumSectionKeys(section, keys, values);
}

void UEnvironmentConfig::ResetForTesting()
{
    delete m_pParser;
    m_pParser = new UEnvironmentConfigParser;
}

void UEnvironmentConfig::OverrideBaseDirForTesting(const char* dir)
{
    std::lock_guard<std::mutex> guard(OverrideLock());
    if (dir == nullptr)
        OverrideDir().reset();
    else
        OverrideDir() = std::string(dir);
}
