#pragma once

#include "UIDTag.h"

// A tag of a group number and an element number, 16 bits each, written
// group first; compared by group, then by element.
class ZUF_BASE_EXPORT UGroupIDTag : public UIDTag
{
public:
    UGroupIDTag() = default;
    UGroupIDTag(uint16_t group, uint16_t element) : m_nGroup(group), m_nElement(element) {}
    // Copies the numbers of a pair tag; another kind is reported and leaves
    // 0:0.
    explicit UGroupIDTag(const UIDTag* tag);
    UGroupIDTag(const UGroupIDTag&) = default;
    UGroupIDTag& operator=(const UGroupIDTag&) = default;

    int32_t operator==(const UIDTag& tag) const override;
    int32_t operator>(const UIDTag& tag) const override;
    int32_t operator<(const UIDTag& tag) const override;
    IDTAG_TYPE GetIDType() const override { return COMBINE_IDTAG; }
    int32_t Read(UFile* file) override;
    int32_t Write(UFile* file) override;
    uint32_t GetLength() const override { return 4; }

    void SetGroupIDTag(uint16_t group, uint16_t element)
    {
        m_nGroup = group;
        m_nElement = element;
    }
    uint16_t GetGroup() const { return m_nGroup; }
    uint16_t GetElement() const { return m_nElement; }

private:
    // Group and element as one number that orders the pairs; reported (and
    // 0) for another kind.
    static uint32_t KeyOf(const UIDTag& tag);
    uint32_t Key() const { return (uint32_t(m_nGroup) << 16) | m_nElement; }

    uint16_t m_nGroup = 0;
    uint16_t m_nElement = 0;
};
