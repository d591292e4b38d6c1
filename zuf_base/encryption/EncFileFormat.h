#pragma once

// The framework's encrypted file format, shared by the classes that write
// and read it:
//
//   offset 0: 0x03, offset 1: 0x1A (the marker), offset 2: the type
//   (1 = marker only, 2 = whole body enciphered), then the body.
//
// A type-2 body is the plain file cut into 204800-byte blocks, each padded
// with zeros to a multiple of 4 and enciphered on its own with XXTEA as
// little-endian 32-bit words. The key is the first 16 characters of the
// upper-case hexadecimal MD5 digest of the pass phrase.

#include <cstdint>
#include <string>

class UFile;

namespace enc_format
{
constexpr unsigned char kMarker0 = 0x03;
constexpr unsigned char kMarker1 = 0x1A;
constexpr int32_t kHeaderSize = 3;
constexpr int32_t kBlockSize = 204800;

// The key words of a pass phrase; null or empty selects the default pass
// phrase (a setting) when `useDefault`, else stands for the empty text.
void MakeKey(const char* passPhrase, bool useDefault, uint32_t key[4]);
// The pass phrase the file operations use when given none: the setting
// "EncryptedFilePassPhrase" of the base library's configuration, or its
// built-in default of 10 characters.
std::string DefaultPassPhrase();

// n rounded up to a multiple of 4.
inline uint32_t RoundUp4(uint32_t n)
{
    return (n + 3u) & ~3u;
}

// Enciphers or deciphers n bytes (a multiple of 4) in place; a single word
// stays as it is.
void Encipher(unsigned char* bytes, uint32_t n, const uint32_t key[4]);
void Decipher(unsigned char* bytes, uint32_t n, const uint32_t key[4]);

// Reads as many of `count` bytes as the file holds (short only at its end);
// -1 on a read error.
int32_t ReadUpTo(UFile& file, unsigned char* buffer, int32_t count);
} // namespace enc_format
