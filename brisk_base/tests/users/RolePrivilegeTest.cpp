/*
 * Checks the role registry and the privilege masks of user accounts. Roles are registered by name
 * in the role center, and accounts refer to them by that name, so the tests that build accounts
 * call RegisterStandardRoles first. An account's effective rights come from its name, its role and
 * its stored mask together, while the current user's mask is kept apart in a manager of its own.
 * The last test runs in a child process because it needs a manager that was never made.
 */
#include "UsersTestSupport.h"

#include "CaptureLogOutput.h"
#include "FirstUseRace.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

TEST(RoleTest, RegisteringAndAskingRoles)
{
    ScopedUserManager scope;
    URoleCenter* roles = URoleCenter::GetInstance();
    EXPECT_TRUE(roles->RegisterRole("Operator", {1, 2}, false));
    EXPECT_FALSE(roles->RegisterRole("Operator", {3}, true));
    EXPECT_TRUE(roles->RegisterRole("Service", {}, true));
    // The first role of a name keeps its abilities and hidden flag.
    struct Case
    {
        const char* name;
        int ability;
        bool able;
        bool hidden;
        bool exists;
    };
    // Names match exactly: other case, a trailing space, an unknown name and null all count as not
    // registered. Such a name has no abilities and is reported as hidden, so "hidden" alone does
    // not prove that a role exists.
    const Case cases[] = {
        {"Operator", 1, true, false, true},   {"Operator", 2, true, false, true},
        {"Operator", 3, false, false, true},  {"Service", 1, false, true, true},
        {"operator", 1, false, true, false},  {"Nobody", 1, false, true, false},
        {"Operator ", 1, false, true, false}, {nullptr, 1, false, true, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name ? c.name : "(null)");
        EXPECT_EQ(roles->IsRoleAbleTo(c.name, c.ability), c.able);
        EXPECT_EQ(roles->IsRoleHidden(c.name), c.hidden);
        EXPECT_EQ(roles->IsRoleNameExisted(c.name), c.exists);
    }
    // The refused second "Operator" must add no entry, and the registry must have been empty at
    // the start.
    ASSERT_EQ(roles->GetAllRoles().size(), 2u);
    EXPECT_STREQ(roles->GetAllRoles()[0].GetRoleName(), "Operator");
    // Capturing starts only here, so the count covers just the null name, which is refused with
    // one failed check.
    ScopedCaptureLog capture;
    EXPECT_FALSE(roles->RegisterRole(nullptr, {}, false));
    EXPECT_EQ(capture.AssertCount(), 1);
}

TEST(RoleTest, RoleTableRegistersUpToItsEndPassingOverTakenNames)
{
    ScopedUserManager scope;
    static const std::int32_t kFirst[] = {7, 8};
    static const std::int32_t kSecond[] = {9};
    // The null name ends the table, so the row after it is never registered. The table is static
    // because the role center goes on pointing at its name text after the call.
    static const RoleEntry kTable[] = {
        {"A", 2, kFirst, false}, {"B", 0, nullptr, true}, {"A", 1, kSecond, true},
        {nullptr, 0, nullptr, false}, {"AfterTheEnd", 0, nullptr, false},
    };
    URoleCenter* roles = URoleCenter::GetInstance();
    roles->RegisterAllRoles(kTable);
    ASSERT_EQ(roles->GetAllRoles().size(), 2u);
    EXPECT_TRUE(roles->IsRoleAbleTo("A", 8));
    // Ability 9 appears only in the refused second "A" row, so finding it would mean that the rows
    // had been merged.
    EXPECT_FALSE(roles->IsRoleAbleTo("A", 9));
    EXPECT_FALSE(roles->IsRoleHidden("A"));
    EXPECT_TRUE(roles->IsRoleHidden("B"));
    EXPECT_FALSE(roles->IsRoleNameExisted("AfterTheEnd"));
    // The role keeps the table's text, not a copy.
    EXPECT_EQ(roles->GetAllRoles()[0].GetRoleName(), kTable[0].name);
}

TEST(PrivilegeTest, BitNamesAndDefaults)
{
    const std::map<std::uint16_t, std::string> expected = {
        {1, "Dockyard Access"},    {2, "Save Exam"},           {4, "Export Exam"},
        {8, "Network Settings"},   {16, "Maintenance Menus"},  {32, "System Settings"},
        {64, "Workflow Settings"}, {128, "Worklist Access"},   {256, "Security Settings"},
    };
    EXPECT_EQ(UUser::s_PrivilegeStringMap, expected);
    // 66 is 64 + 2, and 234 is 128 + 64 + 32 + 8 + 2. 255 is every bit below 256, and 511 adds
    // that one.
    EXPECT_EQ(UUser::GetEmergencyDefaultPrivilege(), 66);
    EXPECT_EQ(UUser::GetOperatorDefaultPrivilege(), 234);
    EXPECT_EQ(UUser::GetOperatorAllPrivilege(), 255);
    EXPECT_EQ(UUser::GetServiceUserDefaultPrivilege(), 511);
}

