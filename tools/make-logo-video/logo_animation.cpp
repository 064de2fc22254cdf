#include "logo_animation.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace logo_video {
namespace {

struct Point {
    float x = 0, y = 0;
};

float length(float x, float y) {
    return std::sqrt(x * x + y * y);
}

float segmentDistance(Point p, Point a, Point b) {
    const float abx = b.x - a.x, aby = b.y - a.y;
    const float t = std::clamp(((p.x - a.x) * abx + (p.y - a.y) * aby) / (abx * abx + aby * aby), 0.0f, 1.0f);
    return length(p.x - (a.x + abx * t), p.y - (a.y + aby * t));
}

// The right half of a circle (the bowl of the R).
float rightArcDistance(Point p, Point centre, float radius) {
    if (p.x >= centre.x) return std::abs(length(p.x - centre.x, p.y - centre.y) - radius);
    return std::min(length(p.x - centre.x, p.y - (centre.y - radius)),
                    length(p.x - centre.x, p.y - (centre.y + radius)));
}

// The drawing is laid out on a 360 x 360 design square and scaled to the picture.
constexpr float kDesignSize = 360;
constexpr float kScale = static_cast<float>(kLogoWidth) / kDesignSize;

// A pixel's centre in design units.
Point designPoint(int x, int y) {
    return {(static_cast<float>(x) + 0.5f) / kScale, (static_cast<float>(y) + 0.5f) / kScale};
}

// Letters are strokes of round-ended pen lines inside a 64 x 96 box; distances are to the ink's edge.
constexpr float kLetterWidth = 64;
constexpr float kLetterHeight = 96;
constexpr float kHalfStroke = 8;
constexpr float kLetterGap = 14;
constexpr int kLetterCount = 4;
constexpr float kWordTop = 150;
constexpr float kWordLeft =
    (kDesignSize - (kLetterCount * kLetterWidth + (kLetterCount - 1) * kLetterGap)) / 2;

float letterLeft(int letter) {
    return kWordLeft + static_cast<float>(letter) * (kLetterWidth + kLetterGap);
}

float letterDistance(int letter, Point p) {
    float centreline = 0;
    switch (letter) {
        case 0:  // R
            centreline = std::min({segmentDistance(p, {8, 8}, {8, 88}), segmentDistance(p, {8, 8}, {30, 8}),
                                   segmentDistance(p, {8, 48}, {30, 48}), rightArcDistance(p, {30, 28}, 20),
                                   segmentDistance(p, {28, 48}, {56, 88})});
            break;
        case 1:  // A
            centreline =
                std::min({segmentDistance(p, {8, 88}, {32, 8}), segmentDistance(p, {32, 8}, {56, 88}),
                          segmentDistance(p, {17, 60}, {47, 60})});
            break;
        case 2:  // V
            centreline =
                std::min(segmentDistance(p, {8, 8}, {32, 88}), segmentDistance(p, {32, 88}, {56, 8}));
            break;
        default:  // O: a ring around a short upright line
            centreline = std::abs(segmentDistance(p, {32, 32}, {32, 64}) - 24);
            break;
    }
    return centreline - kHalfStroke;
}

float wordDistance(int letter, Point canvasPoint) {
    return letterDistance(letter, {canvasPoint.x - letterLeft(letter), canvasPoint.y - kWordTop});
}

// Share of a pixel covered by a shape whose edge is `distance` design units away (negative inside).
float coverage(float distance) {
    return std::clamp(0.5f - distance * kScale, 0.0f, 1.0f);
}

float easeOutCubic(float u) {
    const float v = 1 - std::clamp(u, 0.0f, 1.0f);
    return 1 - v * v * v;
}

constexpr Rgb kGhost{0.90f, 0.90f, 0.92f};
constexpr std::array<Rgb, kLetterCount + 1> kPalette{{
    {0.91f, 0.30f, 0.24f},  // red
    {0.96f, 0.65f, 0.14f},  // orange
    {0.24f, 0.70f, 0.44f},  // green
    {0.23f, 0.48f, 0.84f},  // blue
    {0.56f, 0.35f, 0.80f},  // purple: the ball's own colour at rest
}};

constexpr float kBallRadius = 18;
// The ball drops in from above the R, growing out of a point so that it never crosses an edge.
constexpr Point kBallStart{36, 50};
constexpr float kGrowTime = 0.12f;
// Where along each letter the ball comes down: the R's top bar, the A's apex, into the V, onto the O.
constexpr std::array<float, kLetterCount> kLandingOffsets{20, 32, 32, 32};
constexpr std::array<float, kLetterCount> kLandingTimes{0.36f, 0.58f, 0.80f, 1.02f};
constexpr float kHopHeight = 60;
// Two dying bounces on the O after the last landing.
constexpr std::array<float, 2> kBounceEnds{1.30f, 1.46f};
constexpr std::array<float, 2> kBounceHeights{44, 14};
constexpr std::array<float, 2> kBounceSquash{0.6f, 0.3f};
constexpr float kSquashTime = 0.06f;
constexpr float kSquashAmount = 0.22f;
constexpr float kRevealTime = 0.24f;
constexpr float kRevealRadius = 140;
constexpr float kColourChangeTime = 0.12f;

// The ball's centre when it rests on `letter` at its landing offset: lowered until it touches the ink.
Point landingPoint(int letter) {
    const float x = letterLeft(letter) + kLandingOffsets[static_cast<std::size_t>(letter)];
    float y = kWordTop - 2 * kBallRadius;
    while (wordDistance(letter, {x, y}) > kBallRadius) y += 0.25f;
    return {x, y};
}

Point lerp(Point a, Point b, float u) {
    return {a.x + (b.x - a.x) * u, a.y + (b.y - a.y) * u};
}

// A hop from a to b that rises `height` above the straight line at its middle.
Point hop(Point a, Point b, float u, float height) {
    Point p = lerp(a, b, u);
    p.y -= 4 * height * u * (1 - u);
    return p;
}

struct BallState {
    Point centre;
    float radius = kBallRadius;
    float squash = 0;  // 0: round; positive: flattened with its bottom kept in place
    Rgb colour;
};

BallState ballAt(float t, const std::array<Point, kLetterCount>& landings) {
    BallState ball;
    ball.radius = kBallRadius * easeOutCubic(t / kGrowTime);
    if (t < kLandingTimes[0]) {
        // Falling in: straight across, accelerating downwards.
        const float u = t / kLandingTimes[0];
        ball.centre = {kBallStart.x + (landings[0].x - kBallStart.x) * u,
                       kBallStart.y + (landings[0].y - kBallStart.y) * u * u};
    } else if (t < kLandingTimes[kLetterCount - 1]) {
        int leg = 1;
        while (t >= kLandingTimes[static_cast<std::size_t>(leg)]) ++leg;
        const float from = kLandingTimes[static_cast<std::size_t>(leg - 1)];
        const float to = kLandingTimes[static_cast<std::size_t>(leg)];
        ball.centre = hop(landings[static_cast<std::size_t>(leg - 1)],
                          landings[static_cast<std::size_t>(leg)], (t - from) / (to - from), kHopHeight);
    } else {
        ball.centre = landings[kLetterCount - 1];
        float from = kLandingTimes[kLetterCount - 1];
        for (std::size_t bounce = 0; bounce < kBounceEnds.size(); ++bounce) {
            if (t < kBounceEnds[bounce]) {
                ball.centre = hop(ball.centre, ball.centre, (t - from) / (kBounceEnds[bounce] - from),
                                  kBounceHeights[bounce]);
                break;
            }
            from = kBounceEnds[bounce];
        }
    }

    auto squashNear = [t](float impact, float strength) {
        return strength * kSquashAmount * std::max(0.0f, 1 - std::abs(t - impact) / kSquashTime);
    };
    for (float landing : kLandingTimes) ball.squash = std::max(ball.squash, squashNear(landing, 1));
    for (std::size_t bounce = 0; bounce < kBounceEnds.size(); ++bounce)
        ball.squash = std::max(ball.squash, squashNear(kBounceEnds[bounce], kBounceSquash[bounce]));

    // The ball hands its colour to each letter it lands on and takes on the next one.
    ball.colour = kPalette[0];
    for (std::size_t letter = 0; letter < kLetterCount; ++letter) {
        if (t < kLandingTimes[letter]) break;
        ball.colour = mix(kPalette[letter], kPalette[letter + 1],
                          std::clamp((t - kLandingTimes[letter]) / kColourChangeTime, 0.0f, 1.0f));
    }
    return ball;
}

void drawWord(float t, const std::array<Point, kLetterCount>& landings, RgbCanvas& canvas) {
    for (int letter = 0; letter < kLetterCount; ++letter) {
        const auto index = static_cast<std::size_t>(letter);
        const float landing = kLandingTimes[index];
        const float revealRadius =
            t < landing ? -1 : kRevealRadius * easeOutCubic((t - landing) / kRevealTime);
        const Point contact{landings[index].x, landings[index].y + kBallRadius};
        const int left = static_cast<int>(std::floor(letterLeft(letter) * kScale)) - 1;
        const int top = static_cast<int>(std::floor(kWordTop * kScale)) - 1;
        for (int y = top; y <= top + static_cast<int>(std::ceil(kLetterHeight * kScale)) + 2; ++y) {
            for (int x = left; x <= left + static_cast<int>(std::ceil(kLetterWidth * kScale)) + 2; ++x) {
                const Point p = designPoint(x, y);
                const float ink = coverage(wordDistance(letter, p));
                if (ink <= 0) continue;
                const float painted = coverage(length(p.x - contact.x, p.y - contact.y) - revealRadius);
                canvas.blend(x, y, mix(kGhost, kPalette[index], painted), ink);
            }
        }
    }
}

void drawBall(const BallState& ball, RgbCanvas& canvas) {
    const float radiusX = ball.radius * (1 + ball.squash);
    const float radiusY = ball.radius * (1 - ball.squash);
    const Point centre{ball.centre.x, ball.centre.y + ball.radius - radiusY};
    const Point highlight{centre.x - 0.35f * radiusX, centre.y - 0.4f * radiusY};
    if (ball.radius <= 0) return;
    const int left = std::max(0, static_cast<int>(std::floor((centre.x - radiusX) * kScale)) - 1);
    const int right =
        std::min(canvas.width() - 1, static_cast<int>(std::ceil((centre.x + radiusX) * kScale)) + 1);
    const int top = std::max(0, static_cast<int>(std::floor((centre.y - radiusY) * kScale)) - 1);
    const int bottom =
        std::min(canvas.height() - 1, static_cast<int>(std::ceil((centre.y + radiusY) * kScale)) + 1);
    for (int y = top; y <= bottom; ++y) {
        for (int x = left; x <= right; ++x) {
            const Point p = designPoint(x, y);
            // Distance to an ellipse, close enough for a slightly squashed ball.
            const float scaled = length((p.x - centre.x) / radiusX, (p.y - centre.y) / radiusY);
            const float edge = (scaled - 1) * std::min(radiusX, radiusY);
            const float ink = coverage(edge);
            if (ink <= 0) continue;
            const float shine =
                std::max(0.0f, 1 - length(p.x - highlight.x, p.y - highlight.y) / (0.8f * ball.radius));
            canvas.blend(x, y, mix(ball.colour, Rgb{1, 1, 1}, 0.45f * shine * shine), ink);
        }
    }
}

}  // namespace

void drawLogoFrame(double seconds, RgbCanvas& canvas) {
    static const std::array<Point, kLetterCount> landings{landingPoint(0), landingPoint(1), landingPoint(2),
                                                          landingPoint(3)};
    const auto t = static_cast<float>(seconds);
    canvas.fill({1, 1, 1});
    drawWord(t, landings, canvas);
    drawBall(ballAt(t, landings), canvas);
}

}  // namespace logo_video
