#include "USvgParser.h"

#include "UException.h"
#include "UXMLParser.h"

USvgParser::~USvgParser() = default;

bool USvgParser::ParseFile(const char* path)
{
    UXMLParser parser;
    const bool result = parser.Parse(path);
    ZUF_ASSERT(result);
    UXmlDocument* document = parser.GetDocument();
    if (document == nullptr)
        return false;
    ParseDocument(document);
    return true;
}
