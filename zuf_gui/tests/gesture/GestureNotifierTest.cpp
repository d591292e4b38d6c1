// Touch-pad gestures played as mouse input: the rectangle converter and the
// notifier's messages as the mouse resource manager receives them.

#include "UGestureInfo.h"
#include "UMessage.h"
#include "UObject.h"
#include "UPoint.h"
#include "URect.h"
#include "URectCoordinateConverter.h"
#include "UTouchPadScreenGestureCoordinateNotifier.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <vector>

namespace
{
using Notifier = UTouchPadScreenGestureCoordinateNotifier;

struct Sent
{
    int message;
    int wParam;
    long long lParam;
    bool operator==(const Sent& other) const
    {
        return message == other.message && wParam == other.wParam && lParam == other.lParam;
    }
};

std::ostream& operator<<(std::ostream& out, const Sent& sent)
{
    return out << std::hex << "{0x" << sent.message << ", " << std::dec << sent.wParam << ", 0x" << std::hex
               << sent.lParam << std::dec << "}";
}

// Stands where the mouse resource manager lives and keeps what it is sent.
class RecordingManager : public UObject
{
public:
    RecordingManager() : UObject(nullptr, Notifier::Id_MouseResManager) {}
    void HandleSyncMessage(UMessage* msg) override
    {
        sent.push_back({msg->Message, msg->WParam, msg->LParam});
        senders.push_back(msg->Sender);
    }
    std::vector<Sent> sent;
    std::vector<UMail*> senders;
};

long long Packed(int x, int y)
{
    return static_cast<long long>(static_cast<uint16_t>(x)) | static_cast<long long>(static_cast<uint16_t>(y)) << 16;
}

Sent Move(int x, int y)
{
    return {Notifier::MSG_MOUSE_MOVE, 2, Packed(x, y)};
}

UGestureInfo Record(int32_t flags, int startX, int startY, int curX, int curY)
{
    UGestureInfo info{};
    info.Flags = flags;
    info.PrevX = static_cast<int16_t>(startX);
    info.PrevY = static_cast<int16_t>(startY);
    info.CurX = static_cast<int16_t>(curX);
    info.CurY = static_cast<int16_t>(curY);
    return info;
}

std::optional<UPoint> Convert(URectCoordinateConverter& converter, int x, int y)
{
    UPoint out(-7, -7);
    if (!converter.DoConverteCoordinate(UPoint(static_cast<int16_t>(x), static_cast<int16_t>(y)), out))
    {
        EXPECT_EQ(out, UPoint(-7, -7)) << "a point that does not convert leaves the output alone";
        return std::nullopt;
    }
    return out;
}

struct ConvertCase
{
    URect source;
    URect target;
    int x, y;
    bool converts;
    int outX, outY;
};

TEST(RectCoordinateConverterTest, MapsTheSourceOntoTheTargetAndRefusesPointsOutside)
{
    const URect unit(0, 0, 100, 100);
    const URect wideFlat(0, 0, 200, 50);
    const ConvertCase cases[] = {
        {unit, wideFlat, 99, 99, true, 198, 49},
        {unit, wideFlat, 50, 50, true, 100, 25},
        {unit, wideFlat, 0, 0, true, 0, 0},
        // right and bottom edges are outside, left and top inside
        {unit, wideFlat, 100, 50, false, 0, 0},
        {unit, wideFlat, 50, 100, false, 0, 0},
        {unit, wideFlat, -1, 0, false, 0, 0},
        {unit, wideFlat, 0, -1, false, 0, 0},
        // offsets on both sides; 3 / 7 of 10 truncates to 4, 2 / 7 of 20 to 5
        {URect(10, 20, 17, 27), URect(100, 200, 110, 220), 13, 22, true, 104, 205},
        // a reversed target: -20 / 3 and -40 / 3 truncate toward zero
        {URect(0, 0, 3, 3), URect(20, 20, 0, 0), 1, 2, true, 14, 7},
        // an empty or reversed source holds no point
        {URect(5, 5, 5, 5), wideFlat, 5, 5, false, 0, 0},
        {URect(10, 10, 0, 0), wideFlat, 5, 5, false, 0, 0},
        // results are kept to 16 bits
        {URect(0, 0, 2, 2), URect(0, 0, 131072, 2), 1, 1, true, 0, 1},
    };
    for (const ConvertCase& c : cases)
    {
        URectCoordinateConverter converter;
        converter.SetConverteCoordinate(c.source, c.target);
        const std::optional<UPoint> out = Convert(converter, c.x, c.y);
        ASSERT_EQ(out.has_value(), c.converts) << "point (" << c.x << ", " << c.y << ")";
        if (c.converts)
        {
            EXPECT_EQ(*out, UPoint(static_cast<int16_t>(c.outX), static_cast<int16_t>(c.outY)))
                << "point (" << c.x << ", " << c.y << ") gave (" << out->GetX() << ", " << out->GetY() << ")";
        }
    }
}

TEST(RectCoordinateConverterTest, StartsEmptyAndCopiesItsRectangles)
{
    URectCoordinateConverter fresh;
    EXPECT_FALSE(Convert(fresh, 0, 0).has_value());

    URectCoordinateConverter original;
    original.SetConverteCoordinate(URect(0, 0, 100, 100), URect(0, 0, 200, 50));
    URectCoordinateConverter copy(original);
    URectCoordinateConverter assigned;
    assigned = original;
    original.SetConverteCoordinate(URect(0, 0, 0, 0), URect(0, 0, 0, 0));
    for (URectCoordinateConverter* converter : {&copy, &assigned})
    {
        const std::optional<UPoint> out = Convert(*converter, 50, 50);
        ASSERT_TRUE(out.has_value());
        EXPECT_EQ(*out, UPoint(100, 25));
    }
    EXPECT_FALSE(Convert(original, 50, 50).has_value());
}

class GestureNotifierTest : public ::testing::Test
{
protected:
    GestureNotifierTest()
    {
        m_Converter.SetConverteCoordinate(URect(0, 0, 100, 100), URect(0, 0, 200, 50));
        m_Notifier.SetCoordinateConverter(&m_Converter);
    }

