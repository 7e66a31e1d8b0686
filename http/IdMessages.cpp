/*
 * Keeps one English text row per TIdMessageId and turns an identifier plus its argument values
 * into a message value. kTexts is indexed by the enum's integer value, so its rows must stay in
 * enum order; the static_assert below checks only the count, not the order.
 */
#include "http/IdMessages.h"

// Marks a text for the translation tools; the client itself never
// translates, so it needs nothing of Qt.
#define QT_TRANSLATE_NOOP(context, text) text

namespace {

// In the order of TIdMessageId.
const TTextSource kTexts[] = {
    {"Messages", "not-connected", QT_TRANSLATE_NOOP("Messages", "Not Connected")},
    {"Messages", "connection-closed", QT_TRANSLATE_NOOP("Messages", "Connection Closed Gracefully.")},
    {"Messages", "response-body-too-large", QT_TRANSLATE_NOOP("Messages", "Response body larger than %1 bytes.")},
    {"Messages", "response-header-too-large",
     QT_TRANSLATE_NOOP("Messages", "Response header larger than %1 bytes.")},
    {"Messages", "socket-error", QT_TRANSLATE_NOOP("Messages", "Socket Error # %1")},
    {"Messages", "invalid-chunk-size", QT_TRANSLATE_NOOP("Messages", "Invalid chunk size.")},
    {"Messages", "line-too-long", QT_TRANSLATE_NOOP("Messages", "Max line length exceeded.")},
    {"Messages", "no-data-to-read", QT_TRANSLATE_NOOP("Messages", "No data to read.")},
    {"Messages", "could-not-bind-socket",
     QT_TRANSLATE_NOOP("Messages", "Could not bind socket. Address and port are already in use.")},
    {"Messages", "cannot-open-file", QT_TRANSLATE_NOOP("Messages", "Cannot open file \"%1\".")},
    {"Messages", "unsendable-file-name",
     QT_TRANSLATE_NOOP("Messages",
                       "The file name \"%1\" holds a quote or a line break, which cannot be sent to the router.")},
    {"Messages", "stream-read-error", QT_TRANSLATE_NOOP("Messages", "Stream read error: %1")},
};

// The twelve identifiers make kLastIdMessageId convert to 11, so exactly twelve rows compile;
// adding or removing a row without its identifier stops the build.
static_assert(sizeof kTexts / sizeof kTexts[0] == static_cast<int>(kLastIdMessageId) + 1,
              "one text per identifier");

}  // namespace

// The identifier's value is the row index: SocketError is 4, which picks the "Socket Error # %1"
// row.
const TTextSource& IdMessageSource(TIdMessageId id) { return kTexts[static_cast<int>(id)]; }

TMessage IdMessage(TIdMessageId id, std::vector<TMessage> args)
{
    // The args fill the placeholders in order, %1 first; texts without a placeholder take the
    // empty default.
    return TMessage(IdMessageSource(id), std::move(args));
}
