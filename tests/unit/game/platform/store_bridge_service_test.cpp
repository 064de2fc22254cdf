/*
 * Uses the store bridge of a bare engine with no store set up: the id lookup returns an empty
 * string and logs nothing, and the open request leaves one ordinary log line containing the id.
 */
#include "src/platform/store_bridge_service.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/log/log.h"

namespace {

TEST(StoreBridgeService, UntilTheStoreIsInstalledRequestsAreOnlyLogged) {
    engine::core::Engine engine;
    game::platform::StoreBridge& store = engine.service<game::platform::StoreBridgeService>().bridge();
    engine::log::setEnabled(true);
    engine::log::Capture log;
    EXPECT_EQ(store.GetHYKBGameId(game::core::EGameType::QuickFingers), "");
    store.OpenOnHYKBApp("123456");
    ASSERT_EQ(log.texts().size(), 1u);
    EXPECT_TRUE(log.errors().empty());
    EXPECT_NE(log.texts()[0].find("123456"), std::string::npos);
}

}  // namespace
