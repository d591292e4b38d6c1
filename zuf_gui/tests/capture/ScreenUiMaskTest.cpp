// The screen's list of object types left out of capture paintings, as the
// capture sets and clears it by message.

#include "CaptureTestSupport.h"
#include "ScopedAssertRecorder.h"

#include "UImage.h"
#include "UImageDevice.h"
#include "UObject.h"

#include <cstdint>
#include <vector>

using namespace capture_test;

namespace
{
class ScreenUiMaskTest : public CaptureScene
{
protected:
    // Sends the list as the message carries it: the count in the short parameter and the address
    // of the array as an integer in the long one.
    long long Send(short count, const int* types)
    {
        return m_Sender.SendSyncMessage(0x1001001, UAbstractScreen::MSG_SET_UI_MASK, count,
                                        static_cast<long long>(reinterpret_cast<intptr_t>(types)));
    }
    UObject m_Sender;
};

TEST_F(ScreenUiMaskTest, TheListIsCopiedReplacedAndClearedWithCountZero)
{
    // After types[0] becomes 1 the screen must still hold 17, which shows that it does not keep
    // the pointer. The next message, with count 1, then replaces all three entries by that 1.
    std::vector<int> types = {17, 144, 9};
    Send(3, types.data());
    types[0] = 1; // the screen keeps its own copy
    EXPECT_EQ(m_pScreen->GetUiMaskList(), (std::vector<int>{17, 144, 9}));
    Send(1, types.data());
    EXPECT_EQ(m_pScreen->GetUiMaskList(), (std::vector<int>{1}));
    Send(0, nullptr);
    EXPECT_TRUE(m_pScreen->GetUiMaskList().empty());
}

TEST_F(ScreenUiMaskTest, AnUnreadableListIsReportedAndTheListInUseKept)
{
    const int types[] = {17, 144};
    Send(2, types);
    struct Case
    {
        short count;
        const int* types;
    };
    // A null list with a positive count, a negative count with a readable list, and both at once.
    // A null list is accepted with count 0, which is the way to clear.
    const Case cases[] = {{2, nullptr}, {-1, types}, {-3, nullptr}};
    for (const Case& c : cases)
    {
        // Made anew in the loop, so the count starts at 0 for each case.
        ScopedAssertRecorder asserts;
        Send(c.count, c.types);
        EXPECT_GE(asserts.Count(), 1u) << "count " << c.count;
        EXPECT_EQ(m_pScreen->GetUiMaskList(), (std::vector<int>{17, 144})) << "count " << c.count;
    }
}

TEST_F(ScreenUiMaskTest, ListedTypesAndTheirDirectChildrenAreLeftOutOfCapturePaintingOnly)
{
    UImage all(W, H, nullptr, 0);
    UImageDevice device(&all);
    const int types[] = {144};
    Send(1, types);
    // The device is converted to its UOutputDevice base before it becomes an integer, since the
    // address of a base can differ from that of the whole object.
    m_Sender.SendSyncMessage(0x1001001, UAbstractScreen::MSG_PAINT_INTO_DEVICE, 0,
                             static_cast<long long>(reinterpret_cast<intptr_t>(static_cast<UOutputDevice*>(&device))));
    // The IME bar (144) and its child are left out; the progress control is not.
    EXPECT_EQ(all.Data()[20 * W + 5], 0u);
    // Data() is one run of rows, so this is pixel (7, 20). It stays 0 because nothing was painted
    // there, while (25, 5) and (3, 3) below show that the rest of the screen was.
    EXPECT_EQ(all.Data()[20 * W + 7], 0u);
    EXPECT_EQ(all.Data()[5 * W + 25], 0xFF00FF00u);
    EXPECT_EQ(all.Data()[3 * W + 3], 0xFF3366CCu);
}
} // namespace
