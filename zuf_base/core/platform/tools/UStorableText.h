#pragma once

#include "UStorable.h"

// A zero-terminated text as a storable item (tag "TXT"): the bytes are the
// text with its terminator, the size its length plus one.
class ZUF_BASE_EXPORT UStorableText : public UStorable
{
public:
    // A copy of text; a null text gives an empty item.
    explicit UStorableText(const char* text = nullptr);
    ~UStorableText() override;

    // As UStorable::Read, and also refuses (item left empty) bytes that do
    // not end in the terminator: GetData must always be a whole text.
    bool Read(const UChunk& chunk) override;
};
