/*
 * Runs the HTTP transfers on libcurl, either on the caller's thread or on a worker thread per
 * request. NewRequest sets the common options and Perform runs the transfer; RunSync then moves
 * the result into an HttpReply and frees the request. MemoryDownload and FormPost return a running
 * request instead, which the caller polls and must end with HttpRequest_Finish. Caller and worker
 * share the atomic counters and flags; the result fields may be read only once done is set. The
 * list of application server hosts is read from the settings here too.
 */
#include "net/HttpTransport.h"

#include "foundation/SiteConfig.h"

#include <curl/curl.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <mutex>
#include <thread>

namespace {

struct ProxySetting {
  std::string proxy, user, pass;
};
// Touched by the GUI thread only; each request copies it when it is made.
ProxySetting g_proxy;

void GlobalInit() {
  static std::once_flag once;
  // curl_global_init may not be relied on to be thread-safe, so it runs once, before the first
  // handle is made.
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

long NumberSetting(const char* key, long def) {
  const nlohmann::json& conf = SiteConfig();
  auto it = conf.find(key);
  if (it == conf.end()) return def;
  if (it->is_number_integer()) return it->get<long>();
  if (it->is_string()) {
    try {
      // Leading digits are enough: "30s" gives 30. Text without a number, or with one too large
      // for long, throws and gives the default.
      return std::stol(it->get<std::string>());
    } catch (...) {
      return def;
    }
  }
  return def;
}

// A relative CA file is taken relative to the configuration file's folder.
std::string CaFile() {
  std::string ca = SiteConfig_String("NetCaFile");
  if (ca.empty() || ca[0] == '/') return ca;
  std::string conf = SiteConfig_Path();
  auto slash = conf.rfind('/');
  // With the configuration in "/etc/app/x.conf", "ca.pem" becomes "/etc/app/ca.pem".
  return slash == std::string::npos ? ca : conf.substr(0, slash + 1) + ca;
}

size_t OnBody(char* data, size_t size, size_t n, void* user);
size_t OnHeader(char* data, size_t size, size_t n, void* user);
int OnProgress(void* user, curl_off_t, curl_off_t now, curl_off_t, curl_off_t);

}  // namespace

// The state of one transfer, owned by whoever holds the pointer and released by Free. curl holds
// pointers to this object and to postBody, so it must stay in place until the transfer is over.
struct HttpRequest {
  CURL* curl = nullptr;
  curl_slist* headerList = nullptr;
  std::string url, postBody;
  ProxySetting proxy;
  std::string body, headers, error;
  long status = 0;
  CURLcode result = CURLE_OK;
  int64_t maxBody = 0;
  std::atomic<int64_t> received{0};
  std::atomic<int64_t> sent{0};  // request body bytes sent so far
  std::atomic<bool> done{false};
  std::atomic<bool> abort{false};
  std::thread worker;
};

namespace {

size_t OnBody(char* data, size_t size, size_t n, void* user) {
  auto* req = static_cast<HttpRequest*>(user);
  // A body without an announced length may run on for ever: it ends at the limit.
  if (size * n > static_cast<size_t>(req->maxBody) - req->body.size()) {
    req->error = "reply larger than " + std::to_string(req->maxBody) + " bytes";
    return 0;
  }
  req->body.append(data, size * n);
  req->received.store(static_cast<int64_t>(req->body.size()));
  return size * n;
}

size_t OnHeader(char* data, size_t size, size_t n, void* user) {
  // Called for the header lines of each response, so after a redirect the headers of the earlier
  // responses stand in front of the last ones.
  static_cast<HttpRequest*>(user)->headers.append(data, size * n);
  return size * n;
}

int OnProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t sentNow) {
  auto* req = static_cast<HttpRequest*>(user);
  req->sent.store(static_cast<int64_t>(sentNow));
  // A value other than 0 makes curl stop with CURLE_ABORTED_BY_CALLBACK, which HttpRequest_Poll
  // reports as Http_Aborted.
  return req->abort.load() ? 1 : 0;
}

// Builds a request with the properties every request of the program has.
HttpRequest* NewRequest(const std::string& url, HttpBodyKind kind) {
  GlobalInit();
  CURL* c = curl_easy_init();
  if (!c) return nullptr;
  auto* req = new HttpRequest;
  req->curl = c;
  req->url = url;
  req->proxy = g_proxy;
  req->maxBody = Http_MaxBody(kind);
  curl_easy_setopt(c, CURLOPT_URL, req->url.c_str());
  curl_easy_setopt(c, CURLOPT_USERAGENT, kNetUserAgent);
  curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(c, CURLOPT_MAXREDIRS, 10L);
  // A redirect may never leave TLS; the first address may be plain http only
  // where a server record names one (the installer), and its digest is checked.
  curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "https,http");
  curl_easy_setopt(c, CURLOPT_REDIR_PROTOCOLS_STR, "https");
  curl_easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 2L);
  std::string ca = CaFile();
  // curl copies this string, so the local may go out of scope. When the setting is empty, curl
  // keeps its default CA store.
  if (!ca.empty()) curl_easy_setopt(c, CURLOPT_CAINFO, ca.c_str());
  curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT_MS, NumberSetting("NetConnectTimeoutMs", 30000));
  // A server that trickles or stalls must not hold a window for ever.
  curl_easy_setopt(c, CURLOPT_LOW_SPEED_LIMIT, NumberSetting("NetLowSpeedBytesPerSecond", 1024));
  // With the defaults, a transfer that stays below 1024 bytes per second for 60 seconds is ended.
  curl_easy_setopt(c, CURLOPT_LOW_SPEED_TIME, NumberSetting("NetLowSpeedSeconds", 60));
  curl_easy_setopt(c, CURLOPT_TIMEOUT, NumberSetting("NetTransferTimeoutSeconds", 1800));
  // An announced length above the limit is refused before the body comes.
  curl_easy_setopt(c, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(req->maxBody));
  // Without this, curl may use signals for timeouts, which does not work in a program with several
  // threads.
  curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
  // The proxy is the profile's alone: an empty text switches off the
  // environment's proxy variables, and no_proxy may not bypass a set proxy.
  curl_easy_setopt(c, CURLOPT_PROXY, req->proxy.proxy.c_str());
  curl_easy_setopt(c, CURLOPT_NOPROXY, "");
  if (!req->proxy.proxy.empty() && !req->proxy.user.empty()) {
    curl_easy_setopt(c, CURLOPT_PROXYUSERNAME, req->proxy.user.c_str());
    curl_easy_setopt(c, CURLOPT_PROXYPASSWORD, req->proxy.pass.c_str());
  }
  // The proxy's own "200 Connection established" is no reply of the server.
  curl_easy_setopt(c, CURLOPT_SUPPRESS_CONNECT_HEADERS, 1L);
  curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, OnBody);
  curl_easy_setopt(c, CURLOPT_WRITEDATA, req);
  curl_easy_setopt(c, CURLOPT_HEADERFUNCTION, OnHeader);
  curl_easy_setopt(c, CURLOPT_HEADERDATA, req);
  // Progress calls are off by default; without this line OnProgress would not run, and neither
  // cancelling nor the sent count would work.
  curl_easy_setopt(c, CURLOPT_NOPROGRESS, 0L);
  curl_easy_setopt(c, CURLOPT_XFERINFOFUNCTION, OnProgress);
  curl_easy_setopt(c, CURLOPT_XFERINFODATA, req);
  return req;
}

