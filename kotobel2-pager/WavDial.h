// The tones of a recording (a WAV file, or any other that libsndfile
// reads) of 8000 Hz mono audio, such as the software modem's page.wav.
#pragma once

#include "Dial.h"

#include <string>
#include <vector>

// The tones heard in the file at path; false with the reason when the file
// cannot be read or is not 8000 Hz mono.
bool ReadWavTones(const std::string& path, std::vector<HeardTone>& tones, std::string& error);
