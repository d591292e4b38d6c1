#pragma once

#include <initializer_list>
#include <string>

// Converts the texts of a record from one code page into another. Every text
// is converted on its own; one that does not convert (bytes that are not
// valid in the source, characters the target lacks) keeps its bytes, so a
// damaged name never empties the record.
class URecordTextConverter
{
public:
    // True when every text converted.
    static bool Convert(const char* from, const char* to, std::initializer_list<std::string*> texts);
};
