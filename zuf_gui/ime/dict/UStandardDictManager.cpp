#include "UStandardDictManager.h"

#include "UException.h"

#include <algorithm>
#include <climits>
#include <cstring>

namespace
{
constexpr std::size_t kCountSize = 2;
constexpr std::size_t kRecordSize = 12;
constexpr std::size_t kRecordKeySize = 8;
} // namespace

UStandardDictManager::~UStandardDictManager() = default;

bool UStandardDictManager::Load(const unsigned char* p_image, std::size_t n_size)
{
    if (p_image == nullptr || n_size < kCountSize)
        return false;
    const std::uint16_t n_count = static_cast<std::uint16_t>(p_image[0] | (p_image[1] << 8));
    const std::size_t n_index_end = kCountSize + kRecordSize * n_count;
    // An index that does not fit the image would be read past its end;
    // content offsets are ints.
    if (n_index_end > n_size || n_size - n_index_end > static_cast<std::size_t>(INT_MAX))
        return false;
    mDictFileInfo = DictFileInfo();
    m_vecIndex.clear();
    mDictFileInfo.indexNumber = n_count;
    mDictFileInfo.pIndexTable = p_image + kCountSize;
    for (std::uint16_t n = 0; n < n_count; ++n)
    {
        const unsigned char* p_record = mDictFileInfo.pIndexTable + kRecordSize * n;
        const char* sz_key = reinterpret_cast<const char*>(p_record);
        const std::size_t n_key_len = strnlen(sz_key, kRecordKeySize);
        const std::uint32_t n_offset =
            static_cast<std::uint32_t>(p_record[8]) | static_cast<std::uint32_t>(p_record[9]) << 8 |
            static_cast<std::uint32_t>(p_record[10]) << 16 | static_cast<std::uint32_t>(p_record[11]) << 24;
        m_vecIndex.push_back(IndexRecord{std::string(sz_key, n_key_len), n_offset});
    }
    mDictFileInfo.pContent = reinterpret_cast<const char*>(p_image + n_index_end);
    mDictFileInfo.nContentSize = n_size - n_index_end;
    ZUF_ASSERT(mDictFileInfo.indexNumber);
    ZUF_ASSERT(mDictFileInfo.pIndexTable);
    return true;
}

int UStandardDictManager::FindIndex(const char* sz_key)
{
    if (m_vecIndex.empty() || sz_key == nullptr)
        return -1;
    const std::string str_key(sz_key);
    if (str_key < m_vecIndex.front().str_key || str_key > m_vecIndex.back().str_key)
        return -1;
    // The record equal to the key, or the last one below it.
    int n_low = 0;
    int n_high = static_cast<int>(m_vecIndex.size()) - 1;
    while (n_low < n_high)
    {
        const int n_mid = n_low + (n_high - n_low + 1) / 2;
        if (m_vecIndex[n_mid].str_key <= str_key)
            n_low = n_mid;
        else
            n_high = n_mid - 1;
    }
    return n_low;
}

int UStandardDictManager::ReadToken(int n_position, char* sz_buffer)
{
    sz_buffer[0] = '\0';
    if (n_position < 0 || static_cast<std::size_t>(n_position) >= mDictFileInfo.nContentSize)
        return 0;
    const char* p_start = mDictFileInfo.pContent + n_position;
    const std::size_t n_left = mDictFileInfo.nContentSize - static_cast<std::size_t>(n_position);
    std::size_t n_len = 0;
    while (n_len < n_left && n_len < static_cast<std::size_t>(kMaxTokenLen) && p_start[n_len] != ' ' &&
           p_start[n_len] != '\n')
        ++n_len;
    std::memcpy(sz_buffer, p_start, n_len);
    sz_buffer[n_len] = '\0';
    return static_cast<int>(n_len);
}

int UStandardDictManager::LineEnd(int n_offset) const
{
    if (n_offset < 0 || static_cast<std::size_t>(n_offset) >= mDictFileInfo.nContentSize)
        return -1;
    const char* p_start = mDictFileInfo.pContent + n_offset;
    const void* p_feed =
        std::memchr(p_start, '\n', mDictFileInfo.nContentSize - static_cast<std::size_t>(n_offset));
    if (p_feed == nullptr)
        return -1;
    return n_offset + static_cast<int>(static_cast<const char*>(p_feed) - p_start) + 1;
}

int UStandardDictManager::ReadWords(int n_offset, std::vector<std::string>& vec_words)
{
    const int n_end = LineEnd(n_offset);
    if (n_end < 0)
        return -1;
    const int n_feed = n_end - 1;
    std::string str_line(mDictFileInfo.pContent + n_offset, static_cast<std::size_t>(n_feed - n_offset));
    // A line written with CR LF ends the same way.
    if (!str_line.empty() && str_line.back() == '\r')
        str_line.pop_back();
    std::string::size_type n_pos = str_line.find(' ');
    while (n_pos != std::string::npos && n_pos < str_line.size())
    {
        const std::string::size_type n_start = n_pos + 1;
        const std::string::size_type n_blank = str_line.find(' ', n_start);
        const std::string str_word =
            str_line.substr(n_start, n_blank == std::string::npos ? std::string::npos : n_blank - n_start);
        if (!str_word.empty() && std::find(vec_words.begin(), vec_words.end(), str_word) == vec_words.end())
            vec_words.push_back(str_word);
        n_pos = n_blank;
    }
    return n_feed;
}

void UStandardDictManager::Search(const std::vector<std::string>& vec_keys, std::vector<std::string>& vec_words,
                                  int)
{
    if (vec_words.size() >= kWordLimit || vec_keys.empty())
        return;
    const int n_index = FindIndex(vec_keys[0].c_str());
    if (n_index < 0)
        return;
    const std::uint32_t n_start = m_vecIndex[static_cast<std::size_t>(n_index)].n_offset;
    if (n_start >= mDictFileInfo.nContentSize)
        return;
    int n_line = static_cast<int>(n_start);
    char sz_token[kMaxTokenLen + 1];
    while (static_cast<std::size_t>(n_line) < mDictFileInfo.nContentSize)
    {
        ReadToken(n_line, sz_token);
        const int n_compare = CompareLine(vec_keys, sz_token);
        if (n_compare < 0)
            return;
        const int n_next = LineEnd(n_line);
        // A line that runs past the content's end is not read.
        if (n_next < 0)
            return;
        if (n_compare == 0)
        {
            ReadWords(n_line, vec_words);
            if (vec_words.size() >= kWordLimit)
                return;
        }
        n_line = n_next;
    }
}

int UStandardDictManager::CompareLine(const std::vector<std::string>&, const char*)
{
    return -1;
}
