#pragma once

#include "BriskBaseExport.h"
#include "LiveWireSearchHeap.h"
#include "LiveWireTypes.h"

#include <cstdint>
#include <utility>
#include <vector>

// Direction code of a pixel without predecessor: the seed, or a pixel the
// search did not reach.
constexpr int32_t kNoDirection = 10;

// The eight neighbour steps by direction code, and the code that leads back.
struct LiveWireNeighbour
{
    int32_t dx;
    int32_t dy;
    int32_t back;
};
extern BRISK_BASE_EXPORT const LiveWireNeighbour NeighbourOffsets[8];

// Milliseconds of a monotonic clock; tests put a fake one in.
using LiveWireClock = double (*)();

// Elapsed time of a segment or a pause, read on the engine's clock.
struct BRISK_BASE_EXPORT LiveWireTimer
{
    double start = 0.0;
    bool running = false;

    void Start();
    double Elapsed() const;
};

// The state and image data shared by every tracer object of the process: the
// loaded image, its cost images, the path search from the current seed and
// the contour being traced. Used on the main thread only.
class BRISK_BASE_EXPORT LiveWireEngine
{
public:
    // Created on the first call; lives until the process ends.
    static LiveWireEngine* GetInstance();
    // For test programs: default parameters, no image, no contour and the
    // steady clock, as in a new process.
    static void ResetForTesting();
    static void SetClockForTesting(LiveWireClock clock);
    static double NowMs();
    // The tracer's few error texts go to standard output in the process code
    // page.
    static void PrintInCodePage(const char* utf8);

    // Takes the engine's share of the parameters (all but the two closing
    // fields and the reserved one).
    void SetParams(const keenTracePodParams& params);
    const keenTracePodParams& Params() const { return m_params; }

    // The 3 x 3 Gaussian smoothing applied before loading; border pixels keep
    // their grey values, as the filter has no full neighbourhood there. False
    // (and out untouched) for null pixels, a size not above 0 or one whose
    // pixel count does not fit.
    static bool SmoothImage(const uint8_t* pixels, int32_t width, int32_t height, std::vector<uint8_t>& out);
    // Loads width x height 8-bit pixels row by row, builds the cost images and
    // resets the tracing. Bad input (see SmoothImage) loads nothing and answers
    // false; the previous image stays.
    bool LoadImage(const uint8_t* pixels, int32_t width, int32_t height);
    void ResetTracing(bool keepImages);

    bool HasImage() const { return m_image.width > 0 && m_image.height > 0; }
    bool Inside(const Point& p) const { return p.x >= 0 && p.y >= 0 && p.x < m_image.width && p.y < m_image.height; }
    Point ClampInside(const Point& p) const;

    void SearchPaths(const Point& seed, int32_t halfWindow, LiveWireGrid<int32_t>& state,
                     LiveWireGrid<float>& cost, LiveWireGrid<int32_t>& direction);
    void SearchPathsDirected(const Point& seed, int32_t halfWindow, const Point& v, LiveWireGrid<int32_t>& state,
                             LiveWireGrid<float>& cost, LiveWireGrid<int32_t>& direction);

    // The path from the search's seed to end, every step-th pixel counted from
    // end, the seed itself left out; in order from the seed side. Nothing
    // while no contour is committed or when end is outside.
    std::vector<Point> TracePathBack(const Point& end, int32_t step, const LiveWireGrid<int32_t>& direction) const;
    // The same into the path buffer, end pixel first. The buffer grows past its
    // usual 500 entries when a path needs it.
    void TracePathBackToBuffer(const Point& end, int32_t step, const LiveWireGrid<int32_t>& direction);

    void StraightSegment(const Point& from, const Point& to, float spacing, std::vector<Point>& out) const;
    void StraightSegmentToBuffer(const Point& from, const Point& to, float spacing);

    // out[i] is the Gaussian mean centred on in[i + n / 2]; in holds
    // count + n - 1 points.
    void SmoothPointSequence(const std::vector<Point>& in, std::vector<Point>& out, int32_t count, int32_t n,
                             double sigma) const;
    // n points spaced evenly by arc length along polyline[s..e], without
    // polyline[s] and ending on polyline[e]. With s equal to e the error is
    // reported and all n points are polyline[s], so no caller reads unset
    // points.
    static std::vector<Point> ResamplePolyline(int32_t s, int32_t e, const std::vector<Point>& polyline, int32_t n);
    static void MakeGaussianKernel(std::vector<double>& out, int32_t n, double sigma);

