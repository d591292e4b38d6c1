#pragma once

#include "BriskBaseExport.h"
#include "UObject.h"

class UPresetServiceManager;

// The object (id 1856) through which the host creates and starts the preset
// service manager; preset messages to the manager work once Initialize ran.
class BRISK_BASE_EXPORT UPresetAppBase : public UObject
{
public:
    static constexpr int s_nObjectId = 1856;

    explicit UPresetAppBase(UObject* p_parent);
    ~UPresetAppBase() override;
    UPresetAppBase(const UPresetAppBase&) = delete;
    UPresetAppBase& operator=(const UPresetAppBase&) = delete;

    // Replaces any earlier manager by a new one and answers its start-up;
    // a manager whose start-up failed stays in place.
    bool Initialize();
    void ReleaseServiceManager();
    // Starts the exam-mode service again; nothing without a manager.
    void ResetService();
    UPresetServiceManager* GetServiceManager() const { return m_pManager; }

private:
    UPresetServiceManager* m_pManager = nullptr;
};
