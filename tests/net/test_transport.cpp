// The HTTP transport against the stand-in server over HTTPS.
#include "net/HttpTransport.h"

#include "foundation/SiteConfig.h"
#include "Standin.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace {

// A transfer that should end soon: far below the servers' 30 s and longer
// stalls, far above a loaded machine's slowest run.
constexpr std::chrono::seconds kEndsSoon{20};

// Each test gets its own server, but the proxy and the site configuration are global. The proxy is
// therefore cleared before and after a test, and SetUp loads the configuration again.
class Transport : public ::testing::Test {
 protected:
  standin::Server srv;
  void SetUp() override {
    ASSERT_FALSE(standin::CertDir().empty()) << "openssl could not make a certificate";
    ASSERT_TRUE(srv.Start({"--proxy", "--socks"}));
    // Loaded after Start so that ApplicationServerUrl leads to this server and NetCaFile makes its
    // certificate acceptable. Tests that need other limits reload with overrides.
    SiteConfig_Reload(srv.WriteConfig());
    Http_SetProxy("", "", "");
    srv.Put("/download/a.txt", "hello\n");
  }
  void TearDown() override { Http_SetProxy("", "", ""); }

  // Polls an asynchronous request to its end, as the download loop does.
  static HttpState Wait(HttpRequest* req, int64_t* got = nullptr) {
    HttpState st;
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    // Polls before it looks at the clock, so a finished request costs no sleep. After 20 s it
    // gives up and returns Http_Running, which fails the caller's comparison instead of hanging
    // the test.
    while ((st = HttpRequest_Poll(req, got)) == Http_Running && std::chrono::steady_clock::now() < until)
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    return st;
  }
};

TEST_F(Transport, GetSendsUserAgentAndReadsBodyAndHeaders) {
  HttpReply r;
  ASSERT_TRUE(TextRequest(ApplicationServerUrl("/download/a.txt"), &r, Body_Record));
  EXPECT_EQ(r.status, "200");
  EXPECT_EQ(r.body, "hello\n");
  EXPECT_NE(r.headers.find("HTTP/1.1 200"), std::string::npos);
  EXPECT_NE(r.headers.find("Content-Length: 6\r\n"), std::string::npos);
  // The header text has to end with its empty line, because ParseHttpHeaders ignores a last line
  // that lacks it: there, a length of 5 without it gives 0.
  EXPECT_EQ(r.headers.substr(r.headers.size() - 4), "\r\n\r\n");
  auto reqs = srv.Requests();
  ASSERT_EQ(reqs.size(), 1u);
  EXPECT_EQ(reqs[0]["method"], "GET");
  EXPECT_EQ(reqs[0]["path"], "/download/a.txt");
  EXPECT_EQ(reqs[0]["headers"]["user-agent"], "Mozilla/5.0 Gecko/41.0 Firefox/41.0");
}

TEST_F(Transport, TextRequestStopsAtZeroByteMemoryRequestKeepsAll) {
  srv.Put("/bin", std::string("ab\0cd", 5));
  HttpReply t, m;
  ASSERT_TRUE(TextRequest(srv.Url("/bin"), &t, Body_Record));
  ASSERT_TRUE(MemoryRequest(srv.Url("/bin"), &m, Body_Record));
  EXPECT_EQ(t.body, "ab");
  EXPECT_EQ(m.body, std::string("ab\0cd", 5));
}

TEST_F(Transport, HeadProbeSendsHeadAndGetsNoBody) {
  HttpReply r;
  ASSERT_TRUE(HeaderProbe(srv.Url("/download/a.txt"), &r));
  EXPECT_EQ(r.status, "200");
  EXPECT_TRUE(r.body.empty());
  EXPECT_NE(r.headers.find("Last-Modified: "), std::string::npos);
  EXPECT_EQ(srv.Requests().at(0)["method"], "HEAD");
}

TEST_F(Transport, HeadProbeReportsALengthAboveTheBodyLimits) {
  SiteConfig_Reload(srv.WriteConfig({{"NetMaxRecordMB", 1}}));
  // 2 << 20 is 2097152 bytes, twice the limit of 1 MB. A HEAD answer carries a length and no body,
  // so the limit must not turn it down.
  srv.Put("/download/big.zBin", std::string(2 << 20, 'b'));
  HttpReply r;
  ASSERT_TRUE(HeaderProbe(srv.Url("/download/big.zBin"), &r));
  EXPECT_EQ(r.status, "200");
  EXPECT_NE(r.headers.find("Content-Length: 2097152\r\n"), std::string::npos);
}

