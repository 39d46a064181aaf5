// An audio test: the fake DirectSound, a host window value, and the devices
// and sounds a test creates, deleted (sounds first) before the reference
// ledger is checked.
#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "JorvelApi.h"
#include "fake_dsound.h"
#include "modules.h"

class AudioTest : public ::testing::Test {
protected:
    static JorvelWindow Window() { return reinterpret_cast<JorvelWindow>(static_cast<std::uintptr_t>(0x4321)); }
    static std::string WindowArg() { return fakes::Arg(static_cast<const void*>(Window())); }

    static JorvelSoundFormat Format(uint16_t channels, uint32_t samplesPerSecond, uint16_t bitsPerSample) {
        JorvelSoundFormat format{};
        format.channels = channels;
        format.samplesPerSecond = samplesPerSecond;
        format.bitsPerSample = bitsPerSample;
        return format;
    }

    JorvelAudioDevice NewDevice() {
        JorvelAudioDevice device = Jorvel_AudioDevice_New();
        devices_.push_back(device);
        return device;
    }

    // A device that Initialize opened; the journal starts empty after it.
    JorvelAudioDevice ReadyDevice() {
        JorvelAudioDevice device = NewDevice();
        EXPECT_EQ(Jorvel_AudioDevice_Initialize(device, fakes::FakeModule(), Window()), 0);
        ds.journal.Clear();
        return device;
    }

    JorvelSound NewSound(JorvelAudioDevice device) {
        JorvelSound sound = Jorvel_Sound_New(device);
        sounds_.push_back(sound);
        return sound;
    }

    // A sound on a ready device whose buffer of `size` bytes exists (made by
    // a one-byte upload at offset 0); the journal starts empty after it.
    JorvelSound BufferedSound(uint32_t size = 16) {
        JorvelSound sound = NewSound(ReadyDevice());
        Jorvel_Sound_SetBufferSize(sound, size);
        const uint8_t byte = 0;
        Jorvel_Sound_SetData(sound, 0, &byte, 1);
        EXPECT_EQ(Jorvel_Sound_IsBufferReady(sound), 1u);
        ds.journal.Clear();
        return sound;
    }

    void DeleteSound(JorvelSound sound) {
        sounds_.erase(std::remove(sounds_.begin(), sounds_.end(), sound), sounds_.end());
        Jorvel_Sound_Delete(sound);
    }

    void DeleteDevice(JorvelAudioDevice device) {
        devices_.erase(std::remove(devices_.begin(), devices_.end(), device), devices_.end());
        Jorvel_AudioDevice_Delete(device);
    }

    const std::vector<std::string>& Journal() const { return ds.journal.Lines(); }

    void TearDown() override {
        for (JorvelSound sound : sounds_) Jorvel_Sound_Delete(sound);
        for (JorvelAudioDevice device : devices_) Jorvel_AudioDevice_Delete(device);
        sounds_.clear();
        devices_.clear();
        EXPECT_THAT(ds.ledger.Problems(), ::testing::IsEmpty());
    }

    fakes::DSound ds;

private:
    std::vector<JorvelAudioDevice> devices_;
    std::vector<JorvelSound> sounds_;
};
