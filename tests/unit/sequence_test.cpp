// Seeded random sequences over all exports, as a host that keeps the
// documented rules but nothing more makes them: live or null handles (a
// deleted handle is never used again), live or null records, a scripted
// platform result queued on a random method of the fakes or the next
// allocation failing, and at the end everything deleted. Afterwards every
// platform object was released exactly once and the heap holds nothing
// unreachable; the sanitizers watch every step.
//
// A failure names its seed and step and lists the last steps; a sanitizer
// report is followed by the same. Other seeds and longer runs, to explore or
// to repeat one: the environment variables JORVEL_SEQUENCE_SEEDS ("7" or
// "100-199") and JORVEL_SEQUENCE_STEPS, with --gtest_filter='Seeds/*'.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <functional>
#include <iterator>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#include <dlfcn.h>
#include <sanitizer/common_interface_defs.h>
#include <sanitizer/lsan_interface.h>
#endif

#include "JorvelApi.h"
#include "allocation.h"
#include "fake_d3d9.h"
#include "fake_dinput.h"
#include "fake_dsound.h"
#include "modules.h"

namespace {

using ::testing::IsEmpty;

// Signed, so it stays negative when ExpectNullHandleResult widens it to long long and compares it
// with a widened result.
constexpr HRESULT kFail = static_cast<HRESULT>(0x80004005u);
constexpr int kDefaultSteps = 5000;
// Gives 256 vertices and 384 indices. The drawing step chooses its windows within these bounds.
constexpr uint32_t kSprites = 64;  // the host's sprite arrays

// What a scripted platform call answers: failures of several kinds, and one
// success code that is not S_OK.
const HRESULT kScriptedResults[] = {E_FAIL,          E_OUTOFMEMORY,    E_INVALIDARG,
                                    D3DERR_DEVICELOST, D3DERR_INVALIDCALL, DSERR_BUFFERLOST,
                                    DIERR_INPUTLOST, DIERR_NOTACQUIRED, S_FALSE};

// Each fake platform, in the order of Sequence::Recorders(): its name in the
// log, and every method whose result can be scripted, the factory's too.
struct ScriptedPlatform {
    // Printed in front of the method in the disturbance text, as in "[dsound Play answers ...]".
    const char* name;
    std::vector<std::string> methods;
};
// Disturb picks a platform first and then one of its methods, so each platform gets a third of the
// scripted results however long its list is. ScriptedUsed goes through the same lists, and both
// pair this array with Recorders() by index: a change of order in one needs the same change in the
// other.
const ScriptedPlatform kPlatforms[] = {
    {"d3d9",
     {"Direct3DCreate9", "CreateDevice",  "TestCooperativeLevel",   "GetDeviceCaps", "Reset",
      "Present",         "CreateTexture", "UpdateSurface",          "UpdateTexture", "SetRenderTarget",
      "GetRenderTarget", "BeginScene",    "EndScene",               "Clear",         "SetTransform",
      "SetViewport",     "SetRenderState", "SetTexture",            "SetTextureStageState",
      "DrawIndexedPrimitiveUP", "SetFVF", "GetSurfaceLevel",        "GetDesc",       "LockRect",
      "UnlockRect"}},
    {"dsound",
     {"DirectSoundCreate8", "SetCooperativeLevel", "CreateSoundBuffer", "QueryInterface", "GetCurrentPosition",
      "GetStatus",          "Lock",                "Unlock",            "Play",           "Stop",
      "SetCurrentPosition", "SetVolume",           "SetPan",            "SetFrequency"}},
    {"dinput",
     {"DirectInput8Create", "EnumDevices", "CreateDevice", "SetDataFormat", "EnumObjects",   "SetProperty",
      "GetCapabilities", "SetCooperativeLevel", "Acquire", "Unacquire",     "Poll",          "GetDeviceState"}},
};

// Not null, but no real window. The fakes take it as a plain value.
JorvelWindow Window() {
    return reinterpret_cast<JorvelWindow>(static_cast<std::uintptr_t>(0x1234));
}
JorvelInstance Instance() {
    return reinterpret_cast<JorvelInstance>(static_cast<std::uintptr_t>(0x400000));
}

// The live objects, each with a label for the step log.
struct GraphicsObject {
    // What the host remembers about one device. Objects refer to each other by id and not by
    // pointer, because the vectors that hold them move their elements when they grow or shrink.
    JorvelGraphicsDevice handle;
    int id;
    int bound = 0;  // the texture bound to stage 0, by id
    std::string Name() const { return "graphics" + std::to_string(id); }
};
struct TextureObject {
    // The handle and the id come first in each of these types, since the News fill in just those
    // two and leave the rest at its defaults.
    JorvelTexture handle;
    int id;
    // Set from what was asked for, even when the Reset failed. It also stays when the device is
    // deleted; ids are not reused, so a stale one matches no live device.
    int owner = 0;  // the device of its last Reset, by id; 0: empty
    uint32_t usage = 0;
    uint32_t pool = 0;
    JorvelTextureSize size{};
    // True only after a Lock that returned 0 and filled in a record. The steps that draw, copy,
    // reset or delete a texture unlock it first.
    bool locked = false;
    std::string Name() const { return "texture" + std::to_string(id); }
};
struct AudioObject {
    JorvelAudioDevice handle;
    int id;
    std::string Name() const { return "audio" + std::to_string(id); }
};
struct SoundObject {
    // The host's record of a sound. Its device id lets the deletion of an audio device find the
    // sounds that have to go before it.
    JorvelSound handle;
    int id;
    int device;  // by id; 0: made on the null device
    std::string Name() const { return "sound" + std::to_string(id); }
};
struct ManagerObject {
    JorvelGamepadManager handle;
    int id;
    std::string Name() const { return "manager" + std::to_string(id); }
};
struct GamepadObject {
    // Keeps no manager id: a gamepad may outlive the manager it was opened with, and the sequence
    // tries both orders of deletion.
    JorvelGamepad handle;
    int id;
    std::string Name() const { return "gamepad" + std::to_string(id); }
};

template <class Object>
std::string NameOf(const Object* object) {
    // Pick may give no object. This and HandleOf turn that into "null" for the log and a null
    // handle for the call, so a step needs no branch of its own.
    return object != nullptr ? object->Name() : "null";
}
template <class Object>
auto HandleOf(const Object* object) -> decltype(object->handle) {
    return object != nullptr ? object->handle : nullptr;
}
std::string RecordName(const void* record, const std::string& name) {
    return record != nullptr ? "&" + name : "null";
}

template <class Object>
void Remove(std::vector<Object>& pool, const Object* object) {
    // The pointer must point into this very vector; its distance from data() is the index, so the
    // third element gives 2. Afterwards it names the next element or the end, so whatever is
    // needed from the object has to be read before.
    pool.erase(pool.begin() + (object - pool.data()));
}

// State of one run: the fakes, the host's view of the live objects, the random source and the log.
// Each choice is drawn from rng in program order, so the seed fixes the run, and an added or
// removed draw changes everything after it.
struct Sequence {
    explicit Sequence(uint32_t seed_) : seed(seed_), rng(seed_) {
        // Two controllers that differ: B reports a polled data format, 20 buttons and one axis
        // type of its own, so the gamepad steps meet more than one kind of device.
        dinput.controllers = {fakes::Controller(0xA, "Pad A"), fakes::Controller(0xB, "Polled pad B")};
        dinput.controllers[1].capsFlags = DIDC_POLLEDDATAFORMAT;
        dinput.controllers[1].buttons = 20;
        dinput.controllers[1].axisTypes = {0x00000102};
    }

    uint32_t seed;
    int step = 0;
    std::mt19937 rng;  // its outputs are fixed by the standard; only they are used
    fakes::D3D9 d3d;
    fakes::DSound ds;
    fakes::DInput8 dinput;
    const JorvelModule fakeModule = fakes::FakeModule();
    const JorvelModule moduleWithoutFactories = fakes::ModuleWithoutFactories();

    std::vector<GraphicsObject> graphics;
    std::vector<TextureObject> textures;
    std::vector<AudioObject> audio;
    std::vector<SoundObject> sounds;
    std::vector<ManagerObject> managers;
    std::vector<GamepadObject> gamepads;
    // Raised before use, so the first id is 1 and 0 is free to mean "none". All classes share it,
    // so an id belongs to one object in the whole run.
    int lastId = 0;

