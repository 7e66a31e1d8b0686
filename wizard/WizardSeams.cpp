/*
 * Supplies the desktop implementations that the window's seams start out with, built on the
 * toolkit's message boxes, file and input dialogs and a detached opener process. Each box is
 * parented to the active window and titled with the application's display name. A TFileDialog's
 * filter string becomes the toolkit's name filters on each run, and a confirmed name goes back
 * into the TFileDialog, where the next run preselects it.
 */
#include "wizard/WizardSeams.h"

#include "driver/RunLife.h"
#include "net/LogoutInhibitor.h"

#include <QApplication>
#include <QDesktopServices>
#include <QFileDialog>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QUrl>

#include <cstdio>
#include <cstdlib>

// Walks the parts in pairs, description then patterns. "Text (*.txt)|*.txt|All|*.*" gives "Text
// (*.txt)" and "All (*)", and the first description is cut before its parenthesis and rebuilt from
// "*.txt". An unpaired last part has no pattern column, so the loop's bound drops it.
QStringList FileDialogNameFilters(const QString& filter)
{
    QStringList result;
    const QStringList parts = filter.split(QLatin1Char('|'));
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QString description = parts[i];
        // The toolkit reads the patterns from the last parentheses of the
        // description, so they are rebuilt from the pattern column.
        const qsizetype open = description.lastIndexOf(QLatin1Char('('));
        // A parenthesis at the very start (open 0) leaves the description whole, so it never ends
        // up empty. When there is no parenthesis, open is -1 and nothing is cut.
        if (open > 0)
            description = description.left(open).trimmed();
        QStringList patterns = parts[i + 1].split(QLatin1Char(';'), Qt::SkipEmptyParts);
        for (QString& p : patterns)
            if (p.trimmed() == QLatin1String("*.*"))
                p = QStringLiteral("*");
        result << QStringLiteral("%1 (%2)").arg(description, patterns.join(QLatin1Char(' ')));
    }
    return result;
}

bool OpenWithDesktopOpener(const QString& address, const TProcessStarter& start)
{
    // The address is a single argument to a started program, not a shell line, so spaces or quotes
    // in it are neither split nor interpreted.
    return start(QStringLiteral("xdg-open"), {address});
}

namespace {

bool StartDetached(const QString& program, const QStringList& arguments)
{
    return QProcess::startDetached(program, arguments);
}

// Without the desktop's opener the toolkit's own one is the fallback, though
// it may decode escapes in the address.
void OpenInBrowser(const QString& address)
{
    // False when the opener could not be started, for example on a desktop without xdg-open.
    if (!OpenWithDesktopOpener(address, StartDetached))
        QDesktopServices::openUrl(QUrl(address));
}

// Message boxes show their text as it is: it may hold a router's answer or
// a file name, which must never be read as markup (a "<b>" shown bold, an
// "<img>" loaded).
QMessageBox::StandardButton RunPlainBox(QMessageBox::Icon icon, const QString& text,
                                        QMessageBox::StandardButtons buttons,
                                        QMessageBox::StandardButton defaultButton = QMessageBox::NoButton)
{
    QMessageBox box(icon, QApplication::applicationDisplayName(), text, buttons, QApplication::activeWindow());
    box.setTextFormat(Qt::PlainText);
    if (defaultButton != QMessageBox::NoButton)
        box.setDefaultButton(defaultButton);
    box.exec();
    return box.standardButton(box.clickedButton());
}

bool ExecuteDesktopDialog(TFileDialog& dialog)
{
    QFileDialog box(QApplication::activeWindow());
    // Save accepts a name that does not exist yet, while Open accepts only an existing file.
    box.setAcceptMode(dialog.Kind == TFileDialog::TKind::Save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    box.setFileMode(dialog.Kind == TFileDialog::TKind::Save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    box.setNameFilters(FileDialogNameFilters(dialog.Filter));
    if (!dialog.FileName.isEmpty())
        box.selectFile(dialog.FileName);
    // Cancel or an empty selection returns before FileName is touched, so the earlier name stays
    // for the next run.
    if (box.exec() != QDialog::Accepted || box.selectedFiles().isEmpty())
        return false;
    dialog.FileName = box.selectedFiles().constFirst();
    return true;
}

}  // namespace

TWizardSeams::TWizardSeams()
    : ShowMessage([](const QString& text) { RunPlainBox(QMessageBox::Information, text, QMessageBox::Ok); }),
      ShowNotice([](const QString& text) {
          // Heap-allocated and opened without waiting. Nothing holds the box after the lambda
          // returns, so delete-on-close frees it when the user dismisses it.
          auto* box = new QMessageBox(QMessageBox::Information, QApplication::applicationDisplayName(), text,
                                      QMessageBox::Ok, QApplication::activeWindow());
          box->setTextFormat(Qt::PlainText);
          box->setAttribute(Qt::WA_DeleteOnClose);
          box->open();
      }),
      AskYesNo([](const QString& text) {
          return RunPlainBox(QMessageBox::Question, text, QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes) ==
                 QMessageBox::Yes;
      }),
      AskChoice([](const QString& text, const QStringList& buttons) {
          QMessageBox box(QMessageBox::Question, QApplication::applicationDisplayName(), text, QMessageBox::NoButton,
                          QApplication::activeWindow());
          box.setTextFormat(Qt::PlainText);
          QList<QAbstractButton*> added;
          for (qsizetype i = 0; i < buttons.size(); ++i) {
              // The first answer is the default, the last one what Escape gives.
              const QMessageBox::ButtonRole role = i == 0                      ? QMessageBox::AcceptRole
                                                   : i + 1 == buttons.size() ? QMessageBox::RejectRole
                                                                             : QMessageBox::DestructiveRole;
              added.append(box.addButton(buttons[i], role));
          }
          box.exec();
          // A close without one of the added buttons gives -1 and so the last answer. Three
          // answers get the roles accept, destructive and reject, and two get accept and reject.
          // An empty list returns -1.
          const int chosen = static_cast<int>(added.indexOf(box.clickedButton()));
          return chosen >= 0 ? chosen : static_cast<int>(buttons.size()) - 1;
      }),
      AskPassword([](const QString& text) -> std::optional<QString> {
          QInputDialog box(QApplication::activeWindow());
          box.setWindowTitle(QApplication::applicationDisplayName());
          box.setInputMode(QInputDialog::TextInput);
          box.setTextEchoMode(QLineEdit::Password);
          box.setLabelText(text);
          // The prompt's label is the dialog's only one; its text as it is.
          for (QLabel* label : box.findChildren<QLabel*>())
              label->setTextFormat(Qt::PlainText);
          if (box.exec() != QDialog::Accepted)
              return std::nullopt;
          // An accepted empty entry comes back as an empty string, not as nothing.
          return box.textValue();
      }),
      ShowError([](const QString& text) { RunPlainBox(QMessageBox::Critical, text, QMessageBox::Ok); }),
      ExecuteDialog(ExecuteDesktopDialog),
      OpenUrl(OpenInBrowser),
      EndProgramNow(EndProgramAtOnce),
      HoldLogout([]() -> std::shared_ptr<void> {
          // The shared_ptr<void> still destroys the TLogoutInhibitor when its last copy goes,
          // which ends the hold.
          return std::make_shared<TLogoutInhibitor>(TLogoutInhibitor::UpgradeReason());
      }),
      TakeRunLock(TakeUsersRunLock)
{
}
