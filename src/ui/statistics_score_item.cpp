/*
 * Shows one score with its date and bar, or clears all three, so a cell can be switched either way
 * by calling Init again.
 */
#include "src/ui/statistics_score_item.h"

#include <string>

#include "engine/core/component_types.h"
#include "src/foundation/text_format.h"

namespace game::ui {

void StatisticsScoreItem::Init(bool isEmpty, int score, int year, int month, int day, float rate) {
    engine::ui::Text* scoreLabel = scoreText.get();
    engine::ui::Text* date = dateText.get();
    engine::ui::Image* bar = barImage.get();
    // For an empty cell the other arguments are ignored.
    if (isEmpty) {
        if (scoreLabel) scoreLabel->setText("");
        if (date) date->setText("");
        if (bar) bar->setFillAmount(0);
        return;
    }
    if (scoreLabel) scoreLabel->setText(std::to_string(score));
    // Month 3 and day 7 read 3/7 under the year.
    if (date) date->setText(foundation::FormatText("{0}\n{1}/{2}", year, month, day));
    // The rate goes to the bar as given, so the caller must keep it within range.
    if (bar) bar->setFillAmount(rate);
}

void StatisticsScoreItem::describe(engine::core::ComponentTypes& types) {
    types.add<StatisticsScoreItem>("StatisticsScoreItem")
        .field("scoreText", &StatisticsScoreItem::scoreText)
        .field("dateText", &StatisticsScoreItem::dateText)
        .field("barImage", &StatisticsScoreItem::barImage);
}

}  // namespace game::ui
