// Building blocks of the recording fake platform: a journal of calls with
// their arguments, scripted results, and a ledger of references that fails a
// test when an object is released twice or never.
#pragma once

#include <cstdint>
#include <cstdio>
#include <deque>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <type_traits>
#include <vector>

#include <gmock/gmock.h>

#include "platform/win32.h"

namespace fakes {

class FakeObject;

// Formats one argument the way the journal shows it: integers in decimal
// (enums by value), null pointers as "null", fake objects by label, other
// pointers in hex.
std::string Arg(std::nullptr_t);
std::string Arg(const char* text);
std::string Arg(const std::string& text);
std::string Arg(float value);
std::string Arg(double value);
std::string Arg(const void* pointer);
std::string Arg(const GUID& guid);

template <class T>
std::enable_if_t<std::is_integral_v<T> || std::is_enum_v<T>, std::string> Arg(T value) {
    if constexpr (std::is_enum_v<T>) {
        return std::to_string(static_cast<long long>(value));
    } else if constexpr (std::is_same_v<T, bool>) {
        return value ? "1" : "0";
    } else if constexpr (std::is_signed_v<T>) {
        return std::to_string(static_cast<long long>(value));
    } else {
        return std::to_string(static_cast<unsigned long long>(value));
    }
}

std::string LabelOf(const FakeObject* object);

// Interface pointers: a fake object by its label.
template <class T>
std::enable_if_t<std::is_polymorphic_v<T>, std::string> Arg(T* object) {
    if (object == nullptr) return "null";
    if (auto* fake = dynamic_cast<const FakeObject*>(object)) return LabelOf(fake);
    return Arg(static_cast<const void*>(object));
}

// Whether argument `position` of the journal line `name` ("label.Method" or
// a bare entry point) is a code the source writes in hex: vertex format,
// creation and buffer flags, usage bits, colours, versions, object types.
bool IsCode(const std::string& name, size_t position);
// A code in hex, "0x142"; 0 stays "0".
std::string Hex(unsigned long long value);

template <class T>
std::string ArgAt(const std::string& name, size_t position, const T& value) {
    if constexpr (std::is_enum_v<T>) {
        if (IsCode(name, position)) return Hex(static_cast<std::make_unsigned_t<std::underlying_type_t<T>>>(value));
    } else if constexpr (std::is_integral_v<T> && !std::is_same_v<T, bool>) {
        if (IsCode(name, position)) return Hex(static_cast<std::make_unsigned_t<T>>(value));
    }
    return Arg(value);
}

// "name(a, b, c)": one journal line. Fakes and tests both build lines with
// it, so a code reads the same on either side.
template <class... Args>
std::string Call(const std::string& name, const Args&... args) {
    std::string line = name + "(";
    size_t position = 0;
    ((line += (position == 0 ? "" : ", ") + ArgAt(name, position, args), ++position), ...);
    return line + ")";
}

class Journal {
public:
    void Add(std::string line) { lines_.push_back(std::move(line)); }
    const std::vector<std::string>& Lines() const { return lines_; }
    void Clear() { lines_.clear(); }
    // The lines that start with `prefix`, for tests that look at one object.
    std::vector<std::string> Matching(const std::string& prefix) const;

private:
    std::vector<std::string> lines_;
};

// Matches a journal against the lines expected, and on a mismatch names the
// first line that differs instead of leaving the reader to compare two lists.
class JournalMatcher {
public:
    using is_gtest_matcher = void;

    explicit JournalMatcher(std::vector<std::string> expected) : expected_(std::move(expected)) {}

