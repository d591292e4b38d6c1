#pragma once

#include "UString.h"
#include "ZufGuiExport.h"

#include <cstdint>

class UGraphObject;

// What a drag carries to the objects it passes: the kind of drag as a
// dotted key receivers compare, a value the source attaches, the source,
// the object that took the drop, and the directions of the last movement.
class ZUF_GUI_EXPORT UDragDropData
{
public:
    // Direction codes: the last horizontal movement went left or right, the
    // last vertical one down or up; none recorded yet.
    enum Direction : int
    {
        MOVE_LEFT = 0,
        MOVE_RIGHT = 1,
        MOVE_DOWN = 2,
        MOVE_UP = 3,
        MOVE_NONE = 4,
    };

    // An empty type is reported; the record is built all the same.
    UDragDropData(const UString& type, UGraphObject* source);
    virtual ~UDragDropData();
    UDragDropData(const UDragDropData& other) = default;
    UDragDropData& operator=(const UDragDropData& other) = default;

    virtual void SetData(long long data) { m_nData = data; }
    virtual long long GetData() const { return m_nData; }

    UString GetType() const { return mType; }
    UGraphObject* GetSrcObj() const { return m_pSource; }
    UGraphObject* GetDesObj() const { return m_pDestination; }
    void SetDesObj(UGraphObject* destination) { m_pDestination = destination; }
    int GetMoveXDirection() const { return m_nXDirection; }
    void SetMoveXDirection(int direction) { m_nXDirection = direction; }
    int GetMoveYDirection() const { return m_nYDirection; }
    void SetMoveYDirection(int direction) { m_nYDirection = direction; }

private:
    UString mType;
    int64_t m_nData = 0;
    UGraphObject* m_pSource;                // not owned
    UGraphObject* m_pDestination = nullptr; // not owned
    int32_t m_nXDirection = MOVE_NONE;
    int32_t m_nYDirection = MOVE_NONE;
};
