/*
 * Tries the sources of an identifier in order: derived from the machine's identity, read back from
 * the kept file, then made at random and written there. Both made kinds go as hexadecimal text
 * through uuidFromHex(), which sets the version and variant digits. The derived one is not stored,
 * since the same inputs give it again. isDeviceUuid() checks what is read back, so a damaged file
 * leads to a new identifier.
 */
#include "platform/device/device_id.h"

#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/rand.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <fstream>
#include <random>
#include <system_error>

#include "engine/core/log.h"

namespace dw {
namespace {

namespace fs = std::filesystem;

constexpr char hexDigits[] = "0123456789abcdef";

// True for empty text, so callers check the length too. The cast matters because isxdigit is
// undefined for negative char values.
bool isHex(std::string_view s) {
  return std::all_of(s.begin(), s.end(), [](char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; });
}

std::string hexOf(const unsigned char* bytes, std::size_t n) {
  std::string out;
  for (std::size_t i = 0; i < n; ++i) {
    out += hexDigits[bytes[i] >> 4];
    out += hexDigits[bytes[i] & 0xf];
  }
  return out;
}

// A file that cannot be opened gives an empty line. Trailing white space is dropped, including the
// carriage return of a Windows line ending.
std::string readFirstLine(const fs::path& file) {
  std::ifstream in(file);
  std::string line;
  if (in) std::getline(in, line);
  while (!line.empty() && std::isspace(static_cast<unsigned char>(line.back()))) line.pop_back();
  return line;
}

// The machine's identity: 32 hexadecimal digits, or empty when the file is missing, unreadable or not yet
// set up (a fresh image holds "uninitialized").
std::string readMachineId(const fs::path& file) {
  std::error_code ec;
  if (file.empty() || !fs::is_regular_file(file, ec)) return {};
  std::string id = readFirstLine(file);
  return id.size() == 32 && isHex(id) ? id : std::string{};
}

// The machine identity is the HMAC key and the app id is part of the message, so changing either
// changes the result. The first 16 of the 32 bytes become the UUID; a failure gives empty text,
// and the caller moves on to the kept file.
std::string derivedId(const std::string& machineId, std::string_view appId) {
  const std::string message = "driftwake device id/" + std::string(appId);
  unsigned char mac[EVP_MAX_MD_SIZE];
  unsigned int size = 0;
  if (!HMAC(EVP_sha256(), machineId.data(), static_cast<int>(machineId.size()),
            reinterpret_cast<const unsigned char*>(message.data()), message.size(), mac, &size) ||
      size < 16)
    return {};
  return uuidFromHex(hexOf(mac, 16));
}

std::string randomId() {
  std::array<unsigned char, 16> bytes{};
  if (RAND_bytes(bytes.data(), static_cast<int>(bytes.size())) != 1) {
    std::random_device rd;  // the crypto library's generator failing is unheard of; any randomness will do
    for (auto& b : bytes) b = static_cast<unsigned char>(rd());
  }
  return uuidFromHex(hexOf(bytes.data(), bytes.size()));
}

// Writes beside the file and renames, so a crash never leaves half an identifier behind.
bool keep(const fs::path& file, const std::string& id, std::string& why) {
  std::error_code ec;
  // A failure here is not tested, because it shows up when the file below cannot be opened.
  fs::create_directories(file.parent_path(), ec);
  const fs::path temp = file.string() + ".new";
  {
    std::ofstream out(temp, std::ios::trunc);
    out << id << '\n';
    // Closing before the test flushes the buffer, so a full disk counts as a failed write.
    out.close();
    if (!out) {
      why = "cannot write " + temp.string();
      fs::remove(temp, ec);
      return false;
    }
  }
  fs::rename(temp, file, ec);
  if (ec) {
    // Taken before the clean-up, which reuses `ec` and would overwrite the reason.
    why = ec.message();
    fs::remove(temp, ec);
    return false;
  }
  return true;
}

}  // namespace

std::string uuidFromHex(std::string_view hex) {
  if (hex.size() != 32 || !isHex(hex)) return {};
  std::string h(hex);
  // The lookup for digit 16 searches lower-case digits only, so the text is lowered first and
  // raised again at the end.
  for (char& c : h) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  h[12] = '4';                                                             // version 4
  // Keeps the digit's low two bits and sets the top one, giving 8, 9, A or B: "f" is 15, 15 & 3 is
  // 3, and 3 | 8 is 11, "b".
  h[16] = hexDigits[(std::string_view(hexDigits).find(h[16]) & 0x3) | 0x8];          // variant 10xx
  std::string out = h.substr(0, 8) + '-' + h.substr(8, 4) + '-' + h.substr(12, 4) + '-' + h.substr(16, 4) + '-' +
                    h.substr(20, 12);
  for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return out;
}

bool isDeviceUuid(std::string_view text) {
  if (text.size() != 36) return false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    // Groups of 8-4-4-4-12 put the dashes at 8, 13, 18 and 23.
    const bool dash = i == 8 || i == 13 || i == 18 || i == 23;
    if (dash ? c != '-' : !(std::isdigit(static_cast<unsigned char>(c)) || (c >= 'A' && c <= 'F'))) return false;
  }
  return true;
}

std::string loadDeviceId(const fs::path& machineIdFile, const fs::path& dataDir, std::string_view appId, Log& log) {
  if (const std::string machine = readMachineId(machineIdFile); !machine.empty())
    if (std::string id = derivedId(machine, appId); !id.empty()) return id;

  const fs::path file = dataDir / deviceIdFile;
  std::error_code ec;
  // Asked before keep() creates the file, so the log can tell a replaced file from a first run.
  const bool exists = fs::exists(file, ec);
  if (exists) {
    if (std::string kept = readFirstLine(file); isDeviceUuid(kept)) return kept;
  }
  std::string id = randomId();
  std::string why;
  if (!keep(file, id, why))
    log.write("device: cannot keep the device identifier in " + file.string() + " (" + why + "); it holds for this run only");
  else if (exists)
    log.write("device: " + file.string() + " did not hold a device identifier; made a new one");
  return id;
}

}  // namespace dw
