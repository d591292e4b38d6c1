#include "USegmentImageConfig.h"

#include "UException.h"
#include "UIniProfile.h"
#include "UPathTool.h"
#include "UString.h"
#include "UStringArray.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>

bool USegmentImageConfig::ReadInt(const UIniProfile* profile, const char* section, const char* key, int& value)
{
    const char* text = profile != nullptr ? profile->GetValue(section, key) : nullptr;
    if (text == nullptr || *text == '\0')
    {
        ZUF_ASSERT(false);
        return false;
    }
    const long long parsed = std::strtoll(text, nullptr, 10);
    value = parsed > INT_MAX ? INT_MAX : parsed < INT_MIN ? INT_MIN : static_cast<int>(parsed);
    return true;
}

bool USegmentImageConfig::ReadColor(const UIniProfile* profile, const char* section, const char* key, unsigned& value)
{
    const char* text = profile != nullptr ? profile->GetValue(section, key) : nullptr;
    if (text == nullptr || *text == '\0')
    {
        ZUF_ASSERT(false);
        return false;
    }
    // strtoull in base 16 takes the optional "0x" prefix itself.
    value = static_cast<unsigned>(std::strtoull(text, nullptr, 16) & 0xFFFFFFFFull);
    return true;
}

bool USegmentImageConfig::ReadHead(const char* cfg_file, const char* section, UIniProfile& profile,
                                   std::string& image_file, int& segment_num, unsigned& init_color)
{
    if (cfg_file == nullptr || std::strlen(cfg_file) > kMaxPath)
    {
        UException::Assert("strlen(cfg_file) <= UMAXPATH && NULL != cfg_file", "", __FILE__, __LINE__);
        return false;
    }
    UString folder;
    const bool has_folder = UPathTool::GetDirFromPath(UString(cfg_file), folder);
    if (!profile.LoadFile(cfg_file))
        return false;
    const char* name = profile.GetValue(section, "IMAGE_FILENAME");
    if (name == nullptr || *name == '\0')
        return false;
    image_file = has_folder ? JoinPath(folder.CStr(), name) : std::string(name);

    segment_num = 0;
    if (!ReadInt(&profile, section, "SEGMENT_NUM", segment_num))
        segment_num = 0;
    ZUF_ASSERT(0 != segment_num);
    // Every segment has at least its id key, so a count beyond the keys of
    // the section names segments that are not there.
    UStringArray keys;
    profile.EnumSectionKeys(section, keys);
    segment_num = std::clamp(segment_num, 0, static_cast<int>(keys.size()));

    init_color = 0;
    ReadColor(&profile, section, "INIT_COLOR", init_color);
    return true;
}

std::string USegmentImageConfig::JoinPath(const std::string& folder, const std::string& name)
{
    const char sep = !folder.empty() && folder[0] == '/' ? '/' : '\\';
    if (!folder.empty() && folder.back() == sep)
        return folder + name;
    return folder + sep + name;
}
