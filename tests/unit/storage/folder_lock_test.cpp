/*
 * Checks who holds the lock on a data folder. The lock belongs to a FolderLock object, counts even
 * against a second take in the same process, and is released when that object ends.
 */
#include "engine/storage/folder_lock.h"

#include <gtest/gtest.h>

#include "unit/support/temp_folder.h"

namespace {

using engine::storage::FolderLock;
using Outcome = FolderLock::Outcome;

TEST(FolderLock, ASecondGameOnTheFolderFindsItHeldUntilTheFirstEnds) {
    test_support::TempFolder folder;
    {
        FolderLock first = FolderLock::take(folder.path());
        EXPECT_EQ(first.outcome(), Outcome::Held);
        EXPECT_EQ(FolderLock::take(folder.path()).outcome(), Outcome::HeldByAnother);
        // The lock goes with the move: the next take still finds it held, and it is free once the
        // block ends.
        FolderLock moved = std::move(first);
        EXPECT_EQ(FolderLock::take(folder.path()).outcome(), Outcome::HeldByAnother);
    }
    EXPECT_EQ(FolderLock::take(folder.path()).outcome(), Outcome::Held);
}

TEST(FolderLock, ALinkInTheLockFilesPlaceIsNeitherFollowedNorTouched) {
    test_support::TempFolder folder;
    const auto victim = folder.write("victim", "precious");
    folder.link(FolderLock::kFileName, victim);
    const FolderLock lock = FolderLock::take(folder.path());
    EXPECT_EQ(lock.outcome(), Outcome::Unavailable);
    EXPECT_NE(lock.problem().find("(a link)"), std::string::npos) << lock.problem();
    // Unchanged contents show the link's target was neither truncated nor written.
    EXPECT_EQ(test_support::readBytes(victim), "precious");
}

}  // namespace
