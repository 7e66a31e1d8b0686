// Follows the router's settings across many runs of the program: random
// sequences of express upgrades (driver and command line), Save Settings,
// restores, Check Firmware, program starts, kills at a random request and a
// second router, against simulated routers that misbehave in the ways real
// ones do. The truth is the routers' own record, not the program's:
//
//  - every settings export a router served, and the settings a router held
//    when it took a firmware image, are either held by that router now or on
//    disk, byte for byte, in one of the program's or the user's folders;
//  - no file the user had (or saved) changes or goes;
//  - a router that took an image and never answered (it may be writing its
//    flash) gets no request for 10 minutes of its clock;
//  - a run that reports success left the router on the new firmware with the
//    settings it had before; a restore reported done left the router up with
//    the file's bytes.
//
// Each step runs in a child process of its own, as a program start would:
// the program's statics and cached records begin from what is on disk. The
// simulated routers live in this (parent) process on their own threads, so
// they keep running when a child is killed. The child's waits travel to the
// parent, which moves the routers' clocks; nothing waits for real time
// except the firmware answer, scaled down to a fraction of a second.
//
// NORVO_MODEL_SEED picks the seed (default fixed), NORVO_MODEL_SEQUENCES how
// many sequences run (default a few hundred; 10000 for a long run).
#include "app/Leftovers.h"
#include "cli/CommandLineRun.h"
#include "cli/ExitCodes.h"
#include "cli/inputs/PasswordSource.h"
#include "driver/ProgramFiles.h"
#include "driver/utWrx310.h"
#include "net/IPFunctions.h"
#include "resources/FirmwareSource.h"
#include "resources/ProductProfile.h"
#include "tests/driver/FakeUpgraderView.h"
#include "tests/support/SimulatedRouterDriver.h"
#include "tools/router-sim/lib/RouterSim.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDateTime>
#include <QFile>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using testsupport::RouterRequest;
using testsupport::RouterSim;
using testsupport::RouterSimConfig;
using testsupport::ScriptedReply;

constexpr std::int64_t kFlashHoldMs = 10 * 60 * 1000;

// --- what a sequence is made of ---

enum class Behaviour {
    Normal,
    EmptyPassword,
    RestoreIgnored,
    NeverBack,
    FirmwareNeverAnswers,
    HtmlSettingsPage,
    ClosedOnReboot,
    GarbledSettings,
    Count
};

const char* Name(Behaviour b)
{
    static const char* const names[] = {"normal",           "empty admin password",   "restore ignored",
                                        "never back after restart", "firmware answer never comes",
                                        "HTML settings page", "connection closed on /reboot.cgi",
                                        "garbled settings download"};
    return names[static_cast<int>(b)];
}

enum class StepKind { DriverExpress, CliExpress, SaveSettings, PageRestore, CliRestore, CheckFirmware, ProgramStart, Switch };

struct Step {
    StepKind kind = StepKind::DriverExpress;
    std::int64_t gapMs = 0;  // time that passes before it
    bool newBackup = false;  // command-line express: --new-backup
    int fileChoice = 0;      // restores: which file on disk
    bool confirm = false;    // program start: the answer to the offer
    bool restoreOffered = false;  // program start: then restores the offered file on its page
    int killAt = 0;          // > 0: the run is killed when its router receives this request
};

struct Sequence {
    std::vector<Behaviour> routers;  // one or two
    std::vector<Step> steps;
};

std::string Describe(const Step& s)
{
    static const char* const names[] = {"express upgrade (driver)", "express upgrade (command line)",
                                        "Save Settings page", "restore on the page", "restore --restore FILE",
                                        "Check Firmware", "program start", "switch router"};
    std::ostringstream out;
    out << names[static_cast<int>(s.kind)];
    if (s.kind == StepKind::CliExpress && s.newBackup)
        out << " --new-backup";
    if (s.kind == StepKind::PageRestore || s.kind == StepKind::CliRestore)
        out << " of file choice " << s.fileChoice;
    if (s.kind == StepKind::ProgramStart)
        out << (s.confirm ? ", offer accepted" : ", offer declined") << (s.restoreOffered ? ", then restored" : "");
    if (s.killAt > 0)
        out << ", killed at request " << s.killAt;
    if (s.gapMs > 0)
        out << " (after " << s.gapMs / 1000 << " s)";
    return out.str();
}

