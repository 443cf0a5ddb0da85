// The pager on a sound card: ALSA capture (8000 Hz mono, as the line of a
// software modem on another sound card, or a real modem's line through a
// sound card's input), heard with spandsp's DTMF receiver, until SIGINT or
// SIGTERM. Each dial heard is a page.
#pragma once

#include "Page.h"
#include "PagerBook.h"

#include <functional>
#include <string>

// Listens on device until a stop signal; false with the reason when the
// device cannot be opened or fails.
bool RunAudioPager(const std::string& device, const PagerBook& book, const Pager* fallback,
                   const std::function<void(Page)>& onPage, std::string& error);
