#pragma once

#include "GaugeworkExport.h"
#include "UPoint.h"

#include <memory>
#include <vector>

class UFontDescriptor;
class UPainter;

// Draws the pelvic-floor help picture onto a background drawing: a marker,
// a letter and an order number for each reference point the current
// parameter set asks for, the reference lines of the coordinate mode and
// the organ names. What to draw is taken from the active image once, by
// InitPoints; the creator binds the two fonts.
class GAUGEWORK_EXPORT UKeenPFMeasHelpPicDrawer
{
public:
    // Letters of the reference points, by point index.
    static constexpr const char* s_szPointLetters = "SPUERVCA";
    static constexpr int s_nPointCount = 8;

    UKeenPFMeasHelpPicDrawer();
    ~UKeenPFMeasHelpPicDrawer();
    UKeenPFMeasHelpPicDrawer(const UKeenPFMeasHelpPicDrawer&) = delete;
    UKeenPFMeasHelpPicDrawer& operator=(const UKeenPFMeasHelpPicDrawer&) = delete;

    // Reads the active image's orientation, frame state, reference mode and
    // the parameter set of that frame state, and lists the points to draw.
    void InitPoints();
    void DrawHelpPicture(UPainter& painter);
    // The organ names of the picture.
    void DrawOrganLabels(UPainter& painter);
    // Where the letter (letter true) or the number of a point is written.
    UPoint GetLabelPosition(int n_point, bool b_letter);
    UPoint GetLabelPositionMode0(int n_point, bool b_letter);

    UFontDescriptor* GetLetterFont() const { return m_pLetterFont.get(); }
    UFontDescriptor* GetNumberFont() const { return m_pNumberFont.get(); }
    bool IsFlip() const { return m_bFlip; }
    int GetMode() const { return m_nMode; }
    const std::vector<int>& GetPoints() const { return m_vecPoints; }

private:
    friend class UKeenPFMeasHelpPicDrawerTestAccess;

    // The point's picture coordinates in the current mode, flipped when
    // the picture is mirrored.
    UPoint PointOf(int n_point) const;
    void DrawMarker(UPainter& painter, int n_x, int n_y);
    void DrawReferenceLines(UPainter& painter);

    std::unique_ptr<UFontDescriptor> m_pLetterFont;
    std::unique_ptr<UFontDescriptor> m_pNumberFont;
    int m_nWidth = 330;
    int m_nHeight = 330;
    bool m_bFlip = false;
    bool m_bFrameState = false;
    int m_nMode = 0;
    std::vector<int> m_vecPoints;
};

// A line two or three pixels thick in green: steep lines are doubled
// sideways, flat ones downwards and the others on three rows.
GAUGEWORK_EXPORT void DrawThickLine(UPainter& painter, int n_x1, int n_y1, int n_x2, int n_y2);
