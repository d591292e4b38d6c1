#pragma once

#include <string>
#include <vector>

// The list of DICOM file paths a host passes in one text, separated by ";".
class UDcmPathList
{
public:
    // Every element between two separators is a path, an empty one included;
    // the text after the last separator is one only when it is not empty, so
    // an empty text holds no path and ";" holds one empty path.
    static std::vector<std::string> Split(const char* text);
};
