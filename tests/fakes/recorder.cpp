/*
 * Turns platform calls into text lines, hands out scripted results and checks reference counts.
 * For a fake's method, Record builds the line with Call, which asks IsCode whether an integer or
 * enum is shown in hex, and then passes the same "label.Method" name to Script::Next. A test
 * compares the lines through JournalMatcher. Releases bypass the script and go to the journal and
 * the ledger, whose Problems adds the objects still referenced to the faults already noted.
 */
#include "recorder.h"

#include <cinttypes>
#include <cstring>

namespace fakes {

// Needed as its own overload, since a literal nullptr would fit the text and the void pointer
// versions equally well.
std::string Arg(std::nullptr_t) {
    return "null";
}

// Defined here because the header's Arg template sees FakeObject only as a forward declaration.
std::string LabelOf(const FakeObject* object) {
    return object->Label();
}

std::string Arg(const char* text) {
    return text == nullptr ? "null" : std::string(text);
}

std::string Arg(const std::string& text) {
    return text;
}

std::string Arg(float value) {
    return Arg(static_cast<double>(value));
}

// The stream's default keeps six significant digits: 1.0 reads "1" and 1234567.0 reads
// "1.23457e+06", so values that differ only beyond that give the same line.
std::string Arg(double value) {
    std::ostringstream out;
    out << value;
    return out.str();
}

std::string Arg(const void* pointer) {
    if (pointer == nullptr) return "null";
    char text[32];
    std::snprintf(text, sizeof text, "0x%" PRIxPTR, reinterpret_cast<std::uintptr_t>(pointer));
    return text;
}

std::string Arg(const GUID& guid) {
    char text[48];
    std::snprintf(text, sizeof text, "{%08X-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X}",
                  static_cast<unsigned>(guid.Data1), guid.Data2, guid.Data3, guid.Data4[0], guid.Data4[1],
                  guid.Data4[2], guid.Data4[3], guid.Data4[4], guid.Data4[5], guid.Data4[6], guid.Data4[7]);
    return text;
}

// Positions count from 0, and the table goes by method name alone, so an entry applies to every
// interface with a method of that name. Adding one changes how those lines read.
bool IsCode(const std::string& name, size_t position) {
    struct CodeArgument {
        const char* method;
        size_t position;
    };
    static const CodeArgument kCodes[] = {
        {"SetFVF", 0},             // D3DFVF_ bits
        {"CreateDevice", 3},       // D3DCREATE_ behaviour flags
        {"Clear", 3},              // colour 0xAARRGGBB
        {"CreateTexture", 3},      // D3DUSAGE_ bits
        {"CreateSoundBuffer", 0},  // DSBCAPS_ flags
        {"DirectInput8Create", 1}, // DIRECTINPUT_VERSION
        {"SetProperty", 1},        // DIDFT_ object type
    };
    // "device1.SetProperty" is looked up as "SetProperty"; an entry point without a dot is looked
    // up whole.
    const size_t dot = name.rfind('.');
    const char* method = name.c_str() + (dot == std::string::npos ? 0 : dot + 1);
    for (const CodeArgument& code : kCodes)
        if (code.position == position && std::strcmp(code.method, method) == 0) return true;
    return false;
}

std::string Hex(unsigned long long value) {
    if (value == 0) return "0";
    char text[24];
    std::snprintf(text, sizeof text, "0x%llX", value);
    return text;
}

bool JournalMatcher::MatchAndExplain(const std::vector<std::string>& actual, std::ostream* out) const {
    size_t k = 0;
    while (k < actual.size() && k < expected_.size() && actual[k] == expected_[k]) ++k;
    if (k == actual.size() && k == expected_.size()) return true;
    // The framework may pass no stream when it needs only the verdict.
    if (out == nullptr) return false;
    *out << "the journal has " << actual.size() << " lines; the first difference is line [" << k << "]";
    // Two agreeing lines before it, for where it happens.
    for (size_t before = k >= 2 ? k - 2 : 0; before < k; ++before)
        *out << "\n       [" << before << "] " << actual[before];
    *out << "\n  got  [" << k << "] " << (k < actual.size() ? actual[k] : "(the journal ends here)");
    *out << "\n  want [" << k << "] " << (k < expected_.size() ? expected_[k] : "(no further line)");
    return false;
}

void JournalMatcher::DescribeTo(std::ostream* out) const {
    *out << "is the journal of " << expected_.size() << " lines expected";
}

void JournalMatcher::DescribeNegationTo(std::ostream* out) const {
    *out << "is not the journal of " << expected_.size() << " lines expected";
}

// End the prefix with the dot: "device1" also finds the lines of device10, "device1." does not.
std::vector<std::string> Journal::Matching(const std::string& prefix) const {
    std::vector<std::string> found;
    for (const auto& line : lines_)
        if (line.compare(0, prefix.size(), prefix) == 0) found.push_back(line);
    return found;
}

namespace {

// Takes the first result queued under `key`; false when none waits.
bool TakeQueued(std::map<std::string, std::deque<HRESULT>>& queues, const std::string& key, HRESULT& result) {
    auto queued = queues.find(key);
    // A used-up queue stays in the map, so being empty is tested as well as being absent. `result`
    // is left alone on false.
    if (queued == queues.end() || queued->second.empty()) return false;
    result = queued->second.front();
    queued->second.pop_front();
    return true;
}

}  // namespace

HRESULT Script::Next(const std::string& method, HRESULT byDefault) {
    const size_t dot = method.rfind('.');
    const std::string bare = dot == std::string::npos ? method : method.substr(dot + 1);
    HRESULT result;
    // The second queue is tried only when the first has nothing, so one call uses up one result.
    // With one queued for "device1.Poll" and one for any "Poll", device1 gets its own first and
    // the shared one on its next call.
    if (TakeQueued(queued_, method, result) || TakeQueued(queuedForAny_, bare, result)) return result;
    // Looked up by full name, so a fallback set for "Poll" does not apply to "device1.Poll".
    auto always = always_.find(method);
    return always != always_.end() ? always->second : byDefault;
}

// Changes nothing, so it can be called repeatedly, but it reads the registered objects and so must
// run while the Recorder still holds them.
std::vector<std::string> Ledger::Problems() const {
    std::vector<std::string> problems = problems_;
    for (const FakeObject* object : objects_)
        if (object->References() > 0)
            problems.push_back(object->Label() + " was never released (" + std::to_string(object->References()) +
                               " reference(s) left)");
    return problems;
}

ULONG FakeObject::ReleaseReference() {
    recorder_.journal.Add(label_ + ".Release()");
    // The count stops at 0, so each extra release is reported as a fault. Nothing is deleted here,
    // as the Recorder owns the object.
    if (references_ <= 0) {
        recorder_.ledger.Fault(label_ + " was released again after its last reference");
        return 0;
    }
    return static_cast<ULONG>(--references_);
}

}  // namespace fakes
