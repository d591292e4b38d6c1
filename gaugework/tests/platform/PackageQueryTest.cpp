// An exam mode's package list, stepping round it, and the special analysis
// packages that replace it under tissue Zuvavir and tissue contrast images.

#include "PlatformFixture.h"
#include "ScopedAssertRecorder.h"
#include "UMeasPackageQuery.h"

#include <gtest/gtest.h>

using platform_test::PlatformTest;

namespace
{
// Exam A of the platform rows: application packages 1201, 1202 (default),
// 1203; general package 1204.
const UGUID& ExamA()
{
    // Built on first use and kept for the rest of the run, so the returned reference stays valid
    // and no order of static initialisation matters.
    static const UGUID s_exam(meas_test::kExamA);
    return s_exam;
}
} // namespace

TEST_F(PlatformTest, PackageListOfAnExamMode)
{
    // Called for its effect alone, since the result is dropped; the tests here do this before they
    // use a query.
    Manager();
    const UMeasPackageQuery query(ExamA());
    // The existing element shows that GetPackages appends, and that it returns the vector's total
    // size: 1 + 3 = 4, not the number added.
    std::vector<int> vec_ids{7};
    EXPECT_EQ(4, query.GetPackages(true, vec_ids));
    EXPECT_EQ((std::vector<int>{7, 1201, 1202, 1203}), vec_ids);
    vec_ids.clear();
    EXPECT_EQ(1, query.GetPackages(false, vec_ids));
    EXPECT_EQ((std::vector<int>{1204}), vec_ids);
    EXPECT_EQ(1202, query.GetDefaultMeasPack(true));
    EXPECT_EQ(1204, query.GetDefaultMeasPack(false));
    EXPECT_EQ(-1, query.GetSpecialMeasPack(true));
}

TEST_F(PlatformTest, SteppingRoundTheList)
{
    Manager();
    const UMeasPackageQuery query(ExamA());
    struct Case
    {
        int nCurrent;
        int nNext;
        int nPrev;
        int nIndex;
        int nPercent;
    };
    // The percentage is (index + 1) * 100 / count, cut to a whole number: index 1 of 3 gives 200 /
    // 3 = 66. An id that is not in the list has index -1 and 0 percent; stepping on from it gives
    // the first package, stepping back the last.
    const Case cases[] = {{1201, 1202, 1203, 0, 33},
                          {1202, 1203, 1201, 1, 66},
                          {1203, 1201, 1202, 2, 100},
                          {4242, 1201, 1203, -1, 0}};
    for (const Case& c : cases)
    {
        EXPECT_EQ(c.nNext, query.GetNextPackage(true, c.nCurrent)) << c.nCurrent;
        EXPECT_EQ(c.nPrev, query.GetPrevPackage(true, c.nCurrent)) << c.nCurrent;
        // The count is filled in even when the id is not found, as the 4242 row shows.
        int n_count = 0;
        EXPECT_EQ(c.nIndex, query.GetPackageIndex(true, c.nCurrent, n_count)) << c.nCurrent;
        EXPECT_EQ(3, n_count);
        EXPECT_EQ(c.nPercent, query.GetPercent(true, c.nCurrent)) << c.nCurrent;
    }
    // A single package is its own next and previous.
    EXPECT_EQ(1204, query.GetNextPackage(false, 1204));
    EXPECT_EQ(1204, query.GetPrevPackage(false, 1204));
}

TEST_F(PlatformTest, EmptyListOfAnExamModeWithoutPackages)
{
    Manager();
    const UMeasPackageQuery query{UGUID(meas_test::kExamB)};
    EXPECT_EQ(-1, query.GetNextPackage(true, 1201));
    EXPECT_EQ(-1, query.GetPrevPackage(true, 1201));
    // The start value of 9 proves that the count is written for an empty list too. The percentage
    // below must then be 0 and not a division by that count.
    int n_count = 9;
    EXPECT_EQ(-1, query.GetPackageIndex(true, 1201, n_count));
    EXPECT_EQ(0, n_count);
    EXPECT_EQ(0, query.GetPercent(true, 1201));
    EXPECT_EQ(-1, query.GetDefaultMeasPack(true));
}

