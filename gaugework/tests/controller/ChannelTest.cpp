// Channel managers: handing out, using and releasing channels of a range,
// copies with flags of their own, and the holder the measurement layer
// answers with.

#include "FakeMeasLayer.h"
#include "KernelTestSupport.h"
#include "ScopedNlsTable.h"
#include "UChannelMng.h"
#include "UMeasChannelManager.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

// Tests a manager that tracks which channels of a numbered range are in use. The managers come
// from the holder the fixture owns, from direct construction, and from a measurement layer that
// answers messages with their addresses. A test assigns, uses and releases channels, then compares
// the current channel and the used flags, since the two move independently. The class here is how
// this file makes and frees bare managers, and ScopedMng calls it so that each is freed when its
// scope ends.
class UChannelMngTestAccess
{
public:
    // The last channel comes before the first in the arguments: Make(4, 1) covers channels 1 to 4,
    // while Make(0, 1) covers none.
    static UChannelMng* Make(short n_last, short n_first) { return new UChannelMng(n_last, n_first); }
    static void Destroy(UChannelMng* p_mng) { delete p_mng; }
};

namespace
{
using meas_test::FakeMeasLayer;

// A manager made and freed the way its holders do.
struct ScopedMng
{
    ScopedMng(short n_last, short n_first) : p(UChannelMngTestAccess::Make(n_last, n_first)) {}
    explicit ScopedMng(const UChannelMng& other) : p(new UChannelMng(other)) {}
    ~ScopedMng() { UChannelMngTestAccess::Destroy(p); }
    // The struct deletes p in its destructor, so a copied holder would delete the same manager
    // twice. To copy the manager itself, pass *other.p to the constructor above.
    ScopedMng(const ScopedMng&) = delete;
    ScopedMng& operator=(const ScopedMng&) = delete;
    UChannelMng* operator->() const { return p; }
    UChannelMng* p;
};

// Writes one character per channel, lowest first: channels 1 to 4 with 2 in use give "0100". An
// empty range gives an empty string, because the loop never runs.
std::string UsedChannels(const UChannelMng& mng)
{
    std::string str_used;
    for (short n = mng.GetFirstChannel(); n <= mng.GetLastChannel(); ++n)
        str_used += mng.IsChannelUsed(n) ? '1' : '0';
    return str_used;
}

class ChannelTest : public MainTaskTest
{
protected:
    UMeasChannelManager m_holder;
    // The holder answers with the same manager on every call, so successive Comm() calls in a test
    // act on one state.
    UChannelMng& Comm() { return *m_holder.GetCommChannelMng(); }
};
} // namespace

TEST_F(ChannelTest, FreshCommonManagerHandsOutChannelsInTurn)
{
    EXPECT_EQ(Comm().GetFirstChannel(), 1);
    EXPECT_EQ(Comm().GetLastChannel(), 16);
    // Assigning and using are separate steps: a caller that only assigns has reserved nothing
    // until UseChannel sets the flag.
    EXPECT_EQ(Comm().AssignAvailableChannel(), 1);
    EXPECT_FALSE(Comm().IsChannelUsed(1)) << "assigning does not mark the channel used";
    EXPECT_TRUE(Comm().UseChannel(1, false));
    EXPECT_EQ(Comm().GetCurrentChannel(), 2);
    EXPECT_EQ(Comm().AssignAvailableChannel(), 2);

    EXPECT_TRUE(Comm().UseChannel(5, true));
    EXPECT_EQ(Comm().GetCurrentChannel(), 2) << "kept current";
    // Channel 1 is already in use here, so the move after a use goes by number alone and does not
    // skip used channels. Only AssignAvailableChannel looks for a free one.
    EXPECT_TRUE(Comm().UseChannel(16, false));
    EXPECT_EQ(Comm().GetCurrentChannel(), 1) << "past the last channel wraps to the first";
    EXPECT_EQ(UsedChannels(Comm()), "1000100000000001");
}

