#pragma once

#include "UPoint.h"
#include "ZufGuiExport.h"

// A motion law: turns an animation time (microseconds) into the distance
// travelled along a line (one dimension) or into the position between a
// start and an end point (two dimensions). The travelled part is
// a e^2 / 2 + u e for the elapsed time e in seconds, a the acceleration and
// u the start speed of the law, truncated and never beyond the distance: the
// motion never overshoots.
//
// A sport time of 0 means the motion has already arrived: the whole
// distance, the end point.
class ZUF_GUI_EXPORT UAbstractAnimationSportStrategy
{
public:
    enum Dimension
    {
        Ont_Dimension = 0,
        Two_Dimension = 1,
        No_Dimension = 2,
    };

    UAbstractAnimationSportStrategy() = default;
    virtual ~UAbstractAnimationSportStrategy() = default;
    UAbstractAnimationSportStrategy(const UAbstractAnimationSportStrategy&) = delete;
    UAbstractAnimationSportStrategy& operator=(const UAbstractAnimationSportStrategy&) = delete;

    virtual int GetHasSportDistance(int time);
    virtual UPoint GetCurrentSportPoint(int time);
    // Recomputes the coefficients after a setter changed something.
    virtual void LoadData();
    // The law's coefficients for the one-dimension distance and for the
    // distances along x and y.
    virtual double CalOntDimensionAccelerate();
    virtual double CalOntDimensionStartSpeed();
    virtual double CalTwoDimensionAccelerateX();
    virtual double CalTwoDimensionAccelerateY();
    virtual double CalTwoDimensionStartSpeedX();
    virtual double CalTwoDimensionStartSpeedY();

    // A negative distance or time is reported and used as given.
    void SetSportDistance(int dis);
    void SetSportStartPoint(int x, int y);
    void SetSportEndPoint(int x, int y);
    void SetSportTime(int time);
    void SetStartSportTime(int time);

    int GetDimension() const { return m_HasSetDimension; }
    int GetSportDistance() const { return m_nSportDistance; }
    UPoint GetSportStartPoint() const { return m_StartPoint; }
    UPoint GetSportEndPoint() const { return m_EndPoint; }
    // Seconds.
    double GetSportTime() const { return m_dSportTime; }
    double GetStartSportTime() const { return m_dStartSportTime; }

protected:
    // The law: acceleration and start speed for a distance covered in the
    // sport time; 0 here (no law). A law gives 0 for a sport time of 0,
    // which has already arrived.
    virtual double LawAcceleration(int distance) const;
    virtual double LawStartSpeed(int distance) const;

    void Init();
    // The elapsed time in seconds of an animation time.
    double Elapsed(int time) const { return time / 1e6 - m_dStartSportTime; }
    // a e^2 / 2 + u e truncated, at most the distance.
    static int Travel(double acceleration, double startSpeed, double elapsed, int distance);

    int m_bNeedsReload = 1;
    int m_HasSetDimension = No_Dimension;
    double m_dSportTime = 0;
    double m_dStartSportTime = 0;
    int m_nSportDistance = 0;
    UPoint m_StartPoint{0, 0};
    UPoint m_EndPoint{0, 0};
    int m_nDistanceX = 0;
    int m_nDistanceY = 0;
    int m_bXReversed = 2;
    int m_bYReversed = 2;
    double m_dOntDimensionAccelerate = 0;
    double m_dOntDimensionStartSpeed = 0;
    double m_TwoDimensionAccelerateX = 0;
    double m_TwoDimensionAccelerateY = 0;
    double m_dStartSpeedX = 0;
    double m_dStartSpeedY = 0;
};
