// A message box over the main menu in a real window, read back from the window's pixels: its panel
// covers the menu where its rectangle is, its dimming darkens the menu around it, and confirming it
// gives the menu back. The window uses the default (accelerated where there is one) renderer.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "e2e/game_window.h"
#include "src/ui/message_box_ui.h"
#include "src/ui/ui_manager.h"

using window_test::GameWindow;
using window_test::PixelBox;
using window_test::TestFolder;

namespace {

constexpr int kTolerance = 4;  // per channel, between two captures of the same renderer

// Mean brightness of a box, 0 to 765.
double brightness(const engine::render::Image& image, const PixelBox& box) {
    long sum = 0;
    const int count = window_test::countPixels(image, box, [&](int x, int y) {
        const auto p = image.at(x, y);
        sum += p.r + p.g + p.b;
        return true;
    });
    return count ? static_cast<double>(sum) / count : 0;
}

TEST(MessageBoxWindow, PanelIsDrawnOverTheMainMenuAndConfirmGivesTheMenuBack) {
    TestFolder folder;
    GameWindow game(folder, window_test::windowOptions(folder, "Chinese-S"));
    if (game.noDisplay()) GTEST_SKIP() << "SDL finds no display";
    ASSERT_TRUE(game.started()) << game.errors();
    ASSERT_TRUE(game.play("until-state MainUI 10\nframes 30\n")) << game.errors();
    const engine::render::Image menu = game.capture();
    const std::string menuPath = game.save(menu, "menu");

    game::ui::MessageBoxUI* box = game::ui::UIManager::Instance()->GetMessageBoxUI();
    ASSERT_NE(box, nullptr);
    bool confirmed = false;
    box->ShowMessageTwoBtn("确定要离开吗？", "确定", "取消", [&confirmed] { confirmed = true; }, {});
    ASSERT_TRUE(game.play("frames 10\n")) << game.errors();
    const engine::render::Image shown = game.capture();
    const std::string shownPath = game.save(shown, "menu_with_message_box");
    SCOPED_TRACE("captures " + menuPath + " and " + shownPath);

    engine::core::SceneObject* panel = game.find("MessageBoxUI/dialog");
    ASSERT_NE(panel, nullptr);
    const PixelBox panelBox = game.boxOf(*panel);
    ASSERT_TRUE(panelBox.inside(shown)) << panelBox;
    // Inside the panel's rounded corners.
    const PixelBox inner = panelBox.shrunk(std::min(panelBox.width(), panelBox.height()) / 10);
    const int changed = window_test::countDiffering(menu, shown, inner, kTolerance);
    EXPECT_GE(changed, inner.area() * 9 / 10)
        << changed << " of " << inner.area() << " pixels in " << panelBox;

    // Between the panel's top and the window's top the menu still shows, dimmed.
    const PixelBox above{0, 0, shown.width(), panelBox.top - 2};
    ASSERT_FALSE(above.empty());
    EXPECT_LT(brightness(shown, above), brightness(menu, above) * 0.9);

    ASSERT_TRUE(game.play("tap MessageBoxUI/okButton\nframes 10\n")) << game.errors();
    EXPECT_TRUE(confirmed);
    EXPECT_EQ(game.find("MessageBoxUI/dialog"), nullptr) << "the box is gone";
    const engine::render::Image after = game.capture();
    const int left = window_test::countDiffering(menu, after, panelBox, kTolerance);
    EXPECT_LT(left, panelBox.area() / 100)
        << "the menu is back where the panel was (capture " << game.save(after, "menu_after_confirm") << ")";
}

}  // namespace
