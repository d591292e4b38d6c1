#pragma once

#include <cstdint>
#include <cstring>

// Deep copies of the owned arrays and texts the menu data records hold. A
// null source or a count below 1 gives null.
namespace MenuDataCopy
{
inline char* Text(const char* text)
{
    if (text == nullptr)
        return nullptr;
    const size_t size = std::strlen(text) + 1;
    char* copy = new char[size];
    std::memcpy(copy, text, size);
    return copy;
}

inline int32_t* Ints(const int32_t* values, int count)
{
    if (values == nullptr || count < 1)
        return nullptr;
    int32_t* copy = new int32_t[count];
    std::memcpy(copy, values, sizeof(int32_t) * static_cast<size_t>(count));
    return copy;
}

inline char** Texts(const char* const* texts, int count)
{
    if (texts == nullptr || count < 1)
        return nullptr;
    char** copy = new char*[count];
    for (int i = 0; i < count; ++i)
        copy[i] = Text(texts[i]);
    return copy;
}

inline void FreeTexts(char**& texts, int count)
{
    if (texts != nullptr)
    {
        for (int i = 0; i < count; ++i)
            delete[] texts[i];
        delete[] texts;
    }
    texts = nullptr;
}

inline void FreeText(char*& text)
{
    delete[] text;
    text = nullptr;
}

inline void FreeInts(int32_t*& values)
{
    delete[] values;
    values = nullptr;
}
} // namespace MenuDataCopy
