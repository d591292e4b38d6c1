#include "UImgUiInfoLib.h"

#include "UException.h"
#include "UIniReader.h"
#include "UStrStrMap.h"
#include "UStringArray.h"

#include <cstdint>
#include <string>

namespace
{
constexpr int kFieldCount = 8;
// The longest value read; the rest of a longer one is ignored.
constexpr size_t kMaxValueLength = 255;

void Report(const char* condition, const char* name)
{
    UException::Assert(condition, name, __FILE__, __LINE__);
}

// The eight numbers of a value. A field the value lacks, or an empty one,
// reads as 0.
void ParseFields(UIniReader& reader, const char* name, const std::string& value, int (&fields)[kFieldCount])
{
    size_t start = 0;
    bool ended = false;
    for (int i = 0; i < kFieldCount; ++i)
    {
        fields[i] = 0;
        std::string sub_str;
        if (!ended)
        {
            const size_t pos = i + 1 < kFieldCount ? value.find('-', start) : std::string::npos;
            if (pos == std::string::npos)
            {
                // The first four fields are the valid area: each must be
                // followed by another field.
                if (i < 4)
                    Report("pos!=string::npos", name);
                sub_str = value.substr(start);
                ended = true;
            }
            else
            {
                sub_str = value.substr(start, pos - start);
                start = pos + 1;
            }
        }
        if (sub_str.empty())
        {
            Report("!sub_str.empty()", name);
            continue;
        }
        fields[i] = reader.StringToInt(sub_str.c_str());
    }
}

ImgUiInfo InfoFromFields(const int (&fields)[kFieldCount])
{
    ImgUiInfo info;
    info.mImgValidStartPosi = UPoint(static_cast<int16_t>(fields[0]), static_cast<int16_t>(fields[1]));
    info.mImgValidEndPosi = UPoint(static_cast<int16_t>(fields[2]), static_cast<int16_t>(fields[3]));
    info.mLeftWidth = fields[4];
    info.mRightWidth = fields[5];
    info.mTopHeight = fields[6];
    info.mBottomHeight = fields[7];
    info.mImgWidth = info.mImgValidEndPosi.GetX();
    info.mImgHeight = info.mImgValidEndPosi.GetY();
    return info;
}
} // namespace

UImgUiInfoLib* UImgUiInfoLib::s_pInstance = nullptr;

UImgUiInfoLib::UImgUiInfoLib() = default;

UImgUiInfoLib::~UImgUiInfoLib() = default;

UImgUiInfoLib* UImgUiInfoLib::Instance()
{
    if (s_pInstance == nullptr)
        s_pInstance = new UImgUiInfoLib;
    return s_pInstance;
}

void UImgUiInfoLib::Release()
{
    if (s_pInstance == nullptr)
        return;
    s_pInstance->Clear();
    delete s_pInstance;
    s_pInstance = nullptr;
}

void UImgUiInfoLib::Clear()
{
    m_Infos.clear();
}

void UImgUiInfoLib::AddImgUiInfoFile(const char* path)
{
    if (path == nullptr)
        return;
    UIniReader reader;
    if (!reader.LoadIniFile(path))
        return;
    const UStringArray names = reader.GetAllValue().GetKeySet();
    for (int k = 0; k < names.size(); ++k)
    {
        std::string value;
        reader.GetAllValue().GetValue(names[k], value);
        if (value.size() > kMaxValueLength)
            value.resize(kMaxValueLength);
        int fields[kFieldCount];
        ParseFields(reader, names[k], value, fields);
        InsertImgUiInfo(names[k], InfoFromFields(fields));
    }
}

bool UImgUiInfoLib::InsertImgUiInfo(const char* name, const ImgUiInfo& info)
{
    if (name == nullptr)
        return false;
    m_Infos[name] = info;
    return true;
}

bool UImgUiInfoLib::GetImgUiInfo(const char* name, ImgUiInfo& info)
{
    if (name == nullptr || name[0] == '\0')
        return false;
    const auto found = m_Infos.find(name);
    if (found == m_Infos.end())
        return false;
    info = found->second;
    return true;
}
