#pragma once

#include "ZufBaseExport.h"

// How one multi-byte encoding splits a byte text into characters, how wide a
// character is on screen, which characters delimit words or are opening and
// closing punctuation, and how one character maps to and from one UTF-16
// unit.
//
// A character code is the character's bytes combined big-endian (Widen): "A"
// is 0x41, the GBK bytes B0 A1 are 0xB0A1, the UTF-8 bytes E4 B8 AD 0xE4B8AD.
//
// The framework's fonts and texts use small codes for measurement symbols
// (2 is a black circle, 12 the degree sign, ...): ToUnicode and
// UnicodeToCharset translate them in every codec.
class ZUF_BASE_EXPORT UCharsetCodec
{
public:
    virtual ~UCharsetCodec();

    // The encoding name the converters know it by.
    virtual const char* CurrentCode() const = 0;
    // Display width of a UTF-16 unit in cells: 2 for the wide East Asian
    // blocks, 1 otherwise.
    virtual int CharSize(char16_t ch) const;
    // Byte length of the character that starts at p.
    virtual int CharSize(const char* p) const = 0;
    // A one-byte white-space character.
    virtual bool IsWordDelim(const char* p) const;
    virtual bool IsAValidCode(const char* p) const;
    // Punctuation that must not end a line (opening) or begin one (closing).
    virtual bool IsLeftPunct(const char* p) const = 0;
    virtual bool IsRightPunct(const char* p) const = 0;

    // Number of characters up to the terminating zero byte.
    int CharsCount(const char* text) const;
    // Number of characters that start within the first len bytes (stopping at
    // a zero byte).
    int CharsCount(const char* text, int len) const;
    // The next character, or p itself at the terminating zero.
    const char* NextChar(const char* p) const;
    // The end of the word that starts at p: a multi-byte character is a word
    // by itself, otherwise single-byte characters up to the end, the next
    // multi-byte character or the next word delimiter.
    const char* GetWord(const char* p) const;
    // The start of the word after the one at p, or the end of the text.
    const char* NextWord(const char* p) const;
    // The character code at p (characters of 1 to 4 bytes; 0 for longer).
    unsigned int Widen(const char* p) const;

    char16_t ToUnicode(unsigned int code) const;
    unsigned int UnicodeToCharset(char16_t ch) const;

protected:
    UCharsetCodec() = default;

    virtual char16_t NormalToUnicode(unsigned int code) const = 0;
    virtual unsigned int UnicodeToNormal(char16_t ch) const = 0;

    static char16_t SpecialToUnicode(char16_t ch);
    static char16_t UnicodeToSpecial(char16_t ch);

    // The three punctuation sets, by character code; each holds the ASCII
    // opening "([{" and closing "!),.:;?]}" besides its own characters.
    enum PunctSet
    {
        PUNCT_GBK,
        PUNCT_JIS,
        PUNCT_UTF8,
    };
    static bool IsLeftPunctCode(PunctSet set, unsigned int code);
    static bool IsRightPunctCode(PunctSet set, unsigned int code);
};
