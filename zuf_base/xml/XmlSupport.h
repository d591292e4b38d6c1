#pragma once

// Private helpers of the XML classes; not exported and free of the parser
// library's headers.

#include <cstddef>
#include <string>

namespace zuf_xml
{
// ---- The parser library's process-wide platform ---------------------------
//
// The platform is started on first need (or by UXMLInital::Initialize) and
// is ended only when UXMLInital::Terminate asked for it and no parser or
// writer is alive any more: the documents they own must never outlive it.

// A parser or writer comes into being: starts the platform when needed.
// False when the platform could not be started.
bool AcquireRuntime();
// A parser or writer has gone; ends the platform when an end was asked for.
void ReleaseRuntime();
// Starts the platform when it is down (for short conversions that hold no
// document). False when it could not be started.
bool EnsureRuntime();
void RequestInitialize();
void RequestTerminate();
// True while the platform is up (for tests and diagnostics).
bool RuntimeIsUp();

// ---- Text between the process code page and UTF-16 -------------------------

// How single bytes are mapped.
enum class ByteRule
{
    // Control bytes and bytes from 0x80 go through the codec's Unicode
    // mapping (the framework's symbol codes included); printable ASCII stays.
    Peripheral,
    // Every character goes through the codec's Unicode mapping.
    Codec,
};

// The text of the process code page as UTF-16, one unit per character
// (surrogate pairs for UTF-8 characters beyond the basic plane), read up to
// its terminating zero; at most maxUnits units.
std::u16string LocalToUtf16(const char* text, ByteRule rule, std::size_t maxUnits = static_cast<std::size_t>(-1));

// UTF-16 units back to the process code page, unit by unit through the
// codec. Characters the code page cannot hold become '?'.
std::string Utf16ToLocal(const char16_t* units, std::size_t count);

// A text from the library (UTF-16) in the process code page; empty for null.
std::string FromXerces(const char16_t* text);

// ---- Files -----------------------------------------------------------------

// Creates every missing folder above a file path. False for a null path, a
// path longer than 255 characters, a path without a folder part, or a folder
// that could not be made.
bool MakeDirForFullPathFileName(const char* path);

// Removes what killed writes of the XML file at `path` left beside it: the
// temporary files of its saves that no live save holds, and those of the
// writer's earlier naming ("<file>.<16 hex digits>.tmp"), which no save
// makes any more. Regular files only; a link is neither followed nor
// removed.
void RemoveKilledWriteLeftovers(const char* path);

// ---- Encodings the library does not read itself ----------------------------

// The encoding an XML text names in its declaration when it is one of the
// Chinese national encodings ("GBK" or "GB18030" as the converter knows it),
// else empty. Only the leading bytes are looked at.
std::string DeclaredChineseEncoding(const char* bytes, std::size_t count);

// The number of leading bytes DeclaredChineseEncoding needs to decide.
constexpr std::size_t kDeclarationSniffBytes = 512;
} // namespace zuf_xml
