/*
 * Exercises the static helpers of Util, from number formatting to screen capture and widget
 * copies. The helpers take no clock, settings store or link opener as an argument, so tests that
 * depend on one build a GameTestEngine first, prepare its parts, and read them back after the
 * call. Failures are mostly judged by two things together: the value returned and the number of
 * error lines held by a log Capture opened beforehand.
 */
#include "src/foundation/util.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/component_types.h"
#include "engine/core/scene.h"
#include "engine/log/log.h"
#include "engine/platform/display.h"
#include "engine/render/picture_file.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_component_types.h"
#include "src/core/main.h"
#include "src/foundation/first_entry_keys.h"
#include "src/foundation/orthographic_camera.h"
#include "unit/game/support/game_test_support.h"

using engine::core::Vec3;
using game::foundation::DateTime;
using game::foundation::FirstEntryKeys;
using game::foundation::Util;
using namespace std::chrono_literals;

// --- formatting ---

class UtilNumFormatting : public ::testing::TestWithParam<std::pair<int, std::string>> {};

TEST_P(UtilNumFormatting, PadsToTwoDigits) {
    EXPECT_EQ(Util::NumFormatting(GetParam().first), GetParam().second);
}

// Two digits are a minimum, not a cut, so 100 stays whole. The sign is not counted as a digit: -5
// becomes -05.
INSTANTIATE_TEST_SUITE_P(Util, UtilNumFormatting,
                         ::testing::Values(std::pair{7, "07"}, std::pair{0, "00"}, std::pair{100, "100"},
                                           std::pair{123, "123"}, std::pair{-5, "-05"}));

class UtilGetStringByTime : public ::testing::TestWithParam<std::pair<int, std::string>> {};

TEST_P(UtilGetStringByTime, HoursMinutesSeconds) {
    EXPECT_EQ(Util::GetStringByTime(GetParam().first), GetParam().second);
}

// 3725 seconds are 3600 + 2 * 60 + 5, hence 01:02:05. Hours do not wrap into days: 360000 / 3600
// is 100, which is printed with three digits.
INSTANTIATE_TEST_SUITE_P(Util, UtilGetStringByTime,
                         ::testing::Values(std::pair{3725, "01:02:05"}, std::pair{360000, "100:00:00"},
                                           std::pair{59, "00:00:59"}, std::pair{3600, "01:00:00"}));

// --- dates ---

class UtilDates : public ::testing::Test {
protected:
    // Local time is pinned eight hours ahead of UTC, so results do not hang on the machine's time
    // zone, and a mix-up of local and UTC shows as a shift of eight hours.
    void SetUp() override { game.clock->setOffset(8h); }
    game_test::GameTestEngine game;
};

TEST_F(UtilDates, EpochIsZeroAndComesBackInLocalTime) {
    EXPECT_EQ(Util::DateTime2Mesc(DateTime::FromParts(DateTime::Kind::Utc, 1970, 1, 1)), 0);
    const DateTime local = Util::Msec2DateTime(0);
    EXPECT_EQ(local.kind(), DateTime::Kind::Local);
    EXPECT_EQ(local, DateTime::FromParts(DateTime::Kind::Local, 1970, 1, 1, 8));
    // The local value reads 08:00 yet gives 0 again, so the conversion has to take the offset off
    // according to the date's kind.
    EXPECT_EQ(Util::DateTime2Mesc(local), 0);
}

TEST_F(UtilDates, MillisecondsRoundTrip) {
    // The values lie on both sides of the epoch, and some need more than 32 bits. -86,400,001 is
    // one day and one millisecond before it, where truncating towards zero instead of rounding
    // down could pick the wrong day.
    for (std::int64_t t : {0LL, 1LL, -1LL, 999LL, 1'700'000'000'123LL, -86'400'001LL, 4'102'444'800'000LL})
        EXPECT_EQ(Util::DateTime2Mesc(Util::Msec2DateTime(t)), t) << t;
}

// 1500 microseconds are 1.5 ms and go to 2, but 2.5 ms also goes to 2, where rounding half up
// would give 3. One microsecond past the tie, 2501, does give 3. Negative ties follow the same
// rule: -2.5 becomes -2.
TEST_F(UtilDates, PartsOfAMillisecondRoundHalfToEven) {
    const auto at = [](std::int64_t micros) {
        return Util::DateTime2Mesc(
            DateTime::FromDial(DateTime::Kind::Utc, std::chrono::microseconds(micros)));
    };
    EXPECT_EQ(at(1500), 2);
    EXPECT_EQ(at(2500), 2);
    EXPECT_EQ(at(2501), 3);
    EXPECT_EQ(at(2499), 2);
    EXPECT_EQ(at(-1500), -2);
    EXPECT_EQ(at(-2500), -2);
}

