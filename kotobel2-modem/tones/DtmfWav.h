// A WAV file (8000 Hz, 16-bit, mono) of what the virtual modem dials: the
// samples of each tone and pause as DtmfTones renders them, the same that
// the sound card plays and a SIP call carries. The header is brought up to
// date after every step of a dial, so the file can be played while the
// modem runs.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

class DtmfWav {
public:
    DtmfWav() = default;
    ~DtmfWav();
    DtmfWav(const DtmfWav&) = delete;
    DtmfWav& operator=(const DtmfWav&) = delete;

    // Gives false (with errno) when the file cannot be created.
    bool Open(const std::string& path);
    bool IsOpen() const { return m_file != nullptr; }

    // Appends the samples.
    void Write(const std::vector<std::int16_t>& samples);
    // Writes the sizes into the header.
    void Update();

private:
    std::FILE* m_file = nullptr;
    std::uint32_t m_dataBytes = 0;
};
