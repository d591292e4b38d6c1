#pragma once

// One fuzz input for the shell's line parser: the bytes up to the first
// zero are one line, parsed against a registry of a few commands. Whatever
// the bytes, a command comes back; it is the registered one exactly when
// the line's first word names it (without regard to case), and its creator
// then got the rest of the line after the white space behind the word.
// Shared by the fuzz program and the test that replays its inputs.

#include "GuiFuzzInput.h"
#include "UCommandBuilder.h"
#include "UInvalidCommand.h"
#include "UShellCommand.h"
#include "UShellCommandManager.h"

#include <cctype>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>

namespace commandparse_fuzz
{
// What the creators of the registry were called with, for one parse.
struct CreatorCalls
{
    int count = 0;
    std::string arguments;
};

inline CreatorCalls& Calls()
{
    static CreatorCalls calls;
    return calls;
}

// Answers "<name>:" and the arguments it was made with.
class EchoCommand : public UShellCommand
{
public:
    EchoCommand(const char* name, const char* arguments) : m_Answer(std::string(name) + ":" + arguments) {}
    const char* Execute() override { return m_Answer.c_str(); }

private:
    std::string m_Answer;
};

template <const char* Name>
UShellCommand* CreateEcho(const char* arguments)
{
    ++Calls().count;
    Calls().arguments = arguments != nullptr ? arguments : "<null>";
    return new EchoCommand(Name, arguments != nullptr ? arguments : "");
}

// A creator that makes nothing from any text.
inline UShellCommand* CreateNothing(const char* arguments)
{
    ++Calls().count;
    Calls().arguments = arguments != nullptr ? arguments : "<null>";
    return nullptr;
}

inline const char* NoHelp()
{
    return "";
}

inline constexpr char kHelpName[] = "help";
inline constexpr char kEchoName[] = "ECHO";
inline constexpr char kShortName[] = "x";
inline constexpr char kNothingName[] = "none";

// The registry the inputs are parsed against, in place of the process's
// for the scope.
class ScopedFuzzCommands
{
public:
    ScopedFuzzCommands() : m_Saved(std::move(*UShellCommandManager::Instance()))
    {
        UShellCommandManager* manager = UShellCommandManager::Instance();
        manager->Register(kHelpName, &CreateEcho<kHelpName>, &NoHelp);
        manager->Register(kEchoName, &CreateEcho<kEchoName>, &NoHelp);
        manager->Register(kShortName, &CreateEcho<kShortName>, &NoHelp);
        manager->Register(kNothingName, &CreateNothing, &NoHelp);
    }
    ~ScopedFuzzCommands() { *UShellCommandManager::Instance() = std::move(m_Saved); }
    ScopedFuzzCommands(const ScopedFuzzCommands&) = delete;
    ScopedFuzzCommands& operator=(const ScopedFuzzCommands&) = delete;

private:
    UShellCommandManager m_Saved;
};

inline std::string Upper(std::string text)
{
    for (char& c : text)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

inline bool Space(char c)
{
    return std::isspace(static_cast<unsigned char>(c)) != 0;
}

inline void CheckLine(const char* line)
{
    ScopedFuzzCommands commands;
    Calls() = CreatorCalls{};
    const std::unique_ptr<UShellCommand> command(UCommandBuilder::Parse(line));
    gui_fuzz::Require(command != nullptr, "UCommandBuilder", "a parse always makes a command");
    const std::string answer = command->Execute();

    // The first word and the rest after its white space, read by hand.
    const std::string text = line != nullptr ? line : "";
    size_t begin = 0;
    while (begin < text.size() && Space(text[begin]))
        ++begin;
    size_t end = begin;
    while (end < text.size() && !Space(text[end]))
        ++end;
    size_t rest = end;
    while (rest < text.size() && Space(text[rest]))
        ++rest;
    const std::string word = Upper(text.substr(begin, end - begin));
    const std::string arguments = text.substr(rest);

    const char* named = nullptr;
    for (const char* name : {kHelpName, kEchoName, kShortName, kNothingName})
        if (word == Upper(name))
            named = name;
    if (named == nullptr)
    {
        gui_fuzz::Require(Calls().count == 0, "UCommandBuilder", "no creator runs for an unknown word");
        gui_fuzz::Require(answer == UInvalidCommand::kAnswer, "UCommandBuilder", "an unknown word is invalid");
        return;
    }
    gui_fuzz::Require(Calls().count == 1, "UCommandBuilder", "the named creator runs once");
    gui_fuzz::Require(Calls().arguments == arguments, "UCommandBuilder", "the creator gets the rest of the line");
    const std::string expected =
        named == kNothingName ? std::string(UInvalidCommand::kAnswer) : std::string(named) + ":" + arguments;
    gui_fuzz::Require(answer == expected, "UCommandBuilder", "the command is the named creator's");
}

inline void CheckOneInput(const std::uint8_t* data, std::size_t size)
{
    // The line ends at its first zero byte, as a console's text does.
    std::string line(reinterpret_cast<const char*>(data), size);
    line.resize(std::char_traits<char>::length(line.c_str()));
    CheckLine(line.c_str());
}
} // namespace commandparse_fuzz
