#pragma once

// The display registry, the well-known image-background handle, the error
// log and the base configuration are process-wide: every display test starts
// and ends with none of them touched.

#include "ScopedBaseConfigRoot.h"
#include "UDisplayDeviceManager.h"
#include "UGlobalSurface.h"
#include "USimulatorErrorLog.h"

#include <gtest/gtest.h>

class DisplayTest : public ::testing::Test
{
protected:
    void SetUp() override { Restore(); }
    void TearDown() override { Restore(); }

    void Restore()
    {
        UDisplayDeviceManager::CloseDisplalyDevices();
        UGlobalSurface::IMG_BK = m_nImgBk;
        USimulatorErrorLog::ResetForTesting();
        ScopedBaseConfigRoot::Restore();
    }

private:
    int m_nImgBk = UGlobalSurface::IMG_BK;
};
