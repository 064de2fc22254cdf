// The browser's render device: WebGL 1 (emscripten's GLES2) on the page's canvas. One shader draws
// every textured triangle with a colour multiply; blending is straight alpha over, as on the desktop;
// clipping is the scissor test. The output is the canvas's drawing buffer.
#include <GLES2/gl2.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "engine/log/log.h"
#include "engine/render/render_device.h"
#include "engine/render/web/page_canvas.h"

namespace engine::render {
namespace {

// Positions arrive in buffer pixels with y down, and toClip is 2 / size. On a buffer 800 wide, x =
// 400 gives 400 * 0.0025 - 1 = 0, the middle; y is subtracted from 1 so that row 0 lands at the
// top.
constexpr const char* kVertexShader = R"(
attribute vec2 position;
attribute vec2 texel;
uniform vec2 toClip;
varying vec2 uv;
void main() {
    uv = texel;
    gl_Position = vec4(position.x * toClip.x - 1.0, 1.0 - position.y * toClip.y, 0.0, 1.0);
}
)";

constexpr const char* kFragmentShader = R"(
precision mediump float;
uniform sampler2D picture;
uniform vec4 tint;
varying vec2 uv;
void main() {
    gl_FragColor = texture2D(picture, uv) * tint;
}
)";

// Gives 0 after logging the compiler's message, with the failed shader already deleted; open()
// tests for that 0.
GLuint compile(GLenum kind, const char* source) {
    const GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char why[512] = {};
        glGetShaderInfoLog(shader, sizeof why, nullptr, why);
        log::error(std::string("render: a WebGL shader does not compile: ") + why);
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

// Owns one GL texture name and deletes it in the destructor, so it must go while the context is
// still there. Copying is off because two owners would delete the same name.
class GlTexture : public DeviceTexture {
public:
    GlTexture(GLuint name, PixelSize size) : name_(name), size_(size) {}
    ~GlTexture() override { glDeleteTextures(1, &name_); }
    GlTexture(const GlTexture&) = delete;
    GlTexture& operator=(const GlTexture&) = delete;

    PixelSize size() const override { return size_; }
    GLuint name() const { return name_; }

private:
    GLuint name_;
    PixelSize size_;
};

// open() binds one program, one vertex buffer and one attribute layout; the drawing methods count
// on these staying bound and do not rebind them. Each shape becomes triangles in vertices_ and
// leaves through drawTriangles().
class WebGlRenderDevice : public RenderDevice {
public:
    WebGlRenderDevice() = default;
    WebGlRenderDevice(const WebGlRenderDevice&) = delete;
    WebGlRenderDevice& operator=(const WebGlRenderDevice&) = delete;
    ~WebGlRenderDevice() override {
        // The white texture goes first: as a member it would otherwise be destroyed after this
        // body, when the context is gone. The tests for 0 cover an open() that stopped half way.
        white_.reset();
        if (buffer_) glDeleteBuffers(1, &buffer_);
        if (program_) glDeleteProgram(program_);
        if (context_) emscripten_webgl_destroy_context(context_);
    }

    bool open();

    bool isWindow() const override { return true; }

    PixelSize outputSize() const override {
        PixelSize size;
        emscripten_webgl_get_drawing_buffer_size(context_, &size.width, &size.height);
        return size;
    }

    // Pointer events come in drawing-buffer pixels (the page's events are scaled so), and the UI is laid
    // out in what they come in.
    PixelSize windowSize() const override { return outputSize(); }

    std::unique_ptr<DeviceTexture> createTexture(const Image& pixels, TextureFilter filter) override {
        GLuint name = 0;
        glGenTextures(1, &name);
        if (!name || pixels.empty()) {
            if (name) glDeleteTextures(1, &name);
            log::error("render: cannot make a texture of " + std::to_string(pixels.width()) + "x" +
                       std::to_string(pixels.height()) + " pixels");
            return nullptr;
        }
        auto texture = std::make_unique<GlTexture>(name, PixelSize{pixels.width(), pixels.height()});
        glBindTexture(GL_TEXTURE_2D, name);
        const GLint scaling = filter == TextureFilter::Linear ? GL_LINEAR : GL_NEAREST;
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, scaling);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, scaling);
        // WebGL 1 takes any size without mipmaps and with clamped edges.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, pixels.width(), pixels.height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     pixels.pixels().data());
        return texture;
    }

    // Writes into the storage createTexture() made, so the size must match. The cast here and in
    // the draws relies on the texture having come from this kind of device.
    bool updateTexture(DeviceTexture& texture, const Image& pixels) override {
        if (PixelSize{pixels.width(), pixels.height()} != texture.size()) {
            log::error("render: cannot upload a texture: new pixels of another size");
            return false;
        }
        glBindTexture(GL_TEXTURE_2D, static_cast<GlTexture&>(texture).name());
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, pixels.width(), pixels.height(), GL_RGBA, GL_UNSIGNED_BYTE,
                        pixels.pixels().data());
        return true;
    }

    void clear(core::Colour colour) override {
        fitViewport();
        // The clear ignores the scissor, like a window's whole-frame clear.
        const GLboolean scissored = glIsEnabled(GL_SCISSOR_TEST);
        glDisable(GL_SCISSOR_TEST);
        glClearColor(colour.r, colour.g, colour.b, colour.a);
        glClear(GL_COLOR_BUFFER_BIT);
        // Disabling the test keeps the scissor box, so enabling it again restores the same clip.
        if (scissored) glEnable(GL_SCISSOR_TEST);
    }

    // Stretches the white pixel over the rectangle: white times the tint is the colour asked for,
    // so fills share the textured path and its blending.
    void fillRect(const Rect& rect, core::Colour colour) override {
        const core::Vec2 corners[4] = {
            {rect.x, rect.y}, {rect.right(), rect.y}, {rect.right(), rect.bottom()}, {rect.x, rect.bottom()}};
        drawCorners(*white_, corners, {0, 0, 1, 1}, colour);
    }

    void drawQuad(DeviceTexture& texture, const QuadDraw& quad) override {
        const PixelSize size = texture.size();
        const float w = static_cast<float>(std::max(1, size.width)),
                    h = static_cast<float>(std::max(1, size.height));
        Rect uv{0, 0, 1, 1};
        if (quad.source)
            uv = {static_cast<float>(quad.source->x) / w, static_cast<float>(quad.source->y) / h,
                  static_cast<float>(quad.source->width) / w, static_cast<float>(quad.source->height) / h};
        // A flip starts at the far edge and runs backwards: a source at 32, 16 wide, in a texture
        // 64 wide is u 0.5 to 0.75, and flipped it is 0.75 to 0.5.
        if (quad.flipHorizontal) uv = {uv.right(), uv.y, -uv.width, uv.height};
        if (quad.flipVertical) uv = {uv.x, uv.bottom(), uv.width, -uv.height};
        const Rect& d = quad.destination;
        const core::Vec2 corners[4] = {quad.rotation.apply({d.x, d.y}), quad.rotation.apply({d.right(), d.y}),
                                       quad.rotation.apply({d.right(), d.bottom()}),
                                       quad.rotation.apply({d.x, d.bottom()})};
        drawCorners(static_cast<GlTexture&>(texture), corners, uv, quad.colour);
    }

    void drawFan(DeviceTexture& texture, std::span<const FanVertex> fan, core::Colour colour) override {
        vertices_.clear();
        // Each triangle takes the first vertex and two neighbours, so 5 vertices make 3 triangles.
        // Testing i + 1 < size avoids size - 2, which would wrap on an empty fan.
        for (std::size_t i = 1; i + 1 < fan.size(); ++i)
            for (const FanVertex* v : {&fan[0], &fan[i], &fan[i + 1]})
                vertices_.insert(vertices_.end(), {v->position.x, v->position.y, v->texture.x, v->texture.y});
        drawTriangles(static_cast<GlTexture&>(texture), colour);
    }

    void setScissor(const std::optional<PixelRect>& rect) override {
        if (!rect) {
            glDisable(GL_SCISSOR_TEST);
            return;
        }
        // GL counts rows from the bottom.
        glEnable(GL_SCISSOR_TEST);
        // In a buffer 600 high, a rect at y 10 and 100 high starts at 600 - 10 - 100 = 490. This
        // uses the buffer's height at the time of the call, so the clip has to be set again after
        // a resize. GL refuses negative sizes, hence the zeros.
        glScissor(rect->x, outputSize().height - rect->y - rect->height, std::max(0, rect->width),
                  std::max(0, rect->height));
    }

    // The caller supplies a frame already of the buffer's size. Call it in the same callback as
    // the drawing: by default WebGL does not keep the buffer once the browser has shown it.
    bool readPixels(Image& frame) override {
        const PixelSize size = outputSize();
        if (frame.width() != size.width || frame.height() != size.height || frame.empty()) {
            log::error("render: cannot capture the frame: the canvas changed size");
            return false;
        }
        glReadPixels(0, 0, size.width, size.height, GL_RGBA, GL_UNSIGNED_BYTE, frame.data());
        // Rows come bottom up.
        const std::size_t stride = static_cast<std::size_t>(size.width) * 4;
        std::vector<std::uint8_t> row(stride);
        // Swaps rows from both ends towards the middle through one spare row; with an odd height
        // the middle row stays put.
        for (int top = 0, bottom = size.height - 1; top < bottom; ++top, --bottom) {
            std::uint8_t* a = frame.data() + stride * static_cast<std::size_t>(top);
            std::uint8_t* b = frame.data() + stride * static_cast<std::size_t>(bottom);
            std::copy_n(a, stride, row.data());
            std::copy_n(b, stride, a);
            std::copy_n(row.data(), stride, b);
        }
        return true;
    }

    // The browser shows what was drawn when the frame's callback returns.
    void present() override {}

