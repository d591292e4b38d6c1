#pragma once

#include "BriskBaseExport.h"

class UPresetNotify;

// The progress value that long preset operations carry and copy freely. One
// percentage scale is shared by several modules: every reported amount is
// divided by the module count, so the target can add up what all modules
// report against one total.
class BRISK_BASE_EXPORT UPresetNotifier
{
public:
    // The target is not owned and must outlive the operation.
    explicit UPresetNotifier(UPresetNotify* p_target = nullptr, unsigned n_modules = 1);

    // 0 counts as 1.
    void SetModuleNum(unsigned n_modules);
    int GetModuleNum() const { return static_cast<int>(m_nModules); }

    void operator()(double d_done, double d_total, void* p_user_data);
    // Reports 100 of 100.
    void Complete();

private:
    UPresetNotify* m_pTarget;
    unsigned m_nModules;
};
