// An input test: the fake DirectInput 8 with two controllers, and the managers
// and gamepads a test creates, deleted before the reference ledger is checked.
#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "JorvelApi.h"
#include "fake_dinput.h"
#include "modules.h"

class InputTest : public ::testing::Test {
protected:
    InputTest() {
        dinput.controllers = {fakes::Controller(0xA, "Pad A", 'x'), fakes::Controller(0xB, "Second pad B")};
    }

    static JorvelInstance Instance() { return reinterpret_cast<JorvelInstance>(static_cast<std::uintptr_t>(0x400000)); }
    static JorvelWindow Window() { return reinterpret_cast<JorvelWindow>(static_cast<std::uintptr_t>(0x1234)); }
    static std::string InstanceArg() { return fakes::Arg(static_cast<const void*>(Instance())); }
    static std::string WindowArg() { return fakes::Arg(static_cast<const void*>(Window())); }

    JorvelGamepadManager NewManager() {
        JorvelGamepadManager manager = Jorvel_GamepadManager_New();
        managers_.push_back(manager);
        return manager;
    }

    // A manager that listed the fake's controllers; the journal starts empty after it.
    JorvelGamepadManager ReadyManager() {
        JorvelGamepadManager manager = NewManager();
        EXPECT_EQ(Jorvel_GamepadManager_Initialize(manager, fakes::FakeModule(), Instance()), 0);
        dinput.journal.Clear();
        return manager;
    }

    JorvelGamepad NewGamepad() {
        JorvelGamepad gamepad = Jorvel_Gamepad_New();
        gamepads_.push_back(gamepad);
        return gamepad;
    }

    // The instance GUID of controller `index`, in the host's form.
    JorvelGuid GuidOf(size_t index) const {
        JorvelGuid guid;
        std::memcpy(&guid, &dinput.controllers[index].instance, sizeof guid);
        return guid;
    }

    // A gamepad bound to controller `index`; the journal starts empty after it.
    JorvelGamepad ReadyGamepad(size_t index = 0) {
        JorvelGamepadManager manager = ReadyManager();
        JorvelGamepad gamepad = NewGamepad();
        const JorvelGuid guid = GuidOf(index);
        EXPECT_EQ(Jorvel_Gamepad_Initialize(gamepad, Window(), manager, &guid), 0);
        dinput.journal.Clear();
        return gamepad;
    }

    const std::vector<std::string>& Journal() const { return dinput.journal.Lines(); }

    void TearDown() override {
        for (JorvelGamepad gamepad : gamepads_) Jorvel_Gamepad_Delete(gamepad);
        for (JorvelGamepadManager manager : managers_) Jorvel_GamepadManager_Delete(manager);
        gamepads_.clear();
        managers_.clear();
        EXPECT_THAT(dinput.ledger.Problems(), ::testing::IsEmpty());
    }

    fakes::DInput8 dinput;

private:
    std::vector<JorvelGamepadManager> managers_;
    std::vector<JorvelGamepad> gamepads_;
};

// The bytes of a record, for byte-by-byte comparisons.
template <class Record>
std::vector<uint8_t> Bytes(const Record& record) {
    const auto* begin = reinterpret_cast<const uint8_t*>(&record);
    return std::vector<uint8_t>(begin, begin + sizeof record);
}