    // The log: this step's calls, and those of the steps before.
    std::string disturbance;
    // The calls of the current step, joined by "; ". EndStep moves the text to `recent` and
    // empties it.
    std::string calls;
    std::deque<std::string> recent;
    // A set, so repeated calls count once. Its size is compared with the number of exports at the
    // end.
    std::set<std::string> exportsCalled;
    int scripted = 0;
    int failedAllocations = 0;

    // Plain modulo instead of a standard distribution, whose results may differ between libraries
    // and would make a seed mean different runs. The slight bias does not matter here. n must not
    // be 0.
    uint32_t Below(size_t n) { return static_cast<uint32_t>(rng() % n); }
    // Percent(12) is true for the draws 0 to 11 out of 0 to 99.
    bool Percent(uint32_t percent) { return Below(100) < percent; }
    // Needs at least one choice, since Below cannot take 0. Callers with a braced list name the
    // type, as in OneOf<uint32_t>({0, 320, 640}).
    template <class T>
    T OneOf(const std::vector<T>& choices) {
        return choices[Below(choices.size())];
    }

    // A live object, or null now and then or when there is none.
    template <class Object>
    Object* Pick(std::vector<Object>& pool) {
        // An empty pool ends the test before Percent is evaluated, so it uses up no random number.
        // The pointer is valid until the pool next grows or shrinks.
        if (pool.empty() || Percent(12)) return nullptr;
        return &pool[Below(pool.size())];
    }
    // A record the library reads or writes, or null now and then.
    template <class Record>
    Record* Maybe(Record& record) {
        // Gives the address of the caller's own variable, so that record must live until the
        // export has returned.
        return Percent(12) ? nullptr : &record;
    }
    // One call in ten gets null, one in ten a module that lacks the factories, and eight in ten
    // the fakes, so that most objects do get opened.
    JorvelModule Module() {
        switch (Below(10)) {
            case 0: return nullptr;
            case 1: return moduleWithoutFactories;
            default: return fakeModule;
        }
    }
    // A module as the log names it: `platform` for the fakes' own.
    std::string ModuleName(JorvelModule module, const char* platform) const {
        return module == nullptr ? "null" : module == fakeModule ? platform : "libc";
    }

    // Call this before the export, not after: if the export crashes, the death callback prints
    // `calls`, and the fatal call must already be in it. Two calls read "A(x, y); B(z)".
    void Log(const char* name, std::initializer_list<std::string> arguments) {
        exportsCalled.insert(name);
        if (!calls.empty()) calls += "; ";
        calls += name;
        calls += "(";
        const char* separator = "";
        for (const std::string& argument : arguments) {
            calls += separator + argument;
            separator = ", ";
        }
        calls += ")";
    }
    // Appends to the end of the log, so it must follow its own call before another one is logged.
    // Code does the same in hexadecimal, the form in which HRESULTs are known.
    void Result(long long value) { calls += " -> " + std::to_string(value); }
    void Code(JorvelHResult code) { calls += " -> " + fakes::Hex(static_cast<uint32_t>(code)); }

    void ExpectNullHandleResult(const void* handle, long long result, long long expected) {
        // Only null handles are judged. With a live one, a scripted failure or an object that was
        // not opened makes many results valid.
        if (handle == nullptr) {
            EXPECT_EQ(result, expected) << "null-handle result of " << calls;
        }
    }
    // A New gives null only when the allocation it makes was made to fail.
    template <class Handle>
    bool Created(Handle handle, bool failurePending) {
        if (handle != nullptr) return true;
        // `failurePending` is read before the call. A failure that was waiting then and is gone
        // now was used up by this very allocation; any other null is an error.
        EXPECT_TRUE(failurePending && !fakes::NothrowFailurePending()) << "New gave null: " << calls;
        return false;
    }

    TextureObject* FindTexture(int id) {
        // Null when the id is not found. The pointer is into `textures` and lasts until that
        // vector changes.
        for (TextureObject& texture : textures)
            if (texture.id == id) return &texture;
        return nullptr;
    }
    // A texture of `device` (mostly) or an empty one that `fits`, unlocked
    // first as drawing with it or copying it requires; null now and then.
    TextureObject* PickTexture(const GraphicsObject* device,
                               const std::function<bool(const TextureObject&)>& fits = nullptr) {
        // Two groups: textures last reset on this device, and empty ones. A texture that belongs
        // to another device is in neither, so it is not handed to the wrong device. With a null
        // device the first group stays empty.
        std::vector<TextureObject*> own;
        std::vector<TextureObject*> empty;
        for (TextureObject& texture : textures) {
            if (fits && !fits(texture)) continue;
            if (device != nullptr && texture.owner == device->id) own.push_back(&texture);
            if (texture.owner == 0) empty.push_back(&texture);
        }
        // With both groups filled, the device's own win in 80 percent of the draws. With one
        // filled, that one is used, and with none the result is null.
        std::vector<TextureObject*>& candidates = !own.empty() && (empty.empty() || Percent(80)) ? own : empty;
        if (candidates.empty() || Percent(12)) return nullptr;
        TextureObject* texture = candidates[Below(candidates.size())];
        // May log an unlock of its own, so it has to happen before the caller logs the main call,
        // as all callers do.
        Unlock(*texture);
        return texture;
    }
    // Does nothing for a texture that is not locked, so callers need not ask. The flag is cleared
    // even when the unlock reports a scripted failure.
    void Unlock(TextureObject& texture) {
        if (!texture.locked) return;
        Log("Jorvel_Texture_Unlock", {texture.Name()});
        Code(Jorvel_Texture_Unlock(texture.handle));
        texture.locked = false;
    }

    // Queues a scripted result on a random method of one fake, unless one
    // waits there already, or makes one of the next two allocations fail.
    void Disturb() {
        // Of 100 rolls, 0 to 19 queue a platform result, 20 arms an allocation failure, and the
        // rest leave the step alone.
        const uint32_t roll = Below(100);
        if (roll < 20) {
            const uint32_t platform = Below(std::size(kPlatforms));
            fakes::Recorder& recorder = *Recorders()[platform];
            const std::string method = OneOf(kPlatforms[platform].methods);
            const HRESULT result = kScriptedResults[Below(std::size(kScriptedResults))];
            // One waiting result per method is enough. This return also keeps `scripted` and the
            // disturbance text from naming a result that was not queued.
            if (recorder.script.QueuedForAny(method) != 0) return;
            recorder.script.QueueForAny(method, result);
            ++scripted;
            disturbance = "[" + std::string(kPlatforms[platform].name) + " " + method + " answers " +
                          fakes::Hex(static_cast<uint32_t>(result)) + "] ";
        } else if (roll < 21 && !fakes::NothrowFailurePending()) {
            // 0 means the next allocation and 1 the one after it, so the failure may strike a
            // later step or the second allocation within one call. The text counts from 1.
            const int after = static_cast<int>(Below(2));
            fakes::FailNothrowAllocation(after);
            disturbance = "[allocation " + std::to_string(after + 1) + " from now fails] ";
        }
    }

    // The order has to be that of kPlatforms, because Disturb and ScriptedUsed use the same index
    // for both.
    std::vector<fakes::Recorder*> Recorders() { return {&d3d, &ds, &dinput}; }
    std::vector<const fakes::Recorder*> Recorders() const { return {&d3d, &ds, &dinput}; }

    // Done at the start of each step, so the platform calls that Where lists belong to that step
    // alone.
    void ClearJournals() {
        for (fakes::Recorder* recorder : Recorders()) recorder->journal.Clear();
    }

    // Where a failure happened, for a message.
    std::string Where() const {
        // Changes nothing, so it can be called in the middle of a step, also by the death
        // callback. The current step comes first, then up to eight earlier ones, then the platform
        // calls.
        std::ostringstream out;
        out << "seed " << seed << ", step " << step << ": " << disturbance << calls << "\n  the steps before:";
        for (const std::string& line : recent) out << "\n    " << line;
        out << "\n  the platform calls of the step:";
        for (const fakes::Recorder* recorder : Recorders())
            for (const std::string& line : recorder->journal.Lines()) out << "\n    " << line;
        return out.str();
    }
    void EndStep() {
        // A step that fails is not ended, so its text is still in `calls` when Where builds the
        // message.
        recent.push_back(std::to_string(step) + ": " + disturbance + calls);
        if (recent.size() > 8) recent.pop_front();
        disturbance.clear();
        calls.clear();
    }

