#pragma once
// Protection of the secrets a profile file carries (proxy and database
// passwords). Values are sealed with AES-256-GCM under a random per-user key
// kept in the user's configuration folder (file mode 0600), and stored as
// the marker followed by Base64 text. Values without the marker come from
// older files and are taken as clear text.
#include <string>

// Marker in front of every protected value.
inline constexpr const char* kProtectedMarker = "TCSEAL1:";

// Path of the key file (config folder + "profile.key").
std::string Protect_KeyFile();
// Tests point the key at another file; empty restores the default.
void Protect_SetKeyFile(const std::string& path);

// Seals clear text. An empty value stays empty. On failure (no key can be
// made) returns false and leaves out empty: a secret is never stored in clear.
bool ProtectSecret(const std::string& clear, std::string& out);
// Reverses ProtectSecret. A value without the marker is returned unchanged.
// A value with the marker that cannot be opened (other key, damaged text)
// gives false and an empty out.
bool UnprotectSecret(const std::string& stored, std::string& out);
// True when the value carries the marker.
bool IsProtectedSecret(const std::string& stored);
