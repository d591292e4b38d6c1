#pragma once

#include "ZufGuiExport.h"

// What a validator says of a field's text.
enum ValidState : int
{
    // The text can never become acceptable.
    ValidState_Invalid = 0,
    // Acceptable so far: untouched, or more typing may still make it right.
    ValidState_Intermediate = 1,
    ValidState_Acceptable = 2,
};

// Judges the text of a formatted-edit field against its mask text (the
// placeholders still to be typed over). The base accepts everything.
class ZUF_GUI_EXPORT UValidator
{
public:
    UValidator() = default;
    virtual ~UValidator() = default;
    UValidator(const UValidator&) = delete;
    UValidator& operator=(const UValidator&) = delete;

    virtual ValidState Validate(const char* text, const char* mask) const;
    // May the text stand in the field while the user is still typing.
    virtual bool IsFormatable(const char* text, const char* mask) const;
};
