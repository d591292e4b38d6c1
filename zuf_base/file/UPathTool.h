#pragma once

#include "ZufBaseExport.h"

#include <string>

class UString;

// Taking paths apart and putting them together. Every function decides the
// separator from the first character of the path it works on: '/' when the
// path starts with '/', otherwise the backslash. So /data/x is Unix-style,
// C:\data\x Windows-style, and C:/data/x is a Windows-style path without a
// separator. Separator searches walk the text by character, so the trail
// byte of a two-byte character is never taken for a separator.
//
// A drive root is "/", "//", or a letter, ':' and an optional backslash
// whose drive is active in the drive table.
//
// Output buffers of the C-string forms hold 256 bytes unless stated; their
// size is not checked.
class ZUF_BASE_EXPORT UPathTool
{
public:
    // Everything before the last separator ("/" when that separator starts a
    // Unix-style path). False without a separator.
    static bool GetDirFromPath(const UString& path, UString& out);
    static bool GetDirFromPath(const char* path, char* out);

    // The text after the last separator; false without one or when the path
    // ends with it.
    static bool GetFileFromPath(const UString& path, UString& out);
    static bool GetFileFromPath(const char* path, char* out);

    // The text after the last separator; true when there is one and the text
    // after it is not empty. The output is cleared first.
    static bool GetLastItemFromPath(const std::string& path, std::string& out);
    static bool GetLastItemFromPath(const UString& path, UString& out);
    static bool GetLastItemFromPath(const char* path, std::string& out);

    // Everything before the last separator, or the separator alone when it
    // is the first character; true when the output is not empty.
    static bool GetParentPath(const std::string& path, std::string& out);
    static bool GetParentPath(const UString& path, UString& out);
    static bool GetParentPath(const char* path, std::string& out);

    // Index 0: the first character; k >= 1: the text between the k-th
    // separator and the next one (or the end); empty otherwise.
    static void GetPartOfPath(const std::string& path, std::string& out, int index);
    static void GetPartOfPath(const UString& path, UString& out, int index);
    static void GetPartOfPath(const char* path, std::string& out, int index);

    // The first character; 0 for an empty text or a null pointer.
    static char GetPathRootChar(const UString& path);
    static char GetPathRootChar(const char* path);

    // out = dir, one separator of dir's style, name. Out stays unchanged
    // when the result and its terminator would not fit in outSize bytes, and
    // for an empty dir or name (the C form with an empty name copies dir).
    static void CompsiteFullPathName(const UString& dir, const UString& name, UString& out, int outSize = 256);
    static void CompsiteFullPathName(const char* dir, const char* name, char* out, int outSize);

    // Appends one element to dir, or goes up one level for "..", and does
    // nothing for ".". The C buffer must hold the result.
    static void ComposeDir(char* dir, const char* sub);
    static void ComposeDir(UString& dir, const UString& sub);
    // Appends first and every further C-string element up to the first
    // empty one (callers end the list with ""), each after one separator.
    static void ComposeDir(std::string& dir, const char* first, ...);

    // The "." and ".." entries of a folder listing, plain or in the
    // space-padded 8.3 form (short name, extension).
    static bool IsDot(const UString& name, const UString& extension);
    static bool IsDot(const char* name, const char* extension);
    static bool IsDotDot(const UString& name, const UString& extension);
    static bool IsDotDot(const char* name, const char* extension);

    static bool IsRoot(const UString& path);
    static bool IsRoot(const char* path);

    // Longer than 2 characters with ':' second.
    static bool IsFullPath(const char* path);

    // Asks the file system directly: 0 no such path, 1 a folder, -1 anything
    // else.
    static int IsFileOrDir(std::string path);

    // The name without its extension (the text before the last '.').
    // S and C->S: -1 and out unchanged without a '.'. T and C->C: the whole
    // name without a '.'. Result: the length of out.
    static int ParseFileName(const std::string& name, std::string& out);
    static int ParseFileName(const UString& name, UString& out);
    static int ParseFileName(const char* name, std::string& out);
    static int ParseFileName(const char* name, char* out);

    // Replaces every character that may not appear in a file name. The text
    // form keeps only ASCII letters, digits and ! # $ % & ' ( ) - ^ _ { } ~ @ `;
    // the C form keeps multi-byte characters whole and replaces controls,
    // space, " * + , . / : ; < = > ? [ \ ] |, 0x7F to 0xA0 and 0xAD.
    static void ReplaceInvalidChar(UString& name, char replacement);
    static void ReplaceInvalidChar(char* name, char replacement);

private:
    // Removes the last element (a separator at position 0 stays).
    static void GetUpFolder(UString& path);
    static void GetUpFolder(char* path);
};
