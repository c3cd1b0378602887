#pragma once
// MD5 digests as text, for identifiers that must match what the publisher's server computes. MD5 is
// not a protection here: nothing secret is hashed with it.

#include <string>
#include <string_view>

namespace dw {

/// The MD5 digest (RFC 1321) of the bytes of `text` (UTF-8) as 32 lower-case hexadecimal digits, in
/// digest order. Empty only if the crypto library cannot compute it (a build without MD5), which the
/// callers' identifiers then show.
std::string md5Hex(std::string_view text);

}  // namespace dw
