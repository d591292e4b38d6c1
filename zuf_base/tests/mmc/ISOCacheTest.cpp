/*
 * Tests the sector cache against a simulated disc and judges it by the commands that reach the
 * drive. SetDrv learns the tracks of a drive through FakeDisc's answers, and ReadSector then
 * serves sectors from windows of up to 32, filled by READ(10). The fixture links the two:
 * RecordingDrive logs each command and passes it to FakeDisc, whose sectors carry their own
 * address so that a wrong one is noticed. SetDrv has to succeed for a drive before its sectors can
 * be read, and tests clear the log after it so that only later reads are counted.
 */
#include "RecordingDrive.h"
#include "UDrvSymbol.h"
#include "UISOCacheMng.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
constexpr uint32_t kSector = UISOCacheMng::kSectorSize;
constexpr uint32_t kWindow = UISOCacheMng::kWindowBytes;
constexpr uint8_t kDrive = 'R';
constexpr uint8_t kOtherDrive = 'S';
constexpr uint32_t kCacheDriveId = 0x00020005;
constexpr uint32_t kOtherDriveId = 0x00030001;

// Addresses and sizes in MMC commands and replies have their most significant byte first, whatever
// the byte order of the host.
void CachePutBE32(uint8_t* p, uint32_t v)
{
    p[0] = static_cast<uint8_t>(v >> 24);
    p[1] = static_cast<uint8_t>(v >> 16);
    p[2] = static_cast<uint8_t>(v >> 8);
    p[3] = static_cast<uint8_t>(v);
}

uint32_t CacheGetBE32(const uint8_t* p)
{
    // The bytes are widened before the shift, since a first byte of 0x80 or more would otherwise
    // be shifted into the sign bit of an int.
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | p[3];
}

// A disc behind the recording drive: its tracks and sessions for READ DISC
// and TRACK INFORMATION, and sectors that name themselves for READ(10).
struct FakeDisc
{
    struct Track
    {
        uint32_t start;
        uint32_t size;
    };
    std::vector<Track> tracks;
    uint32_t sessions = 0;
    bool lastSessionComplete = true;
    bool failMultiSectorReads = false;

    // Returns 1 for success and 0 for failure, as the driver entry does. A refused command leaves
    // transferred at the 0 that RecordingDrive set beforehand.
    int32_t Answer(const RecordingDrive::Command& c, void* data, uint32_t* transferred) const
    {
        auto* out = static_cast<uint8_t*>(data);
        switch (c.cdb[0])
        {
        case 0x51:
            std::memset(out, 0, c.dataLength);
            // The length field does not count its own two bytes, so 30 announces a reply of 32
            // bytes. The 46 in the track reply announces 48 in the same way.
            out[1] = 30;
            // Bits 2 and 3 give the state of the last session: 0x0C is complete, 0x04 is
            // incomplete.
            out[2] = static_cast<uint8_t>((lastSessionComplete ? 0x0C : 0x04) | 0x01);
            // The session count is split: its low byte is at offset 4 and its high byte at offset
            // 9.
            out[4] = static_cast<uint8_t>(sessions);
            out[9] = static_cast<uint8_t>(sessions >> 8);
            *transferred = c.dataLength;
            return 1;
        case 0x52: {
            const uint32_t number = (uint32_t(c.cdb[4]) << 8) | c.cdb[5];
            // Track numbers start at 1. With two tracks, a request for track 3 fails, which is how
            // a test gets an unreadable track.
            if (number == 0 || number > tracks.size())
                return 0;
            std::memset(out, 0, c.dataLength);
            out[1] = 46;
            out[2] = static_cast<uint8_t>(number);
            CachePutBE32(out + 8, tracks[number - 1].start);
            CachePutBE32(out + 24, tracks[number - 1].size);
            *transferred = c.dataLength;
            return 1;
        }
        case 0x28: {
            const uint32_t address = CacheGetBE32(&c.cdb[2]);
            const uint32_t count = (uint32_t(c.cdb[7]) << 8) | c.cdb[8];
            if (failMultiSectorReads && count > 1)
                return 0;
            for (uint32_t i = 0; i < count; ++i)
                FillSector(out + i * kSector, address + i);
            *transferred = count * kSector;
            return 1;
        }
        default:
            return 0;
        }
    }

