#pragma once

#include "UDictManager.h"

#include <cstddef>
#include <cstdint>

// The indexed image: a little-endian 16-bit count N, N index records of 12
// bytes (an 8-byte zero-terminated key of at most 7 bytes, then the 32-bit
// offset of the key's first line in the content), and the content: lines of
// a key (at most 49 bytes), one blank and blank-separated words, each ended
// by a line feed. Index keys are sorted byte-wise; the lines of a key follow
// the offset its record gives.
//
// The image stays the installer's. Nothing in it is trusted: a count,
// offset or line that reaches past the image's end ends the load or the
// search instead of being read.
class ZUF_GUI_EXPORT UStandardDictManager : public UDictManager
{
public:
    // The longest line key, its terminating zero not counted.
    static constexpr int kMaxTokenLen = 49;
    // A search stops once the word list holds this many words.
    static constexpr std::size_t kWordLimit = 101;

    struct IndexRecord
    {
        std::string str_key;
        std::uint32_t n_offset;
    };

    UStandardDictManager() = default;
    ~UStandardDictManager() override;

    int FindIndex(const char* sz_key) override;
    // At most kMaxTokenLen bytes up to the first blank (or the line's end);
    // the buffer holds kMaxTokenLen + 1 bytes.
    int ReadToken(int n_position, char* sz_buffer) override;
    // The words up to the line feed, each once; -1 when the line has no
    // line feed inside the content.
    int ReadWords(int n_offset, std::vector<std::string>& vec_words) override;
    // Takes the image's index; false for a null image or one too short for
    // its own index (nothing is loaded then).
    virtual bool Load(const unsigned char* p_image, std::size_t n_size);
    // Appends the words of the lines that match the keys, from the first
    // key's index record on, until the comparison says stop, the content
    // ends or the list holds kWordLimit words.
    virtual void Search(const std::vector<std::string>& vec_keys, std::vector<std::string>& vec_words, int n_unused);
    // Negative: stop; 0: the line matches; positive: skip it. This base
    // stops at once.
    virtual int CompareLine(const std::vector<std::string>& vec_keys, const char* sz_line_key);

    const std::vector<IndexRecord>& GetIndex() const { return m_vecIndex; }
    bool IsLoaded() const { return mDictFileInfo.pIndexTable != nullptr; }

protected:
    struct DictFileInfo
    {
        std::uint16_t indexNumber = 0;
        const unsigned char* pIndexTable = nullptr;
        const char* pContent = nullptr;
        std::size_t nContentSize = 0;
    };

    DictFileInfo mDictFileInfo;
    std::vector<IndexRecord> m_vecIndex;

private:
    // The offset just past the line feed that ends the line at the offset;
    // -1 when there is none inside the content.
    int LineEnd(int n_offset) const;
};
