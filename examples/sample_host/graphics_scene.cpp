// The scene: generated textures, tinted and blended sprites, a stencil-masked
// disc, a panel rendered to a texture first, and the controller's state, all
// drawn through JorvelApi in sprite runs from one pair of arrays per frame.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

#include "sample.h"

namespace sample {
namespace {

// Render states and values of Direct3D 9 that the scene sets.
constexpr uint32_t kCullMode = 22, kCullNone = 1;
// Alpha blending, alpha testing and stencil masking all run off these values; DrawFrame is where
// they reach the device.
constexpr uint32_t kAlphaBlendEnable = 27, kSrcBlend = 19, kDestBlend = 20;
constexpr uint32_t kBlendSrcAlpha = 5, kBlendInvSrcAlpha = 6;
constexpr uint32_t kAlphaTestEnable = 15, kAlphaRef = 24, kAlphaFunc = 25, kCmpGreater = 5;
constexpr uint32_t kUsageRenderTarget = 0x1;
constexpr uint32_t kPoolDefault = 0, kPoolManaged = 1;
// The two answers Recover tells apart: a lost device can only be waited for, while a not-reset one
// is ready for Reset.
constexpr JorvelHResult kDeviceLost = static_cast<JorvelHResult>(0x88760868u);
constexpr JorvelHResult kDeviceNotReset = static_cast<JorvelHResult>(0x88760869u);
constexpr uint32_t kTargetSize = 128;
constexpr float kPi = 3.14159265f;

// The most sprites one frame uses. One index array laid out for all of them
// serves every run, because index values are absolute vertex numbers.
constexpr uint32_t kMaxSprites = 1024;

// Each sprite has four vertices and six indices, two triangles sharing the edge between corners 1
// and 2. Sprite 2 has base 8 and yields 8, 9, 10, 10, 9, 11. The last sprite ends at 4 * 1023 + 3
// = 4095, well inside uint16_t; raising kMaxSprites past 16384 would wrap the indices.
std::vector<uint16_t> SpriteIndices() {
    std::vector<uint16_t> indices;
    indices.reserve(kMaxSprites * 6);
    for (uint32_t k = 0; k < kMaxSprites; ++k) {
        const auto base = static_cast<uint16_t>(4 * k);
        for (uint16_t i : {0, 1, 2, 2, 1, 3}) indices.push_back(static_cast<uint16_t>(base + i));
    }
    return indices;
}

// A frame's sprites; a run is a range of them.
class Sprites {
public:
    // Room for the full 4096 vertices up front, so Quad never reallocates while a frame is being
    // built.
    Sprites() { vertices_.reserve(kMaxSprites * 4); }
    void Clear() { vertices_.clear(); }
    // Exact, because Quad is the only writer and appends four vertices at a time.
    uint32_t Count() const { return static_cast<uint32_t>(vertices_.size() / 4); }
    const JorvelSpriteVertex* Data() const { return vertices_.data(); }

