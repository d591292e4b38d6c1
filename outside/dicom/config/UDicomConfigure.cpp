/*
 * Holds one shared set of DICOM settings, merged from the settings file, the caller's arguments
 * and built-in defaults. setDicomConfigure chooses the path, has DcmSettingsReader read it, fills
 * a configuration of its own, stores it under the lock and then passes the log folder on. The
 * getters take the same lock and return copies, so a caller's configuration stays consistent while
 * another thread sets a new one. Until the first setDicomConfigure they give the constructor's
 * defaults.
 */
#include "UDicomConfigure.h"

#include "DcmSettingsReader.h"
#include "UDcmAppLog.h"

#include <dlfcn.h>

#include <cstdlib>

namespace
{
constexpr const char* kDefaultAETitle = "ANY-SCP";
constexpr int kDefaultPort = 104;

// Its address lies inside this library, which is what lets dladdr name the library's file.
void AnchorOfThisLibrary() {}
} // namespace

UDicomConfigure::UDicomConfigure() : m_strWLCharset(kDefaultResultCharset), m_strQRCharset(kDefaultResultCharset)
{
    m_LocalConfig.strAETitle = kDefaultAETitle;
    m_LocalConfig.nPort = kDefaultPort;
    m_LocalConfig.nMaxPDU = kDefaultMaxPDU;
    m_LocalConfig.nTimeout = kDefaultTimeout;
    m_LocalConfig.nMaxAssociations = kDefaultMaxAssociations;
}

UDicomConfigure* UDicomConfigure::GetInstance()
{
    // Built on the first call; the language makes that initialisation safe between threads.
    static UDicomConfigure instance;
    return &instance;
}

std::string UDicomConfigure::DefaultSettingsPath()
{
    Dl_info info{};
    if (dladdr(reinterpret_cast<void*>(&AnchorOfThisLibrary), &info) == 0 || info.dli_fname == nullptr)
        return kSettingsFileName;
    const std::string file(info.dli_fname);
    const size_t slash = file.rfind('/');
    if (slash == std::string::npos)
        return kSettingsFileName;
    // The slash is kept: "/opt/a/lib.so" gives "/opt/a/dicom.ini". The bare name returned above is
    // relative to the working directory.
    return file.substr(0, slash + 1) + kSettingsFileName;
}

bool UDicomConfigure::setDicomConfigure(const char* appName, int port, bool flag, int secondPort)
{
    const char* named = std::getenv(kSettingsVariable);
    const std::string path = (named != nullptr && named[0] != '\0') ? std::string(named) : DefaultSettingsPath();
    DcmSettings settings;
    const bool read = DcmSettingsReader::ReadFile(path.c_str(), settings);

    // After a failed read no bHas flag is set, so the same fallbacks serve a missing file and a
    // missing key.
    DcmFrmDataStruct::DcmLocalConfig config;
    if (settings.bHasAETitle)
        config.strAETitle = settings.strAETitle;
    else if (appName != nullptr && appName[0] != '\0')
        config.strAETitle = std::string(appName).substr(0, 16);
    else
        config.strAETitle = kDefaultAETitle;
    // With no port in the file, 11112 is taken as given, while 0 or 70000 becomes 104.
    config.nPort = settings.bHasPort ? settings.nPort : (port >= 1 && port <= 65535 ? port : kDefaultPort);
    config.nMaxPDU = settings.bHasMaxPDU ? settings.nMaxPDU : kDefaultMaxPDU;
    config.nTimeout = settings.bHasTimeout ? settings.nTimeout : kDefaultTimeout;
    config.nMaxAssociations = settings.bHasMaxAssociations ? settings.nMaxAssociations : kDefaultMaxAssociations;

    {
        // The file is read and merged before locking, so getters wait only for these assignments
        // and never see a mix of old and new.
        std::lock_guard<std::mutex> lock(m_Lock);
        m_LocalConfig = config;
        m_strSettingsPath = path;
        m_bFlag = flag;
        m_nSecondPort = secondPort;
    }
    // Called once m_Lock is released, so the log's code does not run under it.
    UDcmAppLog::GetInstance()->SetLogFolder(settings.bHasLogFolder ? settings.strLogFolder : std::string());
    return read;
}

DcmFrmDataStruct::DcmLocalConfig UDicomConfigure::GetLocalConfig() const
{
    std::lock_guard<std::mutex> lock(m_Lock);
    return m_LocalConfig;
}

std::string UDicomConfigure::GetWLQueryResultCharset() const
{
    std::lock_guard<std::mutex> lock(m_Lock);
    return m_strWLCharset;
}

std::string UDicomConfigure::GetQRQueryResultCharset() const
{
    std::lock_guard<std::mutex> lock(m_Lock);
    return m_strQRCharset;
}

std::string UDicomConfigure::GetSettingsPath() const
{
    std::lock_guard<std::mutex> lock(m_Lock);
    return m_strSettingsPath;
}

bool UDicomConfigure::GetFlag() const
{
    std::lock_guard<std::mutex> lock(m_Lock);
    return m_bFlag;
}

int UDicomConfigure::GetSecondPort() const
{
    std::lock_guard<std::mutex> lock(m_Lock);
    return m_nSecondPort;
}
