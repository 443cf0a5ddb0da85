// A WAV file (8000 Hz, 16-bit, mono) of the tones that the virtual modem
// dials, made with spandsp's DTMF generator, and the pauses between them.
// The header is brought up to date after every step of a dial, so the file
// can be played while the modem runs.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

struct dtmf_tx_state_s;

class DtmfWav {
public:
    DtmfWav() = default;
    ~DtmfWav();
    DtmfWav(const DtmfWav&) = delete;
    DtmfWav& operator=(const DtmfWav&) = delete;

    // Gives false (with errno) when the file cannot be created.
    bool Open(const std::string& path);
    bool IsOpen() const { return m_file != nullptr; }

    // Appends the tone of one digit (0 to 9, A to D, "*", "#"), onMs long,
    // and offMs of silence after it.
    void Tone(char digit, int onMs, int offMs);
    // Appends ms milliseconds of silence.
    void Silence(int ms);
    // Writes the sizes into the header.
    void Update();

private:
    void WriteSamples(const std::int16_t* samples, int count);

    std::FILE* m_file = nullptr;
    dtmf_tx_state_s* m_dtmf = nullptr;
    std::uint32_t m_dataBytes = 0;
};
