#pragma once

#include "ZufBaseExport.h"

#include <cstddef>

// Small functions on zero-terminated byte strings in caller-owned buffers,
// and three bit functions. They keep no state and may run on any thread.
// They have C names so that code of any library can call them plainly.

extern "C" {

// Decimal digits with an optional point and more digits ("12", "12.", ".5");
// any other character anywhere, a sign or a blank included, gives 0, as does
// an empty or null text.
ZUF_BASE_EXPORT double Atof(const char* text);
// The value of a text of decimal digits, wrapping in 32 bits; 0 for an empty
// text, -1 for null or any other character.
ZUF_BASE_EXPORT int IntAtoi(const char* text);
// Hexadecimal, most significant digit first, wrapping in 32 bits; a byte
// that is no hexadecimal digit counts as digit 0. Empty or null gives 0.
ZUF_BASE_EXPORT int HexStrToi(const char* text);
// Decimal text of value into out (12 bytes hold every value); returns out,
// or null for a null out.
ZUF_BASE_EXPORT char* Itoa(int value, char* out);
// As Itoa; a radix other than 10 is reported and decimal is written anyway.
ZUF_BASE_EXPORT char* itoa_ex(int value, char* out, int radix);
// A copy the caller frees with delete[]; null for null.
ZUF_BASE_EXPORT char* Strdup(const char* text);
// Frees a text the library made for its caller (Strdup, the formatters and
// converters); null does nothing.
ZUF_BASE_EXPORT void ReleaseStrArr(const void* block);

// The C library's case-insensitive comparison.
ZUF_BASE_EXPORT int Strcmpi(const char* a, const char* b);
// Compares ASCII-upper-cased bytes until they differ or a ends; the
// difference of the upper-cased bytes where it stopped.
ZUF_BASE_EXPORT int Stricmp(const char* a, const char* b);
// A less-than for ordering paths without regard to case.
ZUF_BASE_EXPORT bool StrcmpPath(const char* a, const char* b);
// At most count bytes compared with A-Z folded to lower case; 0 for a count
// of 0, and a negative count is reported and gives 0.
ZUF_BASE_EXPORT int StrniCmp(const char* a, const char* b, int count);

// ASCII letters only, in place; null does nothing.
ZUF_BASE_EXPORT void ToLowerCase(char* text);
ZUF_BASE_EXPORT void ToUpperCase(char* text);
// Leading and trailing white space (blank, \t, \n, \v, \f, \r) removed in
// place.
ZUF_BASE_EXPORT void TrimSpace(char* text);
// Trailing blanks (the space character only) removed in place.
ZUF_BASE_EXPORT void TrimRightSpace(char* text);
// Every blank removed in place. Callers hand it texts below 256 bytes; a
// longer one is reported and still cleaned within its own bytes.
ZUF_BASE_EXPORT void CutAllBlank(char* text);
// True when the first len bytes are blanks; false for null or empty text,
// len below 1 or beyond the text.
ZUF_BASE_EXPORT bool IsAllSpace(const char* text, int len);
// The control codes that stand for special symbols in display text: 5 to 8,
// 11, 12 and 14 to 31.
ZUF_BASE_EXPORT bool IsUltraSymbol(int code);

// Every occurrence of pattern replaced by with, in place, left to right; an
// inserted with is never searched again. An empty pattern replaces nothing.
// The buffer of text must have room for the growth: callers that know its
// size use the form below, which checks.
ZUF_BASE_EXPORT void Replace(char* text, const char* pattern, const char* with);

// Copies the whole characters of src (in the process code page) that fit
// below size bytes, terminates dst and returns the bytes copied. A size
// below 1 writes only the terminator; null src or dst, or dst == src,
// gives 0 and writes nothing.
ZUF_BASE_EXPORT int WordCopy(char* dst, const char* src, int size);
// The C library's reentrant tokenizer.
ZUF_BASE_EXPORT char* strtok_T(char* text, const char* delimiters, char** context);

// Bit posi (0 to 31) of value set, cleared or tested. Another position is
// reported and taken modulo 32.
ZUF_BASE_EXPORT unsigned SetBit(unsigned value, int posi);
ZUF_BASE_EXPORT unsigned ResetBit(unsigned value, int posi);
ZUF_BASE_EXPORT bool TestBit(unsigned value, int posi);

} // extern "C"

// Replace for a text whose buffer holds capacity bytes (terminator
// included). When the replaced text would not fit, that is reported, the
// text is left unchanged and the answer is false. Null arguments are
// reported and give false.
ZUF_BASE_EXPORT bool Replace(char* text, const char* pattern, const char* with, size_t capacity);
