#pragma once

#include "ZufGuiExport.h"

#include <vector>

class UShellCommand;

// The registry of shell commands: per name a creator, which makes the
// command for the rest of a line, and a help function. Names match without
// regard to case. Main task only; commands are registered before a shell
// runs.
class ZUF_GUI_EXPORT UShellCommandManager
{
public:
    // The caller owns the command it returns; null when the argument text
    // makes none.
    using CreatorFunc = UShellCommand* (*)(const char* arguments);
    using HelpFunc = const char* (*)();

    struct Entry
    {
        // Not copied: the text given at registration must stay valid.
        const char* name;
        CreatorFunc creator;
        HelpFunc helper;
    };

    // Made on first use.
    static UShellCommandManager* Instance();

    UShellCommandManager() = default;
    UShellCommandManager(const UShellCommandManager& other) = default;
    UShellCommandManager& operator=(const UShellCommandManager& other) = default;
    // The source is left empty.
    UShellCommandManager(UShellCommandManager&& other) noexcept;
    UShellCommandManager& operator=(UShellCommandManager&& other) noexcept;

    // Appends an entry; a name may be registered more than once, the first
    // entry of a name is the one found. A null name is reported and not
    // registered.
    void Register(const char* name, CreatorFunc creator, HelpFunc helper);
    // Of the first entry whose name matches; null when none does.
    CreatorFunc Creator(const char* name) const;
    HelpFunc Helper(const char* name) const;
    // Every registered name, in registration order.
    std::vector<const char*> AllCommandName() const;
    int Count() const { return static_cast<int>(mEntries.size()); }
    void Reset() { mEntries.clear(); }

private:
    std::vector<Entry>::const_iterator Lookup(const char* name) const;
    // The same length and the same characters once each is turned to upper
    // case.
    static bool MatchName(const char* a, const char* b);

    std::vector<Entry> mEntries;
};