    static void FillSector(uint8_t* sector, uint32_t address)
    {
        // Only the low byte of the product fills the sector, so the pattern repeats every 256
        // addresses; the address written over the front tells those sectors apart. Sector 0 is
        // filled with 1, so a zeroed buffer does not pass for it.
        std::memset(sector, static_cast<int>(address * 13 + 1), kSector);
        CachePutBE32(sector, address);
    }
};

class ISOCacheTest : public ::testing::Test
{
protected:
    // Both letters are mapped, but both drives are answered from the same m_Disc. Tests tell them
    // apart by the letter given to the cache.
    void SetUp() override
    {
        UDrvSymbol::Instance()->GetDiscDrvId(static_cast<char>(kDrive), &m_SavedId);
        UDrvSymbol::Instance()->GetDiscDrvId(static_cast<char>(kOtherDrive), &m_SavedOtherId);
        UDrvSymbol::Instance()->SetDiscDrvId(static_cast<char>(kDrive), kCacheDriveId);
        UDrvSymbol::Instance()->SetDiscDrvId(static_cast<char>(kOtherDrive), kOtherDriveId);
        m_Drive.respond = [this](const RecordingDrive::Command& c, void* data, uint32_t* transferred) {
            return m_Disc.Answer(c, data, transferred);
        };
        // Failed reads are not tried again.
        m_Drive.sense = {5, 0x24, 0x00};
    }

    void TearDown() override
    {
        // The cache is one instance shared by the tests, so it is reset here, while m_Drive still
        // exists.
        UISOCacheMng::ResetForTesting();
        UDrvSymbol::Instance()->SetDiscDrvId(static_cast<char>(kDrive), m_SavedId);
        UDrvSymbol::Instance()->SetDiscDrvId(static_cast<char>(kOtherDrive), m_SavedOtherId);
    }

    UISOCacheMng& Cache() { return *UISOCacheMng::instance(); }

    // The reads sent since the log was last cleared: {address, count}.
    std::vector<std::pair<uint32_t, uint32_t>> Reads() const
    {
        std::vector<std::pair<uint32_t, uint32_t>> reads;
        for (const RecordingDrive::Command& c : m_Drive.Commands())
        {
            // READ CD (0xBE) is listed as well, although FakeDisc refuses it, so a read sent that
            // way would also show up in the counts.
            if (c.cdb[0] == 0x28 || c.cdb[0] == 0xBE)
                reads.emplace_back(CacheGetBE32(&c.cdb[2]), (uint32_t(c.cdb[7]) << 8) | c.cdb[8]);
        }
        return reads;
    }

    // Reads a sector through the cache and checks that it is that sector.
    uint8_t* Read(uint8_t drive, uint32_t sector)
    {
        uint8_t* data = nullptr;
        EXPECT_TRUE(Cache().ReadSector(drive, sector, &data)) << "sector " << sector;
        // EXPECT_TRUE does not stop the function, so a read that gave no data has to leave before
        // the comparison.
        if (data == nullptr)
            return nullptr;
        std::vector<uint8_t> expected(kSector);
        FakeDisc::FillSector(expected.data(), sector);
        EXPECT_TRUE(std::equal(expected.begin(), expected.end(), data)) << "sector " << sector;
        return data;
    }

    // Gives every track its own closed session, because SetDrv asks for one track per closed
    // session. The log is cleared so that the information commands are gone before the test reads.
    void SetDisc(std::vector<FakeDisc::Track> tracks)
    {
        m_Disc.tracks = std::move(tracks);
        m_Disc.sessions = static_cast<uint32_t>(m_Disc.tracks.size());
        ASSERT_TRUE(Cache().SetDrv(kDrive));
        m_Drive.ClearLog();
    }

    RecordingDrive m_Drive;
    FakeDisc m_Disc;
    uint32_t m_SavedId = 0;
    uint32_t m_SavedOtherId = 0;
};

using ReadList = std::vector<std::pair<uint32_t, uint32_t>>;

// Windows are counted in steps of 32 from the start of the track. Sector 50 falls in the window at
// 32, which the track end at 54 cuts to 22 sectors. The next track starts a new window at 54, so
// 85 is the last sector in it.
TEST_F(ISOCacheTest, AWindowEndsWithItsTrack)
{
    SetDisc({{0, 54}, {54, 100}});
    Read(kDrive, 50);
    EXPECT_EQ(Reads(), (ReadList{{32, 22}}));
    Read(kDrive, 53);
    Read(kDrive, 32);
    EXPECT_EQ(Reads().size(), 1u);
    // The first sector of the next track is not part of the cut window.
    Read(kDrive, 54);
    Read(kDrive, 85);
    EXPECT_EQ(Reads(), (ReadList{{32, 22}, {54, 32}}));
    for (const RecordingDrive::Command& c : m_Drive.Commands())
        EXPECT_EQ(c.deviceId, kCacheDriveId);
}