TEST_F(PlatformTest, SpecialPackagesUnderTissueImages)
{
    Manager();
    const UMeasPackageQuery query(ExamA());
    struct Case
    {
        bool bTVINoContrast;
        bool bStrain;
        bool bTC;
        int nSpecial;
    };
    // bTVINoContrast is decided first: row 3 gives 1000001 although bTC is also set. Strain raises
    // that to 1000003. Under bTC alone strain makes no difference, as row 4 gives 1000002. With no
    // flag set there is no special package.
    const Case cases[] = {{true, true, false, 1000003},
                          {true, false, false, 1000001},
                          {true, false, true, 1000001},
                          {false, true, true, 1000002},
                          {false, false, false, -1}};
    for (const Case& c : cases)
    {
        // The flags change while the query object stays the same, so the query must read the image
        // side on each call and not keep an earlier answer.
        m_pImg->bTVINoContrast = c.bTVINoContrast;
        m_pImg->bTVIStrain = c.bStrain;
        m_pImg->bTCImg = c.bTC;
        EXPECT_EQ(c.nSpecial, query.GetSpecialMeasPack(true)) << c.nSpecial;
        // Without a special package the default falls back to the exam mode's own, 1202.
        EXPECT_EQ(c.nSpecial == -1 ? 1202 : c.nSpecial, query.GetDefaultMeasPack(true));
        std::vector<int> vec_ids;
        const int n_size = query.GetPackagesOrSpecialPack(true, vec_ids);
        if (c.nSpecial == -1)
            EXPECT_EQ((std::vector<int>{1201, 1202, 1203}), vec_ids);
        else
            EXPECT_EQ((std::vector<int>{c.nSpecial}), vec_ids);
        EXPECT_EQ(static_cast<int>(vec_ids.size()), n_size);
    }
    // The image flags are all false after the last row, so these ids are recognised by their
    // number alone. Each one behaves as a list of one: its own neighbour, index 0 of 1, 100
    // percent.
    for (int n_special : {1000001, 1000002, 1000003})
    {
        EXPECT_TRUE(UMeasPackageQuery::IsSinglePack(n_special));
        EXPECT_EQ(n_special, query.GetNextPackage(true, n_special));
        EXPECT_EQ(n_special, query.GetPrevPackage(true, n_special));
        int n_count = 0;
        EXPECT_EQ(0, query.GetPackageIndex(true, n_special, n_count));
        EXPECT_EQ(1, n_count);
        EXPECT_EQ(100, query.GetPercent(true, n_special));
    }
    // The ids just outside both ends of the range 1000001 to 1000003.
    EXPECT_FALSE(UMeasPackageQuery::IsSinglePack(1000000));
    EXPECT_FALSE(UMeasPackageQuery::IsSinglePack(1000004));
}

TEST_F(PlatformTest, SpecialPackageWithoutImageSideIsReported)
{
    Manager();
    UMeasImgInterfaceMng::GetInstance()->RegisterImgInterface(nullptr);
    // Registering null deletes the registered image side, so the fixture's pointer is cleared to
    // keep it from dangling.
    m_pImg = nullptr;
    ScopedAssertRecorder asserts;
    const UMeasPackageQuery query(ExamA());
    EXPECT_EQ(-1, query.GetSpecialMeasPack(true));
    // The missing image side costs only the special package; the exam mode's own default is still
    // found.
    EXPECT_EQ(1202, query.GetDefaultMeasPack(true));
    // Several calls may report, so no exact number is required. ASSERT protects the access to
    // element 0.
    ASSERT_FALSE(asserts.Reported().empty());
    EXPECT_EQ("img_interface", asserts.Reported()[0]);
}