void Perform(HttpRequest* req) {
  req->result = curl_easy_perform(req->curl);
  // A reply such as 404 still counts as CURLE_OK, so success means that the transfer ended, and
  // callers must look at the status as well.
  curl_easy_getinfo(req->curl, CURLINFO_RESPONSE_CODE, &req->status);
  if (req->result != CURLE_OK) {
    if (req->error.empty()) req->error = curl_easy_strerror(req->result);
    // A failed transfer leaves no partial reply behind: the status is 0, body and headers are
    // empty, and only the error text tells what happened.
    req->status = 0;
    req->body.clear();
    req->headers.clear();
  }
}

void Free(HttpRequest* req) {
  // The worker uses req until it ends, so it is joined before anything is released.
  if (req->worker.joinable()) req->worker.join();
  if (req->curl) curl_easy_cleanup(req->curl);
  if (req->headerList) curl_slist_free_all(req->headerList);
  delete req;
}

bool RunSync(HttpRequest* req, HttpReply* reply) {
  // False means only that no request could be made. A failed transfer returns true with status "0"
  // and the error text.
  if (!req) return false;
  Perform(req);
  reply->status = std::to_string(req->status);
  reply->body = std::move(req->body);
  reply->headers = std::move(req->headers);
  reply->error = std::move(req->error);
  Free(req);
  return true;
}

HttpRequest* StartAsync(HttpRequest* req) {
  if (!req) return nullptr;
  try {
    req->worker = std::thread([req] {
      Perform(req);
      // Set last, after all result fields are written: a reader that sees done may read them.
      req->done.store(true);
    });
  } catch (const std::system_error&) {
    // No thread was started, so there is nothing to join and the request can be freed at once.
    Free(req);
    return nullptr;
  }
  return req;
}

}  // namespace

int64_t Http_MaxBody(HttpBodyKind kind) {
  struct Limit {
    const char* key;
    long defaultMB;
  };
  // Far above what each kind of file is; only a faulty or hostile server reaches them.
  static constexpr Limit kLimits[] = {
      {"NetMaxRecordMB", 4}, {"NetMaxLanguageMB", 16}, {"NetMaxPackMB", 512}, {"NetMaxInstallerMB", 1024}};
  // kind is the index into the table, so the rows must keep the order of HttpBodyKind.
  const Limit& l = kLimits[kind];
  // Megabytes to bytes: 4 << 20 is 4194304. A setting of 0 or below is raised to 1 MB.
  return std::max<int64_t>(1, NumberSetting(l.key, l.defaultMB)) << 20;
}

bool TextRequest(const std::string& url, HttpReply* reply, HttpBodyKind kind) {
  if (!RunSync(NewRequest(url, kind), reply)) return false;
  // Text ends at the first zero byte; MemoryRequest leaves this out and keeps binary data whole.
  auto nul = reply->body.find('\0');
  if (nul != std::string::npos) reply->body.resize(nul);
  return true;
}

