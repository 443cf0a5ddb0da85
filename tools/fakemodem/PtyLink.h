// The pseudo-terminal of the virtual modem and its link: the master side is
// the modem's, the slave device is reached through a symbolic link at a
// path of the user's choice.
//
// The modem keeps a descriptor of the slave open itself, so that the
// master never sees a hang-up between two opens of the port by the program.
#pragma once

#include <string>

class PtyLink {
public:
    PtyLink() = default;
    ~PtyLink();
    PtyLink(const PtyLink&) = delete;
    PtyLink& operator=(const PtyLink&) = delete;

    // Opens the pair and creates the link; false with a message in error.
    bool Open(const std::string& linkPath, std::string& error);
    // Removes the link (when it still points at our slave) and closes both
    // sides.
    void Close();

    int MasterFd() const { return m_master; }
    const std::string& SlaveName() const { return m_slaveName; }

private:
    int m_master = -1;
    int m_slave = -1;
    std::string m_slaveName;
    std::string m_linkPath;
    bool m_linked = false;
};
