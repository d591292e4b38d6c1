/*
 * Carries the two axes of an ellipse to a ruler; they come in through the constructor, have no
 * setters, and are read through references that stay valid only while the command lives.
 */
#pragma once

#include "GaugeworkExport.h"
#include "ULine.h"
#include "URulerCmd.h"

// Places an ellipse ruler by its two axes.
class GAUGEWORK_EXPORT URulerEllipseLocate : public URulerCmd
{
public:
    URulerEllipseLocate(const ULine& first, const ULine& second);
    URulerEllipseLocate(const URulerEllipseLocate& other) = default;
    URulerEllipseLocate& operator=(const URulerEllipseLocate& other) = default;
    ~URulerEllipseLocate() override;

    const ULine& GetFirstLine() const { return m_lineFirst; }
    const ULine& GetSecondLine() const { return m_lineSecond; }

private:
    ULine m_lineFirst;
    ULine m_lineSecond;
};
