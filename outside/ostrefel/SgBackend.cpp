/*
 * Finds optical drives through sysfs and runs SCSI commands on them with the SG_IO ioctl. Rescan
 * rebuilds the device map, keyed by host << 16 | target, and the two counts and Execute work from
 * that map, so they reflect the latest scan. A drive's node is opened at the first command that
 * must go to the kernel. Its descriptor and last sense bytes then stay in the map entry until the
 * next Rescan or the destructor calls Close.
 */
#include "SgBackend.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>

namespace
{
constexpr uint32_t kTimeoutMs = 60000;
constexpr uint8_t kSenseLength = 32;
constexpr uint8_t kPeripheralTypeMmc = 5;
// The driver-status bit that only says sense data was fetched.
constexpr unsigned kDriverSense = 0x08;
} // namespace

SgBackend::SgBackend()
{
    Rescan();
}

SgBackend::~SgBackend()
{
    Close();
}

void SgBackend::Close()
{
    for (auto& [id, device] : m_Devices)
    {
        if (device.fd >= 0)
            ::close(device.fd);
    }
    m_Devices.clear();
}

bool SgBackend::ParseScsiAddress(const std::string& text, uint32_t& host, uint32_t& target)
{
    unsigned long parts[4] = {};
    const char* p = text.c_str();
    for (int i = 0; i < 4; ++i)
    {
        char* end = nullptr;
        if (*p < '0' || *p > '9')
            return false;
        // The digit test above is needed because strtoul would also take leading blanks and signs.
        // The 0xFFFF limit keeps host and target within their 16-bit halves of the map key.
        // "3:0:2:0" gives host 3 and target 2; channel and LUN are checked but not returned.
        parts[i] = std::strtoul(p, &end, 10);
        if (parts[i] > 0xFFFF || (i < 3 && *end != ':') || (i == 3 && *end != '\0'))
            return false;
        p = end + 1;
    }
    host = static_cast<uint32_t>(parts[0]);
    target = static_cast<uint32_t>(parts[2]);
    return true;
}

bool SgBackend::Rescan()
{
    // Closing first means a failed opendir leaves an empty map, not stale drives with open
    // descriptors.
    Close();
    const std::string classDir = "/sys/class/scsi_generic";
    DIR* dir = ::opendir(classDir.c_str());
    if (dir == nullptr)
        return false;
    while (const dirent* entry = ::readdir(dir))
    {
        const std::string name = entry->d_name;
        if (name.rfind("sg", 0) != 0)
            continue;
        int type = -1;
        std::ifstream(classDir + "/" + name + "/device/type") >> type;
        if (type != kPeripheralTypeMmc)
            continue;
        char resolved[PATH_MAX];
        // The "device" entry is a symbolic link, and the last component of the path it resolves to
        // is the address to parse.
        if (::realpath((classDir + "/" + name + "/device").c_str(), resolved) == nullptr)
            continue;
        const std::string link = resolved;
        uint32_t host = 0;
        uint32_t target = 0;
        if (!ParseScsiAddress(link.substr(link.rfind('/') + 1), host, target))
            continue;
        Device device;
        device.path = "/dev/" + name;
        m_Devices[host << 16 | (target & 0xFFFF)] = std::move(device);
    }
    ::closedir(dir);
    return true;
}

uint32_t SgBackend::AdapterCount()
{
    // The map is ordered, so its last key holds the highest host number. Drives on hosts 0 and 3
    // give 4: the hosts between count as adapters with no targets.
    return m_Devices.empty() ? 0 : (m_Devices.rbegin()->first >> 16) + 1;
}

uint8_t SgBackend::TargetCount(uint8_t adapter)
{
    uint32_t count = 0;
    for (const auto& [id, device] : m_Devices)
    {
        if ((id >> 16) == adapter)
            count = std::max(count, (id & 0xFFFF) + 1);
    }
    // The cap matters because 256 would wrap to 0 in the 8-bit result.
    return static_cast<uint8_t>(std::min<uint32_t>(count, 255));
}

sg_io_hdr_t SgBackend::BuildRequest(const DeviceCommand& command, uint8_t* sense, uint8_t senseLength,
                                    uint32_t timeoutMs)
{
    sg_io_hdr_t request{};
    request.interface_id = 'S';
    request.cmdp = const_cast<uint8_t*>(command.cdb);
    request.cmd_len = static_cast<unsigned char>(command.cdbLength);
    if (command.dataLength == 0 || command.data == nullptr)
        request.dxfer_direction = SG_DXFER_NONE;
    else
        request.dxfer_direction = command.direction == 0 ? SG_DXFER_TO_DEV : SG_DXFER_FROM_DEV;
    request.dxferp = request.dxfer_direction == SG_DXFER_NONE ? nullptr : command.data;
    request.dxfer_len = request.dxfer_direction == SG_DXFER_NONE ? 0 : command.dataLength;
    request.sbp = sense;
    request.mx_sb_len = senseLength;
    request.timeout = timeoutMs;
    return request;
}

DeviceOutcome SgBackend::ReadOutcome(const sg_io_hdr_t& request)
{
    DeviceOutcome outcome;
    outcome.delivered = request.host_status == 0 && (request.driver_status & ~kDriverSense) == 0;
    outcome.status = request.status;
    // The subtraction is signed so that a residue above the request goes negative and is reported
    // as 0 bytes, not as a huge count.
    const int moved = static_cast<int>(request.dxfer_len) - request.resid;
    outcome.transferred = moved > 0 ? static_cast<uint32_t>(moved) : 0;
    return outcome;
}

DeviceOutcome SgBackend::Execute(uint32_t deviceId, const DeviceCommand& command)
{
    const auto found = m_Devices.find(deviceId);
    if (found == m_Devices.end() || command.cdb == nullptr || command.cdbLength == 0)
        return DeviceOutcome{};
    Device& device = found->second;

    // Kept sense data is handed out once and then dropped. With none kept, REQUEST SENSE goes to
    // the drive like another command.
    if (command.cdb[0] == 0x03 && !device.sense.empty() && command.direction == 1)
    {
        const uint32_t count = std::min<uint32_t>(command.dataLength, static_cast<uint32_t>(device.sense.size()));
        if (count != 0)
            std::memcpy(command.data, device.sense.data(), count);
        device.sense.clear();
        return DeviceOutcome{true, 0, count};
    }

    if (device.fd < 0)
        device.fd = ::open(device.path.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
    // A failed open leaves fd at -1, so the next command tries again.
    if (device.fd < 0)
        return DeviceOutcome{};
    uint8_t sense[kSenseLength] = {};
    sg_io_hdr_t request = BuildRequest(command, sense, kSenseLength, kTimeoutMs);
    if (::ioctl(device.fd, SG_IO, &request) != 0)
        return DeviceOutcome{};
    const DeviceOutcome outcome = ReadOutcome(request);
    // Each completed ioctl replaces the kept sense data. When the kernel wrote none, sb_len_wr is
    // 0 and older sense is cleared.
    device.sense.assign(sense, sense + std::min<uint32_t>(request.sb_len_wr, kSenseLength));
    return outcome;
}
