// The dense matrix, its failures and its GBK error texts.

#include "UMatrix.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <functional>
#include <cmath>
#include <iconv.h>
#include <stdexcept>
#include <string>

using finegrain::UMatrix;

namespace
{
std::string GbkToUtf8(const std::string& gbk)
{
    iconv_t cd = iconv_open("UTF-8", "GBK");
    if (cd == reinterpret_cast<iconv_t>(-1))
        return "<no iconv>";
    std::string in = gbk;
    std::string out(in.size() * 4, '\0');
    char* src = in.data();
    char* dst = out.data();
    size_t srcLeft = in.size();
    size_t dstLeft = out.size();
    const size_t rc = iconv(cd, &src, &srcLeft, &dst, &dstLeft);
    iconv_close(cd);
    if (rc == static_cast<size_t>(-1))
        return "<bad GBK>";
    out.resize(out.size() - dstLeft);
    return out;
}

// The text of the logic_error that `f` raises, or "" when it raises none.
template <class F>
std::string RaisedText(F f)
{
    try
    {
        f();
    }
    catch (const std::logic_error& e)
    {
        return e.what();
    }
    return "";
}
} // namespace

TEST(UMatrixTest, ErrorTextsAreTheChineseTextsInGbk)
{
    struct Case
    {
        const char* raised;
        const char* utf8;
    };
    const Case cases[] = {
        {UMatrix::kOutOfRangeText, "读取矩阵元素，超出矩阵范围"},
        {UMatrix::kMismatchText, "矩阵不匹配"},
        {UMatrix::kNoDataText, "矩阵乘法数据为空"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GbkToUtf8(c.raised), c.utf8);
}

TEST(UMatrixTest, NewMatrixIsZeroAndSourceIsCopied)
{
    UMatrix zero(3, 4);
    EXPECT_EQ(zero.Count(), 12u);
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 4; ++j)
            EXPECT_EQ(zero.Get(i, j), 0.0);

    const double source[] = {1, 2, 3, 4, 5, 6};
    UMatrix m(2, 3, source);
    EXPECT_EQ(m.Get(0, 2), 3.0);
    EXPECT_EQ(m.Get(1, 0), 4.0);
    UMatrix copy(m);
    copy.At(1, 0) = 40.0;
    EXPECT_EQ(m.Get(1, 0), 4.0);
    EXPECT_EQ(copy.Get(1, 0), 40.0);
    UMatrix assigned;
    assigned = copy;
    EXPECT_EQ(assigned.Get(1, 0), 40.0);
    EXPECT_EQ(assigned.Rows(), 2);
}

TEST(UMatrixTest, FailuresRaiseTheirTexts)
{
    const UMatrix m33(3, 3);
    const UMatrix m23(2, 3);
    const UMatrix noData;
    struct Case
    {
        const char* name;
        std::function<void()> call;
        const char* text;
    };
    const Case cases[] = {
        {"row past the end", [&] { (void)m33.Get(3, 0); }, UMatrix::kOutOfRangeText},
        {"column past the end", [&] { (void)m33.Get(0, 3); }, UMatrix::kOutOfRangeText},
        {"negative row", [&] { (void)m33.Get(-1, 0); }, UMatrix::kOutOfRangeText},
        {"write outside", [&] { UMatrix m(1, 1); m.At(1, 1) = 2.0; }, UMatrix::kOutOfRangeText},
        {"product shapes", [&] { UMatrix::Multiply(m23, m23); }, UMatrix::kMismatchText},
        {"product without data first", [&] { UMatrix::Multiply(m23, noData); }, UMatrix::kNoDataText},
        {"product without data on the left", [&] { UMatrix::Multiply(noData, m33); }, UMatrix::kNoDataText},
        {"difference shapes", [&] { UMatrix::Subtract(m23, m33); }, UMatrix::kMismatchText},
        {"wide pseudo-inverse", [&] { finegrain::PseudoInverse(m23); }, UMatrix::kMismatchText},
        {"negative size", [&] { UMatrix m(-1, 2); }, UMatrix::kMismatchText},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RaisedText(c.call), c.text) << c.name;
}

TEST(UMatrixTest, ArithmeticAndNorm)
{
    const double a[] = {1, 2, 3, 4, 5, 6};
    const double b[] = {7, 8, 9, 10, 11, 12};
    const UMatrix A(2, 3, a);
    const UMatrix B(3, 2, b);
    const UMatrix C = UMatrix::Multiply(A, B);
    ASSERT_EQ(C.Rows(), 2);
    ASSERT_EQ(C.Cols(), 2);
    EXPECT_EQ(C.Get(0, 0), 58.0);
    EXPECT_EQ(C.Get(0, 1), 64.0);
    EXPECT_EQ(C.Get(1, 0), 139.0);
    EXPECT_EQ(C.Get(1, 1), 154.0);

    const UMatrix T = UMatrix::Transpose(A);
    EXPECT_EQ(T.Rows(), 3);
    EXPECT_EQ(T.Get(2, 1), 6.0);

    const UMatrix D = UMatrix::Subtract(A, UMatrix::Transpose(B));
    EXPECT_EQ(D.Get(0, 0), 1.0 - 7.0);
    EXPECT_EQ(D.Get(1, 2), 6.0 - 12.0);
    const UMatrix same = UMatrix::Subtract(A, UMatrix());
    EXPECT_EQ(same.Get(1, 2), 6.0);
    EXPECT_EQ(same.Rows(), 2);

    EXPECT_TRUE(UMatrix::IsVector(UMatrix(1, 5)));
    EXPECT_TRUE(UMatrix::IsVector(UMatrix(5, 1)));
    EXPECT_FALSE(UMatrix::IsVector(A));
    const double v[] = {3, 4};
    EXPECT_EQ(UMatrix::Norm(UMatrix(2, 1, v)), 5.0);
    // The 2-norm of a matrix is its largest singular value: for diag(3, -7) it is 7.
    const double d[] = {3, 0, 0, -7};
    EXPECT_NEAR(UMatrix::Norm(UMatrix(2, 2, d)), 7.0, 1e-12);
}

TEST(UMatrixTest, Pythag)
{
    struct Case
    {
        double a, b, expected;
    };
    const Case cases[] = {
        {0, 0, 0}, {3, 4, 5}, {-3, 4, 5}, {4, -3, 5}, {0, -2, 2}, {1e200, 1e200, 1e200 * std::sqrt(2.0)},
        {1e-200, 1e-200, 1e-200 * std::sqrt(2.0)},
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(finegrain::Pythag(c.a, c.b), c.expected) << c.a << ", " << c.b;
    EXPECT_TRUE(std::isfinite(finegrain::Pythag(1e200, 1e200)));
}