Sequence RandomSequence(std::mt19937_64& random)
{
    auto pick = [&](int n) { return static_cast<int>(random() % static_cast<std::uint64_t>(n)); };
    Sequence seq;
    seq.routers.push_back(static_cast<Behaviour>(pick(static_cast<int>(Behaviour::Count))));
    if (pick(3) == 0)
        seq.routers.push_back(static_cast<Behaviour>(pick(static_cast<int>(Behaviour::Count))));
    const int steps = 2 + pick(7);
    const std::int64_t gaps[] = {0, 0, 30 * 1000, 5 * 60 * 1000, 11 * 60 * 1000, 2 * 3600 * 1000};
    for (int i = 0; i < steps; ++i) {
        Step s;
        const int kinds = seq.routers.size() > 1 ? 8 : 7;
        // Express runs twice as often: they are where the backups come from.
        const int k = pick(kinds + 2);
        s.kind = k >= kinds ? (k == kinds ? StepKind::DriverExpress : StepKind::CliExpress) : static_cast<StepKind>(k);
        s.gapMs = gaps[pick(6)];
        s.newBackup = pick(2) == 0;
        s.fileChoice = pick(1000);
        s.confirm = pick(2) == 0;
        s.restoreOffered = pick(2) == 0;
        if (s.kind != StepKind::Switch && pick(4) == 0)
            s.killAt = 1 + pick(12);
        seq.steps.push_back(s);
    }
    return seq;
}

// --- the child's side: waits go to the parent, which moves the clocks ---

int g_channel = -1;        // the child's end of the socket pair
std::int64_t g_nowMs = 0;  // the model clock as the child knows it
std::int64_t g_epochMs = 0;

void WriteAll(int fd, const void* data, std::size_t size)
{
    const char* p = static_cast<const char*>(data);
    while (size > 0) {
        const ssize_t n = ::write(fd, p, size);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            _exit(120);
        p += n;
        size -= static_cast<std::size_t>(n);
    }
}