    Point SnapToEdge(const Point& p, int32_t r) const;

    // Automatic seed search. EvaluateSeed places the next seed for the
    // resampled cursor trail and appends the seed's time, score, strength,
    // trail index and directional strength.
    Point EvaluateSeed(const std::vector<Point>& trail);
    // The radius of this seed's candidate search, from the recent segment
    // times; appends this segment's time.
    float UpdateSearchRadius();
    // Fixes the edge polarity once most recent seeds agree on its sign.
    void LearnPolarity();
    Point SearchDirection() const;
    // The reference edge pattern of recent good seeds; false when none is learnt.
    bool LearnPattern(std::vector<float>& pattern) const;
    struct Candidate
    {
        Point position;
        float score = 0.0f;
        float strength = 0.0f;
    };
    Candidate ChooseCandidate(const std::vector<Point>& trail, const Point& a, float r, bool patternAvailable,
                              const std::vector<float>& pattern);
    // Fills m_profile with trunc(r / 1.1) samples along direction a and
    // answers the sample points of the last trail point's ray.
    std::vector<Point> SearchProfile(const std::vector<Point>& trail, const Point& a, float r);
    // Picks a candidate of m_profile; answers its index and score.
    std::pair<int32_t, float> ScoreCandidates(const std::vector<Point>& positions, const Point& a, bool forward,
                                              bool patternAvailable, const std::vector<float>& pattern);
    float DirectionalStrength(const Point& a, const std::vector<Point>& path) const;
    float SideContrast(const Point& a, const std::vector<Point>& path) const;
    // 24 grey-value differences around c on three rings; false, after a note
    // on standard output, when c is outside the image (values untouched).
    bool EdgePattern(const Point& c, const Point& a, std::vector<float>& values) const;
    static float PatternMatch(const std::vector<float>& x, const std::vector<float>& y);
    Point FallbackSeed();

    // Tracing with the mouse. AddSeed is a left click at p; FollowCursor a
    // cursor move to c, which it may pull onto the contour or into the image.
    // After either, m_output followed by m_liveTail is the contour to show.
    void AddSeed(const Point& p);
    float FollowCursor(Point& c, bool rollbackSwitch);
    // Smooths the new points P (the last live ones of them not committed) onto
    // the end of the committed contour with half-width h.
    void CommitOutput(const std::vector<Point>& points, int32_t live, int32_t h);
    struct TrailMeasure
    {
        double length = 0.0;
        double turnCos = 1.0;
        bool grew = false;
    };
    TrailMeasure MeasureTrail(const Point& c);
    void CommitToSeed(const Point& seed, const Point& cursor, double turnCos);
    void BlendWithTrail(std::vector<Point>& points, int32_t seedIndex) const;
    void OutsideWindowSeed(const Point& c);
    bool RollBack(Point& c, bool rollbackSwitch);
    void RefitWeakStretch();

    // Closing and reopening. CloseContour joins the end to the start, stores
    // a contour of at least 10 points in saved and answers the closed points;
    // the engine then waits for a new first seed and ignores moves.
    std::vector<Point> CloseContour(const Point& c, keenTraceStruct& saved);
    void JoinToStart(const Point& c, std::vector<Point>& longAxis, std::vector<Point>& shortAxis);
    // Takes a saved contour back for tracing from near its end; a saved trace
    // without points changes nothing. last becomes the reopened end.
    void ReopenContour(const keenTraceStruct& saved, float x, Point& last);
    // Re-traces the stretches around weak seeds of a closed contour.
    void CorrectWeakStretches();

