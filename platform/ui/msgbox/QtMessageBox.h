// The message box of the running program: a real, ownerless window.
//
// It disables no window and uses no Qt window modality: it is a plain
// top-level dialog shown non-modally, and its own nested loop dispatches
// every event of the program, so the other windows keep taking input and
// their timers keep firing while it is open. It shows the stop or the
// exclamation icon, the caption, the text with its line breaks and the OK
// button only, in the dialog colours and font. Enter, Space, Escape and the
// close button of its frame all close it with IDOK.
#pragma once

#include "MessageBox.h"

class QtMessageBox final : public IMessageBoxService {
public:
    int Show(HWND hWndOwner, LPCSTR lpszText, LPCSTR lpszCaption, UINT nType) override;
};

// Makes the Qt box the service behind MessageBox for the rest of the run.
void InstallQtMessageBox();

// The object name of every open box's window, the property that tells its
// icon (MB_ICONHAND or MB_ICONEXCLAMATION) and the one that numbers the
// boxes in the order they were opened, so that tests can find and inspect a
// box as it is shown.
inline constexpr char kMessageBoxObjectName[] = "MessageBox";
inline constexpr char kMessageBoxIconProperty[] = "messageBoxIcon";
inline constexpr char kMessageBoxSerialProperty[] = "messageBoxSerial";
