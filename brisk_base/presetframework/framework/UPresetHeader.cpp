/*
 * Builds and compares package headers held as one fixed block of bytes. Texts enter and leave the
 * block through two bounded helpers, so a field without a terminator is never read past its end.
 * The constructors all end in the one that clears the block, stamps size and version and settles
 * the law; the subclasses differ just in the type and title they pass.
 */
#include "UPresetHeader.h"

#include "UPresetConfig.h"
#include "UPresetInterface.h"

#include <algorithm>
#include <cstring>

namespace
{
std::string FieldText(const char* p_field)
{
    // A null result means all 32 bytes are in use, and the text is then the whole field.
    const char* p_end = static_cast<const char*>(std::memchr(p_field, 0, UPresetHeaderData::s_nTextLen));
    return std::string(p_field, p_end != nullptr ? p_end : p_field + UPresetHeaderData::s_nTextLen);
}

void SetField(char* p_field, const std::string& str_text)
{
    // "abc" is stored as 3 bytes and 29 zeros; a 40-byte text keeps its first 32 and leaves no
    // zero, which FieldText allows for.
    const size_t n = std::min<size_t>(str_text.size(), UPresetHeaderData::s_nTextLen);
    std::memset(p_field, 0, UPresetHeaderData::s_nTextLen);
    std::memcpy(p_field, str_text.data(), n);
}
} // namespace

UPresetHeader::UPresetHeader() : UPresetHeader(TYPE_UNSPECIFIED, std::string(), -1)
{
}

UPresetHeader::UPresetHeader(int n_type, const std::string& str_title, int n_law)
{
    std::memset(&m_data, 0, sizeof(m_data));
    // This is the 1081-byte block in the file, not the 1072 bytes of m_data, so it is no length
    // for copying the struct.
    m_data.nSize = s_nBlockSize;
    m_data.nVersion = s_nVersion;
    m_data.nType = n_type;
    m_data.nLaw = n_law < 0 ? HostLaw() : n_law;
    SetTitle(str_title);
}

UPresetHeader::~UPresetHeader() = default;

int UPresetHeader::HostLaw()
{
    UPresetInterface* p_interface = UPresetConfig::Instance()->GetInterface();
    return p_interface != nullptr ? p_interface->GetLaw() : 0;
}

std::string UPresetHeader::GetTitle() const
{
    return FieldText(m_data.szTitle);
}

void UPresetHeader::SetTitle(const std::string& str_title)
{
    SetField(m_data.szTitle, str_title);
}

std::vector<std::string> UPresetHeader::GetRegionList() const
{
    std::vector<std::string> vec_names;
    for (const auto& slot : m_data.szRegions)
    {
        if (slot[0] == '\0')
            break;
        vec_names.push_back(FieldText(slot));
    }
    return vec_names;
}

void UPresetHeader::SetRegionList(std::vector<std::string> vec_names)
{
    const size_t n = std::min<size_t>(vec_names.size(), UPresetHeaderData::s_nRegionSlots);
    // An empty name ends the list for GetRegionList: "A", "", "C" reads back as "A" alone.
    for (size_t i = 0; i < n; ++i)
        SetField(m_data.szRegions[i], vec_names[i]);
}

void UPresetHeader::SetData(const UPresetHeaderData& data)
{
    m_data.nSize = data.nSize;
    m_data.nVersion = data.nVersion;
    m_data.nType = data.nType;
    m_data.nLaw = data.nLaw;
    SetTitle(FieldText(data.szTitle));
    std::vector<std::string> vec_names;
    for (const auto& slot : data.szRegions)
    {
        if (slot[0] == '\0')
            break;
        vec_names.push_back(FieldText(slot));
    }
    SetRegionList(std::move(vec_names));
}

bool UPresetHeader::operator==(const UPresetHeader& other) const
{
    // Titles are compared as texts, so bytes after the first zero do not count.
    return m_data.nSize == other.m_data.nSize && m_data.nVersion == other.m_data.nVersion &&
           m_data.nType == other.m_data.nType && GetTitle() == other.GetTitle();
}

UPresetAllHeader::UPresetAllHeader() : UPresetHeader(TYPE_ALL, "$All$", -1)
{
}

UPresetAllHeader::UPresetAllHeader(int n_law) : UPresetHeader(TYPE_ALL, "$All$", n_law)
{
}

UPresetModuleHeader::UPresetModuleHeader(const std::string& str_title) : UPresetHeader(TYPE_MODULE, str_title, -1)
{
}

UPresetRegionHeader::UPresetRegionHeader() : UPresetHeader(TYPE_REGION, std::string(), -1)
{
}

UPresetRegionHeader::UPresetRegionHeader(const std::string& str_title) : UPresetHeader(TYPE_REGION, str_title, -1)
{
}

UPresetExamModeHeader::UPresetExamModeHeader() : UPresetHeader(TYPE_EXAM_MODE, "$ExamMode$", -1)
{
}

UPresetProbeHeader::UPresetProbeHeader() : UPresetHeader(TYPE_PROBE, "$Probe$", -1)
{
}

UPresetSceneHeader::UPresetSceneHeader() : UPresetHeader(TYPE_SCENE, "$Scene$", -1)
{
}
