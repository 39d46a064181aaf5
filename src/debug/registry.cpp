// The table of live objects: serial number to entry, with the class of every
// serial ever given out, so that a handle is told apart as live, deleted,
// of another class or never made. One reader-writer lock guards it: calls
// look up under the shared lock, New and Delete change it under the
// exclusive one.
#include <cstdlib>
#include <new>

#include "debug/debug_layer.h"
#include "graphics/texture.h"

namespace jorvel::debug {
namespace {

SRWLOCK tableLock = SRWLOCK_INIT;

// Open addressing with linear probing on the serial; at most half full.
Entry** slots = nullptr;
std::size_t capacity = 0;
std::size_t live = 0;

// The class of serial s is history[s]; serial 0 is never given.
std::uint8_t* history = nullptr;
std::size_t historyCapacity = 0;
std::uintptr_t nextSerial = 1;
// Serials must fit above the class bits of a pointer-sized handle.
constexpr std::uintptr_t kLastSerial = ~std::uintptr_t{0} >> kClassBits;

DWORD threadSlot = TLS_OUT_OF_INDEXES;

std::size_t Home(std::uintptr_t serial) noexcept {
    return static_cast<std::size_t>(serial) & (capacity - 1);
}

Entry* Find(std::uintptr_t serial) noexcept {
    if (capacity == 0) return nullptr;
    for (std::size_t i = Home(serial);; i = (i + 1) & (capacity - 1)) {
        Entry* entry = slots[i];
        if (entry == nullptr) return nullptr;
        if (entry->serial == serial) return entry;
    }
}

void Place(Entry* entry) noexcept {
    std::size_t i = Home(entry->serial);
    while (slots[i] != nullptr) i = (i + 1) & (capacity - 1);
    slots[i] = entry;
}

bool Grow() noexcept {
    const std::size_t larger = capacity == 0 ? 64 : capacity * 2;
    auto* bigger = static_cast<Entry**>(std::calloc(larger, sizeof(Entry*)));
    if (bigger == nullptr) return false;
    Entry** old = slots;
    const std::size_t oldCapacity = capacity;
    slots = bigger;
    capacity = larger;
    for (std::size_t i = 0; i < oldCapacity; ++i)
        if (old[i] != nullptr) Place(old[i]);
    std::free(old);
    return true;
}

// Takes the entry out and moves the entries after it back, so that no probe
// sequence has a hole.
void Erase(std::uintptr_t serial) noexcept {
    std::size_t hole = Home(serial);
    while (slots[hole]->serial != serial) hole = (hole + 1) & (capacity - 1);
    slots[hole] = nullptr;
    for (std::size_t next = (hole + 1) & (capacity - 1); slots[next] != nullptr; next = (next + 1) & (capacity - 1)) {
        const std::size_t home = Home(slots[next]->serial);
        // The entry stays when its home lies cyclically in (hole, next].
        const bool stays = hole <= next ? (home > hole && home <= next) : (home > hole || home <= next);
        if (stays) continue;
        slots[hole] = slots[next];
        slots[next] = nullptr;
        hole = next;
    }
    --live;
}

// What a handle value is; under either lock.
Lookup Classify(std::uintptr_t handle, Class expected) noexcept {
    Lookup lookup;
    if (handle == 0) return lookup;
    const auto tag = static_cast<std::uint8_t>(handle & ((1u << kClassBits) - 1));
    const std::uintptr_t serial = handle >> kClassBits;
    if (tag == 0 || tag >= kClassCount || serial == 0 || serial >= nextSerial || history[serial] != tag) {
        lookup.found = Found::NotAHandle;
        return lookup;
    }
    lookup.actual = static_cast<Class>(tag);
    lookup.serial = serial;
    if (lookup.actual != expected) {
        lookup.found = Found::WrongClass;
        return lookup;
    }
    lookup.entry = Find(serial);
    lookup.found = lookup.entry != nullptr ? Found::Live : Found::Deleted;
    return lookup;
}

// Marks this thread inside `exported` on a live entry; Busy when another
// call is inside it, Borrowed when a lifecycle call meets a borrower.
void Mark(Lookup& lookup, const Export& exported) noexcept {
    Entry& entry = *lookup.entry;
    const Export* expectedFree = nullptr;
    if (!entry.inside.compare_exchange_strong(expectedFree, &exported)) {
        lookup.found = Found::Busy;
        lookup.other = expectedFree;
        lookup.otherThread = entry.insideThread.load();
        return;
    }
    entry.insideThread.store(GetCurrentThreadId());
    if (exported.lifecycle && entry.borrows.load() > 0) {
        lookup.found = Found::Borrowed;
        lookup.other = entry.borrower.load();
        lookup.otherThread = entry.borrowerThread.load();
        entry.insideThread.store(0);
        entry.inside.store(nullptr);
    }
}

// A rule that forbids Delete in the entry's state: its message ID, or 0.
std::uint32_t DeleteRefusal(const Entry& entry) noexcept {
    if (entry.cls == Class::AudioDevice && entry.sounds.load() > 0) return JORVEL_DEBUG_MESSAGE_DEVICE_HAS_SOUNDS;
    if (entry.cls == Class::Texture && entry.locked.load()) return JORVEL_DEBUG_MESSAGE_LOCKED_TEXTURE_USED;
    return 0;
}

}  // namespace

std::uintptr_t Add(Class cls, void* object, const Export& madeBy, const void* caller, Entry** made) noexcept {
    void* memory = std::malloc(sizeof(Entry));
    if (memory == nullptr) return 0;
    auto* entry = new (memory) Entry();
    entry->cls = cls;
    entry->object = object;
    entry->madeBy = &madeBy;
    entry->madeFrom = caller;

    AcquireSRWLockExclusive(&tableLock);
    bool room = nextSerial <= kLastSerial;
    if (room && nextSerial >= historyCapacity) {
        const std::size_t larger = historyCapacity == 0 ? 256 : historyCapacity * 2;
        auto* bigger = static_cast<std::uint8_t*>(std::realloc(history, larger));
        if (bigger != nullptr) {
            history = bigger;
            historyCapacity = larger;
        } else {
            room = false;
        }
    }
    if (room && (live + 1) * 2 > capacity) room = Grow();
    std::uintptr_t handle = 0;
    if (room) {
        entry->serial = nextSerial++;
        history[entry->serial] = static_cast<std::uint8_t>(cls);
        Place(entry);
        ++live;
        handle = HandleValue(entry->serial, cls);
    }
    ReleaseSRWLockExclusive(&tableLock);
    if (handle == 0) {
        std::free(memory);
        entry = nullptr;
    }
    if (made != nullptr) *made = entry;
    return handle;
}

Lookup Enter(std::uintptr_t handle, Class expected, const Export& exported) noexcept {
    AcquireSRWLockShared(&tableLock);
    Lookup lookup = Classify(handle, expected);
    if (lookup.found == Found::Live) Mark(lookup, exported);
    ReleaseSRWLockShared(&tableLock);
    return lookup;
}

void Leave(Entry& entry) noexcept {
    entry.insideThread.store(0);
    entry.inside.store(nullptr);
}

Lookup Borrow(std::uintptr_t handle, Class expected, const Export& exported) noexcept {
    AcquireSRWLockShared(&tableLock);
    Lookup lookup = Classify(handle, expected);
    if (lookup.found == Found::Live) {
        Entry& entry = *lookup.entry;
        entry.borrows.fetch_add(1);
        entry.borrower.store(&exported);
        entry.borrowerThread.store(GetCurrentThreadId());
        // A lifecycle call on the object from another thread: it may be
        // releasing what this call would hand the platform.
        const Export* inside = entry.inside.load();
        const DWORD thread = entry.insideThread.load();
        if (inside != nullptr && inside->lifecycle && thread != GetCurrentThreadId()) {
            entry.borrows.fetch_sub(1);
            lookup.found = Found::Busy;
            lookup.other = inside;
            lookup.otherThread = thread;
        }
    }
    ReleaseSRWLockShared(&tableLock);
    return lookup;
}

void Return(Entry& entry) noexcept {
    entry.borrows.fetch_sub(1);
}

Lookup Remove(std::uintptr_t handle, Class expected, const Export& exported) noexcept {
    AcquireSRWLockExclusive(&tableLock);
    Lookup lookup = Classify(handle, expected);
    if (lookup.found == Found::Live) Mark(lookup, exported);
    if (lookup.found == Found::Live) {
        const std::uint32_t refusal = DeleteRefusal(*lookup.entry);
        if (refusal != 0) {
            Leave(*lookup.entry);
            lookup.found = Found::Refused;
            lookup.refusal = refusal;
            lookup.sounds = lookup.entry->sounds.load();
        } else {
            Erase(lookup.serial);
            if (lookup.entry->cls == Class::Sound) {
                Entry* device = Find(lookup.entry->deviceSerial.load());
                if (device != nullptr) device->sounds.fetch_sub(1);
            }
        }
    }
    ReleaseSRWLockExclusive(&tableLock);
    return lookup;
}

void Free(Entry* entry) noexcept {
    if (entry == nullptr) return;
    entry->~Entry();
    std::free(entry);
}

Entry* FindDefaultPoolTexture(std::uintptr_t deviceSerial) noexcept {
    Entry* found = nullptr;
    AcquireSRWLockShared(&tableLock);
    for (std::size_t i = 0; i < capacity && found == nullptr; ++i) {
        Entry* entry = slots[i];
        if (entry != nullptr && entry->cls == Class::Texture && entry->deviceSerial.load() == deviceSerial &&
            entry->pool.load() == D3DPOOL_DEFAULT && static_cast<const jorvel::Texture*>(entry->object)->GetTexture() != nullptr)
            found = entry;
    }
    ReleaseSRWLockShared(&tableLock);
    return found;
}

// ---- The live-object report ---------------------------------------------------

namespace {

struct LiveObject {
    std::uintptr_t serial;
    Class cls;
    const Export* madeBy;
    const void* madeFrom;
};

// Copies what the report needs under the lock; null when there is nothing
// live or no memory for the copy.
LiveObject* Snapshot(std::size_t& count) noexcept {
    count = live;
    if (count == 0) return nullptr;
    auto* objects = static_cast<LiveObject*>(std::malloc(count * sizeof(LiveObject)));
    if (objects == nullptr) return nullptr;
    std::size_t n = 0;
    for (std::size_t i = 0; i < capacity && n < count; ++i)
        if (slots[i] != nullptr)
            objects[n++] = LiveObject{slots[i]->serial, slots[i]->cls, slots[i]->madeBy, slots[i]->madeFrom};
    count = n;
    return objects;
}

int BySerial(const void* a, const void* b) {
    const std::uintptr_t x = static_cast<const LiveObject*>(a)->serial;
    const std::uintptr_t y = static_cast<const LiveObject*>(b)->serial;
    return x < y ? -1 : x > y ? 1 : 0;
}

void Send(LiveObject* objects, std::size_t count, const char* exportName, const char* when,
          bool callback) noexcept {
    std::qsort(objects, count, sizeof *objects, BySerial);
    std::size_t byClass[kClassCount] = {};
    for (std::size_t i = 0; i < count; ++i) ++byClass[static_cast<std::size_t>(objects[i].cls)];
    Line summary;
    summary.Head(JORVEL_DEBUG_MESSAGE_LIVE_OBJECTS).Dec(count);
    summary.Add(count == 1 ? " object" : " objects").Add(" still live ").Add(when).Add(":");
    const char* separator = " ";
    for (std::uint8_t c = 1; c < kClassCount; ++c) {
        if (byClass[c] == 0) continue;
        summary.Add(separator).Dec(byClass[c]).Add(" ").Add(ClassName(static_cast<Class>(c)));
        separator = ", ";
    }
    summary.Add("; in the order made:");
    ReportLine(JORVEL_DEBUG_MESSAGE_LIVE_OBJECTS, exportName, summary.Text(), callback);
    for (std::size_t i = 0; i < count; ++i) {
        const LiveObject& object = objects[i];
        Line line;
        line.Head(JORVEL_DEBUG_MESSAGE_LIVE_OBJECT).Object(object.cls, object.serial);
        line.Add(" (handle ").Handle(HandleValue(object.serial, object.cls)).Add(") made by ");
        line.Add(object.madeBy->name).Add(" [from ").Address(object.madeFrom).Add("]");
        ReportLine(JORVEL_DEBUG_MESSAGE_LIVE_OBJECT, object.madeBy->name, line.Text(), callback);
    }
}

// Sends the report from a copy taken under the shared lock; the number of
// live objects. Without `wait` a lock held elsewhere leaves the report out.
std::uint32_t SendLive(const char* exportName, const char* when, bool callback, bool wait) noexcept {
    if (wait)
        AcquireSRWLockShared(&tableLock);
    else if (!TryAcquireSRWLockShared(&tableLock))
        return 0;
    std::size_t count = 0;
    LiveObject* objects = Snapshot(count);
    const std::size_t total = live;
    ReleaseSRWLockShared(&tableLock);
    if (objects != nullptr) Send(objects, count, exportName, when, callback);
    std::free(objects);
    return static_cast<std::uint32_t>(total);
}

}  // namespace

std::uint32_t ReportLive(const char* exportName, const char* when, bool callback) noexcept {
    return SendLive(exportName, when, callback, true);
}

std::uint32_t ReportLiveAtExit() noexcept {
    return SendLive("JorvelApi.dll", "at process exit", false, false);
}

void ReleaseTable() noexcept {
    AcquireSRWLockExclusive(&tableLock);
    for (std::size_t i = 0; i < capacity; ++i) Free(slots[i]);
    std::free(slots);
    std::free(history);
    slots = nullptr;
    history = nullptr;
    capacity = live = historyCapacity = 0;
    nextSerial = 1;
    ReleaseSRWLockExclusive(&tableLock);
}

// ---- The thread's current call -----------------------------------------------

bool InitializeThreadSlot() noexcept {
    threadSlot = TlsAlloc();
    return threadSlot != TLS_OUT_OF_INDEXES;
}

void FreeThreadSlot() noexcept {
    if (threadSlot != TLS_OUT_OF_INDEXES) TlsFree(threadSlot);
    threadSlot = TLS_OUT_OF_INDEXES;
}

void SetCurrent(const Subject* subject) noexcept {
    if (threadSlot != TLS_OUT_OF_INDEXES) TlsSetValue(threadSlot, const_cast<Subject*>(subject));
}

const Subject* Current() noexcept {
    if (threadSlot == TLS_OUT_OF_INDEXES) return nullptr;
    // TlsGetValue keeps the thread's last error only on success paths; the
    // host's own error code must survive the check.
    const DWORD error = GetLastError();
    auto* subject = static_cast<const Subject*>(TlsGetValue(threadSlot));
    SetLastError(error);
    return subject;
}

}  // namespace jorvel::debug
