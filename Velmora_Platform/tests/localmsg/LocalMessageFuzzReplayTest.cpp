// The local message parser's fuzz seeds run through the fuzz target's own
// checks, and each is read as the launcher must read it.

#include "FuzzReplay.h"
#include "LocalMessageFuzz.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

TEST(LocalMessageFuzzReplay, EveryKeptInputHolds)
{
    struct Expected
    {
        ULocalMessage::Kind kind;
        const char* registrationKey; // null: no registration
        bool windowId;
    };
    using Kind = ULocalMessage::Kind;
    const std::map<std::string, Expected> expected = {
        {"bad_utf8.txt", {Kind::AddPage, nullptr, false}},
        {"huge_id.txt", {Kind::AddPage, "VaveA", false}},
        {"key_and_wid.txt", {Kind::AddPage, "VaveA", true}},
        {"readyexport.txt", {Kind::ReadyExport, "-1", false}},
        {"saveas.txt", {Kind::ChangeOpenFileInfo, nullptr, false}},
        // Its path and name hold other words; its first field decides.
        {"saveas_with_words.txt", {Kind::ChangeOpenFileInfo, nullptr, false}},
        {"wid.txt", {Kind::AddPage, "VaveA", true}},
        // The zero byte ends the first text; "junk,WID" is a second.
        {"zero_byte.txt", {Kind::DestroyPage, nullptr, false}},
    };
    // This module's data folder may not exist to climb out of.
    const std::string corpus =
        (std::filesystem::path(TEST_DATA_DIR).parent_path().parent_path() / "fuzz/corpus/LocalMessageFuzz").string();
    const std::vector<std::string> inputs = fuzz_replay::InputsIn({corpus});
    ASSERT_EQ(inputs.size(), expected.size());
    for (const std::string& input : inputs)
    {
        const std::string name = std::filesystem::path(input).filename().string();
        const auto it = expected.find(name);
        ASSERT_NE(it, expected.end()) << name;
        const std::string bytes = fuzz_replay::Bytes(input);
        const std::vector<ULocalMessage> messages = local_message_fuzz::RunOne(fuzz_replay::Data(bytes), bytes.size());
        ASSERT_EQ(messages.size(), name == "zero_byte.txt" ? 2u : 1u) << name;
        if (name == "zero_byte.txt")
        {
            EXPECT_EQ(messages[1].GetKind(), Kind::AddPage);
            EXPECT_EQ(messages[1].Fields(), (QStringList{"junk", "WID"}));
        }
        const ULocalMessage& message = messages.front();
        EXPECT_EQ(message.GetKind(), it->second.kind) << name;
        EXPECT_EQ(message.IsRegistration(), it->second.registrationKey != nullptr) << name;
        if (it->second.registrationKey != nullptr)
        {
            EXPECT_EQ(message.RegistrationKey().toStdString(), it->second.registrationKey) << name;
        }
        qint64 id = 0;
        EXPECT_EQ(message.GetWindowId(id), it->second.windowId) << name;
    }
}