struct LimitCase {
    int year, month, day;
    bool reached;
};

// UtilDates already derives from testing::Test, so the parameter comes in through
// WithParamInterface; TestWithParam would bring a second Test base.
class UtilDateTimeLimit : public UtilDates, public ::testing::WithParamInterface<LimitCase> {};

TEST_P(UtilDateTimeLimit, ComparesWithTodaysLocalDate) {
    game.clock->setLocal(2024, 12, 31);
    const LimitCase& c = GetParam();
    EXPECT_EQ(Util::DateTimeLimit(c.year, c.month, c.day), c.reached);
}

// The cases set the parts of the date against each other, so year must outweigh month and month
// must outweigh day. January 2025 has the smaller month but is still ahead, and day 31 of month 11
// counts as past although 31 is not less than today's day. That last one is no calendar date and
// still needs an answer.
INSTANTIATE_TEST_SUITE_P(Util, UtilDateTimeLimit,
                         ::testing::Values(LimitCase{2024, 12, 31, true},  // today
                                           LimitCase{2025, 1, 1, false},   // tomorrow
                                           LimitCase{2024, 12, 30, true},  // yesterday
                                           LimitCase{2023, 12, 31, true},  // last year, late
                                           LimitCase{2023, 1, 1, true},    // last year, early
                                           LimitCase{2025, 1, 31, false},  // next year, small month
                                           LimitCase{2024, 11, 31, true},  // earlier month, later day
                                           LimitCase{2026, 12, 31, false}));

TEST_F(UtilDates, TodayIsTheLocalDateNotTheUtcOne) {
    // 01:00 less eight hours is 17:00 on 1 March, so a comparison with the UTC date would answer
    // false.
    game.clock->setLocal(2024, 3, 2, 1);  // still 1 March in UTC
    EXPECT_TRUE(Util::DateTimeLimit(2024, 3, 2));
}

TEST_F(UtilDates, TodayFirstEnterOncePerDay) {
    game.clock->setLocal(2024, 5, 20, 9);
    // A true answer also stores the day, so this is not a plain query: asking again on the same
    // date gives false, whatever the hour.
    EXPECT_TRUE(Util::IsTodayFirstEnterGame());
    game.clock->setLocal(2024, 5, 20, 23);
    EXPECT_FALSE(Util::IsTodayFirstEnterGame());
    game.clock->setLocal(2024, 5, 21, 0);
    EXPECT_TRUE(Util::IsTodayFirstEnterGame());
    EXPECT_FALSE(Util::IsTodayFirstEnterGame());
    // Same day of another month is another day.
    game.clock->setLocal(2024, 6, 21, 0);
    EXPECT_TRUE(Util::IsTodayFirstEnterGame());
    // The stored parts are those of the latest day that was answered with true, 21 June, and no
    // longer those of May.
    EXPECT_EQ(game.settings().getInt(FirstEntryKeys::lastEnterYear, 0), 2024);
    EXPECT_EQ(game.settings().getInt(FirstEntryKeys::lastEnterMonth, 0), 6);
    EXPECT_EQ(game.settings().getInt(FirstEntryKeys::lastEnterDay, 0), 21);
}

// No date plays a part here: the first call stores 1, and later calls find it and answer false.
TEST_F(UtilDates, FirstEnterOnceEver) {
    EXPECT_TRUE(Util::IsFirstEnterGame());
    EXPECT_FALSE(Util::IsFirstEnterGame());
    EXPECT_FALSE(Util::IsFirstEnterGame());
    EXPECT_EQ(game.settings().getInt(FirstEntryKeys::isFirstEnterGame, 0), 1);
}

// --- parsers ---

TEST(Util, String2MapTrimsDropsExtraPiecesSkipsAndReplaces) {
    // Each line tests one rule. Blanks around key and value go, "b=2=3" keeps 2 and loses 3, "c"
    // has no equals sign and makes no entry, and the second a replaces 1 with 4.
    const std::vector<std::string> lines{"a = 1", "b=2=3", "c", "a=4"};
    const Util::TextMap expected{{"a", "4"}, {"b", "2"}};
    EXPECT_EQ(Util::String2Map(lines), expected);
}

