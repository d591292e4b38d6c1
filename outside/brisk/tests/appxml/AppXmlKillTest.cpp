// A save killed at any point leaves the old file or the new one, whole.

#include "AppXmlReadFuzz.h"
#include "KilledChildSupport.h"
#include "SqliteFileTestSupport.h"
#include "UAppXMLFileHandler.h"
#include "UGroupParaNode.h"
#include "USingleParaNode.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// The tag makes the row texts of two trees differ, so a listing tells which tree a file holds.
// With 30 rows a group, g * 100 + r never repeats: group 2, row 5 of "old" is "old205".
UGroupParaNode MakeTree(const char* sz_tag, int n_groups)
{
    UGroupParaNode root("ImgApplication");
    for (int g = 0; g < n_groups; ++g)
    {
        auto* p_group = new UGroupParaNode("Measurement_Single_Controller");
        for (int r = 0; r < 30; ++r)
        {
            p_group->AddNode(new USingleParaNode("row", (std::string(sz_tag) + std::to_string(g * 100 + r)).c_str()));
            const unsigned char bytes[8] = {1, 2, 3, 4, 5, 6, 7, static_cast<unsigned char>(r)};
            p_group->AddNode(new USingleParaNode("raw", bytes, 8));
        }
        root.AddNode(p_group);
    }
    return root;
}

TEST(AppXmlKill, AKilledSaveLeavesTheOldOrTheNewFileWhole)
{
    TempFolder folder;
    const std::string path = folder.File("result.SRCER");
    const UGroupParaNode old_tree = MakeTree("old", 20);
    // Twenty times the groups of the old tree, 24000 leaves against 1200, so that the save lasts
    // long enough for kills to land inside it.
    const UGroupParaNode new_tree = MakeTree("new", 400);
    UGroupParaNode old_back;
    UGroupParaNode new_back;
    {
        UAppXMLFileHandler handler;
        ASSERT_TRUE(handler.Save(folder.File("n.xml").c_str(), new_tree));
        ASSERT_TRUE(handler.Read(folder.File("n.xml").c_str(), new_back));
        ASSERT_TRUE(handler.Save(path.c_str(), old_tree));
        ASSERT_TRUE(handler.Read(path.c_str(), old_back));
    }
    const std::vector<std::string> old_list = app_xml_fuzz::Listing(old_back);
    const std::vector<std::string> new_list = app_xml_fuzz::Listing(new_back);
    int n_old = 0;
    int n_new = 0;
    // Kill points spread from the start of the save to well past its end.
    for (long spin = 1000; spin < (1L << 31); spin *= 2)
    {
        {
            UAppXMLFileHandler handler;
            // The round before may have left the new file, so the old one is put back first.
            ASSERT_TRUE(handler.Save(path.c_str(), old_tree));
        }
        KilledChild child([&](int out) {
            const char c = 'x';
            // Tells the parent that the save is about to begin, so the spin is counted from there
            // and not from the fork.
            if (write(out, &c, 1) != 1)
                _exit(2);
            UAppXMLFileHandler handler;
            if (!handler.Save(path.c_str(), new_tree))
                _exit(3);
            if (write(out, &c, 1) != 1)
                _exit(4);
            // Keeps a child that has finished saving alive until the kill arrives.
            pause();
        });
        ASSERT_TRUE(child.Started());
        ASSERT_TRUE(AwaitSteps(child.In(), 1, 10000));
        child.Kill(spin);
        UAppXMLFileHandler handler;
        UGroupParaNode back;
        // A file cut off midway would already fail here; the comparison below also catches one
        // that reads well but mixes or lacks rows.
        ASSERT_TRUE(handler.Read(path.c_str(), back)) << spin;
        const std::vector<std::string> list = app_xml_fuzz::Listing(back);
        ASSERT_TRUE(list == old_list || list == new_list) << spin;
        (list == old_list ? n_old : n_new) += 1;
    }
    // How many kills landed before and after the rename (machine-dependent,
    // so only reported).
    RecordProperty("old", n_old);
    RecordProperty("new", n_new);
}
} // namespace
