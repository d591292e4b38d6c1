#pragma once

// The follicle outline drawer: shows the follicles its data interface
// reports (outline, number and axes) and edits them. Out of edit mode it is
// a one-point drawer whose click completes the shape. In edit mode a click
// applies the point action of the data interface's operation mode (add or
// delete a follicle where the image side finds one, or the first end of a
// merge/split line whose second click applies the line action). Drag
// editing follows one follicle's outline from a grabbed point; the next
// click hands the dragged segment to the data interface.
//
// The owner makes the click patterns: DrawOutLineData asks it, through the
// pattern maker, for one pattern per follicle outline (the owner may keep a
// follicle's pattern from one rebuild to the next), tells it through the
// sweeper which patterns are still in use, and the data interface keeps
// which pattern belongs to which follicle.

#include "UKeenFLCDataInterface.h"
#include "UOutliner.h"
#include "UPoint.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class OUTLINER_EXPORT UKeenFLCOutLineDrawer : public UOutliner
{
public:
    // (1-based position, follicle number, outline) -> pattern id.
    using PatternMaker = std::function<int(int, int32_t, const std::vector<UPoint>&)>;

    struct Follicle
    {
        int nPattern = 0;
        int32_t nNumber = 0;
        std::vector<UPoint> vecOutline;
        UPoint centre;
        ULine longAxis;
        ULine shortAxis;
        uint32_t nColor = 0;
    };

    UKeenFLCOutLineDrawer(IOutlinerEventHandler* p_handler, UKeenFLCDataInterface* p_data);

    // After each rebuild: the ids of the patterns still in use.
    using PatternSweeper = std::function<void(const std::vector<int>&)>;

    void SetPatternMaker(PatternMaker maker) { m_patternMaker = std::move(maker); }
    void SetPatternSweeper(PatternSweeper sweeper) { m_patternSweeper = std::move(sweeper); }
    // The owner takes its data interface away before deleting it.
    void SetDataInterface(UKeenFLCDataInterface* p_data) { m_pData = p_data; }

    // Rebuilds the shown follicles from the data interface. The arguments
    // name a follicle number and a pattern to keep dragging (-1: none).
    void DrawOutLineData(int n_number, int n_pattern);

    void ChangeEditStatus(bool b_edit);
    bool IsInEdit() const { return m_bEdit; }
    bool IsInDrag() const { return m_bDrag; }
    // Starts following the pattern's outline from the point.
    void EnterDragEditStatus(int n_pattern, const UPoint& point);
    // Forgets a half-done action (first end of a line, a drag).
    void ResetCurEditStatus();
    // The edit flag marks that the cursor shows an edit preview.
    void EraseEditFlag() { m_bEditFlag = false; }
    bool HasEditFlag() const { return m_bEditFlag; }
    // A finished shape shows no edit preview.
    void SetFinishColor()
    {
        ResetCurEditStatus();
        m_bEditFlag = false;
    }

    const std::vector<Follicle>& GetFollicles() const { return m_vecFollicles; }
    const std::string& GetActionText() const { return m_strAction; }
    bool HasLineStart() const { return m_bLineStarted; }
    int GetDragPattern() const { return m_nDragPattern; }

    bool OnMouseMove(int x, int y) override;
    bool OnMouseLBDown(int x, int y) override;
    DrawerShapeInfo* GetDrawerShapeInfo() const override;
    void DrawMarks(UPointExport* p_canvas) const override;
    // A follicle record: for each follicle its centre, both axes and its
    // outline, with its number and colour as values. Loading asks the
    // pattern maker for the loaded outlines' patterns again.
    bool Save(UShapePersistObject*& p_shape) const override;
    bool Load(const UShapePersistObject* p_shape) override;

private:
    // Tells the sweeper which patterns the follicles still use.
    void SweepPatterns() const;

    UKeenFLCDataInterface* m_pData; // the owner's
    PatternMaker m_patternMaker;
    PatternSweeper m_patternSweeper;
    std::vector<Follicle> m_vecFollicles;
    bool m_bEdit = false;
    bool m_bDrag = false;
    bool m_bEditFlag = false;
    bool m_bLineStarted = false;
    int m_nDragPattern = -1;
    UPoint m_ptDragStart;
    UPoint m_ptLineStart;
    UPoint m_ptCursor;
    std::string m_strAction;
};
