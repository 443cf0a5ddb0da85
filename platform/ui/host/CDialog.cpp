#include "host/CDialog.h"

#include "host/CWinApp.h"
#include "controls/ControlFactory.h"
#include "host/DialogColors.h"
#include "controls/DialogControl.h"
#include "host/DialogFont.h"
#include "host/DialogGroup.h"
#include "host/DialogKeyboard.h"
#include "templates/DialogResources.h"
#include "controls/SjisText.h"
#include "timers/TimerService.h"

#include <QWindow>

#include <cstdio>

BEGIN_MESSAGE_MAP(CDialog, CWnd)
    ON_COMMAND(IDOK, OnOK)
    ON_COMMAND(IDCANCEL, OnCancel)
END_MESSAGE_MAP()

CDialog::CDialog(UINT nIDTemplate, CWnd* pParentWnd)
    : m_nIDTemplate(nIDTemplate), m_pParentWnd(pParentWnd)
{
}

CDialog::CDialog(const DialogTemplate& tmpl, CWnd* pParentWnd)
    : m_nIDTemplate(static_cast<UINT>(tmpl.id)), m_pParentWnd(pParentWnd), m_template(tmpl), m_bHaveTemplate(true)
{
}

CDialog::~CDialog()
{
    // No handler of a derived class can run any more: the window goes
    // without WM_DESTROY.
    TimerService::KillAllTimers(this);
    DiscardWindow();
    delete m_pendingWindow.data();
}

bool CDialog::LoadTemplate(UINT nIDTemplate)
{
    if (m_bHaveTemplate && (nIDTemplate == 0 || static_cast<int>(nIDTemplate) == m_template.id)) {
        // A template given as data is checked as a loaded one is.
        const std::string problem = ValidateDialogTemplate(m_template);
        if (!problem.empty())
            std::fprintf(stderr, "dialog template %d: %s\n", m_template.id, problem.c_str());
        return problem.empty();
    }
    DialogTemplate loaded;
    std::string error;
    if (!CurrentDialogResources().loadTemplate(static_cast<int>(nIDTemplate), loaded, &error)) {
        std::fprintf(stderr, "dialog template %u: %s\n", nIDTemplate, error.c_str());
        return false;
    }
    m_template = std::move(loaded);
    m_bHaveTemplate = true;
    m_nIDTemplate = nIDTemplate;
    return true;
}

namespace {

Qt::WindowFlags FlagsOf(DWORD style)
{
    Qt::WindowFlags flags = Qt::Window | Qt::CustomizeWindowHint;
    if ((style & WS_CAPTION) == WS_CAPTION) {
        flags |= Qt::WindowTitleHint;
        // Without a system menu the frame has no close box.
        if (style & WS_SYSMENU)
            flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
        if (style & WS_MINIMIZEBOX)
            flags |= Qt::WindowMinimizeButtonHint;
        if (style & WS_MAXIMIZEBOX)
            flags |= Qt::WindowMaximizeButtonHint;
    } else {
        flags |= Qt::FramelessWindowHint;
    }
    return flags;
}

} // namespace

void CDialog::BuildWindow(QWidget* ownerClient, Placement placement)
{
    DiscardWindow();
    delete m_pendingWindow.data();

    auto* window = new DialogWindow;
    window->setWindowFlags(FlagsOf(m_template.style));
    window->setWindowTitle(FromSjis(m_template.caption));
    window->setWindowIcon(ProgramWindowIcon());
    const QFont font = (m_template.style & DS_SETFONT) ? DialogFont(m_template.fontName, m_template.pointSize)
                                                       : DefaultDialogFont();
    window->setFont(font);
    m_units = BaseUnitsOf(font);
    const QRect area = MapDialogRect(m_units, m_template.x, m_template.y, m_template.cx, m_template.cy);
    // The template's size is the client area; the frame comes around it.
    window->setFixedSize(area.size());
    AttachWidget(window, 0, nullptr, nullptr);
    m_self = std::make_shared<CDialog*>(this);
    m_keyboard = std::make_unique<DialogKeyboard>(window, m_controls, [this](int id) { DeliverCommand(id, BN_CLICKED); });

    for (const ControlTemplate& control : m_template.controls)
        AddControl(control);
    ApplyDialogColors(window);

    // The template's position counts from the owner's client area, or from
    // the screen when there is no owner. It places a modal dialog's client
    // area, with the frame around it, and a modeless window's frame, which
    // the window code then moves where it wants it.
    const QPoint origin = ownerClient ? ownerClient->mapToGlobal(QPoint(0, 0)) : QPoint(0, 0);
    if (placement == Placement::ClientArea) {
        // With the native window made first, the frame is known, so the
        // window's position does not seem to change when it is shown.
        window->winId();
        window->setGeometry(QRect(origin + area.topLeft(), area.size()));
    } else {
        window->move(origin + area.topLeft());
    }
    if (ownerClient && ownerClient->windowHandle()) {
        window->winId();
        window->windowHandle()->setTransientParent(ownerClient->windowHandle());
    }
    m_lastReportedPos = window->pos();
    window->SetEvents(this);
}

