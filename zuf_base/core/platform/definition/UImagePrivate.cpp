#include "UImagePrivate.h"

#include "UImageData.h"

UImagePrivate::~UImagePrivate()
{
    delete m_pData;
}
