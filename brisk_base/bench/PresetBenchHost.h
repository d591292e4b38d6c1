/*
 * Gives a preset service fixed answers to what it asks of its host, and a factory for its
 * initialiser. The path getters build on one root string passed at construction, which derived
 * hosts can read to name further files. Nothing here creates a folder or a file, so a benchmark
 * has to lay out the root before it starts a service.
 */
#pragma once

// The host the preset benchmarks start their services under: every path
// below one temporary root, no probes, versions, increments or restore. A
// benchmark overrides what its service reads beyond that.

#include "UPresetInit.h"
#include "UPresetInitFactory.h"
#include "UPresetInterface.h"
#include "UPresetVersion.h"

#include <string>
#include <utility>
#include <vector>

namespace preset_bench
{
class BenchHost : public UPresetInterface
{
public:
    explicit BenchHost(std::string root) : m_strRoot(std::move(root)) {}
    void GetFactoryPath(std::string& s) override { s = m_strRoot + "/factory"; }
    void GetPresetPath(std::string& s) override { s = m_strRoot + "/preset"; }
    void GetTempPath(std::string& s, bool) override { s = m_strRoot + "/temp"; }
    void GetPackerPath(std::string& s) override { s = m_strRoot; }
    void GetMachineType(std::string& s) override { s = "Bench"; }
    // ExamModeServiceBench.cpp spells this suffix out in the path of its raw read, so the two must
    // change together.
    void GetFileSuffix(std::string& s) override { s = ".db"; }
    void GetCurrentScene(std::string& s) override { s = "Default"; }
    void GetDefaultScene(std::string& s) override { s = "Default"; }
    // Clearing the string, rather than leaving it alone, keeps a name from an earlier call from
    // being taken as the answer.
    void GetAppFieldFile(std::string& s) override { s.clear(); }
    void GetStandardExamModeFile(std::string& s) override { s.clear(); }
    void GetImageParameterFile(std::string& s) override { s.clear(); }
    int GetFileType() override { return 3; }
    int GetLaw() override { return 0; }
    void GetUpdatePath(std::string& s) override { s = m_strRoot; }
    // Reports success and leaves the list as it was passed, so an empty list stays empty without
    // counting as a failed load.
    bool LoadProbes(std::vector<UProbeDef>&) override { return true; }
    void GetModuleProbeIncrement(int, std::vector<int>&, std::vector<int>&) override {}
    void GetModuleExamModeIncrement(int, std::vector<UGUID>&, std::vector<UGUID>&) override {}
    bool GetVersionList(std::vector<UPresetVersion>&) override { return false; }
    int GetMaxExamModePerProbe() override { return 8; }
    bool RestoreFactory(bool) override { return false; }
    bool CopyPackage(const std::string&, const std::string&) override { return false; }
    bool GetProbeIncrement(std::vector<UPresetService*>, std::vector<int>&, std::vector<int>&) override
    {
        return false;
    }
    bool GetIPIncrement(std::vector<UPresetService*>, std::vector<UPresetIPTransferStruct>&,
                        std::vector<UPresetIPTransferStruct>&) override
    {
        return false;
    }

protected:
    std::string m_strRoot;
};

// Plain preset initialisation: no factory rows beyond the definitions.
class BenchInitFactory : public UPresetInitFactory
{
public:
    // Each call makes a new object and keeps no pointer to it, so its lifetime is in the hands of
    // the caller.
    UPresetInit* CreateInit(int, UDBSession* p_session) override { return new UPresetInit(p_session); }
};
} // namespace preset_bench
