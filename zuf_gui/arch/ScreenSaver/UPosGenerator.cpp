#include "UPosGenerator.h"

#include "URandomPosGenerator.h"
#include "URect.h"
#include "USeqPosGenerator.h"

UPosGenerator* UPosGenerator::CreatePosGenerator(int kind, const URect& area, int pictureWidth, int pictureHeight)
{
    UPosGenerator* generator = nullptr;
    if (kind == 1)
        generator = new USeqPosGenerator;
    else
        generator = new URandomPosGenerator;
    const int xEnd = pictureWidth < area.Right() ? area.Right() - pictureWidth : 0;
    const int yEnd = pictureHeight < area.Bottom() ? area.Bottom() - pictureHeight : 0;
    generator->SetRange(area.Left(), area.Top(), xEnd, yEnd);
    return generator;
}
