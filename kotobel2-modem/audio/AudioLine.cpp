/*
 * Plays a dial's rendered samples through ALSA on a thread of its own. Sound stops and joins the
 * previous player before it starts the next, so two dials do not overlap. The player reports
 * device failures through m_events, having no caller to return them to.
 */
#include "audio/AudioLine.h"

#include "tones/DtmfTones.h"

#include <alsa/asoundlib.h>

namespace {

// The latency that ALSA may keep in its buffer: short, so that a dial
// stopped early goes silent at once, and long enough not to run dry.
constexpr unsigned kLatencyUs = 60000;
constexpr snd_pcm_uframes_t kChunkFrames = 160;

snd_pcm_t* OpenDevice(const std::string& device, std::string& error)
{
    snd_pcm_t* pcm = nullptr;
    int rc = snd_pcm_open(&pcm, device.c_str(), SND_PCM_STREAM_PLAYBACK, 0);
    if (rc >= 0)
        rc = snd_pcm_set_params(pcm, SND_PCM_FORMAT_S16, SND_PCM_ACCESS_RW_INTERLEAVED, 1, kToneSampleRate, 1,
                                kLatencyUs);
    if (rc < 0) {
        error = "sound device " + device + ": " + snd_strerror(rc);
        if (pcm)
            snd_pcm_close(pcm);
        return nullptr;
    }
    return pcm;
}

} // namespace

AudioLine::~AudioLine()
{
    // A std::thread destroyed while still joinable terminates the program, so the player is joined
    // first.
    Silence();
}

bool AudioLine::Check(std::string& error) const
{
    snd_pcm_t* pcm = OpenDevice(m_device, error);
    if (!pcm)
        return false;
    snd_pcm_close(pcm);
    return true;
}

std::string AudioLine::CannotDial(const std::vector<DialPart>& parts) const
{
    for (const DialPart& part : parts) {
        if (part.kind == DialPart::Pulse)
            return "pulse dialling cannot be played through the sound card";
    }
    return {};
}

void AudioLine::Sound(const std::vector<DialStep>& steps)
{
    Silence();
    // Cleared only after the join in Silence; any earlier, the old player could miss its stop and
    // play on.
    m_stop = false;
    m_player = std::thread(&AudioLine::Play, this, RenderSteps(steps));
}

void AudioLine::Silence()
{
    m_stop = true;
    if (m_player.joinable())
        m_player.join();
}

void AudioLine::Play(std::vector<std::int16_t> samples)
{
    std::string error;
    snd_pcm_t* pcm = OpenDevice(m_device, error);
    if (!pcm) {
        m_events.Post(LineEvent::Note, "NOTE", "\"" + error + "\"");
        return;
    }
    std::size_t at = 0;
    while (at < samples.size() && !m_stop) {
        // The last chunk may be shorter: 400 samples go out as 160, 160 and 80.
        snd_pcm_uframes_t count = std::min<snd_pcm_uframes_t>(kChunkFrames, samples.size() - at);
        snd_pcm_sframes_t written = snd_pcm_writei(pcm, samples.data() + at, count);
        if (written < 0 && snd_pcm_recover(pcm, static_cast<int>(written), 1) < 0) {
            m_events.Post(LineEvent::Note, "NOTE",
                          "\"sound device " + m_device + ": " + snd_strerror(static_cast<int>(written)) + "\"");
            break;
        }
        // The device has recovered, but at has not moved, so the same chunk is written again.
        if (written < 0)
            continue;
        at += static_cast<std::size_t>(written);
    }
    // Drop discards what is still buffered, so a stopped dial goes silent; drain waits until the
    // buffer has played out.
    if (m_stop)
        snd_pcm_drop(pcm);
    else
        snd_pcm_drain(pcm);
    snd_pcm_close(pcm);
}
