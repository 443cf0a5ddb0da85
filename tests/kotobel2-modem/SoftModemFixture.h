// The software modem on a real pseudo-terminal, driven through a raw
// descriptor of the test's own.
#pragma once

#include "PtyModem.h"
#include "PollUntil.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <vector>
#include <poll.h>
#include <string>
#include <termios.h>
#include <unistd.h>

// Construction of m_modem comes before SetUp, which only checks that the modem has started. The
// port is not opened here: a test calls OpenPort itself, so it can open and close it several
// times.
class SoftModemTest : public testing::Test {
protected:
    explicit SoftModemTest(PtyModem::Options options = {})
        : m_modem(KOTOBEL2_MODEM_PATH, options)
    {
    }
    void SetUp() override { ASSERT_TRUE(m_modem.Started()); }
    void TearDown() override { ClosePort(); }

    void OpenPort()
    {
        // O_NOCTTY keeps the terminal from becoming the test's controlling terminal; O_NONBLOCK
        // lets PendingInput end when nothing is waiting.
        m_fd = open(m_modem.LinkPath().c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK);
        ASSERT_GE(m_fd, 0);
        struct termios tio {};
        ASSERT_EQ(tcgetattr(m_fd, &tio), 0);
        // Raw mode turns off the terminal's own echo and its "\r" and "\n" translation, so an echo
        // that a test reads is the modem's.
        cfmakeraw(&tio);
        ASSERT_EQ(tcsetattr(m_fd, TCSANOW, &tio), 0);
    }
    void ClosePort()
    {
        if (m_fd >= 0)
            close(m_fd);
        // Makes a second call harmless: TearDown closes again after a test that closed the port
        // itself.
        m_fd = -1;
    }
    void Send(const std::string& bytes)
    {
        // A non-blocking write may take only part of the bytes, which fails here. Input too large
        // for the terminal's buffer needs a loop of its own.
        ASSERT_EQ(write(m_fd, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
    }
    // Reads what has arrived until expected is complete or the time is up.
    std::string ReadAnswer(std::size_t expected, std::chrono::milliseconds limit = std::chrono::seconds(5))
    {
        std::string answer;
        auto deadline = std::chrono::steady_clock::now() + limit;
        while (answer.size() < expected && std::chrono::steady_clock::now() < deadline) {
            struct pollfd pfd {m_fd, POLLIN, 0};
            // Waiting at most 50 ms at a time lets the loop look at the deadline again.
            if (poll(&pfd, 1, 50) == 1 && (pfd.revents & POLLIN)) {
                char buffer[512];
                ssize_t count = read(m_fd, buffer, sizeof(buffer));
                if (count > 0)
                    answer.append(buffer, static_cast<std::size_t>(count));
            }
        }
        // May be shorter than expected after a timeout, or longer, since one read takes up to 512
        // bytes.
        return answer;
    }
    std::string PendingInput()
    {
        std::string pending;
        char buffer[512];
        ssize_t count;
        // With nothing left the read gives -1 at once, so this never waits for an answer still on
        // its way.
        while ((count = read(m_fd, buffer, sizeof(buffer))) > 0)
            pending.append(buffer, static_cast<std::size_t>(count));
        return pending;
    }

    // The kinds of the logged events, in order.
    std::vector<std::string> EventKinds() const
    {
        std::vector<std::string> kinds;
        std::ifstream log(m_modem.LogPath());
        std::string line;
        while (std::getline(log, line)) {
            std::istringstream fields(line);
            std::string ms;
            std::string kind;
            fields >> ms >> kind;
            kinds.push_back(kind);
        }
        return kinds;
    }

    PtyModem m_modem;
    int m_fd = -1;
};

