/*
 * Renders a message in the user's words by walking its parts in order. Each part adds its
 * separator, then either its literal value or its row translated under the row's context, with the
 * argument messages rendered the same way, recursively, and filled in.
 */
#include "driver/MessageText.h"

#include <QCoreApplication>

#include <string>
#include <vector>

QString ShownText(const TMessage& message)
{
    QString text;
    for (const TMessage::TPart& part : message.Parts()) {
        text += QString::fromStdString(part.Separator);
        if (!part.Source) {
            text += QString::fromStdString(part.Value);
            continue;
        }
        // The text is translated before filling, so placeholders that a translation reorders still
        // get their values by number.
        const QString shown = QCoreApplication::translate(part.Source->Context, part.Source->English);
        // One pass for all values: a value holding "%2" stays as it is.
        std::vector<std::string> values;
        for (const TMessage& arg : part.Args)
            values.push_back(ShownText(arg).toStdString());
        text += QString::fromStdString(FillPlaceholders(shown.toStdString(), values));
    }
    return text;
}

// Skips translation and takes the message's own English, as used for the support log.
QString EnglishText(const TMessage& message) { return QString::fromStdString(message.English()); }