TEST_F(Transport, FollowsHttpsRedirectAndKeepsEveryHeaderBlock) {
  srv.Script({{"/old", {{"redirect", "/download/a.txt"}}}});
  HttpReply r;
  ASSERT_TRUE(TextRequest(srv.Url("/old"), &r, Body_Record));
  EXPECT_EQ(r.status, "200");
  EXPECT_EQ(r.body, "hello\n");
  EXPECT_NE(r.headers.find("HTTP/1.1 302"), std::string::npos);
  // Both blocks stay in the order they came. ParseHttpHeaders goes by that order: it reads on past
  // a 302 and takes the length from the 200 that follows.
  EXPECT_LT(r.headers.find("HTTP/1.1 302"), r.headers.find("HTTP/1.1 200"));
}

TEST_F(Transport, RefusesRedirectToPlainHttp) {
  srv.Script({{"/old", {{"redirect", "http://" + srv.Host() + "/download/a.txt"}}}});
  HttpReply r;
  // True says that the request was made, not that it was answered; the refusal shows as status 0
  // with a text in error.
  ASSERT_TRUE(TextRequest(srv.Url("/old"), &r, Body_Record));
  EXPECT_EQ(r.status, "0");
  EXPECT_TRUE(r.body.empty());
  EXPECT_FALSE(r.error.empty());
  EXPECT_EQ(srv.Requests().size(), 1u);
}

TEST_F(Transport, ErrorStatusIsADeliveredBody) {
  // An HTTP error is no failure of the transfer: the server's page is handed over as the body, so
  // callers have to check the status before they use it.
  HttpReply r;
  ASSERT_TRUE(TextRequest(srv.Url("/missing"), &r, Body_Record));
  EXPECT_EQ(r.status, "404");
  EXPECT_NE(r.body.find("<html"), std::string::npos);
}

TEST_F(Transport, UntrustedCertificateFails) {
  SiteConfig_Reload(srv.WriteConfig({{"NetCaFile", ""}}));
  HttpReply r;
  ASSERT_TRUE(TextRequest(srv.Url("/download/a.txt"), &r, Body_Record));
  EXPECT_EQ(r.status, "0");
  EXPECT_TRUE(r.body.empty());
  EXPECT_TRUE(r.headers.empty());
}

TEST_F(Transport, RefusedConnectionIsAMadeRequestWithStatusZero) {
  HttpReply r;
  ASSERT_TRUE(TextRequest("https://127.0.0.1:1/download/a.txt", &r, Body_Record));
  EXPECT_EQ(r.status, "0");
  // An asynchronous request counts as made too, so the pointer is not null and the failure comes
  // out of the polls. Even a failed request is handed to HttpRequest_Finish.
  HttpRequest* req = MemoryDownload("https://127.0.0.1:1/x", Body_Pack);
  ASSERT_NE(req, nullptr);
  EXPECT_EQ(Wait(req), Http_Failed);
  EXPECT_EQ(HttpRequest_TakeBody(req), "");
  HttpRequest_Finish(req);
}

TEST_F(Transport, AsyncDownloadReportsBytesAndBody) {
  std::string big(300000, 'x');
  srv.Put("/big", big);
  HttpRequest* req = MemoryDownload(srv.Url("/big"), Body_Pack);
  ASSERT_NE(req, nullptr);
  int64_t got = -1;
  EXPECT_EQ(Wait(req, &got), Http_Succeeded);
  EXPECT_EQ(got, 300000);
  // The body is taken before HttpRequest_Finish, which ends the life of the request.
  EXPECT_EQ(HttpRequest_TakeBody(req), big);
  HttpRequest_Finish(req);
}

TEST_F(Transport, TruncatedStalledAndUnansweredTransfersFail) {
  // The stall outlasts the test unless the low-speed limit (1 s here) ends it.
  srv.Put("/big", std::string(50000, 'y'));
  srv.Put("/small", "0123");
  // The cut body fails because it ends short of its announced length. In the other two cases the
  // connection stays open and silent, so a time limit has to end it.
  struct Case {
    const char* name;
    const char* path;
    nlohmann::json rule;
  } cases[] = {{"truncated", "/big", {{"truncate", 1000}}},
               {"stalled", "/small", {{"stall", 30}}},
               {"no answer", "/small", {{"delay", 30}}}};
  for (const auto& c : cases) {
    srv.Script({{c.path, c.rule}});
    auto t0 = std::chrono::steady_clock::now();
    HttpRequest* req = MemoryDownload(srv.Url(c.path), Body_Pack);
    ASSERT_NE(req, nullptr);
    EXPECT_EQ(Wait(req), Http_Failed) << c.name;
    EXPECT_LT(std::chrono::steady_clock::now() - t0, kEndsSoon) << c.name;
    HttpRequest_Finish(req);
  }
}

