// The pseudo-terminal of the virtual modem and its link: the master side is
// the modem's, the slave device is reached through a symbolic link at a
// path of the user's choice.
//
// Like a real serial port, the slave is only open while a program has it
// open: the master then sees a hang-up, which tells the modem that nobody
// is there to hear its answers.
#pragma once

#include <string>

class PtyLink {
public:
    PtyLink() = default;
    ~PtyLink();
    PtyLink(const PtyLink&) = delete;
    PtyLink& operator=(const PtyLink&) = delete;

    // True while some program has the slave open.
    bool SlaveOpen() const;

    // Opens the pair and creates the link, replacing a link that a modem
    // left behind (never a file or folder); false with a message in error.
    bool Open(const std::string& linkPath, std::string& error);
    // Removes the link (when it still points at our slave) and closes both
    // sides.
    void Close();

    int MasterFd() const { return m_master; }
    const std::string& SlaveName() const { return m_slaveName; }

private:
    int m_master = -1;
    std::string m_slaveName;
    std::string m_linkPath;
    bool m_linked = false;
};
