// Message maps: a static table per window class that binds window messages
// and control notifications to member handlers.
//
// In the class:
//     DECLARE_MESSAGE_MAP()
// In its source file:
//     BEGIN_MESSAGE_MAP(CSendDlg, CDialog)
//         ON_WM_DESTROY()                          // OnDestroy()
//         ON_WM_CLOSE()                            // OnClose()
//         ON_WM_MOVE()                             // OnMove(int x, int y)
//         ON_WM_TIMER()                            // OnTimer(UINT nIDEvent)
//         ON_WM_VSCROLL()                          // OnVScroll(UINT nSBCode, UINT nPos, CScrollBar*)
//         ON_BN_CLICKED(3, OnCodeOnly)             // any void member without arguments
//         ON_EN_CHANGE(1003, OnChangeMessage)
//         ON_CBN_SELCHANGE(1000, OnSelchangeRecipient)
//         ON_LBN_SELCHANGE(1016, OnSelchangeList)
//     END_MESSAGE_MAP()
//
// A message is looked up in the class's own table first, then in its base
// class's, and so on; the dialog class's own table binds IDOK to OnOK and
// IDCANCEL to OnCancel. Entries bind a handler of the class itself or one it
// inherits; the handler is called on the class named in BEGIN_MESSAGE_MAP.
#pragma once

#include "controls/WinMessages.h"

class CWnd;
class CScrollBar;

// What a message carries to its handler.
struct MessageArgs {
    UINT nIDEvent = 0;        // WM_TIMER
    int x = 0;                // WM_MOVE: the new position
    int y = 0;
    UINT nSBCode = 0;         // WM_VSCROLL
    UINT nPos = 0;
    CScrollBar* pScrollBar = nullptr;
};

using MessageHandlerThunk = void (*)(CWnd& window, const MessageArgs& args);

struct MessageMapEntry {
    UINT message;   // WM_xxx; WM_COMMAND for notifications
    UINT code;      // notification code of WM_COMMAND, else 0
    int id;         // control id of WM_COMMAND, else 0
    MessageHandlerThunk thunk; // nullptr ends the table
};

struct MessageMap {
    const MessageMap* (*base)(); // the base class's map, nullptr at the root
    const MessageMapEntry* entries;
};

// Marks a member function as a message handler; it has no other effect.
#define afx_msg

// Declares the class's map; what follows it in the class is protected.
#define DECLARE_MESSAGE_MAP()                                  \
protected:                                                     \
    static const MessageMap* GetThisMessageMap();              \
    const MessageMap* GetMessageMap() const override;

#define BEGIN_MESSAGE_MAP(theClass, baseClass)                             \
    const MessageMap* theClass::GetMessageMap() const                      \
    {                                                                      \
        return GetThisMessageMap();                                        \
    }                                                                      \
    const MessageMap* theClass::GetThisMessageMap()                        \
    {                                                                      \
        using ThisClass = theClass;                                        \
        using TheBaseClass = baseClass;                                    \
        static const MessageMapEntry entries[] = {

#define END_MESSAGE_MAP()                                                  \
            {0, 0, 0, nullptr}};                                           \
        static const MessageMap map{&TheBaseClass::GetThisMessageMap, entries}; \
        return &map;                                                       \
    }

#define ON_MESSAGE_THUNK(message, code, id, call)                          \
    {message, code, id, [](CWnd& w, [[maybe_unused]] const MessageArgs& a) { \
         static_cast<ThisClass&>(w).call;                                  \
     }},

#define ON_WM_DESTROY() ON_MESSAGE_THUNK(WM_DESTROY, 0, 0, OnDestroy())
#define ON_WM_CLOSE() ON_MESSAGE_THUNK(WM_CLOSE, 0, 0, OnClose())
#define ON_WM_MOVE() ON_MESSAGE_THUNK(WM_MOVE, 0, 0, OnMove(a.x, a.y))
#define ON_WM_TIMER() ON_MESSAGE_THUNK(WM_TIMER, 0, 0, OnTimer(a.nIDEvent))
#define ON_WM_VSCROLL() ON_MESSAGE_THUNK(WM_VSCROLL, 0, 0, OnVScroll(a.nSBCode, a.nPos, a.pScrollBar))

#define ON_COMMAND(id, memberFxn) ON_MESSAGE_THUNK(WM_COMMAND, BN_CLICKED, id, memberFxn())
#define ON_BN_CLICKED(id, memberFxn) ON_MESSAGE_THUNK(WM_COMMAND, BN_CLICKED, id, memberFxn())
#define ON_EN_CHANGE(id, memberFxn) ON_MESSAGE_THUNK(WM_COMMAND, EN_CHANGE, id, memberFxn())
#define ON_CBN_SELCHANGE(id, memberFxn) ON_MESSAGE_THUNK(WM_COMMAND, CBN_SELCHANGE, id, memberFxn())
#define ON_LBN_SELCHANGE(id, memberFxn) ON_MESSAGE_THUNK(WM_COMMAND, LBN_SELCHANGE, id, memberFxn())

// Finds the entry for a message (and, for WM_COMMAND, its code and control
// id) in map and the maps of its base classes; nullptr when none binds it.
const MessageMapEntry* FindMessageEntry(const MessageMap* map, UINT message, UINT code, int id);
