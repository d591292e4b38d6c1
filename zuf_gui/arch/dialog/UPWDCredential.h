#pragma once

#include "ZufGuiExport.h"

#include <cstddef>
#include <string>

// The stored form of a guarding password: a SHA-512-crypt text,
// "$6$rounds=N$salt$hash", with a fresh random salt for every password, as
// the user accounts store theirs. Only this form is ever kept; the clear
// text is not.
class ZUF_GUI_EXPORT UPWDCredential
{
public:
    // Rounds of every new form.
    static constexpr unsigned long kRounds = 100000;
    // A form asking for more is taken as damaged: each check would hold the
    // main task for minutes.
    static constexpr unsigned long kMaxRounds = 5000000;
    // Room for any form this class accepts, with its terminator.
    static constexpr size_t kMaxLength = 128;

    // The form of the text (null counts as empty) with a salt drawn from
    // the system's random source; empty when no salt or hash could be made.
    static std::string Make(const char* clear);
    // True when the text hashed with the salt and rounds of the form gives
    // the form. A text that is not such a form matches nothing. The
    // comparison takes the same time wherever the texts differ.
    static bool Matches(const char* clear, const char* stored);
    // "$6$", an optional "rounds=N$" (N from 1000 to kMaxRounds), 1 to 16
    // salt characters, "$" and 86 hash characters.
    static bool IsStoredForm(const char* stored);
};