TEST(Util, GetDicFromTextSplitsAtCarriageReturnsAndLineFeeds) {
    game_test::GameTestEngine game;
    // Splitting at both characters leaves an empty piece inside each "\r\n", and those pieces must
    // not become entries. The file is written with its extension but asked for without it.
    game.resources.write("Config/Pairs.txt", "x=1\r\ny = two\r\n\rz=3");
    const Util::TextMap expected{{"x", "1"}, {"y", "two"}, {"z", "3"}};
    EXPECT_EQ(Util::GetDicFromText("Config/Pairs"), expected);
    // Opened only after the successful read, so the one error counted belongs to the missing file.
    engine::log::Capture log;
    EXPECT_TRUE(Util::GetDicFromText("Config/Missing").empty());
    EXPECT_EQ(log.errors().size(), 1u);
}

TEST(Util, SplitSignConvertsEveryPiece) {
    EXPECT_EQ(Util::ConventString2IntBySplitSign("1,2,3", ','), (std::vector<int>{1, 2, 3}));
    // Blanks around a piece are accepted, and so is a single leading plus or minus.
    EXPECT_EQ(Util::ConventString2IntBySplitSign(" 4; -5;+6 ", ';'), (std::vector<int>{4, -5, 6}));
}

class UtilSplitSignFormatError : public ::testing::TestWithParam<std::string> {};

TEST_P(UtilSplitSignFormatError, AnswersNoListAndOneErrorLine) {
    engine::log::Capture log;
    // One bad piece voids the whole list: "1,a" does not give a list holding just 1. The nullopt
    // also keeps a failure apart from a list that is merely empty.
    EXPECT_EQ(Util::ConventString2IntBySplitSign(GetParam(), ','), std::nullopt);
    EXPECT_EQ(log.errors().size(), 1u);
}

// "1,,3" and "1,2," contain an empty piece, and the empty text is a single empty piece, so all
// three fail. 3000000000 is made of digits only but exceeds the largest 32-bit int, 2147483647.
INSTANTIATE_TEST_SUITE_P(Util, UtilSplitSignFormatError,
                         ::testing::Values("1,,3", "", "1,a", "1,2.5", "3000000000", "+-1", "1,2,"));

TEST(Util, StringListConvertsInOrder) {
    EXPECT_EQ(Util::ConventStringList2IntList({"10", "-2", "0"}), (std::vector<int>{10, -2, 0}));
    // No strings means no numbers, which is a valid empty list here, unlike the empty text given
    // to the splitting helper.
    EXPECT_EQ(Util::ConventStringList2IntList({}), std::vector<int>{});
}

// --- lists and geometry ---

TEST(Util, Vector3ListDistanceFollowsThePath) {
    EXPECT_FLOAT_EQ(Util::Vector3ListDistance({{3, 4, 0}}, {0, 0, 0}), 5.0f);
    EXPECT_FLOAT_EQ(Util::Vector3ListDistance({}, {1, 2, 3}), 0.0f);
    // From the start to the first point, then point to point (not each point from the start).
    EXPECT_FLOAT_EQ(Util::Vector3ListDistance({{3, 4, 0}, {3, 4, 12}}, {0, 0, 0}), 17.0f);
}

TEST(Util, IntMembership) {
    const std::vector<int> values{4, 8, 15};
    EXPECT_TRUE(Util::IsIntExistArray(8, values));
    EXPECT_FALSE(Util::IsIntExistArray(16, values));
    EXPECT_FALSE(Util::IsIntExistArray(0, {}));
    EXPECT_TRUE(Util::IsIntExistIntList(15, values));
    EXPECT_FALSE(Util::IsIntExistIntList(0, {}));
}

TEST(Util, ObjectMembershipIgnoresNulls) {
    engine::core::Engine engine;
    engine::core::SceneObject* kept = engine.activeScene().createObject("kept");
    engine::core::SceneObject* gone = engine.activeScene().createObject("gone");
    engine::core::SceneObject* other = engine.activeScene().createObject("other");
    std::vector<engine::core::Ref<engine::core::SceneObject>> list{nullptr, gone, kept};
    gone->destroy();
    // Asking for null answers false even though the list does hold a null entry, next to one whose
    // object was destroyed.
    EXPECT_FALSE(Util::IsTExistTList<engine::core::SceneObject>(nullptr, list));
    EXPECT_TRUE(Util::IsTExistTList<engine::core::SceneObject>(kept, list));
    EXPECT_FALSE(Util::IsTExistTList<engine::core::SceneObject>(other, list));
}