    // Errors that can be judged while objects are still alive, so the run checks them after each
    // step. LedgerProblems is read at the very end instead, after the deletions.
    std::vector<std::string> Faults() const {
        std::vector<std::string> all;
        for (const fakes::Recorder* recorder : Recorders())
            all.insert(all.end(), recorder->ledger.Faults().begin(), recorder->ledger.Faults().end());
        return all;
    }
    std::vector<std::string> LedgerProblems() const {
        std::vector<std::string> all;
        for (const fakes::Recorder* recorder : Recorders()) {
            // Kept in a local so that both iterators come from the same vector.
            const std::vector<std::string> problems = recorder->ledger.Problems();
            all.insert(all.end(), problems.begin(), problems.end());
        }
        return all;
    }
    // The scripted results that a call used.
    int ScriptedUsed() const {
        // Counts what still waits and subtracts it: 900 queued with 12 left over gives 888 used.
        int waiting = 0;
        const std::vector<const fakes::Recorder*> recorders = Recorders();
        for (size_t platform = 0; platform < recorders.size(); ++platform)
            for (const std::string& method : kPlatforms[platform].methods)
                waiting += static_cast<int>(recorders[platform]->script.QueuedForAny(method));
        return scripted - waiting;
    }
    size_t PlatformObjects() const { return d3d.objects.size() + ds.objects.size() + dinput.objects.size(); }

    // Deletes everything, as a host that shuts down: textures unlocked and
    // sounds gone before their devices, everything else in any order. Gives
    // the deletion during which the ledger saw its first fault, if any.
    std::string DeleteAll() {
        // Before any deletion, since a locked texture must not be deleted and the order below is
        // random.
        for (TextureObject& texture : textures) Unlock(texture);
        std::vector<std::function<void()>> deletions;
        AddDeletions(deletions, sounds, "Jorvel_Sound_Delete", Jorvel_Sound_Delete);
        // Sounds form the front part of the list and are shuffled among themselves, so they all
        // run before the first audio device goes.
        Shuffle(deletions);
        const size_t soundDeletions = deletions.size();
        AddDeletions(deletions, graphics, "Jorvel_GraphicsDevice_Delete", Jorvel_GraphicsDevice_Delete);
        AddDeletions(deletions, textures, "Jorvel_Texture_Delete", Jorvel_Texture_Delete);
        AddDeletions(deletions, audio, "Jorvel_AudioDevice_Delete", Jorvel_AudioDevice_Delete);
        AddDeletions(deletions, managers, "Jorvel_GamepadManager_Delete", Jorvel_GamepadManager_Delete);
        AddDeletions(deletions, gamepads, "Jorvel_Gamepad_Delete", Jorvel_Gamepad_Delete);
        // Starts behind the sounds. Devices may therefore go before their textures and managers
        // before their gamepads, and the library has to cope with either order.
        Shuffle(deletions, soundDeletions);
        std::string firstFault;
        for (const auto& deletion : deletions) {
            // The fault count and log length from before the deletion show whether this one caused
            // the first fault, and which part of `calls` it wrote. Later faults are ignored, as
            // they often follow from the first.
            const size_t faults = Faults().size();
            const size_t logged = calls.size();
            deletion();
            if (firstFault.empty() && Faults().size() > faults) firstFault = calls.substr(logged);
        }
        // From here on the handles are dead, so the host forgets them all.
        graphics.clear();
        textures.clear();
        audio.clear();
        sounds.clear();
        managers.clear();
        gamepads.clear();
        return firstFault;
    }
    template <class Object, class Handle>
    void AddDeletions(std::vector<std::function<void()>>& deletions, const std::vector<Object>& pool,
                      const char* name, void (*function)(Handle)) {
        // Each function copies its object, so it does not depend on the vector it came from.
        for (const Object& object : pool)
            deletions.push_back([this, object, name, function] {
                Log(name, {object.Name()});
                function(object.handle);
            });
    }
    template <class T>
    void Shuffle(std::vector<T>& items, size_t from = 0) {
        // Swaps each place from the end down with a random one not above it, and leaves everything
        // before `from` alone. With 6 items and from = 3, item 5 swaps with one of 3 to 5, then
        // item 4 with 3 or 4. Below is used so that the order depends on the seed alone.
        for (size_t k = items.size(); k > from + 1; --k) std::swap(items[k - 1], items[from + Below(k - from)]);
    }
};

// One export: how a step calls it, and how often. A host keeps a few objects
// of each class and uses them for a while, devices longer than what it makes
// on them, so a New comes up often while its class has few live objects and
// never once it has five.
struct Export {
    const char* name;
    // Counts only when `live` is empty; the News pass 0 here and let their live count decide.
    int weight;
    std::function<size_t(const Sequence&)> live;  // for a New: the live objects of its class
    std::function<void(Sequence&)> run;

