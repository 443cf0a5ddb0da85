#include "host/CWnd.h"

#include "host/CDialog.h"
#include "controls/DialogControl.h"
#include "host/DialogWindow.h"
#include "controls/SjisText.h"
#include "Sjis.h"
#include "timers/TimerService.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <algorithm>

#include <cstring>

CWnd::~CWnd()
{
    // A timer must never call into an object that is gone.
    TimerService::KillAllTimers(this);
}

const MessageMap* CWnd::GetThisMessageMap()
{
    static const MessageMapEntry entries[] = {{0, 0, 0, nullptr}};
    static const MessageMap map{nullptr, entries};
    return &map;
}

const MessageMap* CWnd::GetMessageMap() const
{
    return GetThisMessageMap();
}

void CWnd::AttachWidget(QWidget* widget, int id, CDialog* owner, DialogControl* control)
{
    m_pWidget = widget;
    m_nID = id;
    m_pOwnerDialog = owner;
    m_pControl = control;
    m_bDestroyed = false;
}

BOOL CWnd::EnableWindow(BOOL bEnable)
{
    if (!HasWindow())
        return FALSE;
    const BOOL wasDisabled = m_pWidget->testAttribute(Qt::WA_ForceDisabled) ? TRUE : FALSE;
    m_pWidget->setEnabled(bEnable != FALSE);
    return wasDisabled;
}

BOOL CWnd::IsWindowEnabled() const
{
    // The window's own state, as with the dialog manager: a control of a
    // disabled dialog still counts as enabled.
    return HasWindow() && !m_pWidget->testAttribute(Qt::WA_ForceDisabled) ? TRUE : FALSE;
}

BOOL CWnd::IsWindowVisible() const
{
    return HasWindow() && m_pWidget->isVisible() ? TRUE : FALSE;
}

CWnd* CWnd::SetFocus()
{
    if (!HasWindow())
        return nullptr;
    CWnd* previous = m_pOwnerDialog ? m_pOwnerDialog->GetFocusControl() : nullptr;
    m_pWidget->setFocus(Qt::OtherFocusReason);
    return previous;
}

BOOL CWnd::ShowWindow(int nCmdShow)
{
    if (!HasWindow())
        return FALSE;
    const BOOL wasVisible = m_pWidget->isVisible() ? TRUE : FALSE;
    switch (nCmdShow) {
    case SW_HIDE:
        m_pWidget->hide();
        break;
    case SW_SHOWMINIMIZED:
    case SW_MINIMIZE:
    case SW_SHOWMINNOACTIVE:
        m_pWidget->showMinimized();
        break;
    case SW_SHOWNOACTIVATE:
    case SW_SHOWNA:
        m_pWidget->show();
        break;
    default:
        m_pWidget->show();
        if (m_pWidget->isWindow())
            ActivateTopLevel(m_pWidget);
        break;
    }
    return wasVisible;
}

void CWnd::UpdateWindow()
{
    if (HasWindow() && m_pWidget->isVisible())
        m_pWidget->repaint();
}

namespace {

// A top-level window is put exactly where it is asked to go while a part
// of its caption bar at least kGrip pixels wide lies on a screen, so that
// the user can still take hold of it there; a window that would be out of
// reach, as with a position stored on a larger screen, is moved onto the
// primary screen.
QPoint OnSomeScreen(const QWidget* window, QPoint pos)
{
    constexpr int kGrip = 40;
    // Before the window is first shown its frame is not known yet, and
    // without a window manager there is none: room is left for a usual
    // one, whose caption bar is kUsualCaption pixels high.
    constexpr int kUsualCaption = 24;
    const QSize kUsualFrame(16, 40);
    QSize size = window->frameGeometry().size();
    int caption = window->geometry().top() - window->frameGeometry().top();
    if (size == window->size())
        size += kUsualFrame;
    if (caption <= 0)
        caption = kUsualCaption;
    const QRect captionBar(pos, QSize(size.width(), caption));
    for (const QScreen* screen : QGuiApplication::screens()) {
        const QRect shown = captionBar.intersected(screen->geometry());
        if (shown.width() >= kGrip && shown.height() > 0)
            return pos;
    }
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (screen == nullptr)
        return pos;
    const QRect area = screen->availableGeometry();
    return {std::clamp(pos.x(), area.left(), std::max(area.left(), area.right() + 1 - size.width())),
            std::clamp(pos.y(), area.top(), std::max(area.top(), area.bottom() + 1 - size.height()))};
}

} // namespace

BOOL CWnd::SetWindowPos(const CWnd*, int x, int y, int, int, UINT nFlags)
{
    if (!HasWindow())
        return FALSE;
    if (nFlags & SWP_NOMOVE)
        return TRUE;
    QPoint pos(x, y);
    if (m_pWidget->isWindow())
        pos = OnSomeScreen(m_pWidget, pos);
    m_pWidget->move(pos);
    AfterProgramMove();
    return TRUE;
}