// The layer is taken modulo 32 before the shift: 37 becomes 5 and -1 becomes 31. C++ leaves a
// 32-bit shift by 37 or by -1 undefined, so the wrap has to be done explicitly.
TEST(Util, LayerMaskBitWrapsAt32) {
    EXPECT_TRUE(Util::IsInLayerMask(5, 1u << 5));
    EXPECT_FALSE(Util::IsInLayerMask(4, 1u << 5));
    EXPECT_TRUE(Util::IsInLayerMask(37, 1u << 5));
    EXPECT_TRUE(Util::IsInLayerMask(-1, 1u << 31));
}

TEST(Util, RandomValueComesFromTheArray) {
    // The fixed seed keeps the draws the same from run to run. Two hundred draws from three values
    // make it all but certain that each one turns up, so the set shows that both ends of the array
    // can be reached and nothing outside it.
    engine::core::Engine engine({.seed = 7});
    const std::vector<int> values{3, 5, 9};
    std::set<int> seen;
    for (int i = 0; i < 200; ++i) {
        const std::optional<int> v = Util::GetRandomValueInArray(values);
        ASSERT_TRUE(v.has_value());
        seen.insert(*v);
    }
    EXPECT_EQ(seen, (std::set<int>{3, 5, 9}));
    EXPECT_EQ(Util::GetRandomValueInArray(std::vector<int>{}), std::nullopt);
}

// --- files ---

TEST(Util, Md5OfFiles) {
    game_test::TempFolder folder;
    // An empty file has a digest of its own, which leaves the empty string free to mean failure.
    // The digests are expected as lower-case hex.
    EXPECT_EQ(Util::GetMD5HashFromFile(folder.write("empty.bin", "").string()), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(Util::GetMD5HashFromFile(folder.write("abc.bin", "abc").string()), "900150983cd24fb0d6963f7d28e17f72");
    EXPECT_EQ(Util::GetMD5HashFromFile(folder.write("digest.txt", "message digest").string()),
              "f96b697d7cb7938d525a2f31aaf161d0");
}

TEST(Util, Md5OfAMissingFileIsEmptyWithOneErrorLine) {
    game_test::TempFolder folder;
    engine::log::Capture log;
    EXPECT_EQ(Util::GetMD5HashFromFile((folder.path() / "absent.bin").string()), "");
    EXPECT_EQ(log.errors().size(), 1u);
    EXPECT_EQ(Util::GetMD5HashFromFile(folder.path().string()), "");  // a folder is not a file
    // The same capture goes on counting, so 2 means one further line for the folder.
    EXPECT_EQ(log.errors().size(), 2u);
}

// --- links ---

class UtilLinks : public ::testing::Test {
protected:
    // Gives the tests a full set of links to start from; a test that needs another set replaces it
    // before its first call.
    void SetUp() override {
        game.resources.write("Config/Links.json",
                             R"({"market": "market://", "qqGroup": "https://group.example/join",
            "hykbDeveloper": "https://hykb.example/dev", "taptapDeveloper": "https://taptap.example/dev"})");
    }
    game_test::GameTestEngine game;
};

TEST_F(UtilLinks, OpensTheConfiguredPages) {
    Util::OpenOnMarket("com.example.game");
    // The space and the ampersand must be escaped: a bare & would end the id and begin another
    // query parameter.
    Util::OpenOnMarket("a b&c");
    Util::JionQQ();
    // The developer page follows the application controller's channel.
    game::core::Main* app = game::core::Main::Instance();
    for (const auto channel :
         {game::core::EChannelType::HYKB, game::core::EChannelType::TapTap, game::core::EChannelType::None}) {
        app->channelType = channel;
        Util::MoreGame();
    }
    // The opener keeps the addresses in call order. HYKB gets its own developer page, while TapTap
    // and None both end at the TapTap one.
    EXPECT_EQ(
        game.opener->opened,
        (std::vector<std::string>{"market://details?id=com.example.game", "market://details?id=a%20b%26c",
                                  "https://group.example/join", "https://hykb.example/dev",
                                  "https://taptap.example/dev", "https://taptap.example/dev"}));
}

