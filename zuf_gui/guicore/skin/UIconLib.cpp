/*
 * Finds pictures by name and keeps them as owned images in a cache. A lookup tries the cache, then
 * the name as a path, then the icon folders, then the compiled-in data, and stores what it finds
 * under the name asked for, so later calls return the same pointer. Misses are not stored and are
 * searched for again each time. The error picture is a cache entry too, which m_pErrorIcon only
 * borrows. Init deletes the cached images, so pointers handed out before it must no longer be
 * used.
 */
#include "UIconLib.h"

#include "UBuiltInIcons.h"
#include "UDIB.h"
#include "UException.h"
#include "UIconParser.h"
#include "UImage.h"
#include "UIniReader.h"
#include "UPathTool.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace
{
// What UPathTool::IsFileOrDir answers.
constexpr int kNoSuchPath = 0;
constexpr int kFolder = 1;

// Header of an encoded compiled-in picture: format, width, height.
constexpr int kEncodedHeaderBytes = 3;
constexpr unsigned char kFormat8Bit = 0;
constexpr unsigned char kFormat32Bit = 1;

const char kErrorIconName[] = "IconNotFound";
} // namespace

UIconLib* UIconLib::Instance()
{
    static UIconLib instance;
    return &instance;
}

UIconLib::UIconLib() : m_pErrorIcon(nullptr), m_bBuiltInAdded(false), m_strSuffix(".png")
{
}

UIconLib::~UIconLib()
{
    ClearSysIcon();
}

void UIconLib::AddIconFilesDir(const UString& folder)
{
    m_IconDirs.insert(folder);
}

const UImage* UIconLib::LoadIcon(const UString& name, bool nullWhenMissing)
{
    // An empty name gives null even when the caller would accept the error picture.
    if (name.IsEmpty())
        return nullptr;
    if (const UImage* image = FindIcon(name))
        return image;
    CreatDefaultErrorIcon();
    return nullWhenMissing ? nullptr : m_pErrorIcon;
}

const UImage* UIconLib::LoadIconExt(const UString& name, bool nullWhenMissing)
{
    return LoadIcon(name, nullWhenMissing);
}

bool UIconLib::ValidImage(const UImage* image)
{
    // Without this call m_pErrorIcon could still be null, and an error picture loaded by its own
    // name would pass as valid.
    CreatDefaultErrorIcon();
    return image != nullptr && image != m_pErrorIcon;
}

bool UIconLib::GetMaskColor(const UString& name, unsigned& colour)
{
    if (name.IsEmpty())
        return false;
    auto it = m_MaskColors.find(name);
    if (it == m_MaskColors.end())
        return false;
    colour = it->second;
    return true;
}

void UIconLib::AddHistoruIconData(const UString& name, const unsigned char* data)
{
    if (name.IsEmpty() || data == nullptr)
        return;
    // Only the pointer is kept, so the data must stay alive while it is registered. A name already
    // in the cache keeps its old image.
    m_BuiltInData[name] = data;
}

void UIconLib::SetIconType(const UString& file_type)
{
    // The dot must come first because FindIconFile appends the suffix directly to the name.
    const bool valid = !file_type.IsEmpty() && 0 == file_type.Find(".");
    ZUF_ASSERT(!file_type.IsEmpty() && 0 == file_type.Find("."));
    if (valid)
        m_strSuffix = file_type;
}

void UIconLib::Init()
{
    ClearSysIcon();
    m_BuiltInData.clear();
    m_MaskColors.clear();
    m_IconDirs.clear();
    // The error picture was deleted with the cache; a pointer left set would be returned dangling
    // by the next failed lookup.
    m_pErrorIcon = nullptr;
    m_bBuiltInAdded = false;
}

void UIconLib::ResetForTesting()
{
    Init();
    // Init leaves the suffix alone, so it is put back here.
    m_strSuffix = UString(".png");
}

const UImage* UIconLib::FindIcon(const UString& name)
{
    if (name.IsEmpty())
        return nullptr;
    auto cached = m_IconCache.find(name);
    if (cached != m_IconCache.end())
        return cached->second;

    // Files come before the compiled-in data, so a skin can replace a built-in picture.
    if (const UImage* image = FindIconFile(name))
    {
        InsertIcon(name, image);
        return image;
    }

    if (!m_bBuiltInAdded)
        AddZufHistoryIconData();
    auto builtIn = m_BuiltInData.find(name);
    if (builtIn == m_BuiltInData.end())
        return nullptr;
    // Data with a bad header gives null, which InsertIcon ignores.
    const UImage* image = GenerateImageFromData(builtIn->second);
    InsertIcon(name, image);
    return image;
}

