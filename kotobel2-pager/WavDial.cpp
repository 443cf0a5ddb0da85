#include "WavDial.h"

#include "DtmfListener.h"

#include <sndfile.h>

#include <cstdint>

namespace {

constexpr int kSampleRate = 8000;
constexpr sf_count_t kBlock = 4000;

} // namespace

bool ReadWavTones(const std::string& path, std::vector<HeardTone>& tones, std::string& error)
{
    SF_INFO info {};
    SNDFILE* file = sf_open(path.c_str(), SFM_READ, &info);
    if (!file) {
        error = path + ": " + sf_strerror(nullptr);
        return false;
    }
    if (info.samplerate != kSampleRate || info.channels != 1) {
        error = path + ": the recording must be 8000 Hz mono, not " + std::to_string(info.samplerate) + " Hz with "
                + std::to_string(info.channels) + " channels";
        sf_close(file);
        return false;
    }
    DtmfListener listener([&tones](const HeardTone& tone) { tones.push_back(tone); });
    std::int16_t samples[kBlock];
    sf_count_t read;
    while ((read = sf_read_short(file, samples, kBlock)) > 0)
        listener.Feed(samples, static_cast<std::size_t>(read));
    listener.Finish();
    bool failed = sf_error(file) != SF_ERR_NO_ERROR;
    if (failed)
        error = path + ": " + sf_strerror(file);
    sf_close(file);
    return !failed;
}
