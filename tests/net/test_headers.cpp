// Header parsing, the header probe and the profile's proxy.
#include "NetFixture.h"

namespace {

// ParseHttpHeaders gives 0 in all of these cases, so its result has to be read from the global
// HeaderInfo.
TEST(ParseHttpHeaders, Cases) {
  struct Case {
    const char* name;
    std::string text;
    int64_t exists;
    const char* lastModified;
    // A length that is missing or cannot be read gives 0: 12AB is not taken as 12, and 77 straight
    // after the colon is not taken as 77.
    int64_t length;
  } cases[] = {
      {"301 ends the scan", "HTTP/1.1 301 MOVED\r\nCONTENT-LENGTH: 50\r\n\r\nHTTP/1.1 200 OK\r\nCONTENT-LENGTH: 9\r\n\r\n",
       0, "", 0},
      {"302 then 200", "HTTP/1.1 302 FOUND\r\nCONTENT-LENGTH: 7\r\n\r\nHTTP/1.1 200 OK\r\nCONTENT-LENGTH: 1234\r\n\r\n",
       1, "", 1234},
      {"date trimmed", "HTTP/1.1 200 OK\r\nLAST-MODIFIED:   SUN, 06 NOV 1994 08:49:37 GMT  \r\n\r\n", 1,
       "SUN, 06 NOV 1994 08:49:37 GMT", 0},
      {"no blank after colon", "HTTP/1.1 200 OK\r\nCONTENT-LENGTH:77\r\n\r\n", 1, "", 0},
      {"not a number", "HTTP/1.1 200 OK\r\nCONTENT-LENGTH: 12AB\r\n\r\n", 1, "", 0},
      {"last line without its empty line", "HTTP/1.1 200 OK\r\nCONTENT-LENGTH: 5\r\n", 1, "", 0},
      {"404", "HTTP/1.1 404 NOT FOUND\r\nCONTENT-LENGTH: 88\r\n\r\n", 0, "", 88},
      {"empty", "", 0, "", 0},
  };
  for (const auto& c : cases) {
    // No case expects the text old or the length 99, so a field that the parser does not reset
    // shows up at once.
    HeaderInfo = HttpHeaderInfo{1, "old", 99};
    EXPECT_EQ(ParseHttpHeaders(c.text), 0);
    EXPECT_EQ(HeaderInfo.FileExists, c.exists) << c.name;
    EXPECT_EQ(HeaderInfo.LastModified, c.lastModified) << c.name;
    EXPECT_EQ(HeaderInfo.ContentLength, c.length) << c.name;
  }
}

class Probe : public NetTest {};

TEST_F(Probe, HeadOfAMissingFileKeepsNothingOfTheLastProbe) {
  srv.Put("/download/zones.zBin", std::string(2000, 'z'));
  ASSERT_TRUE(ProbeHeaders(srv.Url("/download/zones.zBin")));
  EXPECT_EQ(HeaderInfo.FileExists, 1);
  EXPECT_EQ(HeaderInfo.ContentLength, 2000);
  EXPECT_NE(HeaderInfo.LastModified.find(" GMT"), std::string::npos);
  // The date arrives in mixed case, so this shows that it was raised to upper case. The cast
  // matters because islower is undefined for a negative char.
  for (char c : HeaderInfo.LastModified) EXPECT_FALSE(std::islower(static_cast<unsigned char>(c)));
  // HeaderInfo is not reset here on purpose: it still holds 2000 and a date from the first probe.
  ASSERT_TRUE(ProbeHeaders(srv.Url("/download/none")));
  EXPECT_EQ(HeaderInfo.FileExists, 0);
  EXPECT_EQ(HeaderInfo.LastModified, "");
  EXPECT_GT(HeaderInfo.ContentLength, 0);  // the error page's own length
  EXPECT_EQ(Requests(), (std::vector<std::string>{"HEAD /download/zones.zBin", "HEAD /download/none"}));
}

TEST_F(Probe, UnreachableServerGivesAnEmptyRecord) {
  HeaderInfo = HttpHeaderInfo{1, "X", 5};
  // ProbeHeaders gives true although nothing answers, so a caller has to look at FileExists to
  // learn the outcome.
  ASSERT_TRUE(ProbeHeaders("https://127.0.0.1:1/download/zones.zBin"));
  EXPECT_EQ(HeaderInfo.FileExists, 0);
  EXPECT_EQ(HeaderInfo.ContentLength, 0);
}

TEST_F(Probe, ProxySettingsFollowTheProfile) {
  struct Case {
    int64_t use, type, auth;
    const char* expect;  // proxy text after ApplyProxySettings; nullptr: unchanged
  } cases[] = {{1, 0, 0, "proxy.example:8080"},        {1, 1, 0, "socks4://proxy.example:8080"},
               {1, 2, 1, "socks5://proxy.example:8080"}, {1, 3, 0, nullptr},
               {0, 2, 1, ""}};
  UserData->ProxyServer = "proxy.example";
  UserData->ProxyPort = "8080";
  for (const auto& c : cases) {
    // The marker tells two outcomes apart: type 3 leaves it standing, while UseProxy 0 clears it
    // although type 2 is set.
    Http_SetProxy("before", "", "");
    UserData->UseProxy = c.use;
    UserData->ProxyType = c.type;
    UserData->ProxyAuth = c.auth;
    ApplyProxySettings();
    EXPECT_EQ(Http_Proxy(), c.expect ? c.expect : "before") << c.use << c.type << c.auth;
  }
}

TEST_F(Probe, RequestsGoThroughTheProfileProxyUntilItIsSwitchedOff) {
  srv.Put("/download/awdn.zBin", "x");
  UserData->UseProxy = 1;
  UserData->ProxyType = 0;
  UserData->ProxyServer = "127.0.0.1";
  UserData->ProxyPort = std::to_string(srv.proxyPort);
  UserData->ProxyAuth = 0;
  UserData->ProxyUser = "ham";
  UserData->ProxyPass = "secret";
  ApplyProxySettings();
  ASSERT_TRUE(ProbeHeaders(srv.Url("/download/awdn.zBin")));
  EXPECT_EQ(HeaderInfo.FileExists, 1);
  UserData->ProxyAuth = 1;
  ApplyProxySettings();
  ASSERT_TRUE(ProbeHeaders(srv.Url("/download/awdn.zBin")));
  UserData->UseProxy = 0;
  ApplyProxySettings();
  ASSERT_TRUE(ProbeHeaders(srv.Url("/download/awdn.zBin")));
  auto reqs = srv.Requests();
  // The two probes through the proxy leave a CONNECT and a HEAD each, the direct one a HEAD: 2 + 2
  // + 1 = 5.
  ASSERT_EQ(reqs.size(), 5u);
  EXPECT_EQ(reqs[0]["method"], "CONNECT");
  EXPECT_FALSE(reqs[0]["headers"].contains("proxy-authorization"));  // ProxyAuth 0: no login sent
  EXPECT_EQ(reqs[2]["method"], "CONNECT");
  EXPECT_EQ(reqs[2]["headers"]["proxy-authorization"], "Basic aGFtOnNlY3JldA==");
  EXPECT_EQ(reqs[4]["method"], "HEAD");
  EXPECT_EQ(reqs[4]["via"], "direct");
}

TEST(UtcOffset, WholeHoursTowardZero) {
  // TZ counts hours west of UTC as positive, so the signs look reversed: IST-5:30 lies 5.5 hours
  // ahead and gives 5, NST3:30 lies 3.5 hours behind and gives -3, not -4.
  struct Case {
    const char* tz;
    int hours;
  } cases[] = {{"CET-1", 1}, {"IST-5:30", 5}, {"NST3:30", -3}, {"UTC0", 0}};
  const char* old = std::getenv("TZ");
  // Copied because the setenv calls below may overwrite or free what getenv points to; old then
  // serves just to tell an unset TZ from an empty one.
  std::string saved = old ? old : "";
  for (const auto& c : cases) {
    setenv("TZ", c.tz, 1);
    tzset();
    EXPECT_EQ(GetUtcOffsetHours(), c.hours) << c.tz;
  }
  if (old) setenv("TZ", saved.c_str(), 1);
  else unsetenv("TZ");
  tzset();
}

}  // namespace
