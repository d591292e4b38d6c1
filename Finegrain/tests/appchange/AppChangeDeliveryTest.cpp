// Who hears of a notification: the registered handlers, each once, in the
// order of their addresses; and the registries' refusals.

#include "AppChangeFixture.h"
#include "BriskIds.h"
#include "U2DImgChangeTranslatorForApp.h"
#include "UFinegrainVelmoraParamPack.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace appchange_test;

TEST_F(AppChangeTest, AHandlerRegisteredTwiceHearsEachNotificationOnce)
{
    RecordingHandler handler;
    Register(&handler);
    Register(&handler);
    Announce({{first, {{4710, 1}}}});
    Announce({{first, {{4694, 0}}}});
    EXPECT_EQ(handler.batches, (std::vector<Batch>{{{Null(), kAny}, {first, {17}}}, {{Null(), kAny}, {first, {18}}}}));
}

TEST_F(AppChangeTest, HandlersAreToldInTheOrderOfTheirAddresses)
{
    std::vector<std::string> log;
    // Three handlers in one array: their addresses rise with the index;
    // registered in another order.
    RecordingHandler handlers[3] = {RecordingHandler("a", &log), RecordingHandler("b", &log),
                                    RecordingHandler("c", &log)};
    Register(&handlers[2]);
    Register(&handlers[0]);
    Register(&handlers[1]);
    Announce({{first, {{4710, 1}}}});
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b", "c"}));
    for (const RecordingHandler& h : handlers)
        EXPECT_EQ(h.batches, (std::vector<Batch>{{{Null(), kAny}, {first, {17}}}}));
}

// The back end's own messages reach the handlers through the chief
// controller: a frame step on the first image, a smoothing level.
TEST_F(AppChangeTest, TheBackEndsMessagesReachTheHandlers)
{
    UFinegrainVelmoraParamPack pack;
    pack.TotalSmoothLevel = 5;
    pack.CurSmoothLeve = 0;
    backEnd->SetParamSource(&pack, nullptr);
    RecordingHandler handler;
    Register(&handler);
    Send(4394, 4, 2);
    EXPECT_EQ(handler.batches, (std::vector<Batch>{{{Null(), kAny}, {first, {215}}}}));
    backEnd->SetParamSource(nullptr, nullptr);
}

TEST_F(AppChangeTest, NothingIsDeliveredForAnEmptyNotification)
{
    RecordingHandler handler;
    Register(&handler);
    appObserver.OnChange(UChangeSet{});
    // A bracket with nothing recorded is no delivery either.
    chief->OnChangeBegin();
    chief->OnChangeEnd();
    EXPECT_TRUE(handler.batches.empty());
}

TEST_F(AppChangeTest, ANullHandlerIsRefusedWithTheAssertion)
{
    RecordingHandler handler;
    RegisterAppImgChangeHandler(nullptr);
    Register(&handler);
    Announce({{first, {{4710, 1}}}});
    EXPECT_EQ(handler.batches.size(), 1u);
    expectedAsserts = {"NULL != rst"};
}

// A handler that takes another out of the set while it is told: the other
// is not told; one that unregisters itself is told no more.
TEST_F(AppChangeTest, AHandlerLeavingDuringADeliveryIsNotToldAfterwards)
{
    RecordingHandler handlers[2];
    Register(&handlers[0]);
    Register(&handlers[1]);
    handlers[0].onCall = [&] { UnregisterAppImgChangeHandler(&handlers[1]); };
    Announce({{first, {{4710, 1}}}});
    EXPECT_EQ(handlers[0].batches.size(), 1u);
    EXPECT_TRUE(handlers[1].batches.empty());
    UnregisterAppImgChangeHandler(&handlers[0]);
    Announce({{first, {{4710, 2}}}});
    EXPECT_EQ(handlers[0].batches.size(), 1u);
    UnregisterAppImgChangeHandler(&handlers[0]); // unknown now: ignored
}

// The first translator of a kind wins; a later one is deleted at once; a
// null one is reported and stores nothing.
TEST_F(AppChangeTest, TheTranslatorTableKeepsTheFirstOfEachKind)
{
    UImgChangeTranslatorForApp* defaultOne = FindImgChangeTranslator(1);
    ASSERT_NE(defaultOne, nullptr);
    EXPECT_NE(dynamic_cast<U2DImgChangeTranslatorForApp*>(defaultOne), nullptr);
    bool deleted = false;
    RegisterImgChangeTranslator(1, new RecordingTranslator(99, &deleted));
    EXPECT_TRUE(deleted);
    EXPECT_EQ(FindImgChangeTranslator(1), defaultOne);
    RegisterDefaultImgChangeTranslators();
    EXPECT_EQ(FindImgChangeTranslator(1), defaultOne);
    EXPECT_EQ(Translated(first, {{4710, 1}}), (Batch{{Null(), kAny}, {first, {17}}}));

    EXPECT_EQ(FindImgChangeTranslator(6), nullptr);
    RegisterImgChangeTranslator(6, nullptr);
    EXPECT_EQ(FindImgChangeTranslator(6), nullptr);
    expectedAsserts = {"p_img_change_translate"};

    bool keptDeleted = false;
    auto* kept = new RecordingTranslator(5, &keptDeleted);
    RegisterImgChangeTranslator(6, kept);
    EXPECT_EQ(FindImgChangeTranslator(6), kept);
    EXPECT_FALSE(keptDeleted);
    ClearImgChangeTranslatorsForTesting();
    EXPECT_TRUE(keptDeleted);
    EXPECT_EQ(FindImgChangeTranslator(1), nullptr);
    // Without the 2-D translator a 2-D image's changes give nothing.
    EXPECT_EQ(Translated(first, {{4710, 1}}), (Batch{{Null(), kAny}}));
}
