// The locale provider forwards requests to an installed source and leaves
// the caller's values alone without one; it owns the source it holds.

#include "ULocaleProvider.h"
#include "ULocaleProviderImp.h"

#include "FirstUseRace.h"

#include <gtest/gtest.h>

class ULocaleProviderTestAccess
{
public:
    static void GetTimeZone(ULocaleProvider& provider, int& zone) { provider.GetTimeZone(zone); }
};

namespace
{
ULocale::LANGUAGE Lang(int v)
{
    return static_cast<ULocale::LANGUAGE>(v);
}
ULocale::COUNTRY Country(int v)
{
    return static_cast<ULocale::COUNTRY>(v);
}

// A source with fixed answers that counts its own deletion.
class FakeSource : public ULocaleProviderImp
{
public:
    explicit FakeSource(int* deletions) : m_pDeletions(deletions) {}
    ~FakeSource() override { ++*m_pDeletions; }

    void GetShortDateFormat(ULocale::SHORT_DATE_FORMAT& format) override { format = ULocale::DAY_AHEAD_SIMPLE_FORMAT; }
    void GetTimeFormat(ULocale::TIME_FORMAT& format) override { format = ULocale::T24HOURS_FORMAT; }
    void GetTimeZone(int& zone) override { zone = 42; }
    void GetCurrentLocale(ULocale& locale) override
    {
        locale.SetShortDateFormat(ULocale::MONTH_AHEAD_FORMAT);
        locale.SetTimeZoneId(7);
        locale.SetPersian(true);
    }

private:
    int* m_pDeletions;
};

struct Answers
{
    ULocale::SHORT_DATE_FORMAT dateFormat = ULocale::YEAR_AHEAD_FORMAT;
    ULocale::TIME_FORMAT timeFormat = ULocale::T12HOURS_FORMAT_AHEAD;
    int zone = -5;
    ULocale locale{Lang(1), Country(1)};
};

// What the provider makes of values the caller prepared.
Answers Ask()
{
    Answers a;
    a.locale.SetShortDateFormat(ULocale::DAY_AHEAD_FORMAT);
    ULocaleProvider* provider = ULocaleProvider::Instance();
    provider->GetShortDateFormat(a.dateFormat);
    provider->GetTimeFormat(a.timeFormat);
    ULocaleProviderTestAccess::GetTimeZone(*provider, a.zone);
    provider->GetCurrentLocale(a.locale);
    return a;
}

// The provider is process-wide: every test starts and ends without a source.
class LocaleProviderTest : public ::testing::Test
{
protected:
    void SetUp() override { ULocaleProvider::Instance()->SetDateTimeProviderImp(nullptr); }
    void TearDown() override { ULocaleProvider::Instance()->SetDateTimeProviderImp(nullptr); }
};
} // namespace

TEST_F(LocaleProviderTest, RequestsGoToTheInstalledSourceAndKeepTheCallersValuesWithoutOne)
{
    const Answers own = Ask();
    EXPECT_EQ(own.dateFormat, ULocale::YEAR_AHEAD_FORMAT);
    EXPECT_EQ(own.timeFormat, ULocale::T12HOURS_FORMAT_AHEAD);
    EXPECT_EQ(own.zone, -5);
    EXPECT_EQ(own.locale.GetShortDateFormat(), ULocale::DAY_AHEAD_FORMAT);
    EXPECT_EQ(own.locale.GetTimeZoneId(), -1);
    EXPECT_FALSE(own.locale.GetPersian());

    int deletions = 0;
    ULocaleProvider::Instance()->SetDateTimeProviderImp(new FakeSource(&deletions));
    const Answers host = Ask();
    EXPECT_EQ(host.dateFormat, ULocale::DAY_AHEAD_SIMPLE_FORMAT);
    EXPECT_EQ(host.timeFormat, ULocale::T24HOURS_FORMAT);
    EXPECT_EQ(host.zone, 42);
    EXPECT_EQ(host.locale.GetShortDateFormat(), ULocale::MONTH_AHEAD_FORMAT);
    EXPECT_EQ(host.locale.GetTimeZoneId(), 7);
    EXPECT_TRUE(host.locale.GetPersian());

    // Uninstalled: the caller's values again.
    ULocaleProvider::Instance()->SetDateTimeProviderImp(nullptr);
    EXPECT_EQ(deletions, 1);
    EXPECT_EQ(Ask().timeFormat, ULocale::T12HOURS_FORMAT_AHEAD);
}

TEST_F(LocaleProviderTest, EachReplacedSourceIsDeletedExactlyOnce)
{
    int first = 0;
    int second = 0;
    ULocaleProvider* provider = ULocaleProvider::Instance();
    FakeSource* one = new FakeSource(&first);
    provider->SetDateTimeProviderImp(one);
    // The same source again is kept, not deleted under the provider's feet.
    provider->SetDateTimeProviderImp(one);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(Ask().zone, 42);

    provider->SetDateTimeProviderImp(new FakeSource(&second));
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0);
    provider->SetDateTimeProviderImp(nullptr);
    provider->SetDateTimeProviderImp(nullptr);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);
}

TEST_F(LocaleProviderTest, FirstUseFromManyThreadsMakesOneProvider)
{
    ULocaleProvider* one = FirstUseFromManyThreads([] { return ULocaleProvider::Instance(); });
    ASSERT_NE(one, nullptr);
    EXPECT_EQ(ULocaleProvider::Instance(), one);
}
