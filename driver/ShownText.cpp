/*
 * Translates English texts the program shows into the user's language. A text listed in kSources
 * is translated as a whole. A text that matches a listed text with placeholders gets its values
 * pulled out by a pattern and put back into the translated text. Any other text is handled
 * sentence by sentence, where the longest run of sentences known as a whole is translated and
 * unknown sentences stay in English. Templates compiles its patterns once, on first use. KnownText
 * and ShownValue call each other so that a value which is itself a known text is translated too.
 */
#include "driver/ShownText.h"

#include <QCoreApplication>
#include <QRegularExpression>

#include <iterator>
#include <vector>

namespace {

// The texts that reach a view as English: the driver's status lines and
// outcomes, the product's sentences, and the errors the HTTP client, the
// firmware source and the program files throw.
const char* const kSources[] = {
    // Status lines
    QT_TRANSLATE_NOOP("ShownText", "Saving Router Settings..."),
    QT_TRANSLATE_NOOP("ShownText", "Uploading Router Settings..."),
    QT_TRANSLATE_NOOP("ShownText", "Finalizing Router Settings Upload..."),
    QT_TRANSLATE_NOOP("ShownText", "Upgrading Firmware..."),
    QT_TRANSLATE_NOOP("ShownText", "Finalizing Firmware Upgrade..."),
    QT_TRANSLATE_NOOP("ShownText", "Restarting Router..."),
    QT_TRANSLATE_NOOP("ShownText", "The router has finished restarting..."),
    QT_TRANSLATE_NOOP("ShownText", "Contacting the router..."),
    QT_TRANSLATE_NOOP("ShownText", "Retrieving default gateway..."),
    QT_TRANSLATE_NOOP("ShownText", "Please wait while the router writes the new firmware. Do not turn it off..."),
    // Outcomes and prompts
    QT_TRANSLATE_NOOP("ShownText",
                      "There is a problem with the firmware in this installer. Please try downloading it again."),
    QT_TRANSLATE_NOOP("ShownText",
                      "Cannot log in to the router. Please check the wiring, retype the password if "
                      "needed, then click the Next button."),
    QT_TRANSLATE_NOOP("ShownText",
                      "The router did not confirm that it received the new firmware. It may still be writing it: do "
                      "not turn the router off or unplug it for the next few minutes."),
    QT_TRANSLATE_NOOP("ShownText", "There was an error with the upgrade process."),
    QT_TRANSLATE_NOOP("ShownText", "The firmware version does not match."),
    QT_TRANSLATE_NOOP("ShownText", "Could not connect to router and/or determine firmware version."),
    QT_TRANSLATE_NOOP("ShownText", "This router has firmware version 3.0."),
    QT_TRANSLATE_NOOP("ShownText", "Error logging into router."),
    QT_TRANSLATE_NOOP("ShownText", "Congratulations! You have successfully upgraded the firmware on your router."),
    QT_TRANSLATE_NOOP("ShownText", "Congratulations! This router now contains the most current firmware."),
    QT_TRANSLATE_NOOP("ShownText",
                      "You may close this installer and try running it again or use the web interface "
                      "of your router to perform the upgrade."),
    QT_TRANSLATE_NOOP("ShownText",
                      "It cannot be updated automatically. Go to the following website and update the "
                      "firmware manually."),
    QT_TRANSLATE_NOOP("ShownText",
                      "The router did not accept the password. Type the router's current admin password "
                      "to restore the settings:"),
    QT_TRANSLATE_NOOP("ShownText",
                      "Cannot log in to the router, so the settings from \"%1\" were not sent. Please check the "
                      "wiring and the password, then click Restore Settings again."),
    QT_TRANSLATE_NOOP("ShownText",
                      "The router did not confirm that it took the settings from \"%1\". The file is kept: check "
                      "the wiring, then click Restore Settings again."),
    QT_TRANSLATE_NOOP("ShownText",
                      "\"%1\" holds your router settings from before an upgrade that did not finish. Saving now "
                      "would replace them with the router's current settings.\n\nReplace the file anyway?"),
    QT_TRANSLATE_NOOP("ShownText",
                      "An earlier upgrade did not finish. Your router settings from before it are saved in "
                      "\"%1\".\n\nOpen the Restore Settings page to put them back on the router?"),
    QT_TRANSLATE_NOOP("ShownText",
                      "The settings backup could not be noted in the folder \"%1\", so it could not be offered "
                      "again after a failure. The router has not been changed. Make sure you can write to that "
                      "folder, then try again."),
    QT_TRANSLATE_NOOP("ShownText",
                      "An earlier upgrade finished, but without a password the program could not check that the "
                      "router took its settings back. They are kept in \"%1\".\n\nOpen the Restore Settings page "
                      "to put them back on the router?"),
    QT_TRANSLATE_NOOP("ShownText",
                      "The router may still be writing the new firmware, so nothing was sent to it. Do not turn it "
                      "off or unplug it. Try again from %1 on."),
    QT_TRANSLATE_NOOP("ShownText",
                      "The router sent a web page instead of its settings, so no backup was made and nothing on the "
                      "router was changed. Please try again."),
    QT_TRANSLATE_NOOP("ShownText",
                      "The settings file \"%1\" cannot be read or is empty. Nothing was sent to the router."),
    QT_TRANSLATE_NOOP("ShownText",
                      "The file name \"%1\" holds a quote or a line break, which cannot be sent to the router. "
                      "Rename the file or move it to another folder, then try again."),
    // Errors of the firmware image and the files sent
    QT_TRANSLATE_NOOP("ShownText", "This installer carries a placeholder image, not firmware for a router."),
    QT_TRANSLATE_NOOP("ShownText", "The firmware image is missing from this installer."),
    QT_TRANSLATE_NOOP("ShownText", "The firmware image in this installer is damaged."),
    QT_TRANSLATE_NOOP("ShownText", "The firmware file changed on disk before it was sent."),
    QT_TRANSLATE_NOOP("ShownText", "The router sent empty settings."),
    QT_TRANSLATE_NOOP("ShownText", "Cannot open file \"%1\"."),
    QT_TRANSLATE_NOOP("ShownText",
                      "The file name \"%1\" holds a quote or a line break, which cannot be sent to the router."),
    QT_TRANSLATE_NOOP("ShownText", "Unknown error"),
    // Errors of the HTTP client
    QT_TRANSLATE_NOOP("ShownText", "Not Connected"),
    QT_TRANSLATE_NOOP("ShownText", "Connection Closed Gracefully."),
    QT_TRANSLATE_NOOP("ShownText", "Response body larger than %1 bytes."),
    QT_TRANSLATE_NOOP("ShownText", "Response header larger than %1 bytes."),
    QT_TRANSLATE_NOOP("ShownText", "Socket Error # %1"),
    QT_TRANSLATE_NOOP("ShownText", "Connection refused."),
    QT_TRANSLATE_NOOP("ShownText", "Connection timed out."),
    QT_TRANSLATE_NOOP("ShownText", "Connection reset by peer."),
    QT_TRANSLATE_NOOP("ShownText", "Network is down."),
    QT_TRANSLATE_NOOP("ShownText", "Network is unreachable."),
    QT_TRANSLATE_NOOP("ShownText", "No route to host."),
    QT_TRANSLATE_NOOP("ShownText", "Host is down."),
    QT_TRANSLATE_NOOP("ShownText", "Host not found."),
    QT_TRANSLATE_NOOP("ShownText", "Software caused connection abort."),
    QT_TRANSLATE_NOOP("ShownText", "Cannot assign requested address."),
    // The command line's lines
    QT_TRANSLATE_NOOP("ShownText",
                      "Cannot log in to the router. Please check the wiring and the password, then run "
                      "the program again."),
    QT_TRANSLATE_NOOP("ShownText",
                      "No router found: this PC has no default gateway. Check the cable to the router, "
                      "or name the router with --router."),
    QT_TRANSLATE_NOOP("ShownText",
                      "Another run of this program is changing a router from this PC. Try again when it "
                      "has finished."),
    QT_TRANSLATE_NOOP("ShownText",
                      "The password file \"%1\" is a pipe, not a regular file. Give the password on standard input "
                      "instead, for example: command | norvo-firmware-upgrade ..."),
    QT_TRANSLATE_NOOP("ShownText", "The password file \"%1\" is a device, not a regular file."),
    QT_TRANSLATE_NOOP("ShownText", "The password file \"%1\" is a socket, not a regular file."),
    QT_TRANSLATE_NOOP("ShownText", "router not recorded"),
    QT_TRANSLATE_NOOP("ShownText", "router %1"),
    QT_TRANSLATE_NOOP("ShownText",
                      "A settings backup from an earlier upgrade is pending: %1 (%2%3). Restore it "
                      "with --restore %1."),
    QT_TRANSLATE_NOOP("ShownText",
                      "A settings backup of this router from an earlier upgrade is still pending: %1. "
                      "Restore it with --restore %1, or upgrade anyway with --new-backup."),
    QT_TRANSLATE_NOOP("ShownText", "Unknown error."),
    QT_TRANSLATE_NOOP("ShownText", "The run failed."),
    QT_TRANSLATE_NOOP("ShownText", "Router firmware version: %1"),
    QT_TRANSLATE_NOOP("ShownText", "The router settings from \"%1\" are restored."),
    QT_TRANSLATE_NOOP("ShownText", "Settings backup kept: %1"),
    QT_TRANSLATE_NOOP("ShownText", "%1 refused: the router is being changed; the run goes on."),
    QT_TRANSLATE_NOOP("ShownText", "%1: ending now; nothing on the router has changed."),
};

// Looks up source in the ShownText context; when no translation exists,
// QCoreApplication::translate returns the source text unchanged.
QString Translated(const char* source) { return QCoreApplication::translate(kShownTextContext, source); }

// A known text with %1 in it, matched as a pattern.
struct TTemplate {
    const char* Source;
    // The group order differs from the number order when placeholders appear out of order or
    // repeat; for example "pending: %1 (%2%3). Restore it with --restore %1." gives {1, 2, 3}, and
    // its second %1 becomes a back-reference rather than a fourth group.
    QList<int> Numbers;  // the placeholders' numbers, in the order of the groups
    QRegularExpression Pattern;
};

// Built once, on the first call, by a thread-safe static initialiser. It holds one entry per
// source text that contains at least one placeholder, in kSources order.
const std::vector<TTemplate>& Templates()
{
    static const std::vector<TTemplate> templates = [] {
        static const QRegularExpression placeholder(QStringLiteral("%([1-9])"));
        std::vector<TTemplate> result;
        for (const char* source : kSources) {
            const QString text = QString::fromUtf8(source);
            // A text without placeholders needs no pattern, because KnownText matches it by exact
            // comparison.
            if (!text.contains(placeholder))
                continue;
            // Each value is a group; a value named twice must be the same both times.
            QString pattern = QStringLiteral("^");
            // Holds each placeholder number in the order it is first seen. A number's index plus
            // one is its capture group, so the text between two groups and every back-reference
            // depend on this order.
            QList<int> seen;
            // Marks where the literal text after the previous placeholder starts; at the end it
            // points at the tail of the text.
            qsizetype start = 0;
            QRegularExpressionMatchIterator it = placeholder.globalMatch(text);
            while (it.hasNext()) {
                const QRegularExpressionMatch match = it.next();
                // Escapes the literal text between placeholders so that ".", "(", "#" and "?" in
                // the English match only themselves.
                pattern += QRegularExpression::escape(text.mid(start, match.capturedStart() - start));
                const int number = match.captured(1).toInt();
                if (seen.contains(number)) {
                    // A repeated number matches only the same value again, so "--restore %1" must
                    // repeat exactly the file named earlier in the text.
                    pattern += QStringLiteral("\\%1").arg(seen.indexOf(number) + 1);
                } else {
                    seen << number;
                    // The lazy group takes as little as it can, so the literal text that follows
                    // decides where each value ends.
                    pattern += QStringLiteral("([^\\r\\n]*?)");  // a value is never more than one line
                }
                start = match.capturedEnd();
            }
            // The anchors at both ends make a template match only a whole text, never a sentence
            // inside a longer one.
            pattern += QRegularExpression::escape(text.mid(start)) + QLatin1Char('$');
            result.push_back({source, seen, QRegularExpression(pattern)});
        }
        return result;
    }();
    return templates;
}

// Declared ahead of ShownValue, which needs it; KnownText in turn calls ShownValue for each value
// it pulls out.
QString KnownText(const QString& english);

// A value inside a known text may be a known text itself ("router not recorded").
QString ShownValue(const QString& value)
{
    const QString known = KnownText(value);
    return known.isNull() ? value : known;
}

// The translation of a whole known text; a null string for an unknown one.
QString KnownText(const QString& english)
{
    const QByteArray bytes = english.toUtf8();
    const QString translated = QCoreApplication::translate(kShownTextContext, bytes.constData());
    // A result different from the input means a translation exists for the whole text.
    if (translated != english)
        return translated;
    // An unchanged result still counts as known when the text is a listed source, for example when
    // no translation is loaded; the English itself is returned, not null.
    for (const char* source : kSources)
        if (bytes == source)
            return translated;
    // The first template in kSources order that matches the whole text wins.
    for (const TTemplate& known : Templates()) {
        const QRegularExpressionMatch match = known.Pattern.match(english);
        if (!match.hasMatch())
            continue;
        // Fills the values by placeholder number rather than by group. With Numbers {1, 2, 3},
        // group i + 1 goes to values[Numbers[i] - 1], so the translation receives %1, %2 and %3 in
        // the right slots even if its word order differs.
        QStringList values(known.Numbers.size());
        for (int i = 0; i < known.Numbers.size(); ++i)
            values[known.Numbers[i] - 1] = ShownValue(match.captured(i + 1));
        // One arg() call for all values: a value holding "%2" stays as it is.
        const QString shown = Translated(known.Source);
        // The listed sources have between one and three distinct placeholders, which these three
        // cases cover.
        switch (values.size()) {
        case 1:
            return shown.arg(values[0]);
        case 2:
            return shown.arg(values[0], values[1]);
        default:
            return shown.arg(values[0], values[1], values[2]);
        }
    }
    return QString();
}

}  // namespace

