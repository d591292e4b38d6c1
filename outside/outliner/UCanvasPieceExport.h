#pragma once

// Draws into one piece of a ruler's canvas: a pattern group of the GUI
// toolkit whose pieces (its in-group patterns) light up and are taken up
// together. The piece is made in the group at the first drawing, in the
// group's pen colour, and taken off the screen while it is drawn again:
// dots pushed into a shown piece of a group reach the screen only where
// its exposure was last worked out. Each export has a piece of its own, so
// the drawers of one ruler draw side by side on one canvas. The piece goes
// with the export; a group that goes first takes its pieces with it, and
// the export then draws nothing more, whether it had made its piece or not
// (it watches the group itself).

#include "OutlinerExport.h"
#include "UPointExport.h"

#include <memory>

class UBitPtnGroup;
class UBitPatternExport;
class UInGroupPtn;

class OUTLINER_EXPORT UCanvasPieceExport : public UPointExport
{
public:
    explicit UCanvasPieceExport(UBitPtnGroup* p_group);
    ~UCanvasPieceExport() override;
    UCanvasPieceExport(const UCanvasPieceExport&) = delete;
    UCanvasPieceExport& operator=(const UCanvasPieceExport&) = delete;

    void Accept(int16_t x, int16_t y, int alpha, bool clip) override;
    void Accept(int16_t x, int16_t y, bool clip) override;
    void AcceptPoints(const int16_t* xy, int count, bool clip) override;
    // Makes the piece when there is none and takes it off the screen.
    void Start() override;
    // Pushes what is buffered and shows the piece.
    void Finish() override;
    // Empties the piece (off the screen until the next Finish).
    void Clear() override;
    void PopBack(int n) override;

    // The piece drawn so far; null before the first drawing or once its
    // group is gone.
    UInGroupPtn* GetPiece() const { return m_pPiece; }

private:
    bool Ready();

    // Null once the group is deleted.
    UBitPtnGroup* m_pGroup;
    UInGroupPtn* m_pPiece = nullptr;
    std::unique_ptr<UBitPatternExport> m_pExport;
    // The piece went without this export: none is made again.
    bool m_bPieceGone = false;
};
