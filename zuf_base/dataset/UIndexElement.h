#pragma once

#include "UElement.h"

class USingleElement;

// A data element whose bytes stay in the file it was read from: only their
// offset is held, valid while that file is open and unchanged. Writing puts
// out the header only, so a tree holding index elements is not written back
// whole.
class ZUF_BASE_EXPORT UIndexElement : public UElement
{
public:
    UIndexElement(IDTAG_TYPE kind, const UIDTag* tag, uint32_t length);
    UIndexElement(const UIndexElement& other) = default;
    UIndexElement& operator=(const UIndexElement& other) = default;

    // Records the current position as the offset and skips the `length`
    // data bytes, which the file must hold.
    int32_t Read(UFile* file) override;
    // Header and data bytes.
    uint32_t GetLength() override { return UElement::GetLength() + m_nLength; }

    int64_t GetOffset() const { return m_nOffset; }

protected:
    // Loads the bytes from `file` into a new in-memory element (the caller's),
    // or null.
    USingleElement* GetCorrespondSingleElement(UFile* file);

private:
    int64_t m_nOffset = -1;
};
