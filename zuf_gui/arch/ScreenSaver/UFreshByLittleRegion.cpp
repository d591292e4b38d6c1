#include "UFreshByLittleRegion.h"

#include "UImage.h"
#include "UShuffledSequence.h"

#include <algorithm>

UFreshByLittleRegion::UFreshByLittleRegion(UObject* parent, int id, const URect& rect)
    : URefreshScreenSaver(parent, id, rect)
{
    m_nInterval = 20000;
}

UFreshByLittleRegion::~UFreshByLittleRegion()
{
    delete m_pCells;
}

void UFreshByLittleRegion::Start(UImage* picture)
{
    URefreshScreenSaver::Start(picture);
    if (picture == nullptr)
        return;
    m_nColumns = (std::max(picture->Width(), 0) + m_nCellWidth - 1) / m_nCellWidth;
    m_nRows = (std::max(picture->Height(), 0) + m_nCellHeight - 1) / m_nCellHeight;
    m_nHidden = m_nColumns * m_nRows;
    delete m_pCells;
    m_pCells = new UShuffledSequence(1, m_nHidden, 1);
    RepeatTimer();
}

void UFreshByLittleRegion::GetRefreshRegion(URegion& region)
{
    // No cells (a picture without pixels): the sequence answers 0 and
    // nothing is revealed.
    const int n = m_pCells != nullptr ? m_pCells->Next() : 0;
    if (n > 0 && m_pPicture != nullptr && m_nColumns > 0)
    {
        const int column = (n - 1) % m_nColumns, row = (n - 1) / m_nColumns;
        const int left = m_nX + column * m_nCellWidth, top = m_nY + row * m_nCellHeight;
        m_Revealed |= URect(left, top, std::min(left + m_nCellWidth, m_nX + m_pPicture->Width()),
                            std::min(top + m_nCellHeight, m_nY + m_pPicture->Height()));
        ++m_nRevealedSincePaint;
    }
    region = m_Revealed;
}

void UFreshByLittleRegion::TakeDirtyRegion(URegion& region)
{
    TakeRevealed(m_Revealed, region);
}

void UFreshByLittleRegion::Paint(UPainter* painter)
{
    PaintBackground(painter);
    if (m_nRevealedSincePaint <= 0 || m_pPicture == nullptr)
        return;
    m_nHidden -= m_nRevealedSincePaint;
    m_nRevealedSincePaint = 0;
    URegion dirty;
    TakeDirtyRegion(dirty);
    PaintPictureIn(painter, dirty);
}
