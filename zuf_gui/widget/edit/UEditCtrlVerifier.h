#pragma once

#include "ZufGuiExport.h"

// Decides which characters and texts an edit accepts. The base accepts
// everything; narrower verifiers derive from it. An edit owns its verifier.
class ZUF_GUI_EXPORT UEditCtrlVerifier
{
public:
    UEditCtrlVerifier() = default;
    virtual ~UEditCtrlVerifier() = default;

    // The whole text as a final value.
    virtual bool IsValid(const char* text) const;
    // One typed character.
    virtual bool IsValid(char c) const;
    // The text's shape while the user is still typing.
    virtual bool IsFormatValid(const char* text) const;
    virtual UEditCtrlVerifier* Clone() const;
    // Why the last range check failed, or null.
    virtual const char* GetWarnTip() const;
    virtual bool IsAllSpace(const char* text) const;

protected:
    UEditCtrlVerifier(const UEditCtrlVerifier&) = default;
    UEditCtrlVerifier& operator=(const UEditCtrlVerifier&) = default;
    // Each byte passes the character check; an empty text passes, a null
    // one does not.
    bool EveryCharacter(const char* text) const;
};
