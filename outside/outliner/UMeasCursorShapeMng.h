#pragma once

// The cursor a drawer shows at its moving point: a shape number and a size
// (0 large, 1 middle, 2 small). ResetShape picks another shape.

#include "OutlinerExport.h"

class OUTLINER_EXPORT UMeasCursorShapeMng
{
public:
    UMeasCursorShapeMng(int n_shape, int n_size) : m_nShape(n_shape), m_nSize(n_size) {}

    void ResetShape(int n_shape) { m_nShape = n_shape; }
    void SetSize(int n_size) { m_nSize = n_size; }
    int GetShape() const { return m_nShape; }
    int GetSize() const { return m_nSize; }

private:
    int m_nShape;
    int m_nSize;
};
