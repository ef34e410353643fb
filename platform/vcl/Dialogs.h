// The standard message dialogs: modal to the whole application, centred on the screen,
// with the platform's own captions and button texts.
#pragma once

#include <QString>
#include <initializer_list>

enum TMsgDlgType { mtWarning, mtError, mtInformation, mtConfirmation, mtCustom };
enum TMsgDlgBtn {
    mbYes,
    mbNo,
    mbOK,
    mbCancel,
    mbAbort,
    mbRetry,
    mbIgnore,
    mbAll,
    mbNoToAll,
    mbYesToAll,
    mbHelp
};

class TMsgDlgButtons {
public:
    TMsgDlgButtons(std::initializer_list<TMsgDlgBtn> buttons) {
        for (TMsgDlgBtn button : buttons)
            bits_ |= 1u << button;
    }
    bool Contains(TMsgDlgBtn button) const { return bits_ & (1u << button); }

private:
    unsigned bits_ = 0;
};

using TModalResult = int;
constexpr TModalResult mrNone = 0, mrOk = 1, mrCancel = 2, mrAbort = 3, mrRetry = 4, mrIgnore = 5,
                       mrYes = 6, mrNo = 7, mrAll = 8, mrNoToAll = 9, mrYesToAll = 10;

// The message dialog of a kind: caption "Warning", "Error", "Information", "Confirm"
// (mtCustom: the application title), the kind's icon, the buttons in the order above.
// Default button: OK, else Yes; cancel button (Esc): Cancel, else No, else OK. Returns
// the modal result of the button pressed (mrCancel when closed otherwise).
TModalResult MessageDlg(const QString& message, TMsgDlgType type, TMsgDlgButtons buttons,
                        int helpContext);
// The same dialog under a caption of the caller's (the application's error boxes).
TModalResult MessageDlgWithCaption(const QString& caption, const QString& message, TMsgDlgType type,
                                   TMsgDlgButtons buttons);
// The plain message dialog: no icon, one OK, the application title as caption.
void ShowMessage(const QString& message);
