#pragma once

#include "CursorList.h"
#include "URect.h"
#include "ZufGuiExport.h"

class UCursorOutputDevice;
class UGraphObject;
class UPoint;

// How a cursor turns its shape into pixels. The cursor hands the strategy
// its device and bound rectangle, asks it to load the shape at the hot
// point, and then to draw, erase and move it.
class ZUF_GUI_EXPORT UCursorStrategy
{
public:
    UCursorStrategy() = default;
    virtual ~UCursorStrategy() = default;

    virtual void Draw(const UPoint& hotPoint, const URect& covered) = 0;
    virtual void Erase(const URect& covered) = 0;
    virtual void Offset(int dx, int dy) = 0;
    virtual void Deactivate() {}
    virtual void Activate() {}
    virtual CursorList GetType() const { return IDU_USER_DEF; }
    // The object under the cursor changed.
    virtual void OwnerChanged(UGraphObject* owner) { (void)owner; }
    // Loads the shape at the hot point; returns the rectangle it covers.
    virtual URect LoadCursorData(const UPoint& hotPoint);

    // LoadCursorData; the flag changes nothing here.
    URect LoadCursor(const UPoint& hotPoint, bool flag);
    // The area the dots may be drawn in.
    void SetBound(const URect& bound) { m_Bound = bound; }
    const URect& GetBound() const { return m_Bound; }
    void SetDevice(UCursorOutputDevice* device) { m_pDevice = device; }
    UCursorOutputDevice* GetDevice() const { return m_pDevice; }

    UCursorStrategy(const UCursorStrategy&) = delete;
    UCursorStrategy& operator=(const UCursorStrategy&) = delete;

protected:
    URect m_Bound;
    UCursorOutputDevice* m_pDevice = nullptr; // not owned
};
