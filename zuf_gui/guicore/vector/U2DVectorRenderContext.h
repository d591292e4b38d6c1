#pragma once

#include "U2DVectorPath.h"
#include "ZufGuiExport.h"

class U2DVectorAffine;
class U2DVectorRenderBase;
struct U2DVectorPathAttributes;

// Renders paths with their style through a pen: the fill by the polygon
// fill, the stroke as one-pixel lines. Curves and arcs are flattened in the
// path's own coordinates before the transform is applied; a curve with a
// control point outside the raster's 16-bit coordinates once transformed is
// taken as its chord.
class ZUF_GUI_EXPORT U2DVectorRenderContext
{
public:
    explicit U2DVectorRenderContext(U2DVectorRenderBase* pen);

    void RenderPath(const U2DVectorPath& path, const U2DVectorPathAttributes& attributes);
    // The flattened copy of path under the transform, in Flattened().
    void Flatten(const U2DVectorPath& path, const U2DVectorAffine& transform);
    const U2DVectorPath& Flattened() const { return m_Flattened; }

private:
    U2DVectorRenderBase* m_pPen; // not owned
    U2DVectorPath m_Flattened;   // reused for every path
};
