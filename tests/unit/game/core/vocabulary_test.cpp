/*
 * Pins the member names of the game's enumerations and the display name and icon of level types.
 * Names are checked in both directions: enumName turns a value into text, and the field codec for
 * scene data turns the text back into the value. Display names and icons come from a table of
 * cases that also holds values outside the enumeration.
 */
#include <gtest/gtest.h>

#include "engine/core/field_codec.h"
#include "src/core/channel_type.h"
#include "src/core/enum_name.h"
#include "src/core/game_state.h"
#include "src/core/level_display.h"
#include "src/core/level_type.h"

using namespace game::core;

namespace {

// Enumerations read from scene data need nothing from the loader.
class NoContext : public engine::core::FieldReadContext {
public:
    engine::core::SceneObject* resolveObject(const nlohmann::json&) const override { return nullptr; }
    engine::core::Component* componentByTypeName(const engine::core::SceneObject&,
                                                 std::string_view) const override {
        return nullptr;
    }
    engine::core::WiredCall resolveMethodCall(const nlohmann::json&) const override { return {}; }
    // The message can be dropped because readName checks the codec's return value.
    void fail(std::string_view) const override {}
};

// Starts from the fallback, so a read that leaves its output untouched shows up as a wrong value.
// When the expected value equals the fallback, only the codec's return value can reveal the
// failure.
template <class E>
E readName(const std::string& name, E fallback) {
    E out = fallback;
    EXPECT_TRUE(engine::core::FieldCodec<E>::read(out, nlohmann::json(name), NoContext())) << name;
    return out;
}

}  // namespace

TEST(Vocabulary, MemberNamesAreTheKeysNotTheDisplayNames) {
    EXPECT_EQ(enumName(LevelType::LevelBlewBalloon), "LevelBlewBalloon");
    EXPECT_EQ(enumName(LevelType::LevelClock), "LevelClock");
    EXPECT_EQ(enumName(LevelType::Level4Boxs), "Level4Boxs");
    EXPECT_EQ(enumName(EChannelType::HYKB), "HYKB");
    EXPECT_EQ(enumName(EChannelType::None), "None");
    EXPECT_EQ(enumName(GameState::ResultUI), "ResultUI");
}

TEST(Vocabulary, AValueWithoutAMemberReadsAsItsNumber) {
    // Eleven lies just past the last level and -1 below the first channel, so a lookup by position
    // has to check both ends.
    EXPECT_EQ(enumName(static_cast<LevelType>(11)), "11");
    EXPECT_EQ(enumName(static_cast<EChannelType>(-1)), "-1");
}

// Scene data names members by the same text, so each name must sit at its value's position.
TEST(Vocabulary, EveryNameReadsBackAsItsValue) {
    // Level types have a count, so this bound is exclusive. The two loops below run up to and
    // including a named member, and members added after None or ResultUI would not be covered.
    for (int v = 0; v < kLevelTypeCount; ++v) {
        const auto type = static_cast<LevelType>(v);
        EXPECT_EQ(readName(enumName(type), LevelType::LevelEggs), type);
    }
    for (int v = 0; v <= static_cast<int>(EChannelType::None); ++v) {
        const auto channel = static_cast<EChannelType>(v);
        EXPECT_EQ(readName(enumName(channel), EChannelType::GooglePlay), channel);
    }
    for (int v = 0; v <= static_cast<int>(GameState::ResultUI); ++v) {
        const auto state = static_cast<GameState>(v);
        EXPECT_EQ(readName(enumName(state), GameState::PlayUI), state);
    }
}

struct LevelDisplayCase {
    // Kept as a plain number so that a case can hold values such as 11 or -1 that are not levels.
    int value;
    // The view refers to a string literal, which lives as long as the program; a temporary string
    // would leave it dangling.
    std::string_view name;
    LevelIconField icon;
};

class VocabularyLevelDisplay : public ::testing::TestWithParam<LevelDisplayCase> {};

TEST_P(VocabularyLevelDisplay, NameAndIcon) {
    const LevelDisplayCase& c = GetParam();
    EXPECT_EQ(GetLevelName(static_cast<LevelType>(c.value)), c.name);
    EXPECT_EQ(GetLevelIcon(static_cast<LevelType>(c.value)), c.icon);
}

// Values 8 and 10 are mirror images, small to big and big to small, so having both catches swapped
// names or icons.
INSTANTIATE_TEST_SUITE_P(Vocabulary, VocabularyLevelDisplay,
                         ::testing::Values(LevelDisplayCase{0, "疯狂按钮", LevelIconField::clickOnTheButton},
                                           LevelDisplayCase{1, "打爆气球", LevelIconField::blewBallon},
                                           LevelDisplayCase{4, "1,2,3,4...", LevelIconField::number},
                                           LevelDisplayCase{8, "小变大", LevelIconField::same2Big},
                                           LevelDisplayCase{10, "大变小", LevelIconField::big2Small},
                                           // Not levels: no name, the first level's icon.
                                           LevelDisplayCase{11, "", LevelIconField::clickOnTheButton},
                                           LevelDisplayCase{40, "", LevelIconField::clickOnTheButton},
                                           LevelDisplayCase{-1, "", LevelIconField::clickOnTheButton}));
