/*
 * Keeps one entry's caption and icon name as malloc copies. The constructor, both setters and
 * Clone all get their strings through Duplicate, and the setters and destructor release them with
 * free.
 */
#include "UComboBoxData.h"

#include <cstdlib>
#include <cstring>

namespace
{
// A heap copy, or null for null.
char* Duplicate(const char* text)
{
    if (text == nullptr)
    {
        return nullptr;
    }
    // The extra byte takes the terminator along: "abc" needs 4.
    const size_t n = std::strlen(text) + 1;
    char* copy = static_cast<char*>(std::malloc(n));
    if (copy != nullptr)
    {
        std::memcpy(copy, text, n);
    }
    return copy;
}
} // namespace

UComboBoxData::UComboBoxData(const char* caption, int64_t data, const char* iconFile, unsigned maskColor)
    : m_pCaption(Duplicate(caption != nullptr ? caption : "")), m_nData(data), m_pIconFile(Duplicate(iconFile)),
      m_nMaskColor(maskColor)
{
}

UComboBoxData::~UComboBoxData()
{
    std::free(m_pCaption);
    std::free(m_pIconFile);
}

UComboBoxData* UComboBoxData::Clone() const
{
    return new UComboBoxData(m_pCaption, m_nData, m_pIconFile, m_nMaskColor);
}

void UComboBoxData::SetString(const char* caption)
{
    // Copied before the old caption is freed, so a caller may pass the pointer that GetString
    // returned.
    char* copy = Duplicate(caption != nullptr ? caption : "");
    std::free(m_pCaption);
    m_pCaption = copy;
}

void UComboBoxData::SetIconFileName(const char* iconFile)
{
    char* copy = Duplicate(iconFile);
    std::free(m_pIconFile);
    m_pIconFile = copy;
}