TEST_F(ISOCacheTest, TheWindowFilledLongestAgoMakesRoom)
{
    SetDisc({{0, 1000}});
    struct Step
    {
        uint32_t sector;
        bool read; // a command reaches the drive
    };
    // A hit does not renew a window: 31 is read just before 160, yet 0-31 is still the one
    // dropped. The last step reads 32-63 again and puts out 64-95.
    const Step steps[] = {
        {0, true},   {32, true}, {64, true},  {96, true}, {128, true}, // five windows
        {31, false}, {100, false},                                      // all held
        {160, true},                                                    // evicts 0-31
        {33, false}, {0, true},                                         // 0-31 evicts 32-63
        {64, false}, {40, true},
    };
    for (const Step& step : steps)
    {
        SCOPED_TRACE(step.sector);
        m_Drive.ClearLog();
        Read(kDrive, step.sector);
        EXPECT_EQ(Reads().size(), step.read ? 1u : 0u);
    }
}

// ReadSector hands out pointers into the cache's own memory, which lets the layout be checked:
// each new window lies directly below the one before. Sector 95 is 31 sectors into the window at
// 64.
TEST_F(ISOCacheTest, FreeWindowsAreTakenFromTheLast)
{
    SetDisc({{0, 1000}});
    const uint8_t* first = Read(kDrive, 0);
    const uint8_t* second = Read(kDrive, 32);
    const uint8_t* third = Read(kDrive, 95); // inside its window at 64
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(second, first - kWindow);
    EXPECT_EQ(third, first - 2 * kWindow + 31 * kSector);
}

TEST_F(ISOCacheTest, SectorsOutsideEveryKnownTrackFailWithoutACommand)
{
    // The track covers sectors 16 to 69, so 15 and 70 are the nearest misses on either side.
    // kOtherDrive fails because SetDrv was not called for it.
    SetDisc({{16, 54}});
    uint8_t* data = nullptr;
    EXPECT_FALSE(Cache().ReadSector(kDrive, 70, &data));
    EXPECT_FALSE(Cache().ReadSector(kDrive, 15, &data));
    EXPECT_FALSE(Cache().ReadSector(kOtherDrive, 20, &data));
    EXPECT_TRUE(m_Drive.Commands().empty());
    Read(kDrive, 69);
    EXPECT_EQ(Reads(), (ReadList{{48, 22}}));
}

// Reset forgets the tracks along with the data, hence the failure without a command. The full
// window read after SetDrv shows that the old data did not come back.
TEST_F(ISOCacheTest, ResetOfAllDrivesDropsTheWindowsUntilTheNextSetDrv)
{
    SetDisc({{0, 100}});
    Read(kDrive, 3);
    m_Drive.ClearLog();
    Cache().Reset(UISOCacheMng::kAllDrives);
    uint8_t* data = nullptr;
    EXPECT_FALSE(Cache().ReadSector(kDrive, 3, &data));
    EXPECT_TRUE(m_Drive.Commands().empty());

    ASSERT_TRUE(Cache().SetDrv(kDrive));
    m_Drive.ClearLog();
    Read(kDrive, 3);
    EXPECT_EQ(Reads(), (ReadList{{0, 32}}));
}

TEST_F(ISOCacheTest, ResetOfOneDriveKeepsTheOthersWindows)
{
    SetDisc({{0, 100}});
    ASSERT_TRUE(Cache().SetDrv(kOtherDrive));
    m_Drive.ClearLog();
    Read(kDrive, 3);
    Read(kOtherDrive, 40);
    m_Drive.ClearLog();

    Cache().Reset(kDrive);
    uint8_t* data = nullptr;
    EXPECT_FALSE(Cache().ReadSector(kDrive, 3, &data));
    // Sector 41 lies in the window at 32 that reading sector 40 filled, so it needs no command.
    Read(kOtherDrive, 41);
    EXPECT_TRUE(m_Drive.Commands().empty());
}

