#pragma once
// Base of the engine-wide services created on first use (tweens, input, rendering, audio, settings, …):
// a header of its own, so that a service's header need not pull in the whole engine.
namespace engine::core {

class EngineService {
public:
    virtual ~EngineService() = default;
};

}  // namespace engine::core
