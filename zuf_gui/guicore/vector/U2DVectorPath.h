#pragma once

#include "U2DVectorVertex.h"
#include "ZufGuiExport.h"

#include <cstddef>
#include <vector>

// A growable list of vertices in the order appended. Queries past either
// end answer command 0 (PathStop) and leave the coordinates alone.
class ZUF_GUI_EXPORT U2DVectorPath
{
public:
    uint16_t CommandAt(size_t index) const;
    uint16_t LastCommand() const;
    // The command of the last (second-last) vertex, its point in x and y.
    uint16_t LastVertex(double& x, double& y) const;
    uint16_t PrevVertex(double& x, double& y) const;
    // A copy of the vertex; (0, 0, PathStop) when out of range.
    U2DVectorVertex VertexAt(size_t index) const;
    size_t VertexCount() const { return m_Vertices.size(); }
    void Append(double x, double y, uint16_t command);
    // Empties the list and gives its storage back.
    void Clear();

private:
    std::vector<U2DVectorVertex> m_Vertices;
};
