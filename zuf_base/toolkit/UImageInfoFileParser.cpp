/*
 * Looks a picture's file name up through the inherited GetKeyValueStr.
 */
#include "UImageInfoFileParser.h"

UImageInfoFileParser::UImageInfoFileParser() = default;

UImageInfoFileParser::~UImageInfoFileParser() = default;

UString UImageInfoFileParser::GetImageName(const char* key)
{
    return GetKeyValueStr(key);
}
