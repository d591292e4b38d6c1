#pragma once

#include "ZufGuiExport.h"

class UXmlDocument;

// Reads an SVG file through the framework's XML reader and hands the
// document to the concrete reader.
class ZUF_GUI_EXPORT USvgParser
{
public:
    virtual ~USvgParser();
    // False when the file gives no document; true otherwise, whatever the
    // document holds.
    bool ParseFile(const char* path);
    virtual bool ParseDocument(UXmlDocument* document) = 0;
};
