// Counts the files that the profile writer replaces while it lives, through
// the atomic write's step hook.
#pragma once

#include "AtomicFile.h"

class WriteCounter {
public:
    WriteCounter() : m_previous(SetAtomicWriteFault(Count)) { Writes() = 0; }
    ~WriteCounter() { SetAtomicWriteFault(m_previous); }
    WriteCounter(const WriteCounter&) = delete;
    WriteCounter& operator=(const WriteCounter&) = delete;

    static int& Writes()
    {
        static int writes = 0;
        return writes;
    }

private:
    static bool Count(AtomicWriteStep step)
    {
        if (step == AtomicWriteStep::Create)
            ++Writes();
        return false;
    }

    AtomicWriteFault m_previous;
};
