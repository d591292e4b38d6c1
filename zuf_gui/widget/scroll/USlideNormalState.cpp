/*
 * Turns a press on a resting block into a drag, recording the grab point and cursor range before
 * the moving state takes over.
 */
#include "USlideNormalState.h"

#include "URect.h"
#include "USlideBlock.h"
#include "USlideMovingState.h"

USlideNormalState::USlideNormalState(USlideBlock* block) : UGraphObjectNormalState(block), m_pBlock(block) {}

void USlideNormalState::MouseLBDown(UMessage* msg)
{
    USlideBlock* block = m_pBlock;
    block->SetMoveParameters(msg);
    // Starting the move replaces (and frees) this state.
    block->StartMoving(new USlideMovingState(block, URect()));
}
