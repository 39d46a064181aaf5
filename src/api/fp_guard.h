// The host's floating-point environment around every export. The devices
// keep the host's FPU mode, so platform code runs in the host's environment;
// a host that unmasks floating-point exceptions (Free Pascal's and Delphi's
// default) would take them inside the platform, which raises invalid
// operations freely. The guard masks them for the length of the call and
// gives the host back its x87 environment and MXCSR exactly, with no
// exception flag raised meanwhile left pending. A host whose exceptions are
// all masked (every C and C++ host by default) pays two reads and a compare.
#pragma once

#include <cstdint>

namespace jorvel::api {

#if defined(__i386__) || defined(__x86_64__)

class FloatingPointGuard {
public:
    FloatingPointGuard() noexcept {
        uint16_t control;
        __asm__ volatile("fnstcw %0" : "=m"(control));
        __asm__ volatile("stmxcsr %0" : "=m"(mxcsr_));
        guarding_ = (control & kX87Masks) != kX87Masks || (mxcsr_ & kSseMasks) != kSseMasks;
        if (!guarding_) return;
        // fnstenv stores the whole x87 environment and then masks every x87
        // exception itself.
        __asm__ volatile("fnstenv %0" : "=m"(x87_));
        const uint32_t masked = mxcsr_ | kSseMasks;
        __asm__ volatile("ldmxcsr %0" : : "m"(masked));
    }

    ~FloatingPointGuard() {
        if (!guarding_) return;
        // The flags raised while masked go; the host's own come back with its
        // control word.
        __asm__ volatile("fnclex\n\tfldenv %0" : : "m"(x87_));
        __asm__ volatile("ldmxcsr %0" : : "m"(mxcsr_));
    }

    FloatingPointGuard(const FloatingPointGuard&) = delete;
    FloatingPointGuard& operator=(const FloatingPointGuard&) = delete;

private:
    static constexpr uint16_t kX87Masks = 0x003F;   // IM DM ZM OM UM PM
    static constexpr uint32_t kSseMasks = 0x1F80;   // the same six, bits 7..12
    struct X87Environment {
        uint8_t bytes[28];  // the protected-mode layout, also in 64-bit code
    };
    X87Environment x87_;
    uint32_t mxcsr_;
    bool guarding_;
};

#else

// No x87 or SSE state to look after.
class FloatingPointGuard {
public:
    FloatingPointGuard() noexcept {}
};

#endif

}  // namespace jorvel::api
