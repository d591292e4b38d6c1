#include "UCtrlSaveSpec.h"

#include "UException.h"

UCtrlSaveSpec::UCtrlSaveSpec(int x, int y, int width, int height)
    : m_nX(x), m_nY(y), m_nWidth(width), m_nHeight(height)
{
}

UCtrlSaveSpec::UCtrlSaveSpec(const UCtrlSaveSpec& other)
    : m_bHasDelete(other.m_bHasDelete), m_nX(other.m_nX), m_nY(other.m_nY), m_nWidth(other.m_nWidth),
      m_nHeight(other.m_nHeight)
{
}

UCtrlSaveSpec& UCtrlSaveSpec::operator=(const UCtrlSaveSpec& other) = default;

UCtrlSaveSpec::~UCtrlSaveSpec() = default;

UCtrlSaveSpec* UCtrlSaveSpec::Clone() const
{
    return new UCtrlSaveSpec(*this);
}

void UCtrlSaveSpec::SetSearchPath(const char*)
{
    ZUF_ASSERT(false);
}

void UCtrlSaveSpec::AppendPath(const char* element)
{
    ZUF_ASSERT(element);
    if (element != nullptr)
        m_SearchPath.emplace_back(element);
}

bool UCtrlSaveSpec::IsPathEqual(const UCtrlSaveSpec& other) const
{
    return m_SearchPath == other.m_SearchPath;
}

std::string UCtrlSaveSpec::GetId() const
{
    return "NO_ID";
}

void UCtrlSaveSpec::SetId(const char*)
{
}