void CDialog::AddControl(const ControlTemplate& tmpl)
{
    auto* window = static_cast<DialogWindow*>(m_pWidget.data());
    const QRect rect = MapDialogRect(m_units, tmpl.x, tmpl.y, tmpl.cx, tmpl.cy);
    DialogControl* control = CreateDialogControl(tmpl, window, rect);
    auto slot = std::make_unique<ControlSlot>();
    slot->control = control;
    slot->wnd = tmpl.kind == ControlKind::ScrollBar ? std::make_unique<CScrollBar>() : std::make_unique<CWnd>();
    slot->wnd->AttachWidget(control->Widget(), tmpl.id, this, control);
    window->Watch(control->Widget());
    const std::size_t index = m_slots.size();
    // The notifier reaches the dialog only while its window lives.
    std::weak_ptr<CDialog*> self = m_self;
    control->SetNotifier([self, index](UINT message, UINT code) {
        if (std::shared_ptr<CDialog*> dialog = self.lock(); dialog && *dialog)
            (*dialog)->OnControlNotify(index, message, code);
    });
    m_controls.push_back(control);
    m_slots.push_back(std::move(slot));
}

void CDialog::FinishCreation(bool show)
{
    const BOOL focusFirst = OnInitDialog();
    if (!HasWindow())
        return;
    if (focusFirst)
        m_keyboard->FocusFirstTabStop();
    m_keyboard->FocusChanged(m_pWidget->focusWidget());
    // A modal dialog that ended during its initialisation is never shown.
    if (show && !(m_bModalRunning && m_bModalDone)) {
        m_pWidget->show();
        ActivateTopLevel(m_pWidget);
    }
}

BOOL CDialog::Create(UINT nIDTemplate, CWnd* pParentWnd)
{
    if (HasWindow() || !LoadTemplate(nIDTemplate))
        return FALSE;
    m_pParentWnd = pParentWnd;
    BuildWindow(pParentWnd ? pParentWnd->GetWidget() : nullptr, Placement::Frame);
    FinishCreation((m_template.style & WS_VISIBLE) != 0);
    return HasWindow() ? TRUE : FALSE;
}

BOOL CDialog::CreateIndirect(const DialogTemplate& tmpl, CWnd* pParentWnd)
{
    if (HasWindow())
        return FALSE;
    m_template = tmpl;
    m_bHaveTemplate = true;
    m_nIDTemplate = static_cast<UINT>(tmpl.id);
    return Create(0, pParentWnd);
}

std::vector<CDialog*>& CDialog::RunningModals()
{
    static std::vector<CDialog*> running;
    return running;
}

CWnd* CDialog::DefaultModalOwner()
{
    // Without a parent the main window owns a modal dialog; while another
    // modal dialog runs on top of it, that one does, so that it too is
    // disabled and the dialogs stay stacked.
    for (auto it = RunningModals().rbegin(); it != RunningModals().rend(); ++it) {
        if ((*it)->HasWindow())
            return *it;
    }
    return AfxGetMainWnd();
}

int CDialog::DoModal()
{
    if (HasWindow() || m_bModalRunning || !LoadTemplate(m_nIDTemplate))
        return -1;
    CWnd* owner = m_pParentWnd ? m_pParentWnd : DefaultModalOwner();
    QPointer<QWidget> ownerWidget = owner && owner != this && owner->HasWindow() ? owner->GetWidget() : nullptr;

    BuildWindow(ownerWidget, Placement::ClientArea);
    m_modalOwner = ownerWidget;
    m_bModalRunning = true;
    m_bModalDone = false;
    m_nModalResult = -1;

    // The owner is disabled while the dialog runs; its focus is given back
    // afterwards, since disabling takes it away.
    const bool disableOwner = ownerWidget && ownerWidget->isEnabled();
    QPointer<QWidget> ownerFocus = ownerWidget ? ownerWidget->focusWidget() : nullptr;
    if (disableOwner)
        ownerWidget->setEnabled(false);

    RunningModals().push_back(this);
    FinishCreation(true);
    if (HasWindow() && !m_bModalDone)
        RunNestedLoop(m_bModalDone);
    std::erase(RunningModals(), this);

    if (disableOwner && ownerWidget) {
        ownerWidget->setEnabled(true);
        if (ownerFocus)
            ownerFocus->setFocus(Qt::ActiveWindowFocusReason);
        ownerWidget->activateWindow();
    }
    if (HasWindow())
        DestroyWindow();
    m_modalOwner = nullptr;
    m_bModalRunning = false;
    // No handler of the dialog runs any more: its widgets go at once.
    delete m_pendingWindow.data();
    return m_nModalResult;
}

