#include "UDcmPathList.h"

std::vector<std::string> UDcmPathList::Split(const char* text)
{
    std::vector<std::string> paths;
    if (text == nullptr)
        return paths;
    std::string current;
    for (const char* p = text; *p != '\0'; ++p)
    {
        if (*p == ';')
        {
            paths.push_back(current);
            current.clear();
        }
        else
        {
            current += *p;
        }
    }
    if (!current.empty())
        paths.push_back(current);
    return paths;
}
