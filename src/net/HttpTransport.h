#pragma once
// HTTP transport of the network client (libcurl). Every request sends the
// program's user agent, follows redirects to https only, verifies TLS, gives up
// connecting after the connect time-out, ends a transfer that stays below the
// low-speed floor for the low-speed time or that outlasts the transfer
// time-out, and refuses a body larger than the caller's limit. All requests go
// through the process-wide proxy while one is set.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

inline constexpr const char* kNetUserAgent = "Mozilla/5.0 Gecko/41.0 Firefox/41.0";

// Result of a synchronous request that could be made. A transfer that did not
// complete leaves status "0", an empty body and an empty header text.
struct HttpReply {
  std::string status = "0";  // last response's status code as decimal text
  std::string body;          // raw bytes (TextRequest: cut at the first zero byte)
  std::string headers;       // header lines of every response, CR LF each, block ended by an empty line
  std::string error;         // transport error text, empty on success
};

// Largest body a request accepts, by kind of file: settings NetMax<Kind>MB.
enum HttpBodyKind { Body_Record, Body_Language, Body_Pack, Body_Installer };
int64_t Http_MaxBody(HttpBodyKind kind);

// Synchronous requests; false only when no request could be made at all.
// A body above the limit of its kind ends the transfer as failed.
bool TextRequest(const std::string& url, HttpReply* reply, HttpBodyKind kind);
bool MemoryRequest(const std::string& url, HttpReply* reply, HttpBodyKind kind);
bool HeaderProbe(const std::string& url, HttpReply* reply);

// Asynchronous requests run their transfer on a thread of their own.
enum HttpState { Http_Running = 0, Http_Succeeded = 1, Http_Failed = 2, Http_Aborted = 3 };
struct HttpRequest;
// nullptr when no request could be made.
HttpRequest* MemoryDownload(const std::string& url, HttpBodyKind kind);
// Extra header lines are sent as "name: value", or "name;" for an empty value.
// The reply is bounded as a record.
HttpRequest* FormPost(const std::string& url, const std::string& body,
                      const std::map<std::string, std::string>& headers);
// The state; *received gets the body bytes received so far.
HttpState HttpRequest_Poll(HttpRequest* req, int64_t* received);
// Request body bytes sent so far (upload progress of a form post).
int64_t HttpRequest_Sent(HttpRequest* req);
// Asks a running transfer to stop (any thread); it ends as Http_Aborted.
void HttpRequest_Cancel(HttpRequest* req);
// Body of a succeeded request; moves it out (the caller owns it afterwards).
std::string HttpRequest_TakeBody(HttpRequest* req);
std::string HttpRequest_Status(HttpRequest* req);
// Ends the request (aborting a running transfer) and frees it.
void HttpRequest_Finish(HttpRequest* req);

// The process-wide proxy: "host:port", "socks4://host:port" or "socks5://host:port".
// Empty text: requests go out directly. user/pass empty: no proxy login.
void Http_SetProxy(const std::string& proxy, const std::string& user, const std::string& pass);
std::string Http_Proxy();

// Application server addresses: "https://" + host + path; hosts come from the
// setting "ApplicationServerHosts" (a list, or one text of hosts separated by ",").
std::vector<std::string> ApplicationServerHosts();
std::string ApplicationServer();
std::string ApplicationServerUrl(const std::string& path);
