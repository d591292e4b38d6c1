#pragma once

#include "UPoint.h"
#include "ZufGuiExport.h"

#include <cstdint>
#include <string>
#include <vector>

// Turns one finger or mouse stroke into the name of the best-matching
// gesture template. A stroke is sampled into direction codes (0 right,
// 1 right-down, 2 down, 3 down-left, 4 left, 5 left-up, 6 up, 7 up-right;
// y grows downwards), one per step longer than 8 pixels, and compared with
// each template by an edit distance that costs angular differences (0 to 4
// per code). The arithmetic is double precision with fixed constants, so
// the same stroke always gives the same codes. A plain value object.
class ZUF_GUI_EXPORT UGesturesParseEngine
{
public:
    // Registers the eight single-code templates "R", "RD", "D", "DL", "L",
    // "LU", "U" and "UR" (codes 0 to 7), in that order.
    UGesturesParseEngine();
    UGesturesParseEngine(const UGesturesParseEngine& other) = default;
    UGesturesParseEngine(UGesturesParseEngine&& other) = default;
    UGesturesParseEngine& operator=(const UGesturesParseEngine& other) = default;
    UGesturesParseEngine& operator=(UGesturesParseEngine&& other) = default;
    virtual ~UGesturesParseEngine() = default;

    // Appends a template; character c of codes becomes the code c - '0'
    // ("/" gives -1: a template that only an empty stroke matches).
    void AddGesture(const std::string& name, const std::string& codes);

    // Starts a stroke at start (which is not itself sampled).
    void StartCapture(const UPoint& start);
    // Samples a move: a step of 8 pixels or less from the last sampled
    // point is ignored.
    void Capturing(const UPoint& p);
    // Appends the direction code of the vector (dx, dy).
    void AddMove(int dx, int dy);
    // Matches the stroke against the templates.
    void StopCapture();

    std::vector<UPoint> GetPoints() const { return m_Points; }
    // The name of the last match; empty when nothing matched.
    std::string LastMathchStr() const { return m_LastMatch; }
    // The direction codes of the current stroke.
    const std::vector<int32_t>& GetDirectionCodes() const { return m_Codes; }

    // The distance of a stroke from a template: 100000 when they cannot
    // match. The stroke's last code takes no part.
    static int CostLeven(const std::vector<int32_t>& gesture, const std::vector<int32_t>& stroke);
    // The best template of cost 20 or less (the earlier one on equal
    // costs) becomes the last match; none gives the empty name.
    void MatchGesture();

    // A four-way code of the move from `from` to `to`: 0 right, 2 down,
    // 4 left, 6 up; a move steeper than 45 degrees, or none, is vertical.
    static int ParseDirectionCode(UPoint from, UPoint to);

private:
    struct GestureTemplate
    {
        std::string name;
        std::vector<int32_t> codes;
    };

    void BuildAngleMap();

    std::vector<int32_t> m_Codes;
    std::vector<UPoint> m_Points;
    std::vector<int32_t> m_AngleMap;
    UPoint m_LastPoint;
    double m_dSectorRad = 0.78539816339745;
    int32_t m_nMinX = 9999999;
    int32_t m_nMaxX = -9999999;
    int32_t m_nMinY = 9999999;
    int32_t m_nMaxY = -9999999;
    std::vector<GestureTemplate> m_Gestures;
    std::string m_LastMatch;
};
