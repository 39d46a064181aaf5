// Sprite arrays as a host keeps them, shared by the test hosts, the soak and
// the benchmarks.
#pragma once

#include <cstdint>
#include <vector>

#include "JorvelApi.h"

namespace gfx {

// Four vertices and six absolute indices a sprite.
struct Sprites {
    std::vector<JorvelSpriteVertex> vertices;
    std::vector<uint16_t> indices;

    // A rectangle from (left, top) to (right, bottom) with texture coordinates 0..1.
    void Add(float left, float top, float right, float bottom, JorvelColor color, float z = 0.5f) {
        const auto base = static_cast<uint16_t>(vertices.size());
        vertices.push_back({left, top, z, color, 0.0f, 0.0f});
        vertices.push_back({right, top, z, color, 1.0f, 0.0f});
        vertices.push_back({left, bottom, z, color, 0.0f, 1.0f});
        vertices.push_back({right, bottom, z, color, 1.0f, 1.0f});
        for (uint16_t i : {0, 1, 2, 2, 1, 3}) indices.push_back(static_cast<uint16_t>(base + i));
    }
    uint32_t Count() const { return static_cast<uint32_t>(vertices.size() / 4); }
};

// `count` small sprites in rows of `side` cells across clip space, coloured by position.
inline Sprites Grid(uint32_t count, uint32_t side) {
    Sprites sprites;
    const float cell = 2.0f / static_cast<float>(side);
    for (uint32_t k = 0; k < count; ++k) {
        const float x = -1.0f + static_cast<float>(k % side) * cell;
        const float y = 1.0f - static_cast<float>((k / side) % side) * cell;
        sprites.Add(x, y, x + cell, y - cell, 0xFF000000u | ((k * 2654435761u) & 0x00FFFFFFu));
    }
    return sprites;
}

}  // namespace gfx
