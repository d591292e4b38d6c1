/*
 * Keeps one line as an ordered map from column identifier to text, behind a pointer that both
 * constructors fill and no method resets, so it is dereferenced unchecked. GetContent and
 * GetFuncId look up with find, so asking for an absent column adds no entry to the map.
 */
#include "UCSVLineContent.h"

#include "UException.h"

#include <cstring>

namespace
{
constexpr int32_t kNoFunction = -10;
}

UCSVLineContent::UCSVLineContent() : m_pColumns(std::make_unique<std::map<UCSVSection, UString>>()) {}

UCSVLineContent::UCSVLineContent(const UCSVLineContent& other)
    : m_pColumns(std::make_unique<std::map<UCSVSection, UString>>(*other.m_pColumns))
{
}

UCSVLineContent& UCSVLineContent::operator=(const UCSVLineContent& other)
{
    if (this != &other)
        *m_pColumns = *other.m_pColumns;
    return *this;
}

UCSVLineContent::~UCSVLineContent() = default;

void UCSVLineContent::Insert(UCSVSection section, const UString& text)
{
    (*m_pColumns)[section] = text;
}

UString UCSVLineContent::GetContent(UCSVSection section) const
{
    const auto it = m_pColumns->find(section);
    return it == m_pColumns->end() ? UString("") : it->second;
}

int32_t UCSVLineContent::GetFuncId(const char* p_str) const
{
    ZUF_ASSERT(p_str);
    if (p_str == nullptr)
        return kNoFunction;
    const auto it = m_pColumns->find(static_cast<UCSVSection>(0));
    // An empty column counts as an absent one, so an empty `p_str` gives -10 too.
    if (it == m_pColumns->end() || it->second.IsEmpty())
        return kNoFunction;
    return std::strcmp(it->second.CStr(), p_str) == 0 ? 0 : kNoFunction;
}
