#pragma once
// The region of the device's locale, as phones give it: an upper-case ISO 3166 code ("US", "DE"), or a
// three-digit UN M.49 area ("419" for Latin America) where the locale names one.

#include <string>
#include <string_view>

namespace dw {

/// What a locale without a region gives: "ZZ", the Unicode CLDR code for an unknown region. Chosen over
/// a guess such as "US" so that reports from such machines are not counted as some real country.
inline constexpr std::string_view unknownRegion = "ZZ";

/// The region of a POSIX locale name "language[_TERRITORY][.codeset][@modifier]" (or a BCP 47 tag with
/// '-'): "en_US.UTF-8" gives "US", "pt_br" gives "BR", "es_419" gives "419". "C", "POSIX", an empty name,
/// a bare language such as "en" and anything unreadable give unknownRegion.
std::string regionFromLocaleName(std::string_view locale);

/// The locale name the C library would use for messages: the first non-empty of LC_ALL, LC_MESSAGES
/// and LANG; empty when none is set.
std::string activeLocaleName();

/// The region of the active locale (regionFromLocaleName of activeLocaleName()).
std::string localeRegionCode();

}  // namespace dw
