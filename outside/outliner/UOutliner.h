#pragma once

// The base of every drawer: one small state machine per drawer. A drawer
// places its shape in a fixed number of states, one point each: a move
// sets the point of the current state, a left click fixes it and goes on,
// and a left click in the last state completes the shape. A right click
// steps back one state; in the first state it gives the shape up
// (OnOutlinerCancelled with CANCEL_BACK_PAST_FIRST). A suspended drawer
// ignores input until it is resumed; a finished one until it is
// re-activated or set back to a state.
//
// Concrete drawers add their geometry by overriding the hooks (OnPointSet,
// OnStepBack) and the output operations. The drawer owns its observers and
// its cursor-shape manager; the event handler stays the owner's.

#include "OutlinerExport.h"
#include "OutlinerStates.h"
#include "UPoint.h"
#include "URect.h"
#include "UShape.h"

#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <vector>

class DrawerShapeInfo;
class IOutlinerEventHandler;
class UCursorStrategy;
class UDrawerObserver;
class UMeasCursorShapeMng;
class UPointExport;
class UShapePersistObject;

class OUTLINER_EXPORT UOutliner
{
public:
    // n_states: the number of points the shape is placed with (at least 1).
    UOutliner(IOutlinerEventHandler* p_handler, int n_states);
    UOutliner(const UOutliner&) = delete;
    UOutliner& operator=(const UOutliner&) = delete;
    virtual ~UOutliner();

    // Set-up.
    void Attach(UDrawerObserver* p_observer);
    void SetCanvasRegion(const URect& region) { m_rcCanvas = region; }
    const URect& GetCanvasRegion() const { return m_rcCanvas; }
    void SetCursorShapeMng(UMeasCursorShapeMng* p_mng);
    UMeasCursorShapeMng* GetCursorShapeMng() const { return m_pCursorShapeMng; }
    void SetPenStyle(int16_t n_dots, int16_t n_space, int16_t n_width);
    void SetPenStyle(LINE_TYPE e_type);
    void SetStarkSize(int n_size) { m_nStarkSize = n_size; }
    int GetStarkSize() const { return m_nStarkSize; }

    // States.
    void SetToFirstState();
    virtual void SetToLastState();
    // One state back; false in the first state.
    bool BackToLastState();
    bool IsPrevStateFirstState() const { return m_nCurState - 1 == m_nFirstState; }
    // The next left click completes the shape.
    bool IsFinishing() const { return !m_bFinished && m_nCurState == m_nLastState; }
    bool IsFinished() const { return m_bFinished; }
    int GetCurState() const { return m_nCurState; }
    int GetFirstState() const { return m_nFirstState; }
    int GetLastState() const { return m_nLastState; }
    void SetSelected(bool b_selected) { m_bSelected = b_selected; }
    bool IsSelected() const { return m_bSelected; }
    void Suspend();
    void Resume();
    bool IsSuspended() const { return m_bSuspended; }
    // Takes a finished shape up again in its last state at the point.
    virtual void ReActive(int x, int y);

    // Input; true when the drawer used it.
    virtual bool OnMouseMove(int x, int y);
    virtual bool OnMouseLBDown(int x, int y);
    virtual bool OnMouseLBUp(int x, int y);
    virtual bool OnMouseRBDown(int x, int y);
    virtual bool OnMouseLBDoubleDown(int x, int y);
    virtual bool OnChangeAnchor();
    virtual bool OnRotate(int n_amount);
    // Keeps the cursor inside the canvas region (an empty region keeps it
    // where it is).
    virtual void CorrectCursorPos(int& x, int& y) const;
    // Puts the current point there without any event.
    virtual void Set(int x, int y);

