#pragma once

#include "BriskBaseExport.h"

#include <string>

// The password transform of the user accounts. The stored form is a
// SHA-512-crypt text, "$6$rounds=N$salt$hash", with a fresh random salt for
// every password, so the salt travels with the hash in the one field of the
// user file. A host may derive its own transform and install it instead.
class BRISK_BASE_EXPORT UEncryptor
{
public:
    // Rounds of every new stored form: slow enough to make guessing from a
    // stolen user file costly, quick enough for a log-in.
    static constexpr unsigned long kRounds = 100000;
    // The most rounds a stored form may ask for. Every log-in attempt costs
    // the rounds of the account's form, so a form that asks for more (the
    // algorithm would take up to 999999999) is a damaged one: it would hold
    // the log-in for minutes.
    static constexpr unsigned long kMaxRounds = 5000000;

    virtual ~UEncryptor();

    // The stored form of `clear` (null counts as empty); an empty text, which
    // matches no password, when no salt or hash could be made.
    virtual std::string Encrypt(const char* clear);

    // True when hashing `clear` with the salt and rounds of `stored` gives
    // `stored`. A stored form that is not SHA-512-crypt (empty, another
    // algorithm, damaged) matches nothing. The comparison takes the same time
    // wherever the texts differ.
    bool Verify(const char* clear, const char* stored) const;

    // Whether `stored` has the shape of a SHA-512-crypt form: "$6$", an
    // optional "rounds=N$" with N from 1000 to kMaxRounds without leading
    // zeros, 1 to 16 salt characters, "$" and 86 hash characters.
    static bool IsStoredForm(const char* stored);

    // Whether `stored` starts as a SHA-512-crypt form that asks for more
    // than kMaxRounds rounds.
    static bool AsksTooManyRounds(const char* stored);
};
