/*
 * Builds the simulated router's HTML pages, its login token and its settings file. RootPage puts
 * the salt into a page, and ExpectedLoginToken derives from that same salt the token a login must
 * send. MakeSettingsBlob writes a settings file with a header of magic bytes, the admin password
 * and the profile, and PasswordInSettings reads the password back out of that header. A file that
 * does not start with exactly that header yields no password.
 */
#include "tools/router-sim/lib/RouterPages.h"

#include "tools/router-sim/lib/Md5.h"

#include <algorithm>

namespace testsupport {

namespace {

// The magic is 12 bytes with an embedded NUL, so it is built with an explicit length; a plain
// string literal would stop at the NUL.
const std::string kSettingsMagic = std::string("WRX270CFG\0\r\n", 12);
const std::string kPasswordKey = "admin_password=";

}  // namespace

std::string RootPage(const std::string& firmwareVersion, const std::string& salt)
{
    // "3.05" gives point 1, major "3." (the point kept) and minor "05". A version with no point
    // goes wholly into major and leaves the span empty.
    std::size_t point = firmwareVersion.find('.');
    std::string major = point == std::string::npos ? firmwareVersion : firmwareVersion.substr(0, point + 1);
    std::string minor = point == std::string::npos ? "" : firmwareVersion.substr(point + 1);
    return "<html>\r\n<head>\r\n<title>WRX-270</title>\r\n"
           "<script type=\"text/javascript\">\r\n"
           "var salt = \"" +
           salt +
           "\";\r\n"
           "</script>\r\n</head>\r\n<body>\r\n"
           "<div class=\"fwv\">Firmware Version:" +
           major + "<span id=\"fw_minor_head\">" + minor +
           "</span></div><div class=\"hwv\">Hardware Version:C2</div>\r\n"
           "<form name=\"login\" action=\"post_login.xml\" method=\"get\">\r\n"
           "<input type=\"password\" name=\"pwd\">\r\n</form>\r\n</body>\r\n</html>\r\n";
}

std::string LoginSucceededPage()
{
    return "<html><head><meta http-equiv=\"refresh\" content=\"0; url=Status/Device_Info.shtml\"></head>\r\n"
           "<body><a href=\"Status/Device_Info.shtml\">Device Info</a></body></html>\r\n";
}

std::string LoginFailedPage()
{
    return "<html><body><script>var login_error = 1;</script>"
           "Login error: the password is incorrect.</body></html>\r\n";
}

std::string SessionExpiredPage()
{
    return "\r\n\r\n<!DOCTYPE html>\r\n<html><head><title>WRX-270 Login</title></head>\r\n"
           "<body><form action=\"/post_login.xml\">Password: <input type=\"password\" name=\"pws\">"
           "<input type=\"submit\" value=\"Login\"></form></body></html>\r\n";
}

std::string ExpectedLoginToken(const std::string& salt, const std::string& password, unsigned char pad)
{
    // Example: salt of 10 bytes and password "admin". The password is padded with 11 pad bytes to
    // 16, salt plus that is 26 bytes, and 38 more pad bytes make 64. A salt over 48 bytes gets no
    // trailing pad.
    std::string padded = password.substr(0, 16);
    padded.append(16 - padded.size(), static_cast<char>(pad));
    std::string data = salt + padded;
    if (data.size() < 64)
        data.append(64 - data.size(), static_cast<char>(pad));
    return salt + Md5Hex(data);
}

std::string MakeSettingsBlob(const std::string& profile, const std::string& password, std::size_t size)
{
    // The password and the profile each end with a NUL and CR LF. PasswordInSettings relies on
    // that NUL to find where the password stops.
    std::string blob = kSettingsMagic + kPasswordKey + password + std::string(1, '\0') + "\r\n" + "profile=" + profile +
                       std::string(1, '\0') + "\r\n";
    // Filler differs per profile so a restored file can be told from factory settings.
    unsigned seed = 0;
    // A simple string hash of the profile name, so "user" and "factory" blobs get different
    // filler.
    for (char c : profile)
        seed = seed * 31 + static_cast<unsigned char>(c);
    for (std::size_t i = 0; blob.size() < size; ++i) {
        // Every 64th step adds CR LF instead of a byte. That can overshoot size by one, and the
        // substr below trims it.
        if (i % 64 == 62)
            blob += "\r\n";
        else
            blob += static_cast<char>((i * 7 + seed) & 0xFF);
    }
    // The cut never goes below the end of the header, that is "profile=", the profile and its NUL
    // CR LF. A size smaller than the header therefore returns the whole header.
    return blob.substr(0, std::max(size, blob.find("profile=") + 8 + profile.size() + 3));
}

std::optional<std::string> PasswordInSettings(const std::string& blob)
{
    // A blob shorter than the magic compares unequal here, so the later compare at offset 12
    // always stays within the string.
    if (blob.compare(0, kSettingsMagic.size(), kSettingsMagic) != 0)
        return std::nullopt;
    std::size_t start = kSettingsMagic.size();
    if (blob.compare(start, kPasswordKey.size(), kPasswordKey) != 0)
        return std::nullopt;
    start += kPasswordKey.size();
    // With no NUL after the key, the password's end is unknown and the file is rejected.
    std::size_t end = blob.find('\0', start);
    if (end == std::string::npos)
        return std::nullopt;
    return blob.substr(start, end - start);
}

}  // namespace testsupport
