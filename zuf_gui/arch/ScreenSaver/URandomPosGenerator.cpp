#include "URandomPosGenerator.h"

#include <cstdlib>
#include <ctime>

namespace
{
int RandomIn(int start, int end)
{
    return end > start ? start + std::rand() % (end - start) : 0;
}
} // namespace

URandomPosGenerator::URandomPosGenerator()
{
    std::srand(static_cast<unsigned int>(std::time(nullptr)));
}

void URandomPosGenerator::Next()
{
    m_nCurX = RandomIn(m_nXStart, m_nXEnd);
    m_nCurY = RandomIn(m_nYStart, m_nYEnd);
}
