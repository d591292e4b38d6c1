#pragma once

#include "DicomExport.h"

#include <string>

// The library's framework module: the device's identity and the working set-up
// of the library, given once by the program at start. It keeps what it is
// given. Initialising makes its two working folders, which are sub-folders of
// the temporary folder and never that folder itself (the program keeps its
// own temporary copies there).
class DICOM_EXPORT IDcmFrameworkModule
{
public:
    virtual ~IDcmFrameworkModule();

    // The device's MAC address as text (18 decimal digits); null clears it.
    virtual void SetMacAddress(const char* mac) = 0;
    // The product name; null clears it.
    virtual void SetProductName(const char* name) = 0;
    // The largest image the program hands over, in bytes.
    virtual void SetMaxImageBytes(int bytes) = 0;
    // Option bits (0: none).
    virtual void SetOptions(int options) = 0;
    // The temporary folder; null or empty: none (no working folders).
    virtual void SetTempFolder(const char* folder) = 0;
    virtual void SetLogLevel(int level) = 0;

    // Prepares the working folders; false when one cannot be made.
    virtual bool Initialize() = 0;
    // False before Initialize.
    virtual bool Start() = 0;
    virtual bool IsRunning() const = 0;
    virtual void Stop() = 0;
    // The two working folders (empty without a temporary folder).
    virtual void GetWorkFolders(std::string& first, std::string& second) const = 0;

    // What the module was given.
    virtual std::string GetMacAddress() const = 0;
    virtual std::string GetProductName() const = 0;
    virtual int GetMaxImageBytes() const = 0;
    virtual int GetOptions() const = 0;
    virtual std::string GetTempFolder() const = 0;
    virtual int GetLogLevel() const = 0;

protected:
    IDcmFrameworkModule() = default;
};
