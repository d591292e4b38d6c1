/*
 * Holds lines in a vector behind a pointer that is set at construction and not replaced later.
 * PushBack stores a copy and At returns one, so changing a returned line leaves the stored line as
 * it was.
 */
#include "UCSVLineContents.h"

#include "UException.h"

UCSVLineContents::UCSVLineContents() : m_pLines(std::make_unique<std::vector<UCSVLineContent>>()) {}

UCSVLineContents::UCSVLineContents(const UCSVLineContents& other)
    : m_pLines(std::make_unique<std::vector<UCSVLineContent>>(*other.m_pLines))
{
}

UCSVLineContents& UCSVLineContents::operator=(const UCSVLineContents& other)
{
    if (this != &other)
        *m_pLines = *other.m_pLines;
    return *this;
}

UCSVLineContents::~UCSVLineContents() = default;

uint32_t UCSVLineContents::Size() const
{
    return static_cast<uint32_t>(m_pLines->size());
}

UCSVLineContent UCSVLineContents::At(uint32_t index) const
{
    // While there are no lines, index 0 is already out of range.
    ZUF_ASSERT(index < Size());
    if (index >= Size())
        return UCSVLineContent();
    return (*m_pLines)[index];
}

void UCSVLineContents::PushBack(const UCSVLineContent& line)
{
    m_pLines->push_back(line);
}