TEST_F(UtilLinks, AMissingLinkOpensNothingAndSaysSo) {
    // This replaces the whole file, so the group link is absent rather than empty.
    game.resources.write("Config/Links.json", R"({"market": "market://"})");
    engine::log::Capture log;
    Util::JionQQ();
    EXPECT_TRUE(game.opener->opened.empty());
    EXPECT_EQ(log.errors().size(), 1u);
}

TEST_F(UtilLinks, TheProjectConfiguresEveryLink) {
    game.useProjectResources();
    engine::log::Capture log;
    Util::OpenOnMarket("com.example.game");
    Util::JionQQ();
    game::core::Main* app = game::core::Main::Instance();
    app->channelType = game::core::EChannelType::HYKB;
    Util::MoreGame();
    app->channelType = game::core::EChannelType::GooglePlay;
    Util::MoreGame();
    // One market page, one group page and two developer pages. Only their number is checked, so
    // the configured addresses can change without touching this test.
    EXPECT_EQ(game.opener->opened.size(), 4u);
    EXPECT_TRUE(log.errors().empty());
}

// --- screen capture ---

class UtilCapture : public ::testing::Test {
protected:
    // A screen of the given size filled by one red picture, and the game's camera.
    void showRedScreen(int width, int height) {
        game.engine.service<engine::platform::Display>().openOffscreen(width, height);
        engine::core::SceneObject* canvas = game.engine.activeScene().createObject("Canvas");
        canvas->addComponent<engine::ui::Canvas>();
        engine::core::SceneObject* picture = canvas->createChild("picture");
        // The anchors span the canvas from corner to corner, so the picture follows whatever
        // screen size was asked for.
        engine::ui::RectTransform::of(*picture).setAnchors({0, 0}, {1, 1});
        picture->addComponent<engine::ui::Image>()->setColour({1, 0, 0, 1});
    }
    game::foundation::OrthographicCamera* camera() {
        return game.engine.activeScene()
            .createObject("Camera")
            ->addComponent<game::foundation::OrthographicCamera>();
    }
    std::string file(const std::string& name) const { return (game.data.path() / name).string(); }

    game_test::GameTestEngine game;
};

TEST_F(UtilCapture, TheCameraViewIsTheScreenAtHalfSizeOpaque) {
    // The odd width shows how halves are handled: 101 / 2 drops the remainder and gives 50, while
    // 60 gives 30.
    showRedScreen(101, 60);
    const std::optional<engine::render::Image> view = Util::GetCamViewTex(camera());
    ASSERT_TRUE(view);
    EXPECT_EQ(view->width(), 50);
    EXPECT_EQ(view->height(), 30);
    // The first pixel, the last pixel and one in the middle; an unfilled edge would show in the
    // outer two.
    for (auto [x, y] : {std::pair{0, 0}, std::pair{49, 29}, std::pair{25, 15}})
        EXPECT_EQ(view->at(x, y), (engine::render::Pixel{255, 0, 0, 255})) << x << "," << y;
}

// The two refusals differ: a null camera is passed over silently, whereas a real camera without an
// open screen writes one error line.
TEST_F(UtilCapture, NoCameraOrNoScreenGivesNoPicture) {
    engine::log::Capture log;
    EXPECT_FALSE(Util::GetCamViewTex(nullptr));
    EXPECT_TRUE(log.errors().empty());
    EXPECT_FALSE(Util::GetCamViewTex(camera())) << "no screen is open";
    EXPECT_EQ(log.errors().size(), 1u);
}

TEST_F(UtilCapture, TheCaptureSavedAsPngReplacesTheFileAndReadsBackTheSame) {
    showRedScreen(40, 20);
    const std::string path = file("shot.png");
    // The temporary stream closes at the end of this statement, so the older content is on disk
    // and the file is free before the save begins.
    std::ofstream(path) << "an older file";
    const std::optional<engine::render::Image> view = Util::GetCamViewTex(camera());
    Util::SaveTexToPng(view, path);
    // PNG stores pixels without loss, so the picture read back can be compared for exact equality.
    EXPECT_EQ(engine::render::loadPicture(path), view);
}

TEST_F(UtilCapture, NothingIsWrittenForNoPictureOrNoPath) {
    engine::log::Capture log;
    // A missing picture or an empty path counts as nothing to do, not as a failure, hence no error
    // line.
    Util::SaveTexToPng(std::nullopt, file("none.png"));
    Util::SaveTexToPng(engine::render::Image(2, 2), "");
    EXPECT_FALSE(std::filesystem::exists(file("none.png")));
    EXPECT_TRUE(log.errors().empty());
}

TEST_F(UtilCapture, AFailedSaveSaysSoInOneLine) {
    engine::log::Capture log;
    // The save does not create missing folders, so this path has to fail.
    Util::SaveTexToPng(engine::render::Image(2, 2), file("no/such/folder/shot.png"));
    EXPECT_EQ(log.errors().size(), 1u);
}

// --- widgets ---

class UtilWidgets : public ::testing::Test {
protected:
    // root (image, text) / shown (image) / hidden, inactive (text) / deep (image)
    UtilWidgets() {
        engine::ui::registerComponentTypes(engine::core::ComponentTypes::global());  // for copies
        root = game.engine.activeScene().createObject("root");
        root->addComponent<engine::ui::Image>();
        root->addComponent<engine::ui::Text>();
        root->createChild("shown")->addComponent<engine::ui::Image>();
        engine::core::SceneObject* hidden = root->createChild("hidden");
        hidden->addComponent<engine::ui::Text>();
        hidden->createChild("deep")->addComponent<engine::ui::Image>();
        // Switching off hidden also makes deep inactive in the hierarchy, though deep's own flag
        // stays on.
        hidden->setActive(false);
    }
    // Gives one flag per widget in tree order: root's image, root's text, then those of shown,
    // hidden and deep. The true argument takes in inactive objects; without it the last two would
    // be missing from the list.
    std::vector<bool> greys() const {
        std::vector<engine::ui::Graphic*> widgets;
        root->collectComponentsInChildren(widgets, true);
        std::vector<bool> grey;
        for (const engine::ui::Graphic* w : widgets) grey.push_back(w->isGrey());
        return grey;
    }

    game_test::GameTestEngine game;
    engine::core::SceneObject* root = nullptr;
};

TEST_F(UtilWidgets, SetGreyWithChildrenGreysEveryImageAndTextInactiveOnesIncluded) {
    Util::SetGreyWithChildren(root, true);
    EXPECT_EQ(greys(), std::vector<bool>(5, true));
    Util::SetGreyWithChildren(root, false);
    EXPECT_EQ(greys(), std::vector<bool>(5, false));
    // A null object must simply be accepted; the check is that the call returns.
    Util::SetGreyWithChildren(nullptr, true);
}

TEST_F(UtilWidgets, SetGreyGreysOnlyTheObjectsOwnWidgets) {
    Util::SetGrey(root, true);
    EXPECT_EQ(greys(), (std::vector<bool>{true, true, false, false, false}));
    Util::SetGrey(root, false);
    EXPECT_EQ(greys(), std::vector<bool>(5, false));
    Util::SetGrey(nullptr, true);
}

TEST_F(UtilWidgets, CreateItemCopiesTheTemplateActiveAtTheParentsOrigin) {
    engine::core::SceneObject* itemTemplate = root->createChild("template");
    itemTemplate->addComponent<engine::ui::Text>()->setText("cell");
    // Place, scale and activity are all moved off the values expected of the copy, so each one has
    // to be reset and not just carried over.
    itemTemplate->setLocalPosition({5, 6, 7});
    itemTemplate->setLocalScale({2, 2, 2});
    itemTemplate->setActive(false);
    engine::core::SceneObject* parent = game.engine.activeScene().createObject("grid");
    parent->setLocalPosition({100, 0, 0});

    auto* cell = Util::CreateItem<engine::ui::Text>(itemTemplate, parent);
    ASSERT_NE(cell, nullptr);
    EXPECT_NE(&cell->sceneObject(), itemTemplate);
    EXPECT_EQ(cell->sceneObject().parent(), parent);
    EXPECT_EQ(cell->text(), "cell");
    // Local to the parent, which stands at x = 100: a copy placed at the world's origin would read
    // -100 here.
    EXPECT_EQ(cell->sceneObject().localPosition(), (Vec3{0, 0, 0}));
    EXPECT_EQ(cell->sceneObject().localScale(), (Vec3{1, 1, 1}));
    EXPECT_TRUE(cell->sceneObject().activeInHierarchy());
    EXPECT_FALSE(itemTemplate->activeSelf()) << "the template stays as it is";

    // A null parent is allowed and leaves the copy at the top level of the scene.
    auto* loose = Util::CreateItem<engine::ui::Text>(itemTemplate, nullptr);
    ASSERT_NE(loose, nullptr);
    EXPECT_EQ(loose->sceneObject().parent(), nullptr);
    // The template carries only a Text, so asking for an Image gives null instead of adding one.
    EXPECT_EQ(Util::CreateItem<engine::ui::Image>(itemTemplate, parent), nullptr) << "no such component";
    EXPECT_EQ(Util::CreateItem<engine::ui::Text>(nullptr, parent), nullptr);
}
