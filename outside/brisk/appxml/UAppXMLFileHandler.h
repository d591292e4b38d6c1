#pragma once

// A parameter tree kept as an XML file. Each group is an element "group"
// and each leaf an element "leaf", both with a "name" attribute; a leaf
// has its type word in "type" and its value in "value", or, for a block of
// bytes, the bytes in hexadecimal in "bytes". A text that XML cannot carry
// as it is (not UTF-8, or holding control characters other than tab and
// line ends) goes in hexadecimal in the attribute of the same name with
// "hex" appended, so every name, type and value reads back byte for byte.
//
// The file's element is the group handed to Save; Read puts that
// element's children into the root it is given (the root keeps its own
// name). Reading loads no DTD and no external entity, and refuses a
// document that declares a DTD.

#include "BriskExport.h"

class UGroupParaNode;

class BRISK_EXPORT UAppXMLFileHandler
{
public:
    // The deepest nesting of groups a file may have.
    static constexpr int s_nMaxDepth = 256;

    UAppXMLFileHandler() = default;

    // Writes the group and everything under it in place of the file, which
    // is replaced only once the new content is whole (owner-only access).
    // False, with the file as it was, for a null or empty path or when
    // writing fails.
    bool Save(const char* sz_path, const UGroupParaNode& root);
    // Appends the file's tree to the root. A missing file or an empty path
    // leaves the root as it was and answers false; so does a file that is
    // no such tree (nothing of it is added).
    bool Read(const char* sz_path, UGroupParaNode& root);
};
