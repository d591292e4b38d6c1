#include "UZavazevPainterData.h"

#include <algorithm>
#include <cstddef>

UZavazevPainterData::UZavazevPainterData(int width, int height)
    : m_nWidth(width), m_nHeight(height), m_bUsed(false), m_pData(nullptr)
{
    Allocate();
}

UZavazevPainterData::~UZavazevPainterData()
{
    DeleteData();
}

void UZavazevPainterData::Allocate()
{
    if (m_nWidth > 0 && m_nHeight > 0)
        m_pData = new unsigned int[static_cast<size_t>(m_nWidth) * static_cast<size_t>(m_nHeight)];
}

void UZavazevPainterData::ClearData()
{
    if (!m_pData)
        Allocate();
    if (m_pData)
        std::fill(m_pData, m_pData + static_cast<size_t>(m_nWidth) * static_cast<size_t>(m_nHeight), 0u);
}

void UZavazevPainterData::CreateData(int, int)
{
    DeleteData();
    Allocate();
}

void UZavazevPainterData::DeleteData()
{
    delete[] m_pData;
    m_pData = nullptr;
}