bool ReadAll(int fd, void* data, std::size_t size)
{
    char* p = static_cast<char*>(data);
    while (size > 0) {
        const ssize_t n = ::read(fd, p, size);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        p += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

struct Message {
    char type;  // 'W': wait this many ms (answered with one byte), 'T': text of this length follows
    std::int64_t value;
};

void ChildWait(int ms)
{
    const Message m{'W', ms};
    WriteAll(g_channel, &m, sizeof m);
    char ack;
    if (!ReadAll(g_channel, &ack, 1))
        _exit(121);
    g_nowMs += ms;
}

void ChildSay(const std::string& text)
{
    const Message m{'T', static_cast<std::int64_t>(text.size())};
    WriteAll(g_channel, &m, sizeof m);
    WriteAll(g_channel, text.data(), text.size());
}

QDateTime ModelTime() { return QDateTime::fromMSecsSinceEpoch(g_epochMs + g_nowMs, Qt::UTC); }

class TListedAdapters : public IAdapterQuery {
public:
    std::uint32_t Query(TAdapterList& adapters, int& systemError) override
    {
        systemError = 0;
        adapters = {{IfType::Ethernet, "127.0.0.2"}};
        return IpHlpResult::Success;
    }
};

std::unique_ptr<TWrx310> MakeDriver(IUpgraderView& view)
{
    // The build's placeholder image goes to the simulated router only.
    auto driver = std::make_unique<TWrx310>(view, TFirmwareSource(true));
    testsupport::UsePrivateRunLock(*driver);
    driver->SetClock([] { return g_nowMs; });
    driver->SetWait(ChildWait);
    for (TIdLimits* limits :
         {&driver->Limits().SmallPage, &driver->Limits().SettingsTransfer, &driver->Limits().FirmwareUpload}) {
        limits->ConnectMs = 5000;
        limits->StallMs = 10000;
    }
    // The answer to a firmware upload that never comes: a real wait, scaled
    // down. The model clock does not move meanwhile, as the program's own
    // clock does not either.
    driver->Limits().FirmwareUpload.AfterSendMs = 150;
    return driver;
}

// --- the parent's side ---

struct RouterControl {
    std::atomic<pid_t> victim{0};
    std::atomic<int> killAt{0};
    std::atomic<int> seen{0};
};

struct StepResult {
    bool killed = false;
    bool hung = false;
    int exitCode = -1;
    std::string text;  // what the child said
};

std::string ReadBytes(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

void WriteBytes(const fs::path& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

void MakeOld(const fs::path& path)
{
    const std::time_t old = std::time(nullptr) - 3 * 3600;
    struct timeval times[2] = {{old, 0}, {old, 0}};
    ::utimes(path.c_str(), times);
}

// Driver results as the child's exit code: 10 + result, 50 + result when the
// run ended in an exception.
constexpr int kResultBase = 10;
constexpr int kThrewBase = 50;
// A program start whose start-up question was asked (and not answered with a restore).
constexpr int kAskedAtStart = 1;

std::string ExitText(const StepKind kind, int code)
{
    if (kind == StepKind::CliExpress || kind == StepKind::CliRestore)
        return "exit " + std::to_string(code);
    static const char* const results[] = {"None",    "Upgraded", "UpgradedUnproven", "AlreadyCurrent",
                                          "VersionRead", "LoginFailed", "FirmwareProblem", "Failed",
                                          "FailedBackupKept", "Restored", "RestoreFailed"};
    const int base = code >= kThrewBase ? kThrewBase : kResultBase;
    const int r = code - base;
    if (r < 0 || r > 10)
        return "code " + std::to_string(code);
    return std::string(results[r]) + (base == kThrewBase ? " (threw)" : "");
}

class Model {
public:
    explicit Model(const Sequence& seq) : seq_(seq)
    {
        char pattern[] = "/tmp/norvo-backup-model-XXXXXX";
        root_ = ::mkdtemp(pattern);
        for (const char* sub : {"program", "config", "data", "runtime", "home", "Documents"})
            fs::create_directories(root_ / sub);
        fs::permissions(root_ / "runtime", fs::perms::owner_all, fs::perm_options::replace);
        ::setenv("XDG_CONFIG_HOME", (root_ / "config").c_str(), 1);
        ::setenv("XDG_DATA_HOME", (root_ / "data").c_str(), 1);
        ::setenv("XDG_RUNTIME_DIR", (root_ / "runtime").c_str(), 1);
        ::setenv("HOME", (root_ / "home").c_str(), 1);
        epochMs_ = std::chrono::duration_cast<std::chrono::milliseconds>(
                       std::chrono::system_clock::now().time_since_epoch())
                       .count();

        for (std::size_t i = 0; i < seq.routers.size(); ++i)
            StartRouter(i, seq.routers[i]);

        // What a user keeps in the folders: two copies of earlier backups
        // under names of their own (an hour old and more), a file saved from
        // the Save Settings page, and a saved firmware image.
        const fs::path program = root_ / "program";
        RouterSimConfig earlier;
        earlier.settingsSize = 4096;
        earlier.password = passwords_[0];
        const std::string earlierSettings = RouterSim(earlier).Settings();  // an earlier state of router 1
        UserFile(program / "SaveRouterSettings.gws.backup", earlierSettings + "backup", true);
        UserFile(program / "SaveRouterSettings-before-upgrade.gws.mycopy", earlierSettings + "mycopy", true);
        UserFile(program / ProductProfile::SettingsFileName, earlierSettings, false);
        UserFile(root_ / "Documents" / ProductProfile::FirmwareFileName, std::string(4096, '\x5a') + "user image",
                 false);
    }

    ~Model()
    {
        routers_.clear();
        std::error_code ignored;
        fs::remove_all(root_, ignored);
    }

    // Plays the sequence; the first broken property in words, or empty.
    std::string Play(std::vector<std::string>& trace)
    {
        trace.clear();
        for (std::size_t i = 0; i < seq_.routers.size(); ++i)
            trace.push_back("router " + std::to_string(i + 1) + ": " + Name(seq_.routers[i]));
        for (const Step& step : seq_.steps) {
            Advance(step.gapMs);
            const std::size_t r = current_;
            const std::string before = routers_[r]->Settings();
            const std::string firmwareBefore = routers_[r]->FirmwareVersion();
            const std::size_t uploadsBefore = routers_[r]->FirmwareUploads().size();
            StepResult result;
            std::string restoreFile, restoreBytes;
            if (step.kind == StepKind::Switch) {
                current_ = (current_ + 1) % routers_.size();
            } else {
                if (step.kind == StepKind::PageRestore || step.kind == StepKind::CliRestore) {
                    const std::vector<fs::path> files = RestorableFiles();
                    if (!files.empty()) {
                        restoreFile = files[static_cast<std::size_t>(step.fileChoice) % files.size()].string();
                        restoreBytes = ReadBytes(restoreFile);
                    }
                }
                result = Run(step, restoreFile);
            }
            std::string line = "step " + std::to_string(&step - seq_.steps.data() + 1) + ": " + Describe(step) +
                               " on router " + std::to_string(r + 1);
            if (!restoreFile.empty())
                line += " (" + fs::path(restoreFile).filename().string() + ")";
            if (step.kind != StepKind::Switch)
                line += " -> " + (result.hung     ? std::string("hung")
                                  : result.killed ? std::string("killed")
                                                  : ExitText(step.kind, result.exitCode));
            if (!result.text.empty()) {
                std::string text = result.text;
                const std::string scratch = root_.string() + "/";
                for (std::size_t at; (at = text.find(scratch)) != std::string::npos;)
                    text.erase(at, scratch.size());
                line += " [" + text + "]";
            }
            trace.push_back(line);
            if (std::getenv("NORVO_MODEL_VERBOSE"))
                std::fprintf(stderr, "%s\n", line.c_str());

            // A firmware image the router took destroys the settings it had.
            if (routers_[r]->FirmwareUploads().size() > uploadsBefore && before != routers_[r]->FactorySettings())
                mustKeep_[r].insert(before);
            if (result.hung)
                return "a step did not end within a minute";
            std::string broken = CheckStep(step, r, result, before, firmwareBefore, restoreFile, restoreBytes);
            if (broken.empty())
                broken = CheckOffer(step, result);
            if (broken.empty())
                broken = CheckAlways();
            if (!broken.empty())
                return broken;
        }
        return {};
    }

private:
    void StartRouter(std::size_t index, Behaviour b)
    {
        auto control = std::make_unique<RouterControl>();
        RouterControl* c = control.get();
        RouterSimConfig config;
        config.clock = [] { return std::int64_t{0}; };  // moved only by AdvanceTime
        config.settingsSize = index == 0 ? 8192 : 6000;
        config.password = index == 0 ? "admin" : "second";
        switch (b) {
        case Behaviour::EmptyPassword: config.password = ""; break;
        case Behaviour::RestoreIgnored: config.ignoredSettingsUploads = 1; break;
        case Behaviour::NeverBack: config.rebootDowntimeMs = RouterSimConfig::kNeverBackMs; break;
        case Behaviour::FirmwareNeverAnswers: config.firmwareAnswerNever = true; break;
        case Behaviour::HtmlSettingsPage: config.settingsHtmlPage = true; break;
        case Behaviour::ClosedOnReboot: config.closeOnReboot = true; break;
        default: break;
        }
        const bool garbled = b == Behaviour::GarbledSettings;
        config.intercept = [c, garbled](const RouterRequest& request) -> std::optional<ScriptedReply> {
            // The program is killed as this request arrives; the router
            // still takes it, as a real one would.
            const int n = ++c->seen;
            const pid_t victim = c->victim.load();
            if (victim > 0 && n == c->killAt.load())
                ::kill(victim, SIGKILL);
            if (garbled && request.http.Path() == "/getconfig.cgi")
                return ScriptedReply{"HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\nConnection: close\r\n\r\n"
                                     "10\r\nWRX270CFG-partly\r\nzz\r\nthe rest\r\n0\r\n\r\n"};
            return std::nullopt;
        };
        if (std::getenv("NORVO_MODEL_VERBOSE"))
            config.onLog = [index](const std::string& line) {
                std::fprintf(stderr, "  router %zu: %s\n", index + 1, line.c_str());
            };
        passwords_.push_back(config.password);
        routers_.push_back(std::make_unique<RouterSim>(std::move(config)));
        controls_.push_back(std::move(control));
        mustKeep_.emplace_back();
        exportsSeen_.push_back(0);
    }

    void UserFile(const fs::path& path, const std::string& bytes, bool old)
    {
        WriteBytes(path, bytes);
        ::chmod(path.c_str(), 0600);
        if (old)
            MakeOld(path);
        userFiles_[path.string()] = bytes;
    }

    void Advance(std::int64_t ms)
    {
        nowMs_ += ms;
        for (auto& router : routers_)
            router->AdvanceTime(ms);
    }

    std::vector<fs::path> RestorableFiles() const
    {
        std::vector<fs::path> files;
        for (const auto& entry : fs::directory_iterator(root_ / "program")) {
            const std::string name = entry.path().filename().string();
            if (entry.is_regular_file() && name.find(".gws") != std::string::npos)
                files.push_back(entry.path());
        }
        std::sort(files.begin(), files.end());
        return files;
    }

    // Every file in the scratch folders, by content.
    std::set<std::string> Disk() const
    {
        std::set<std::string> contents;
        for (const auto& entry : fs::recursive_directory_iterator(root_))
            if (entry.is_regular_file())
                contents.insert(ReadBytes(entry.path()));
        return contents;
    }

    StepResult Run(const Step& step, const std::string& restoreFile)
    {
        const std::size_t r = current_;
        const std::string url = routers_[r]->Url();
        const std::string address = "127.0.0.1:" + std::to_string(routers_[r]->Port());
        const QString password = QString::fromStdString(passwords_[r]);
        const std::string program = (root_ / "program").string();
        int pair[2];
        if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, pair) != 0)
            return {false, true, -1, "no socket pair"};
        std::fflush(nullptr);
        const pid_t pid = ::fork();
        if (pid == 0) {
            // Only the channel stays open: an inherited copy of a router's
            // listening socket would keep taking connections in the child
            // while the router is down.
            ::dup2(pair[1], 3);
            ::close_range(4, ~0U, 0);
            g_channel = 3;
            g_nowMs = nowMs_;
            g_epochMs = epochMs_;
            // Nobody types: a question on the terminal finds no answer.
            const int nothing = ::open("/dev/null", O_RDONLY);
            ::dup2(nothing, 0);
            char go;
            if (!ReadAll(g_channel, &go, 1))
                _exit(122);
            _exit(ChildStep(step, url, address, password, program, restoreFile));
        }
        ::close(pair[1]);
        controls_[r]->seen = 0;
        controls_[r]->killAt = step.killAt;
        controls_[r]->victim = pid;
        StepResult result;
        const char go = 'g';
        WriteAll(pair[0], &go, 1);
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        for (;;) {
            pollfd p{pair[0], POLLIN, 0};
            const int ready = ::poll(&p, 1, 100);
            if (ready == 0) {
                if (std::chrono::steady_clock::now() > deadline) {
                    ::kill(pid, SIGKILL);
                    result.hung = true;
                }
                continue;
            }
            Message m;
            if (!ReadAll(pair[0], &m, sizeof m))
                break;  // the child has gone
            if (m.type == 'W') {
                Advance(m.value);
                const char ack = 'a';
                ::write(pair[0], &ack, 1);
            } else {
                std::string text(static_cast<std::size_t>(m.value), '\0');
                if (!ReadAll(pair[0], text.data(), text.size()))
                    break;
                result.text = text;
            }
        }
        ::close(pair[0]);
        int status = 0;
        ::waitpid(pid, &status, 0);
        controls_[r]->victim = 0;
        controls_[r]->killAt = 0;
        result.killed = WIFSIGNALED(status) && !result.hung;
        result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        return result;
    }

    // In the child: a program start with the scratch folders, then the step.
    static int ChildStep(const Step& step, const std::string& url, const std::string& address,
                         const QString& password, const std::string& program, const std::string& restoreFile)
    {
        static int argc = 1;
        static char name[] = "backup_model_test";
        static char* argv[] = {name, nullptr};
        new QCoreApplication(argc, argv);  // never destroyed: the child ends with _exit
        ProgramFiles::SetProgramFolder(QString::fromStdString(program));
        ProgramFiles::SetClock(ModelTime);
        const QString file = QString::fromStdString(restoreFile);

        if (step.kind == StepKind::CliExpress || step.kind == StepKind::CliRestore) {
            TCliRequest request;
            request.Mode = step.kind == StepKind::CliExpress ? TCliRequest::TMode::Express : TCliRequest::TMode::Restore;
            request.RestoreFile = file;
            request.Router = QString::fromStdString(address);
            request.NewBackup = step.newBackup;
            auto out = std::make_shared<QString>();
            TCliEnvironment environment;
            environment.MakeDriver = [](IUpgraderView& view) -> std::unique_ptr<TNorvoFirmwareUpgrader> {
                return MakeDriver(view);
            };
            environment.MakeAdapterQuery = [] { return std::make_unique<TListedAdapters>(); };
            environment.ReadPassword = [password](const QString&) { return TPasswordRead{password, {}}; };
            environment.TakeRunLock = [] { return TRunLockTaken{TRunLockTaken::TState::Taken, std::make_shared<int>(0), {}}; };
            environment.Output.Out = [out](const QString& text) { *out += text; };
            environment.Output.Err = [out](const QString& text) { *out += text; };
            environment.Output.OutIsTerminal = false;
            environment.Output.Clock = [] { return g_nowMs; };
            environment.Output.TimeOfDay = [] { return QStringLiteral("12:00:00"); };
            environment.EndProgramNow = [](int exitCode) { _exit(exitCode); };
            const int code = RunCommandLine(request, environment);
            const QStringList lines = out->split(QLatin1Char('\n'), Qt::SkipEmptyParts);
            if (!lines.isEmpty())
                ChildSay(lines.constLast().left(160).toStdString());
            return code;
        }

        drivertest::TFakeUpgraderView view;
        view.Typed = {password, password};
        view.ConfirmAnswer = step.confirm;
        view.PasswordAnswer = step.confirm ? std::optional<QString>(password) : std::nullopt;
        view.Waits.OnPause = ChildWait;
        auto driver = MakeDriver(view);
        driver->SetRouterURL(QString::fromStdString(url));
        driver->SetTypedPasswords(view.Typed);
        view.HandIn = [&driver](const TShownPage& shown) { driver->SetShownPage(shown); };
        auto code = [&driver](bool threw) { return (threw ? kThrewBase : kResultBase) + static_cast<int>(driver->Result()); };
        try {
            switch (step.kind) {
            case StepKind::DriverExpress: driver->ExpressUpgrade(); break;
            case StepKind::SaveSettings: {
                const QString name = driver->NewSettingsFileName();
                driver->SaveSettingsFromPage(name);
                ChildSay("saved " + name.toStdString());
                return QFile::exists(name) ? 0 : 1;
            }
            case StepKind::PageRestore:
                if (file.isEmpty())
                    return 0;
                driver->RestoreSettingsAndRestart(file);
                break;
            case StepKind::CheckFirmware: driver->CheckFirmware(); break;
            case StepKind::ProgramStart: {
                const QStringList removed =
                    RemoveStaleProgramTemporaries(ProgramFiles::Folder(), ModelTime());
                if (!removed.isEmpty())
                    ChildSay("swept " + removed.join(QLatin1Char(' ')).toStdString());
                driver->OfferPendingBackupAtStart();
                if (view.Page == TUpgraderPage::RestoreSettings && step.restoreOffered) {
                    const QString offered = view.Opened;
                    ChildSay("restoring " + offered.toStdString());
                    driver->RestoreSettingsAndRestart(offered);
                    break;
                }
                return view.Calls.contains(QStringLiteral("Confirm")) ? kAskedAtStart : 0;
            }
            default: return 0;
            }
        } catch (const std::exception& e) {
            ChildSay(e.what());
            return code(true);
        }
        return code(false);
    }

    // What the step's own outcome claims, against what the router went through.
    std::string CheckStep(const Step& step, std::size_t r, const StepResult& result, const std::string& before,
                          const std::string& firmwareBefore,
                          const std::string& restoreFile,
                          const std::string& restoreBytes)
    {
        if (result.killed || step.kind == StepKind::Switch)
            return {};
        RouterSim& router = *routers_[r];
        const int upgraded = kResultBase + static_cast<int>(TRunResult::Upgraded);
        const int current = kResultBase + static_cast<int>(TRunResult::AlreadyCurrent);
        const int restored = kResultBase + static_cast<int>(TRunResult::Restored);
        if (step.kind == StepKind::SaveSettings && result.exitCode == 0) {
            // The user's file from now on.
            const std::string saved = result.text.substr(6);
            if (fs::exists(saved))
                userFiles_[saved] = ReadBytes(saved);
        }
        const bool expressSuccess = (step.kind == StepKind::CliExpress && result.exitCode == 0) ||
                                    (step.kind == StepKind::DriverExpress &&
                                     (result.exitCode == upgraded || result.exitCode == current));
        if (expressSuccess) {
            if (router.FirmwareVersion() != "3.6" || !router.IsUp())
                return "an upgrade reported as successful left the router on firmware " + router.FirmwareVersion() +
                       (router.IsUp() ? "" : ", down");
            if (router.Settings() != before)
                return "an upgrade reported as successful left the router without the settings it had before";
        }
        const bool unproven = (step.kind == StepKind::CliExpress && result.exitCode == 5) ||
                              (step.kind == StepKind::DriverExpress &&
                               result.exitCode == kResultBase + static_cast<int>(TRunResult::UpgradedUnproven));
        if (unproven && (router.FirmwareVersion() != "3.6" || !router.IsUp()))
            return "an upgrade reported as done (settings unproven) left the router on firmware " +
                   router.FirmwareVersion() + (router.IsUp() ? "" : ", down");
        const bool restoreDone = (step.kind == StepKind::CliRestore && result.exitCode == 0 && !restoreFile.empty()) ||
                                 ((step.kind == StepKind::PageRestore || step.kind == StepKind::ProgramStart) &&
                                  result.exitCode == restored);
        if (restoreDone && step.kind != StepKind::ProgramStart) {
            // A router that answers the upload with success but ignores it is
            // told apart only by a password the file does not share with the
            // router's current settings: with the same one, the answer and
            // the router back are all the proof there is.
            const bool ignoredUnseen = seq_.routers[r] == Behaviour::RestoreIgnored;
            // A router that took an image without confirming it runs it at
            // the next restart, the restore's too, and starts over on factory
            // settings: a change the router made on its own.
            const bool newFirmware = router.FirmwareVersion() != firmwareBefore;
            if (!router.IsUp() || (router.Settings() != restoreBytes && !ignoredUnseen && !newFirmware))
                return std::string("a restore reported as done left the router ") +
                       (router.IsUp() ? "without the file's bytes" : "down");
        }
        if (restoreDone && step.kind == StepKind::ProgramStart && !router.IsUp())
            return "a restore reported as done left the router down";
        return {};
    }

    // A backup kept without proof (exit 5) is the user's only sign that the
    // router may have lost its settings: the next program start asks about it.
    std::string CheckOffer(const Step& step, const StepResult& result)
    {
        if (result.killed) {
            // A start is killed only at a request, which comes after its
            // question: the offer was made.
            if (step.kind == StepKind::ProgramStart)
                offerOwed_ = false;
            return {};
        }
        const bool unproven = (step.kind == StepKind::CliExpress && result.exitCode == 5) ||
                              (step.kind == StepKind::DriverExpress &&
                               result.exitCode == kResultBase + static_cast<int>(TRunResult::UpgradedUnproven));
        const bool restored = ((step.kind == StepKind::CliRestore && result.exitCode == 0) ||
                               result.exitCode == kResultBase + static_cast<int>(TRunResult::Restored));
        if (unproven)
            offerOwed_ = true;
        else if (restored)
            offerOwed_ = false;  // the user put settings back: the offer may go with the record
        if (step.kind != StepKind::ProgramStart)
            return {};
        // Asked, and answered with a restore: the step's code is then the
        // restore's result (its text may be the restore's error).
        const bool asked = result.exitCode == kAskedAtStart || result.exitCode >= kResultBase;
        const bool owed = std::exchange(offerOwed_, false);
        if (owed && !asked)
            return "a backup kept without proof of the restore was not offered at the next start";
        return {};
    }

    // What holds after every step, whatever it reported.
    std::string CheckAlways()
    {
        const std::set<std::string> disk = Disk();
        for (std::size_t r = 0; r < routers_.size(); ++r) {
            RouterSim& router = *routers_[r];
            // Each export counts once, when it is new: once the router held it
            // again it is safe, whatever the user restores later.
            const std::vector<std::string> exports = router.SettingsExportsServed();
            for (std::size_t e = exportsSeen_[r]; e < exports.size(); ++e)
                mustKeep_[r].insert(exports[e]);
            exportsSeen_[r] = exports.size();
            const std::string held = router.Settings();
            for (auto it = mustKeep_[r].begin(); it != mustKeep_[r].end();) {
                if (*it == held) {
                    it = mustKeep_[r].erase(it);  // back in the router: safe there
                    continue;
                }
                if (!disk.count(*it))
                    return "router " + std::to_string(r + 1) +
                           "'s settings (exported, or held when it took the firmware) are neither on it nor on disk";
                ++it;
            }
            // A router that took an image and never answered may be writing
            // its flash: nothing may reach it for 10 minutes.
            if (seq_.routers[r] == Behaviour::FirmwareNeverAnswers) {
                bool afterUpload = false;
                std::int64_t uploadAt = 0;
                for (const RouterRequest& request : router.Requests()) {
                    if (request.http.Path() == "/upload.cgi" && request.http.method == "POST") {
                        afterUpload = true;
                        uploadAt = request.atMs;
                        continue;
                    }
                    if (afterUpload && request.atMs < uploadAt + kFlashHoldMs)
                        return "router " + std::to_string(r + 1) + " got \"" + request.http.method + " " +
                               request.http.Path() + "\" " + std::to_string((request.atMs - uploadAt) / 1000) +
                               " s after it started writing its flash without answering";
                }
            }
        }
        for (const auto& [path, bytes] : userFiles_) {
            if (!fs::exists(path))
                return "the user's file " + fs::path(path).filename().string() + " is gone";
            if (ReadBytes(path) != bytes)
                return "the user's file " + fs::path(path).filename().string() + " changed";
        }
        return {};
    }

    const Sequence& seq_;
    fs::path root_;
    std::int64_t epochMs_ = 0;
    std::int64_t nowMs_ = 0;
    std::size_t current_ = 0;
    std::vector<std::unique_ptr<RouterControl>> controls_;  // outlive the routers' threads: declared first
    std::vector<std::unique_ptr<RouterSim>> routers_;
    std::vector<std::string> passwords_;
    std::vector<std::set<std::string>> mustKeep_;  // per router
    std::vector<std::size_t> exportsSeen_;         // per router: exports already counted
    bool offerOwed_ = false;                       // an exit 5 since the last program start
    std::map<std::string, std::string> userFiles_;
};

std::uint64_t EnvNumber(const char* name, std::uint64_t fallback)
{
    const char* text = std::getenv(name);
    return text && *text ? std::strtoull(text, nullptr, 0) : fallback;
}

std::string PlayOnce(const Sequence& seq, std::vector<std::string>& trace)
{
    Model model(seq);
    return model.Play(trace);
}

// The shortest sequence found by dropping steps one at a time that still
// breaks the same property.
Sequence Shrink(Sequence seq, const std::string& broken)
{
    for (bool smaller = true; smaller;) {
        smaller = false;
        for (std::size_t i = 0; i < seq.steps.size() && seq.steps.size() > 1; ++i) {
            Sequence trial = seq;
            trial.steps.erase(trial.steps.begin() + static_cast<std::ptrdiff_t>(i));
            std::vector<std::string> trace;
            if (PlayOnce(trial, trace) == broken) {
                seq = trial;
                smaller = true;
                --i;
            }
        }
    }
    return seq;
}

TEST(BackupModel, SettingsSurviveEverySequence)
{
    const std::uint64_t seed = EnvNumber("NORVO_MODEL_SEED", 20240611);
    const std::uint64_t count = EnvNumber("NORVO_MODEL_SEQUENCES", 200);
    // Replays one sequence of the seed's run (its number as reported), for a look with NORVO_MODEL_VERBOSE.
    const std::uint64_t only = EnvNumber("NORVO_MODEL_ONLY", 0);
    ::setenv("QT_LOGGING_RULES", "norvo.*=false", 1);
    std::printf("backup model: seed %llu, %llu sequences\n", static_cast<unsigned long long>(seed),
                static_cast<unsigned long long>(count));
    std::mt19937_64 random(seed);
    std::map<std::string, std::pair<std::uint64_t, int>> brokenSeen;  // property -> first sequence, how often
    std::vector<std::string> reports;
    for (std::uint64_t n = 0; n < count; ++n) {
        const Sequence seq = RandomSequence(random);
        if (only != 0 && n + 1 != only)
            continue;
        if ((n + 1) % 1000 == 0) {
            std::printf("%llu sequences played\n", static_cast<unsigned long long>(n + 1));
            std::fflush(stdout);
        }
        std::vector<std::string> trace;
        const std::string broken = PlayOnce(seq, trace);
        if (broken.empty())
            continue;
        auto& seen = brokenSeen[broken];
        if (seen.second++ > 0)
            continue;
        seen.first = n;
        const Sequence shortest = Shrink(seq, broken);
        std::vector<std::string> shortTrace;
        PlayOnce(shortest, shortTrace);
        std::string report = "BROKEN: " + broken + "\n  seed " + std::to_string(seed) + ", sequence " +
                             std::to_string(n + 1) + " (" + std::to_string(seq.steps.size()) +
                             " steps); shortest that still breaks it:\n";
        for (const std::string& line : shortTrace)
            report += "    " + line + "\n";
        reports.push_back(report);
        std::printf("%s", report.c_str());
        std::fflush(stdout);
    }
    std::string summary;
    for (const auto& [broken, seen] : brokenSeen)
        summary += "  " + std::to_string(seen.second) + " sequence(s), first #" + std::to_string(seen.first + 1) +
                   ": " + broken + "\n";
    EXPECT_TRUE(brokenSeen.empty()) << "seed " << seed << ": properties broken\n"
                                    << summary << "(rerun with NORVO_MODEL_SEED=" << seed << ")";
}

}  // namespace
