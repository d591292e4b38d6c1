// A ruler's drawers draw on pieces of its canvas, a pattern group of the
// GUI toolkit, through observers that the library's factory makes for the
// group. The canvas may go before its drawers: with or without a piece
// drawn on it so far, the drawers go on taking moves, clicks and erasures
// and draw nothing more.

#include "QuietOutlinerEvents.h"
#include "UBLineDrawer.h"
#include "UBitPtnGroup.h"
#include "UCanvasPieceExport.h"
#include "UEllipseDrawer.h"
#include "UInGroupPtn.h"
#include "UObserverFactoryImp.h"
#include "UPolylineObserver.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

namespace
{
// The children of a group.
int PiecesOf(UBitPtnGroup* p_group)
{
    int n_pieces = 0;
    p_group->TravelInGroup(
        [](UInGroupPtn*, void* p_count) {
            ++*static_cast<int*>(p_count);
            return true;
        },
        &n_pieces);
    return n_pieces;
}

struct Pairing
{
    const char* what;
    // The observer kind a ruler asks the factory for.
    int n_kind;
    std::function<std::unique_ptr<UOutliner>(IOutlinerEventHandler*)> make;
};
} // namespace

TEST(CanvasPieceTest, ACanvasThatGoesBeforeOrAfterTheFirstDrawingLeavesTheDrawersDrawingNothing)
{
    const Pairing pairings[] = {
        {"line drawer, polyline observer", UObserverFactoryImp::kPolylineObserver,
         [](IOutlinerEventHandler* p_events) { return std::make_unique<UBLineDrawer>(p_events); }},
        {"ellipse drawer, bit-pattern observer", UObserverFactoryImp::kBitPatternObserver,
         [](IOutlinerEventHandler* p_events) { return std::make_unique<UEllipseDrawer>(p_events); }},
    };
    UObserverFactoryImp factory;
    for (const Pairing& pairing : pairings)
        for (const bool b_drawn_first : {false, true})
        {
            SCOPED_TRACE(std::string(pairing.what) + (b_drawn_first ? ", canvas after the first drawing"
                                                                    : ", canvas before the first drawing"));
            QuietOutlinerEvents events;
            std::unique_ptr<UOutliner> drawer = pairing.make(&events);
            auto* p_group = new UBitPtnGroup(nullptr, 0, 0xFF00FF00u, 0, 0, 200, 200);
            // The second canvas stays: a drawer's own piece goes with it.
            auto stays = std::make_unique<UBitPtnGroup>(nullptr, 0, 0xFF00FF00u, 0, 0, 200, 200);
            UDrawerObserver* p_observer = factory.CreateDrawerObserver(pairing.n_kind, nullptr, nullptr, p_group);
            UDrawerObserver* p_staying = factory.CreateDrawerObserver(pairing.n_kind, nullptr, nullptr, stays.get());
            ASSERT_NE(p_observer, nullptr);
            ASSERT_NE(p_staying, nullptr);
            auto* p_polyline = dynamic_cast<UPolylineObserver*>(p_observer);
            ASSERT_NE(p_polyline, nullptr);
            auto* p_export = dynamic_cast<UCanvasPieceExport*>(p_polyline->GetCanvas());
            ASSERT_NE(p_export, nullptr);
            drawer->Attach(p_observer);
            drawer->Attach(p_staying);
            if (b_drawn_first)
            {
                drawer->SetToFirstState();
                drawer->OnMouseMove(40, 40);
                drawer->OnMouseLBDown(40, 40);
                drawer->OnMouseMove(120, 90);
                ASSERT_NE(p_export->GetPiece(), nullptr);
                EXPECT_GT(p_export->GetPiece()->Length(), 0);
                EXPECT_EQ(PiecesOf(p_group), 1);
            }
            else
            {
                EXPECT_EQ(p_export->GetPiece(), nullptr);
            }

            delete p_group;
            EXPECT_EQ(p_export->GetPiece(), nullptr);
            // A start, moves, clicks and an erasure after the canvas went.
            drawer->SetToFirstState();
            drawer->OnMouseMove(60, 60);
            drawer->OnMouseLBDown(60, 60);
            drawer->OnMouseMove(150, 120);
            drawer->OnMouseLBDown(150, 120);
            drawer->EraseAll();
            drawer->OnMouseMove(70, 80);
            EXPECT_EQ(p_export->GetPiece(), nullptr);
            // The canvas that stays got the drawing all along.
            EXPECT_EQ(PiecesOf(stays.get()), 1);
            drawer.reset();
            EXPECT_EQ(PiecesOf(stays.get()), 0);
        }
}
