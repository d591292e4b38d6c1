#pragma once

// The definition fixture with the platform rows (tests/data/platform), a
// fake image side installed and the parameter manager made fresh.

#include "FakeMeasImgInterface.h"
#include "MeasDefFixture.h"
#include "UMeasParamMng.h"

namespace platform_test
{
class PlatformTest : public meas_test::MeasDefFixture
{
protected:
    void SetUp() override
    {
        MeasDefFixture::SetUp();
        AddRows("platform/platform.sql");
        UMeasParamMng::DelInstance();
        m_pImg = new meas_test::FakeMeasImgInterface();
        UMeasImgInterfaceMng::GetInstance()->RegisterImgInterface(m_pImg);
    }
    void TearDown() override
    {
        UMeasImgInterfaceMng::GetInstance()->RegisterImgInterface(nullptr);
        UMeasParamMng::DelInstance();
        MeasDefFixture::TearDown();
    }

    UBaseMeasOpDef* Op(int32_t n_id) { return Manager()->GetOpItemById(n_id); }

    meas_test::FakeMeasImgInterface* m_pImg = nullptr;
};
} // namespace platform_test
