/*
 * Classifies files purely by the text of their name, through a small extension table; nothing is
 * opened.
 */
#include "UFileNameProvider.h"

#include "UException.h"

#include <cstring>
#include <strings.h>

namespace
{
struct Extension
{
    const char* text;
    FILE_TYPE type;
};

constexpr Extension kExtensions[] = {
    {"FRM", FILE_TYPE_FRM}, {"CIN", FILE_TYPE_CIN},     {"DCM", FILE_TYPE_DCM}, {"PNG", FILE_TYPE_PNG},
    {"CER", FILE_TYPE_CER}, {"SRCER", FILE_TYPE_SRCER}, {"PAR", FILE_TYPE_PAR},
};
} // namespace

FILE_TYPE UFileNameProvider::GetFileType(const char* fileName)
{
    ZUF_ASSERT(fileName != NULL);
    if (fileName == nullptr)
        return FILE_TYPE_OTHER;
    const char* dot = std::strrchr(fileName, '.');
    if (dot == nullptr)
        return FILE_TYPE_OTHER;
    for (const Extension& extension : kExtensions)
    {
        // "scan.dcm" compares "dcm" with the table. A name ending in a dot leaves empty text, and
        // "/a.b/file" leaves "b/file"; neither matches an entry.
        if (::strcasecmp(dot + 1, extension.text) == 0)
            return extension.type;
    }
    return FILE_TYPE_OTHER;
}

bool UFileNameProvider::IsClipFile(FILE_TYPE type)
{
    return type == FILE_TYPE_CIN;
}
