#pragma once

#include "BriskBaseExport.h"

class UExamModeFilter;
class UPresetInitFactory;
class UPresetInterface;
class UPresetPacker;
class UPresetServiceFactory;

// The process-wide holder of what the host program supplies to the preset
// framework. It owns every registered object: registering another object
// deletes the one held before, registering the same one again keeps it.
//
// A getter whose slot is still empty reports an assertion and answers null;
// every caller then fails its operation instead of using the missing object.
// The holder is made on the main task thread before any other thread can
// use presets, so it takes no lock.
class BRISK_BASE_EXPORT UPresetConfig
{
public:
    static UPresetConfig* Instance();
    // Deletes the holder with everything registered in it; the next
    // Instance() starts empty. Tests use it to put the process back.
    static void UnInstance();

    void SetInitFactory(UPresetInitFactory* p_factory);
    void SetServiceFactory(UPresetServiceFactory* p_factory);
    void SetPacker(UPresetPacker* p_packer);
    void SetInterface(UPresetInterface* p_interface);
    void SetFilter(UExamModeFilter* p_filter);

    UPresetInitFactory* GetInitFactory() const;
    UPresetServiceFactory* GetServiceFactory() const;
    UPresetPacker* GetPacker() const;
    UPresetInterface* GetInterface() const;
    UExamModeFilter* GetFilter() const;

    UPresetConfig(const UPresetConfig&) = delete;
    UPresetConfig& operator=(const UPresetConfig&) = delete;

private:
    UPresetConfig() = default;
    ~UPresetConfig();

    static UPresetConfig* m_pInstance;

    UPresetInitFactory* m_pInitFactory = nullptr;
    UPresetServiceFactory* m_pServiceFactory = nullptr;
    UPresetPacker* m_pPacker = nullptr;
    UPresetInterface* m_pInterface = nullptr;
    UExamModeFilter* m_pFilter = nullptr;
};