    // Axis geometry of a closed contour.
    // Least-squares conic x^2 + A xy + B y^2 + C x + D y + E = 0 through the
    // points; false when the normal equations are singular.
    static bool FitConic(const std::vector<Point>& points, double coefficients[5]);
    struct Ellipse
    {
        Point centre;
        double theta = 0.0;
        double longHalfAxis = 0.0;
        double shortHalfAxis = 0.0;
    };
    // False when the conic is no ellipse: a half-axis or the centre that is
    // not a finite positive number.
    static bool EllipseFromConic(const double coefficients[5], Ellipse& ellipse);
    // The two points farthest apart (the last pair on ties). With fewer than
    // two points the first committed point twice; false, pair untouched, when
    // nothing is committed either.
    bool FarthestPair(const std::vector<Point>& points, std::vector<Point>& pair) const;
    std::vector<Point> ChordThrough(const std::vector<Point>& candidates, const Point& c, const Point& v) const;
    std::vector<Point> LongestChord(const std::vector<Point>& candidates, double x, const Point& a,
                                    const Point& v) const;
    // Outer boundary, clockwise, of the first non-empty cell's region (row by
    // row) of a width x height mask stored row by row; a lone cell is its own
    // boundary.
    static std::vector<Point> TraceOutline(const std::vector<uint8_t>& mask, int32_t width, int32_t height);
    // Replaces m_output by the outline of the region it encloses and measures
    // the region's long and short axes (two points each when found).
    void RegionOutlineAndAxes(std::vector<Point>& longAxis, std::vector<Point>& shortAxis);
    // Rotates m_output so that it starts at (or nearest to) f.
    void RotateToStart(const Point& f);

    // Automatic seeds that still use the reduced radius: the parameter block's
    // field serves as the counter.
    int32_t& ReducedCount() { return m_params.nReducedRadiusSeeds; }

    // Images and the search grids (cost images are built once per image).
    LiveWireGrid<float> m_image;
    LiveWireGrid<int32_t> m_direction;
    LiveWireGrid<int32_t> m_state;
    LiveWireGrid<float> m_gradMag;
    LiveWireGrid<float> m_gradX;
    LiveWireGrid<float> m_gradY;
    LiveWireGrid<float> m_localCost;
    LiveWireGrid<float> m_pathCost;
    LiveWireGrid<float> m_laplaceTerm;

    // Tracing state, emptied by ResetTracing.
    std::vector<Point> m_rawContour;
    std::vector<Point> m_output;
    std::vector<Point> m_smoothTail;
    std::vector<Point> m_liveTail;
    std::vector<Point> m_trail;
    std::vector<Point> m_seeds;
    std::vector<Point> m_anchors;
    std::vector<int32_t> m_seedTrailIndex;
    std::vector<int32_t> m_seedContourIndex;
    std::vector<float> m_seedStrength;
    std::vector<float> m_seedScore;
    std::vector<float> m_seedTurnCos;
    std::vector<float> m_seedGradStrength;
    std::vector<float> m_seedTime;
    float m_searchRadius = 0.0f;
    float m_pauseTotal = 0.0f;
    int32_t m_polarity = 0;
    int32_t m_armCount = 0;
    int32_t m_refitFrom = 0;
    Point m_refDirection;
    LiveWireTimer m_segmentTimer;
    LiveWireTimer m_pauseTimer;
    float m_maxRadius = 25.0f;
    bool m_correctOnClose = true;
    bool m_refitWhileTracing = true;
    bool m_rasterAxes = false;
    bool m_learnPolarity = true;
    bool m_showRadius = true;
    float m_rollbackCos = -0.4f;
    bool m_closed = false;

    // Path buffer and the candidate work arrays: 500 entries reserved, grown
    // when a path or a profile needs more.
    std::vector<Point> m_pathBuffer;
    std::vector<int32_t> m_candidateIndex;
    std::vector<float> m_candidateScore;
    std::vector<float> m_profile;

private:
    LiveWireEngine();
    void BuildCostImages();
    Point TrailDirectionAt(int32_t k) const;
    void RemoveSeedsFrom(size_t first);
    void PopNewestSeedEntries();
    void RunSearch(const Point& seed, int32_t halfWindow, const Point* v, LiveWireGrid<int32_t>& state,
                   LiveWireGrid<float>& cost, LiveWireGrid<int32_t>& direction);

    keenTracePodParams m_params;

    // The path search's work space, kept between searches so that a search
    // allocates nothing: the window with a frame of taken cells, and the queue.
    struct WindowCell
    {
        float leave;
        uint8_t state;
        uint8_t direction;
        float cost;
    };
    std::vector<WindowCell> m_window;
    LiveWireSearchHeap m_heap;
};

// Set when a contour closes, cleared when a seed is added or a contour is
// reopened; cursor moves are ignored while it is set.
extern BRISK_BASE_EXPORT bool g_movesBlocked;