    // Zero or one live object gives 8, two to four give 2, five or more give 0. A `live` function
    // may shift these limits: textures report half their number, so their News stop at ten.
    int Weight(const Sequence& s) const {
        if (!live) return weight;
        const size_t count = live(s);
        return count < 2 ? 8 : count < 5 ? 2 : 0;
    }
};

// All zero: the steps test which pointers and ranges are passed, not what is drawn. Index 0 names
// a vertex that exists, so the arrays are valid.
const JorvelSpriteVertex kVertices[4 * kSprites] = {};
const uint16_t kIndices[6 * kSprites] = {};

// 0xAB bytes: what an output record holds when the library must not write it.
template <class Record>
Record Untouched() {
    // Works on raw bytes, so it suits plain records only.
    Record record;
    std::memset(&record, 0xAB, sizeof record);
    return record;
}
template <class Record>
bool IsUntouched(const Record& record) {
    // Compares all bytes, so a write to any member shows. The steps ask this only for a null
    // handle, where the record must be left alone.
    const Record untouched = Untouched<Record>();
    return std::memcmp(&record, &untouched, sizeof record) == 0;
}

// The steps of the exports that take a handle and nothing else (and of the
// News, which take nothing), one maker per shape. `pool` holds the live
// objects of the class.
template <class Object>
using Pool = std::vector<Object> Sequence::*;

// A New: a live object, or null only when its allocation was made to fail.
// `live` counts the objects of its class (by default, the pool's).
template <class Object, class Handle>
Export NewStep(const char* name, Pool<Object> pool, Handle (*function)(),
               std::function<size_t(const Sequence&)> live = nullptr) {
    // The pointer to member stands for a vector of whichever Sequence is passed in later, so the
    // table can be built before any sequence exists.
    if (!live) live = [pool](const Sequence& s) { return (s.*pool).size(); };
    return {name, 0, std::move(live), [name, pool, function](Sequence& s) {
                // Read before the call, because the call itself may use up the failure that
                // Created asks about.
                const bool pending = fakes::NothrowFailurePending();
                s.Log(name, {});
                const Handle handle = function();
                // The id is raised only for an object that was really made.
                if (s.Created(handle, pending)) (s.*pool).push_back({handle, ++s.lastId});
            }};
}

template <class Object, class Handle>
Export DeleteStep(const char* name, int weight, Pool<Object> pool, void (*function)(Handle)) {
    // Fits classes whose deletion needs no preparation. Textures and audio devices have steps of
    // their own, because a lock or a device's sounds must go first.
    return {name, weight, nullptr, [name, pool, function](Sequence& s) {
                Object* object = s.Pick(s.*pool);
                s.Log(name, {NameOf(object)});
                function(HandleOf(object));
                // After the call, since Remove shifts the elements and `object` would then name
                // another one.
                if (object != nullptr) Remove(s.*pool, object);
            }};
}

// An export whose result is an HRESULT: E_FAIL for the null handle.
template <class Object, class Handle>
Export HResultStep(const char* name, int weight, Pool<Object> pool, JorvelHResult (*function)(Handle)) {
    return {name, weight, nullptr, [name, pool, function](Sequence& s) {
                Object* object = s.Pick(s.*pool);
                s.Log(name, {NameOf(object)});
                // The handle goes straight to the export, null included, and any result is
                // accepted for a live object.
                const JorvelHResult result = function(HandleOf(object));
                s.Code(result);
                s.ExpectNullHandleResult(HandleOf(object), result, kFail);
            }};
}

// An export whose result is a number or a flag: 0 for the null handle.
template <class Object, class Handle, class Result>
Export ValueStep(const char* name, int weight, Pool<Object> pool, Result (*function)(Handle)) {
    return {name, weight, nullptr, [name, pool, function](Sequence& s) {
                Object* object = s.Pick(s.*pool);
                s.Log(name, {NameOf(object)});
                const Result result = function(HandleOf(object));
                // Flags and counts alike are widened to long long, so one maker serves all the
                // result types.
                s.Result(result);
                s.ExpectNullHandleResult(HandleOf(object), result, 0);
            }};
}

// An export without a result.
template <class Object, class Handle>
Export CallStep(const char* name, int weight, Pool<Object> pool, void (*function)(Handle)) {
    return {name, weight, nullptr, [name, pool, function](Sequence& s) {
                Object* object = s.Pick(s.*pool);
                s.Log(name, {NameOf(object)});
                function(HandleOf(object));
            }};
}

// Built on the first call and shared by all seeds. The entries have to keep the order of
// JORVEL_EXPORT_LIST, which CallEveryExportOnce compares, and that order also decides which roll
// meets which export.
const std::vector<Export>& Exports() {
    static const std::vector<Export> exports = {
        // ---- GraphicsDevice
        NewStep("Jorvel_GraphicsDevice_New", &Sequence::graphics, Jorvel_GraphicsDevice_New),
        DeleteStep("Jorvel_GraphicsDevice_Delete", 1, &Sequence::graphics, Jorvel_GraphicsDevice_Delete),
        {"Jorvel_GraphicsDevice_Initialize", 8, nullptr,
         [](Sequence& s) {
             // The device may be open already, so this also tries a second Initialize. A width or
             // height of 0 is among the choices, and module and settings may each be null.
             GraphicsObject* device = s.Pick(s.graphics);
             const JorvelDeviceSettings settings{Window(), s.OneOf<uint32_t>({0, 320, 640}),
                                                 s.OneOf<uint32_t>({0, 240, 480}), static_cast<uint8_t>(s.Below(2))};
             const JorvelModule module = s.Module();
             const JorvelDeviceSettings* given = s.Maybe(settings);
             s.Log("Jorvel_GraphicsDevice_Initialize",
                   {NameOf(device), s.ModuleName(module, "d3d9"), RecordName(given, "settings")});
             const uint8_t result = Jorvel_GraphicsDevice_Initialize(HandleOf(device), module, given);
             s.Result(result);
             s.ExpectNullHandleResult(HandleOf(device), result, 0);
         }},
        {"Jorvel_GraphicsDevice_Reset", 6, nullptr,
         [](Sequence& s) {
             GraphicsObject* device = s.Pick(s.graphics);
             if (device != nullptr) {
                 // Default-pool textures are emptied first.
                 for (TextureObject& texture : s.textures) {
                     // Direct3D 9 refuses to reset a device while resources in its default pool
                     // exist, so the host gives these up first. Textures of other pools or other
                     // devices stay as they are.
                     if (texture.owner != device->id || texture.pool != D3DPOOL_DEFAULT) continue;
                     s.Unlock(texture);
                     s.Log("Jorvel_Texture_Reset", {texture.Name(), "null", "null", "0", "0"});
                     // With a null device and null size this empties the texture; whatever code
                     // comes back, the host counts it as empty.
                     s.Code(Jorvel_Texture_Reset(texture.handle, nullptr, nullptr, 0, 0));
                     texture.owner = 0;
                 }
             }
             const JorvelDeviceSettings settings{Window(), s.OneOf<uint32_t>({0, 800}), s.OneOf<uint32_t>({0, 600}),
                                                 static_cast<uint8_t>(s.Below(2))};
             const JorvelDeviceSettings* given = s.Maybe(settings);
             s.Log("Jorvel_GraphicsDevice_Reset", {NameOf(device), RecordName(given, "settings")});
             const JorvelHResult result = Jorvel_GraphicsDevice_Reset(HandleOf(device), given);
             s.Code(result);
             s.ExpectNullHandleResult(HandleOf(device), result, kFail);
         }},
        HResultStep("Jorvel_GraphicsDevice_TestCooperativeLevel", 6, &Sequence::graphics,
                    Jorvel_GraphicsDevice_TestCooperativeLevel),
        HResultStep("Jorvel_GraphicsDevice_BeginScene", 6, &Sequence::graphics, Jorvel_GraphicsDevice_BeginScene),
        HResultStep("Jorvel_GraphicsDevice_EndScene", 6, &Sequence::graphics, Jorvel_GraphicsDevice_EndScene),
        HResultStep("Jorvel_GraphicsDevice_Present", 6, &Sequence::graphics, Jorvel_GraphicsDevice_Present),
        {"Jorvel_GraphicsDevice_Clear", 6, nullptr,
         [](Sequence& s) {
             GraphicsObject* device = s.Pick(s.graphics);
             s.Log("Jorvel_GraphicsDevice_Clear", {NameOf(device), "0xFF102030"});
             const JorvelHResult result = Jorvel_GraphicsDevice_Clear(HandleOf(device), 0xFF102030u);
             s.Code(result);
             s.ExpectNullHandleResult(HandleOf(device), result, kFail);
         }},
        {"Jorvel_GraphicsDevice_SetRenderState", 6, nullptr,
         [](Sequence& s) {
             GraphicsObject* device = s.Pick(s.graphics);
             const uint32_t state = s.OneOf<uint32_t>({7, 27, 52, 137});
             const uint32_t value = s.Below(3);
             s.Log("Jorvel_GraphicsDevice_SetRenderState",
                   {NameOf(device), std::to_string(state), std::to_string(value)});
             Jorvel_GraphicsDevice_SetRenderState(HandleOf(device), state, value);
         }},
        {"Jorvel_GraphicsDevice_SetTexture", 6, nullptr,
         [](Sequence& s) {
             GraphicsObject* device = s.Pick(s.graphics);
             TextureObject* texture = s.PickTexture(device);
             s.Log("Jorvel_GraphicsDevice_SetTexture", {NameOf(device), NameOf(texture)});
             Jorvel_GraphicsDevice_SetTexture(HandleOf(device), HandleOf(texture));
             // The drawing step needs this id to unlock the texture before use. It is recorded
             // whatever the platform answered, since the export gives no result.
             if (device != nullptr) device->bound = texture != nullptr ? texture->id : 0;
         }},
        {"Jorvel_GraphicsDevice_SetTransform", 6, nullptr,
         [](Sequence& s) {
             GraphicsObject* device = s.Pick(s.graphics);
             const int32_t transform = s.OneOf<int32_t>({0, 1, 2, 3, -1});
             const JorvelMatrix matrix{{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}}};
             const JorvelMatrix* given = s.Maybe(matrix);
             s.Log("Jorvel_GraphicsDevice_SetTransform",
                   {NameOf(device), std::to_string(transform), RecordName(given, "matrix")});
             Jorvel_GraphicsDevice_SetTransform(HandleOf(device), transform, given);
         }},
        {"Jorvel_GraphicsDevice_SetViewport", 6, nullptr,
         [](Sequence& s) {
             GraphicsObject* device = s.Pick(s.graphics);
             const JorvelViewport viewport{0, 0, 320, 240, 0.0f, 1.0f};
             const JorvelViewport* given = s.Maybe(viewport);
             s.Log("Jorvel_GraphicsDevice_SetViewport", {NameOf(device), RecordName(given, "viewport")});
             Jorvel_GraphicsDevice_SetViewport(HandleOf(device), given);
         }},
        {"Jorvel_GraphicsDevice_SetRenderTarget", 6, nullptr,
         [](Sequence& s) {
             GraphicsObject* device = s.Pick(s.graphics);
             // Only default-pool textures with render-target usage fit. With none at hand the call
             // gets null, which selects the back buffer.
             TextureObject* texture = s.PickTexture(device, [](const TextureObject& t) {
                 return t.usage == D3DUSAGE_RENDERTARGET && t.pool == D3DPOOL_DEFAULT;
             });
             s.Log("Jorvel_GraphicsDevice_SetRenderTarget", {NameOf(device), NameOf(texture)});
             const JorvelHResult result = Jorvel_GraphicsDevice_SetRenderTarget(HandleOf(device), HandleOf(texture));
             s.Code(result);
             s.ExpectNullHandleResult(HandleOf(device), result, kFail);
         }},
        {"Jorvel_GraphicsDevice_UpdateSurface", 6, nullptr,
         [](Sequence& s) {
             GraphicsObject* device = s.Pick(s.graphics);
             // The two filters ask for different pools, so source and destination are never the
             // same texture. Either may be null.
             TextureObject* source =
                 s.PickTexture(device, [](const TextureObject& t) { return t.pool == D3DPOOL_SYSTEMMEM; });
             TextureObject* destination =
                 s.PickTexture(device, [](const TextureObject& t) { return t.pool == D3DPOOL_DEFAULT; });
             // A single texel at the corner lies inside every texture, because the sizes start at
             // 1x1.
             const JorvelRect rect{0, 0, 1, 1};
             const JorvelPoint point{0, 0};
             const JorvelRect* givenRect = s.Maybe(rect);
             const JorvelPoint* givenPoint = s.Maybe(point);
             s.Log("Jorvel_GraphicsDevice_UpdateSurface",
                   {NameOf(device), NameOf(source), RecordName(givenRect, "rect"), NameOf(destination),
                    RecordName(givenPoint, "point")});
             Jorvel_GraphicsDevice_UpdateSurface(HandleOf(device), HandleOf(source), givenRect, HandleOf(destination),
                                                 givenPoint);
         }},
        {"Jorvel_GraphicsDevice_UpdateTexture", 6, nullptr,
         [](Sequence& s) {
             GraphicsObject* device = s.Pick(s.graphics);
             // The filters look at the pool alone, so the two textures may differ in size.
             TextureObject* source =
                 s.PickTexture(device, [](const TextureObject& t) { return t.pool == D3DPOOL_SYSTEMMEM; });
             TextureObject* destination =
                 s.PickTexture(device, [](const TextureObject& t) { return t.pool == D3DPOOL_DEFAULT; });
             s.Log("Jorvel_GraphicsDevice_UpdateTexture", {NameOf(device), NameOf(source), NameOf(destination)});
             Jorvel_GraphicsDevice_UpdateTexture(HandleOf(device), HandleOf(source), HandleOf(destination));
         }},
        ValueStep("Jorvel_GraphicsDevice_GetAvailableTextureMemorySize", 6, &Sequence::graphics,
                  Jorvel_GraphicsDevice_GetAvailableTextureMemorySize),
        {"Jorvel_GraphicsDevice_GetTextureCaps", 6, nullptr,
         [](Sequence& s) {
             GraphicsObject* device = s.Pick(s.graphics);
             // Filled with the pattern so that the check after a null-handle call can see any
             // write. When `given` is null the record cannot be reached at all and the check holds
             // trivially.
             JorvelTextureCaps caps = Untouched<JorvelTextureCaps>();
             JorvelTextureCaps* given = s.Maybe(caps);
             s.Log("Jorvel_GraphicsDevice_GetTextureCaps", {NameOf(device), RecordName(given, "caps")});
             const uint8_t result = Jorvel_GraphicsDevice_GetTextureCaps(HandleOf(device), given);
             s.Result(result);
             s.ExpectNullHandleResult(HandleOf(device), result, 0);
             if (device == nullptr) {
                 EXPECT_TRUE(IsUntouched(caps)) << s.calls;
             }
         }},
        {"Jorvel_GraphicsDevice_DrawSpritePrimitives", 6, nullptr,
         [](Sequence& s) {
             GraphicsObject* device = s.Pick(s.graphics);
             // The bound texture is unlocked before it is drawn.
             if (device != nullptr && device->bound != 0)
                 if (TextureObject* bound = s.FindTexture(device->bound)) s.Unlock(*bound);
             // The window stays inside the host's arrays: first is 0 to 63 and count 0 to 64 -
             // first, so first = 63 leaves a count of 0 or 1.
             const uint32_t first = s.Below(kSprites);
             const uint32_t count = s.Below(kSprites - first + 1);
             const JorvelSpriteVertex* vertices = s.Percent(12) ? nullptr : kVertices;
             const uint16_t* indices = s.Percent(12) ? nullptr : kIndices;
             s.Log("Jorvel_GraphicsDevice_DrawSpritePrimitives",
                   {NameOf(device), RecordName(vertices, "vertices"), RecordName(indices, "indices"),
                    std::to_string(first), std::to_string(count)});
             Jorvel_GraphicsDevice_DrawSpritePrimitives(HandleOf(device), vertices, indices, first, count);
         }},
        {"Jorvel_GraphicsDevice_SetupStencil", 6, nullptr,
         [](Sequence& s) {
             GraphicsObject* device = s.Pick(s.graphics);
             // Values 0 to 3, so one roll in four is a mode that the library does not know.
             const uint8_t mode = static_cast<uint8_t>(s.Below(4));
             // Now and then as many layers as there are numbers, so the layer
             // numbering starts again.
             const int times = mode == JorvelStencilMode_NewLayer && s.Percent(10) ? 256 : 1;
             s.Log("Jorvel_GraphicsDevice_SetupStencil",
                   {NameOf(device), std::to_string(mode) + (times > 1 ? " x256" : "")});
             for (int k = 0; k < times; ++k) {
                 const JorvelHResult result = Jorvel_GraphicsDevice_SetupStencil(HandleOf(device), mode);
                 // Logs the last result and any that is not 0, so 256 good calls add one code to
                 // the line instead of 256.
                 if (k + 1 == times || result != 0) s.Code(result);
                 s.ExpectNullHandleResult(HandleOf(device), result, kFail);
             }
         }},
        // ---- Texture
        // A host has more textures than devices.
        NewStep("Jorvel_Texture_New", &Sequence::textures, Jorvel_Texture_New,
                [](const Sequence& s) { return s.textures.size() / 2; }),
        {"Jorvel_Texture_Delete", 2, nullptr,
         [](Sequence& s) {
             TextureObject* texture = s.Pick(s.textures);
             // Comes before the log line of the deletion, because it writes a line of its own.
             if (texture != nullptr) s.Unlock(*texture);
             s.Log("Jorvel_Texture_Delete", {NameOf(texture)});
             Jorvel_Texture_Delete(HandleOf(texture));
             if (texture == nullptr) return;
             // No device may go on naming the deleted texture. This has to happen before Remove,
             // after which `texture` no longer names it.
             for (GraphicsObject& device : s.graphics)
                 if (device.bound == texture->id) device.bound = 0;
             Remove(s.textures, texture);
         }},
        {"Jorvel_Texture_Reset", 8, nullptr,
         [](Sequence& s) {
             struct Kind {
                 uint32_t usage;
                 uint32_t pool;
             };
             static const std::vector<Kind> kinds = {{0, D3DPOOL_MANAGED},
                                                     {0, D3DPOOL_SYSTEMMEM},
                                                     {0, D3DPOOL_DEFAULT},
                                                     {D3DUSAGE_DYNAMIC, D3DPOOL_DEFAULT},
                                                     {D3DUSAGE_RENDERTARGET, D3DPOOL_DEFAULT}};
             TextureObject* texture = s.Pick(s.textures);
             if (texture != nullptr) s.Unlock(*texture);
             // Picked without regard to the texture's former owner, so a texture can move from one
             // device to another or, with null, be emptied.
             GraphicsObject* device = s.Pick(s.graphics);
             const Kind kind = s.OneOf(kinds);
             // From 1 to 64 in each direction, never 0, which the rectangles of the Lock step rely
             // on.
             const JorvelTextureSize size{1 + s.Below(64), 1 + s.Below(64)};
             const JorvelTextureSize* given = s.Maybe(size);
             s.Log("Jorvel_Texture_Reset",
                   {NameOf(texture), NameOf(device),
                    given != nullptr ? std::to_string(size.width) + "x" + std::to_string(size.height) : "null",
                    std::to_string(kind.usage), std::to_string(kind.pool)});
             const JorvelHResult result =
                 Jorvel_Texture_Reset(HandleOf(texture), HandleOf(device), given, kind.usage, kind.pool);
             s.Code(result);
             s.ExpectNullHandleResult(HandleOf(texture), result, kFail);
             if (texture == nullptr) return;
             // A null device or size empties the texture, so the host counts it as without an
             // owner. The result is not asked: after a failed Reset the texture keeps an owner
             // here although it may hold nothing.
             texture->owner = device != nullptr && given != nullptr ? device->id : 0;
             texture->usage = kind.usage;
             texture->pool = kind.pool;
             texture->size = size;
         }},
        {"Jorvel_Texture_Lock", 6, nullptr,
         [](Sequence& s) {
             TextureObject* texture = s.Pick(s.textures);
             if (texture != nullptr) s.Unlock(*texture);  // one lock at a time
             // A missing or empty texture counts as 1x1, so that Below never gets 0 below.
             const uint32_t width = texture != nullptr && texture->owner != 0 ? texture->size.width : 1;
             const uint32_t height = texture != nullptr && texture->owner != 0 ? texture->size.height : 1;
             JorvelRect rect;
             rect.left = static_cast<int32_t>(s.Below(width));
             rect.top = static_cast<int32_t>(s.Below(height));
             // Gives a right edge from left + 1 to width. With width 10 and left 9, Below(1) is 0
             // and right is 10; the height works the same way.
             rect.right = rect.left + 1 + static_cast<int32_t>(s.Below(width - rect.left));
             rect.bottom = rect.top + 1 + static_cast<int32_t>(s.Below(height - rect.top));
             if (s.Percent(8)) rect.right = rect.left;  // empty: refused
             const JorvelRect* givenRect = s.Maybe(rect);
             JorvelTextureLockResult locked = Untouched<JorvelTextureLockResult>();
             JorvelTextureLockResult* given = s.Maybe(locked);
             s.Log("Jorvel_Texture_Lock",
                   {NameOf(texture),
                    givenRect != nullptr ? "{" + std::to_string(rect.left) + "," + std::to_string(rect.top) + "," +
                                               std::to_string(rect.right) + "," + std::to_string(rect.bottom) + "}"
                                         : "null",
                    RecordName(given, "result")});
             const JorvelHResult result = Jorvel_Texture_Lock(HandleOf(texture), givenRect, given);
             s.Code(result);
             s.ExpectNullHandleResult(HandleOf(texture), result, kFail);
             if (texture == nullptr) {
                 EXPECT_TRUE(IsUntouched(locked)) << s.calls;
                 return;
             }
             // Any code but 0 counts as no lock, S_FALSE included, and without a record there are
             // no bits to write to.
             if (result != 0 || given == nullptr) return;
             texture->locked = true;
             // The host writes the first and the last texel of what it locked.
             const uint32_t columns = givenRect != nullptr ? static_cast<uint32_t>(rect.right - rect.left) : width;
             const uint32_t rows = givenRect != nullptr ? static_cast<uint32_t>(rect.bottom - rect.top) : height;
             auto* bits = static_cast<uint8_t*>(locked.bits);
             std::memset(bits, 0x5A, 4);
             // `bits` is the top left corner of the locked part, and a texel has 4 bytes. For 3
             // columns, 2 rows and a pitch of 256 the last texel starts at 1*256 + 2*4 = 264. A
             // wrong pitch or a block that is too small makes this write go astray, where
             // AddressSanitizer can see it.
             std::memset(bits + static_cast<size_t>(rows - 1) * locked.pitch + (columns - 1) * 4u, 0x5A, 4);
         }},
        {"Jorvel_Texture_Unlock", 6, nullptr,
         [](Sequence& s) {
             TextureObject* texture = s.Pick(s.textures);
             s.Log("Jorvel_Texture_Unlock", {NameOf(texture)});
             // Called whether or not the texture is locked, unlike Sequence::Unlock, so an unlock
             // without a lock is tried too.
             const JorvelHResult result = Jorvel_Texture_Unlock(HandleOf(texture));
             s.Code(result);
             s.ExpectNullHandleResult(HandleOf(texture), result, kFail);
             if (texture != nullptr) texture->locked = false;
         }},
        // ---- AudioDevice
        NewStep("Jorvel_AudioDevice_New", &Sequence::audio, Jorvel_AudioDevice_New),
        {"Jorvel_AudioDevice_Delete", 1, nullptr,
         [](Sequence& s) {
             AudioObject* device = s.Pick(s.audio);
             if (device != nullptr) {
                 // Its sounds go first.
                 for (size_t k = s.sounds.size(); k-- > 0;) {
                     // The loop runs from the end, so that erasing element k moves only elements
                     // already seen. Going forward would skip the sound after each erased one.
                     if (s.sounds[k].device != device->id) continue;
                     s.Log("Jorvel_Sound_Delete", {s.sounds[k].Name()});
                     Jorvel_Sound_Delete(s.sounds[k].handle);
                     s.sounds.erase(s.sounds.begin() + static_cast<std::ptrdiff_t>(k));
                 }
             }
             s.Log("Jorvel_AudioDevice_Delete", {NameOf(device)});
             Jorvel_AudioDevice_Delete(HandleOf(device));
             // Last, because the loop above still reads the id through this pointer.
             if (device != nullptr) Remove(s.audio, device);
         }},
        {"Jorvel_AudioDevice_Initialize", 8, nullptr,
         [](Sequence& s) {
             AudioObject* device = s.Pick(s.audio);
             const JorvelModule module = s.Module();
             s.Log("Jorvel_AudioDevice_Initialize",
                   {NameOf(device), s.ModuleName(module, "dsound"), "window"});
             // Nothing keeps the same device from being initialized twice in a run, so a repeated
             // Initialize is covered as well.
             const JorvelHResult result = Jorvel_AudioDevice_Initialize(HandleOf(device), module, Window());
             s.Code(result);
             s.ExpectNullHandleResult(HandleOf(device), result, kFail);
         }},
        // ---- Sound
        {"Jorvel_Sound_New", 0,
         // Sounds are made on a device (and now and then on the null one).
         [](const Sequence& s) { return s.audio.empty() ? size_t{5} : s.sounds.size(); },
         [](Sequence& s) {
             // While no audio device lives, the count above reports 5 and the weight is 0. A sound
             // on the null device therefore comes from Pick giving null although devices exist.
             AudioObject* device = s.Pick(s.audio);
             const bool pending = fakes::NothrowFailurePending();
             s.Log("Jorvel_Sound_New", {NameOf(device)});
             JorvelSound handle = Jorvel_Sound_New(HandleOf(device));
             if (s.Created(handle, pending))
                 s.sounds.push_back({handle, ++s.lastId, device != nullptr ? device->id : 0});
         }},
        DeleteStep("Jorvel_Sound_Delete", 2, &Sequence::sounds, Jorvel_Sound_Delete),
        {"Jorvel_Sound_SetFormat", 6, nullptr,
         [](Sequence& s) {
             SoundObject* sound = s.Pick(s.sounds);
             JorvelSoundFormat format;
             // The three values are drawn independently, so unusual mixes such as 0 channels or 12
             // bits turn up. The struct is not initialized, so each member has to be set here.
             format.channels = s.OneOf<uint16_t>({1, 2, 0});
             format.samplesPerSecond = s.OneOf<uint32_t>({11025, 22050, 44100});
             format.bitsPerSample = s.OneOf<uint16_t>({8, 16, 12});
             const JorvelSoundFormat* given = s.Maybe(format);
             s.Log("Jorvel_Sound_SetFormat", {NameOf(sound), RecordName(given, "format")});
             Jorvel_Sound_SetFormat(HandleOf(sound), given);
         }},
        {"Jorvel_Sound_SetBufferSize", 8, nullptr,
         [](Sequence& s) {
             SoundObject* sound = s.Pick(s.sounds);
             // These sizes go with the offsets of the SetData step, which aim at the last byte of
             // a buffer and past its end.
             const uint32_t size = s.OneOf<uint32_t>({0, 16, 64, 1000});
             s.Log("Jorvel_Sound_SetBufferSize", {NameOf(sound), std::to_string(size)});
             Jorvel_Sound_SetBufferSize(HandleOf(sound), size);
         }},
        {"Jorvel_Sound_SetKeepFocus", 6, nullptr,
         [](Sequence& s) {
             SoundObject* sound = s.Pick(s.sounds);
             const uint8_t keep = static_cast<uint8_t>(s.Below(2));
             s.Log("Jorvel_Sound_SetKeepFocus", {NameOf(sound), std::to_string(keep)});
             Jorvel_Sound_SetKeepFocus(HandleOf(sound), keep);
         }},
        ValueStep("Jorvel_Sound_IsBufferReady", 6, &Sequence::sounds, Jorvel_Sound_IsBufferReady),
        {"Jorvel_Sound_SetData", 8, nullptr,
         [](Sequence& s) {
             SoundObject* sound = s.Pick(s.sounds);
             // Against buffers of 16, 64 and 1000 bytes, 63 and 999 are the last bytes of the
             // larger two, and 5000 is past them all. A size of 1024 is more than any buffer
             // holds.
             const uint32_t offset = s.OneOf<uint32_t>({0, 8, 63, 999, 5000});
             const uint32_t size = s.OneOf<uint32_t>({0, 1, 16, 300, 1024});
             // Exactly `size` bytes, so reading one more is caught.
             const std::vector<uint8_t> block(std::max<uint32_t>(size, 1), 0x11);
             const uint8_t* data = s.Percent(12) ? nullptr : block.data();
             // A platform may grant more than was asked for.
             const DWORD extra = s.OneOf<DWORD>({0, 7, 64});
             // Set on all sound buffers the fake holds, as the step cannot tell which one belongs
             // to this sound. The cast skips objects of other types. A buffer that the call below
             // makes itself does not get this step's value.
             for (const auto& object : s.ds.objects)
                 if (auto* buffer = dynamic_cast<fakes::FakeSoundBuffer8*>(object.get())) buffer->extraGrant = extra;
             s.Log("Jorvel_Sound_SetData",
                   {NameOf(sound), std::to_string(offset), RecordName(data, "samples"), std::to_string(size)});
             Jorvel_Sound_SetData(HandleOf(sound), offset, data, size);
         }},
        CallStep("Jorvel_Sound_ResetBuffer", 6, &Sequence::sounds, Jorvel_Sound_ResetBuffer),
        {"Jorvel_Sound_Play", 6, nullptr,
         [](Sequence& s) {
             SoundObject* sound = s.Pick(s.sounds);
             const uint8_t loop = static_cast<uint8_t>(s.Below(2));
             s.Log("Jorvel_Sound_Play", {NameOf(sound), std::to_string(loop)});
             Jorvel_Sound_Play(HandleOf(sound), loop);
         }},
        CallStep("Jorvel_Sound_Stop", 6, &Sequence::sounds, Jorvel_Sound_Stop),
        {"Jorvel_Sound_SetVolume", 6, nullptr,
         [](Sequence& s) {
             SoundObject* sound = s.Pick(s.sounds);
             s.Log("Jorvel_Sound_SetVolume", {NameOf(sound), "-600"});
             const JorvelHResult result = Jorvel_Sound_SetVolume(HandleOf(sound), -600);
             s.Code(result);
             s.ExpectNullHandleResult(HandleOf(sound), result, kFail);
         }},
        {"Jorvel_Sound_SetPan", 6, nullptr,
         [](Sequence& s) {
             SoundObject* sound = s.Pick(s.sounds);
             s.Log("Jorvel_Sound_SetPan", {NameOf(sound), "2500"});
             const JorvelHResult result = Jorvel_Sound_SetPan(HandleOf(sound), 2500);
             s.Code(result);
             s.ExpectNullHandleResult(HandleOf(sound), result, kFail);
         }},
        {"Jorvel_Sound_SetFrequency", 6, nullptr,
         [](Sequence& s) {
             SoundObject* sound = s.Pick(s.sounds);
             const uint32_t frequency = s.OneOf<uint32_t>({0, 22050});
             s.Log("Jorvel_Sound_SetFrequency", {NameOf(sound), std::to_string(frequency)});
             const JorvelHResult result = Jorvel_Sound_SetFrequency(HandleOf(sound), frequency);
             s.Code(result);
             s.ExpectNullHandleResult(HandleOf(sound), result, kFail);
         }},
        {"Jorvel_Sound_SetBufferPosition", 6, nullptr,
         [](Sequence& s) {
             SoundObject* sound = s.Pick(s.sounds);
             // 12 lies inside even the 16-byte buffer, and 4000 is past the end of the largest
             // one.
             const uint32_t position = s.OneOf<uint32_t>({0, 12, 4000});
             s.Log("Jorvel_Sound_SetBufferPosition", {NameOf(sound), std::to_string(position)});
             Jorvel_Sound_SetBufferPosition(HandleOf(sound), position);
         }},
        ValueStep("Jorvel_Sound_GetBufferPosition", 6, &Sequence::sounds, Jorvel_Sound_GetBufferPosition),
        ValueStep("Jorvel_Sound_GetStatus", 6, &Sequence::sounds, Jorvel_Sound_GetStatus),
        // ---- GamepadManager
        NewStep("Jorvel_GamepadManager_New", &Sequence::managers, Jorvel_GamepadManager_New),
        DeleteStep("Jorvel_GamepadManager_Delete", 1, &Sequence::managers, Jorvel_GamepadManager_Delete),
        {"Jorvel_GamepadManager_Initialize", 8, nullptr,
         [](Sequence& s) {
             ManagerObject* manager = s.Pick(s.managers);
             const JorvelModule module = s.Module();
             // The instance is null in one call out of ten, independently of the module.
             const JorvelInstance instance = s.Percent(10) ? nullptr : Instance();
             s.Log("Jorvel_GamepadManager_Initialize",
                   {NameOf(manager), s.ModuleName(module, "dinput8"), instance != nullptr ? "instance" : "null"});
             const JorvelHResult result = Jorvel_GamepadManager_Initialize(HandleOf(manager), module, instance);
             s.Code(result);
             s.ExpectNullHandleResult(HandleOf(manager), result, kFail);
         }},
        ValueStep("Jorvel_GamepadManager_GetDeviceCount", 6, &Sequence::managers,
                  Jorvel_GamepadManager_GetDeviceCount),
        {"Jorvel_GamepadManager_GetDeviceInfo", 6, nullptr,
         [](Sequence& s) {
             ManagerObject* manager = s.Pick(s.managers);
             // Two controllers are attached, so 2 and 3 lie past the end of any list.
             const uint32_t index = s.Below(4);
             JorvelGamepadDeviceInfo info = Untouched<JorvelGamepadDeviceInfo>();
             JorvelGamepadDeviceInfo* given = s.Maybe(info);
             s.Log("Jorvel_GamepadManager_GetDeviceInfo",
                   {NameOf(manager), std::to_string(index), RecordName(given, "info")});
             Jorvel_GamepadManager_GetDeviceInfo(HandleOf(manager), index, given);
             if (manager == nullptr) {
                 EXPECT_TRUE(IsUntouched(info)) << s.calls;
             }
         }},
        // ---- Gamepad
        NewStep("Jorvel_Gamepad_New", &Sequence::gamepads, Jorvel_Gamepad_New),
        DeleteStep("Jorvel_Gamepad_Delete", 2, &Sequence::gamepads, Jorvel_Gamepad_Delete),
        {"Jorvel_Gamepad_Initialize", 8, nullptr,
         [](Sequence& s) {
             GamepadObject* gamepad = s.Pick(s.gamepads);
             ManagerObject* manager = s.Pick(s.managers);
             // The instance GUID as the manager lists it (zero past its
             // count), or one of no attached controller.
             JorvelGamepadDeviceInfo info{};
             if (manager != nullptr && s.Percent(80)) {
                 // Indices 0 and 1 can name the two controllers; 2 is past them and leaves the
                 // zeroed GUID in `info`.
                 const uint32_t index = s.Below(3);
                 s.Log("Jorvel_GamepadManager_GetDeviceInfo", {manager->Name(), std::to_string(index), "&info"});
                 Jorvel_GamepadManager_GetDeviceInfo(manager->handle, index, &info);
             } else {
                 // An identifier that neither controller has, so Initialize gets a well-formed
                 // GUID that matches nothing. It also stands in when there is no manager to ask.
                 info.instanceGuid = {0xDEAD, 1, 2, {3, 4, 5, 6, 7, 8, 9, 10}};
             }
             const JorvelGuid* guid = s.Percent(8) ? nullptr : &info.instanceGuid;
             s.Log("Jorvel_Gamepad_Initialize",
                   {NameOf(gamepad), "window", NameOf(manager), guid == nullptr ? "null" : "&guid"});
             // The manager may be null or not initialized, and the gamepad may have been opened
             // before. Only a null gamepad has one fixed result to check.
             const JorvelHResult result = Jorvel_Gamepad_Initialize(HandleOf(gamepad), Window(), HandleOf(manager), guid);
             s.Code(result);
             s.ExpectNullHandleResult(HandleOf(gamepad), result, kFail);
         }},
        {"Jorvel_Gamepad_GetState", 6, nullptr,
         [](Sequence& s) {
             GamepadObject* gamepad = s.Pick(s.gamepads);
             JorvelGamepadState state = Untouched<JorvelGamepadState>();
             JorvelGamepadState* given = s.Maybe(state);
             s.Log("Jorvel_Gamepad_GetState", {NameOf(gamepad), RecordName(given, "state")});
             // The gamepad may have no device yet, and a scripted Poll or GetDeviceState result
             // may be waiting, so any code is accepted from a live one.
             const JorvelHResult result = Jorvel_Gamepad_GetState(HandleOf(gamepad), given);
             s.Code(result);
             s.ExpectNullHandleResult(HandleOf(gamepad), result, kFail);
             if (gamepad == nullptr) {
                 EXPECT_TRUE(IsUntouched(state)) << s.calls;
             }
         }},
        ValueStep("Jorvel_Gamepad_GetButtonCount", 6, &Sequence::gamepads, Jorvel_Gamepad_GetButtonCount),
    };
    return exports;
}

