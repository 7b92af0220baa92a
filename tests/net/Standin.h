/*
 * Runs a Python HTTPS server as a child process: Start forks it and reads one line with its port
 * numbers from a pipe, and after that both sides meet only in files. Put and Script write what the
 * server is to answer with, Requests reads back the log it was told to keep. Start has to come
 * first, because every path hangs off dir and every address needs a port. Stop, which the
 * destructor also runs, ends the child and deletes the folder, so a test must read the log while
 * the Server lives.
 */
#pragma once
// Starts tools/standin-server.py on 127.0.0.1 for one test: a private folder
// with root/ (served as /), the fault script and the request log, plus a site
// configuration that points the program at the server.
#include "TempFolder.h"

#include <nlohmann/json.hpp>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <poll.h>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace standin {

namespace fs = std::filesystem;

// A file that can't be opened reads as an empty string, so Requests gives an empty list as long as
// there is no log.
inline std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// Replaces the whole content; a later Script call therefore drops the rules of the earlier one.
inline void WriteFile(const std::string& path, const std::string& bytes) {
  fs::create_directories(fs::path(path).parent_path());
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
}

// A certificate for 127.0.0.1, made once per test program with the openssl CLI.
inline const std::string& CertDir() {
  // The static makes openssl run once. A failure is remembered too: the empty string stays for the
  // whole program and marks that there is no certificate.
  static std::string dir = [] {
    std::string d = MakeTempFolder("net_cert").string();
    std::string cmd = "openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes"
                      " -keyout '" + d + "/key.pem' -out '" + d + "/cert.pem' -days 2"
                      " -subj /CN=127.0.0.1 -addext subjectAltName=IP:127.0.0.1 >/dev/null 2>&1";
    if (std::system(cmd.c_str()) != 0) d.clear();
    return d;
  }();
  return dir;
}

struct Server {
  std::string dir;
  int port = 0, proxyPort = 0, socksPort = 0;
  std::vector<int> listenerPorts;  // "--listeners N": the more HTTPS listeners
  // -1 means no child. Stop signals positive pids only, as kill with -1 would reach every process
  // the user may signal.
  pid_t pid = -1;

  std::string Root() const { return dir + "/root"; }
  std::string Host() const { return "127.0.0.1:" + std::to_string(port); }
  // Host of listener k (1-based).
  std::string ListenerHost(size_t k) const { return "127.0.0.1:" + std::to_string(listenerPorts.at(k - 1)); }
  std::string Url(const std::string& path) const { return "https://" + Host() + path; }

  // extra: more command-line arguments ("--proxy", "--socks", "--proxy-auth", "u:p").
  bool Start(const std::vector<std::string>& extra = {}) {
    dir = MakeTempFolder("net").string();
    fs::create_directories(Root());
    int fds[2];
    if (pipe(fds) != 0) return false;
    std::vector<std::string> args = {TC_PYTHON, std::string(TC_SOURCE_DIR) + "/tools/standin-server.py",
                                     "--root", Root(), "--log", dir + "/log.jsonl", "--script", dir + "/script.json",
                                     "--cert", CertDir() + "/cert.pem", "--key", CertDir() + "/key.pem",
                                     "--idle-timeout", "60"};
    // The extra arguments go last, behind the fixed ones.
    args.insert(args.end(), extra.begin(), extra.end());
    pid = fork();
    if (pid == 0) {
      // The server's standard output becomes the pipe, which is how the line with the ports gets
      // here.
      dup2(fds[1], 1);
      close(fds[0]);
      close(fds[1]);
      std::vector<char*> argv;
      // argv only borrows the strings of args; execv needs the null pointer at the end.
      for (auto& a : args) argv.push_back(a.data());
      argv.push_back(nullptr);
      execv(TC_PYTHON, argv.data());
      // Reached only if execv failed. _exit skips the exit handlers and buffers the child
      // inherited from the test program.
      _exit(127);
    }
    // Without closing this end, read would not see the end of the pipe when the child dies early,
    // and the loop would run to its deadline.
    close(fds[1]);
    std::string line;
    pollfd p{fds[0], POLLIN, 0};
    // Generous: a loaded machine can take long to start Python with TLS.
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (line.find('\n') == std::string::npos && std::chrono::steady_clock::now() < until) {
      // The short wait of 100 ms lets the loop look at the deadline while the server is silent.
      if (poll(&p, 1, 100) > 0) {
        char buf[256];
        ssize_t n = read(fds[0], buf, sizeof buf);
        if (n <= 0) break;
        line.append(buf, static_cast<size_t>(n));
      }
    }
    close(fds[0]);
    if (std::sscanf(line.c_str(), "port=%d proxy=%d socks=%d", &port, &proxyPort, &socksPort) != 3) return false;
    if (const size_t at = line.find(" listeners="); at != std::string::npos) {
      // 11 is the length of " listeners=", so " listeners=5001,5002" gives the ports 5001 and
      // 5002.
      std::istringstream ports(line.substr(at + 11));
      for (std::string p; std::getline(ports, p, ',');) listenerPorts.push_back(std::atoi(p.c_str()));
    }
    return port > 0;
  }

  void Stop() {
    if (pid > 0) {
      // waitpid after the signal reaps the child, so the folder is removed only once the server
      // has ended.
      kill(pid, SIGTERM);
      waitpid(pid, nullptr, 0);
      pid = -1;
    }
    if (!dir.empty()) {
      std::error_code ec;
      fs::remove_all(dir, ec);
    }
  }

  ~Server() { Stop(); }

  // The site configuration for the program under test; returns its path.
  std::string WriteConfig(const nlohmann::json& more = nlohmann::json::object()) const {
    nlohmann::json conf = {{"ApplicationServerHosts", {Host(), "127.0.0.1:1", "127.0.0.1:1"}},
                           {"NetCaFile", CertDir() + "/cert.pem"},
                           {"NetConnectTimeoutMs", 2000},
                           {"NetLowSpeedSeconds", 1}};
    // The pack protection of the sample configuration, so that zbin and the program agree.
    nlohmann::json sample = nlohmann::json::parse(ReadFile(std::string(TC_SOURCE_DIR) + "/trophycheck.conf.sample"),
                                                  nullptr, false);
    // A missing or unreadable sample parses to a discarded value, which is no object; the keys are
    // then left out.
    for (const char* key : {"DataPackPassword", "DataPackKeyFiller", "DataPackIv"})
      if (sample.is_object() && sample.contains(key)) conf[key] = sample[key];
    // Applied last, so a key in more replaces the default as a whole: a list of one host leaves
    // none of the three above.
    for (auto it = more.begin(); it != more.end(); ++it) conf[it.key()] = it.value();
    std::string path = dir + "/trophycheck.conf";
    WriteFile(path, conf.dump(2));
    return path;
  }

  void Put(const std::string& path, const std::string& bytes) const { WriteFile(Root() + path, bytes); }
  void Script(const nlohmann::json& rules) const { WriteFile(dir + "/script.json", rules.dump()); }

  std::vector<nlohmann::json> Requests() const {
    std::vector<nlohmann::json> out;
    std::istringstream in(ReadFile(dir + "/log.jsonl"));
    // A line that is not JSON becomes a discarded value instead of an exception; empty lines are
    // skipped.
    for (std::string l; std::getline(in, l);)
      if (!l.empty()) out.push_back(nlohmann::json::parse(l, nullptr, false));
    return out;
  }
  void ClearRequests() const { WriteFile(dir + "/log.jsonl", ""); }
};

}  // namespace standin
