#pragma once

// A host of fakes for the preset tests, over a temporary folder: the
// interface answers folders below it and numbers the test chooses, the
// packer, filter and factories only count their destruction. ScopedPresetHost
// registers them in UPresetConfig and puts the configuration back (empty)
// when it goes.

#include "SqliteFileTestSupport.h"
#include "UExamModeFilter.h"
#include "UPresetConfig.h"
#include "UPresetInit.h"
#include "UPresetInitFactory.h"
#include "UPresetInterface.h"
#include "UPresetNotify.h"
#include "UPresetFilePacker.h"
#include "UPresetServiceFactory.h"
#include "UPresetVersion.h"

#include <filesystem>
#include <string>
#include <vector>

// Counts the destructions of the fakes below.
struct PresetHostCounts
{
    int interfaces = 0;
    int packers = 0;
    int filters = 0;
    int initFactories = 0;
    int serviceFactories = 0;
};

class FakePresetInterface : public UPresetInterface
{
public:
    FakePresetInterface(std::string root, PresetHostCounts* counts) : m_strRoot(std::move(root)), m_pCounts(counts)
    {
        for (const char* sub : {"factory", "preset", "temp", "packer"})
            std::filesystem::create_directories(m_strRoot + "/" + sub);
    }
    ~FakePresetInterface() override
    {
        if (m_pCounts)
            ++m_pCounts->interfaces;
    }

    void GetFactoryPath(std::string& s) override { s = m_strRoot + "/factory"; }
    void GetPresetPath(std::string& s) override { s = m_strRoot + "/preset"; }
    void GetTempPath(std::string& s, bool) override { s = m_strRoot + "/temp"; }
    void GetPackerPath(std::string& s) override { s = m_strRoot + "/packer"; }
    void GetMachineType(std::string& s) override { s = m_strMachineType; }
    void GetFileSuffix(std::string& s) override { s = m_strSuffix; }
    void GetCurrentScene(std::string& s) override { s = m_strCurrentScene; }
    void GetDefaultScene(std::string& s) override { s = "Default"; }
    void GetAppFieldFile(std::string& s) override { s.clear(); }
    void GetStandardExamModeFile(std::string& s) override { s.clear(); }
    void GetImageParameterFile(std::string& s) override { s.clear(); }
    int GetFileType() override { return m_nFileType; }
    int GetLaw() override { return m_nLaw; }
    void GetUpdatePath(std::string& s) override { s = m_strRoot + "/update"; }
    bool LoadProbes(std::vector<UProbeDef>&) override { return true; }
    void GetModuleProbeIncrement(int n, std::vector<int>&, std::vector<int>&) override
    {
        m_vecAsked.push_back("module probes " + std::to_string(n));
    }
    void GetModuleExamModeIncrement(int n, std::vector<UGUID>&, std::vector<UGUID>&) override
    {
        m_vecAsked.push_back("module exam modes " + std::to_string(n));
    }
    bool GetVersionList(std::vector<UPresetVersion>& out) override
    {
        out = m_vecVersions;
        return !out.empty();
    }
    int GetMaxExamModePerProbe() override { return 8; }
    bool RestoreFactory(bool) override
    {
        ++m_nRestoreCalls;
        return m_bRestoreAnswer;
    }
    bool CopyPackage(const std::string& str_destination, const std::string& str_package) override
    {
        m_vecCopies.emplace_back(str_destination, str_package);
        return m_bCopyAnswer;
    }
    bool GetProbeIncrement(std::vector<UPresetService*>, std::vector<int>& added, std::vector<int>& removed) override
    {
        m_vecAsked.push_back("probes");
        added = m_vecProbesAdded;
        removed = m_vecProbesRemoved;
        return m_bProbeIncrement;
    }
    bool GetIPIncrement(std::vector<UPresetService*>, std::vector<UPresetIPTransferStruct>& added,
                        std::vector<UPresetIPTransferStruct>& removed) override
    {
        m_vecAsked.push_back("ips");
        added = m_vecIPsAdded;
        removed = m_vecIPsRemoved;
        return m_bIPIncrement;
    }

