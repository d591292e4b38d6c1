#pragma once

#include "ZufBaseExport.h"
#include "UCSVLineContents.h"

#include <cstdint>

// Reads plain comma-separated files (no quoting, escaping or trimming) into
// lines of columns. Lines of several files accumulate in one parser.
//
// Lines are separated by line feeds; a carriage return before the line
// feed is dropped. Empty lines and lines beginning with ";" or "/" are
// skipped. Field i of a line goes to the column identifier sections[i]; a
// field beyond `count` is reported and dropped.
class ZUF_BASE_EXPORT UCSVParser
{
public:
    UCSVParser();
    virtual ~UCSVParser();

    // False for a null or empty path and for a path whose extension is not
    // exactly "csv"; otherwise true, also when the file cannot be opened
    // (it then adds no lines).
    bool Parse(const char* path, const UCSVSection* sections, uint32_t count);
    UCSVLineContents& GetContent();

    UCSVParser(const UCSVParser&) = delete;
    UCSVParser& operator=(const UCSVParser&) = delete;

private:
    void ParseLine(const std::string& line, const UCSVSection* sections, uint32_t count);

    UCSVLineContents m_Contents;
};
