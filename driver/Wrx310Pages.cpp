/*
 * Reads a router's web pages as plain text. It pulls out the firmware version found between two
 * markers, a short version key from around the minor-version tag, and the login salt from a script
 * line. It also builds the fixed-length data for the login hash and classifies the router's
 * answers by what they contain. Each function is stateless and works only on the strings passed to
 * it.
 */
#include "driver/Wrx310Pages.h"

#include <algorithm>
#include <cctype>
#include <cstring>

namespace Wrx310Page {
namespace {

const std::string kFirmwareMarker = "<div class=\"fwv\">";
const std::string kHardwareMarker = "<div class=\"hwv\">";
const std::string kMinorVersionMarker = "<span id=\"fw_minor_head\">";
const std::string kSaltMarker = "var salt = ";

// The firmware text starts 17 characters after the firmware marker: the
// page puts a fixed-width prefix there that is not part of the version.
constexpr std::size_t kFirmwarePrefixLength = 17;
// The password is cut to 16 characters, or padded up to 16.
constexpr std::size_t kPasswordLength = 16;
// The salt plus padded password is padded up to at least 64 characters; it is never cut when
// longer.
constexpr std::size_t kHashDataLength = 64;

// The unsigned cast keeps bytes above 0x7F, such as UTF-8 letters, from counting as blanks.
bool IsBlankOrControl(char c) { return static_cast<unsigned char>(c) <= 0x20; }

char LowerAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

// Removes every occurrence of needle, letters compared without case.
std::string RemoveIgnoringCase(const std::string& text, const std::string& needle)
{
    std::string lowerText(text.size(), '\0');
    std::transform(text.begin(), text.end(), lowerText.begin(), LowerAscii);
    std::string lowerNeedle(needle.size(), '\0');
    std::transform(needle.begin(), needle.end(), lowerNeedle.begin(), LowerAscii);

    std::string result;
    std::size_t from = 0;
    for (std::size_t at; (at = lowerText.find(lowerNeedle, from)) != std::string::npos; from = at + needle.size())
        result.append(text, from, at - from);
    result.append(text, from, std::string::npos);
    return result;
}

// count characters from the 0-based index, where indexes before the first
// character count as the first character and the text's end cuts short.
std::string CopyClamped(const std::string& text, long index, std::size_t count)
{
    // Example: index -2 with count 2 copies the first two characters; an index at or past the end
    // gives an empty string.
    const std::size_t from = index < 0 ? 0 : static_cast<std::size_t>(index);
    return from >= text.size() ? std::string() : text.substr(from, count);
}

}  // namespace

std::string Trim(const std::string& text)
{
    const auto first = std::find_if_not(text.begin(), text.end(), IsBlankOrControl);
    const auto last = std::find_if_not(text.rbegin(), text.rend(), IsBlankOrControl).base();
    // An all-blank or empty text leaves first at or after last and returns an empty string.
    return first < last ? std::string(first, last) : std::string();
}

std::string FirmwareVersion(const std::string& page)
{
    const std::size_t firmware = page.find(kFirmwareMarker);
    if (firmware == std::string::npos)
        return {};
    const std::string rest = CopyClamped(
        page, static_cast<long>(firmware + kFirmwareMarker.size() + kFirmwarePrefixLength), std::string::npos);
    const std::size_t hardware = rest.find(kHardwareMarker);
    if (hardware == std::string::npos)
        return {};
    std::string version = rest.substr(0, hardware);
    version = RemoveIgnoringCase(version, kMinorVersionMarker);
    version = RemoveIgnoringCase(version, "</span>");
    version = RemoveIgnoringCase(version, "</div>");
    return Trim(version);
}

// Takes the two characters before the minor-version tag and the first one after it. For example,
// "3.<span id="fw_minor_head">0" gives "3.0", which IsLegacyKey accepts.
std::string LegacyKey(const std::string& page)
{
    const std::size_t minor = page.find(kMinorVersionMarker);
    if (minor == std::string::npos)
        return {};
    const long at = static_cast<long>(minor);
    return CopyClamped(page, at - 2, 2) + CopyClamped(page, at + static_cast<long>(kMinorVersionMarker.size()), 1);
}

bool IsLegacyKey(const std::string& key) { return key == "3.0" || key == "3.1"; }

// Example: var salt = "abc"; gives abc, since the text before ";" minus its last character (the
// closing quote) is kept. A ";" right after the skipped quote gives an empty salt.
std::string Salt(const std::string& page)
{
    if (Trim(page).empty())
        return {};
    const std::size_t marker = page.find(kSaltMarker);
    if (marker == std::string::npos)
        return {};
    // Skip the marker and the opening quote; the closing quote stands just
    // before the ";".
    const std::string rest = CopyClamped(page, static_cast<long>(marker + kSaltMarker.size() + 1), std::string::npos);
    const std::size_t end = rest.find(';');
    if (end == std::string::npos || end == 0)
        return {};
    return rest.substr(0, end - 1);
}

// Legacy firmware pads with the digits '0' and '1'; other firmware pads with the bytes 0 and 1.
// The second value of each pair is used on retry.
char PadUnit(bool legacyFirmware, bool retry)
{
    if (legacyFirmware)
        return retry ? '1' : '0';
    return retry ? '\x01' : '\x00';
}

// Example: password "abc" with salt "s" gives "s", then "abc", then 13 pad units (17 characters),
// which are then padded out to 64.
std::string LoginHashData(const std::string& password, const std::string& salt, char padUnit)
{
    std::string padded = password.substr(0, kPasswordLength);
    padded.resize(kPasswordLength, padUnit);
    std::string data = salt + padded;
    if (data.size() < kHashDataLength)
        data.resize(kHashDataLength, padUnit);
    return data;
}

// A login counts as accepted when the answer names one of the pages the router goes to after a
// login.
bool IsLoginAccepted(const std::string& answer)
{
    return answer.find("Status/Device_Info.shtml") != std::string::npos ||
           answer.find("Basic/Internet.shtml") != std::string::npos;
}

// Matches "error" anywhere in the answer, case-sensitively.
bool AsksForRetry(const std::string& answer) { return answer.find("error") != std::string::npos; }

// Skips leading whitespace, then compares the start case-insensitively against "<!doctype" or
// "<html"; a head shorter than the word does not match.
bool IsWebPage(const std::string& head)
{
    std::size_t start = 0;
    while (start < head.size() && std::isspace(static_cast<unsigned char>(head[start])))
        ++start;
    const auto startsWith = [&](const char* word) {
        const std::size_t length = std::strlen(word);
        if (head.size() - start < length)
            return false;
        for (std::size_t i = 0; i < length; ++i)
            if (std::tolower(static_cast<unsigned char>(head[start + i])) != word[i])
                return false;
        return true;
    };
    return startsWith("<!doctype") || startsWith("<html");
}

}  // namespace Wrx310Page
