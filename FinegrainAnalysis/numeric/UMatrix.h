#pragma once

#include <cstdint>
#include <vector>

namespace finegrain
{
// A dense row-major matrix of doubles that owns its storage. Element access
// checks its indices and raises std::logic_error with a GBK text, as every
// failure of the matrix routines does. A default-constructed matrix has no
// data; products refuse it, a subtraction treats it as "nothing to subtract".
class UMatrix
{
public:
    UMatrix() = default;
    UMatrix(int rows, int cols);
    UMatrix(int rows, int cols, const double* source);
    UMatrix(const UMatrix& other);
    UMatrix& operator=(const UMatrix& other);
    ~UMatrix();

    int Rows() const { return m_rows; }
    int Cols() const { return m_cols; }
    uint64_t Count() const { return m_count; }
    bool HasData() const { return m_data != nullptr; }

    double& At(int i, int j);
    double Get(int i, int j) const;

    static UMatrix Multiply(const UMatrix& a, const UMatrix& b);
    static UMatrix Subtract(const UMatrix& a, const UMatrix& b);
    static UMatrix Transpose(const UMatrix& a);
    static bool IsVector(const UMatrix& a);
    // The 2-norm: Euclidean length of a vector, largest singular value otherwise.
    static double Norm(const UMatrix& a);

    // The GBK texts of the three failures, as raised.
    static const char* const kOutOfRangeText;
    static const char* const kMismatchText;
    static const char* const kNoDataText;

private:
    void Allocate(int rows, int cols);
    void Free();

    int32_t m_rows = 0;
    int32_t m_cols = 0;
    double* m_data = nullptr;
    uint64_t m_count = 0;
};

// sqrt(a^2 + b^2) without overflow or underflow of the squares.
double Pythag(double a, double b);

// Singular value decomposition A = U diag(w) V^T of an m x n matrix:
// [U (m x n), w (min(m, n) x 1, decreasing), V (n x n)].
std::vector<UMatrix> Svd(const UMatrix& a);

// Moore-Penrose pseudo-inverse V R^T U^T built on Svd; the shapes fit for
// single-column matrices, the only use.
UMatrix PseudoInverse(const UMatrix& a);
} // namespace finegrain
