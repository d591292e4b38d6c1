/*
 * Counts the handles on one heap block that holds the image pointer, so copies share the block and
 * the last release frees both block and image.
 */
#include "USharedImage.h"

#include "UImage.h"

USharedImage::USharedImage(UImage* image) : m_pCounter(new Counter{1, image})
{
}

USharedImage::USharedImage(const USharedImage& other) : m_pCounter(other.m_pCounter)
{
    ++m_pCounter->count;
}

USharedImage::~USharedImage()
{
    Release();
}

USharedImage& USharedImage::operator=(const USharedImage& other)
{
    // Self-assignment with a count of 1 would otherwise free the block before it is read again.
    if (this == &other || m_pCounter == other.m_pCounter)
        return *this;
    Release();
    m_pCounter = other.m_pCounter;
    ++m_pCounter->count;
    return *this;
}

void USharedImage::Release()
{
    if (--m_pCounter->count == 0)
    {
        delete m_pCounter->image;
        delete m_pCounter;
    }
    m_pCounter = nullptr;
}

UImage& USharedImage::operator*() const
{
    return *m_pCounter->image;
}

UImage* USharedImage::operator->() const
{
    return m_pCounter->image;
}
