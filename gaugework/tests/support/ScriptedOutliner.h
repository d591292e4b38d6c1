#pragma once

// A drawer of the shape-drawing library for ruler tests: the test sets how
// many states (points) it places its shape in, which record kind it saves
// into (a clone of a prototype), its cursor strategy, and may script the
// answers of the states it reports; it notes every input and state call.
// Its shape record holds its points as screen points; Load takes them back.

#include "DrawerShapeInfo.h"
#include "UOutliner.h"
#include "UShapePersistObject.h"

#include <memory>
#include <string>
#include <vector>

namespace meas_test
{
class ScriptedOutliner : public UOutliner
{
public:
    // p_prototype: the record kind Save makes (kept by the drawer; a plain
    // record when null).
    explicit ScriptedOutliner(IOutlinerEventHandler* p_handler, int n_states = 2,
                              UShapePersistObject* p_prototype = nullptr)
        : UOutliner(p_handler, n_states), m_pPrototype(p_prototype)
    {
    }

    std::vector<std::string> vecCalls;
    // Benchmarks turn the noting off.
    bool bNoting = true;
    int nCursorStrategy = 0;
    // Records Load refused.
    int nRefusedLoads = 0;
    // The label names given.
    std::vector<std::string> vecLabels;

    bool OnMouseMove(int x, int y) override
    {
        if (bNoting)
            Note("move " + Point(x, y));
        return UOutliner::OnMouseMove(x, y);
    }
    bool OnMouseLBDown(int x, int y) override
    {
        Note("down " + Point(x, y));
        return UOutliner::OnMouseLBDown(x, y);
    }
    bool OnMouseLBUp(int x, int y) override
    {
        Note("up " + Point(x, y));
        return UOutliner::OnMouseLBUp(x, y);
    }
    bool OnMouseRBDown(int x, int y) override
    {
        Note("back " + Point(x, y));
        return UOutliner::OnMouseRBDown(x, y);
    }
    bool OnChangeAnchor() override
    {
        Note("anchor");
        return true;
    }
    bool OnRotate(int n_amount) override
    {
        Note("rotate " + std::to_string(n_amount));
        return true;
    }
    void ReActive(int x, int y) override
    {
        Note("reactive " + Point(x, y));
        UOutliner::ReActive(x, y);
    }
    void ResetLabelName(const char* sz_name) override { vecLabels.push_back(sz_name != nullptr ? sz_name : ""); }
    int GetCursorStrategyType() const override { return nCursorStrategy; }

    bool Save(UShapePersistObject*& p_shape) const override
    {
        if (p_shape == nullptr)
            p_shape = m_pPrototype ? m_pPrototype->Clone() : new UShapePersistObject();
        const std::vector<UPoint>& points = GetPoints();
        const int n_points = static_cast<int>(points.size());
        const int n_frame = p_shape->m_nFrmNo;
        const int n_frame2 = p_shape->m_nFrmNo2;
        p_shape->AllocPoints(n_points);
        for (int i = 0; i < n_points; ++i)
        {
            p_shape->m_pScreenPoints[i].x = points[size_t(i)].GetX();
            p_shape->m_pScreenPoints[i].y = points[size_t(i)].GetY();
        }
        p_shape->m_nFrmNo = n_frame;
        p_shape->m_nFrmNo2 = n_frame2;
        return true;
    }

    bool Load(const UShapePersistObject* p_shape) override
    {
        if (p_shape == nullptr || p_shape->m_nPointNum < 0 ||
            (p_shape->m_nPointNum > 0 && p_shape->m_pScreenPoints == nullptr))
        {
            ++nRefusedLoads;
            return false;
        }
        std::vector<UPoint> points;
        for (int i = 0; i < p_shape->m_nPointNum; ++i)
            points.emplace_back(p_shape->m_pScreenPoints[i].x, p_shape->m_pScreenPoints[i].y);
        Note("load " + std::to_string(points.size()));
        RestorePoints(points);
        return true;
    }

private:
    void Note(const std::string& str_call)
    {
        if (bNoting)
            vecCalls.push_back(str_call);
    }
    static std::string Point(int x, int y) { return std::to_string(x) + "," + std::to_string(y); }

    std::unique_ptr<UShapePersistObject> m_pPrototype;
};
} // namespace meas_test