// Turns each entry of the export list into a string with a comma after it, so the list becomes the
// initializer of kExportNames and cannot drift from it.
#define JORVEL_NAME_OF(name) #name,
const std::vector<std::string> kExportNames = {JORVEL_EXPORT_LIST(JORVEL_NAME_OF)};
#undef JORVEL_NAME_OF

// Compares names and order as a whole, so an export without a step, one listed twice or one out of
// place fails. It runs no step; it only guards the table.
TEST(SequenceSteps, CallEveryExportOnce) {
    std::vector<std::string> names;
    for (const Export& e : Exports()) names.push_back(e.name);
    EXPECT_EQ(names, kExportNames);
}

// The fixed seeds, or those of JORVEL_SEQUENCE_SEEDS ("7" or "100-199").
std::vector<uint32_t> Seeds() {
    // For "7" the parse stops at the end of the text and last equals first. For "100-199" it stops
    // at the dash and the second number is read behind it, which gives 100 seeds, both ends
    // included. A range that runs backwards gives none.
    const char* range = std::getenv("JORVEL_SEQUENCE_SEEDS");
    if (range == nullptr || *range == '\0') return {1, 2, 3, 4, 5};
    char* end = nullptr;
    const unsigned long first = std::strtoul(range, &end, 10);
    const unsigned long last = *end == '-' ? std::strtoul(end + 1, nullptr, 10) : first;
    std::vector<uint32_t> seeds;
    for (unsigned long seed = first; seed <= last; ++seed) seeds.push_back(static_cast<uint32_t>(seed));
    return seeds;
}