    // Output.
    // A new record that the caller deletes.
    virtual DrawerShapeInfo* GetDrawerShapeInfo() const;
    // Fills the record the caller gives, or makes one when it gives null;
    // false when the drawer has no record kind of its own.
    virtual bool Save(UShapePersistObject*& p_shape) const;
    virtual bool Load(const UShapePersistObject* p_shape);
    virtual void ChangeSize(int n_size) { m_nStarkSize = n_size; }
    // The view the shape lies on changed size: the drawer takes the new
    // rectangle as its canvas region.
    virtual void ChangeSize(const URect& rect) { m_rcCanvas = rect; }
    // The text shown beside the shape (the ruler's identity); empty for none.
    virtual void ResetLabelName(const char* sz_name);
    const std::string& GetLabelName() const { return m_strLabel; }
    virtual void SetCursorShape(int n_shape);
    virtual int GetCursorStrategyType() const { return 0; }
    // A new cursor for the view the shape is placed on, of a strategy type
    // that GetCursorStrategyType gave: the ruler's mark (the cursor-shape
    // manager's shape, the plus without one) centred on the cursor, in the
    // drawer's colour when b_in_colour is set and in white otherwise. The
    // caller owns it; null for a negative type.
    virtual UCursorStrategy* CreateCursorStrategy(int n_type, bool b_in_colour) const;
    int16_t GetWidth() const { return m_nPenWidth; }
    int16_t GetDotsLen() const { return m_nDotsLen; }
    int16_t GetSpaceLen() const { return m_nSpaceLen; }
    bool HasLineType() const { return m_bLineType; }
    LINE_TYPE GetLineType() const { return m_eLineType; }

    // Appearance and what the rulers' shadows need.
    // The colour of the shape; n_index picks a part of it (-1 all parts).
    virtual void ChangeColor(uint32_t n_rgb, int n_index);
    uint32_t GetColor() const { return m_nColor; }
    // Whether every point placed so far lies inside the rectangle
    // (half-open); false while nothing is placed.
    virtual bool IsInRect(const URect& rect) const;
    // Takes the source's shape moved by the offset, in the source's state.
    virtual void Shadow(const UOutliner* p_source, const UPoint& offset);
    // Gets ready to take a shadow copy: a simulated cursor goes and an
    // erased shape is shown again once copied.
    virtual void PrepareShadow();
    // Forgets the shape (back to the first state) without any event.
    virtual void ClearShapeInfo();
    // Takes the shape off the canvas until it changes again.
    virtual void EraseAll();
    bool IsErased() const { return m_bErased; }
    // The mark that a simulated cursor is shown on, and the cursor shown.
    virtual int GetFirstStarMarkHandlerIndex() const { return 0; }
    virtual void ShowSimulatedCursor(uint32_t n_rgb, int n_index, const UPoint& point, bool b_show);
    bool IsSimulatedCursorShown() const { return m_bSimulatedCursor; }
    const UPoint& GetSimulatedCursorPos() const { return m_ptSimulatedCursor; }
    uint32_t GetSimulatedCursorColor() const { return m_nSimulatedCursorColor; }
    // How the drawer is taken up again after finishing; its owner's value.
    void SetReActivationMode(int n_mode) { m_nReActivationMode = n_mode; }
    int GetReActivationMode() const { return m_nReActivationMode; }

    // What the drawer shows beside the line through its points (reference
    // lines, marks, graphs), drawn into the canvas with the drawer's pen;
    // its observers call it after that line. Most drawers show nothing
    // more.
    virtual void DrawMarks(UPointExport* p_canvas) const { (void)p_canvas; }
    // One straight line in the drawer's pen, for DrawMarks.
    void DrawPenLine(UPointExport* p_canvas, const UPoint& from, const UPoint& to) const;
    // Any shape's outline in the drawer's pen.
    void DrawPenShape(UPointExport* p_canvas, UShape& shape) const;
    // The whole picture of the shape as its observers draw it, in screen
    // points: the line through the placed points in the drawer's pen, the
    // drawer's marks (DrawMarks), then its label beside the first point.
    // Drawers whose shape is more than that line override it.
    virtual void DrawShape(UPointExport* p_canvas) const;
    // The ruler's mark (its cursor-shape manager's shape, the plus without
    // one) centred on the point: where a shape is anchored.
    void DrawAnchorMark(UPointExport* p_canvas, const UPoint& point) const;
    // The label text just above and right of the point, in the system font.
    void DrawLabel(UPointExport* p_canvas, const UPoint& point) const;

