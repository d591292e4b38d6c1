#pragma once

#include "UBufferHandler.h"
#include "USingleElement.h"
#include "ZufGuiExport.h"

#include <cstdint>

// A JPEG picture kept in a tagged data set, decoded into a device-
// independent bitmap the first time it is asked for. The element's data are
// the JPEG bytes; the bitmap is held beside them and counts in the data
// length once it exists.
class ZUF_GUI_EXPORT UJpgThumbnailElement : public USingleElement
{
public:
    // Takes the source's id, tag and data. When the copy of the data cannot
    // be allocated the element is left empty (data length 0).
    explicit UJpgThumbnailElement(USingleElement* source);
    // The copy holds the JPEG bytes only; it decodes again on demand.
    UJpgThumbnailElement(const UJpgThumbnailElement& other);
    UJpgThumbnailElement& operator=(const UJpgThumbnailElement&) = delete;
    ~UJpgThumbnailElement() override;

    // The decoded bitmap's pixels (the bitmap's own row layout), decoding
    // `jpegLength` bytes at `offset` of the stored data on the first call;
    // later calls return the same buffer whatever they ask. Null when the
    // bytes asked for leave the stored data, when they do not decode, or
    // when the bitmap cannot be allocated; nothing is kept then.
    UBufferHandler* GetDibBufHandler(int jpegLength, int offset);

    // The stored data length plus the decoded bitmap's length.
    uint32_t GetDataLength() override;
    uint32_t GetLength() override;

    // Bytes of the decoded bitmap; 0 before decoding.
    uint32_t GetDecodedLength() const { return m_nDibLength; }

private:
    UBufferHandler m_hDibBuffer;
    uint32_t m_nDibLength;
};
