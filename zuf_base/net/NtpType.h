#pragma once

#include "NtpFormats.h"
#include "ZufBaseExport.h"

#include <cstdint>

// Conversions of the time synchronisation client: server addresses, NTP
// fixed-point values and their texts.
//
// Texts come from a process-wide ring of 20 buffers of 80 characters: each
// call takes the next buffer, so a result stays valid for the next 19 calls.
// The ring is not guarded; one thread formats at a time.
class ZUF_BASE_EXPORT NtpType
{
public:
    virtual ~NtpType();

    // Whether a server may be asked at this address (network order). Unless
    // `any`, multicast and reserved ranges, loopback and host parts of 0 or
    // 255 are refused; network 0 and the broadcast address always are.
    static bool CheckIPAddr(uint32_t address, bool any);
    // Dotted text ("a.b.c.d", optionally in brackets) to a network-order
    // address: 1, or 0 for any other text.
    static int DecodeNetNum(const char* text, uint32_t* address);

    static const char* NetNumtoAscII(uint32_t address);
    // The local time now, "dd/mm/yyyy hh:mm:ss".
    static const char* HumanLogTime();
    // Hexadecimal value and local date of an NTP timestamp.
    static const char* PrettyDate(const l_fp& timestamp);

    // Decimal text of a 32.32 magnitude: `decimals` fraction digits (with
    // `milliseconds`, three more, and the point three places further right);
    // at most 12 digits are produced, the last one rounded.
    static const char* dolfptoa(uint32_t integer, uint32_t fraction, bool negative, int decimals, bool milliseconds);
    // The same for an unsigned 16.16 magnitude, at most 6 digits.
    static const char* dofptoa(uint32_t value, bool negative, int decimals, bool milliseconds);
    static const char* fptoa(int32_t value, int decimals);
    // A signed 32.32 value with `decimals` digits, in seconds or milliseconds.
    static const char* mfptoa(uint32_t integer, uint32_t fraction, int decimals);
    static const char* mfptoms(uint32_t integer, uint32_t fraction, int decimals);
    // Decimal text ("[-+]int[.frac]", white space around) to 32.32: 1, or 0
    // when the text is not a number or its integer part exceeds 32 bits.
    static int atolfp(const char* text, l_fp* value);

    // Starts the text ring again at its first buffer.
    static void ResetTextRing();

protected:
    static char* NextTextBuffer();
};
