#include "ULayoutInfoFileParser.h"

#include "UStringArray.h"

ULayoutInfoFileParser::ULayoutInfoFileParser() = default;

ULayoutInfoFileParser::~ULayoutInfoFileParser() = default;

void ULayoutInfoFileParser::ReLoadLayoutInfoFile(const UStringArray& files)
{
    GetAllValue().Clear();
    // LoadIniFile already skips short paths and files that fail to load, and
    // adds each file's keys over the earlier ones.
    for (int i = 0; i < files.size(); ++i)
        LoadIniFile(files[i]);
}
