/*
 * Runs the capture loop: blocks read from ALSA go to a DtmfListener, whose tones pass through a
 * callback into a DialStream, which makes the pages and hands them to onPage. It all happens on
 * the calling thread, so a slow onPage holds up the next read. The listener's position is passed
 * on after each block, because the DialStream measures a quiet line by it. The stop flag is the
 * one state kept outside the function; once a signal sets it, nothing here clears it.
 */
#include "AudioPager.h"

#include "DialStream.h"
#include "DtmfListener.h"

#include <alsa/asoundlib.h>

#include <csignal>
#include <cstdint>

namespace {

constexpr unsigned kSampleRate = 8000;
constexpr unsigned kLatencyUs = 100000;
// 160 frames are 20 ms at 8000 Hz, so quiet and the stop flag are looked at about 50 times a
// second.
constexpr snd_pcm_uframes_t kChunk = 160;

volatile std::sig_atomic_t g_stop = 0;

void OnStop(int)
{
    g_stop = 1;
}

// The stop signals interrupt a read (no SA_RESTART), so that the loop sees
// the flag at once.
void CatchStopSignals()
{
    struct sigaction action {};
    action.sa_handler = OnStop;
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
}

} // namespace

bool RunAudioPager(const std::string& device, const PagerBook& book, const Pager* fallback,
                   const std::function<void(Page)>& onPage, std::string& error)
{
    snd_pcm_t* pcm = nullptr;
    int rc = snd_pcm_open(&pcm, device.c_str(), SND_PCM_STREAM_CAPTURE, 0);
    // The 1 after the rate lets alsa-lib resample, so a card without a native 8000 Hz rate can
    // serve too.
    if (rc == 0)
        rc = snd_pcm_set_params(pcm, SND_PCM_FORMAT_S16, SND_PCM_ACCESS_RW_INTERLEAVED, 1, kSampleRate, 1,
                                kLatencyUs);
    if (rc < 0) {
        error = "cannot record from " + device + " at 8000 Hz mono: " + snd_strerror(rc);
        if (pcm)
            snd_pcm_close(pcm);
        return false;
    }
    CatchStopSignals();
    DialStream dials(book, fallback, onPage);
    DtmfListener listener([&dials](const HeardTone& tone) { dials.OnTone(tone); });
    std::int16_t samples[kChunk];
    bool ok = true;
    while (!g_stop) {
        snd_pcm_sframes_t got = snd_pcm_readi(pcm, samples, kChunk);
        if (got == -EINTR)
            continue;
        if (got < 0) {
            // An overrun loses audio, which the receiver hears as silence.
            if (snd_pcm_recover(pcm, static_cast<int>(got), 1) == 0)
                continue;
            error = std::string("recording from ") + device + " failed: " + snd_strerror(static_cast<int>(got));
            ok = false;
            break;
        }
        listener.Feed(samples, static_cast<std::size_t>(got));
        dials.OnPosition(listener.Position());
    }
    // The listener goes first: a tone still sounding reaches dials only here, and must be there
    // before dials sends what is left.
    listener.Finish();
    dials.Finish();
    snd_pcm_close(pcm);
    return ok;
}
