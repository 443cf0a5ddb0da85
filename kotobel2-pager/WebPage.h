// The web page of the pagers' screens: HTML, its style and its script in
// one, drawn like a pager's liquid-crystal screen. The script fetches the
// pagers and the pages kept, then takes each new page from the event
// stream; the latest message is drawn in a bitmap font (the text drawn
// small, each pixel on or off, then enlarged), the history under it.
#pragma once

#include <string>

// The page of one pager's screen, or of every pager's when number is
// empty.
std::string ScreenPage(const std::string& number);
