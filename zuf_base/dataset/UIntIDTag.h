#pragma once

#include "UIDTag.h"

// A tag holding a 32-bit signed integer (4 bytes in a file).
class ZUF_BASE_EXPORT UIntIDTag : public UIDTag
{
public:
    UIntIDTag() = default;
    explicit UIntIDTag(int32_t value) : m_nValue(value) {}
    // Copies the value of an integer tag; another kind is reported and
    // leaves 0.
    explicit UIntIDTag(const UIDTag* tag);
    UIntIDTag(const UIntIDTag&) = default;
    UIntIDTag& operator=(const UIntIDTag&) = default;

    int32_t operator==(const UIDTag& tag) const override;
    int32_t operator>(const UIDTag& tag) const override;
    int32_t operator<(const UIDTag& tag) const override;
    IDTAG_TYPE GetIDType() const override { return INT_IDTAG; }
    int32_t Read(UFile* file) override;
    int32_t Write(UFile* file) override;
    uint32_t GetLength() const override { return 4; }

    void SetIntIDTag(int32_t value) { m_nValue = value; }
    int32_t GetIntIDTag() const { return m_nValue; }

private:
    // The other tag's value; reported (and 0) for another kind.
    static int32_t ValueOf(const UIDTag& tag);

    int32_t m_nValue = 0;
};
