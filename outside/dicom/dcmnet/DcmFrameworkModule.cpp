/*
 * Keeps the framework's settings and its two lifecycle flags behind one mutex. Setters and getters
 * copy values in and out under the lock, so a caller never holds a reference into the object.
 * Initialize makes the working folders under the temporary folder and must come before Start,
 * which refuses otherwise. Stop clears both flags, so a restart needs Initialize again.
 */
#include "DcmFrameworkModule.h"

#include <filesystem>

namespace
{
// Null becomes an empty string, because building a std::string from a null pointer is undefined.
std::string TextOf(const char* text)
{
    return text == nullptr ? std::string() : std::string(text);
}
} // namespace

void DcmFrameworkModule::SetMacAddress(const char* mac)
{
    std::lock_guard<std::mutex> lock(m_Lock);
    m_strMac = TextOf(mac);
}

void DcmFrameworkModule::SetProductName(const char* name)
{
    std::lock_guard<std::mutex> lock(m_Lock);
    m_strProduct = TextOf(name);
}

void DcmFrameworkModule::SetMaxImageBytes(int bytes)
{
    std::lock_guard<std::mutex> lock(m_Lock);
    m_nMaxImageBytes = bytes;
}

void DcmFrameworkModule::SetOptions(int options)
{
    std::lock_guard<std::mutex> lock(m_Lock);
    m_nOptions = options;
}

void DcmFrameworkModule::SetTempFolder(const char* folder)
{
    std::lock_guard<std::mutex> lock(m_Lock);
    m_strTempFolder = TextOf(folder);
    // The size check keeps a lone root: "/tmp//" becomes "/tmp", and "//" becomes "/".
    while (m_strTempFolder.size() > 1 && m_strTempFolder.back() == '/')
        m_strTempFolder.pop_back();
}

void DcmFrameworkModule::SetLogLevel(int level)
{
    std::lock_guard<std::mutex> lock(m_Lock);
    m_nLogLevel = level;
}

bool DcmFrameworkModule::Initialize()
{
    std::lock_guard<std::mutex> lock(m_Lock);
    std::string first, second;
    WorkFoldersLocked(first, second);
    bool made = true;
    for (const std::string& folder : {first, second})
    {
        std::error_code error;
        // create_directories also returns false for a folder that already exists, so only a set
        // error counts as a failure. Without a temporary folder both names are empty and nothing
        // is made.
        if (!folder.empty() && !std::filesystem::create_directories(folder, error) && error)
            made = false;
    }
    m_bInitialized = true;
    return made;
}

bool DcmFrameworkModule::Start()
{
    std::lock_guard<std::mutex> lock(m_Lock);
    if (!m_bInitialized)
        return false;
    m_bRunning = true;
    return true;
}

bool DcmFrameworkModule::IsRunning() const
{
    std::lock_guard<std::mutex> lock(m_Lock);
    return m_bRunning;
}

void DcmFrameworkModule::Stop()
{
    std::lock_guard<std::mutex> lock(m_Lock);
    m_bRunning = false;
    m_bInitialized = false;
}

void DcmFrameworkModule::GetWorkFolders(std::string& first, std::string& second) const
{
    std::lock_guard<std::mutex> lock(m_Lock);
    WorkFoldersLocked(first, second);
}

// The caller holds m_Lock: the mutex is not recursive, so taking it here again would deadlock
// Initialize and GetWorkFolders.
void DcmFrameworkModule::WorkFoldersLocked(std::string& first, std::string& second) const
{
    first.clear();
    second.clear();
    if (m_strTempFolder.empty())
        return;
    // The root already ends in a slash: "/" gives "/DcmFrameworkWork", "/tmp" gives
    // "/tmp/DcmFrameworkWork".
    const std::string base = m_strTempFolder == "/" ? std::string("/") : m_strTempFolder + "/";
    first = base + kFirstWorkFolder;
    second = base + kSecondWorkFolder;
}

std::string DcmFrameworkModule::GetMacAddress() const
{
    std::lock_guard<std::mutex> lock(m_Lock);
    return m_strMac;
}

std::string DcmFrameworkModule::GetProductName() const
{
    std::lock_guard<std::mutex> lock(m_Lock);
    return m_strProduct;
}

int DcmFrameworkModule::GetMaxImageBytes() const
{
    std::lock_guard<std::mutex> lock(m_Lock);
    return m_nMaxImageBytes;
}

int DcmFrameworkModule::GetOptions() const
{
    std::lock_guard<std::mutex> lock(m_Lock);
    return m_nOptions;
}

std::string DcmFrameworkModule::GetTempFolder() const
{
    std::lock_guard<std::mutex> lock(m_Lock);
    return m_strTempFolder;
}

int DcmFrameworkModule::GetLogLevel() const
{
    std::lock_guard<std::mutex> lock(m_Lock);
    return m_nLogLevel;
}
