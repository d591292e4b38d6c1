/*
 * Holds an ordered pair of points that has no setters; the getters return references into the
 * command, so a reader must copy a point that has to outlive it.
 */
#pragma once

#include "GaugeworkExport.h"
#include "UPoint.h"
#include "URulerCmd.h"

// Places a two-point ruler from its first to its second point.
class GAUGEWORK_EXPORT URulerLineLocate : public URulerCmd
{
public:
    URulerLineLocate(const UPoint& first, const UPoint& second);
    URulerLineLocate(const URulerLineLocate& other) = default;
    URulerLineLocate& operator=(const URulerLineLocate& other) = default;
    ~URulerLineLocate() override;

    const UPoint& GetFirstPoint() const { return m_ptFirst; }
    const UPoint& GetSecondPoint() const { return m_ptSecond; }

private:
    UPoint m_ptFirst;
    UPoint m_ptSecond;
};
