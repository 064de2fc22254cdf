#pragma once
// A short swell and settle of a scale, 1 → 1 + height → 1 on a half sine. A plain value its owner
// steps every frame, so playing it again costs nothing.
namespace game::levels {

class PopAnimation {
public:
    void start(double seconds, float height);
    bool running() const { return left_ > 0; }
    // Advances by `delta` seconds; the scale to show now (1 once it has run out).
    float step(double delta);

private:
    double length_ = 0;
    double left_ = 0;
    float height_ = 0;
};

}  // namespace game::levels
