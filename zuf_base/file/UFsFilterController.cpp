#include "UFsFilterController.h"

#include "UEnvironmentConfigParser.h"
#include "UGlobalCharsetCodec.h"
#include "UZufBaseConfigManager.h"

#include <cstring>
#include <fcntl.h>
#include <sys/ioctl.h>
#include <unistd.h>
#include <vector>

namespace
{
constexpr const char* kDefaultDevice = "/dev/sflt_smpl_cdo_syb";

class PosixTransport : public UFsFilterTransport
{
public:
    int Open(const char* path) override { return ::open(path, O_RDWR | O_CLOEXEC); }
    bool Send(int device, uint32_t code, const void* input, size_t) override
    {
        // The driver learns the input's size from its form: 4 bytes, or
        // UTF-16 up to its terminator.
        return ::ioctl(device, static_cast<unsigned long>(code), input) != -1;
    }
    void Close(int device) override { ::close(device); }
};

PosixTransport gPosixTransport;
UFsFilterTransport* gTransport = &gPosixTransport;
} // namespace

int UFsFilterController::s_Device = -1;
UFsFilterController* UFsFilterController::s_Instance = nullptr;

UFsFilterController* UFsFilterController::Instance()
{
    if (s_Instance == nullptr)
        s_Instance = new UFsFilterController;
    return s_Instance;
}

UFsFilterController::UFsFilterController()
{
    if (s_Device >= 0)
        return;
    const char* configured = UZufBaseConfigManager::GetEnvironmentConfig()->GetLocation("FsFilterControlDevice", true);
    const char* path = configured != nullptr && configured[0] != '\0' ? configured : kDefaultDevice;
    const int device = gTransport->Open(path);
    s_Device = device >= 0 ? device : -1;
}

UFsFilterController::~UFsFilterController()
{
    if (s_Device >= 0)
        gTransport->Close(s_Device);
    s_Device = -1;
    // Another controller made by hand leaves the instance alone (it would
    // leak otherwise); the device is shared and closed all the same.
    if (s_Instance == this)
        s_Instance = nullptr;
}

bool UFsFilterController::Send(uint32_t code, const void* input, size_t inputSize)
{
    return s_Device >= 0 && gTransport->Send(s_Device, code, input, inputSize);
}

bool UFsFilterController::SendText(uint32_t code, const char* text)
{
    if (text == nullptr || s_Device < 0)
        return false;
    const int length = static_cast<int>(std::strlen(text));
    // A byte of any code page gives at most one UTF-16 unit (a four-byte
    // UTF-8 character two), and the terminator one more.
    std::vector<char> utf16(2 * static_cast<size_t>(length) + 2, '\0');
    if (length > 0 && !UGlobalCharsetCodec::Instance()->ConvertCurrentTo("UTF-16LE", utf16.data(),
                                                                         static_cast<int>(utf16.size()), text, length))
        return false;
    size_t units = 0;
    while (2 * units + 1 < utf16.size() && (utf16[2 * units] != '\0' || utf16[2 * units + 1] != '\0'))
        ++units;
    return Send(code, utf16.data(), 2 * units + 2);
}

bool UFsFilterController::EnableFilter(bool enable)
{
    const uint32_t on = enable ? 1 : 0;
    return Send(kEnableFilter, &on, sizeof on);
}

bool UFsFilterController::RegisterFolder(const char* folder)
{
    return SendText(kRegisterFolder, folder);
}

bool UFsFilterController::RegisterProcess()
{
    return Send(kRegisterProcess, nullptr, 0);
}

bool UFsFilterController::RegisterProcessByName(const char* processName)
{
    return SendText(kRegisterProcessByName, processName);
}

void UFsFilterController::SetTransportForTesting(UFsFilterTransport* transport)
{
    gTransport = transport != nullptr ? transport : &gPosixTransport;
}

void UFsFilterController::ResetForTesting()
{
    delete s_Instance;
    s_Instance = nullptr;
    if (s_Device >= 0)
        gTransport->Close(s_Device);
    s_Device = -1;
}