TEST_F(ChannelTest, RefusedUsesChangeNothing)
{
    ASSERT_TRUE(Comm().UseChannel(3, false));
    // 3 is in range but taken; 0, 17 and -1 lie outside 1 to 16. The expected current channel 4
    // was set by the successful use of 3.
    for (short n_channel : {short(3), short(0), short(17), short(-1)})
    {
        EXPECT_FALSE(Comm().UseChannel(n_channel, false)) << n_channel;
        EXPECT_EQ(Comm().GetCurrentChannel(), 4) << n_channel;
        EXPECT_EQ(UsedChannels(Comm()), "0010000000000000") << n_channel;
    }
}

TEST_F(ChannelTest, AllInUseLeavesCurrentAsItIs)
{
    // Every use but that of 9 keeps current, so current goes from 1 to 10 at channel 9 and stays
    // there. With all 16 taken, assigning has to come back to 10.
    for (short n = 1; n <= 16; ++n)
        ASSERT_TRUE(Comm().UseChannel(n, n != 9));
    const short n_current = Comm().GetCurrentChannel();
    EXPECT_EQ(Comm().AssignAvailableChannel(), n_current);
    EXPECT_EQ(Comm().GetCurrentChannel(), n_current);

    EXPECT_TRUE(Comm().ReleaseChannel(12));
    EXPECT_EQ(Comm().GetCurrentChannel(), n_current) << "releasing leaves current";
    // 12 is the sole free channel, so assigning must get past the used ones from 10, and unlike
    // releasing it moves current.
    EXPECT_EQ(Comm().AssignAvailableChannel(), 12);
    EXPECT_EQ(Comm().GetCurrentChannel(), 12);
}

TEST_F(ChannelTest, ReleaseOnlyUsedChannelsOfTheRange)
{
    EXPECT_FALSE(Comm().ReleaseChannel(2)) << "free";
    EXPECT_FALSE(Comm().ReleaseChannel(0));
    EXPECT_FALSE(Comm().ReleaseChannel(17));
    ASSERT_TRUE(Comm().UseChannel(2, false));
    EXPECT_TRUE(Comm().ReleaseChannel(2));
    EXPECT_FALSE(Comm().IsChannelUsed(2));
    // The use of 2 moved current to 3, and the release does not move it back.
    EXPECT_EQ(Comm().GetCurrentChannel(), 3);
    EXPECT_FALSE(Comm().ReleaseChannel(2)) << "twice";
}

TEST_F(ChannelTest, ResetFreesEveryChannel)
{
    ASSERT_TRUE(Comm().UseChannel(1, false));
    ASSERT_TRUE(Comm().UseChannel(7, false));
    Comm().Reset();
    EXPECT_EQ(Comm().GetCurrentChannel(), 1);
    EXPECT_EQ(UsedChannels(Comm()), std::string(16, '0'));
}

TEST_F(ChannelTest, EmptyRangeOffersCurrentAndTakesNothing)
{
    // Both ranges end before they start: 1 to 0 and 9 to 3. Assigning still answers the first
    // channel, so its answer alone does not prove that a channel can be had; the result of
    // UseChannel does.
    for (auto [n_last, n_first] : {std::pair<short, short>{0, 1}, {3, 9}})
    {
        ScopedMng mng(n_last, n_first);
        EXPECT_EQ(mng->AssignAvailableChannel(), n_first);
        EXPECT_FALSE(mng->UseChannel(n_first, false));
        EXPECT_FALSE(mng->ReleaseChannel(n_first));
        mng->Reset();
        EXPECT_EQ(mng->GetCurrentChannel(), n_first);
    }
}

TEST_F(ChannelTest, EveryCopyOwnsItsFlags)
{
    ScopedMng original(4, 1);
    ASSERT_TRUE(original->UseChannel(2, false));
    // Made on the heap so that it can be destroyed while the other two managers are still in
    // scope.
    auto* p_copy = new ScopedMng(*original.p);
    EXPECT_EQ(UsedChannels(*p_copy->p), "0100");
    EXPECT_EQ((*p_copy)->GetCurrentChannel(), 3);
    ASSERT_TRUE((*p_copy)->UseChannel(4, false));
    EXPECT_EQ(UsedChannels(*original.p), "0100") << "the copy's use is its own";

    // The target starts with a larger range and another used channel, so the assignment has to
    // replace both the range and the flags. A leftover of the 16 would show in the last channel.
    ScopedMng assigned(16, 1);
    ASSERT_TRUE(assigned->UseChannel(9, false));
    *assigned.p = *p_copy->p;
    EXPECT_EQ(assigned->GetLastChannel(), 4);
    EXPECT_EQ(UsedChannels(*assigned.p), "0101");

    // The copy goes first; the others must still read and write their flags
    // (the sanitiser catches a shared array).
    delete p_copy;
    EXPECT_TRUE(original->UseChannel(3, false));
    EXPECT_TRUE(assigned->ReleaseChannel(4));
    EXPECT_EQ(UsedChannels(*original.p), "0110");
    EXPECT_EQ(UsedChannels(*assigned.p), "0100");
}

