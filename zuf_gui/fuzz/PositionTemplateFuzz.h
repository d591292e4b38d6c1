#pragma once

// One fuzz input for the position-template reader: the bytes are a template
// file. Whatever they hold, reading ends, and what it kept is consistent:
// every standard seat's position leads back to a rectangle of that
// position, and the manager keeps a template only under the name it read.
// Shared by the fuzz program and the test that replays its inputs.

#include "GuiFuzzInput.h"
#include "UCoordinatePositionTemplate.h"
#include "UCoordinatePositionTemplateManager.h"
#include "UString.h"
#include "UStringArray.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace postemplate_fuzz
{
inline void Require(bool ok, const char* what)
{
    gui_fuzz::Require(ok, "position template", what);
}

// The file is written to `path` first: the reader reads files.
inline void CheckOneInput(const std::string& path, const std::uint8_t* data, std::size_t size)
{
    if (!gui_fuzz::WriteInputFile(path, data, size))
        return;

    UCoordinatePositionTemplate tpl;
    const bool read = tpl.ParseFile(path.c_str());
    UStringArray seats = tpl.GetStandardSeatPositionList();
    for (int i = 0; i < seats.size(); ++i)
    {
        UString position(seats[i]);
        Require(read, "seats only from a file that read");
        const UString name = tpl.GetItemTagName(position);
        UString lookup(name);
        Require(tpl.GetItemPosition(lookup) == position, "a seat's position leads back to a rectangle");
    }

    UCoordinatePositionTemplateManager* manager = UCoordinatePositionTemplateManager::Instance();
    manager->ResetForTesting();
    manager->RegisterTemplate(path.c_str());
    UString name(tpl.GetName());
    UCoordinatePositionTemplate* kept = manager->GetTemplate(name);
    Require((kept != nullptr) == read, "kept exactly when it read");
    if (kept != nullptr)
        Require(kept->GetName() == tpl.GetName(), "kept under its own name");
    manager->ResetForTesting();
}
} // namespace postemplate_fuzz
