#pragma once

#include "BriskBaseExport.h"

class UPresetObject;
class USystemDBService;

// The handle through which the rest of the system reads and writes system
// values by tag, usually made on the stack for one call. It asks the preset
// service manager for the system service once, when it is made, and
// forwards to it; without that service every operation answers false.
class BRISK_BASE_EXPORT USystemPresetProvider
{
public:
    USystemPresetProvider();
    USystemPresetProvider(const USystemPresetProvider& other) = default;
    USystemPresetProvider& operator=(const USystemPresetProvider& other) = default;
    virtual ~USystemPresetProvider();

    // The caller's variable and the address of its byte size (4 for an
    // int); a bool read into an int leaves the flag in the low byte.
    bool GetValueByTag(int n_tag, void* p_buffer, unsigned* p_size);
    bool SaveValueByTag(int n_tag, const void* p_data, unsigned n_size, bool b_transaction);
    bool GetPresetObject(UPresetObject* p_object);
    bool SetPresetObject(UPresetObject* p_object);
    // Restores the listed tags from the factory database and reads them
    // into the caller's variables.
    bool LoadFactory(UPresetObject* p_object);

    // The system service's transfer mode (16 without a service).
    int GetMode() const;
    void SetMode(int n_mode);

private:
    USystemDBService* m_pService = nullptr; // not owned
};
