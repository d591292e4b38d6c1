#pragma once

#include "GaugeworkExport.h"
#include "UPoint.h"
#include "URulerCmd.h"

// Places a point ruler at one point. The diameter is read by round rulers
// only; 0 means the ruler keeps its own.
class GAUGEWORK_EXPORT URulerPointLocate : public URulerCmd
{
public:
    explicit URulerPointLocate(const UPoint& point);
    URulerPointLocate(const URulerPointLocate& other) = default;
    URulerPointLocate& operator=(const URulerPointLocate& other) = default;
    ~URulerPointLocate() override;

    const UPoint& GetPoint() const { return m_point; }
    float GetDiameter() const { return m_fDiameter; }
    void SetDiameter(float f_diameter) { m_fDiameter = f_diameter; }

private:
    UPoint m_point;
    float m_fDiameter = 0.0f;
};
