// Singular value decomposition and pseudo-inverse, checked against numpy and
// against the properties that define the decomposition.

#include "NumpyPeer.h"
#include "UMatrix.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

using finegrain::UMatrix;

namespace
{
// sys.argv: count, then per matrix rows, cols and the elements row by row.
// Prints each matrix's singular values, largest first, on one line.
const char* const kNumpySvd = R"(
import sys
import numpy as np
a = sys.argv[1:]
k = int(a[0]); pos = 1
for _ in range(k):
    m = int(a[pos]); n = int(a[pos + 1]); pos += 2
    vals = [float(x) for x in a[pos:pos + m * n]]; pos += m * n
    s = np.linalg.svd(np.array(vals).reshape(m, n), compute_uv=False)
    print(' '.join(repr(float(x)) for x in s))
)";

UMatrix RandomMatrix(std::mt19937& rng, int m, int n)
{
    std::uniform_real_distribution<double> value(-10.0, 10.0);
    UMatrix a(m, n);
    for (int i = 0; i < m; ++i)
        for (int j = 0; j < n; ++j)
            a.At(i, j) = value(rng);
    return a;
}

// U diag(w) V^T over the first min(m, n) columns.
UMatrix Reconstruct(const UMatrix& u, const UMatrix& w, const UMatrix& v)
{
    UMatrix r(u.Rows(), v.Rows());
    for (int i = 0; i < u.Rows(); ++i)
        for (int j = 0; j < v.Rows(); ++j)
            for (int k = 0; k < w.Rows(); ++k)
                r.At(i, j) += u.Get(i, k) * w.Get(k, 0) * v.Get(j, k);
    return r;
}

// Largest deviation of the first `cols` columns of q from orthonormality.
double OrthonormalError(const UMatrix& q, int cols)
{
    double worst = 0.0;
    for (int a = 0; a < cols; ++a)
        for (int b = 0; b < cols; ++b)
        {
            double dot = 0.0;
            for (int i = 0; i < q.Rows(); ++i)
                dot += q.Get(i, a) * q.Get(i, b);
            worst = std::max(worst, std::fabs(dot - (a == b ? 1.0 : 0.0)));
        }
    return worst;
}
} // namespace

TEST(SvdTest, RandomMatricesAgreeWithNumpyAndDecompose)
{
    std::mt19937 rng(38);
    std::vector<UMatrix> matrices;
    for (int m = 1; m <= 8; ++m)
        for (int n = 1; n <= 5; ++n)
            matrices.push_back(RandomMatrix(rng, m, n));

    std::vector<std::string> args = {std::to_string(matrices.size())};
    for (const UMatrix& a : matrices)
    {
        args.push_back(std::to_string(a.Rows()));
        args.push_back(std::to_string(a.Cols()));
        for (int i = 0; i < a.Rows(); ++i)
            for (int j = 0; j < a.Cols(); ++j)
                args.push_back(ExactText(a.Get(i, j)));
    }
    std::vector<double> expected;
    ASSERT_TRUE(RunNumpy(kNumpySvd, args, expected)) << "python3-numpy is needed";

    size_t next = 0;
    for (const UMatrix& a : matrices)
    {
        const int m = a.Rows();
        const int n = a.Cols();
        const int k = std::min(m, n);
        SCOPED_TRACE(std::to_string(m) + " x " + std::to_string(n));
        const std::vector<UMatrix> usv = finegrain::Svd(a);
        ASSERT_EQ(usv.size(), 3u);
        const UMatrix& u = usv[0];
        const UMatrix& w = usv[1];
        const UMatrix& v = usv[2];
        ASSERT_EQ(u.Rows(), m);
        ASSERT_EQ(u.Cols(), n);
        ASSERT_EQ(w.Rows(), k);
        ASSERT_EQ(w.Cols(), 1);
        ASSERT_EQ(v.Rows(), n);
        ASSERT_EQ(v.Cols(), n);

        ASSERT_LE(next + static_cast<size_t>(k), expected.size());
        for (int i = 0; i < k; ++i)
            EXPECT_NEAR(w.Get(i, 0), expected[next + static_cast<size_t>(i)], 1e-10 * expected[next]) << "value " << i;
        next += static_cast<size_t>(k);

        for (int i = 1; i < k; ++i)
            EXPECT_GE(w.Get(i - 1, 0), w.Get(i, 0));
        const UMatrix r = Reconstruct(u, w, v);
        for (int i = 0; i < m; ++i)
            for (int j = 0; j < n; ++j)
                EXPECT_NEAR(r.Get(i, j), a.Get(i, j), 1e-10);
        EXPECT_LT(OrthonormalError(u, k), 1e-12);
        EXPECT_LT(OrthonormalError(v, m >= n ? n : k), 1e-12);

        // Sign rule: no column pair of U and V has more negative elements
        // than half of its m + n elements.
        for (int c = 0; c < n; ++c)
        {
            int negatives = 0;
            for (int i = 0; i < m; ++i)
                negatives += u.Get(i, c) < 0.0 ? 1 : 0;
            for (int j = 0; j < n; ++j)
                negatives += v.Get(j, c) < 0.0 ? 1 : 0;
            EXPECT_LE(negatives, (m + n) / 2) << "column " << c;
        }
    }
    EXPECT_EQ(next, expected.size());
}

TEST(SvdTest, ColumnExamples)
{
    const double column[] = {3, 4};
    const std::vector<UMatrix> usv = finegrain::Svd(UMatrix(2, 1, column));
    EXPECT_NEAR(usv[1].Get(0, 0), 5.0, 1e-15);
    EXPECT_NEAR(usv[0].Get(0, 0), 0.6, 1e-15);
    EXPECT_NEAR(usv[0].Get(1, 0), 0.8, 1e-15);
    EXPECT_NEAR(usv[2].Get(0, 0), 1.0, 1e-15);

    const UMatrix pinv = finegrain::PseudoInverse(UMatrix(2, 1, column));
    ASSERT_EQ(pinv.Rows(), 1);
    ASSERT_EQ(pinv.Cols(), 2);
    EXPECT_NEAR(pinv.Get(0, 0), 0.12, 1e-15);
    EXPECT_NEAR(pinv.Get(0, 1), 0.16, 1e-15);

    const UMatrix zeroPinv = finegrain::PseudoInverse(UMatrix(3, 1));
    ASSERT_EQ(zeroPinv.Cols(), 3);
    for (int j = 0; j < 3; ++j)
        EXPECT_EQ(zeroPinv.Get(0, j), 0.0);
}

TEST(SvdTest, RankDeficientMatrixKeepsOrderAndReconstructs)
{
    // Two equal rows: one singular value is zero and goes last.
    const double a[] = {1, 2, 3, 1, 2, 3, 0, 1, 0};
    const UMatrix m(3, 3, a);
    const std::vector<UMatrix> usv = finegrain::Svd(m);
    EXPECT_GT(usv[1].Get(0, 0), usv[1].Get(1, 0));
    EXPECT_NEAR(usv[1].Get(2, 0), 0.0, 1e-12);
    const UMatrix r = Reconstruct(usv[0], usv[1], usv[2]);
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            EXPECT_NEAR(r.Get(i, j), m.Get(i, j), 1e-12);
}