void CWnd::SetWindowText(LPCSTR lpszString)
{
    if (!HasWindow())
        return;
    const std::string text = lpszString ? lpszString : "";
    if (m_pControl)
        m_pControl->SetText(text);
    else
        m_pWidget->setWindowTitle(FromSjis(text));
}

int CWnd::GetWindowText(LPSTR lpszStringBuf, int nMaxCount) const
{
    if (!lpszStringBuf || nMaxCount <= 0)
        return 0;
    std::string text;
    if (HasWindow())
        text = m_pControl ? m_pControl->Text() : ToSjis(m_pWidget->windowTitle());
    return static_cast<int>(CopySjisPrefix(lpszStringBuf, static_cast<std::size_t>(nMaxCount), text.c_str()));
}

LRESULT CWnd::SendMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (!HasWindow())
        return 0;
    return WindowProc(message, wParam, lParam);
}

LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (m_pControl)
        return m_pControl->Message(message, wParam, lParam);
    switch (message) {
    case WM_COMMAND: {
        // The id is in wParam; the notification code travels in the high
        // word of lParam, or in the high word of wParam when given that way.
        const int id = static_cast<short>(LOWORD(static_cast<LPARAM>(wParam)));
        const UINT code = HIWORD(static_cast<LPARAM>(wParam)) ? HIWORD(static_cast<LPARAM>(wParam)) : HIWORD(lParam);
        DeliverCommand(id, code);
        return 0;
    }
    case WM_CLOSE:
        DeliverMessage(WM_CLOSE, {});
        return 0;
    case WM_TIMER: {
        MessageArgs args;
        args.nIDEvent = wParam;
        DeliverMessage(WM_TIMER, args);
        return 0;
    }
    case WM_MOVE: {
        MessageArgs args;
        args.x = static_cast<short>(LOWORD(lParam));
        args.y = static_cast<short>(HIWORD(lParam));
        DeliverMessage(WM_MOVE, args);
        return 0;
    }
    default:
        return 0;
    }
}

void CWnd::DeliverMessage(UINT message, const MessageArgs& args)
{
    const UINT outer = m_nCurrentMessage;
    m_nCurrentMessage = message;
    if (const MessageMapEntry* entry = FindMessageEntry(GetMessageMap(), message, 0, 0))
        entry->thunk(*this, args);
    else
        DefaultMessage(message);
    m_nCurrentMessage = outer;
}

bool CWnd::DeliverCommand(int id, UINT code)
{
    return OnCommand(static_cast<WPARAM>(static_cast<WORD>(id)), MAKELONG(0, static_cast<int>(code))) != FALSE;
}

BOOL CWnd::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const int id = static_cast<short>(LOWORD(static_cast<LPARAM>(wParam)));
    const UINT code = HIWORD(lParam);
    const MessageMapEntry* entry = FindMessageEntry(GetMessageMap(), WM_COMMAND, code, id);
    if (!entry)
        return FALSE;
    const UINT outer = m_nCurrentMessage;
    m_nCurrentMessage = WM_COMMAND;
    entry->thunk(*this, {});
    m_nCurrentMessage = outer;
    return TRUE;
}

void CWnd::Default()
{
    DefaultMessage(m_nCurrentMessage);
}

void CWnd::DefaultMessage(UINT message)
{
    if (message == WM_CLOSE)
        DestroyWindow();
}

void CWnd::OnDestroy()
{
    Default();
}

void CWnd::OnClose()
{
    Default();
}

void CWnd::OnMove(int, int)
{
    Default();
}

void CWnd::OnTimer(UINT)
{
    Default();
}

void CWnd::OnVScroll(UINT, UINT, CScrollBar*)
{
    Default();
}

BOOL CWnd::DestroyWindow()
{
    if (!HasWindow() || m_bDestroying)
        return FALSE;
    m_bDestroying = true;
    DeliverMessage(WM_DESTROY, {});
    m_bDestroying = false;
    TimerService::KillAllTimers(this);
    m_bDestroyed = true;
    ReleaseWidget();
    return TRUE;
}

void CWnd::ReleaseWidget()
{
    m_pWidget->hide();
    DeleteInMainLoop(m_pWidget.data());
}

UINT CWnd::SetTimer(UINT nIDEvent, UINT nElapse, void*)
{
    if (!HasWindow())
        return 0;
    return TimerService::SetTimer(this, nIDEvent, nElapse, [this](UINT id) { SendMessage(WM_TIMER, id); });
}

BOOL CWnd::KillTimer(UINT nIDEvent)
{
    return TimerService::KillTimer(this, nIDEvent);
}
