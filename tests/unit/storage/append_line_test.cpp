/*
 * Appends lines through an engine's storage service, with its data folder inside a temporary one,
 * and checks the bytes written or the refusal.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/core/engine.h"
#include "engine/storage/storage_service.h"
#include "unit/support/temp_folder.h"

namespace {

using test_support::readBytes;

// Member order matters: the folder is made first and destroyed last, so it outlives the engine,
// and the storage reference needs the engine built before it.
struct StorageRun {
    test_support::TempFolder folder{"append-line-test"};
    engine::core::Engine engine;
    engine::storage::StorageService& storage = engine.service<engine::storage::StorageService>();

    // The data folder at `root` inside the test's folder; a `blocker` file is put in its way first.
    explicit StorageRun(const std::string& root = "", const std::string& blocker = "") {
        if (!blocker.empty()) folder.write(blocker, "");
        storage.open(engine::storage::DataFolders(root.empty() ? folder.path() : folder.path() / root));
    }
};

TEST(StorageAppendLine, AppendsEachLineToTheFileInTheDataFolder) {
    StorageRun run;
    EXPECT_TRUE(run.storage.appendLine("journal.jsonl", "one"));
    EXPECT_TRUE(run.storage.appendLine("journal.jsonl", "two"));
    EXPECT_EQ(readBytes(run.folder.path() / "journal.jsonl"), "one\ntwo\n");
}

TEST(StorageAppendLine, ANameThatIsNotAPlainFileNameIsRefused) {
    StorageRun run("data");
    for (const char* name : {"", ".", "..", "../outside", "sub/file", "a\\b"})
        EXPECT_FALSE(run.storage.appendLine(name, "x")) << name;
    // The data folder is one level down, so "../outside" would land here, within the test's own
    // folder.
    EXPECT_FALSE(std::filesystem::exists(run.folder.path() / "outside"));
    // The explicit length keeps the zero byte and the "b"; otherwise the name would be just "a".
    EXPECT_FALSE(run.storage.appendLine(std::string("a\0b", 3), "x"));
}

TEST(StorageAppendLine, AFolderThatCannotBeMadeIsAFailureNotACrash) {
    // A file named "blocker" stands where a parent folder is needed.
    StorageRun run("blocker/data", "blocker");
    EXPECT_FALSE(run.storage.appendLine("journal.jsonl", "lost"));
}

}  // namespace
