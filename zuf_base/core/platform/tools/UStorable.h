#pragma once

#include "UChunk.h"
#include "ZufBaseExport.h"

#include <cstdint>

// An item that can write itself into a chunk and read itself back from one,
// so that the clipboard can carry it without knowing its kind. A derived
// class sets the tag that names its kind; the item owns its bytes (null when
// it holds none).
//
// Items are not copied: a copy would either share the owned bytes or give
// two owners of one clipboard content.
class ZUF_BASE_EXPORT UStorable
{
public:
    UStorable();
    virtual ~UStorable();

    UStorable(const UStorable&) = delete;
    UStorable& operator=(const UStorable&) = delete;

    // Copies the tag and the bytes into the chunk the caller prepared: its
    // size names the room its data buffer has. False (chunk untouched) when
    // the item holds nothing, the chunk has no buffer or the buffer is too
    // small; otherwise the chunk's size becomes the number of bytes written.
    virtual bool Write(UChunk& chunk);
    // Drops what the item holds, then takes a copy of the chunk's bytes.
    // False (item left empty) when the chunk carries no bytes or its tag is
    // not the item's.
    virtual bool Read(const UChunk& chunk);
    virtual int GetSize() const;
    virtual char* GetData() const;

    const char* GetTag() const { return m_szTag; }

protected:
    // Frees the held bytes; the item is empty afterwards.
    void FreeData();
    // Sets the kind tag; longer tags are cut to three letters.
    void SetTag(const char* tag);

    char m_szTag[4];
    uint32_t m_uSize;
    char* m_pData;
};
