#include "UImageToPPT.h"

#include "DoTrans.h"
#include "UFileFind.h"
#include "UString.h"
#include "UStringArray.h"

#include <cstring>
#include <string>
#include <strings.h>

namespace
{
constexpr uint8_t kAttrVolume = 0x08;
constexpr uint8_t kAttrFolder = 0x10;
// Extensions longer than this never match.
constexpr size_t kMaxExtension = 4;

// The text after the name's last "." (empty without one). The search's own
// extension field keeps only four characters, so the name is read again:
// "x.jpegs" must not pass for "x.jpeg".
std::string ExtensionOf(const char* name)
{
    const char* dot = std::strrchr(name, '.');
    return dot != nullptr ? std::string(dot + 1) : std::string();
}
} // namespace

void UImageToPPT::CollectPictures(const char* folder, const char* extension, UStringArray& pictures)
{
    if (folder == nullptr)
        return;
    const std::string base(folder);
    UFileFind find;
    FS_NODE_DATA node{};
    if (!find.GetFirst((base + "*.*").c_str(), node))
        return;
    const bool wanted = extension != nullptr && extension[0] != '\0';
    do
    {
        if ((node.attributes & (kAttrFolder | kAttrVolume)) != 0 || node.name[0] == '\0' || !wanted)
            continue;
        const std::string ext = ExtensionOf(node.name);
        if (ext.size() <= kMaxExtension && ::strcasecmp(ext.c_str(), extension) == 0)
            pictures.insert(UString((base + node.name).c_str()));
    } while (find.GetNext(node));
    find.GetDone();
}

bool UImageToPPT::GeneratePPT(const UStringArray& pictures, const char* presentationPath, int top, int left)
{
    UPPTExportRequest request;
    request.pictures = pictures;
    request.presentationPath = UString(presentationPath != nullptr ? presentationPath : "");
    return DoTrans(&request, top, left) == 0;
}

bool UImageToPPT::GeneratePPT(const char* folder, const char* presentationPath, const char* extension, int top,
                              int left)
{
    UStringArray pictures;
    CollectPictures(folder, extension, pictures);
    return GeneratePPT(pictures, presentationPath, top, left);
}
