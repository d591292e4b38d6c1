#pragma once

#include "UIDTag.h"

// A tag holding a text, written as its bytes and a NUL with no length in
// front; compared byte by byte as unsigned characters.
class ZUF_BASE_EXPORT UStringIDTag : public UIDTag
{
public:
    // The longest text a tag read from a file may hold (256 bytes with its
    // terminator); a longer one fails the read.
    static constexpr uint32_t kMaxReadChars = 255;

    UStringIDTag() = default;
    // Copies the text; null counts as empty.
    explicit UStringIDTag(const char* text);
    // Copies the text of a text tag; another kind is reported and leaves no
    // text.
    explicit UStringIDTag(const UIDTag* tag);
    UStringIDTag(const UStringIDTag& other);
    UStringIDTag& operator=(const UStringIDTag& other);
    ~UStringIDTag() override;

    int32_t operator==(const UIDTag& tag) const override;
    int32_t operator>(const UIDTag& tag) const override;
    int32_t operator<(const UIDTag& tag) const override;
    IDTAG_TYPE GetIDType() const override { return STR_IDTAG; }
    int32_t Read(UFile* file) override;
    int32_t Write(UFile* file) override;
    // Characters plus the terminator; 1 for a tag without text.
    uint32_t GetLength() const override;

    // Replaces the text by a copy; null stores the empty text.
    void SetStrIDTag(const char* text);
    // The text, or null for a tag without one.
    const char* GetString() const { return m_strIDBuf; }

private:
    // -1, 0 or 1 as this text sorts before, with or after the other tag's
    // (a tag without text sorts as the empty text).
    int Compare(const UIDTag& tag) const;
    void Assign(const char* text);

    char* m_strIDBuf = nullptr; // owned, NUL-terminated; null: no text
};
