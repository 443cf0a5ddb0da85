// The pseudo-terminal of the virtual modem and its link: the master side is
// the modem's, the slave device is reached through a symbolic link at a
// path of the user's choice.
//
// Like a real serial port, the slave is only open while a program has it
// open: the master then sees a hang-up, which tells the modem that nobody
// is there to hear its answers.
#pragma once

#include <string>
#include <sys/types.h>

class PtyLink {
public:
    PtyLink() = default;
    ~PtyLink();
    PtyLink(const PtyLink&) = delete;
    PtyLink& operator=(const PtyLink&) = delete;

    // The group that may use the terminal too: the slave is given to it
    // with mode 0660 when it is opened (and whenever it is renewed), so
    // that a program of another user in that group (dialout, say) can open
    // it. By default the slave keeps the system's owner and mode.
    void ShareWithGroup(gid_t group) { m_group = group; }

    // True while some program has the slave open.
    bool SlaveOpen() const;

    // Opens the pair and creates the link, replacing a link that a modem
    // left behind (never a file or folder); false with a message in error.
    bool Open(const std::string& linkPath, std::string& error);
    // Removes the link (when it still points at our slave) and closes both
    // sides.
    void Close();

    // Called when the last program has closed the slave. A pseudo-terminal
    // keeps the exclusive mode (TIOCEXCL) of a program that was killed
    // before it could clear it, and would refuse every later open. The
    // modem clears it through a descriptor of its own; without the
    // privilege to open a terminal in exclusive mode, it moves to a fresh
    // pseudo-terminal and points the link at it. False with a message in
    // error when neither worked.
    bool ReleaseExclusiveMode(std::string& error);

    int MasterFd() const { return m_master; }
    const std::string& SlaveName() const { return m_slaveName; }

private:
    bool Renew(std::string& error);
    // The master of a new pair, its slave shared with the group; -1 with
    // a message in error.
    int OpenShared(std::string& slaveName, std::string& error) const;

    int m_master = -1;
    std::string m_slaveName;
    std::string m_linkPath;
    bool m_linked = false;
    gid_t m_group = static_cast<gid_t>(-1);
};
