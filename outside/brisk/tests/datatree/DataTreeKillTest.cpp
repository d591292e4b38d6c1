#include "KilledChildSupport.h"
#include "SqliteFileTestSupport.h"
#include "UDataTree.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <cstdint>
#include <random>
#include <string>

#include <sys/wait.h>
#include <unistd.h>

namespace {

// The tree of one generation: its number, and a text and a sub-tree whose
// sizes grow with it, so that a file mixing two generations cannot pass.
void FillGeneration(UDataTree& tree, std::int32_t generation)
{
    tree.AddElement("Generation", generation);
    tree.AddElement("Filler", std::string(static_cast<std::size_t>(1000 + generation * 37 % 5000), 'g'));
    UDataTree* sub = tree.AddSubTree("Items");
    for (std::int32_t i = 0; i < generation % 50; ++i)
        sub->AddElement(("Item" + std::to_string(i)).c_str(), std::int64_t{generation} * 1000 + i);
}

bool IsWholeGeneration(const UDataTree& tree)
{
    std::int32_t generation = -1;
    std::string filler;
    const UDataTree* sub = tree.GetSubTree("Items");
    if (!tree.GetElement("Generation", generation) || !tree.GetElement("Filler", filler) || sub == nullptr)
        return false;
    if (filler != std::string(static_cast<std::size_t>(1000 + generation * 37 % 5000), 'g'))
        return false;
    if (sub->GetChildNames().size() != static_cast<std::size_t>(generation % 50))
        return false;
    for (std::int32_t i = 0; i < generation % 50; ++i) {
        std::int64_t value = 0;
        if (!sub->GetElement(("Item" + std::to_string(i)).c_str(), value) ||
            value != std::int64_t{generation} * 1000 + i)
            return false;
    }
    return true;
}

[[noreturn]] void SaveUntilKilled(const std::string& path, std::int32_t first, int out)
{
    const char step = 's';
    for (std::int32_t generation = first;; ++generation) {
        UDataTree tree("Kill", path.c_str());
        FillGeneration(tree, generation);
        if (!tree.SaveToFile(path.c_str()))
            _exit(2);
        (void)!write(out, &step, 1);
    }
}

// A saver killed at random moments: the tree file is always one whole
// generation, never a mixture or a cut file.
TEST(DataTreeKill, KilledSavesLeaveAWholeTree)
{
    TempFolder folder;
    const std::string path = folder.File("tree.vave");
    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> steps_before_kill(1, 30);
    std::uniform_int_distribution<int> extra_us(0, 3000);
    for (int round = 0; round < 40; ++round) {
        KilledChild child([&](int out) { SaveUntilKilled(path, round * 100, out); });
        ASSERT_TRUE(child.Started());
        const bool stepped = AwaitSteps(child.In(), steps_before_kill(random), 20000);
        // Land the kill anywhere inside the next save.
        usleep(static_cast<useconds_t>(extra_us(random)));
        child.Kill(0);
        ASSERT_TRUE(stepped) << "round " << round << ": the saver stopped, status " << child.Status();
        const UDataTree* tree = UDataTree::LoadFromFile(path.c_str());
        ASSERT_NE(tree, nullptr) << "round " << round;
        ASSERT_TRUE(IsWholeGeneration(*tree)) << "round " << round;
    }
}

} // namespace
