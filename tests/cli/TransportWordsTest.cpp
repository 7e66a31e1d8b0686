// A transport failure ends a command-line run on one last line that says
// what happened on the router and what to do, with the transport's own
// words in it; they are not printed a second time. (The answers to uploads
// are read leniently: a garbled or short one ends no run, so the cut-off
// words are seen at the settings download only.)
#include "resources/ProductProfile.h"
#include "tests/cli/CliRunFixture.h"

#include <QFile>

#include <functional>
#include <ostream>
#include <string>

namespace clitest {
namespace {

using TMode = TCliRequest::TMode;
using testsupport::RouterRequest;
using testsupport::ScriptedReply;

// The backup's name in the run's folder becomes the %1 of the Express cases' expected lines;
// Restore cases replace it with their own file.
const QString kBackup = QString::fromLatin1(ProductProfile::SettingsFileName);

// Garbled and CutShort break the body of an answer that did start; Reset gives no answer at all;
// Refused answers at once with an error status.
enum class TFault { Garbled, CutShort, Reset, Refused };

// Builds the raw bytes the simulated router sends instead of its normal answer to the intercepted
// request.
ScriptedReply Reply(TFault fault)
{
    switch (fault) {
    case TFault::Garbled:
        // The first chunk size is hex 10, so sixteen bytes follow; where the next size is due,
        // "zz" is not hex, so the chunked decoding fails.
        return ScriptedReply{"HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\nConnection: close\r\n\r\n"
                             "10\r\nWRX270CFG-partly\r\nzz\r\nthe rest\r\n0\r\n\r\n"};
    case TFault::CutShort:
        // The header promises 8192 bytes but only 100 follow before the connection closes, so the
        // reader meets the end early.
        return ScriptedReply{"HTTP/1.0 200 OK\r\nContent-Length: 8192\r\nConnection: close\r\n\r\n" +
                             std::string(100, 's')};
    case TFault::Reset:
        // Nothing is sent and the connection is reset instead of closed.
        return ScriptedReply{"", ScriptedReply::Then::Reset};
    case TFault::Refused:
        // Falls through to the shared return below, which answers with status 500 and an empty
        // body.
        break;
    }
    return ScriptedReply{"HTTP/1.0 500 Internal Server Error\r\nContent-Length: 0\r\nConnection: close\r\n\r\n"};
}

struct TransportCase {
    const char* name;
    TMode mode;
    // It is compared with the request's path exactly; any other request gets the simulator's
    // normal answer.
    const char* path;  // the request the router answers with the fault
    TFault fault;
    // Download faults end with CannotRun, as nothing was sent yet; upload and restore faults end
    // with FailedBackupKept.
    int exitCode;
    QString lastLine;  // %1: the settings backup or the file restored
};

// Lets the test framework print a failing parameter by its name rather than as raw bytes.
void PrintTo(const TransportCase& c, std::ostream* os) { *os << c.name; }

class TransportWords : public CliRun, public ::testing::WithParamInterface<TransportCase> {};

TEST_P(TransportWords, SayWhatHappenedAndWhatToDo)
{
    const TransportCase& c = GetParam();
    testsupport::RouterSimConfig config;
    const std::string path = c.path;
    const TFault fault = c.fault;
    // Captures copies of the path and fault. Returning nullopt leaves every other request to the
    // simulator, so the run gets as far as the faulty request.
    config.intercept = [path, fault](const RouterRequest& request) -> std::optional<ScriptedReply> {
        if (request.http.Path() == path)
            return Reply(fault);
        return std::nullopt;
    };
    StartRouter(config);
    TCliRequest request;
    request.Mode = c.mode;
    request.Router = RouterAddress();
    // In Express mode the expected file is the backup the run itself writes.
    QString file = FolderPath(kBackup);
    if (c.mode == TMode::Restore) {
        // A restore needs an existing file; it is filled with OriginalSettings so the run reaches
        // the upload and meets the fault there, not an unreadable file.
        file = FolderPath(QStringLiteral("restore-me.gws"));
        request.RestoreFile = file;
        QFile restore(file);
        ASSERT_TRUE(restore.open(QIODevice::WriteOnly));
        restore.write(OriginalSettings.data(), static_cast<qint64>(OriginalSettings.size()));
    }

    // On failure both captured streams are shown, so the reason for a wrong exit code can be seen.
    EXPECT_EQ(Run(request), c.exitCode) << Out.toStdString() << Err.toStdString();
    // Only lines with a %1 are filled in. In the restore cases every %1 becomes the same path, so
    // a restore line names the file twice.
    const QString expected = c.lastLine.contains(QLatin1String("%1")) ? c.lastLine.arg(file) : c.lastLine;
    EXPECT_EQ(LastLine().toStdString(), expected.toStdString()) << Out.toStdString() << Err.toStdString();
    // Said once: nothing on standard error (neither the line nor the
    // transport's words alone), the line once on standard output.
    EXPECT_EQ(Err.toStdString(), "");
    // Exactly one occurrence: the final line must not also appear earlier in standard output.
    EXPECT_EQ(Out.count(expected), 1) << Out.toStdString();
}

// Upload faults are covered only by Reset and Refused; each case's name, made of letters and
// underscores as test names require, becomes the test's name.
INSTANTIATE_TEST_SUITE_P(
    Cases, TransportWords,
    ::testing::Values(
        TransportCase{"garbled_settings_download", TMode::Express, "/getconfig.cgi", TFault::Garbled,
                      ExitCode::CannotRun,
                      QStringLiteral("The router's settings could not be saved: its answer was cut off (Invalid chunk "
                                     "size.). Nothing on the router was changed; check the cable and run the program "
                                     "again.")},
        TransportCase{"settings_download_cut_short", TMode::Express, "/getconfig.cgi", TFault::CutShort,
                      ExitCode::CannotRun,
                      QStringLiteral("The router's settings could not be saved: its answer was cut off (Connection "
                                     "Closed Gracefully.). Nothing on the router was changed; check the cable and run "
                                     "the program again.")},
        TransportCase{"settings_download_reset", TMode::Express, "/getconfig.cgi", TFault::Reset, ExitCode::CannotRun,
                      QStringLiteral("The router's settings could not be saved: it did not answer in time (Socket "
                                     "Error # 10054 Connection reset by peer.). Nothing on the router was changed; "
                                     "check the cable and that the router is switched on, then run the program "
                                     "again.")},
        TransportCase{"settings_download_refused", TMode::Express, "/getconfig.cgi", TFault::Refused,
                      ExitCode::CannotRun,
                      QStringLiteral("The router's settings could not be saved: the router refused the request "
                                     "(HTTP/1.0 500 Internal Server Error). Nothing on the router was changed; restart "
                                     "the router, then run the program again.")},
        TransportCase{"settings_upload_reset", TMode::Express, "/setconfig.cgi", TFault::Reset,
                      ExitCode::FailedBackupKept,
                      QStringLiteral("The upgrade stopped after the router's settings were saved: it did not answer "
                                     "in time (Socket Error # 10054 Connection reset by peer.). The router may be "
                                     "changed: check the cable and the power, wait until the router has restarted, "
                                     "then put its settings back with --restore %1.")},
        TransportCase{"settings_upload_refused", TMode::Express, "/setconfig.cgi", TFault::Refused,
                      ExitCode::FailedBackupKept,
                      QStringLiteral("The upgrade stopped after the router's settings were saved: the router refused "
                                     "a request (HTTP/1.0 500 Internal Server Error). The router may be changed: wait "
                                     "until it has restarted, then put its settings back with --restore %1.")},
        TransportCase{"restore_reset", TMode::Restore, "/setconfig.cgi", TFault::Reset, ExitCode::FailedBackupKept,
                      QStringLiteral("The settings from \"%1\" may not be restored: the router did not answer in time "
                                     "(Socket Error # 10054 Connection reset by peer.). Check the cable and the "
                                     "power, wait until the router has restarted, then run --restore %1 again.")},
        TransportCase{"restore_refused", TMode::Restore, "/setconfig.cgi", TFault::Refused,
                      ExitCode::FailedBackupKept,
                      QStringLiteral("The settings from \"%1\" may not be restored: the router refused them (HTTP/1.0 "
                                     "500 Internal Server Error). Check that the file is a settings backup of this "
                                     "router, then run --restore %1 again.")}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace clitest
