#include "U2DVectorPath.h"

uint16_t U2DVectorPath::CommandAt(size_t index) const
{
    return index < m_Vertices.size() ? m_Vertices[index].command : uint16_t(PathStop);
}

uint16_t U2DVectorPath::LastCommand() const
{
    return m_Vertices.empty() ? uint16_t(PathStop) : m_Vertices.back().command;
}

uint16_t U2DVectorPath::LastVertex(double& x, double& y) const
{
    if (m_Vertices.empty())
        return PathStop;
    x = m_Vertices.back().x;
    y = m_Vertices.back().y;
    return m_Vertices.back().command;
}

uint16_t U2DVectorPath::PrevVertex(double& x, double& y) const
{
    if (m_Vertices.size() < 2)
        return PathStop;
    const U2DVectorVertex& v = m_Vertices[m_Vertices.size() - 2];
    x = v.x;
    y = v.y;
    return v.command;
}

U2DVectorVertex U2DVectorPath::VertexAt(size_t index) const
{
    return index < m_Vertices.size() ? m_Vertices[index] : U2DVectorVertex{};
}

void U2DVectorPath::Append(double x, double y, uint16_t command)
{
    m_Vertices.push_back(U2DVectorVertex{x, y, command});
}

void U2DVectorPath::Clear()
{
    std::vector<U2DVectorVertex>().swap(m_Vertices);
}