int Steps() {
    const char* steps = std::getenv("JORVEL_SEQUENCE_STEPS");
    // atoi gives 0 for text that is not a number, and then the run takes no steps. A run must be
    // long enough to reach each export at least once, because the end of the test checks that.
    return steps != nullptr && *steps != '\0' ? std::atoi(steps) : kDefaultSteps;
}

// The sequence running now, for a sanitizer report.
const Sequence* running = nullptr;

#if defined(__SANITIZE_ADDRESS__)
// The sanitizer runtime calls this as the process dies, after its own report. `running` is null
// outside a sequence, for instance during another test, and then there is nothing to add.
void PrintWhereOnDeath() {
    if (running == nullptr) return;
    std::fprintf(stderr, "\nThe sequence was at %s\n", running->Where().c_str());
}

// AddressSanitizer and UndefinedBehaviorSanitizer are two runtimes, each
// with its own death callback; the one linked by name is the first's.
void SetDeathCallback(void (*callback)()) {
    __sanitizer_set_death_callback(callback);
    // RTLD_NOLOAD gives a handle only if the library is in the process already, so nothing new is
    // loaded when the build has no such runtime. The handle counts as a reference, which dlclose
    // gives back.
    if (void* ubsan = dlopen("libubsan.so.1", RTLD_NOW | RTLD_NOLOAD)) {
        using Setter = void (*)(void (*)());
        if (auto set = reinterpret_cast<Setter>(dlsym(ubsan, "__sanitizer_set_death_callback"))) set(callback);
        dlclose(ubsan);
    }
}
#endif

