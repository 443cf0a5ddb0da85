// A dialog from a template: modeless with Create, modal with DoModal, its
// controls read and written by id.
//
// The widgets are made from the template in three steps: the template is
// loaded as plain records, one widget per control is created in template
// order (which is the tab order) at its rectangle converted from dialog
// units, and OnInitDialog runs. A modal dialog then runs its own nested
// loop while its owner is disabled; EndDialog only stores the result and
// ends that loop.
//
// CDialog.cpp holds the creation, the modal loop and the window's events;
// CDialogItems.cpp the operations on controls by id.
#pragma once

#include "host/CWnd.h"
#include "templates/DialogTemplate.h"
#include "host/DialogUnits.h"
#include "host/DialogWindow.h"

#include <memory>
#include <optional>
#include <vector>

class DialogKeyboard;

class CDialog : public CWnd, private DialogWindowEvents {
public:
    // A dialog on one of the program's templates; pParentWnd owns it (for
    // a modal dialog, nullptr means the main window).
    explicit CDialog(UINT nIDTemplate, CWnd* pParentWnd = nullptr);
    // A dialog on a template given as data (tests use small ones).
    explicit CDialog(const DialogTemplate& tmpl, CWnd* pParentWnd = nullptr);
    ~CDialog() override;

    // Creates the modeless window: when it returns, the window exists and
    // OnInitDialog has run; a template with WS_VISIBLE is shown. FALSE when
    // the template cannot be loaded or the window was destroyed during its
    // initialisation.
    BOOL Create(UINT nIDTemplate, CWnd* pParentWnd = nullptr);
    BOOL CreateIndirect(const DialogTemplate& tmpl, CWnd* pParentWnd = nullptr);

    // Runs the dialog modally and gives the value passed to EndDialog, or
    // -1 when the dialog cannot be made.
    virtual int DoModal();

    // Ends a modal dialog with nResult once control returns to its loop.
    // A modeless dialog is destroyed.
    void EndDialog(int nResult);

    // Runs when the window and its controls exist, before it is shown.
    // Nonzero puts the focus on the first tab stop; 0 keeps it where the
    // handler put it.
    virtual BOOL OnInitDialog();

    // Controls by id.
    CWnd* GetDlgItem(int nID) const;
    // Enable or disable the control with id nID, or give it the keyboard
    // focus as SetFocus does; nothing when the dialog has no such control.
    void EnableControl(int nID, BOOL bEnable = TRUE);
    void DisableControl(int nID) { EnableControl(nID, FALSE); }
    void FocusControl(int nID);
    // Gives the focus to a control as the keyboard does (an edit has all
    // its text selected).
    void GotoDlgCtrl(CWnd* pWndCtrl);
    // Copies at most nMaxCount - 1 bytes of the text, never half a
    // double-byte character, and terminates; gives the length copied.
    int GetDlgItemText(int nID, LPSTR lpStr, int nMaxCount) const;
    void SetDlgItemText(int nID, LPCSTR lpszString);
    // Reads the text as a number: leading blanks are skipped and digits are
    // read up to the first other character (a '-' first when bSigned). No
    // digits, or a value outside 0..65535 (-32768..32767 when signed),
    // read as 0 with *lpTrans FALSE.
    UINT GetDlgItemInt(int nID, BOOL* lpTrans = nullptr, BOOL bSigned = TRUE) const;
    // Writes the value in decimal, as a 16-bit unsigned (or, with bSigned,
    // signed) number; an edit sends EN_CHANGE.
    void SetDlgItemInt(int nID, UINT nValue, BOOL bSigned = TRUE);
    // Check states; no BN_CLICKED is sent.
    void CheckDlgButton(int nIDButton, UINT nCheck);
    UINT IsDlgButtonChecked(int nIDButton) const;
    // Unchecks every button with an id from first to last and checks
    // nIDCheckButton when it lies in that range.
    void CheckRadioButton(int nIDFirstButton, int nIDLastButton, int nIDCheckButton);
    // The first checked button with an id from first to last, or 0.
    int GetCheckedRadioButton(int nIDFirstButton, int nIDLastButton) const;
    LRESULT SendDlgItemMessage(int nID, UINT message, WPARAM wParam = 0, LPARAM lParam = 0);

    // The control that has the focus in this dialog, or nullptr.
    CWnd* GetFocusControl() const;

    // For the host and for tests: the widget of a control, the template the
    // window was made from and the base units of its font.
    QWidget* GetControlWidget(int nID) const;
    // The controls in template order, those without an id included.
    int GetControlCount() const { return HasWindow() ? static_cast<int>(m_controls.size()) : 0; }
    QWidget* GetControlWidgetAt(int index) const;
    const DialogTemplate& GetTemplate() const { return m_template; }
    DialogBaseUnits GetBaseUnits() const { return m_units; }
    bool IsModalRunning() const { return m_bModalRunning; }

protected:
    virtual void OnOK();
    virtual void OnCancel();

    void DefaultMessage(UINT message) override;
    void AfterProgramMove() override;
    void ReleaseWidget() override;

    UINT m_nIDTemplate = 0;
    CWnd* m_pParentWnd = nullptr;

    DECLARE_MESSAGE_MAP()

private:
    // One control of the window: its widget (owned by the window) and the
    // window object that GetDlgItem gives for it.
    struct ControlSlot {
        DialogControl* control = nullptr;
        std::unique_ptr<CWnd> wnd;
    };

    // What the template's position places.
    enum class Placement { Frame, ClientArea };

    static std::vector<CDialog*>& RunningModals();
    static CWnd* DefaultModalOwner();

    bool LoadTemplate(UINT nIDTemplate);
    void BuildWindow(QWidget* ownerClient, Placement placement);
    void AddControl(const ControlTemplate& tmpl);
    void FinishCreation(bool show);
    void DiscardWindow();

    ControlSlot* FindSlot(int nID) const;
    void OnControlNotify(std::size_t index, UINT message, UINT code);
    void UncheckGroupOf(std::size_t index);
    void ReportMoveIfChanged();

    // DialogWindowEvents
    void OnCloseRequested() override;
    void OnWindowMoved() override;
    bool OnKeyPressed(const QKeyEvent& event, QWidget* focus) override;
    void OnFocusIn(QWidget* widget) override;
    void OnActivatedWhileDisabled() override;

    DialogTemplate m_template;
    bool m_bHaveTemplate = false;
    DialogBaseUnits m_units{8, 16};
    std::vector<std::unique_ptr<ControlSlot>> m_slots;
    std::vector<DialogControl*> m_controls; // the slots' controls, for the keyboard
    std::unique_ptr<DialogKeyboard> m_keyboard;
    QPointer<QWidget> m_pendingWindow;      // a destroyed window not yet deleted
    std::shared_ptr<CDialog*> m_self;       // cleared when the window goes
    std::optional<QPoint> m_lastReportedPos;
    QPointer<QWidget> m_modalOwner;         // the owner's window while DoModal runs

    bool m_bModalRunning = false;
    bool m_bModalDone = false;
    int m_nModalResult = -1;
};
