#pragma once
// The registry questions of the log-source dialogs and the club selection,
// answered by the platform: installed ODBC drivers and data sources (the
// driver manager's configuration) and an installed Google Earth. Only these
// keys exist; nothing is written and no registry is kept.
#include <cstdint>
#include <string>

inline constexpr int64_t HKEY_CurrentUser = 0x80000001;
inline constexpr int64_t HKEY_LocalMachine = 0x80000002;

// Last error of RegistryReadValue / RegistryEnumerate (0 after a success).
extern int64_t RegistryErrorNumber;
extern std::string RegistryErrorMessage;

// Error codes the answers use.
inline constexpr int64_t RegistryError_NotFound = 2;
inline constexpr int64_t RegistryError_MoreData = 234;
inline constexpr int64_t RegistryError_NoMoreItems = 259;
inline constexpr int64_t RegistryError_BadNetPath = 53;

std::string RegistryReadValue(int64_t rootKey, const std::string& keyPath, const std::string& valueName,
                              const std::string& computer);
int RegistryKeyExists(int64_t rootKey, const std::string& keyPath, const std::string& computer);
std::string RegistryEnumerate(int64_t rootKey, const std::string& keyPath, int64_t index, const std::string& computer);
// Message of an error code; "Errorcode: " + upper-case hex for codes without one.
std::string RegistryErrorText(int64_t code);
