/*
 * Turns a file into lines of columns: Parse has the part container transfer the path, checks its
 * extension and hands each data line to ParseLine, which splits it at the commas and appends the
 * result to m_Contents. GetContent returns a reference to that same collection, so lines added by
 * a later Parse show through it.
 */
#include "UCSVParser.h"

#include "UException.h"
#include "UPartContainer.h"

#include <cstring>
#include <fstream>
#include <string>

UCSVParser::UCSVParser() = default;

UCSVParser::~UCSVParser() = default;

UCSVLineContents& UCSVParser::GetContent()
{
    return m_Contents;
}

bool UCSVParser::Parse(const char* path, const UCSVSection* sections, uint32_t count)
{
    if (path == nullptr || path[0] == '\0')
        return false;
    char* transferred = nullptr;
    if (!UPartContainer::instance()->TransferPath(path, &transferred) || transferred == nullptr)
        return false;
    const std::string filePath(transferred);
    // The text was copied first, so the array can be released before any of the later returns.
    delete[] transferred;

    // Case counts: "a.csv" passes, "a.CSV" does not.
    const size_t dot = filePath.rfind('.');
    if (dot == std::string::npos || filePath.compare(dot + 1, std::string::npos, "csv") != 0)
        return false;

    ZUF_ASSERT_MSG(sections != nullptr || count == 0, "CSV column identifiers missing");
    if (sections == nullptr)
        count = 0;

    std::ifstream in(filePath);
    std::string line;
    bool first = true;
    while (std::getline(in, line))
    {
        // A file saved on Windows may start with a UTF-8 byte-order mark.
        if (first && line.compare(0, 3, "\xEF\xBB\xBF") == 0)
            line.erase(0, 3);
        first = false;
        // Files written on Windows end their lines with CR LF.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        // This test follows the two removals, so a line holding only a carriage return counts as
        // empty.
        if (line.empty() || line[0] == ';' || line[0] == '/')
            continue;
        ParseLine(line, sections, count);
    }
    return true;
}

void UCSVParser::ParseLine(const std::string& line, const UCSVSection* sections, uint32_t count)
{
    UCSVLineContent content;
    uint32_t index = 0;
    size_t start = 0;
    while (true)
    {
        // "a,,b" gives "a", "" and "b"; "a," gives "a" and an empty second field.
        const size_t comma = line.find(',', start);
        const size_t end = comma == std::string::npos ? line.size() : comma;
        ZUF_ASSERT(index < count);
        if (index < count)
            content.Insert(sections[index], UString(line.substr(start, end - start).c_str()));
        if (comma == std::string::npos)
            break;
        start = comma + 1;
        ++index;
    }
    m_Contents.PushBack(content);
}
