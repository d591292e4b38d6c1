#pragma once

#include "ZufGuiExport.h"

class UAbstractCoordinateConverter;
class UPoint;
struct UGestureInfo;

// Turns touch input into mouse input of the screen. The converter maps the
// touch coordinates; it belongs to the caller and must outlive the notifier.
class ZUF_GUI_EXPORT UAbstractGestureCoordinateNotifier
{
public:
    UAbstractGestureCoordinateNotifier() = default;
    UAbstractGestureCoordinateNotifier(const UAbstractGestureCoordinateNotifier& other) = default;
    UAbstractGestureCoordinateNotifier& operator=(const UAbstractGestureCoordinateNotifier& other) = default;
    virtual ~UAbstractGestureCoordinateNotifier() = default;

    virtual void NotifyMouseLbClick(const UPoint& point) = 0;
    virtual void NotifyGesture(const UGestureInfo& info) = 0;

    void SetCoordinateConverter(UAbstractCoordinateConverter* converter) { m_pConverter = converter; }
    UAbstractCoordinateConverter* GetCoordinateConverter() const { return m_pConverter; }

protected:
    UAbstractCoordinateConverter* m_pConverter = nullptr; // not owned
};