private:
    EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context_ = 0;
    GLuint program_ = 0, buffer_ = 0;
    GLint toClip_ = -1, tint_ = -1;
    std::unique_ptr<GlTexture> white_;  // one pixel, stretched for filled rectangles
    std::vector<float> vertices_;       // x, y, u, v per vertex

    // The viewport and toClip must come from the same size, so they are set together, and anew for
    // each clear and draw because the canvas can be resized in between.
    void fitViewport() {
        const PixelSize size = outputSize();
        glViewport(0, 0, size.width, size.height);
        glUniform2f(toClip_, 2.0f / static_cast<float>(std::max(1, size.width)),
                    2.0f / static_cast<float>(std::max(1, size.height)));
    }

    // Corners run top left, top right, bottom right, bottom left before any rotation, and the two
    // triangles share the 0-2 diagonal. Face culling is never enabled, so winding does not matter.
    void drawCorners(GlTexture& texture, const core::Vec2 (&c)[4], const Rect& uv, core::Colour colour) {
        const float u0 = uv.x, v0 = uv.y, u1 = uv.right(), v1 = uv.bottom();
        vertices_.assign({c[0].x, c[0].y, u0, v0, c[1].x, c[1].y, u1, v0, c[2].x, c[2].y, u1, v1,
                          c[0].x, c[0].y, u0, v0, c[2].x, c[2].y, u1, v1, c[3].x, c[3].y, u0, v1});
        drawTriangles(texture, colour);
    }

    void drawTriangles(GlTexture& texture, core::Colour colour) {
        // Twelve floats are three vertices of four; a fan too small for a triangle stops here.
        if (vertices_.size() < 12) return;
        fitViewport();
        glUniform4f(tint_, std::clamp(colour.r, 0.0f, 1.0f), std::clamp(colour.g, 0.0f, 1.0f),
                    std::clamp(colour.b, 0.0f, 1.0f), std::clamp(colour.a, 0.0f, 1.0f));
        glBindTexture(GL_TEXTURE_2D, texture.name());
        // Replaces the buffer's whole contents; the attribute pointers set in open() refer to the
        // buffer object and stay valid.
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(float)),
                     vertices_.data(), GL_STREAM_DRAW);
        glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices_.size() / 4));
    }
};

