#pragma once

#include "UEditCtrlVerifier.h"
#include "ZufGuiExport.h"

#include <string>

// Keeps a set of characters out of a text (path separators in a name, say).
class ZUF_GUI_EXPORT USpeCharOutVerifier : public UEditCtrlVerifier
{
public:
    // A null or empty set excludes nothing.
    USpeCharOutVerifier(const char* specialChars, bool emptyAsZero);

    // Any text: the characters were already kept out while typing.
    bool IsValid(const char* text) const override;
    bool IsValid(char c) const override;
    // An empty text passes only as zero; otherwise no excluded character.
    bool IsFormatValid(const char* text) const override;
    UEditCtrlVerifier* Clone() const override;

    void SetEmptyAsZero(bool emptyAsZero) { mEmptyAsZero = emptyAsZero; }

private:
    std::string mSpecialChars;
    bool mEmptyAsZero;
};
