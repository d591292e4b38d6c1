#include "UCommandBuilder.h"

#include "UInvalidCommand.h"
#include "UShellCommandManager.h"

#include <cctype>
#include <cstring>
#include <string>

namespace
{
bool IsShellSpace(char c)
{
    return std::isspace(static_cast<unsigned char>(c)) != 0;
}

const char* SkipShellSpace(const char* p)
{
    while (*p != '\0' && IsShellSpace(*p))
        ++p;
    return p;
}
} // namespace

UShellCommand* UCommandBuilder::Parse(const char* line)
{
    UShellCommand* command = nullptr;
    const char* start = line != nullptr ? SkipShellSpace(line) : "";
    const char* end = start;
    while (*end != '\0' && !IsShellSpace(*end))
        ++end;
    if (end != start)
    {
        const std::string name(start, end);
        if (UShellCommandManager::CreatorFunc creator = UShellCommandManager::Instance()->Creator(name.c_str()))
            command = creator(SkipShellSpace(end));
    }
    return command != nullptr ? command : new UInvalidCommand;
}
