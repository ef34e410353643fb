/*
 * Builds a QMessageBox for each dialog request. MessageDlg picks a caption from the dialog type
 * and passes the request to MessageDlgWithCaption. That function adds the requested buttons in
 * table order, marks the default and escape buttons, runs the box modally and maps the clicked
 * button back to its modal result. ShowMessage is MessageDlg with mtCustom and a single OK.
 */
#include "Dialogs.h"

#include "Application.h"

#include <QAbstractButton>
#include <QMessageBox>
#include <QPushButton>
#include <utility>
#include <vector>

namespace {

// One row per dialog button: its text (& marks the mnemonic), the modal result it returns, and the
// role Qt uses to lay it out.
struct ButtonInfo {
    TMsgDlgBtn button;
    const char* text;
    TModalResult result;
    QMessageBox::ButtonRole role;
};

constexpr ButtonInfo kButtons[] = {
    {mbYes, "&Yes", mrYes, QMessageBox::YesRole},
    {mbNo, "&No", mrNo, QMessageBox::NoRole},
    {mbOK, "OK", mrOk, QMessageBox::AcceptRole},
    {mbCancel, "Cancel", mrCancel, QMessageBox::RejectRole},
    {mbAbort, "&Abort", mrAbort, QMessageBox::RejectRole},
    {mbRetry, "&Retry", mrRetry, QMessageBox::AcceptRole},
    {mbIgnore, "&Ignore", mrIgnore, QMessageBox::AcceptRole},
    {mbAll, "&All", mrAll, QMessageBox::AcceptRole},
    {mbNoToAll, "N&o to All", mrNoToAll, QMessageBox::NoRole},
    {mbYesToAll, "Yes to &All", mrYesToAll, QMessageBox::YesRole},
    {mbHelp, "&Help", mrNone, QMessageBox::HelpRole},
};

}  // namespace

TModalResult MessageDlg(const QString& message, TMsgDlgType type, TMsgDlgButtons buttons,
                        int /*helpContext*/) {
    // Only the first four kinds index this array; mtCustom takes the application title instead, or
    // an empty caption when Application is null.
    static const char* const captions[] = {"Warning", "Error", "Information", "Confirm"};
    return MessageDlgWithCaption(type == mtCustom ? (Application ? Application->Title() : QString())
                                                  : QString::fromLatin1(captions[type]),
                                 message, type, buttons);
}

TModalResult MessageDlgWithCaption(const QString& caption, const QString& message, TMsgDlgType type,
                                   TMsgDlgButtons buttons) {
    // Indexed by TMsgDlgType; mtCustom, the fifth kind, gets no icon.
    static const QMessageBox::Icon icons[] = {QMessageBox::Warning, QMessageBox::Critical,
                                              QMessageBox::Information, QMessageBox::Question,
                                              QMessageBox::NoIcon};
    QMessageBox box;
    box.setWindowTitle(caption);
    box.setIcon(icons[type]);
    box.setTextFormat(Qt::PlainText);
    box.setText(message);
    box.setWindowModality(Qt::ApplicationModal);

    // For {mbYes, mbNo} the default is Yes and the escape button is No. For {mbAbort, mbIgnore}
    // the choices are mbRetry and mbOK, neither of which is in the set, so no button gets either
    // role.
    const TMsgDlgBtn defaultButton = buttons.Contains(mbOK)    ? mbOK
                                     : buttons.Contains(mbYes) ? mbYes
                                                               : mbRetry;
    const TMsgDlgBtn cancelButton = buttons.Contains(mbCancel) ? mbCancel
                                    : buttons.Contains(mbNo)   ? mbNo
                                                               : mbOK;
    std::vector<std::pair<QAbstractButton*, TModalResult>> results;
    for (const ButtonInfo& info : kButtons) {
        if (!buttons.Contains(info.button)) continue;
        QPushButton* button = box.addButton(QString::fromLatin1(info.text), info.role);
        results.emplace_back(button, info.result);
        if (info.button == defaultButton) {
            // The default button also has the focus, so Enter and Space agree.
            box.setDefaultButton(button);
            button->setFocus();
        }
        if (info.button == cancelButton) box.setEscapeButton(button);
    }
    box.exec();
    // When no added button matches the clicked one (the box was closed another way), the result is
    // mrCancel.
    for (const auto& [button, result] : results)
        if (box.clickedButton() == button) return result;
    return mrCancel;
}

void ShowMessage(const QString& message) {
    MessageDlg(message, mtCustom, {mbOK}, 0);
}