// Tries the whole text first, so a known text that spans several sentences is never split apart.
QString ShownText(const QString& english)
{
    const QString whole = KnownText(english);
    if (!whole.isNull())
        return whole;
    // Sentence by sentence: the separators (spaces, line ends) stay as they
    // are. A known text may hold several sentences ("It cannot be updated
    // automatically. Go to ..."), so from each sentence on the longest run of
    // sentences that is known as a whole is taken.
    static const QRegularExpression separator(QStringLiteral("(?<=[.!?:])[ ]+|\\r?\\n"));
    struct TPiece {
        // The separator text between pieces is copied verbatim from english and is never
        // translated.
        qsizetype Start, End;  // the sentence, without the separator after it
    };
    std::vector<TPiece> pieces;
    qsizetype start = 0;
    QRegularExpressionMatchIterator it = separator.globalMatch(english);
    while (it.hasNext()) {
        const QRegularExpressionMatch match = it.next();
        pieces.push_back({start, match.capturedStart()});
        start = match.capturedEnd();
    }
    // The last piece runs to the end of the text, so an empty or unsplit text gives exactly one
    // piece.
    pieces.push_back({start, english.size()});
    QString shown;
    // Example: for "It cannot be updated automatically. Go to the following website and update the
    // firmware manually. Unknown error", the first pass tries all three sentences together
    // (unknown), then the first two (a known text), and translates those. It then copies the space
    // and translates "Unknown error" on its own.
    for (size_t first = 0; first < pieces.size();) {
        size_t last = pieces.size() - 1;
        QString known;
        // Stops before reaching a single piece, which is tried below instead.
        for (; last > first; --last) {
            known = KnownText(english.mid(pieces[first].Start, pieces[last].End - pieces[first].Start));
            if (!known.isNull())
                break;
        }
        if (last == first)
            known = KnownText(english.mid(pieces[first].Start, pieces[first].End - pieces[first].Start));
        // An unknown sentence keeps its English words, so a mixed text is still shown in full.
        shown += known.isNull() ? english.mid(pieces[first].Start, pieces[first].End - pieces[first].Start) : known;
        // The separator after the run is added unless the run ended at the last piece.
        if (last + 1 < pieces.size())
            shown += english.mid(pieces[last].End, pieces[last + 1].Start - pieces[last].End);
        first = last + 1;
    }
    return shown;
}

// Gives the same texts as kSources, in the same order, converted to QString once on the first
// call.
const QStringList& ShownTextSources()
{
    static const QStringList sources = [] {
        QStringList result;
        for (const char* source : kSources)
            result << QString::fromUtf8(source);
        return result;
    }();
    return sources;
}
