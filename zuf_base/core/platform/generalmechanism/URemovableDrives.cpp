/*
 * Finds where removable disks are mounted by joining two sources: the disks' "removable" flags and
 * the mount table. MountPoints first gathers the disk names, then matches each mounted device
 * against them with BelongsTo and decodes the mount point with Unescape.
 */
#include "URemovableDrives.h"

#include <cctype>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace
{
bool IsOctal(char c)
{
    return c >= '0' && c <= '7';
}

// The mount table writes blanks, tabs, newlines and backslashes in octal.
std::string Unescape(const std::string& field)
{
    std::string out;
    for (size_t i = 0; i < field.size(); ++i)
    {
        // "USB\040KEY" becomes "USB KEY": octal 040 is 32, a blank. A backslash without three
        // octal digits after it is copied as it is.
        if (field[i] == '\\' && i + 3 < field.size() && IsOctal(field[i + 1]) && IsOctal(field[i + 2]) &&
            IsOctal(field[i + 3]))
        {
            out += static_cast<char>(std::stoi(field.substr(i + 1, 3), nullptr, 8));
            i += 3;
        }
        else
            out += field[i];
    }
    return out;
}

// "sdb", "sdb1", "mmcblk0p1" belong to the disk "sdb" or "mmcblk0".
bool BelongsTo(const std::string& device, const std::string& disk)
{
    if (device.compare(0, disk.size(), disk) != 0)
        return false;
    std::string rest = device.substr(disk.size());
    // The "p" separates a partition number only after a disk name ending in a digit: "mmcblk0p1"
    // leaves "1" and matches, while "sdab" leaves "b" against "sda" and does not.
    if (!rest.empty() && rest[0] == 'p' && std::isdigit(static_cast<unsigned char>(disk.back())))
        rest.erase(0, 1);
    for (char c : rest)
        if (!std::isdigit(static_cast<unsigned char>(c)))
            return false;
    return true;
}
} // namespace

std::vector<std::string> URemovableDrives::MountPoints(const std::string& sysBlock, const std::string& mounts)
{
    std::vector<std::string> disks;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(sysBlock, ec))
    {
        std::ifstream flag(entry.path() / "removable");
        int removable = 0;
        // A missing or unreadable flag file fails the extraction and counts as not removable.
        if (flag >> removable && removable == 1)
            disks.push_back(entry.path().filename().string());
    }
    std::vector<std::string> points;
    if (disks.empty())
        return points;
    std::ifstream table(mounts);
    for (std::string line; std::getline(table, line);)
    {
        std::istringstream fields(line);
        std::string device;
        std::string point;
        if (!(fields >> device >> point) || device.rfind("/dev/", 0) != 0)
            continue;
        const std::string name = device.substr(5);
        for (const auto& disk : disks)
            if (BelongsTo(name, disk))
            {
                // Decoding waits until the line is split, since a decoded blank would cut the
                // mount point in two.
                points.push_back(Unescape(point));
                break;
            }
    }
    return points;
}
