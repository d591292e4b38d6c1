/*
 * Passes points on to a UBitPatternExport that writes into this object's own piece of the group.
 * Start and the Accept calls go through Ready, which makes piece and export together when first
 * needed; Finish, Clear and PopBack do nothing without a piece. A drawing runs Start, points,
 * Finish. Both pointers are watched for deletion, so a null m_pPiece means not yet made or already
 * gone.
 */
#include "UCanvasPieceExport.h"

#include "UBitPatternExport.h"
#include "UBitPtnGroup.h"
#include "UInGroupPtn.h"

UCanvasPieceExport::UCanvasPieceExport(UBitPtnGroup* p_group) : m_pGroup(p_group)
{
    // Before its first drawing the export has no piece that would tell it
    // that the group went.
    if (m_pGroup != nullptr)
        m_pGroup->WatchDeletion(&m_pGroup);
}

UCanvasPieceExport::~UCanvasPieceExport()
{
    // The export was built on the piece, so it goes before the piece does.
    m_pExport.reset();
    if (m_pPiece != nullptr)
    {
        // The watch ends first; the removal below then has no pointer in this object to report to.
        m_pPiece->WatchDeletion(nullptr);
        UBitPtnGroup* p_group = m_pPiece->Group();
        if (p_group != nullptr)
            p_group->RemoveBitPtn(m_pPiece);
        else
            delete m_pPiece;
        m_pPiece = nullptr;
    }
    if (m_pGroup != nullptr)
        m_pGroup->ForgetDeletion(&m_pGroup);
}

bool UCanvasPieceExport::Ready()
{
    if (m_pPiece != nullptr)
        return true;
    if (m_pExport != nullptr)
    {
        // The piece went without this export: with its group, or taken by
        // another hand.
        m_bPieceGone = true;
        m_pExport.reset();
    }
    // m_bPieceGone keeps a lost piece from being replaced even while the group still lives.
    if (m_pGroup == nullptr || m_bPieceGone)
        return false;
    m_pPiece = m_pGroup->AddBitPtn(-1, 0, 0);
    if (m_pPiece == nullptr)
        return false;
    m_pPiece->WatchDeletion(&m_pPiece);
    m_pExport = std::make_unique<UBitPatternExport>(m_pPiece);
    return true;
}

void UCanvasPieceExport::Accept(int16_t x, int16_t y, int alpha, bool clip)
{
    if (Ready())
        m_pExport->Accept(x, y, alpha, clip);
}

void UCanvasPieceExport::Accept(int16_t x, int16_t y, bool clip)
{
    if (Ready())
        m_pExport->Accept(x, y, clip);
}

void UCanvasPieceExport::AcceptPoints(const int16_t* xy, int count, bool clip)
{
    if (Ready())
        m_pExport->AcceptPoints(xy, count, clip);
}

void UCanvasPieceExport::Start()
{
    if (!Ready())
        return;
    if (m_pPiece->IsVisible())
        m_pPiece->Hide();
}

void UCanvasPieceExport::Finish()
{
    if (m_pPiece == nullptr)
        return;
    m_pExport->Finish();
    m_pPiece->Show();
}

void UCanvasPieceExport::Clear()
{
    if (m_pPiece == nullptr)
        return;
    if (m_pPiece->IsVisible())
        m_pPiece->Hide();
    m_pExport->Clear();
}

void UCanvasPieceExport::PopBack(int n)
{
    if (m_pPiece != nullptr)
        m_pExport->PopBack(n);
}
