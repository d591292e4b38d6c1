#pragma once

// The nuchal translucency box: a region of interest of a given size in
// pixels that follows the cursor; inside it the host's analysis finds where
// the translucency is widest (UOutlinerInterface::DetectNTBorder), and the
// drawer shows that line with its NT mark. One click fixes the box. The
// anchor change switches the cursor between moving the box and resizing it
// (its left-top corner stays, its right-bottom corner follows).
//
// Its record is the NT record: the widest line (none while nothing is
// found) and its thickness in millimetres (0 while nothing is found).

#include "UGUID.h"
#include "ULine.h"
#include "UOutliner.h"

#include <cstdint>

class UShapePersistObject;

class OUTLINER_EXPORT UNTAutoRulerDrawer : public UOutliner
{
public:
    // The smallest box side, in pixels.
    static constexpr int s_nMinSide = 4;

    UNTAutoRulerDrawer(IOutlinerEventHandler* p_handler, int16_t n_width, int16_t n_height, const UGUID& img);

    int16_t GetROIWidth() const { return m_nWidth; }
    int16_t GetROIHeight() const { return m_nHeight; }
    const UGUID& GetImage() const { return m_img; }
    const URect& GetROI() const { return m_rcROI; }
    // False while the translucency is not found in the box.
    bool GetNTLine(ULine& line) const;
    float GetThickness() const { return m_bFound ? m_fThickness : 0.0F; }
    bool IsResizing() const { return m_bResizing; }
    void ChangeNTMarkColor(uint32_t n_rgb) { m_nMarkColor = n_rgb; }
    uint32_t GetNTMarkColor() const { return m_nMarkColor; }

    bool OnChangeAnchor() override;
    // Fixes the box: its owner hears the final shape (OnShapeUpdated)
    // before the finish.
    bool OnMouseLBDown(int x, int y) override;
    DrawerShapeInfo* GetDrawerShapeInfo() const override;
    // Stores the box's left-top and right-bottom corners.
    bool Save(UShapePersistObject*& p_shape) const override;
    bool Load(const UShapePersistObject* p_shape) override;
    void DrawMarks(UPointExport* p_canvas) const override;

protected:
    void OnPointSet(int n_state, const UPoint& point) override;

private:
    void Detect();

    int16_t m_nWidth;
    int16_t m_nHeight;
    UGUID m_img;
    URect m_rcROI;
    bool m_bResizing = false;
    bool m_bFound = false;
    ULine m_ntLine;
    float m_fThickness = 0.0F;
    uint32_t m_nMarkColor = 0xFFFFFF;
};
