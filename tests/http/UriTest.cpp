#include "http/IdURI.h"

#include <gtest/gtest.h>

namespace {

struct UriCase {
    const char* url;
    const char* protocol;
    const char* host;
    const char* port;
    const char* path;
    const char* document;
    const char* params;
    const char* bookmark;
};
void PrintTo(const UriCase& c, std::ostream* out) { *out << c.url; }

class UriParse : public ::testing::TestWithParam<UriCase> {};

TEST_P(UriParse, SplitsIntoItsParts)
{
    const UriCase& c = GetParam();
    TIdURI uri = TIdURI::Parse(c.url);
    EXPECT_EQ(uri.Protocol, c.protocol);
    EXPECT_EQ(uri.Host, c.host);
    EXPECT_EQ(uri.Port, c.port);
    EXPECT_EQ(uri.Path, c.path);
    EXPECT_EQ(uri.Document, c.document);
    EXPECT_EQ(uri.Params, c.params);
    EXPECT_EQ(uri.Bookmark, c.bookmark);
}

INSTANTIATE_TEST_SUITE_P(
    Urls, UriParse,
    ::testing::Values(UriCase{"http://192.168.0.1", "http", "192.168.0.1", "", "/", "", "", ""},
                      UriCase{"http://192.168.0.1/", "http", "192.168.0.1", "", "/", "", "", ""},
                      UriCase{"http://192.168.0.1/post_login.xml?hash=ab12", "http", "192.168.0.1", "", "/",
                              "post_login.xml", "?hash=ab12", ""},
                      UriCase{"http://192.168.0.1:8080/reboot.cgi?reset=false", "http", "192.168.0.1", "8080", "/",
                              "reboot.cgi", "?reset=false", ""},
                      UriCase{"http://host/a/b/c.htm#top", "http", "host", "", "/a/b/", "c.htm", "", "top"},
                      UriCase{"http://host/c.htm?x=1#frag", "http", "host", "", "/", "c.htm", "?x=1", "frag"},
                      UriCase{"http:\\\\host\\dir\\x.cgi", "http", "host", "", "/dir/", "x.cgi", "", ""},
                      UriCase{"http://host/a=b", "http", "host", "", "/", "a", "=b", ""},
                      UriCase{"http://host/d/?q=/x/y", "http", "host", "", "/d/", "", "?q=/x/y", ""},
                      UriCase{"http://[::1]:81/x", "http", "::1", "81", "/", "x", "", ""}));

TEST(UriTest, UserInformationIsSplitOff)
{
    TIdURI uri = TIdURI::Parse("http://admin:secret@192.168.0.1/x");
    EXPECT_EQ(uri.Username, "admin");
    EXPECT_EQ(uri.Password, "secret");
    EXPECT_EQ(uri.Host, "192.168.0.1");
}

TEST(UriTest, MergeTakesPortFromNewUrlOrDefaultsToEighty)
{
    TIdURI current;
    current.MergeFrom(TIdURI::Parse("http://192.168.0.1:8080/getconfig.cgi"));
    EXPECT_EQ(current.Port, "8080");
    EXPECT_EQ(current.Target(), "/getconfig.cgi");

    current.MergeFrom(TIdURI::Parse("http://192.168.0.1/post_login.xml?hash=1"));
    EXPECT_EQ(current.Port, "80");
    EXPECT_EQ(current.Target(), "/post_login.xml?hash=1");

    // A relative reference keeps host and port and resolves against the path.
    current.MergeFrom(TIdURI::Parse("http://192.168.0.1:81/cgi/a.htm"));
    current.MergeFrom(TIdURI::Parse("b.htm?x"));
    EXPECT_EQ(current.Host, "192.168.0.1");
    EXPECT_EQ(current.Port, "81");
    EXPECT_EQ(current.Target(), "/cgi/b.htm?x");
}

}  // namespace