void CDialog::EndDialog(int nResult)
{
    m_nModalResult = nResult;
    if (m_bModalRunning) {
        m_bModalDone = true;
        WakeMessageLoop();
    } else {
        DestroyWindow();
    }
}

BOOL CDialog::OnInitDialog()
{
    return TRUE;
}

void CDialog::OnOK()
{
    EndDialog(IDOK);
}

void CDialog::OnCancel()
{
    EndDialog(IDCANCEL);
}

void CDialog::DefaultMessage(UINT message)
{
    // Closing a dialog means cancelling it.
    if (message == WM_CLOSE)
        DeliverCommand(IDCANCEL, BN_CLICKED);
}

void CDialog::ReleaseWidget()
{
    // A modal loop whose window goes ends with it.
    if (m_bModalRunning) {
        m_bModalDone = true;
        WakeMessageLoop();
    }
    // The widget may be in the middle of delivering the event that led
    // here: it is cut off from this object at once and deleted later.
    *m_self = nullptr;
    auto* window = static_cast<DialogWindow*>(m_pWidget.data());
    window->SetEvents(nullptr);
    window->hide();
    m_pendingWindow = window;
    if (!m_bModalRunning)
        DeleteInMainLoop(window);
}

void CDialog::DiscardWindow()
{
    if (m_self)
        *m_self = nullptr;
    if (HasWindow()) {
        auto* window = static_cast<DialogWindow*>(m_pWidget.data());
        window->SetEvents(nullptr);
        delete window;
    }
    m_keyboard.reset();
    m_controls.clear();
    m_slots.clear();
    m_pWidget = nullptr;
}

void CDialog::UncheckGroupOf(std::size_t index)
{
    const ControlRange group = GroupOf(m_controls, index);
    for (std::size_t i = group.first; i < group.end; ++i) {
        if (i != index && m_controls[i]->Kind() == ControlKind::AutoRadioButton)
            m_controls[i]->Message(BM_SETCHECK, BST_UNCHECKED, 0);
    }
}

void CDialog::OnControlNotify(std::size_t index, UINT message, UINT code)
{
    if (!HasWindow() || index >= m_slots.size())
        return;
    ControlSlot& slot = *m_slots[index];
    if (message == WM_VSCROLL) {
        MessageArgs args;
        args.nSBCode = code;
        args.pScrollBar = static_cast<CScrollBar*>(slot.wnd.get());
        DeliverMessage(WM_VSCROLL, args);
        return;
    }
    if (slot.control->Kind() == ControlKind::AutoRadioButton && code == BN_CLICKED)
        UncheckGroupOf(index);
    DeliverCommand(slot.control->Id(), code);
}

void CDialog::AfterProgramMove()
{
    ReportMoveIfChanged();
}

void CDialog::ReportMoveIfChanged()
{
    if (!HasWindow())
        return;
    const QPoint position = m_pWidget->pos();
    if (m_lastReportedPos && *m_lastReportedPos == position)
        return;
    m_lastReportedPos = position;
    MessageArgs args;
    args.x = position.x();
    args.y = position.y();
    DeliverMessage(WM_MOVE, args);
}

void CDialog::OnCloseRequested()
{
    DeliverMessage(WM_CLOSE, {});
}

void CDialog::OnWindowMoved()
{
    ReportMoveIfChanged();
}

bool CDialog::OnKeyPressed(const QKeyEvent& event, QWidget* focus)
{
    return m_keyboard && m_keyboard->HandleKey(event, focus);
}

void CDialog::OnFocusIn(QWidget* widget)
{
    if (m_keyboard)
        m_keyboard->FocusChanged(widget);
}

void CDialog::OnActivatedWhileDisabled()
{
    // A window that a modal dialog disabled hands the activation on to that
    // dialog, and through it to any modal dialog in front of it, so that
    // the user lands where input is taken. The running dialogs are listed
    // in the order they were opened.
    CDialog* front = nullptr;
    const QWidget* owner = m_pWidget.data();
    for (CDialog* modal : RunningModals()) {
        if (modal->HasWindow() && modal->m_modalOwner == owner) {
            front = modal;
            owner = modal->m_pWidget.data();
        }
    }
    if (front)
        ActivateTopLevel(front->m_pWidget);
}
