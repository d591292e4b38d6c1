/*
 * Implements a dense matrix that owns its storage, and on top of it a singular value decomposition
 * that Norm and PseudoInverse use. Svd works in four stages that must run in order: reduction to
 * bidiagonal form, accumulation of V, accumulation of U in place of the input copy, and iteration
 * until the off-diagonal vanishes. It then sorts the values and fixes the signs. Size and index
 * failures are raised as std::logic_error, so a caller has to be ready to catch it.
 */
#include "UMatrix.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <stdexcept>

namespace finegrain
{
// GBK bytes of "读取矩阵元素，超出矩阵范围", "矩阵不匹配" and "矩阵乘法数据为空":
// the texts travel to callers that read the GBK code page.
const char* const UMatrix::kOutOfRangeText =
    "\xb6\xc1\xc8\xa1\xbe\xd8\xd5\xf3\xd4\xaa\xcb\xd8\xa3\xac\xb3\xac\xb3\xf6\xbe\xd8\xd5\xf3\xb7\xb6\xce\xa7";
const char* const UMatrix::kMismatchText = "\xbe\xd8\xd5\xf3\xb2\xbb\xc6\xa5\xc5\xe4";
const char* const UMatrix::kNoDataText = "\xbe\xd8\xd5\xf3\xb3\xcb\xb7\xa8\xca\xfd\xbe\xdd\xce\xaa\xbf\xd5";

UMatrix::UMatrix(int rows, int cols)
{
    Allocate(rows, cols);
}

UMatrix::UMatrix(int rows, int cols, const double* source)
{
    Allocate(rows, cols);
    if (m_count != 0)
        std::memcpy(m_data, source, m_count * sizeof(double));
}

// Copying a matrix without data gives another one without data, so HasData() agrees between source
// and copy.
UMatrix::UMatrix(const UMatrix& other)
{
    if (other.m_data != nullptr)
    {
        Allocate(other.m_rows, other.m_cols);
        if (m_count != 0)
            std::memcpy(m_data, other.m_data, m_count * sizeof(double));
    }
}

UMatrix& UMatrix::operator=(const UMatrix& other)
{
    if (this != &other)
    {
        // The copy is made before anything here changes, so a failed allocation leaves the target
        // as it was. After the swaps the old block belongs to the local copy and is freed with it.
        UMatrix copy(other);
        std::swap(m_rows, copy.m_rows);
        std::swap(m_cols, copy.m_cols);
        std::swap(m_data, copy.m_data);
        std::swap(m_count, copy.m_count);
    }
    return *this;
}

UMatrix::~UMatrix()
{
    Free();
}

// Expects an object that holds no block yet, since it does not free one; only the constructors
// call it. Elements start at zero, which Svd and PseudoInverse rely on. A size of 0 still yields a
// non-null pointer, so such a matrix counts as having data, unlike a default-constructed one.
void UMatrix::Allocate(int rows, int cols)
{
    if (rows < 0 || cols < 0)
        throw std::logic_error(kMismatchText);
    m_count = static_cast<uint64_t>(rows) * static_cast<uint64_t>(cols);
    m_data = new double[m_count]();
    m_rows = rows;
    m_cols = cols;
}

void UMatrix::Free()
{
    m_rows = 0;
    m_cols = 0;
    m_count = 0;
    delete[] m_data;
    m_data = nullptr;
}

double& UMatrix::At(int i, int j)
{
    if (i < 0 || i >= m_rows || j < 0 || j >= m_cols)
        throw std::logic_error(kOutOfRangeText);
    // Rows lie one after another: in a 3 x 4 matrix, element (1, 2) is at offset 2 + 1 * 4 = 6.
    return m_data[static_cast<size_t>(j) + static_cast<size_t>(i) * static_cast<size_t>(m_cols)];
}

double UMatrix::Get(int i, int j) const
{
    // Dropping const does no harm here, because At changes nothing itself and the element is
    // returned by value.
    return const_cast<UMatrix*>(this)->At(i, j);
}

UMatrix UMatrix::Multiply(const UMatrix& a, const UMatrix& b)
{
    if (!a.HasData() || !b.HasData())
        throw std::logic_error(kNoDataText);
    if (b.m_rows != a.m_cols)
        throw std::logic_error(kMismatchText);
    // The result takes the outer sizes, so 2 x 3 times 3 x 1 gives 2 x 1.
    UMatrix c(a.m_rows, b.m_cols);
    for (int i = 0; i < a.m_rows; ++i)
    {
        for (int j = 0; j < b.m_cols; ++j)
        {
            double sum = 0.0;
            for (int k = 0; k < a.m_cols; ++k)
                sum += b.Get(k, j) * a.Get(i, k);
            c.At(i, j) = sum;
        }
    }
    return c;
}

UMatrix UMatrix::Subtract(const UMatrix& a, const UMatrix& b)
{
    if (!b.HasData())
        return a;
    if (a.m_rows != b.m_rows || a.m_cols != b.m_cols)
        throw std::logic_error(kMismatchText);
    UMatrix c(a);
    for (uint64_t k = 0; k < c.m_count; ++k)
        c.m_data[k] -= b.m_data[k];
    return c;
}

UMatrix UMatrix::Transpose(const UMatrix& a)
{
    // Missing data is passed on as an empty matrix here, whereas Multiply raises an error for it.
    if (!a.HasData())
        return UMatrix();
    UMatrix t(a.m_cols, a.m_rows);
    for (int i = 0; i < a.m_rows; ++i)
        for (int j = 0; j < a.m_cols; ++j)
            t.At(j, i) = a.Get(i, j);
    return t;
}

bool UMatrix::IsVector(const UMatrix& a)
{
    return a.m_rows == 1 || a.m_cols == 1;
}

double UMatrix::Norm(const UMatrix& a)
{
    if (IsVector(a))
    {
        double sum = 0.0;
        for (uint64_t k = 0; k < a.m_count; ++k)
            sum += a.m_data[k] * a.m_data[k];
        return std::sqrt(sum);
    }
    const std::vector<UMatrix> usv = Svd(a);
    // Svd returns U, w, V in that order with w decreasing, so the first element of entry 1 is the
    // largest singular value. A matrix without elements has the norm 0.
    return usv[1].m_count != 0 ? usv[1].m_data[0] : 0.0;
}

// Factors out the larger magnitude so that only a ratio of at most 1 is squared: for 3 and 4 the
// ratio is 0.75 and the result 4 * sqrt(1.5625) = 5. The test for b == 0 is reached only when a is
// not larger, so it catches two zeros before the division.
double Pythag(double a, double b)
{
    a = std::fabs(a);
    b = std::fabs(b);
    if (a > b)
    {
        const double r = b / a;
        return a * std::sqrt(1.0 + r * r);
    }
    if (b == 0.0)
        return 0.0;
    const double r = a / b;
    return b * std::sqrt(1.0 + r * r);
}

namespace
{
// A sign of zero counts as positive, so the result is non-zero whenever the magnitude is.
double SignOf(double magnitude, double sign)
{
    return sign >= 0.0 ? std::fabs(magnitude) : -std::fabs(magnitude);
}

// Puts the singular values in decreasing order, moving the columns of U and V
// with them (Shell sort, gaps 1, 4, 13, 40, ...), then gives each pair of
// columns the sign that makes most of its elements non-negative, so that the
// decomposition of a matrix is unique.
void SortAndNormaliseSigns(UMatrix& u, std::vector<double>& w, UMatrix& v)
{
    const int m = u.Rows();
    const int n = v.Rows();
    std::vector<double> su(static_cast<size_t>(m));
    std::vector<double> sv(static_cast<size_t>(n));
    int inc = 1;
    do
    {
        // Overshoots n by one gap, which the division at the top of the next loop takes back: for
        // n = 5 this ends at 13 and sorting starts with gap 4. For n = 1 the only gap is 1 and
        // nothing moves.
        inc = inc * 3 + 1;
    } while (inc <= n);
    do
    {
        inc /= 3;
        for (int i = inc; i < n; ++i)
        {
            const double sw = w[static_cast<size_t>(i)];
            for (int k = 0; k < m; ++k)
                su[static_cast<size_t>(k)] = u.Get(k, i);
            for (int k = 0; k < n; ++k)
                sv[static_cast<size_t>(k)] = v.Get(k, i);
            int j = i;
            while (w[static_cast<size_t>(j - inc)] < sw)
            {
                w[static_cast<size_t>(j)] = w[static_cast<size_t>(j - inc)];
                for (int k = 0; k < m; ++k)
                    u.At(k, j) = u.Get(k, j - inc);
                for (int k = 0; k < n; ++k)
                    v.At(k, j) = v.Get(k, j - inc);
                j -= inc;
                // Without this stop the loop condition would read w at a negative index.
                if (j < inc)
                    break;
            }
            w[static_cast<size_t>(j)] = sw;
            for (int k = 0; k < m; ++k)
                u.At(k, j) = su[static_cast<size_t>(k)];
            for (int k = 0; k < n; ++k)
                v.At(k, j) = sv[static_cast<size_t>(k)];
        }
    } while (inc > 1);

    for (int k = 0; k < n; ++k)
    {
        int negatives = 0;
        for (int i = 0; i < m; ++i)
            negatives += u.Get(i, k) < 0.0 ? 1 : 0;
        for (int j = 0; j < n; ++j)
            negatives += v.Get(j, k) < 0.0 ? 1 : 0;
        // Negating column k of both U and V leaves their product unchanged. With m = 2 and n = 1
        // the limit is 3 / 2 = 1, so two negative elements are enough for a flip.
        if (negatives > (m + n) / 2)
        {
            for (int i = 0; i < m; ++i)
                u.At(i, k) = -u.Get(i, k);
            for (int j = 0; j < n; ++j)
                v.At(j, k) = -v.Get(j, k);
        }
    }
}
} // namespace

std::vector<UMatrix> Svd(const UMatrix& input)
{
    const int m = input.Rows();
    const int n = input.Cols();
    // This working copy first holds the Householder vectors and is then overwritten with U, so the
    // input stays untouched.
    UMatrix a(input.HasData() ? input : UMatrix(m, n));
    UMatrix v(n, n);
    std::vector<double> w(static_cast<size_t>(n), 0.0);
    std::vector<double> rv1(static_cast<size_t>(n), 0.0);
    auto W = [&w](int i) -> double& { return w[static_cast<size_t>(i)]; };
    auto RV = [&rv1](int i) -> double& { return rv1[static_cast<size_t>(i)]; };

    // Householder reduction to bidiagonal form; each column and row is scaled
    // by the sum of its magnitudes first so that the squares cannot overflow.
    double g = 0.0, scale = 0.0, anorm = 0.0;
    int l = 0;
    for (int i = 0; i < n; ++i)
    {
        l = i + 1;
        // Here g and scale still come from the row step of the previous pass, so this must precede
        // their reset. Both are zero on the first pass, which makes RV(0) zero, a fact the later
        // search for a split depends on.
        RV(i) = scale * g;
        g = 0.0;
        double s = 0.0;
        scale = 0.0;
        if (i < m)
        {
            for (int k = i; k < m; ++k)
                scale += std::fabs(a.Get(k, i));
            if (scale != 0.0)
            {
                for (int k = i; k < m; ++k)
                {
                    a.At(k, i) /= scale;
                    s += a.Get(k, i) * a.Get(k, i);
                }
                double f = a.Get(i, i);
                // Giving g the opposite sign to f makes f - g an addition of magnitudes, so no
                // digits cancel. For the single column (3, 4) the scale is 7, g is -5/7 and the
                // diagonal value W becomes -5.
                g = -SignOf(std::sqrt(s), f);
                const double h = f * g - s;
                a.At(i, i) = f - g;
                for (int j = l; j < n; ++j)
                {
                    double sum = 0.0;
                    for (int k = i; k < m; ++k)
                        sum += a.Get(k, i) * a.Get(k, j);
                    f = sum / h;
                    for (int k = i; k < m; ++k)
                        a.At(k, j) += f * a.Get(k, i);
                }
                for (int k = i; k < m; ++k)
                    a.At(k, i) *= scale;
            }
        }
        W(i) = scale * g;
        g = 0.0;
        s = 0.0;
        scale = 0.0;
        // The last column has nothing to its right, so it needs no row reflection.
        if (i < m && i != n - 1)
        {
            for (int k = l; k < n; ++k)
                scale += std::fabs(a.Get(i, k));
            if (scale != 0.0)
            {
                for (int k = l; k < n; ++k)
                {
                    a.At(i, k) /= scale;
                    s += a.Get(i, k) * a.Get(i, k);
                }
                const double f = a.Get(i, l);
                g = -SignOf(std::sqrt(s), f);
                const double h = f * g - s;
                a.At(i, l) = f - g;
                // RV serves as scratch space from l onward; these entries are replaced by the real
                // off-diagonal values in the following passes.
                for (int k = l; k < n; ++k)
                    RV(k) = a.Get(i, k) / h;
                for (int j = l; j < m; ++j)
                {
                    double sum = 0.0;
                    for (int k = l; k < n; ++k)
                        sum += a.Get(j, k) * a.Get(i, k);
                    for (int k = l; k < n; ++k)
                        a.At(j, k) += sum * RV(k);
                }
                for (int k = l; k < n; ++k)
                    a.At(i, k) *= scale;
            }
        }
        // The largest sum of a diagonal and its off-diagonal magnitude is the yardstick for what
        // counts as negligible in the iteration.
        anorm = std::max(anorm, std::fabs(W(i)) + std::fabs(RV(i)));
    }

    // Accumulation of the right-hand transformations.
    for (int i = n - 1; i >= 0; --i)
    {
        // The first pass has no reflection to apply and only sets the corner of V along with g and
        // l, which each following pass takes over from the one before it.
        if (i < n - 1)
        {
            if (g != 0.0)
            {
                // Division twice avoids a possible underflow.
                for (int j = l; j < n; ++j)
                    v.At(j, i) = (a.Get(i, j) / a.Get(i, l)) / g;
                for (int j = l; j < n; ++j)
                {
                    double s = 0.0;
                    for (int k = l; k < n; ++k)
                        s += a.Get(i, k) * v.Get(k, j);
                    for (int k = l; k < n; ++k)
                        v.At(k, j) += s * v.Get(k, i);
                }
            }
            for (int j = l; j < n; ++j)
            {
                v.At(i, j) = 0.0;
                v.At(j, i) = 0.0;
            }
        }
        v.At(i, i) = 1.0;
        g = RV(i);
        l = i;
    }

    // Accumulation of the left-hand transformations.
    for (int i = std::min(m, n) - 1; i >= 0; --i)
    {
        l = i + 1;
        g = W(i);
        // Clears the row reflection vector stored right of the diagonal. V must be complete by
        // now, because it was built from these elements.
        for (int j = l; j < n; ++j)
            a.At(i, j) = 0.0;
        if (g != 0.0)
        {
            g = 1.0 / g;
            for (int j = l; j < n; ++j)
            {
                double s = 0.0;
                for (int k = l; k < m; ++k)
                    s += a.Get(k, i) * a.Get(k, j);
                const double f = (s / a.Get(i, i)) * g;
                for (int k = i; k < m; ++k)
                    a.At(k, j) += f * a.Get(k, i);
            }
            for (int j = i; j < m; ++j)
                a.At(j, i) *= g;
        }
        else
        {
            // A zero diagonal value means there is no reflection to undo, so the column becomes a
            // unit vector once 1 is added to its diagonal element.
            for (int j = i; j < m; ++j)
                a.At(j, i) = 0.0;
        }
        a.At(i, i) += 1.0;
    }

    // Diagonalisation of the bidiagonal form by QR steps with implicit shifts.
    for (int k = n - 1; k >= 0; --k)
    {
        for (int its = 1; its <= 30; ++its)
        {
            // The walk looks upward for the start of a block that can be treated alone. An entry
            // is negligible when adding it to anorm changes nothing: with anorm = 1 that holds for
            // 1e-17 but not for 1e-15. The flag stays true only if the walk ends at a negligible
            // diagonal value W(l - 1), and then RV(l) still has to be removed.
            bool cancel = true;
            int nm = 0;
            for (l = k; l >= 0; --l)
            {
                nm = l - 1;
                // rv1[0] is always zero, so the walk stops at l = 0 at the latest.
                if (std::fabs(RV(l)) + anorm == anorm)
                {
                    cancel = false;
                    break;
                }
                if (std::fabs(W(nm)) + anorm == anorm)
                    break;
            }
            if (cancel)
            {
                // Rotates RV(l) out of the matrix, combining column nm of U with columns l to k in
                // turn, and ends early once the remainder f is negligible.
                double c = 0.0;
                double s = 1.0;
                for (int i = l; i <= k; ++i)
                {
                    const double f = s * RV(i);
                    RV(i) = c * RV(i);
                    if (std::fabs(f) + anorm == anorm)
                        break;
                    g = W(i);
                    double h = Pythag(f, g);
                    W(i) = h;
                    h = 1.0 / h;
                    c = g * h;
                    s = -f * h;
                    for (int j = 0; j < m; ++j)
                    {
                        const double y = a.Get(j, nm);
                        const double z = a.Get(j, i);
                        a.At(j, nm) = y * c + z * s;
                        a.At(j, i) = z * c - y * s;
                    }
                }
            }
            double z = W(k);
            // The block has shrunk to one element. A negative value is turned positive together
            // with its column of V, which keeps the product the same.
            if (l == k)
            {
                // Converged: make the singular value non-negative.
                if (z < 0.0)
                {
                    W(k) = -z;
                    for (int j = 0; j < n; ++j)
                        v.At(j, k) = -v.Get(j, k);
                }
                break;
            }
            // After the last allowed iteration the value reached is kept.
            if (its == 30)
                break;
            double x = W(l);
            nm = k - 1;
            double y = W(nm);
            g = RV(nm);
            double h = RV(k);
            // The shift comes from the lower end of the block and speeds up convergence. The walk
            // passes below k only if RV(k) and W(k - 1) are not negligible; they are the divisors
            // h and y here.
            double f = ((y - z) * (y + z) + (g - h) * (g + h)) / (2.0 * h * y);
            g = Pythag(f, 1.0);
            f = ((x - z) * (x + z) + h * ((y / (f + SignOf(g, f))) - h)) / x;
            double c = 1.0;
            double s = 1.0;
            // Each pass rotates two neighbouring columns of V and then the same two of U, pushing
            // the unwanted off-diagonal element one place down until it leaves the block.
            for (int j = l; j <= nm; ++j)
            {
                const int i = j + 1;
                g = RV(i);
                y = W(i);
                h = s * g;
                g = c * g;
                z = Pythag(f, h);
                RV(j) = z;
                c = f / z;
                s = h / z;
                f = x * c + g * s;
                g = g * c - x * s;
                h = y * s;
                y *= c;
                for (int jj = 0; jj < n; ++jj)
                {
                    x = v.Get(jj, j);
                    z = v.Get(jj, i);
                    v.At(jj, j) = x * c + z * s;
                    v.At(jj, i) = z * c - x * s;
                }
                z = Pythag(f, h);
                W(j) = z;
                // When z is zero, f and h are too; the previous c and s are kept, which still form
                // a valid rotation and avoid a division by zero.
                if (z != 0.0)
                {
                    z = 1.0 / z;
                    c = f * z;
                    s = h * z;
                }
                f = c * g + s * y;
                x = c * y - s * g;
                for (int jj = 0; jj < m; ++jj)
                {
                    y = a.Get(jj, j);
                    z = a.Get(jj, i);
                    a.At(jj, j) = y * c + z * s;
                    a.At(jj, i) = z * c - y * s;
                }
            }
            // Stores the ends of the block for the next iteration: RV(k) holds what is left of the
            // off-diagonal element and shrinks toward zero as the steps repeat.
            RV(l) = 0.0;
            RV(k) = f;
            W(k) = x;
        }
    }

    // Sorting has to come before the cut to min(m, n), so that with more columns than rows the
    // values dropped are the smallest. A 2 x 3 input gives a 2 x 3 U, two values and a 3 x 3 V.
    SortAndNormaliseSigns(a, w, v);
    const int kept = std::min(m, n);
    UMatrix wColumn(kept, 1, w.data());
    return {a, wColumn, v};
}

UMatrix PseudoInverse(const UMatrix& a)
{
    const std::vector<UMatrix> usv = Svd(a);
    const UMatrix& w = usv[1];
    // Starts at zero, so singular values of exactly zero keep a zero reciprocal instead of causing
    // a division by zero.
    UMatrix r(w.Rows(), w.Cols());
    for (int i = 0; i < w.Rows(); ++i)
        for (int j = 0; j < w.Cols(); ++j)
            if (w.Get(i, j) > 0.0)
                r.At(i, j) = 1.0 / w.Get(i, j);
    // The transposed r is a single row, so the product with V fits only when V is 1 x 1. For the
    // column (3, 4), w is 5, U is (0.6, 0.8) and V is 1, which gives the row (0.12, 0.16);
    // multiplied by the column it yields 1.
    return UMatrix::Multiply(UMatrix::Multiply(usv[2], UMatrix::Transpose(r)), UMatrix::Transpose(usv[0]));
}
} // namespace finegrain
