// The Outcome page: the outcome the driver decided, the support link,
// the offer to put a settings backup back, and the firmware save.
#include "wizard/fmMain.h"

#include "base/SafeFile.h"
#include "driver/ProgramFiles.h"
#include "driver/MessageText.h"
#include "driver/utNorvoFirmwareUpgrader.h"
#include "log/SupportLog.h"
#include "resources/ProductProfile.h"
#include "wizard/Accessibility.h"
#include "wizard/Anchors.h"
#include "wizard/KeyboardFocus.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTimer>

#include <exception>
#include <optional>

void TfrmMain::ShowOutcome(const TMessage& message, bool ok)
{
    SupportLogLine(lcWizard(), (ok ? QStringLiteral("Outcome: success: ") : QStringLiteral("Outcome: failure: ")) +
                                   EnglishText(message));
    pcSuccessFailure->setCurrentWidget(ok ? tsSuccess : tsFailure);
    lblSuccessFailureMessage->setText(ShownText(message));
    // A failure names the support log, so the user knows what to send.
    const TSupportLog* log = TSupportLog::Current();
    lblSupportLog->setVisible(!ok && log && log->IsOpen());
    if (log)
        lblSupportLog->setText(tr("Details of this run for support:\n") + log->Path());
    ShowPage(tsOutcome);  // also when current already: the panels follow this outcome
    btnNext->setEnabled(false);
    btnCancel->setEnabled(true);
    if (ok)
        btnCancel->setText(tr("&Close"));
    Accessibility::AnnounceOutcome(*lblSuccessFailureMessage);
}

void TfrmMain::tsOutcomeShow()
{
    const bool failure = pcSuccessFailure->currentWidget() == tsFailure;
    pnlSaveFirmware->setVisible(failure);
    const bool offer = !FOfferedBackup.isEmpty() && QFileInfo(FOfferedBackup).isFile();
    const QString file = QDir::toNativeSeparators(FOfferedBackup);
    if (offer && failure)
        lblBackupFile->setText(
            tr("Your router settings from before the upgrade are saved in \"%1\". Click the button to "
               "put them back on the router:")
                .arg(file));
    else if (offer)
        lblBackupFile->setText(tr("Your router settings from before the upgrade are kept in \"%1\". If "
                                  "your router has lost its settings, click the button to put them back:")
                                   .arg(file));
    pnlRestoreBackup->setVisible(offer);
    // A router that may be writing its flash gets nothing until it is done.
    const bool held = FRestoreHeldUntil.isValid() && ProgramFiles::Now() < FRestoreHeldUntil;
    btnRestoreBackup->setEnabled(!held);
    if (offer && held)
        lblBackupFile->setText(lblBackupFile->text() + QLatin1Char(' ') +
                               tr("The router may still be writing the new firmware: the button works from %1 on.")
                                   .arg(FRestoreHeldUntil.toString(QStringLiteral("HH:mm"))));
    ArrangeOutcomePanel();
}

namespace {

// Space between the outcome's text and the support link below it, and
// between the support log's name and what follows it.
constexpr int OutcomeParagraphGap = 8;

}  // namespace

// The Outcome panel's texts that differ in length from run to run and
// language to language, each as tall as its lines. The anchors keep the
// Save Firmware panel at the bottom and the backup's offer right above it;
// the offer's text stands on its button, the support log's name right above
// what is shown below it, and the support link right below the outcome's
// text.
void TfrmMain::ArrangeOutcomePanel()
{
    FAnchors->Apply(pnlRestoreBackup);  // the offer's text takes the panel's width first
    const int offerHeight = lblBackupFile->heightForWidth(lblBackupFile->width());
    const int grow = offerHeight - lblBackupFile->height();
    if (grow != 0) {
        lblBackupFile->resize(lblBackupFile->width(), offerHeight);
        btnRestoreBackup->move(btnRestoreBackup->x(), btnRestoreBackup->y() + grow);
        pnlRestoreBackup->setGeometry(pnlRestoreBackup->geometry().adjusted(0, -grow, 0, 0));
    }

    int below = pnlRestoreBackup->y();
    if (!pnlRestoreBackup->isVisibleTo(pnlSuccessFailure) && pnlSaveFirmware->isVisibleTo(pnlSuccessFailure))
        below = pnlSaveFirmware->y();
    const int logHeight = lblSupportLog->heightForWidth(lblSupportLog->width());
    lblSupportLog->setGeometry(lblSupportLog->x(), below - OutcomeParagraphGap - logHeight, lblSupportLog->width(),
                               logHeight);

    const int textBottom =
        lblSuccessFailureMessage->y() + lblSuccessFailureMessage->heightForWidth(lblSuccessFailureMessage->width());
    Link_Label->move(Link_Label->x(), textBottom + OutcomeParagraphGap);
}

void TfrmMain::HoldBackupRestoreUntil(const QDateTime& until)
{
    FRestoreHeldUntil = until;
    const qint64 ms = ProgramFiles::Now().msecsTo(until);
    if (ms > 0)
        QTimer::singleShot(ms + 1000, this, [this] {
            if (pcCards->currentWidget() == tsOutcome)
                tsOutcomeShow();
        });
    if (pcCards->currentWidget() == tsOutcome)
        tsOutcomeShow();
}

void TfrmMain::Link_LabelClick() { Seams().OpenUrl(QString::fromLatin1(ProductProfile::SupportPageUrl)); }

void TfrmMain::OfferBackup(const QString& file)
{
    FOfferedBackup = file;
    if (pcCards->currentWidget() == tsOutcome)
        tsOutcomeShow();  // the page shown follows the offer
}

void TfrmMain::btnRestoreBackupClick() { FUpgrader->OpenOfferedBackup(); }

// ---------------------------------------------------------------------------
// Firmware save

void TfrmMain::btnSaveFirmwareClick()
{
    const TKeptFocus kept(*pcCards);
    // The user's documents, never the program's own firmware file, which
    // the next upgrade writes over and deletes; then the name chosen last.
    if (SaveDialogFirmware.FileName.isEmpty())
        SaveDialogFirmware.FileName = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation) +
                                      QLatin1Char('/') + QLatin1String(ProductProfile::FirmwareFileName);
    if (!Seams().ExecuteDialog(SaveDialogFirmware))
        return;
    std::optional<TMessage> failure;
    {
        const TBusyCursor busy(FWaiting);
        try {
            SaveFileAtomically(QFile::encodeName(SaveDialogFirmware.FileName).toStdString(),
                               FUpgrader->Firmware().Load().toStdString(), TFileAccess::Usual);
        } catch (const std::exception& error) {
            failure = ErrorText(error);
        }
    }
    if (!failure)
        Seams().ShowMessage(tr("The firmware file has been saved."));
    else
        Seams().ShowMessage(tr("The firmware file could not be saved.\n") + ShownText(*failure));
}
