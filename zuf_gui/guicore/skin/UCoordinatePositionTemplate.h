#pragma once

#include "UCoordinatePositionItem.h"
#include "UString.h"
#include "UStringArray.h"
#include "ZufGuiExport.h"

#include <map>

// The named places (seats) of a page layout, read from a template file:
// every rectangle by name, and those marked as standard seats. Page files
// translate between a widget's position text and its seat name through it.
class ZUF_GUI_EXPORT UCoordinatePositionTemplate
{
public:
    UCoordinatePositionTemplate() = default;
    virtual ~UCoordinatePositionTemplate() = default;
    UCoordinatePositionTemplate(const UCoordinatePositionTemplate&) = default;
    UCoordinatePositionTemplate& operator=(const UCoordinatePositionTemplate&) = default;

    // Reads the template's name and rectangles; false, after a report, for
    // an empty name, a file that does not parse, or another root element.
    // A later rectangle of a name replaces the earlier one, also as a
    // standard seat or not.
    bool ParseFile(const char* file_name);
    // The position of the rectangle of the name; empty when there is none.
    UString GetItemPosition(UString& name);
    // The name of the first rectangle, in name order, at exactly this
    // position; empty when there is none.
    UString GetItemTagName(UString& position);
    // The standard seats' positions, in name order.
    UStringArray GetStandardSeatPositionList();
    const UString& GetName() const { return mName; }

private:
    UString mName;
    std::map<UString, UCoordinatePositionItem> mStandardSeats;
    std::map<UString, UCoordinatePositionItem> mItems;
};