bool MemoryRequest(const std::string& url, HttpReply* reply, HttpBodyKind kind) {
  return RunSync(NewRequest(url, kind), reply);
}

bool HeaderProbe(const std::string& url, HttpReply* reply) {
  HttpRequest* req = NewRequest(url, Body_Record);
  if (req) {
    // Set after NewRequest, so these options replace the common ones. A null request is passed on
    // to RunSync, which returns false.
    curl_easy_setopt(req->curl, CURLOPT_NOBODY, 1L);
    // A probe reads the length of any file, a pack's too: no size limit applies.
    curl_easy_setopt(req->curl, CURLOPT_MAXFILESIZE_LARGE, curl_off_t{0});
  }
  return RunSync(req, reply);
}

HttpRequest* MemoryDownload(const std::string& url, HttpBodyKind kind) {
  return StartAsync(NewRequest(url, kind));
}

HttpRequest* FormPost(const std::string& url, const std::string& body,
                      const std::map<std::string, std::string>& headers) {
  HttpRequest* req = NewRequest(url, Body_Record);
  if (!req) return nullptr;
  // curl does not copy the data of CURLOPT_POSTFIELDS, so the request keeps its own copy for the
  // worker to send after this function has returned.
  req->postBody = body;
  curl_easy_setopt(req->curl, CURLOPT_POST, 1L);
  curl_easy_setopt(req->curl, CURLOPT_POSTFIELDS, req->postBody.data());
  curl_easy_setopt(req->curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(req->postBody.size()));
  for (const auto& [name, value] : headers) {
    // In curl's header syntax "Name;" sends a header with an empty value, while "Name:" would
    // remove it.
    std::string line = value.empty() ? name + ";" : name + ": " + value;
    req->headerList = curl_slist_append(req->headerList, line.c_str());
  }
  // curl only refers to the list, so it stays with the request until Free.
  if (req->headerList) curl_easy_setopt(req->curl, CURLOPT_HTTPHEADER, req->headerList);
  return StartAsync(req);
}

HttpState HttpRequest_Poll(HttpRequest* req, int64_t* received) {
  if (received) *received = req->received.load();
  if (!req->done.load()) return Http_Running;
  // done is the worker's last act, so the join hardly waits. The joinable test allows polling
  // again after the end.
  if (req->worker.joinable()) req->worker.join();
  if (req->result == CURLE_OK) return Http_Succeeded;
  return req->result == CURLE_ABORTED_BY_CALLBACK ? Http_Aborted : Http_Failed;
}

int64_t HttpRequest_Sent(HttpRequest* req) { return req->sent.load(); }

void HttpRequest_Cancel(HttpRequest* req) {
  // Only sets the flag; the worker stops at its next progress call. The request still has to be
  // finished by its owner.
  if (req) req->abort.store(true);
}

std::string HttpRequest_TakeBody(HttpRequest* req) {
  if (HttpRequest_Poll(req, nullptr) != Http_Succeeded) return {};
  // The body is moved out, so it can be taken only once. A request that is running, failed or
  // aborted gives "".
  return std::move(req->body);
}

std::string HttpRequest_Status(HttpRequest* req) {
  // "0" stands for a running transfer as well as a failed one; HttpRequest_Poll tells them apart.
  if (HttpRequest_Poll(req, nullptr) == Http_Running) return "0";
  return std::to_string(req->status);
}

void HttpRequest_Finish(HttpRequest* req) {
  if (!req) return;
  // Raised before Free joins the worker, so a running transfer is cut short instead of being
  // waited for to its end.
  req->abort.store(true);
  Free(req);
}

void Http_SetProxy(const std::string& proxy, const std::string& user, const std::string& pass) {
  g_proxy = ProxySetting{proxy, user, pass};
}

std::string Http_Proxy() { return g_proxy.proxy; }

std::vector<std::string> ApplicationServerHosts() {
  std::vector<std::string> hosts;
  const nlohmann::json& conf = SiteConfig();
  auto it = conf.find("ApplicationServerHosts");
  if (it == conf.end()) return hosts;
  if (it->is_array()) {
    for (const auto& h : *it)
      if (h.is_string()) hosts.push_back(h.get<std::string>());
  } else if (it->is_string()) {
    const std::string text = it->get<std::string>();
    for (size_t start = 0;;) {
      const size_t comma = text.find(',', start);
      // Parts are taken as they stand, without trimming: "a,b" gives "a" and "b", while "a, b"
      // gives "a" and " b". The last part has no comma after it and ends the loop.
      hosts.push_back(text.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
      if (comma == std::string::npos) break;
      start = comma + 1;
    }
  }
  return hosts;
}

std::string ApplicationServer() {
  const std::vector<std::string> hosts = ApplicationServerHosts();
  return hosts.empty() ? std::string() : hosts.front();
}

std::string ApplicationServerUrl(const std::string& path) {
  // path must bring its own leading "/", as none is put between host and path.
  return "https://" + ApplicationServer() + path;
}