TEST(PrivilegeTest, PrivilegesOfAccounts)
{
    ScopedUserManager scope;
    RegisterStandardRoles();
    struct Case
    {
        const char* name;
        const char* role;
        std::uint16_t stored;
        std::uint16_t privilege;
    };
    // An empty name, the name "Admin" and the roles Administrator, Production and Engineer give
    // 511 whatever is stored. Other accounts get exactly their stored mask; lower-case "admin" is
    // one of them and keeps its 3.
    const Case cases[] = {
        {"", "Operator", 0, 511},        {"Admin", "Operator", 0, 511},     {"u", "Administrator", 0, 511},
        {"u", "Production", 2, 511},     {"u", "Engineer", 2, 511},         {"u", "Operator", 234, 234},
        {"u", "Service", 16, 16},        {"admin", "Operator", 3, 3},       {"u", "Operator", 0, 0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::string(c.name) + "/" + c.role);
        UUser user(c.name, "", c.role, "", false);
        user.SetPrivilege(c.stored);
        EXPECT_EQ(user.GetPrivilege(), c.privilege);
        for (std::uint16_t bit = 1; bit <= 256; bit = static_cast<std::uint16_t>(bit << 1))
            EXPECT_EQ(user.HasPrivilege(bit), (c.privilege & bit) != 0) << bit;
    }
    UUser op("op", "", "Operator", "", false);
    op.SetPrivilege(234);
    // 234 contains bit 8 but not bit 4.
    EXPECT_TRUE(op.HasPrivilege(UUser::UUSER_PRIVILEGE_NETWORK_SETTINGS));
    EXPECT_FALSE(op.HasPrivilege(UUser::UUSER_PRIVILEGE_EXPORT_EXAM));
}

TEST(PrivilegeTest, WhichBitsMayBeEdited)
{
    ScopedUserManager scope;
    RegisterStandardRoles();
    const UUser service("s", "", "Service", "", false);
    const UUser op("o", "", "Operator", "", false);
    for (std::uint16_t bit = 1; bit <= 256; bit = static_cast<std::uint16_t>(bit << 1))
    {
        SCOPED_TRACE(bit);
        const bool security = bit == UUser::UUSER_PRIVILEGE_SECURITY_SETTINGS;
        const bool maintenance = bit == UUser::UUSER_PRIVILEGE_MAINTENANCE_MENUS;
        // The security bit is refused for everyone, even with no account given. The maintenance
        // bit is refused only for the Service account.
        EXPECT_EQ(UUser::CanBeEditPrivilege(bit, nullptr), !security);
        EXPECT_EQ(UUser::CanBeEditPrivilege(bit, &op), !security);
        EXPECT_EQ(UUser::CanBeEditPrivilege(bit, &service), !security && !maintenance);
    }
}

TEST(PrivilegeTest, AccountsAskTheirRoleForAbilities)
{
    ScopedUserManager scope;
    RegisterStandardRoles();
    const UUser op("o", "", "Operator", "", false);
    EXPECT_TRUE(op.IsAbleTo(2));
    EXPECT_FALSE(op.IsAbleTo(3));
    // The capture must be in place before the account is built, since the constructor makes the
    // check. The count is looked up by the text of the condition, so rewording that expression
    // breaks this test.
    ScopedCaptureLog capture;
    const UUser stray("x", "", "Unregistered", "", false);
    EXPECT_EQ(capture.AssertCount("URoleCenter::GetInstance()->IsRoleNameExisted(role_name.c_str())"), 1);
    // The failed check does not stop construction: the account keeps the unknown role name and is
    // simply able to do nothing.
    EXPECT_STREQ(stray.GetRole(), "Unregistered");
    EXPECT_FALSE(stray.IsAbleTo(1));
}

TEST(PrivilegeTest, CurrentUserPrivilegeStartsWithNoRights)
{
    ScopedUserManager scope;
    UUserPrivilegeManager* manager = UUserPrivilegeManager::GetInstance();
    EXPECT_EQ(manager->GetPrivilegeCurUser(), 0);
    for (std::uint16_t bit = 1; bit <= 256; bit = static_cast<std::uint16_t>(bit << 1))
        EXPECT_FALSE(manager->HasPrivilegeCurUser(bit));
    // Setting replaces the whole mask: 66 holds bit 2 but not bit 4.
    manager->SetPrivilegeCurUser(66);
    EXPECT_TRUE(manager->HasPrivilegeCurUser(2));
    EXPECT_FALSE(manager->HasPrivilegeCurUser(4));
    manager->SetPrivilegeCurUser(511);
    EXPECT_EQ(manager->GetPrivilegeCurUser(), 511);
}

// Only a new process has no manager yet: a "threadsafe" death test runs the
// race in a child that starts the test program afresh.
TEST(PrivilegeTest, FirstUseFromManyThreadsMakesOneManager)
{
    // The style flag is global to the test program, so it is saved here and put back at the end
    // for later tests.
    const std::string style = GTEST_FLAG_GET(death_test_style);
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The child reports through its exit code, 0 only for a manager that exists and still has no
    // rights.
    EXPECT_EXIT(
        {
            UUserPrivilegeManager* one = FirstUseFromManyThreads([] { return UUserPrivilegeManager::GetInstance(); });
            std::exit(one != nullptr && one->GetPrivilegeCurUser() == 0 ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
    GTEST_FLAG_SET(death_test_style, style);
}
