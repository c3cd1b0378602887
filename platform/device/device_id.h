#pragma once
// The device's unique identifier: what the publisher's server uses to tell devices apart.

#include <filesystem>
#include <string>
#include <string_view>

namespace dw {

class Log;

/// Name of the file in the data folder that keeps a made identifier.
inline constexpr std::string_view deviceIdFile = "device-id";

/// The device identifier: an upper-case UUID ("8-4-4-4-12" hexadecimal digits), the same on every call
/// for one machine and data folder.
/// - When `machineIdFile` holds a machine identity (32 hexadecimal digits), the identifier is derived
///   from it with the app id as key (HMAC-SHA256), so the machine's own identity is never given out and
///   another app on the machine gets another identifier. Nothing is written.
/// - Otherwise a random identifier is made once and kept in `dataDir`/device-id (the folder is created);
///   a damaged file is replaced, with one line to `log`.
/// - When that file can be neither read nor written, a random identifier for this run only, with one line to `log`.
std::string loadDeviceId(const std::filesystem::path& machineIdFile, const std::filesystem::path& dataDir,
                         std::string_view appId, Log& log);

/// Writes 32 hexadecimal digits as an upper-case UUID with the version-4 and variant bits set, the shape
/// phones give their identifiers; empty when `hex` is not 32 hexadecimal digits.
std::string uuidFromHex(std::string_view hex);

/// True for an upper-case UUID of the shape uuidFromHex makes.
bool isDeviceUuid(std::string_view text);

}  // namespace dw