const UImage* UIconLib::FindIconFile(const UString& name)
{
    // A name that is itself a path is taken as it is; a file there that
    // does not decode does not send the search on to the icon folders.
    const int kind = UPathTool::IsFileOrDir(name.CStr());
    // For a folder "icons/a" and the suffix ".png" this reads "icons/a.png", and the icon folders
    // are not searched.
    if (kind == kFolder)
        return UIconParser::ParseIcon((name + m_strSuffix).CStr());
    if (kind != kNoSuchPath)
        return UIconParser::ParseIcon(name.CStr());

    // The first folder whose file gives an image wins; a null result moves on to the next. Folder
    // "skin", name "ok" and suffix ".png" make "skin/ok.png".
    for (int i = 0; i < m_IconDirs.size(); ++i)
    {
        const std::string path = std::string(m_IconDirs[i]) + "/" + name.CStr() + m_strSuffix.CStr();
        if (const UImage* image = UIconParser::ParseIcon(path.c_str()))
            return image;
    }
    return nullptr;
}

void UIconLib::InsertIcon(const UString& name, const UImage* image)
{
    if (name.IsEmpty() || image == nullptr)
        return;
    auto it = m_IconCache.find(name);
    if (it != m_IconCache.end())
    {
        // The cache owns its images, so a replaced one is freed, but putting the same pointer back
        // must not free it.
        if (it->second != image)
            delete it->second;
        it->second = image;
        return;
    }
    m_IconCache.emplace(name, image);
}

void UIconLib::ClearSysIcon()
{
    for (auto& entry : m_IconCache)
        delete entry.second;
    m_IconCache.clear();
}

void UIconLib::CreatDefaultErrorIcon()
{
    if (m_pErrorIcon != nullptr)
        return;
    // A skin may bring its own error picture as IconNotFound in an icon
    // folder; the compiled-in one serves otherwise.
    const UImage* image = FindIcon(kErrorIconName);
    // The search above uses FindIcon because LoadIcon would call this method again on a miss.
    if (image == nullptr)
    {
        image = GenerateImageFromData(IconNotFound);
        InsertIcon(kErrorIconName, image);
    }
    m_pErrorIcon = image;
}

const UImage* UIconLib::GenerateImageFromData(const unsigned char* data)
{
    if (data == nullptr)
        return nullptr;
    const unsigned char format = data[0];
    // One byte per side limits a picture to 255 x 255. The array's length is not passed in, so the
    // header must match the pixels behind it: 30 x 30 at 32 bits needs 3 + 3600 bytes.
    const int width = data[1];
    const int height = data[2];
    if ((format != kFormat8Bit && format != kFormat32Bit) || width == 0 || height == 0)
        return nullptr;
    UDIB dib;
    dib.Reset(width, height, format == kFormat32Bit ? 32 : 8, data + kEncodedHeaderBytes);
    // The 32-bit pictures carry straight alpha: their edges blend into what
    // lies below.
    if (format == kFormat32Bit)
        dib.EnableTransparent(true);
    // The caller takes ownership; both callers hand the image to the cache.
    return new UImage(dib);
}

void UIconLib::AddZufHistoryIconData()
{
    // A picture an application added under the same name before stays.
    m_BuiltInData.emplace(UString("Dialog_Icon_Warning"), Dialog_Icon_Warning);
    m_BuiltInData.emplace(UString("Dialog_Icon_Waiting"), Dialog_Icon_Waiting);
    m_BuiltInData.emplace(UString("Dialog_Icon_Confirm"), Dialog_Icon_Confirm);
    m_BuiltInData.emplace(UString("Dialog_Icon_Error"), Dialog_Icon_Error);
    m_BuiltInData.emplace(UString("Dialog_Icon_Volume_Pro"), Dialog_Icon_Volume_Pro);
    m_bBuiltInAdded = true;
}

void UIconLib::LoadMaskColorInfo(const UStringArray& files)
{
    for (int i = 0; i < files.size(); ++i)
    {
        UIniReader reader;
        // A file that does not load is skipped and the others are still read.
        if (!reader.LoadIniFile(files[i]))
            continue;
        const UStringArray names = reader.GetAllValue().GetKeySet();
        for (int k = 0; k < names.size(); ++k)
        {
            std::string text;
            reader.GetAllValue().GetValue(names[k], text);
            // Values are read into 255 characters and a terminator; a longer
            // one is reported and cut.
            char value[256] = {};
            // Up to 256 bytes are copied so that the last one reveals an overlong text: 255
            // characters leave it 0, while 256 fill it and trigger the report before the cut.
            std::memcpy(value, text.data(), std::min(text.size(), sizeof(value)));
            ZUF_ASSERT_MSG(!value[255], names[k]);
            value[255] = '\0';
            // A name found in several files ends with the value from the last of them.
            m_MaskColors[UString(names[k])] = static_cast<unsigned>(reader.StringToInt(value));
        }
    }
}