// The order counts: page check, canvas size, context, program, then the fixed state and the white
// pixel, which needs a current context. After false the device cannot draw, and its destructor
// copes with whatever was made.
bool WebGlRenderDevice::open() {
    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    attributes.alpha = EM_FALSE;  // nothing of the page shows through, as nothing shows through a window
    attributes.depth = EM_FALSE;
    attributes.stencil = EM_FALSE;
    attributes.antialias = EM_FALSE;
    attributes.premultipliedAlpha = EM_FALSE;
    attributes.majorVersion = 1;
    if (!hasPageCanvas()) {
        log::error("render: cannot open a window: no display available (no page with a canvas)");
        return false;
    }
    fitPageCanvas();
    context_ = emscripten_webgl_create_context(kPageCanvas, &attributes);
    // Failure can come back as a negative code, so the handle is reset to the 0 that the
    // destructor reads as no context.
    if (context_ <= 0) {
        context_ = 0;
        log::error("render: cannot open a window: this browser cannot draw with WebGL");
        return false;
    }
    emscripten_webgl_make_context_current(context_);

    const GLuint vertex = compile(GL_VERTEX_SHADER, kVertexShader);
    const GLuint fragment = compile(GL_FRAGMENT_SHADER, kFragmentShader);
    if (!vertex || !fragment) return false;
    program_ = glCreateProgram();
    glAttachShader(program_, vertex);
    glAttachShader(program_, fragment);
    // Locations take effect only at linking, so they are bound before it; 0 and 1 are the numbers
    // the vertex attributes use below.
    glBindAttribLocation(program_, 0, "position");
    glBindAttribLocation(program_, 1, "texel");
    glLinkProgram(program_);
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint linked = 0;
    glGetProgramiv(program_, GL_LINK_STATUS, &linked);
    if (!linked) {
        log::error("render: cannot open a window: the WebGL program does not link");
        return false;
    }
    glUseProgram(program_);
    toClip_ = glGetUniformLocation(program_, "toClip");
    tint_ = glGetUniformLocation(program_, "tint");
    // The sampler reads unit 0, which stays active, so a plain glBindTexture() picks the texture
    // drawn.
    glUniform1i(glGetUniformLocation(program_, "picture"), 0);
    glActiveTexture(GL_TEXTURE0);
    glGenBuffers(1, &buffer_);
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    glEnableVertexAttribArray(0);
    glEnableVertexAttribArray(1);
    // A vertex is 16 bytes: position at 0, texture coordinate at 8.
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 4 * sizeof(float), nullptr);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, 4 * sizeof(float),
                          reinterpret_cast<const void*>(2 * sizeof(float)));
    glEnable(GL_BLEND);
    // Straight alpha over the frame; the frame's alpha gathers as SDL's blend mode gathers it.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    Image pixel(1, 1);
    pixel.fill({255, 255, 255, 255});
    auto white = createTexture(pixel, TextureFilter::Nearest);
    // The downcast holds because createTexture() makes a GlTexture or returns null. fillRect()
    // uses white_ unchecked, so open() must fail without it.
    white_.reset(static_cast<GlTexture*>(white.release()));
    return white_ != nullptr;
}

}  // namespace

// The arguments go unused: the page's canvas sets the size.
std::unique_ptr<RenderDevice> openWindowDevice(const std::string&, int, int, bool, bool) {
    auto device = std::make_unique<WebGlRenderDevice>();
    if (!device->open()) return nullptr;
    return device;
}

}  // namespace engine::render
