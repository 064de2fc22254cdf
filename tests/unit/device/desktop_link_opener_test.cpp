/*
 * Checks which links the desktop opener hands to xdg-open, without starting a process. A recording
 * spawner stands in for the real one and notes the argument list of each start, while a log
 * capture counts the error lines. A link thus shows up either as one start and no error, or as no
 * start and one error.
 */
#include "engine/device/desktop/desktop_link_opener.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/log/log.h"

using engine::device::DesktopLinkOpener;

namespace {

// A spawner that records every start and answers as told.
struct RecordedSpawns {
    std::vector<std::vector<std::string>> starts;
    bool succeeds = true;
    // The returned function holds a pointer to this object, so the object must outlive the opener
    // and stay where it is.
    DesktopLinkOpener::Spawner spawner() {
        return [this](const std::vector<std::string>& argv) {
            starts.push_back(argv);
            return succeeds;
        };
    }
};

struct LinkCase {
    const char* url;
    bool opened;
};

class DesktopLinkOpenerTest : public ::testing::TestWithParam<LinkCase> {};

TEST_P(DesktopLinkOpenerTest, OpensOnlyWebStoreAndMailLinksAsOneArgumentOfXdgOpen) {
    RecordedSpawns spawns;
    DesktopLinkOpener opener(spawns.spawner());
    engine::log::setEnabled(true);
    engine::log::Capture log;
    opener.openUrl(GetParam().url);
    if (GetParam().opened) {
        // Exactly one start with two arguments, and the URL arrives unchanged, upper case
        // included.
        EXPECT_EQ(spawns.starts, (std::vector<std::vector<std::string>>{{"xdg-open", GetParam().url}}));
        EXPECT_TRUE(log.errors().empty());
    } else {
        EXPECT_TRUE(spawns.starts.empty());
        EXPECT_EQ(log.errors().size(), 1u);
    }
}

// The refused links include accepted schemes with nothing after them, other schemes, a missing
// scheme, a word shaped like an option, a line break inside and a leading space.
INSTANTIATE_TEST_SUITE_P(
    Links, DesktopLinkOpenerTest,
    ::testing::Values(LinkCase{"https://www.taptap.cn/app/210002", true},
                      LinkCase{"http://example.org/a?b=c&d=$(rm -rf ~)", true},  // no shell sees it
                      LinkCase{"HTTPS://EXAMPLE.ORG", true},
                      LinkCase{"market://details?id=com.ravogame.x", true},
                      LinkCase{"mailto:?subject=Quick%20Fingers&body=1%202", true},
                      LinkCase{"mailto:", false}, LinkCase{"file:///etc/passwd", false},
                      LinkCase{"javascript:alert(1)", false}, LinkCase{"--help", false},
                      LinkCase{"https://", false}, LinkCase{"", false}, LinkCase{"www.example.org", false},
                      LinkCase{"https://example.org/\nsecond", false},
                      LinkCase{" https://example.org", false}));

TEST(DesktopLinkOpener, ALauncherThatCannotStartIsOneErrorLine) {
    RecordedSpawns spawns;
    spawns.succeeds = false;
    DesktopLinkOpener opener(spawns.spawner());
    engine::log::setEnabled(true);
    engine::log::Capture log;
    opener.openUrl("https://example.org");
    // The start was attempted, so the error line comes from the spawner answering false and not
    // from the link being refused.
    EXPECT_EQ(spawns.starts.size(), 1u);
    EXPECT_EQ(log.errors().size(), 1u);
}

}  // namespace
