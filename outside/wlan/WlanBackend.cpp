#include "WlanBackend.h"

#include "WpaSupplicantBackend.h"

#include <dirent.h>
#include <sys/stat.h>

namespace wlan
{
namespace
{
constexpr const char* kControlFolder = "/run/wpa_supplicant";
constexpr const char* kProfileFolder = "/var/lib/zuf/wlan";

void DecodeEntities(std::string& text)
{
    static const struct
    {
        const char* entity;
        char c;
    } entities[] = {{"&lt;", '<'}, {"&gt;", '>'}, {"&quot;", '"'}, {"&apos;", '\''}, {"&amp;", '&'}};
    std::string out;
    for (size_t i = 0; i < text.size();)
    {
        bool decoded = false;
        if (text[i] == '&')
            for (const auto& e : entities)
                if (text.compare(i, std::char_traits<char>::length(e.entity), e.entity) == 0)
                {
                    out += e.c;
                    i += std::char_traits<char>::length(e.entity);
                    decoded = true;
                    break;
                }
        if (!decoded)
            out += text[i++];
    }
    text.swap(out);
}
} // namespace

uint32_t NullBackend::ListInterfaces(std::vector<Interface>& interfaces)
{
    interfaces.clear();
    return kServiceNotActive;
}

bool ElementText(const std::string& xml, const std::string& tag, std::string& text)
{
    const std::string open = "<" + tag + ">";
    const std::string close = "</" + tag + ">";
    const size_t begin = xml.find(open);
    if (begin == std::string::npos)
        return false;
    const size_t end = xml.find(close, begin + open.size());
    if (end == std::string::npos)
        return false;
    text = xml.substr(begin + open.size(), end - begin - open.size());
    DecodeEntities(text);
    return true;
}

std::unique_ptr<Backend> MakeSystemBackend()
{
    if (DIR* folder = ::opendir(kControlFolder))
    {
        bool found = false;
        while (const dirent* entry = ::readdir(folder))
        {
            struct stat info;
            const std::string path = std::string(kControlFolder) + "/" + entry->d_name;
            if (::stat(path.c_str(), &info) == 0 && S_ISSOCK(info.st_mode))
                found = true;
        }
        ::closedir(folder);
        if (found)
            return std::make_unique<WpaSupplicantBackend>(kControlFolder, kProfileFolder);
    }
    return std::make_unique<NullBackend>();
}
} // namespace wlan
