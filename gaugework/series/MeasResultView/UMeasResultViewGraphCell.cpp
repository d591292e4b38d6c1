/*
 * Registers each cell under a new global id, then stores its place and size; on destruction the
 * cell frees its widget and perhaps its user data.
 */
#include "UMeasResultViewGraphCell.h"

#include "UGraphObject.h"
#include "UID.h"
#include "UMeasResultViewUserData.h"

UMeasResultViewGraphCell::UMeasResultViewGraphCell(UObject* p_parent) : UObject(p_parent, 0)
{
    const int n_id = UID::GetInstance()->GetNewGlobalID();
    ResetId(n_id);
    UID::GetInstance()->RegisterID(n_id, this);
}

UMeasResultViewGraphCell::UMeasResultViewGraphCell(UObject* p_parent, int x, int y, int n_width, int n_height)
    : UMeasResultViewGraphCell(p_parent)
{
    // Positions are kept in 16 bits, so they must not exceed 32767.
    if (x >= 0)
        m_nX = static_cast<int16_t>(x);
    if (y >= 0)
        m_nY = static_cast<int16_t>(y);
    if (n_width >= 0)
        m_nWidth = n_width;
    if (n_height >= 0)
        m_nHeight = n_height;
}

UMeasResultViewGraphCell::~UMeasResultViewGraphCell()
{
    // Objects give their registered ids back themselves.
    delete m_pWidget;
    // The data itself decides, so an object outliving its cell must answer false.
    if (m_pUserData != nullptr && m_pUserData->IsOwnedByCell())
        delete m_pUserData;
}