TEST_F(ChannelTest, HolderMakesEachManagerOnce)
{
    UChannelMng* p_comm = m_holder.GetCommChannelMng();
    UChannelMng* p_hist = m_holder.GetHistProfChannelMng();
    EXPECT_EQ(m_holder.GetCommChannelMng(), p_comm);
    EXPECT_EQ(m_holder.GetHistProfChannelMng(), p_hist);
    EXPECT_NE(p_comm, p_hist);
    EXPECT_EQ(p_hist->GetFirstChannel(), 1);
    EXPECT_EQ(p_hist->GetLastChannel(), 2);
    // 2 is the last channel of this range, so current wraps to 1.
    ASSERT_TRUE(p_hist->UseChannel(2, false));
    EXPECT_EQ(p_hist->GetCurrentChannel(), 1);
}

TEST_F(ChannelTest, ChannelNamesAreTranslatedNumbers)
{
    ScopedNlsTable nls;
    // A key and its text, each ended by a null byte. sizeof counts the literal's closing null, so
    // the block is 6 bytes long and the second text is terminated too.
    static const char s_block[] = "3\0III";
    NLSSetup(s_block, sizeof(s_block));
    EXPECT_STREQ(UMeasChannelManager::GetChannelName(1), "1");
    EXPECT_STREQ(UMeasChannelManager::GetChannelName(16), "16");
    EXPECT_STREQ(UMeasChannelManager::GetChannelName(3), "III");
    for (short n_index : {short(0), short(17), short(-1), short(255)})
        EXPECT_STREQ(UMeasChannelManager::GetChannelName(n_index), "") << n_index; // the empty text stays empty
}

TEST_F(ChannelTest, MeasurementLayerHandsOutItsManagers)
{
    FakeMeasLayer layer;
    UObject sender;
    // The message result is an integer that carries the manager's address; going through intptr_t
    // turns it back into a pointer of the right width.
    const auto ask = [&sender](int n_message) {
        return reinterpret_cast<UChannelMng*>(
            static_cast<std::intptr_t>(sender.SendSyncMessage(FakeMeasLayer::s_nId, n_message, 0, 0)));
    };
    UChannelMng* p_comm = ask(FakeMeasLayer::s_nMsgCommChannelMng);
    ASSERT_EQ(p_comm, layer.channels.GetCommChannelMng());
    EXPECT_EQ(ask(FakeMeasLayer::s_nMsgCommChannelMng), p_comm);
    EXPECT_EQ(ask(FakeMeasLayer::s_nMsgHistProfChannelMng), layer.channels.GetHistProfChannelMng());

    layer.nViewMask = (1 << MEAS_VIEW_B) | (1 << MEAS_VIEW_D);
    EXPECT_EQ(sender.SendSyncMessage(FakeMeasLayer::s_nId, FakeMeasLayer::s_nMsgViewMask, 0, 0), layer.nViewMask);
    layer.vecViewTypes = {MEAS_VIEW_B, MEAS_VIEW_M};
    std::vector<MEAS_VIEW_TYPE> vec_views;
    // A list does not fit in the result, so the caller passes the address of its own vector to be
    // filled. The call is synchronous, so the local vector outlives its use.
    sender.SendSyncMessage(FakeMeasLayer::s_nId, FakeMeasLayer::s_nMsgViewTypes, 1,
                           static_cast<long long>(reinterpret_cast<std::intptr_t>(&vec_views)));
    EXPECT_EQ(vec_views, layer.vecViewTypes);
}