    // The points placed so far (those of the states up to the current one).
    const std::vector<UPoint>& GetPoints() const { return m_vecPoints; }
    // Whether the current point has been put anywhere since the shape was
    // started (before that it is no point of the shape).
    bool HasPlacedPoint() const { return m_bHasPoint; }
    IOutlinerEventHandler* GetEventHandler() const { return m_pHandler; }

protected:
    // Hooks of concrete drawers, called after the base has moved its state.
    virtual void OnPointSet(int n_state, const UPoint& point) { (void)n_state, (void)point; }
    virtual void OnStepBack(int n_state) { (void)n_state; }
    // Tells the observers that the shape changed.
    void NotifyObservers() const;
    // For Load of concrete drawers: the points of a stored shape, placed
    // in the states from the first on (at most one per state); the drawer
    // stands in the state of the last point given, raising no event.
    void RestorePoints(const std::vector<UPoint>& points);
    // For Load of drawers whose stored shape is complete: the drawer stands
    // finished, raising no event.
    void MarkFinished() { m_bFinished = true; }
    // For Save of drawers that store their placed points as they stand: the
    // record's points become the first n_max placed points (all by default).
    void StorePoints(UShapePersistObject& shape, size_t n_max = SIZE_MAX) const;
    // For Load of the same drawers: a record of 1 to n_max points is placed
    // (RestorePoints) and stands finished when it holds all n_max; false,
    // changing nothing, for a record without points or with more.
    bool RestoreStoredPoints(const UShapePersistObject* p_shape, int n_max);

    // The shape records of drawers that keep more than their placed
    // points: the placed points and whether the shape is finished, then
    // runs of points of the drawer's own (an outline, axes, marks) and
    // values of its own (counts, levels, flags). The screen points hold the
    // placed points and the runs one after another, the record's values
    // the finished flag, the number of placed points, the length of each
    // run and then the drawer's values.
    using PointRuns = std::vector<std::vector<UPoint>>;
    struct StoredShape
    {
        std::vector<UPoint> vecPlaced;
        bool bFinished = false;
        PointRuns runs;
        std::vector<double> values;
    };
    // For Save: false, writing nothing, for a record that keeps no values
    // (not one of the library's) or a shape without a placed point.
    bool StoreShape(UShapePersistObject& shape, const PointRuns& runs, const std::vector<double>& values) const;
    // The same into the given record, or into a new one that fn_new makes
    // when the caller gives none (handed out only once it is filled).
    bool StoreShape(UShapePersistObject*& p_shape, const std::function<UShapePersistObject*()>& fn_new,
                    const PointRuns& runs, const std::vector<double>& values) const;
    // For Load: reads a whole record of n_runs runs (any number when
    // negative) without changing the drawer; false for a null or damaged
    // record (counts that do not add up to its points, more placed points
    // than the drawer has states).
    bool ReadStoredShape(const UShapePersistObject* p_shape, int n_runs, StoredShape& stored) const;
    // Then, once the drawer has checked its own part: the placed points and
    // the finished state, raising no event.
    void RestoreStoredShape(const StoredShape& stored);
    // A stored value as a count or index: false for a value that is no
    // whole number from 0 to n_max.
    static bool StoredCount(double value, size_t n_max, size_t& count);
    // n stored values from n_at on as whole numbers of T, n_at moved past
    // them; false past the end or for a value that T cannot hold.
    template <typename T>
    static bool TakeStoredWholes(const std::vector<double>& values, size_t& n_at, size_t n, std::vector<T>& out)
    {
        if (n_at > values.size() || n > values.size() - n_at)
            return false;
        out.clear();
        for (size_t i = 0; i < n; ++i, ++n_at)
        {
            const double v = values[n_at];
            if (!(v >= double(std::numeric_limits<T>::min()) && v <= double(std::numeric_limits<T>::max())) ||
                std::floor(v) != v)
                return false;
            out.push_back(static_cast<T>(v));
        }
        return true;
    }

private:
    bool TakesInput() const { return !m_bSuspended && !m_bFinished; }
    void Place(int x, int y);

    IOutlinerEventHandler* m_pHandler;
    std::vector<UDrawerObserver*> m_vecObservers; // owned
    UMeasCursorShapeMng* m_pCursorShapeMng = nullptr; // owned
    URect m_rcCanvas;
    int16_t m_nDotsLen = 1;
    int16_t m_nSpaceLen = 0;
    int16_t m_nPenWidth = 1;
    bool m_bLineType = true;
    LINE_TYPE m_eLineType = LINE_SOLID;
    int m_nStarkSize = 0;
    int m_nFirstState = 0;
    int m_nLastState = 0;
    int m_nCurState = 0;
    bool m_bFinished = false;
    bool m_bSuspended = false;
    bool m_bSelected = false;
    std::vector<UPoint> m_vecPoints;
    uint32_t m_nColor = 0xFFFFFF;
    bool m_bErased = false;
    bool m_bSimulatedCursor = false;
    UPoint m_ptSimulatedCursor;
    uint32_t m_nSimulatedCursorColor = 0;
    int m_nReActivationMode = 0;
    std::string m_strLabel;
    bool m_bHasPoint = false;
};
