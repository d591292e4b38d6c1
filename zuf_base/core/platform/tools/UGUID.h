#pragma once

#include "ZufBaseExport.h"

#include <cstddef>
#include <cstdint>

// A 128-bit identifier with a fixed text form. Records of the measurement
// package, the database layer and the programs carry one; UGUID(0) stands for
// "no identifier".
//
// The value is two signed 64-bit halves. Their bytes, first half first and
// each little-endian, are the identifier's byte view; the text form is cut
// from the two integers (8-4-4-4-12 upper-case hexadecimal digits), so it
// does not depend on the byte order of any system GUID structure.
class ZUF_BASE_EXPORT UGUID
{
public:
    // Size of a text buffer that holds the text form and its terminating zero.
    static constexpr std::size_t mStrBufSize = 37;

    // Fills the 16 bytes of a new identifier.
    using Generator = void (*)(unsigned char* bytes);

    // The installed generator. It starts as the system generator, which makes
    // random identifiers from the kernel's random source; when that source
    // fails it reports the assertion "false" and leaves the value null.
    static Generator mGenerator;

    // A new identifier from mGenerator (null, with the assertion "false", when
    // no generator is installed).
    UGUID();
    // The null identifier; any argument other than 0 is reported as "0 == zero".
    UGUID(int zero);
    // Parses the text form; see the .cpp for how malformed texts are reported.
    UGUID(const char* text);
    // Copies 16 raw bytes (the byte view described above).
    UGUID(const unsigned char* bytes);
    UGUID(const UGUID& other) = default;
    UGUID& operator=(const UGUID& other) = default;
    virtual ~UGUID();

    bool operator==(const UGUID& other) const;
    bool operator!=(const UGUID& other) const;
    // Orders by the second half first, then the first; both compare signed.
    bool operator<(const UGUID& other) const;
    bool operator>(const UGUID& other) const;

    bool IsNull() const;

    unsigned char* BytePointer() { return reinterpret_cast<unsigned char*>(&m_nFirst); }
    const unsigned char* BytePointer() const { return reinterpret_cast<const unsigned char*>(&m_nFirst); }
    static constexpr int ByteSize() { return 16; }

    // Writes the 36-character text form and its terminating zero at the start
    // of `buffer`. A buffer smaller than mStrBufSize is reported as
    // "bufferSize >= mStrBufSize" and receives the empty text (when it has
    // room for the zero); nothing is ever written past bufferSize bytes.
    void GetString(char* buffer, std::size_t bufferSize) const;

    // The same for a character array, whose size the compiler knows.
    template <std::size_t N>
    void GetString(char (&buffer)[N]) const
    {
        GetString(static_cast<char*>(buffer), N);
    }

private:
    void Parse(const char* text);

    std::int64_t m_nFirst = 0;
    std::int64_t m_nSecond = 0;
};
