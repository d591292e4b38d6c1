#pragma once

#include "URect.h"
#include "URectView.h"

#include <cstdint>

class UImage;
class UPainter;
class UPosGenerator;
class URegion;
class UTimerAssist;

// A reveal strategy of the screen saver: a view over the saver's area that
// shows one picture, at a random place, a little more at each step of its
// own timer, on the saver's background. Regions are in the view's own
// coordinates. A strategy without a picture is finished at once.
class ZUF_GUI_EXPORT URefreshScreenSaver : public URectView
{
public:
    enum : int
    {
        Kind_Whole = 0,
        Kind_LeftRightToCenter = 1,
        Kind_TopBottomToCenter = 2,
        Kind_ByLittleRegion = 3,
    };

    // The view covers rect, relative to the parent.
    URefreshScreenSaver(UObject* parent, int id, const URect& rect);
    ~URefreshScreenSaver() override;

    // The area to repaint after this step.
    virtual void GetRefreshRegion(URegion& region) = 0;
    // The area revealed since the last paint; the record of it is emptied.
    virtual void TakeDirtyRegion(URegion& region) = 0;
    virtual bool IsFinished() = 0;
    // One step: stops the timer once finished, and marks the step's area
    // for the next paint.
    virtual void OnTimer();
    // Keeps the picture (not owned; null shows nothing) and, with one,
    // places it and arms the timer once.
    virtual void Start(UImage* picture);
    virtual void Stop();

    void SetBgColor(unsigned int colour) { m_nBgColor = colour; }
    // The owner's pointer to this strategy, cleared when the strategy goes:
    // the strategy hangs under the owner's parent, which may free it first.
    void SetOwnerSlot(URefreshScreenSaver** slot) { m_ppOwnerSlot = slot; }

    // A new strategy of the kind as a child of parent over rect; null for
    // an unknown kind.
    static URefreshScreenSaver* CreateRefreshStrategy(UObject* parent, int id, const URect& rect, int kind);

protected:
    // The background over the whole view, within the painter's region.
    void PaintBackground(UPainter* painter);
    // The picture at its place, within the painter's region narrowed to
    // the region (view coordinates).
    void PaintPictureIn(UPainter* painter, const URegion& region);
    // Hands over the revealed area and empties the record of it.
    static void TakeRevealed(URegion& revealed, URegion& region);
    // The background, then the picture within what was revealed since the
    // last paint (TakeDirtyRegion).
    void PaintRevealed(UPainter* painter);
    // Start for the reveals from two edges towards the middle, across the
    // picture's width or down its height: the step is a nineteenth of that
    // size, at least a pixel (a smaller picture would get a step of 0 and
    // never finish); the edges start at the picture's two sides and the
    // timer repeats. A picture without pixels leaves all three 0: finished.
    void StartFromTwoEdges(UImage* picture, bool across, int32_t& step, int32_t& nearEdge, int32_t& farEdge);
    // Arms the timer to fire every interval.
    void RepeatTimer();

    int32_t m_nX = 0;
    int32_t m_nY = 0;
    URect m_Rect;
    int32_t m_nInterval = 200000;
    unsigned int m_nBgColor = 0x010101;
    UPosGenerator* m_pPosGenerator = nullptr; // owned
    UTimerAssist* m_pTimer = nullptr;         // owned
    UImage* m_pPicture = nullptr;
    URefreshScreenSaver** m_ppOwnerSlot = nullptr;
};
