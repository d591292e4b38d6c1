#include "UKeenPFMeasImageDevice.h"

#include "UScreenLikeDevExport.h"

UKeenPFMeasImageDevice::UKeenPFMeasImageDevice(UImage* p_image) : UImageDevice(p_image), m_pImage(p_image)
{
    // The base made an export of its own; this device's export is a fresh
    // screen-like one over itself.
    delete m_pExport;
    m_pExport = new UScreenLikeDevExport(this);
}

UKeenPFMeasImageDevice::UKeenPFMeasImageDevice(const UKeenPFMeasImageDevice& other)
    : UKeenPFMeasImageDevice(other.m_pImage)
{
}

UKeenPFMeasImageDevice::~UKeenPFMeasImageDevice() = default;
