/*
 * Builds the --json output: helpers turn a run's result and the recorded backups into
 * QJsonObjects, JsonLine makes each object one line, and TJsonReport writes notices and steps
 * until Finish writes the single result object. Once Finish has run, finished_ makes every later
 * Notice, Step and Finish return at once, so the result stays the last line. Times are written in
 * UTC ISO form, and nothing is written when output.Out is unset.
 */
#include "cli/JsonReport.h"

#include <QDir>
#include <QJsonDocument>
#include <QJsonValue>

namespace {

// An empty string becomes JSON null, so a missing router, version or detail never shows as "".
QJsonValue OrNull(const QString& text) { return text.isEmpty() ? QJsonValue(QJsonValue::Null) : QJsonValue(text); }

QString English(const TMessage& message) { return QString::fromStdString(message.English()); }

QJsonObject Head(const char* event)
{
    QJsonObject object;
    object.insert(QStringLiteral("schema"), JsonSchema);
    object.insert(QStringLiteral("event"), QLatin1String(event));
    return object;
}

}  // namespace

QString JsonLine(const QJsonObject& object)
{
    const QString compact = QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact));
    QString line;
    line.reserve(compact.size());
    for (const QChar c : compact) {
        // Outside the strings JSON has ASCII only, so every such character
        // is inside one, where an escape means the same.
        if (c.unicode() < 0x80)
            line += c;
        else
            line += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
    }
    // Each object gets its own line end, as JSON Lines needs.
    return line + QLatin1Char('\n');
}

QJsonObject JsonBackupEntry(const TBackupEntry& entry)
{
    QJsonObject object;
    object.insert(QStringLiteral("file"), QDir::toNativeSeparators(entry.File));
    object.insert(QStringLiteral("router"), OrNull(entry.Router));
    // A default QJsonValue is null, so an invalid time is written as null.
    object.insert(QStringLiteral("time"),
                  entry.Time.isValid() ? QJsonValue(entry.Time.toUTC().toString(Qt::ISODate)) : QJsonValue());
    object.insert(QStringLiteral("version_before"), OrNull(entry.VersionBefore));
    // Any state other than Pending is reported as "kept".
    object.insert(QStringLiteral("state"),
                  entry.State == TBackupState::Pending ? QStringLiteral("pending") : QStringLiteral("kept"));
    return object;
}

QJsonArray JsonBackupEntries(const QList<TBackupEntry>& entries)
{
    QJsonArray array;
    for (const TBackupEntry& entry : entries)
        array.append(JsonBackupEntry(entry));
    return array;
}

QJsonObject JsonResultObject(const TJsonResult& result, const QList<TBackupEntry>& entries)
{
    QJsonObject object = Head("result");
    object.insert(QStringLiteral("result"), result.Result);
    object.insert(QStringLiteral("exit_status"), result.ExitStatus);
    object.insert(QStringLiteral("router"), OrNull(result.Router));
    object.insert(QStringLiteral("firmware_before"), OrNull(result.FirmwareBefore));
    object.insert(QStringLiteral("firmware_after"), OrNull(result.FirmwareAfter));
    // The "backup" key is always present: null without a backup file, else an object with the file
    // and its state.
    if (result.BackupFile.isEmpty()) {
        object.insert(QStringLiteral("backup"), QJsonValue());
    } else {
        object.insert(QStringLiteral("backup"),
                      QJsonObject{{QStringLiteral("file"), QDir::toNativeSeparators(result.BackupFile)},
                                  {QStringLiteral("state"), result.BackupState}});
    }
    // "current" is absent unless Current holds a value; a held null value is written as null,
    // meaning unknown.
    if (result.Current)
        object.insert(QStringLiteral("current"), *result.Current);
    object.insert(QStringLiteral("pending_backups"), JsonBackupEntries(entries));
    if (!result.Error.IsNull()) {
        // ErrorId replaces the message's own key when set; JsonUsageResult sets "usage" here.
        const QString id = !result.ErrorId.isEmpty() ? result.ErrorId : QString::fromStdString(result.Error.Key());
        object.insert(QStringLiteral("error"), QJsonObject{{QStringLiteral("id"), id},
                                                           {QStringLiteral("text"), English(result.Error)},
                                                           {QStringLiteral("detail"), OrNull(result.Detail)}});
    }
    return object;
}

QString JsonUsageResult(const QString& message, int exitStatus)
{
    TJsonResult result;
    result.Result = QStringLiteral("usage");
    result.ExitStatus = exitStatus;
    result.Error = TMessage::Value(message.trimmed().toStdString());
    result.ErrorId = QStringLiteral("usage");
    // The recorded backups are read here too, so even a command line that could not be understood
    // lists the pending backups.
    return JsonLine(JsonResultObject(result, TSettingsBackups().Entries()));
}

int ListBackupsAsJson(const TTerminalOutput& output)
{
    QJsonObject object = Head("result");
    object.insert(QStringLiteral("result"), QStringLiteral("backups-listed"));
    object.insert(QStringLiteral("exit_status"), 0);
    object.insert(QStringLiteral("backups"), JsonBackupEntries(TSettingsBackups().Entries()));
    if (output.Out)
        output.Out(JsonLine(object));
    return 0;
}

TJsonReport::TJsonReport(TTerminalOutput output, bool quiet) : output_(std::move(output)), quiet_(quiet)
{
    // elapsed_s counts from the report's construction; without a Clock, both start_ and every
    // elapsed value stay 0.
    start_ = output_.Clock ? output_.Clock() : 0;
}

void TJsonReport::Notice(const TMessage& text)
{
    if (quiet_ || finished_)
        return;
    QJsonObject object = Head("notice");
    object.insert(QStringLiteral("id"), QString::fromStdString(text.Key()));
    object.insert(QStringLiteral("text"), English(text));
    Write(object);
}

void TJsonReport::Step(const TMessage& text)
{
    if (quiet_ || finished_)
        return;
    QJsonObject object = Head("step");
    object.insert(QStringLiteral("id"), QString::fromStdString(text.Key()));
    object.insert(QStringLiteral("text"), English(text));
    const QDateTime now = output_.UtcNow ? output_.UtcNow() : QDateTime::currentDateTimeUtc();
    object.insert(QStringLiteral("time"), now.toUTC().toString(Qt::ISODate));
    const std::int64_t elapsed = output_.Clock ? output_.Clock() - start_ : 0;
    // Integer division truncates: 2999 ms gives 2.
    object.insert(QStringLiteral("elapsed_s"), static_cast<qint64>(elapsed / 1000));
    Write(object);
}

void TJsonReport::Finish(const TJsonResult& result, const QList<TBackupEntry>& entries)
{
    if (finished_)
        return;
    // Set before the write, so anything called while the result is being written is already
    // ignored.
    finished_ = true;
    Write(JsonResultObject(result, entries));
}

void TJsonReport::Write(const QJsonObject& object)
{
    if (output_.Out)
        output_.Out(JsonLine(object));
}
