#include "UAbstractThumbListAddtionInfoGenrator.h"

#include "UPathTool.h"

#include <algorithm>
#include <cstring>
#include <string>

bool UAbstractThumbListAddtionInfoGenrator::GenrateTipRole(const char* file, char* text)
{
    if (file == nullptr || text == nullptr)
        return false;
    // The name part can be as long as the path; the text holds 255 bytes.
    std::string name(std::strlen(file) + 1, '\0');
    if (!UPathTool::GetFileFromPath(file, name.data()))
        return false;
    const size_t length = std::min<size_t>(std::strlen(name.c_str()), 255);
    std::memcpy(text, name.c_str(), length);
    text[length] = '\0';
    return true;
}

bool UAbstractThumbListAddtionInfoGenrator::GenrateIconFileRole(const char*, char*)
{
    return false;
}

bool UAbstractThumbListAddtionInfoGenrator::GenrateThumbDescriptionRole(const char*, char*)
{
    return false;
}

bool UAbstractThumbListAddtionInfoGenrator::GenrateThumbBodyMarkFlagRole(const char*, UBitPatternTransformerFacade*)
{
    return false;
}
