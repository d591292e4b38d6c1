// The back end's changes reaching measurement's own image-change handler,
// registered as the program registers it, and seen at the measurement
// layer (2469), the manager (2471) and the handler's publications.

#include "AppChangeFixture.h"
#include "BriskIds.h"
#include "UAppImgChangeHandlerForMeas.h"
#include "UMeasImgInterfaceMng.h"
#include "UMeasLayer.h"
#include "UMessage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>

using namespace appchange_test;

namespace {
using Log = std::vector<std::string>;

std::string Entry(const char* where, const UMessage* msg)
{
    return std::string(where) + " " + std::to_string(msg->Message) + " " + std::to_string(msg->WParam) + " " +
           std::to_string(msg->LParam);
}

// The real layer, noting what reaches it (its address question aside).
class RecordingLayer : public UMeasLayer {
public:
    explicit RecordingLayer(Log* log) : UMeasLayer(nullptr, UMeasLayer::s_nLayerId), m_pLog(log) {}
    ~RecordingLayer() override { OnClearAllView(); }
    void HandleSyncMessage(UMessage* msg) override
    {
        if (msg->Message != 26317)
            m_pLog->push_back(Entry("layer", msg));
        UMeasLayer::HandleSyncMessage(msg);
    }

private:
    Log* m_pLog;
};

class RecordingManager : public UObject {
public:
    explicit RecordingManager(Log* log) : UObject(nullptr, 2471), m_pLog(log) {}
    void HandleSyncMessage(UMessage* msg) override
    {
        m_pLog->push_back(Entry("manager", msg));
        msg->Result = 0;
    }

private:
    Log* m_pLog;
};

// The publications that carry an image's address note which image it is.
class RecordingSubscriber : public UObject {
public:
    RecordingSubscriber(Log* log, const UGUID& first) : UObject(nullptr, 0), m_pLog(log), m_first(first)
    {
        for (int message : {5558, 5559, 5460, 5561, 5562, 5564, 16777275})
            SubscribeMessage(message);
    }
    ~RecordingSubscriber() override { UnSubscribeAll(); }
    void HandleSubscribedMessage(UMessage* msg) override
    {
        std::string image;
        if (msg->Message != 16777275 && msg->LParam != 0) {
            const auto* id = reinterpret_cast<const UGUID*>(static_cast<std::intptr_t>(msg->LParam));
            image = *id == m_first ? " first" : " other";
        }
        m_pLog->push_back("pub " + std::to_string(msg->Message) + image);
    }

private:
    Log* m_pLog;
    UGUID m_first;
};

struct MeasHandlerTest : AppChangeTest {
    void SetUp() override
    {
        AppChangeTest::SetUp();
        UMeasImgInterfaceMng::GetInstance()->RegisterImgInterface(nullptr);
        layer = std::make_unique<RecordingLayer>(&log);
        manager = std::make_unique<RecordingManager>(&log);
        subscriber = std::make_unique<RecordingSubscriber>(&log, first);
        handler = std::make_unique<UAppImgChangeHandlerForMeas>();
        Register(handler.get());
    }
    void TearDown() override
    {
        // The layer reports that it measures on no image side: this world
        // has none, so that nothing but the handler's own steps run.
        for (const std::string& report : asserts.Reported())
            EXPECT_EQ(report, "m_pMeasImgInterface");
        asserts.Clear();
        AppChangeTest::TearDown();
        handler.reset();
        subscriber.reset();
        manager.reset();
        layer.reset();
    }
    static bool Has(const Log& log, const std::string& entry)
    {
        return std::find(log.begin(), log.end(), entry) != log.end();
    }

    Log log;
    std::unique_ptr<RecordingLayer> layer;
    std::unique_ptr<RecordingManager> manager;
    std::unique_ptr<RecordingSubscriber> subscriber;
    std::unique_ptr<UAppImgChangeHandlerForMeas> handler;
};
} // namespace

// Leaving the mode on the back end's own GUID (3332 -> 1) finishes the
// rulers at the layer and leaves measurement at the manager afterwards.
TEST_F(MeasHandlerTest, TheBackEndsModeChangeFinishesTheRulers)
{
    Announce({{Id_BackEndSystem, {{3332, 0}}}});
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.front(), "layer 26161 0 0");
    EXPECT_FALSE(Has(log, "layer 26162 0 0"));
    EXPECT_EQ(log.back(), "manager 16781376 0 16777224");
    EXPECT_TRUE(Has(log, "pub 16777275"));
}

// A zoom of a 2-D image (3440 -> 33) clears the active ruler at the layer.
TEST_F(MeasHandlerTest, AZoomOfTheImageClearsTheActiveRuler)
{
    Announce({{first, {{3440, 0}}}});
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.front(), "layer 26162 0 0");
    EXPECT_FALSE(Has(log, "layer 26161 0 0"));
    EXPECT_FALSE(Has(log, "manager 16781376 0 16777224"));
}

// A frame step (4710 -> 17) sends nothing to the layer: the handler notes
// the frame of the first image and, with no image side to measure on, that
// the frame cannot be measured.
TEST_F(MeasHandlerTest, AFrameStepReachesOnlyTheHandlersBookkeeping)
{
    Announce({{first, {{4710, 3}}}});
    EXPECT_EQ(log, (Log{"pub 5562 first", "pub 5460 first", "pub 16777275"}));
}

// A silenced notification or an empty one reaches nothing of measurement.
TEST_F(MeasHandlerTest, SilencedNotificationsReachNothing)
{
    Announce({{first, {{3440, 0}, {3952, 0}}}});
    Announce({{Id_BackEndSystem, {{3332, 0}}}, {second, {{3955, 0}}}});
    chief->OnChangeBegin();
    chief->OnChangeEnd();
    EXPECT_TRUE(log.empty()) << testing::PrintToString(log);
}
