#include "UGesturesParseEngine.h"

#include <algorithm>
#include <cmath>

namespace
{
// The constants are written out as the recogniser has always used them:
// templates recorded against these exact values must keep matching, so
// they are not replaced by more precise ones.
constexpr double kFullTurn = 6.2831853071796;
constexpr double kAngleStep = 0.062831853071796;
constexpr double kQuarterPi = 0.78539816339745;
constexpr int kNoMatchCost = 100000;
constexpr int kMaxMatchCost = 20;

// 0 to 4: how far apart two direction codes are around the circle.
int AngularDifference(int a, int b)
{
    const int d = std::abs(a - b);
    return d < 5 ? d : 8 - d;
}
} // namespace

UGesturesParseEngine::UGesturesParseEngine()
{
    BuildAngleMap();
    static const char* const kBuiltIn[] = {"R", "RD", "D", "DL", "L", "LU", "U", "UR"};
    for (int code = 0; code < 8; ++code)
        m_Gestures.push_back({kBuiltIn[code], {code}});
}

void UGesturesParseEngine::BuildAngleMap()
{
    const double half = m_dSectorRad * 0.5;
    m_AngleMap.clear();
    for (double c = -half; c <= kFullTurn - half; c += kAngleStep)
        m_AngleMap.push_back(static_cast<int32_t>(std::floor((half + c) / m_dSectorRad)));
}

void UGesturesParseEngine::AddGesture(const std::string& name, const std::string& codes)
{
    GestureTemplate gesture{name, {}};
    gesture.codes.reserve(codes.size());
    for (char c : codes)
        gesture.codes.push_back(c - '0');
    m_Gestures.push_back(std::move(gesture));
}

void UGesturesParseEngine::StartCapture(const UPoint& start)
{
    m_Codes.clear();
    m_Points.clear();
    m_nMinX = 9999999;
    m_nMaxX = -9999999;
    m_nMinY = 9999999;
    m_nMaxY = -9999999;
    m_LastPoint = start;
}

void UGesturesParseEngine::Capturing(const UPoint& p)
{
    // In full int: a step between far-apart 16-bit points must not wrap.
    const int dx = p.GetX() - m_LastPoint.GetX();
    const int dy = p.GetY() - m_LastPoint.GetY();
    if (dx * dx + dy * dy <= 64)
        return;
    m_Points.push_back(p);
    AddMove(dx, dy);
    m_LastPoint = p;
    m_nMinX = std::min<int32_t>(m_nMinX, p.GetX());
    m_nMaxX = std::max<int32_t>(m_nMaxX, p.GetX());
    m_nMinY = std::min<int32_t>(m_nMinY, p.GetY());
    m_nMaxY = std::max<int32_t>(m_nMaxY, p.GetY());
}

void UGesturesParseEngine::AddMove(int dx, int dy)
{
    double a = std::atan2(static_cast<double>(dy), static_cast<double>(dx)) + m_dSectorRad * 0.5;
    if (a < 0)
        a += kFullTurn;
    int index = static_cast<int>(std::floor(a / kFullTurn * 100));
    // atan2 stays within -pi..pi, so the index stays within the map; the
    // clamp only keeps a rounding at the very end of the turn on it.
    index = std::clamp(index, 0, static_cast<int>(m_AngleMap.size()) - 1);
    m_Codes.push_back(m_AngleMap[static_cast<size_t>(index)]);
}

void UGesturesParseEngine::StopCapture()
{
    MatchGesture();
}

int UGesturesParseEngine::CostLeven(const std::vector<int32_t>& gesture, const std::vector<int32_t>& stroke)
{
    const size_t n = gesture.size();
    const size_t m = stroke.size();
    if (n > 0 && gesture[0] == -1)
        return m == 0 ? 0 : kNoMatchCost;
    // Row i of the table is the first i template codes, column j the first
    // j stroke codes; the last column (the stroke's last code) is never
    // filled in.
    std::vector<int> table((n + 1) * (m + 1), kNoMatchCost);
    auto at = [&](size_t i, size_t j) -> int& { return table[i * (m + 1) + j]; };
    at(0, 0) = 0;
    for (size_t i = 1; i <= n; ++i)
        for (size_t j = 1; j < m; ++j)
            at(i, j) = AngularDifference(gesture[i - 1], stroke[j - 1]) +
                       std::min({at(i - 1, j), at(i, j - 1), at(i - 1, j - 1)});
    return m >= 1 ? at(n, m - 1) : at(n, 0);
}

void UGesturesParseEngine::MatchGesture()
{
    const GestureTemplate* best = nullptr;
    int bestCost = 0;
    for (const GestureTemplate& gesture : m_Gestures)
    {
        const int cost = CostLeven(gesture.codes, m_Codes);
        if (cost <= kMaxMatchCost && (best == nullptr || cost < bestCost))
        {
            best = &gesture;
            bestCost = cost;
        }
    }
    m_LastMatch = best != nullptr ? best->name : std::string();
}

int UGesturesParseEngine::ParseDirectionCode(UPoint from, UPoint to)
{
    const int vx = to.GetX() - from.GetX();
    const int vy = from.GetY() - to.GetY(); // upwards
    // A vertical move (vx 0) has no finite slope: it is never horizontal.
    if (vx != 0)
    {
        const double angle = std::atan(static_cast<double>(vy) / static_cast<double>(vx));
        if (-kQuarterPi < angle && angle < kQuarterPi)
            return vx > 0 ? 0 : 4;
    }
    return vy < 0 ? 2 : 6;
}
