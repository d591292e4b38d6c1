#include "UUiCenterBase.h"

#include <gtest/gtest.h>

TEST(UiCenterBaseTest, TheCentreIsUsedThroughItsBase)
{
    // The loop holds the centre as a base pointer and deletes it through it.
    struct Counting : UUiCenterBase
    {
        explicit Counting(int* d) : deleted(d) {}
        ~Counting() override { ++*deleted; }
        bool PeekUi1(UMessage* m) override
        {
            m->Message = 1;
            return true;
        }
        bool PeekUi2(UMessage*) override { return false; }
        int* deleted;
    };
    int deleted = 0;
    UUiCenterBase* centre = new Counting(&deleted);
    UMessage m{};
    EXPECT_TRUE(centre->PeekUi1(&m));
    EXPECT_EQ(m.Message, 1);
    EXPECT_FALSE(centre->PeekUi2(&m));
    delete centre;
    EXPECT_EQ(deleted, 1);
}
