// A graphics test: the fake Direct3D 9, a host window value, and the devices
// a test creates, deleted before the reference ledger is checked.
#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "JorvelApi.h"
#include "fake_d3d9.h"
#include "modules.h"

// Each test gets its own fixture object, so the fake's journal, script and labels start afresh.
// Handles made through NewDevice and NewTexture are deleted by TearDown unless the test deletes
// them first with Delete.
class GraphicsTest : public ::testing::Test {
protected:
    // An arbitrary number, not a real window; the tests only compare it.
    static JorvelWindow Window() { return reinterpret_cast<JorvelWindow>(static_cast<std::uintptr_t>(0x1234)); }

    // Settings with stencil, 640 x 480.
    static JorvelDeviceSettings Settings(uint32_t width = 640, uint32_t height = 480, uint8_t useStencil = 1) {
        // Value-initialized, so a field not set below is zero.
        JorvelDeviceSettings settings{};
        settings.window = Window();
        settings.backBufferWidth = width;
        settings.backBufferHeight = height;
        settings.useStencil = useStencil;
        return settings;
    }

    JorvelGraphicsDevice NewDevice() {
        JorvelGraphicsDevice device = Jorvel_GraphicsDevice_New();
        // Recorded at once, so TearDown deletes the handle even when an assertion ends the test
        // early.
        devices_.push_back(device);
        return device;
    }

    // A device that Initialize opened; the journal starts empty after it.
    JorvelGraphicsDevice ReadyDevice(const JorvelDeviceSettings& settings = Settings()) {
        JorvelGraphicsDevice device = NewDevice();
        // EXPECT rather than ASSERT, because ASSERT can only return from a void function. After a
        // failure here the test goes on with an unopened device.
        EXPECT_EQ(Jorvel_GraphicsDevice_Initialize(device, fakes::FakeModule(), &settings), 1);
        d3d.journal.Clear();
        return device;
    }

    void Delete(JorvelGraphicsDevice device) {
        // Forgetting the handle first keeps TearDown from deleting it a second time.
        devices_.erase(std::remove(devices_.begin(), devices_.end(), device), devices_.end());
        Jorvel_GraphicsDevice_Delete(device);
    }

    JorvelTexture NewTexture() {
        JorvelTexture texture = Jorvel_Texture_New();
        textures_.push_back(texture);
        return texture;
    }

    // A texture that Reset created on `device`; the journal starts empty after it.
    JorvelTexture ReadyTexture(JorvelGraphicsDevice device, uint32_t width = 64, uint32_t height = 32,
                               uint32_t usage = 0, uint32_t pool = D3DPOOL_MANAGED) {
        JorvelTexture texture = NewTexture();
        const JorvelTextureSize size{width, height};
        EXPECT_EQ(Jorvel_Texture_Reset(texture, device, &size, usage, pool), 0);
        d3d.journal.Clear();
        return texture;
    }

    void Delete(JorvelTexture texture) {
        textures_.erase(std::remove(textures_.begin(), textures_.end(), texture), textures_.end());
        Jorvel_Texture_Delete(texture);
    }

    // A reference to the live journal, not a copy: later calls add to it, and clearing the journal
    // empties it.
    const std::vector<std::string>& Journal() const { return d3d.journal.Lines(); }

    // Textures go before the devices they were created on. The ledger is read last, because an
    // object still held by a handle would count as unreleased.
    void TearDown() override {
        for (JorvelTexture texture : textures_) Jorvel_Texture_Delete(texture);
        textures_.clear();
        for (JorvelGraphicsDevice device : devices_) Jorvel_GraphicsDevice_Delete(device);
        devices_.clear();
        EXPECT_THAT(d3d.ledger.Problems(), ::testing::IsEmpty());
    }

    fakes::D3D9 d3d;

private:
    std::vector<JorvelGraphicsDevice> devices_;
    std::vector<JorvelTexture> textures_;
};

// The 13 default-state calls on `device`, in order.
inline std::vector<std::string> DefaultStateCalls(const std::string& device = "device1") {
    using fakes::Call;
    const std::string rs = device + ".SetRenderState";
    const std::string tss = device + ".SetTextureStageState";
    // Render-state entries read state, value; texture-stage entries read stage, state, value, all
    // for stage 0. Tests compare the list in sequence, so a reordering in the device code must be
    // repeated here.
    return {
        Call(rs, 7, 0),       Call(rs, 14, 0),      Call(rs, 137, 0),     Call(rs, 9, 1),
        Call(rs, 58, 255),    Call(rs, 59, 255),    Call(tss, 0, 1, 4),   Call(tss, 0, 2, 2),
        Call(tss, 0, 3, 1),   Call(tss, 0, 4, 4),   Call(tss, 0, 5, 2),   Call(tss, 0, 6, 1),
        Call(device + ".SetFVF", 0x142),
    };
}

// T has to be named by the caller, since nested braces give nothing to deduce it from. Empty parts
// add nothing.
template <class T>
std::vector<T> Concat(std::initializer_list<std::vector<T>> parts) {
    std::vector<T> all;
    for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
}
