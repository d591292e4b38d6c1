#pragma once

#include "ZufBaseExport.h"

#include <cstddef>
#include <cstdint>

// How the controller reaches the filter driver's control device: open it,
// send one request (a control code and its input, no output), close it.
// The POSIX transport sends each request as an ioctl whose argument points
// at the input; tests install a fake.
class ZUF_BASE_EXPORT UFsFilterTransport
{
public:
    virtual ~UFsFilterTransport() = default;
    // A handle (0 or more), or -1.
    virtual int Open(const char* path) = 0;
    virtual bool Send(int device, uint32_t code, const void* input, size_t inputSize) = 0;
    virtual void Close(int device) = 0;
};

// The control channel to an optional file-system filter driver outside the
// system: switch the filter on or off, register a folder, register this
// process or another one by name. No such driver ships for this platform;
// where its control device (the setting "FsFilterControlDevice" of the base
// configuration, by default /dev/sflt_smpl_cdo_syb) cannot be opened, every
// operation answers false.
//
// One controller per process, made by Instance and used from one thread.
class ZUF_BASE_EXPORT UFsFilterController
{
public:
    // The control codes: device type 0x22, buffered, any access, functions
    // 0x800 to 0x803.
    static constexpr uint32_t kEnableFilter = 0x222000;
    static constexpr uint32_t kRegisterFolder = 0x222004;
    static constexpr uint32_t kRegisterProcess = 0x222008;
    static constexpr uint32_t kRegisterProcessByName = 0x22200C;

    static UFsFilterController* Instance();
    // Opens the device unless it is open already.
    UFsFilterController();
    // Closes the device (shared by every controller) and, for the instance,
    // forgets it.
    ~UFsFilterController();

    // A 4-byte input: 1 on, 0 off.
    bool EnableFilter(bool enable);
    // The path as UTF-16LE with its terminator (2 bytes a unit), converted
    // from the process code page.
    bool RegisterFolder(const char* folder);
    // No input.
    bool RegisterProcess();
    bool RegisterProcessByName(const char* processName);

    // For test programs: the transport later openings use (null puts back
    // the POSIX one; the caller keeps ownership), and a way back to no
    // instance and a closed device.
    static void SetTransportForTesting(UFsFilterTransport* transport);
    static void ResetForTesting();

    UFsFilterController(const UFsFilterController&) = delete;
    UFsFilterController& operator=(const UFsFilterController&) = delete;

private:
    bool Send(uint32_t code, const void* input, size_t inputSize);
    bool SendText(uint32_t code, const char* text);

    static int s_Device;
    static UFsFilterController* s_Instance;
};
