// The log line, the modem's default: a dial goes nowhere but into the
// modem's log (and the WAV file, when one is given), timed by the modem
// itself. It is the line that every other line builds on, with nothing of
// its own to add.
#pragma once

#include "line/Line.h"

class LogLine : public Line {};
