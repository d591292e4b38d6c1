#pragma once

#include "UString.h"
#include "ZufGuiExport.h"

// One named rectangle of a position template: its position text exactly as
// the file gives it, and whether it is a standard seat.
class ZUF_GUI_EXPORT UCoordinatePositionItem
{
public:
    UCoordinatePositionItem() = default;
    UCoordinatePositionItem(const UString& name, const UString& position, bool standardSeat);
    virtual ~UCoordinatePositionItem() = default;
    UCoordinatePositionItem(const UCoordinatePositionItem&) = default;
    UCoordinatePositionItem& operator=(const UCoordinatePositionItem&) = default;

    const UString& GetName() const { return mName; }
    void SetName(const UString& name) { mName = name; }
    const UString& GetPosition() const { return mPosition; }
    void SetPosition(const UString& position) { mPosition = position; }
    bool IsStandardSeat() const { return mStandardSeat; }
    void SetStandardSeat(bool standardSeat) { mStandardSeat = standardSeat; }

private:
    UString mName;
    UString mPosition;
    bool mStandardSeat = false;
};
