#pragma once

// One fuzz input for the menu-spec script: the bytes are the CSV file of a
// mode. Whatever the bytes, reading ends, two menus of the mode are
// independent, every entry is a parameter or a command entry of a function
// the caller named, the menus carry the layout's visible limit, and the
// script keeps one read line per entry. Shared by the fuzz program and the
// test that replays its inputs.

#include "UCascadingMenuData.h"
#include "UElemPackagetData.h"
#include "UElemData.h"
#include "UMenuSpecScript.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>

namespace menuspec_fuzz
{
// The functions the fuzz input may name: ids 1 to 3 are parameter
// functions, 4 to 6 command functions; the caller registers them.
inline UMenuSpecScript::FuncNames Names()
{
    return {{1, UString("P1")}, {2, UString("P2")}, {3, UString("P3")},
            {4, UString("C1")}, {5, UString("C2")}, {6, UString("C3")}};
}

inline void Require(bool ok, const char* what)
{
    if (ok)
        return;
    std::fprintf(stderr, "menu-spec property broken: %s\n", what);
    std::abort();
}

inline void CheckOneInput(const std::string& csvPath, const std::uint8_t* data, std::size_t size)
{
    std::ofstream(csvPath, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data),
                                                                     static_cast<std::streamsize>(size));
    const UCSVSection sections[] = {UCSVSection(0), UCSVSection(1), UCSVSection(2)};
    UMenuSpecScript script("Fuzz", csvPath.c_str(), sections, 3);
    const UMenuSpecScript::FuncNames names = Names();
    std::unique_ptr<UCascadingMenuData> first(script.GetCascadingMenuSpec(names, nullptr));
    std::unique_ptr<UCascadingMenuData> second(script.GetCascadingMenuSpec(names, nullptr));
    Require(first != nullptr && second != nullptr, "a menu for every request");
    Require(first->ItemsNumPerPage() == UCascadingMenuData::VisibleMaxNum(), "the layout's visible limit");
    const UElemPackagetData* a = first->GetBodySpec();
    const UElemPackagetData* b = second->GetBodySpec();
    Require(a->GetChildCount() == b->GetChildCount(), "both menus alike");
    Require(static_cast<size_t>(a->GetChildCount()) == script.GetValidLines().size(), "one line per entry");
    for (int i = 0; i < a->GetChildCount(); ++i)
    {
        const UElemData* entry = a->GetChildAt(i);
        Require(entry != b->GetChildAt(i), "entries not shared between menus");
        const int64_t id = entry->GetItemId();
        Require(id >= 1 && id <= 6, "entries only of named functions");
        Require(entry->GetType() == (id <= 3 ? UElemData::Type_ParamItem : UElemData::Type_CmdItem),
                "parameter or command entry by function type");
    }
    first.reset();
    for (int i = 0; i < b->GetChildCount(); ++i)
        Require(b->GetChildAt(i)->GetItemId() >= 1, "the second menu outlives the first");
}
} // namespace menuspec_fuzz
