/*
 * Loads the compiled-in firmware image and throws the placeholder error when that image is a
 * placeholder and the constructor did not allow one. The loader and the check are stored
 * callables.
 */
#include "resources/FirmwareSource.h"

#include "base/Exception.h"
#include "resources/FirmwareImage.h"
#include "resources/FirmwareMessages.h"

TFirmwareSource::TFirmwareSource(bool allowPlaceholder)
    : LoadImage([] { return FirmwareImage::Load(); }),
      IsPlaceholder([] { return FirmwareImage::IsPlaceholder; }),
      AllowPlaceholder(allowPlaceholder)
{
}

QByteArray TFirmwareSource::Load() const
{
    QByteArray image = LoadImage();
    if (IsPlaceholder() && !AllowPlaceholder)
        throw Exception(FirmwareMessage(TFirmwareMessageId::Placeholder));
    return image;
}
