/*
 * Loads the firmware image bundled as a Qt resource and returns its bytes only when their SHA-256
 * matches the digest recorded at build time.
 */
#include "resources/FirmwareImage.h"

#include "base/Exception.h"
#include "resources/FirmwareMessages.h"

#include "FirmwareDigest.h"

#include <QCryptographicHash>
#include <QFile>

namespace FirmwareImage {

const char* const ResourcePath = ":/FIRMWARE_BINARY";
const char* const RecordedSha256 = NORVO_FIRMWARE_SHA256;
const bool IsPlaceholder = NORVO_FIRMWARE_IS_PLACEHOLDER != 0;

// A file that cannot be opened raises Missing; a read error or a digest mismatch raises Damaged.
// The expected hex is lowercased to match toHex's output, so an uppercase digest still matches.
QByteArray LoadVerified(const QString& path, const QByteArray& sha256Hex)
{
    QFile image(path);
    if (!image.open(QIODevice::ReadOnly))
        throw Exception(FirmwareMessage(TFirmwareMessageId::Missing));
    const QByteArray bytes = image.readAll();
    const QByteArray digest = QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex();
    if (image.error() != QFileDevice::NoError || digest != sha256Hex.toLower())
        throw Exception(FirmwareMessage(TFirmwareMessageId::Damaged));
    return bytes;
}

QByteArray Load() { return LoadVerified(QString::fromLatin1(ResourcePath), QByteArray(RecordedSha256)); }

}  // namespace FirmwareImage
