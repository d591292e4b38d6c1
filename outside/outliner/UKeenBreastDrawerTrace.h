#pragma once

// The outline drawer of the breast and thyroid lesion contour. The first
// click fixes where the outline starts; every move after it adds a point
// to the traced outline; a click (or a double click) closes the outline
// once it has at least three points, and a right click while tracing drops
// the outline and starts over. A drawer made for review takes no input: it
// only shows what it loaded. Re-activation at a point starts a new outline
// there (the old one is given up by its owner).
//
// The stored form is a UPersistErose holding the lesion side and the item
// offset the drawer was given, with the outline as its screen points.

#include "OutlinerExport.h"
#include "UGUID.h"
#include "UOutliner.h"
#include "UPoint.h"

#include <vector>

class OUTLINER_EXPORT UKeenBreastDrawerTrace : public UOutliner
{
public:
    // The fewest points a closed outline has.
    static constexpr int s_nMinContourPoints = 3;

    // lesion: the lesion parameters of the serving controller (side, item
    // offset; missing values count as 0).
    UKeenBreastDrawerTrace(IOutlinerEventHandler* p_handler, const UGUID& img_guid, std::vector<int> lesion,
                           bool b_breast, bool b_thyroid, bool b_review, int n_option);

    bool OnMouseMove(int x, int y) override;
    bool OnMouseLBDown(int x, int y) override;
    bool OnMouseRBDown(int x, int y) override;
    bool OnMouseLBDoubleDown(int x, int y) override;
    void ReActive(int x, int y) override;
    // False, making nothing, while no outline has been started.
    bool Save(UShapePersistObject*& p_shape) const override;
    // False for a missing record or one without points.
    bool Load(const UShapePersistObject* p_shape) override;

    // Neither started nor finished.
    bool IsInFirstState() const { return !IsFinished() && GetCurState() == GetFirstState(); }
    // An outline is being traced.
    bool IsInEdit() const { return m_bInEdit; }
    void SetInEdit(bool b_edit) { m_bInEdit = b_edit; }
    // A closed outline.
    bool IsDrawerFinished() const;
    // A closed outline the lesion analysis can take.
    bool HasEroseData() const { return IsDrawerFinished(); }
    // Where the cursor goes when the drawer is shown: the outline's start,
    // or the centre of the canvas region before one is started.
    UPoint GetXYPosition() const;

    const std::vector<UPoint>& GetContour() const { return m_vecContour; }
    const UGUID& GetImageGuid() const { return m_imgGuid; }
    int GetLesionSide() const { return LesionValue(0); }
    int GetItemOffset() const { return LesionValue(1); }
    bool IsBreast() const { return m_bBreast; }
    bool IsThyroid() const { return m_bThyroid; }
    bool IsReview() const { return m_bReview; }
    int GetOption() const { return m_nOption; }

private:
    bool IsTracing() const { return !IsFinished() && !IsInFirstState(); }
    void AddContourPoint(int x, int y);
    bool Close(int x, int y);
    int LesionValue(size_t n_index) const { return n_index < m_vecLesion.size() ? m_vecLesion[n_index] : 0; }

    UGUID m_imgGuid;
    std::vector<int> m_vecLesion;
    bool m_bBreast;
    bool m_bThyroid;
    bool m_bReview;
    int m_nOption;
    bool m_bInEdit = false;
    std::vector<UPoint> m_vecContour;
};