    // Corners in the order top-left, top-right, bottom-left, bottom-right.
    void Quad(const float (&x)[4], const float (&y)[4], JorvelColor color) {
        // A sprite past the limit is dropped silently, since the shared index array has no entries
        // for it. DrawFrame uses at most 117: 96 for the scene and 21 for the controller.
        if (Count() >= kMaxSprites) return;
        // The whole texture spans every quad, matching the corner order above. The depth of 0.5
        // passes through PixelProjection unchanged and lies inside the 0..1 clip range.
        const float u[4] = {0, 1, 0, 1};
        const float v[4] = {0, 0, 1, 1};
        for (int i = 0; i < 4; ++i) vertices_.push_back({x[i], y[i], 0.5f, color, u[i], v[i]});
    }
    void Rect(float left, float top, float right, float bottom, JorvelColor color) {
        Quad({left, right, left, right}, {top, top, bottom, bottom}, color);
    }
    // A rectangle of half-size (w, h) around (cx, cy), turned by `angle`.
    void Turned(float cx, float cy, float w, float h, float angle, JorvelColor color) {
        // With y pointing down the screen a positive angle turns clockwise: at a quarter turn the
        // offset (w, 0) becomes (0, w), so right goes to bottom. Corners keep their order, so
        // texture coordinates turn with the sprite.
        const float c = std::cos(angle), s = std::sin(angle);
        const float dx[4] = {-w, w, -w, w}, dy[4] = {-h, -h, h, h};
        float x[4], y[4];
        for (int i = 0; i < 4; ++i) {
            x[i] = cx + dx[i] * c - dy[i] * s;
            y[i] = cy + dx[i] * s + dy[i] * c;
        }
        Quad(x, y, color);
    }

private:
    std::vector<JorvelSpriteVertex> vertices_;
};

// Three cosine waves a third of a turn apart, each scaled to 0..1, so the casts stay within a
// byte. Turn 0 with alpha 0xFF gives red 255 and green and blue 63, or 0xFFFF3F3F. The waves
// repeat every whole turn, so negative turns and turns above 1 are valid input.
JorvelColor Hue(float turn, uint8_t alpha) {
    const float r = 0.5f + 0.5f * std::cos(2 * kPi * turn);
    const float g = 0.5f + 0.5f * std::cos(2 * kPi * (turn - 1.0f / 3));
    const float b = 0.5f + 0.5f * std::cos(2 * kPi * (turn - 2.0f / 3));
    return (static_cast<uint32_t>(alpha) << 24) | (static_cast<uint32_t>(r * 255) << 16) |
           (static_cast<uint32_t>(g * 255) << 8) | static_cast<uint32_t>(b * 255);
}

// Maps pixel coordinates with the origin at the top left to clip space, for row vectors, which is
// why the translation sits in row 3. At width 640, x = 0 goes to -1, 320 to 0 and 640 to 1; the
// negative y scale puts y = 0 at the top. Both sizes must be nonzero.
JorvelMatrix PixelProjection(float width, float height) {
    JorvelMatrix m{};
    m.m[0][0] = 2.0f / width;
    m.m[1][1] = -2.0f / height;
    m.m[2][2] = 1.0f;
    m.m[3][0] = -1.0f;
    m.m[3][1] = 1.0f;
    m.m[3][3] = 1.0f;
    return m;
}

// Makes a managed A8R8G8B8 texture and fills it texel by texel through a
// lock, row by row at the pitch the lock returns.
template <class Texel>
JorvelTexture GenerateTexture(JorvelGraphicsDevice device, uint32_t size, Texel texel) {
    // The handle exists before the texture has storage, so both failure paths below delete it and
    // return null, which MakeTextures checks for.
    JorvelTexture texture = Jorvel_Texture_New();
    const JorvelTextureSize extent{size, size};
    if (Jorvel_Texture_Reset(texture, device, &extent, 0, kPoolManaged) != 0) {
        Jorvel_Texture_Delete(texture);
        return nullptr;
    }
    const JorvelRect whole{0, 0, static_cast<int32_t>(size), static_cast<int32_t>(size)};
    JorvelTextureLockResult locked{};
    if (Jorvel_Texture_Lock(texture, &whole, &locked) != 0) {
        Jorvel_Texture_Delete(texture);
        return nullptr;
    }
    for (uint32_t y = 0; y < size; ++y) {
        // The pitch counts bytes and may exceed size * 4, so the row offset is applied to a byte
        // pointer before the cast to texels.
        auto* row = reinterpret_cast<uint32_t*>(static_cast<unsigned char*>(locked.bits) + y * locked.pitch);
        for (uint32_t x = 0; x < size; ++x) row[x] = texel(x, y);
    }
    Jorvel_Texture_Unlock(texture);
    return texture;
}

// ---- PNG: stored deflate blocks, no compression library ------------------

uint32_t Crc32(const unsigned char* data, size_t size, uint32_t crc = 0) {
    // Built on the first call and kept for later ones; each entry is the CRC remainder of one byte
    // value, with bits taken lowest first.
    static uint32_t table[256];
    static bool ready = false;
    if (!ready) {
        for (uint32_t n = 0; n < 256; ++n) {
            uint32_t c = n;
            for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            table[n] = c;
        }
        ready = true;
    }
    // Inverting on entry undoes the inversion on return, so the result for one piece of data can
    // be passed as `crc` to continue with the next.
    crc = ~crc;
    for (size_t i = 0; i < size; ++i) crc = table[(crc ^ data[i]) & 0xFF] ^ (crc >> 8);
    return ~crc;
}

// PNG and the zlib checksum want the highest byte first, whatever the machine's order: 640 becomes
// 00 00 02 80.
void PutBig32(std::vector<unsigned char>& out, uint32_t value) {
    for (int shift : {24, 16, 8, 0}) out.push_back(static_cast<unsigned char>(value >> shift));
}

// The length field counts the data alone, while the CRC covers the four type letters and the data.
// `type` must therefore point to at least four characters.
void Chunk(std::vector<unsigned char>& png, const char* type, const std::vector<unsigned char>& data) {
    PutBig32(png, static_cast<uint32_t>(data.size()));
    // Kept as an index, not a pointer, because the inserts below may move the buffer.
    const size_t start = png.size();
    png.insert(png.end(), type, type + 4);
    png.insert(png.end(), data.begin(), data.end());
    PutBig32(png, Crc32(png.data() + start, png.size() - start));
}

// rgb: width * height pixels as 0x00RRGGBB, top row first.
std::vector<unsigned char> EncodePng(const std::vector<uint32_t>& rgb, uint32_t width, uint32_t height) {
    std::vector<unsigned char> raw;  // filter byte 0, then R, G, B per pixel
    // At 640x480 each row takes 1 + 1920 bytes, so the whole image takes 922080.
    raw.reserve(static_cast<size_t>(height) * (1 + width * 3));
    for (uint32_t y = 0; y < height; ++y) {
        raw.push_back(0);
        for (uint32_t x = 0; x < width; ++x) {
            const uint32_t p = rgb[static_cast<size_t>(y) * width + x];
            raw.push_back(static_cast<unsigned char>(p >> 16));
            raw.push_back(static_cast<unsigned char>(p >> 8));
            raw.push_back(static_cast<unsigned char>(p));
        }
    }
    // The two-byte zlib header announces deflate data; the stored blocks and the checksum follow
    // it.
    std::vector<unsigned char> zlib = {0x78, 0x01};
    // A stored block holds at most 65535 bytes, so 922080 bytes become 14 full blocks and a last
    // one of 4590. The `offset == 0` test lets empty input through once, since the stream still
    // needs a block marked as last.
    for (size_t offset = 0; offset < raw.size() || offset == 0;) {
        const size_t length = std::min<size_t>(65535, raw.size() - offset);
        const bool last = offset + length == raw.size();
        zlib.push_back(last ? 1 : 0);
        // The length goes low byte first, followed by its complement, which decoders check: 4590
        // is 0x11EE and gives EE 11 11 EE.
        zlib.push_back(static_cast<unsigned char>(length));
        zlib.push_back(static_cast<unsigned char>(length >> 8));
        zlib.push_back(static_cast<unsigned char>(~length));
        zlib.push_back(static_cast<unsigned char>(~length >> 8));
        zlib.insert(zlib.end(), raw.begin() + static_cast<std::ptrdiff_t>(offset),
                    raw.begin() + static_cast<std::ptrdiff_t>(offset + length));
        offset += length;
        if (last) break;
    }
    // Adler-32 over the uncompressed bytes, not the blocks. Reducing at every step keeps both sums
    // below 65521, so each fits its 16-bit half of the result.
    uint32_t a = 1, b = 0;
    for (unsigned char byte : raw) {
        a = (a + byte) % 65521;
        b = (b + a) % 65521;
    }
    PutBig32(zlib, (b << 16) | a);

    std::vector<unsigned char> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<unsigned char> header;
    PutBig32(header, width);
    PutBig32(header, height);
    // Bit depth 8 and colour type 2, then zeros for the compression method, filter method and no
    // interlacing.
    for (unsigned char byte : {8, 2, 0, 0, 0}) header.push_back(byte);  // 8-bit RGB
    Chunk(png, "IHDR", header);
    Chunk(png, "IDAT", zlib);
    Chunk(png, "IEND", {});
    return png;
}

// The window's client area as the screen shows it, read with GDI.
std::vector<uint32_t> CaptureWindow(HWND window, uint32_t width, uint32_t height) {
    // The copy below reads from the screen's device context, so the client area's corner is needed
    // in screen coordinates.
    POINT origin{0, 0};
    ClientToScreen(window, &origin);
    // Starts zeroed and is returned that way, an all-black picture, if the bitmap cannot be
    // created.
    std::vector<uint32_t> pixels(static_cast<size_t>(width) * height);
    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = static_cast<LONG>(width);
    // A negative height makes the bitmap top-down, the row order EncodePng expects.
    info.bmiHeader.biHeight = -static_cast<LONG>(height);
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(memory, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (bitmap != nullptr) {
        HGDIOBJ old = SelectObject(memory, bitmap);
        BitBlt(memory, 0, 0, static_cast<int>(width), static_cast<int>(height), screen, origin.x, origin.y, SRCCOPY);
        // GDI may batch its calls; the flush makes sure the copy is finished before the bits are
        // read directly.
        GdiFlush();
        const auto* source = static_cast<const uint32_t*>(bits);
        // The top byte carries no colour in this format. Clearing it keeps it from upsetting
        // SaveFrame's comparison of two captures. Rows of 32-bit pixels have no padding, so one
        // flat index covers them all.
        for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = source[i] & 0xFFFFFF;
        // A bitmap must not be deleted while selected into a device context, so the old one goes
        // back first.
        SelectObject(memory, old);
        DeleteObject(bitmap);
    }
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
    return pixels;
}

}  // namespace

GraphicsScene::~GraphicsScene() {
    // Textures first: the device they were made on goes last.
    for (JorvelTexture texture : {pattern_, ball_, white_, target_}) Jorvel_Texture_Delete(texture);
    Jorvel_GraphicsDevice_Delete(device_);
}

// Call it once per object, before DrawFrame, as it stores new handles over the members. On
// failure, whatever was already made stays in the members for the destructor to delete.
bool GraphicsScene::Open(HMODULE d3d9, HWND window, uint32_t width, uint32_t height) {
    window_ = window;
    width_ = width;
    height_ = height;
    device_ = Jorvel_GraphicsDevice_New();
    // The settings live in a member because Recover passes the same ones when it resets the
    // device.
    settings_.window = window;
    settings_.backBufferWidth = width;
    settings_.backBufferHeight = height;
    settings_.useStencil = 1;
    const uint8_t opened = Jorvel_GraphicsDevice_Initialize(device_, d3d9, &settings_);
    std::printf("graphics device: Initialize %s (%ux%u, stencil)\n", opened ? "succeeded" : "failed", width, height);
    if (!opened) return false;
    JorvelTextureCaps caps{};
    // Only reported: a failed query skips the line and does not stop Open.
    if (Jorvel_GraphicsDevice_GetTextureCaps(device_, &caps)) {
        std::printf("graphics device: textures up to %ux%u, non-power-of-two %s, non-square %s, %u MiB free\n",
                    caps.maxWidth, caps.maxHeight, caps.nonPowerOfTwo ? "yes" : "no", caps.nonSquare ? "yes" : "no",
                    Jorvel_GraphicsDevice_GetAvailableTextureMemorySize(device_) >> 20);
    }
    if (!MakeTextures() || !MakeTarget()) {
        std::printf("graphics device: could not make the textures\n");
        return false;
    }
    return true;
}

bool GraphicsScene::MakeTextures() {
    pattern_ = GenerateTexture(device_, 64, [](uint32_t x, uint32_t y) {
        const bool light = ((x / 8) + (y / 8)) % 2 == 0;
        // Dark squares shade with position, and the largest values, 90 + 126 = 216 and 60 + 126 =
        // 186, still fit a byte, so no channel spills into its neighbour.
        const uint32_t r = light ? 200 : 90 + x * 2, g = light ? 200 : 60 + y * 2, b = light ? 220 : 140;
        return 0xFF000000u | (r << 16) | (g << 8) | b;
    });
    ball_ = GenerateTexture(device_, 64, [](uint32_t x, uint32_t y) {
        // 31.5 is the middle of texels 0..63, which keeps the disc symmetric. `d` is the distance
        // from it, about 1 at the middle of an edge and 1.39 in the corners.
        const float dx = (static_cast<float>(x) - 31.5f) / 32, dy = (static_cast<float>(y) - 31.5f) / 32;
        const float d = std::sqrt(dx * dx + dy * dy);
        // Opaque up to 0.8, then a linear fall to nothing at 1, so d = 0.9 gives one half. The
        // stencil mask in DrawFrame cuts along this slope.
        const float alpha = d >= 1 ? 0 : d < 0.8f ? 1 : (1 - d) / 0.2f;
        const auto shade = static_cast<uint32_t>(255 * (1 - 0.35f * d));
        return (static_cast<uint32_t>(alpha * 255) << 24) | (shade << 16) | (shade << 8) | shade;
    });
    white_ = GenerateTexture(device_, 8, [](uint32_t, uint32_t) { return 0xFFFFFFFFu; });
    return pattern_ != nullptr && ball_ != nullptr && white_ != nullptr;
}

bool GraphicsScene::MakeTarget() {
    // Open and Recover both come here; after a loss the existing handle is filled again rather
    // than replaced.
    if (target_ == nullptr) target_ = Jorvel_Texture_New();
    const JorvelTextureSize size{kTargetSize, kTargetSize};
    return Jorvel_Texture_Reset(target_, device_, &size, kUsageRenderTarget, kPoolDefault) == 0;
}

// The device-loss road: default-pool textures emptied, the device reset, the
// textures made again. Managed textures survive on their own.
bool GraphicsScene::Recover() {
    // Asked at the start of every frame. A false result makes DrawFrame skip the frame, and the
    // next one asks again.
    const JorvelHResult level = Jorvel_GraphicsDevice_TestCooperativeLevel(device_);
    if (level == 0) return true;
    if (level == kDeviceLost) return false;  // not yet: try again next frame
    if (level != kDeviceNotReset) return false;
    // Direct3D 9 refuses to reset a device while default-pool resources remain, so the target has
    // to let go of its storage first.
    Jorvel_Texture_Reset(target_, nullptr, nullptr, 0, 0);
    if (Jorvel_GraphicsDevice_Reset(device_, &settings_) != 0) return false;
    std::printf("graphics device: reset after a loss\n");
    return MakeTarget();
}

// Each run follows the same steps: note Count(), append sprites, set texture and states, then draw
// from the noted position. The bars are sprites 0 to 11, the core is 12, and the tiles start at
// 13, so their draw covers 42 sprites. Positions are fixed pixels laid out for a 640x480 window.
void GraphicsScene::DrawFrame(int frame, const ControllerView& controller) {
    if (device_ == nullptr || !Recover()) return;
    static const std::vector<uint16_t> indices = SpriteIndices();
    Sprites sprites;
    const float t = static_cast<float>(frame);
    const float w = static_cast<float>(width_), h = static_cast<float>(height_);
    // Draws everything from `first` to the current end, so a run must be drawn before the next
    // one's sprites are appended.
    auto draw = [&](uint32_t first) {
        Jorvel_GraphicsDevice_DrawSpritePrimitives(device_, sprites.Data(), indices.data(), first,
                                                   sprites.Count() - first);
    };

    // The back buffer first: this Clear also empties last frame's stencil.
    Jorvel_GraphicsDevice_Clear(device_, 0xFF101830);
    Jorvel_GraphicsDevice_BeginScene(device_);
    // Render states are set anew each frame, so a device Recover has just reset needs no setup of
    // its own.
    Jorvel_GraphicsDevice_SetRenderState(device_, kCullMode, kCullNone);
    Jorvel_GraphicsDevice_SetRenderState(device_, kAlphaBlendEnable, 1);
    Jorvel_GraphicsDevice_SetRenderState(device_, kSrcBlend, kBlendSrcAlpha);
    Jorvel_GraphicsDevice_SetRenderState(device_, kDestBlend, kBlendInvSrcAlpha);

    // Render-to-texture pass: a turning star of blended bars.
    const JorvelMatrix targetProjection = PixelProjection(kTargetSize, kTargetSize);
    Jorvel_GraphicsDevice_SetTransform(device_, JORVEL_TRANSFORM_PROJECTION, &targetProjection);
    Jorvel_GraphicsDevice_SetRenderTarget(device_, target_);
    Jorvel_GraphicsDevice_Clear(device_, 0xFF202048);
    Jorvel_GraphicsDevice_SetTexture(device_, white_);
    for (int i = 0; i < 12; ++i) {
        // The bars are 15 degrees apart. Each crosses the centre, so twelve of them over half a
        // turn fill the full circle.
        const float angle = t * 0.02f + static_cast<float>(i) * kPi / 12;
        sprites.Turned(64, 64, 58, 5, angle, Hue(static_cast<float>(i) / 12, 0xA0));
    }
    draw(0);
    Jorvel_GraphicsDevice_SetTexture(device_, ball_);
    const uint32_t core = sprites.Count();
    sprites.Rect(44, 44, 84, 84, 0xFFFFF0C0);
    draw(core);
    // Later drawing goes to the window again, and target_ is no longer being rendered to when the
    // panel samples it.
    Jorvel_GraphicsDevice_SetRenderTarget(device_, nullptr);

    const JorvelMatrix projection = PixelProjection(w, h);
    Jorvel_GraphicsDevice_SetTransform(device_, JORVEL_TRANSFORM_PROJECTION, &projection);

    // Tiles of the generated pattern, tinted from cool to warm.
    const uint32_t tiles = sprites.Count();
    for (int row = 0; row < 7; ++row) {
        for (int column = 0; column < 6; ++column) {
            // Tiles of 58x61 on a 60x63 grid leave two-pixel gaps and end at x = 378, clear of the
            // panel on the right.
            const float x = 20 + static_cast<float>(column) * 60, y = 20 + static_cast<float>(row) * 63;
            // The OR sets bit 0x40 in every colour channel, so none falls below 64 and the tint
            // never blacks out the pattern.
            sprites.Rect(x, y, x + 58, y + 61, Hue(0.55f + static_cast<float>(row + column) * 0.03f, 0xFF) | 0xFF404040);
        }
    }
    Jorvel_GraphicsDevice_SetTexture(device_, pattern_);
    draw(tiles);

    // A stencil layer shaped by the disc's alpha, then stripes inside it only.
    const uint32_t mask = sprites.Count();
    sprites.Rect(90, 130, 310, 350, 0xFF000000);
    Jorvel_GraphicsDevice_SetTexture(device_, ball_);
    // Pixels that fail the alpha test never reach the stencil, so the layer becomes a disc instead
    // of the sprite's square. Passing needs alpha above 128, about d < 0.9, or a radius near 99 of
    // the sprite's 110 pixels.
    Jorvel_GraphicsDevice_SetRenderState(device_, kAlphaTestEnable, 1);
    Jorvel_GraphicsDevice_SetRenderState(device_, kAlphaRef, 128);
    Jorvel_GraphicsDevice_SetRenderState(device_, kAlphaFunc, kCmpGreater);
    Jorvel_GraphicsDevice_SetupStencil(device_, JorvelStencilMode_NewLayer);
    draw(mask);
    // The state would otherwise persist and cut the soft edges off the ring's balls later.
    Jorvel_GraphicsDevice_SetRenderState(device_, kAlphaTestEnable, 0);
    Jorvel_GraphicsDevice_SetupStencil(device_, JorvelStencilMode_InsideLayer);
    const uint32_t stripes = sprites.Count();
    // Wraps at the 40-pixel stripe spacing, so the stripes' positions carry on evenly: frame 26
    // shifts by 39, frame 27 by 0.5.
    const float shift = std::fmod(t * 1.5f, 40.0f);
    for (int i = -4; i < 10; ++i) {
        const float x = 40 + static_cast<float>(i) * 40 + shift;
        // The bottom edge lies 220 pixels left of the top over a height of 220, a slant of 45
        // degrees. The stripes overrun the disc and rely on the stencil to trim them.
        sprites.Quad({x, x + 20, x - 220, x - 200}, {130, 130, 350, 350}, Hue(static_cast<float>(i) / 7, 0xFF));
    }
    Jorvel_GraphicsDevice_SetTexture(device_, white_);
    draw(stripes);
    Jorvel_GraphicsDevice_SetupStencil(device_, JorvelStencilMode_Off);

    // A ring of tinted, half-transparent balls around the disc.
    const uint32_t ring = sprites.Count();
    for (int i = 0; i < 24; ++i) {
        const float angle = t * 0.03f + static_cast<float>(i) * 2 * kPi / 24;
        // Same centre as the disc. At radius 150 with 20-pixel half-size the balls stay outside
        // the mask sprite's 110-pixel radius.
        const float x = 200 + 150 * std::cos(angle), y = 240 + 150 * std::sin(angle);
        sprites.Rect(x - 20, y - 20, x + 20, y + 20, Hue(static_cast<float>(i) / 24, 0xB0));
    }
    Jorvel_GraphicsDevice_SetTexture(device_, ball_);
    draw(ring);

    // The rendered texture as a framed panel.
    const uint32_t frameBorder = sprites.Count();
    // Four pixels larger than the panel on each side and drawn first, so only its rim stays
    // visible.
    sprites.Rect(396, 56, 624, 284, 0xFFE0E0E0);
    Jorvel_GraphicsDevice_SetTexture(device_, white_);
    draw(frameBorder);
    const uint32_t panel = sprites.Count();
    sprites.Rect(400, 60, 620, 280, 0xFFFFFFFF);
    Jorvel_GraphicsDevice_SetTexture(device_, target_);
    draw(panel);

    // The first controller: two axis bars and 16 buttons.
    if (controller.present) {
        const uint32_t pad = sprites.Count();
        sprites.Rect(400, 310, 620, 460, 0xC0303030);
        // Maps -1000..1000 to 410..610, the ends of the horizontal bar below; 0 lands in its
        // middle at 510.
        const float x = 510 + static_cast<float>(controller.x) * 100 / 1000;
        const float y = 385 + static_cast<float>(controller.y) * 60 / 1000;
        sprites.Rect(410, 320, 610, 326, 0xFF606060);
        sprites.Rect(x - 3, 316, x + 3, 330, 0xFFFFD040);
        sprites.Rect(410, 340, 416, 430, 0xFF606060);
        sprites.Rect(406, y - 3, 420, y + 3, 0xFF40D0FF);
        for (int b = 0; b < 16; ++b) {
            // Two rows of eight: button 9 is column 1 of row 1, at (452, 390).
            const float bx = 430 + static_cast<float>(b % 8) * 22, by = 350 + static_cast<float>(b / 8) * 40;
            sprites.Rect(bx, by, bx + 18, by + 18, controller.buttons[b] ? 0xFF40FF60 : 0xFF505050);
        }
        Jorvel_GraphicsDevice_SetTexture(device_, white_);
        draw(pad);
    }

    // Without a controller the last texture bound is target_, and the next frame starts by
    // rendering into it. Unbinding keeps it from being texture and render target at once.
    Jorvel_GraphicsDevice_SetTexture(device_, nullptr);
    Jorvel_GraphicsDevice_EndScene(device_);
    Jorvel_GraphicsDevice_Present(device_);
}

// Reads the screen rather than the device, so the window must still be open and uncovered when
// this runs.
bool GraphicsScene::SaveFrame(const std::string& path) {
    if (device_ == nullptr) return false;
    // The platform presents on a thread of its own: read the screen until it
    // holds still.
    std::vector<uint32_t> pixels = CaptureWindow(window_, width_, height_);
    // Two equal captures 60 ms apart count as still. After 50 tries, some three seconds of
    // waiting, the latest capture is saved anyway.
    for (int attempt = 0; attempt < 50; ++attempt) {
        Sleep(60);
        std::vector<uint32_t> again = CaptureWindow(window_, width_, height_);
        const bool still = again == pixels;
        pixels = std::move(again);
        if (still) break;
    }
    const std::vector<unsigned char> png = EncodePng(pixels, width_, height_);
    FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) return false;
    const bool written = std::fwrite(png.data(), 1, png.size(), file) == png.size();
    // fclose comes first in the test so the file is closed even after a short write; its own
    // result matters too, as buffered data may fail only then.
    return std::fclose(file) == 0 && written;
}

}  // namespace sample
