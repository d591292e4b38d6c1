// The descriptions an application hands to zone binding (function
// descriptions with their control kind and parameters, and the batches that
// own them) and the manager of the data-binder factory creator.

#include "UAbstractTouchPadDataBinderFactory.h"
#include "UAbstractTouchPadDataBinderFactoryCreator.h"
#include "UAppDataFuncDesc.h"
#include "UTouchPadDataBinderFactoryManager.h"
#include "UTouchPadDataInfo.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

namespace
{
// Reports its destruction through a counter held by the test, which can still be read once the
// description is gone.
class CountedDesc : public UAppDataFuncDesc
{
public:
    CountedDesc(int id, int* deaths) : UAppDataFuncDesc("CmdButton", id, "f", nullptr), m_pDeaths(deaths) {}
    ~CountedDesc() override { ++*m_pDeaths; }

private:
    // Points to the test's counter and does not own it; the counter must outlive the description.
    int* m_pDeaths;
};

// Makes no factory; the manager's test needs it just to see when a creator is destroyed.
class NullFactoryCreator : public UAbstractTouchPadDataBinderFactoryCreator
{
public:
    explicit NullFactoryCreator(int* deaths) : m_pDeaths(deaths) {}
    ~NullFactoryCreator() override { ++*m_pDeaths; }
    UAbstractTouchPadDataBinderFactory* CreateFactory() override { return nullptr; }

private:
    int* m_pDeaths;
};

// Leaves the process-wide manager as it found it (empty).
struct ManagerReset
{
    // Runs on leaving the test by any path, as the manager is shared by the whole process and the
    // test expects to find it empty.
    ~ManagerReset() { UTouchPadDataBinderFactoryManager::Instance()->SetFactoryCreator(nullptr); }
};
} // namespace

TEST(BinderDescriptionsTest, FuncDescCopiesAndMovesEveryField)
{
    UAppDataFuncDesc desc("CycleButton", 42, "Depth", nullptr);
    EXPECT_EQ(desc.m_strWidgetType, "CycleButton");
    EXPECT_EQ(desc.m_nId, 42);
    EXPECT_EQ(desc.m_strFuncName, "Depth");
    EXPECT_TRUE(desc.m_ParamMap.empty());
    // Filled before the first copy, so that the map has to travel through every step below.
    desc.m_ParamMap["ICOFileName"] = "depth.png";

    UAppDataFuncDesc copy(desc);
    EXPECT_EQ(copy.m_strWidgetType, "CycleButton");
    EXPECT_EQ(copy.m_nId, 42);
    EXPECT_EQ(copy.m_ParamMap.at("ICOFileName"), "depth.png");

    // Each object is made from the one before, so a field lost at one step is missing in those
    // that follow.
    UAppDataFuncDesc moved(std::move(copy));
    EXPECT_EQ(moved.m_strWidgetType, "CycleButton");
    EXPECT_EQ(moved.m_strFuncName, "Depth");
    EXPECT_EQ(moved.m_nId, 42);
    EXPECT_EQ(moved.m_ParamMap.size(), 1u);

    // Starts with other values in all its fields, so one that the move assignment skipped would
    // show up.
    UAppDataFuncDesc assigned("x", 1, "y", nullptr);
    assigned = std::move(moved);
    EXPECT_EQ(assigned.m_strWidgetType, "CycleButton");
    EXPECT_EQ(assigned.m_nId, 42);
    EXPECT_EQ(assigned.m_ParamMap.at("ICOFileName"), "depth.png");
}

TEST(BinderDescriptionsTest, DataInfoFreesEachDescriptionOnce)
{
    int deaths = 0;
    {
        // The inner block ends the life of the info while the counter is still there to be read.
        UTouchPadDataInfo info;
        info.m_strAppName = "Meas";
        info.m_strZoneName = "Body";
        for (int i = 0; i < 3; ++i)
            info.m_vecFuncDesc.push_back(new CountedDesc(i, &deaths));
        // Handing over the raw pointers destroys nothing; the info frees them in its own
        // destructor, three in all.
        EXPECT_EQ(deaths, 0);
    }
    EXPECT_EQ(deaths, 3);
}

TEST(BinderDescriptionsTest, ManagerOwnsOneCreatorAtATime)
{
    // Declared first, so it is the last thing to go when the test ends.
    ManagerReset reset;
    UTouchPadDataBinderFactoryManager* manager = UTouchPadDataBinderFactoryManager::Instance();
    EXPECT_EQ(manager, UTouchPadDataBinderFactoryManager::Instance());
    EXPECT_EQ(UTouchPadDataBinderFactoryManager::mInstance, manager);
    EXPECT_EQ(manager->GetFactoryCreator(), nullptr);

    int deaths = 0;
    auto* first = new NullFactoryCreator(&deaths);
    manager->SetFactoryCreator(first);
    // Setting the creator it already holds must change nothing; deleting the old one without
    // comparing would leave the manager with a freed pointer.
    manager->SetFactoryCreator(first);
    EXPECT_EQ(deaths, 0);
    EXPECT_EQ(manager->GetFactoryCreator(), first);

    auto* second = new NullFactoryCreator(&deaths);
    manager->SetFactoryCreator(second);
    // Replacing frees the first creator, and setting null then frees the second, which brings the
    // count to 2.
    EXPECT_EQ(deaths, 1);
    EXPECT_EQ(manager->GetFactoryCreator(), second);
    manager->SetFactoryCreator(nullptr);
    EXPECT_EQ(deaths, 2);
}
