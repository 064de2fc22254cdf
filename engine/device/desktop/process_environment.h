#pragma once
// The environment of this process, read through getenv.
#include "engine/device/environment.h"

namespace engine::device {

EnvironmentLookup processEnvironment();

}  // namespace engine::device
