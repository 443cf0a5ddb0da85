#include "CommandLine.h"

#include <cctype>
#include <cstring>

namespace {

// The basic commands of the interpreter that take a number, and those
// that take none.
constexpr const char kNumbered[] = "EHILMOQVXZ";
constexpr const char kPlain[] = "ATP";
// The S-registers that the interpreter has.
constexpr int kInterpreterRegisters[] = {0, 3, 4, 5, 6, 7, 8, 10};
constexpr int kMaxRegisterValue = 255;

bool IsDigit(char ch)
{
    return std::isdigit(static_cast<unsigned char>(ch)) != 0;
}

bool Contains(const char* set, char ch)
{
    return ch != '\0' && std::strchr(set, ch) != nullptr;
}

bool InterpreterHasRegister(int reg)
{
    for (int known : kInterpreterRegisters) {
        if (known == reg)
            return true;
    }
    return false;
}

// The number at line[i], at most a few digits; i is moved past all of them.
long ReadNumber(const std::string& line, std::size_t& i)
{
    long value = 0;
    while (i < line.size() && IsDigit(line[i])) {
        if (value <= 9999)
            value = value * 10 + (line[i] - '0');
        ++i;
    }
    return value;
}

class Splitter {
public:
    explicit Splitter(const std::string& line) : m_line(line) {}

    CommandLine Split()
    {
        m_i = 2;
        while (m_i < m_line.size() && Next()) {
        }
        return m_result;
    }

private:
    // Reads one command; false when the split ends there.
    bool Next()
    {
        char ch = m_line[m_i];
        std::size_t start = m_i;
        if (ch == ' ' || ch == ';') {
            ++m_i;
            return true;
        }
        if (ch == 'D') {
            m_result.dial = Command{Command::Other, start, m_line.size() - start};
            return false;
        }
        if (ch == '+')
            return false;
        if (ch == 'S')
            return Register(start);
        if (ch == '&')
            return Ampersand(start);
        if (Contains(kNumbered, ch)) {
            ++m_i;
            ReadNumber(m_line, m_i);
            Add(ch == 'Z' ? Command::Reset : Command::Other, start);
            return true;
        }
        if (Contains(kPlain, ch)) {
            ++m_i;
            Add(ch == 'T' ? Command::ToneMode : ch == 'P' ? Command::PulseMode : Command::Other, start);
            // An answer runs no further command of the line.
            return ch != 'A';
        }
        m_result.unknownAt = start;
        return false;
    }

    bool Ampersand(std::size_t start)
    {
        char letter = start + 1 < m_line.size() ? m_line[start + 1] : '\0';
        m_i = start + 2;
        if (letter == 'C' || letter == 'D') {
            ReadNumber(m_line, m_i);
            Add(Command::Other, start);
            return true;
        }
        if (letter == 'F') {
            // "&F0" names the factory profile, the only one; the
            // interpreter knows "&F" alone.
            std::size_t number = m_i;
            ReadNumber(m_line, m_i);
            if (m_i > number)
                m_result.hidden.emplace_back(number, m_i - number);
            Add(Command::Reset, start);
            return true;
        }
        m_result.unknownAt = start;
        return false;
    }

    bool Register(std::size_t start)
    {
        m_i = start + 1;
        std::size_t digits = m_i;
        long reg = ReadNumber(m_line, m_i);
        bool byInterpreter = m_i > digits && InterpreterHasRegister(static_cast<int>(reg));
        bool byModem = m_i > digits && reg == kToneDurationRegister;
        if (!byInterpreter && !byModem) {
            m_result.unknownAt = start;
            return false;
        }
        char op = m_i < m_line.size() ? m_line[m_i] : '\0';
        Command command{Command::QueryRegister, start, 0, static_cast<int>(reg), 0, byModem};
        if (op == '?') {
            ++m_i;
        } else if (op == '=' && !(m_i + 1 < m_line.size() && m_line[m_i + 1] == '?')) {
            ++m_i;
            long value = ReadNumber(m_line, m_i);
            if (value > kMaxRegisterValue)
                return Refused(start, byModem);
            command.kind = Command::SetRegister;
            command.value = static_cast<int>(value);
        } else if (byInterpreter) {
            // The interpreter answers the range query "=?" and refuses
            // anything else; the split cannot follow either.
            return false;
        } else {
            return Refused(start, byModem);
        }
        command.length = m_i - start;
        m_result.commands.push_back(command);
        if (byModem)
            m_result.hidden.emplace_back(start, command.length);
        return true;
    }

    // A register command with a value that the interpreter refuses ends the
    // split there; one of the modem's own is refused like an unknown one.
    bool Refused(std::size_t start, bool byModem)
    {
        if (byModem)
            m_result.unknownAt = start;
        return false;
    }

    void Add(Command::Kind kind, std::size_t start)
    {
        m_result.commands.push_back(Command{kind, start, m_i - start});
    }

    const std::string& m_line;
    std::size_t m_i = 0;
    CommandLine m_result;
};

} // namespace

CommandLine SplitCommandLine(const std::string& line)
{
    return Splitter(line).Split();
}
