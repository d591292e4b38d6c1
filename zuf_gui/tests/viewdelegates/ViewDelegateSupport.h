#pragma once

// The fixture of the view delegate tests: the skin of the delegate oracle
// with the test skin's colour roles loaded into the three groups, the
// system colour group pointed at group 0 and the large-buffer pools the
// pictures need; everything is put back afterwards.

#include "DelegateOracle.h"

#include "RudevUrudev.h"
#include "UColorGroup.h"
#include "UColorRoleLib.h"
#include "UIconLib.h"
#include "UImage.h"

#include "ScopedLargeBufPools.h"

#include <gtest/gtest.h>

#include <string>

class ViewDelegateTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_Skin = std::make_unique<DelegateSkinScope>();
        ASSERT_TRUE(UColorRoleLib::Instance()->LoadColorRoleFile((DelegateSkinDir() + "/ColorRoleLib.ini").c_str()));
        m_pSavedSys = RudevUrudev::GetSysColorGroup();
        RudevUrudev::SetSysColorGroup(UColorRoleLib::Instance()->GetColorGroup(0));
    }
    void TearDown() override
    {
        RudevUrudev::SetSysColorGroup(m_pSavedSys);
        m_Skin.reset();
    }

    // The colour of a role in the groups (all three hold the same).
    static unsigned Role(const char* role)
    {
        return UColorRoleLib::Instance()->GetColorGroup(0)->GetSysColor(UString(role));
    }
    static unsigned Info(const char* key)
    {
        return static_cast<unsigned>(UColorInfoFile::GetInstance()->GetColorValue(key));
    }
    static const UImage* Icon(const char* name)
    {
        return UIconLib::Instance()->LoadIcon(UString(name), true);
    }
    UFontDescriptor* Font() { return m_Skin->Font(); }
    ScopedLayoutKeys& Keys() { return m_Skin->Keys(); }

private:
    ScopedLargeBufPools m_Pools;
    std::unique_ptr<DelegateSkinScope> m_Skin;
    UColorGroup* m_pSavedSys = nullptr;
};
