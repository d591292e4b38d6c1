/*
 * Holds the framework's settings and its initialized and running state, all guarded by one mutex.
 * The working folder paths are not stored but built from the temporary folder at each request, so
 * a later SetTempFolder changes what GetWorkFolders returns, while the folders themselves are made
 * only by Initialize.
 */
#pragma once

#include "IDcmFrameworkModule.h"

#include <mutex>
#include <string>

// The library's framework module. Its working folders are
// "<temporary folder>/DcmFrameworkWork" and "<temporary folder>/DcmFrameworkCache".
class DcmFrameworkModule : public IDcmFrameworkModule
{
public:
    static constexpr const char* kFirstWorkFolder = "DcmFrameworkWork";
    static constexpr const char* kSecondWorkFolder = "DcmFrameworkCache";

    void SetMacAddress(const char* mac) override;
    void SetProductName(const char* name) override;
    void SetMaxImageBytes(int bytes) override;
    void SetOptions(int options) override;
    void SetTempFolder(const char* folder) override;
    void SetLogLevel(int level) override;

    bool Initialize() override;
    bool Start() override;
    bool IsRunning() const override;
    void Stop() override;
    void GetWorkFolders(std::string& first, std::string& second) const override;

    std::string GetMacAddress() const override;
    std::string GetProductName() const override;
    int GetMaxImageBytes() const override;
    int GetOptions() const override;
    std::string GetTempFolder() const override;
    int GetLogLevel() const override;

private:
    // Call with m_Lock held; both names come back empty while no temporary folder is set.
    void WorkFoldersLocked(std::string& first, std::string& second) const;

    // Mutable so that the const getters can lock it.
    mutable std::mutex m_Lock;
    std::string m_strMac;
    std::string m_strProduct;
    int m_nMaxImageBytes = 0;
    int m_nOptions = 0;
    std::string m_strTempFolder;
    int m_nLogLevel = 0;
    // Start requires this flag; Stop clears it together with m_bRunning.
    bool m_bInitialized = false;
    bool m_bRunning = false;
};