    RecordingManager m_Manager;
    URectCoordinateConverter m_Converter;
    Notifier m_Notifier;
};

TEST_F(GestureNotifierTest, AGestureInsidePressesMovesAndReleases)
{
    m_Notifier.NotifyGesture(Record(4, 10, 20, 11, 21));
    EXPECT_TRUE(m_Notifier.IsInProgress());
    m_Notifier.NotifyGesture(Record(4, 10, 20, 30, 40));
    m_Notifier.NotifyGesture(Record(4 | 2, 10, 20, 50, 50));
    EXPECT_FALSE(m_Notifier.IsInProgress());
    const std::vector<Sent> expected = {
        Move(20, 10), {Notifier::MSG_MOUSE_LB_DOWN, 1, 0}, // the first record uses the start point
        Move(60, 20),
        Move(100, 25), {Notifier::MSG_MOUSE_LB_UP, 1, 0},
    };
    EXPECT_EQ(m_Manager.sent, expected);
    for (UMail* sender : m_Manager.senders)
        EXPECT_NE(sender, nullptr) << "each message comes from an object";
}

TEST_F(GestureNotifierTest, AFirstRecordOutsideStartsTheGestureWithoutPressing)
{
    m_Notifier.NotifyGesture(Record(4, 150, 20, 150, 20));
    EXPECT_TRUE(m_Notifier.IsInProgress());
    EXPECT_TRUE(m_Manager.sent.empty());
    m_Notifier.NotifyGesture(Record(4, 150, 20, 50, 50));
    m_Notifier.NotifyGesture(Record(4, 150, 20, 100, 50)); // on the right edge: outside
    m_Notifier.NotifyGesture(Record(4, 150, 20, 0, 99));
    const std::vector<Sent> expected = {Move(100, 25), Move(0, 49)};
    EXPECT_EQ(m_Manager.sent, expected);
}

TEST_F(GestureNotifierTest, AnEndOutsideReleasesNothingButEndsTheGesture)
{
    m_Notifier.NotifyGesture(Record(4, 10, 10, 10, 10));
    m_Notifier.NotifyGesture(Record(4 | 2, 10, 10, -5, 10));
    EXPECT_FALSE(m_Notifier.IsInProgress());
    const std::vector<Sent> expected = {Move(20, 5), {Notifier::MSG_MOUSE_LB_DOWN, 1, 0}};
    EXPECT_EQ(m_Manager.sent, expected);
    // the next record starts a new gesture and presses again
    m_Notifier.NotifyGesture(Record(4, 50, 50, 60, 60));
    ASSERT_EQ(m_Manager.sent.size(), 4u);
    EXPECT_EQ(m_Manager.sent[3], (Sent{Notifier::MSG_MOUSE_LB_DOWN, 1, 0}));
    EXPECT_EQ(m_Manager.sent[2], Move(100, 25));
}

TEST_F(GestureNotifierTest, AResetDropsTheGestureSilently)
{
    m_Notifier.NotifyGesture(Record(4, 10, 10, 10, 10));
    m_Manager.sent.clear();
    // reset wins over end in the same record
    m_Notifier.NotifyGesture(Record(4 | 2 | 1, 10, 10, 20, 20));
    EXPECT_FALSE(m_Notifier.IsInProgress());
    EXPECT_TRUE(m_Manager.sent.empty());
    m_Notifier.NotifyGesture(Record(4, 30, 30, 40, 40));
    const std::vector<Sent> expected = {Move(60, 15), {Notifier::MSG_MOUSE_LB_DOWN, 1, 0}};
    EXPECT_EQ(m_Manager.sent, expected);
}

TEST_F(GestureNotifierTest, RecordsOfAnotherKindAreIgnored)
{
    for (int32_t flags : {0, 1, 2, 3, 8})
        m_Notifier.NotifyGesture(Record(flags, 10, 10, 10, 10));
    EXPECT_FALSE(m_Notifier.IsInProgress());
    EXPECT_TRUE(m_Manager.sent.empty());
    m_Notifier.NotifyGesture(Record(4, 10, 10, 10, 10));
    m_Notifier.NotifyGesture(Record(2, 10, 10, 10, 10)); // not of the kind: the gesture goes on
    EXPECT_TRUE(m_Notifier.IsInProgress());
    EXPECT_EQ(m_Manager.sent.size(), 2u);
}

TEST_F(GestureNotifierTest, AClickSendsExactlyMoveDownUp)
{
    m_Notifier.NotifyMouseLbClick(UPoint(99, 99));
    const std::vector<Sent> expected = {
        Move(198, 49), {Notifier::MSG_MOUSE_LB_DOWN, 0, 0}, {Notifier::MSG_MOUSE_LB_UP, 0, 0}};
    EXPECT_EQ(m_Manager.sent, expected);
    m_Notifier.NotifyMouseLbClick(UPoint(100, 0));
    EXPECT_EQ(m_Manager.sent, expected) << "a click outside sends nothing";
    EXPECT_FALSE(m_Notifier.IsInProgress());
}

TEST_F(GestureNotifierTest, WithoutAConverterNothingIsSentButTheStateStillMoves)
{
    Notifier bare;
    bare.NotifyMouseLbClick(UPoint(1, 1));
    bare.NotifyGesture(Record(4, 1, 1, 1, 1));
    EXPECT_TRUE(bare.IsInProgress());
    EXPECT_TRUE(m_Manager.sent.empty());
}

TEST_F(GestureNotifierTest, CopiesShareTheConverterAndCarryTheState)
{
    m_Notifier.NotifyGesture(Record(4, 10, 10, 10, 10));
    Notifier copy(m_Notifier);
    Notifier assigned;
    assigned = m_Notifier;
    EXPECT_EQ(copy.GetCoordinateConverter(), &m_Converter);
    EXPECT_EQ(assigned.GetCoordinateConverter(), &m_Converter);
    m_Manager.sent.clear();
    copy.NotifyGesture(Record(4, 10, 10, 50, 50));
    assigned.NotifyGesture(Record(4, 10, 10, 50, 50));
    const std::vector<Sent> expected = {Move(100, 25), Move(100, 25)};
    EXPECT_EQ(m_Manager.sent, expected) << "both copies continue the gesture with moves only";
}

TEST(GestureNotifierAloneTest, NoManagerMeansTheMessagesGoNowhere)
{
    URectCoordinateConverter converter;
    converter.SetConverteCoordinate(URect(0, 0, 100, 100), URect(0, 0, 200, 50));
    Notifier notifier;
    notifier.SetCoordinateConverter(&converter);
    notifier.NotifyMouseLbClick(UPoint(1, 1));
    notifier.NotifyGesture(Record(4, 1, 1, 1, 1));
    notifier.NotifyGesture(Record(4 | 2, 1, 1, 1, 1));
    EXPECT_FALSE(notifier.IsInProgress());
    EXPECT_EQ(UObject::GetDestObj(Notifier::Id_MouseResManager), nullptr);
}
} // namespace