// The parameter is the seed, so each seed is a test of its own that can be filtered and repeated
// alone.
class Sequences : public ::testing::TestWithParam<uint32_t> {};

// Runs the steps, then deletes all objects and looks at the ledgers and the heap. Each step
// disturbs the platform, picks one export by weight, runs it and checks for faults, so an error is
// reported at the step that made it.
TEST_P(Sequences, LeaveEveryPlatformObjectReleasedOnce) {
    const int steps = Steps();
    Sequence s(GetParam());
    // Set before the first step, so that a sanitizer report from any of them can name its place.
    running = &s;
#if defined(__SANITIZE_ADDRESS__)
    SetDeathCallback(PrintWhereOnDeath);
#endif
    // The loop counts in the sequence's own member, because Where and the log read the step number
    // from there.
    for (s.step = 1; s.step <= steps; ++s.step) {
        SCOPED_TRACE("seed " + std::to_string(s.seed) + ", step " + std::to_string(s.step));
        s.ClearJournals();
        s.Disturb();
        // Read after Disturb, so it covers a failure armed in this step as well as one left over
        // from an earlier step.
        const bool allocationToFail = fakes::NothrowFailurePending();
        int totalWeight = 0;
        // Added up anew at each step, because the weights of the News change with the number of
        // live objects.
        for (const Export& e : Exports()) totalWeight += e.Weight(s);
        int roll = static_cast<int>(s.Below(static_cast<size_t>(totalWeight)));
        for (const Export& e : Exports()) {
            // The first export that takes the roll below 0 is chosen. With weights 8, 1, 8 and a
            // roll of 8, the first leaves 0, the second gives -1 and is run. An export of weight 0
            // cannot be chosen, as it does not change the roll.
            roll -= e.Weight(s);
            if (roll < 0) {
                e.run(s);
                break;
            }
        }
        // Armed before the step and gone after it, so an allocation in this step took it.
        if (allocationToFail && !fakes::NothrowFailurePending()) ++s.failedAllocations;
        EXPECT_THAT(s.Faults(), IsEmpty());
        // Catches a failed expectation inside the step too, not just a fault. The message must be
        // built before EndStep empties the log, and the run stops because later steps would only
        // build on a broken state.
        if (HasFailure()) {
            ADD_FAILURE() << "at " << s.Where();
            break;
        }
        s.EndStep();
    }
    // Withdraws a failure that is still waiting, so it strikes neither the deletions below nor the
    // test that runs next. Scripted platform results stay queued, and the deletions may still meet
    // them.
    fakes::FailNothrowAllocation(-1);
    // After a failed step the objects are still deleted, but the final checks are left out, since
    // they would mostly repeat the same error.
    const bool failedBefore = HasFailure();
    s.ClearJournals();
    const std::string firstFault = s.DeleteAll();
    if (!failedBefore) {
        SCOPED_TRACE("seed " + std::to_string(s.seed) + ", deleting everything");
        // `calls` now holds the deletions in the order they ran, so Where shows that order along
        // with the last steps.
        EXPECT_THAT(s.LedgerProblems(), IsEmpty()) << "first fault in " << firstFault << "\nafter " << s.Where();
#if defined(__SANITIZE_ADDRESS__)
        // All host objects are deleted by now, so a block that nothing points to was lost by a
        // call. `s` is still alive, and what it holds is reachable and does not count.
        EXPECT_EQ(__lsan_do_recoverable_leak_check(), 0) << "the heap holds unreachable blocks (report above)";
#endif
        // A seed that misses an export tests less than it claims. The deletions at the end count
        // as calls too.
        EXPECT_EQ(s.exportsCalled.size(), kExportNames.size());
    }
    // Printed whether or not the run failed, to show how much of it took effect: a low share of
    // used results would mean that the scripted failures hardly reach the library.
    std::printf("seed %u: %d steps, %zu of %zu exports called, %d of %d scripted platform results used, "
                "%d allocations failed, %zu platform objects made\n",
                s.seed, steps, s.exportsCalled.size(), kExportNames.size(), s.ScriptedUsed(), s.scripted,
                s.failedAllocations, s.PlatformObjects());
    // `s` ends with this function, and a later report must not follow a pointer to it.
    running = nullptr;
#if defined(__SANITIZE_ADDRESS__)
    SetDeathCallback(nullptr);
#endif
}

INSTANTIATE_TEST_SUITE_P(Seeds, Sequences, ::testing::ValuesIn(Seeds()),
                         [](const ::testing::TestParamInfo<uint32_t>& seed) {
                             // Names the tests by seed and not by position, so the one for seed 7
                             // ends in "/seed7" whichever range is chosen.
                             return "seed" + std::to_string(seed.param);
                         });

}  // namespace