// A server may trickle, outlast any patience or never end its body; each
// transfer still ends soon, as failed, and holds no more than its limit.
TEST_F(Transport, SlowEndlessAndOversizedTransfersEnd) {
  // The limit counts in units of 1 << 20 bytes and is inclusive: 1048576 bytes succeed, and the
  // one byte more of /large fails, whether its length is announced or found out while reading.
  constexpr int64_t kMB = 1 << 20;
  srv.Put("/pack", std::string(50000, 'p'));
  srv.Put("/exact", std::string(kMB, 'e'));
  srv.Put("/large", std::string(kMB + 1, 'l'));
  struct Case {
    const char* name;
    const char* path;
    nlohmann::json rule;
    // The settings single out the limit a case is about. At 2 bytes a second the floor on speed
    // ends the transfer; at 4000 a second the 50000 bytes need 12.5 s, well above a floor of 100,
    // so the time-out of 2 s must end it.
    nlohmann::json settings;
    HttpState end;
  } cases[] = {
      {"trickle of 2 bytes a second below the floor", "/pack", {{"trickle", 2}}, nlohmann::json::object(), Http_Failed},
      {"trickle above the floor outlasting the time-out", "/pack", {{"trickle", 4000}},
       {{"NetLowSpeedBytesPerSecond", 100}, {"NetTransferTimeoutSeconds", 2}}, Http_Failed},
      {"endless body without a length", "/pack", {{"endless", true}}, {{"NetMaxPackMB", 1}}, Http_Failed},
      {"announced length above the limit", "/large", nlohmann::json::object(), {{"NetMaxPackMB", 1}}, Http_Failed},
      {"body above the limit without a length", "/large", {{"no_length", true}}, {{"NetMaxPackMB", 1}}, Http_Failed},
      {"body of exactly the limit", "/exact", {{"no_length", true}}, {{"NetMaxPackMB", 1}}, Http_Succeeded},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SiteConfig_Reload(srv.WriteConfig(c.settings));
    srv.Script({{c.path, c.rule}});
    auto t0 = std::chrono::steady_clock::now();
    HttpRequest* req = MemoryDownload(srv.Url(c.path), Body_Pack);
    ASSERT_NE(req, nullptr);
    int64_t got = 0;
    EXPECT_EQ(Wait(req, &got), c.end);
    EXPECT_LT(std::chrono::steady_clock::now() - t0, kEndsSoon);
    EXPECT_LE(got, kMB);
    HttpRequest_Finish(req);
  }
}

TEST_F(Transport, CancelEndsARunningTransferAsAborted) {
  srv.Put("/pack", std::string(200000, 'p'));  // 100 s at the trickle's pace
  srv.Script({{"/pack", {{"trickle", 2000}}}});
  HttpRequest* req = MemoryDownload(srv.Url("/pack"), Body_Pack);
  ASSERT_NE(req, nullptr);
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  EXPECT_EQ(HttpRequest_Poll(req, nullptr), Http_Running);
  auto t0 = std::chrono::steady_clock::now();
  HttpRequest_Cancel(req);
  // Aborted is kept apart from failed, so a caller can tell its own stop from a network fault; the
  // part received so far is not handed out.
  EXPECT_EQ(Wait(req), Http_Aborted);
  EXPECT_LT(std::chrono::steady_clock::now() - t0, kEndsSoon);
  EXPECT_EQ(HttpRequest_TakeBody(req), "");
  HttpRequest_Finish(req);
}

TEST_F(Transport, FinishingARunningTransferAbortsIt) {
  srv.Put("/big", std::string(50000, 'y'));
  srv.Script({{"/big", {{"stall", 60}}}});
  HttpRequest* req = MemoryDownload(srv.Url("/big"), Body_Pack);
  ASSERT_NE(req, nullptr);
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  auto t0 = std::chrono::steady_clock::now();
  // No cancel and no wait come first: Finish alone has to break off the transfer instead of
  // sitting out the stall of 60 s.
  HttpRequest_Finish(req);
  EXPECT_LT(std::chrono::steady_clock::now() - t0, kEndsSoon);
}

