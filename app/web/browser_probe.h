#pragma once
// What a test of the page asks the game, as functions on the page's Module: ravoSnapshot() gives the
// scripted driver's snapshot (screen, score, texts, settings) as JSON text; ravoLocate(path) and
// ravoBox(path) the centre ({x, y}) and bounds ({left, top, right, bottom}) of a driver path's object
// in CSS pixels of the page, or null; ravoSetSetting(key, value) writes one setting as the game would.
// They only read the game, or write its own settings store.
#include "engine/core/engine.h"

namespace app {

void exposeProbes(engine::core::Engine& engine);

}  // namespace app
