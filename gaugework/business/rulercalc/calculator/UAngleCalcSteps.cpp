/*
 * Turns the line records of hip and joint rulers into folded angles against a baseline.
 * ReadJointAngles fetches three lines through ReadJointLines, then measures the second and third
 * against the first with AngleToBase. No state is kept; results travel through the caller's array
 * or struct.
 */
#include "UAngleCalcSteps.h"

#include "JointDrawerShapeInfo.h"
#include "UException.h"

#include <cstdlib>

UAngleCalcSteps::JointLine UAngleCalcSteps::ReadJointLine(DrawerShapeInfo* p_shape)
{
    const auto* p_record = dynamic_cast<JointDrawerShapeInfo*>(p_shape);
    if (p_record == nullptr)
        return {};
    return {p_record->m_nAngle, p_record->m_bValid};
}

int32_t UAngleCalcSteps::AngleToBase(int32_t line_angle, int32_t base_angle, bool b_half_turn)
{
    // The remainder brings the sum into the 0 to 359 that Fold expects: 350 against 10 gives 340,
    // folded to 20; with the half turn 520 becomes 160 and stays.
    const int32_t difference = std::abs(line_angle - base_angle) + (b_half_turn ? 180 : 0);
    return Fold(difference % 360);
}

bool UAngleCalcSteps::ReadJointLines(DrawerShapeInfo** pp_shapes, int count, int expected, const char* sz_condition,
                                     JointLine* p_lines)
{
    if (pp_shapes == nullptr || p_lines == nullptr)
        return false;
    if (count != expected)
        UException::Assert(sz_condition, "", __FILE__, __LINE__);
    // The lines would be read past what the caller passed.
    if (count < expected)
        return false;
    for (int i = 0; i < expected; ++i)
        p_lines[i] = ReadJointLine(pp_shapes[i]);
    return true;
}

bool UAngleCalcSteps::ReadJointAngles(DrawerShapeInfo** pp_shapes, int count, bool b_beta_half_turn,
                                      JointAngles& angles)
{
    // Below this alpha the cartilage roof is not judged.
    constexpr int32_t kSmallestAlphaForBeta = 43;
    JointLine lines[3];
    if (!ReadJointLines(pp_shapes, count, 3, "n_info_num == 3", lines))
        return false;
    const int32_t x = lines[0].bValid ? lines[0].nAngle : 0;
    angles = JointAngles();
    if (lines[1].bValid)
    {
        angles.bAlpha = true;
        angles.nAlpha = AngleToBase(lines[1].nAngle, x, false);
    }
    // nAlpha is still 0 when the second line is invalid, so beta is then withheld too.
    if (lines[2].bValid && angles.nAlpha >= kSmallestAlphaForBeta)
    {
        angles.bBeta = true;
        angles.nBeta = AngleToBase(lines[2].nAngle, x, b_beta_half_turn);
    }
    return true;
}