TEST_F(Transport, FormPostSendsBodyAndExtraHeaders) {
  HttpRequest* req = FormPost(srv.Url("/no/such/form.php"), "A=1&B=x%20y",
                              {{"Content-Type", "application/x-www-form-urlencoded"}, {"X-Empty", ""}});
  ASSERT_NE(req, nullptr);
  EXPECT_EQ(Wait(req), Http_Succeeded);
  // The state speaks of the transfer, the status of the answer: a 404 that arrives whole is a
  // success.
  EXPECT_EQ(HttpRequest_Status(req), "404");
  HttpRequest_Finish(req);
  auto r = srv.Requests().at(0);
  EXPECT_EQ(r["method"], "POST");
  EXPECT_EQ(r["body"], "A=1&B=x%20y");
  EXPECT_EQ(r["headers"]["content-type"], "application/x-www-form-urlencoded");
  // A header with an empty value is still sent; if it were dropped, the lookup would give null,
  // which is not equal to an empty text.
  EXPECT_EQ(r["headers"]["x-empty"], "");
  EXPECT_EQ(r["headers"]["content-length"], "11");
}

TEST_F(Transport, ProxiesCarryTheRequestAndItsLogin) {
  struct Case {
    std::string proxy;
    std::string method;
  } cases[] = {{"127.0.0.1:" + std::to_string(srv.proxyPort), "CONNECT"},
               {"socks5://127.0.0.1:" + std::to_string(srv.socksPort), "SOCKS5"},
               {"socks4://127.0.0.1:" + std::to_string(srv.socksPort), "SOCKS4"}};
  for (const auto& c : cases) {
    srv.ClearRequests();
    Http_SetProxy(c.proxy, "", "");
    HttpReply r;
    ASSERT_TRUE(TextRequest(srv.Url("/download/a.txt"), &r, Body_Record));
    EXPECT_EQ(r.body, "hello\n") << c.proxy;
    // The proxy's own answer to CONNECT must stay out of the headers, or its status line would be
    // parsed as the first block.
    EXPECT_EQ(r.headers.find("Connection established"), std::string::npos);
    auto reqs = srv.Requests();
    ASSERT_EQ(reqs.size(), 2u) << c.proxy;
    EXPECT_EQ(reqs[0]["method"], c.method);
    EXPECT_EQ(reqs[0]["path"], srv.Host());
    EXPECT_EQ(reqs[1]["path"], "/download/a.txt");
  }
}

// Stands outside the fixture because its server needs --proxy-auth at the start, so it loads the
// configuration and clears the proxy itself.
TEST(TransportProxyAuth, LoginIsSentOnlyWhenGiven) {
  standin::Server srv;
  ASSERT_TRUE(srv.Start({"--proxy", "--socks", "--proxy-auth", "ham:s3cret"}));
  SiteConfig_Reload(srv.WriteConfig());
  srv.Put("/f", "ok");
  std::string http = "127.0.0.1:" + std::to_string(srv.proxyPort);
  std::string socks = "socks5://127.0.0.1:" + std::to_string(srv.socksPort);
  HttpReply r;
  Http_SetProxy(http, "ham", "s3cret");
  ASSERT_TRUE(TextRequest(srv.Url("/f"), &r, Body_Record));
  EXPECT_EQ(r.body, "ok");
  EXPECT_EQ(srv.Requests().at(0)["headers"]["proxy-authorization"], "Basic aGFtOnMzY3JldA==");
  Http_SetProxy(socks, "ham", "s3cret");
  ASSERT_TRUE(TextRequest(srv.Url("/f"), &r, Body_Record));
  EXPECT_EQ(r.body, "ok");
  // Without a login the proxies refuse: nothing arrives.
  Http_SetProxy(socks, "", "");
  ASSERT_TRUE(TextRequest(srv.Url("/f"), &r, Body_Record));
  EXPECT_EQ(r.status, "0");
  Http_SetProxy(http, "", "");
  ASSERT_TRUE(TextRequest(srv.Url("/f"), &r, Body_Record));
  // A refusing HTTP proxy can answer with a reply of its own, so unlike with SOCKS the status is
  // left open and just the body is checked.
  EXPECT_NE(r.body, "ok");
  Http_SetProxy("", "", "");
}

}  // namespace
