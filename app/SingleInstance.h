// One running copy of the program per settings file.
//
// Two copies on one settings file would each write back the record they
// loaded, and the one that ends last would undo the other's changes. So the
// first copy locks the folder that holds the file (flock on the folder
// itself: the settings file is replaced by a rename at every save, and a
// lock file would be one more file to leave behind) and holds the lock
// until it ends; the kernel releases it whatever ends the process. Programs
// that only read the file take no lock and are never kept out.
//
// A later start finds the lock taken and asks the first copy, through a
// datagram socket of the abstract namespace named after the folder, to
// bring its window to the front.
#pragma once

#include <string>

class SingleInstance {
public:
    // Tries to become the running copy for the settings file at iniPath.
    explicit SingleInstance(const std::string& iniPath);
    ~SingleInstance();
    SingleInstance(const SingleInstance&) = delete;
    SingleInstance& operator=(const SingleInstance&) = delete;

    // False when another running copy holds the folder. A folder that
    // cannot be opened at all is not refused here: the settings file's own
    // checks report what is wrong with it.
    bool IsFirst() const { return m_first; }

    // For the running copy: a descriptor that becomes readable when a later
    // start asks for the window; -1 when the requests cannot be received.
    int RaiseRequests() const { return m_requests; }
    // Reads every pending request; true when there was at least one.
    bool TakeRaiseRequests();

    // For a later start: asks the running copy to show its window.
    void AskRunningCopyToRaise() const;

private:
    int m_folder = -1;
    int m_requests = -1;
    bool m_first = true;
    std::string m_channel; // the socket's abstract name, without its NUL
};
