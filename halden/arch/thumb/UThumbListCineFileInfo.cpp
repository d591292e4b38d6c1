/*
 * Plain accessors for one list entry, with no check of the path and no look at the disk; the state
 * setter is private, so outside the friend life manager the state changes through SetFileName or
 * assignment.
 */
#include "UThumbListCineFileInfo.h"

#include <utility>

UThumbListCineFileInfo::UThumbListCineFileInfo() = default;

UThumbListCineFileInfo::UThumbListCineFileInfo(const UThumbListCineFileInfo& other) = default;

UThumbListCineFileInfo& UThumbListCineFileInfo::operator=(const UThumbListCineFileInfo& other) = default;

UThumbListCineFileInfo::~UThumbListCineFileInfo() = default;

void UThumbListCineFileInfo::SetFileName(std::string name, ThumbListGeneratorStateFlags state, bool needRegenerate)
{
    m_fileName = std::move(name);
    m_state = state;
    m_needRegenerate = needRegenerate;
}

std::string UThumbListCineFileInfo::GetFileName() const
{
    // A copy, so the name stays valid after the entry is erased from the list.
    return m_fileName;
}

ThumbListGeneratorStateFlags UThumbListCineFileInfo::GetFileGeneratorState() const
{
    return m_state;
}

void UThumbListCineFileInfo::SetNeedReGenerator(bool needRegenerate)
{
    m_needRegenerate = needRegenerate;
}

bool UThumbListCineFileInfo::GetNeedReGenerator() const
{
    return m_needRegenerate;
}

void UThumbListCineFileInfo::SetFileGeneratorState(ThumbListGeneratorStateFlags state)
{
    m_state = state;
}