    std::string m_strRoot;
    std::string m_strSuffix = ".db";
    std::string m_strMachineType = "TestMachine";
    std::string m_strCurrentScene = "Default";
    int m_nFileType = 3;
    int m_nLaw = 0;
    bool m_bCopyAnswer = false;
    std::vector<std::pair<std::string, std::string>> m_vecCopies; // destination, package
    // Increments the host reports, and the order in which it was asked.
    bool m_bProbeIncrement = false;
    bool m_bIPIncrement = false;
    std::vector<int> m_vecProbesAdded;
    std::vector<int> m_vecProbesRemoved;
    std::vector<UPresetIPTransferStruct> m_vecIPsAdded;
    std::vector<UPresetIPTransferStruct> m_vecIPsRemoved;
    std::vector<std::string> m_vecAsked;
    bool m_bRestoreAnswer = false;
    int m_nRestoreCalls = 0;
    std::vector<UPresetVersion> m_vecVersions;

private:
    PresetHostCounts* m_pCounts;
};

// The real package file, counted when it goes.
class FakePresetPacker : public UPresetFilePacker
{
public:
    explicit FakePresetPacker(PresetHostCounts* counts) : m_pCounts(counts) {}
    ~FakePresetPacker() override { ++m_pCounts->packers; }

private:
    PresetHostCounts* m_pCounts;
};

class FakeExamModeFilter : public UExamModeFilter
{
public:
    explicit FakeExamModeFilter(PresetHostCounts* counts) : m_pCounts(counts) {}
    ~FakeExamModeFilter() override { ++m_pCounts->filters; }

    void PrepareFilter() override {}
    bool FilterExamModeProbe(const UExamMode2Probe&) override { return false; }
    bool FilterExamMode(const UExamModeDef&) override { return false; }
    bool FilterAppField(const UAppFieldDef&) override { return false; }
    void OnNoExamModeLeft() override {}

private:
    PresetHostCounts* m_pCounts;
};

class FakeServiceFactory : public UPresetServiceFactory
{
public:
    explicit FakeServiceFactory(PresetHostCounts* counts) : m_pCounts(counts) {}
    ~FakeServiceFactory() override { ++m_pCounts->serviceFactories; }
    void CreateServices(std::vector<UPresetService*>&, UObject*) override {}

private:
    PresetHostCounts* m_pCounts;
};

// Makes a plain initialiser over the service's session and notes the
// service ids it was asked for.
class FakeInitFactory : public UPresetInitFactory
{
public:
    explicit FakeInitFactory(PresetHostCounts* counts) : m_pCounts(counts) {}
    ~FakeInitFactory() override { ++m_pCounts->initFactories; }
    UPresetInit* CreateInit(int n_service_id, UDBSession* p_session) override
    {
        m_vecAsked.push_back(n_service_id);
        return new UPresetInit(p_session);
    }
    std::vector<int> m_vecAsked;

private:
    PresetHostCounts* m_pCounts;
};

// Records every progress report.
class RecordingNotify : public UPresetNotify
{
public:
    struct Report
    {
        double done;
        double total;
        void* data;
    };
    void Notify(double done, double total, void* data) override { m_Reports.push_back({done, total, data}); }
    // The progress reported in all: every report's share added up.
    double Done() const
    {
        double d_sum = 0;
        for (const Report& r : m_Reports)
            d_sum += r.done;
        return d_sum;
    }
    std::vector<Report> m_Reports;
};

// Registers a fake interface (over its own temporary folder, in memory: the
// preset writers sync every file they replace), packer and filter; the
// configuration is emptied again when it goes.
class ScopedPresetHost
{
public:
    ScopedPresetHost() : m_Folder(TempFolder::Place::Memory)
    {
        m_pInterface = new FakePresetInterface(m_Folder.Path(), nullptr);
        UPresetConfig* config = UPresetConfig::Instance();
        config->SetInterface(m_pInterface);
        config->SetPacker(new FakePresetPacker(&m_Counts));
        config->SetFilter(new FakeExamModeFilter(&m_Counts));
        m_pInitFactory = new FakeInitFactory(&m_Counts);
        config->SetInitFactory(m_pInitFactory);
    }
    ~ScopedPresetHost() { UPresetConfig::UnInstance(); }
    ScopedPresetHost(const ScopedPresetHost&) = delete;
    ScopedPresetHost& operator=(const ScopedPresetHost&) = delete;

    FakePresetInterface& Interface() { return *m_pInterface; }
    FakeInitFactory& InitFactory() { return *m_pInitFactory; }
    const std::string& Root() const { return m_Folder.Path(); }
    std::string File(const std::string& name) const { return m_Folder.File(name); }

private:
    TempFolder m_Folder;
    PresetHostCounts m_Counts;
    FakePresetInterface* m_pInterface;
    FakeInitFactory* m_pInitFactory;
};