    bool MatchAndExplain(const std::vector<std::string>& actual, std::ostream* out) const;
    void DescribeTo(std::ostream* out) const;
    void DescribeNegationTo(std::ostream* out) const;

private:
    std::vector<std::string> expected_;
};

inline JournalMatcher JournalIs(std::vector<std::string> expected) {
    return JournalMatcher(std::move(expected));
}
template <class... Lines>
JournalMatcher JournalIs(const Lines&... lines) {
    return JournalMatcher(std::vector<std::string>{std::string(lines)...});
}

// Results for methods: queued ones are used first, one per call (those for
// "label.Method", then those for "Method" on any object), then the fallback
// set with Always, then the method's own default.
class Script {
public:
    void Queue(const std::string& method, HRESULT result) { queued_[method].push_back(result); }
    // For the next call of `method` ("Lock", or an entry point's name) on
    // whichever object makes it, when the label is not known beforehand.
    void QueueForAny(const std::string& method, HRESULT result) { queuedForAny_[method].push_back(result); }
    // How many results queued with QueueForAny wait for a call of `method`.
    size_t QueuedForAny(const std::string& method) const {
        auto queued = queuedForAny_.find(method);
        return queued != queuedForAny_.end() ? queued->second.size() : 0;
    }
    void Always(const std::string& method, HRESULT result) { always_[method] = result; }
    HRESULT Next(const std::string& method, HRESULT byDefault = S_OK);
    void Clear() {
        queued_.clear();
        queuedForAny_.clear();
        always_.clear();
    }

private:
    std::map<std::string, std::deque<HRESULT>> queued_;
    std::map<std::string, std::deque<HRESULT>> queuedForAny_;
    std::map<std::string, HRESULT> always_;
};

// Every fake platform object is created with one reference, which the library
// owns. Objects are kept alive until the environment ends, so a second
// Release is reported instead of touching freed memory.
class Ledger {
public:
    void Register(FakeObject* object) { objects_.push_back(object); }
    void Fault(std::string problem) { problems_.push_back(std::move(problem)); }
    // The faults seen so far (a second release, ...), without the objects
    // still referenced, so a test can look between two calls.
    const std::vector<std::string>& Faults() const { return problems_; }
    // Objects released more than they were referenced, or still referenced.
    std::vector<std::string> Problems() const;

private:
    std::vector<FakeObject*> objects_;
    std::vector<std::string> problems_;
};

// The environment every fake object reports into.
struct Recorder {
    Journal journal;
    Script script;
    Ledger ledger;
    std::vector<std::unique_ptr<FakeObject>> objects;
    std::map<std::string, int> labelsUsed;

    // Creates an object of a fake class, labelled `base` + a running number
    // ("surface1", "surface2", ...), or `base` alone when `numbered` is false.
    template <class Fake, class... Args>
    Fake* Make(const std::string& base, bool numbered, Args&&... args) {
        const std::string label = numbered ? base + std::to_string(++labelsUsed[base]) : base;
        auto object = std::make_unique<Fake>(*this, label, std::forward<Args>(args)...);
        Fake* raw = object.get();
        objects.push_back(std::move(object));
        ledger.Register(raw);
        return raw;
    }
};

class FakeObject {
public:
    FakeObject(Recorder& recorder, std::string label) : recorder_(recorder), label_(std::move(label)) {}
    virtual ~FakeObject() = default;

    const std::string& Label() const { return label_; }
    int References() const { return references_; }

    ULONG AddReference() { return static_cast<ULONG>(++references_); }
    // Journals the release; a release below zero references is a fault.
    ULONG ReleaseReference();

protected:
    // Journals "label.method(args)" and returns the scripted result.
    template <class... Args>
    HRESULT Record(const char* method, HRESULT byDefault, const Args&... args) {
        const std::string name = label_ + "." + method;
        recorder_.journal.Add(Call(name, args...));
        return recorder_.script.Next(name, byDefault);
    }
    template <class... Args>
    void Note(const char* method, const Args&... args) {
        recorder_.journal.Add(Call(label_ + "." + method, args...));
    }

    Recorder& recorder_;

private:
    std::string label_;
    int references_ = 1;
};

// IUnknown for fakes: AddRef and Release go through the ledger, QueryInterface
// answers E_NOINTERFACE unless a fake overrides it.
template <class Interface>
class FakeCom : public Interface, public FakeObject {
public:
    using FakeObject::FakeObject;

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void** object) override {
        if (object != nullptr) *object = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return AddReference(); }
    ULONG STDMETHODCALLTYPE Release() override { return ReleaseReference(); }
};

}  // namespace fakes
