#pragma once

#include "UChunk.h"
#include "ZufBaseExport.h"

class UStorable;

// The framework's own clipboard: it holds one tagged block of bytes copied
// from a storable item and pastes it into another item of the same kind.
// Meant for the main task thread only; it takes no lock, and its creation on
// first use is not guarded.
class ZUF_BASE_EXPORT UClipboard
{
public:
    // Creates the clipboard on first use.
    static UClipboard* Instance();

    virtual ~UClipboard();

    UClipboard(const UClipboard&) = delete;
    UClipboard& operator=(const UClipboard&) = delete;

    // Replaces the content with a copy of source. False, with nothing held,
    // when the source is missing or empty or cannot write itself.
    bool CopyFrom(UStorable* source);
    // Lets target read the content (the target is emptied first). False when
    // the clipboard holds nothing or holds another kind.
    bool PasteTo(UStorable* target);

private:
    UClipboard();
    // Frees the content and the clipboard; the next Instance makes a new one.
    static void Destroy();
    void FreeData();

    // Lets the tests destroy the clipboard and make one outside Instance.
    friend class UClipboardTestAccess;

    static UClipboard* _instance;

    UChunk m_Chunk;
};
