#pragma once

// The adapter descriptions that the network configuration file lists as 4G
// modems and as USB-to-LAN adapters. Read once, on first use.

#include "ZufBaseExport.h"

#include <string>
#include <vector>

class ZUF_BASE_EXPORT UNetConfigFile
{
public:
    static UNetConfigFile* Instance();

    bool Is4GNetWork(const char* description) const;
    bool IsUsbToLan(const char* description) const;
    void Get4GConfig(std::vector<std::string>& list) const { list = m_list4G; }
    void GetOtherConfig(std::vector<std::string>& list) const { list = m_listUsbToLan; }
    // The folder of the file: network set-up scripts are run only from there.
    const std::string& Folder() const { return m_folder; }

    // Reads `path` in place of the configured file (null: the configured
    // one again on next use).
    static void ResetForTesting(const char* path = nullptr);

    UNetConfigFile(const UNetConfigFile&) = delete;
    UNetConfigFile& operator=(const UNetConfigFile&) = delete;

private:
    explicit UNetConfigFile(const char* path);

    std::vector<std::string> m_list4G;
    std::vector<std::string> m_listUsbToLan;
    std::string m_folder;
};