TEST_F(ISOCacheTest, TheNumberOfWindowsChangesAtTheNextSetDrv)
{
    SetDisc({{0, 10000}});
    UISOCacheMng::ConfigCacheNum(8);
    // Still five windows: the sixth evicts the first.
    for (uint32_t w = 0; w < 6; ++w)
        Read(kDrive, w * 32);
    m_Drive.ClearLog();
    Read(kDrive, 0);
    EXPECT_EQ(Reads().size(), 1u);

    ASSERT_TRUE(Cache().SetDrv(kDrive));
    m_Drive.ClearLog();
    std::vector<const uint8_t*> windows;
    for (uint32_t w = 0; w < 8; ++w)
        windows.push_back(Read(kDrive, w * 32));
    // Some of these windows were held before SetDrv, so eight reads also show that SetDrv dropped
    // them.
    EXPECT_EQ(Reads().size(), 8u);
    m_Drive.ClearLog();
    for (uint32_t w = 0; w < 8; ++w)
        Read(kDrive, w * 32 + 31);
    EXPECT_TRUE(Reads().empty());
    // Eight windows of 32 sectors: 512 KiB.
    const auto [low, high] = std::minmax_element(windows.begin(), windows.end());
    // Windows that are 7 window lengths apart from lowest to highest lie in one unbroken block of
    // eight.
    EXPECT_EQ(*high - *low, 7 * static_cast<ptrdiff_t>(kWindow));
    Read(kDrive, 8 * 32);
    EXPECT_EQ(Reads().size(), 1u);
}

TEST_F(ISOCacheTest, ASingleSectorIsReadWhenTheWindowCannotBe)
{
    SetDisc({{0, 100}});
    m_Disc.failMultiSectorReads = true;
    Read(kDrive, 5);
    Read(kDrive, 6);
    Read(kDrive, 5);
    ReadList singles;
    for (const auto& read : Reads())
    {
        // Failed window reads are left out, so the test does not fix how many are tried. The
        // second read of sector 5 adds no entry, which shows that a single sector is kept too.
        if (read.second == 1)
            singles.push_back(read);
    }
    EXPECT_EQ(singles, (ReadList{{5, 1}, {6, 1}}));
}

TEST_F(ISOCacheTest, SetDrvReadsOneTrackPerClosedSession)
{
    struct Case
    {
        const char* name;
        uint32_t sessions;
        bool lastSessionComplete;
        size_t tracksOnDisc;
        bool result;
        size_t trackRequests;
    };
    // Tracks are counted by closed sessions and not by what the disc holds: two closed sessions
    // with three tracks give two requests. With no closed session, SetDrv fails without asking for
    // a track.
    const Case cases[] = {
        {"two closed sessions", 2, true, 3, true, 2},
        {"an open third session", 3, false, 3, true, 2},
        {"only an open session", 1, false, 1, false, 0},
        {"a track that cannot be read", 3, true, 2, false, 3},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        m_Drive.ClearLog();
        m_Disc.tracks.assign(c.tracksOnDisc, FakeDisc::Track{0, 10});
        for (size_t i = 0; i < c.tracksOnDisc; ++i)
            m_Disc.tracks[i].start = static_cast<uint32_t>(i * 10);
        m_Disc.sessions = c.sessions;
        m_Disc.lastSessionComplete = c.lastSessionComplete;
        EXPECT_EQ(Cache().SetDrv(kDrive), c.result);
        size_t trackRequests = 0;
        for (const RecordingDrive::Command& sent : m_Drive.Commands())
        {
            if (sent.cdb[0] == 0x52)
            {
                ++trackRequests;
                // Requests must come in the order 1, 2, 3, so the number in the command equals the
                // running count.
                EXPECT_EQ(sent.cdb[5], trackRequests);
            }
        }
        EXPECT_EQ(trackRequests, c.trackRequests);
        Cache().Reset(UISOCacheMng::kAllDrives);
    }

    m_Drive.Queue({0, {}, -1});
    EXPECT_FALSE(Cache().SetDrv(kDrive));
}

TEST_F(ISOCacheTest, ATrackThatWrapsPastTheLastAddressIsRefused)
{
    // 0xFFFFFF00 + 0x200 wraps to 0x100 in 32 bits. The whole track is refused, so even
    // 0xFFFFFF10, which lies before the wrap, cannot be read.
    m_Disc.tracks = {{0xFFFFFF00, 0x200}};
    m_Disc.sessions = 1;
    EXPECT_FALSE(Cache().SetDrv(kDrive));
    uint8_t* data = nullptr;
    EXPECT_FALSE(Cache().ReadSector(kDrive, 0xFFFFFF10, &data));
}
} // namespace
