// What the audio sink heard: the capture file that the Wine environment's ALSA
// device fills with everything played (raw interleaved signed 16-bit), and the
// measurements the sound tests make on it.
#pragma once

#include <windows.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace capture {

struct Sink {
    std::string path;  // Z:\...
    int rate = 0;
    int channels = 0;
};

// The sink of this run, or an empty path when the environment gives none.
inline Sink FromEnvironment() {
    Sink sink;
    const char* path = std::getenv("JORVEL_AUDIO_CAPTURE");
    const char* rate = std::getenv("JORVEL_AUDIO_CAPTURE_RATE");
    const char* channels = std::getenv("JORVEL_AUDIO_CAPTURE_CHANNELS");
    if (path == nullptr || rate == nullptr || channels == nullptr) return sink;
    sink.path = path;
    sink.rate = std::atoi(rate);
    sink.channels = std::atoi(channels);
    return sink;
}

inline long FileSize(const std::string& path) {
    FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) return -1;
    std::fseek(file, 0, SEEK_END);
    const long size = std::ftell(file);
    std::fclose(file);
    return size;
}

// Two channels of samples in -1..1.
struct Signal {
    int rate = 0;
    std::vector<double> left;
    std::vector<double> right;

    double Seconds(size_t frames) const { return static_cast<double>(frames) / rate; }
};

// The frames written from byte `offset` on; a file that shrank since (the
// device was opened anew) is read from its start.
inline Signal ReadFrom(const Sink& sink, long offset) {
    Signal signal;
    signal.rate = sink.rate;
    FILE* file = std::fopen(sink.path.c_str(), "rb");
    if (file == nullptr) return signal;
    std::fseek(file, 0, SEEK_END);
    const long size = std::ftell(file);
    if (size < offset) offset = 0;
    std::fseek(file, offset, SEEK_SET);
    std::vector<int16_t> samples(static_cast<size_t>(size - offset) / 2);
    samples.resize(std::fread(samples.data(), 2, samples.size(), file));
    std::fclose(file);
    const size_t stride = sink.channels > 0 ? static_cast<size_t>(sink.channels) : 1;
    for (size_t i = 0; i + stride <= samples.size(); i += stride) {
        signal.left.push_back(samples[i] / 32768.0);
        signal.right.push_back(samples[stride > 1 ? i + 1 : i] / 32768.0);
    }
    return signal;
}

// Frames [begin, end) of the capture.
struct Span {
    size_t begin = 0;
    size_t end = 0;
    size_t Length() const { return end > begin ? end - begin : 0; }
};

// From the first to the last 5 ms block whose peak, on either channel, passes
// `threshold`; empty when none does.
inline Span Audible(const Signal& signal, double threshold = 0.01) {
    const size_t block = static_cast<size_t>(signal.rate / 200);
    Span span;
    bool found = false;
    for (size_t start = 0; block != 0 && start + block <= signal.left.size(); start += block) {
        double peak = 0;
        for (size_t i = start; i < start + block; ++i)
            peak = std::fmax(peak, std::fmax(std::fabs(signal.left[i]), std::fabs(signal.right[i])));
        if (peak < threshold) continue;
        if (!found) span.begin = start;
        span.end = start + block;
        found = true;
    }
    return span;
}

// The span without `margin` seconds at each end, where the mixer may ramp.
inline Span Inner(const Signal& signal, Span span, double margin = 0.02) {
    const size_t trim = static_cast<size_t>(margin * signal.rate);
    if (span.Length() <= 2 * trim) return {};
    return {span.begin + trim, span.end - trim};
}

// Frequency in Hz from the rising zero crossings inside `span`, each placed
// between its two samples; 0 when fewer than two are found.
inline double Frequency(const std::vector<double>& samples, Span span, int rate) {
    double first = -1;
    double last = -1;
    int crossings = 0;
    for (size_t i = span.begin + 1; i < span.end; ++i) {
        if (samples[i - 1] < 0 && samples[i] >= 0) {
            const double at = static_cast<double>(i - 1) + samples[i - 1] / (samples[i - 1] - samples[i]);
            if (first < 0) first = at;
            last = at;
            ++crossings;
        }
    }
    if (crossings < 2 || last <= first) return 0;
    return (crossings - 1) * rate / (last - first);
}

inline double Rms(const std::vector<double>& samples, Span span) {
    if (span.Length() == 0) return 0;
    double sum = 0;
    for (size_t i = span.begin; i < span.end; ++i) sum += samples[i] * samples[i];
    return std::sqrt(sum / static_cast<double>(span.Length()));
}

}  // namespace capture
