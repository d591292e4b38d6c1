// The two hand-overs from a measurement step controller to its ruler: the
// placing command asked at every ruler start (once per ruler type, except
// the types placed anew every time) and the user's drawing settings. The
// test plays the ruler on the far side of the ruler controller.

#include "RulerCtlFakes.h"
#include "UMeasStepController.h"
#include "URulerAdditionalInfoCmd.h"
#include "URulerController.h"
#include "URulerPointLocate.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

namespace rulerctl_test
{
namespace
{
// A step controller that has a placing command for every ruler type (its
// point carries the type and the image) and one drawing setting.
class HandOverStepController : public UMeasStepController
{
public:
    explicit HandOverStepController(UObject* p_parent)
        : UMeasStepController(p_parent, 1, 999001, "HandOver", 1, nullptr, nullptr, false,
                              static_cast<CALCITEMMEASMETHOD>(0))
    {
    }

    int nMade = 0;

    URulerCmd* CreateRulerCmd(RULER_TYPE e_ruler_type, const UGUID& image) override
    {
        ++nMade;
        return new URulerPointLocate(UPoint(static_cast<int16_t>(e_ruler_type), image.BytePointer()[0]));
    }

    void HandleChildRequest(UChildMessage* p_request) override
    {
        if (p_request->Message == 26586)
        {
            if (p_request->LParam != 0)
                FromParam<URulerAdditionalInfoCmd>(p_request->LParam)->SetFloat("ruler_line_width", 0.1f);
            return;
        }
        UMeasStepController::HandleChildRequest(p_request);
    }
};

// The ruler's side: it asks for its command with the identifier of its
// image, reads it and deletes it; it applies settings only when there are
// any.
class HandOverRuler
{
public:
    explicit HandOverRuler(UBasicControllerInterface* p_controller) : m_pController(p_controller) {}

    std::optional<UPoint> ExeCommand(const UGUID& image)
    {
        std::unique_ptr<URulerCmd> cmd(m_pController->GetCmdParam(&image));
        if (cmd == nullptr)
            return std::nullopt;
        auto* p_point = dynamic_cast<URulerPointLocate*>(cmd.get());
        return p_point != nullptr ? std::optional<UPoint>(p_point->GetPoint()) : std::nullopt;
    }

    std::optional<float> CheckToApplyUserDefindSetting()
    {
        URulerAdditionalInfoCmd cmd;
        m_pController->GetUserDefindSetting(cmd);
        float f_width = 0.0f;
        if (cmd.IsEmpty() || !cmd.GetFloat("ruler_line_width", f_width))
            return std::nullopt;
        return f_width;
    }

private:
    UBasicControllerInterface* m_pController;
};

class RulerHandOverTest : public RulerCtlTest
{
protected:
    void SetUp() override
    {
        RulerCtlTest::SetUp();
        m_pStep = new HandOverStepController(m_pParent.get());
        const UMeasResult::VALUE_MEANING items[] = {UMeasResult::MEANING_DIST};
        m_pRuler = new URulerController(m_pStep, 71, 1, static_cast<RULER_TYPE>(20), 1, items, 0);
        m_pStep->SetRulerController(m_pRuler);
    }

    HandOverStepController* m_pStep = nullptr;
    URulerController* m_pRuler = nullptr;
};

TEST_F(RulerHandOverTest, PlacingCommandOncePerRulerTypeExceptRepeatedTypes)
{
    struct HandOverCase
    {
        int32_t nType;
        bool bCommand;
    } cases[] = {
        {20, true},  {20, false}, {1, true},    {1, false},   {130, true}, {130, true}, {143, true},
        {143, true}, {154, true}, {154, true},  {155, true},  {155, true}, {158, true}, {158, true},
        {165, true}, {165, true}, {20, false},  {182, true},  {182, false},
    };
    HandOverRuler ruler(m_pRuler);
    const UGUID image = RulerCtlImage(0x42);
    int n_made = 0;
    for (const HandOverCase& test_case : cases)
    {
        SCOPED_TRACE(test_case.nType);
        m_pRuler->SetRulerType(static_cast<RULER_TYPE>(test_case.nType));
        const std::optional<UPoint> point = ruler.ExeCommand(image);
        ASSERT_EQ(point.has_value(), test_case.bCommand);
        if (test_case.bCommand)
        {
            ++n_made;
            EXPECT_EQ(*point, UPoint(static_cast<int16_t>(test_case.nType), 0x42));
        }
        EXPECT_EQ(m_pStep->nMade, n_made);
    }
}

TEST_F(RulerHandOverTest, SettingsReachTheRulerThroughTheStepController)
{
    HandOverRuler ruler(m_pRuler);
    const std::optional<float> width = ruler.CheckToApplyUserDefindSetting();
    ASSERT_TRUE(width.has_value());
    EXPECT_FLOAT_EQ(*width, 0.1f);
    // The settings are no placing command.
    EXPECT_EQ(m_pStep->nMade, 0);
}

TEST_F(RulerHandOverTest, PlainStepControllerGivesNoSettings)
{
    // Without a controller of its own that fills them, nothing is applied.
    const UMeasResult::VALUE_MEANING items[] = {UMeasResult::MEANING_DIST};
    auto* p_plain = new URulerController(m_pParent.get(), 72, 1, static_cast<RULER_TYPE>(20), 1, items, 0);
    HandOverRuler ruler(p_plain);
    EXPECT_FALSE(ruler.CheckToApplyUserDefindSetting().has_value());
    EXPECT_FALSE(ruler.ExeCommand(RulerCtlImage(1)).has_value());
    EXPECT_NE(m_pParent->Last(26586), nullptr);
}
} // namespace
} // namespace rulerctl_test
